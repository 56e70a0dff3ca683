/*
 * Runs one batch translation over a list of rows. TranslateRows walks the rows in the order given,
 * stopping when a cancel has been requested, and hands each row to TranslateRow. TranslateRow
 * drops rows that Skips rejects, gets the text to ask for from QueryText, collects candidates from
 * the memory and then the importers, and writes the chosen one with a status derived from its
 * match. The counts record how far each row got: walked, asked, found, filled.
 */
#include "plugins/VnBatchTranslateControlForm.h"

#include "config/VnConfiguration.h"
#include "core/VnProgress.h"
#include "project/VnV7Project.h"

// The pivot index passes through unchanged; the override switch comes from the translations
// settings and the overwrite switch from the batch settings.
TVnBatchOptions VnBatchOptionsFrom(TVnConfiguration &config, int pivotIndex) {
  TVnBatchOptions options;
  options.PivotIndex = pivotIndex;
  options.OverrideProjectLangs = config.Translations().GetOverrideProjectLangs();
  options.Overwrite = config.BatchTranslation().GetBool(TVnConfigBoolKey::Overwrite);
  return options;
}

TVnBatchTranslateControlForm::TVnBatchTranslateControlForm(TVnV7Project &project, TVnTMManager &memories,
                                                           TVnImporterManager &importers, TVnBatchOptions options,
                                                           TVnProgress *progress)
    : FProject(project), FMemories(memories), FImporters(importers), FOptions(options), FProgress(progress) {}

TVnBatchCounts TVnBatchTranslateControlForm::TranslateRows(const QList<int> &rows) {
  TVnBatchCounts counts;
  // The destructor sets the status back to "Ready" at 0 however TranslateRows is left, including
  // when a plug-in call throws out of TranslateRow.
  struct TReady {
    TVnProgress *Progress;
    ~TReady() {
      if (Progress)
        Progress->SetStatus(QStringLiteral("Ready"), 0);
    }
  } ready{FProgress};
  for (qsizetype i = 0; i < rows.size(); ++i) {
    // OnRow runs before the cancel check, so a cancel that arrives while it runs stops the loop
    // before this row; that row is then not counted in Rows.
    if (OnRow)
      OnRow();
    if (FCancel) {
      counts.Cancelled = true;
      break;
    }
    if (FProgress)
      FProgress->SetStatus(QStringLiteral("Batch translation"), int(i * 100 / rows.size()));
    ++counts.Rows;
    TranslateRow(rows[i], counts);
  }
  return counts;
}

bool TVnBatchTranslateControlForm::Skips(int row) {
  // A read-only row is skipped even when Overwrite is on.
  if (FProject.GetRowValue(row, rfReadOnly) == QLatin1String(kVnReadOnlyMark))
    return true;
  if (FOptions.Overwrite)
    return false;
  // A translation someone wrote or accepted is never replaced unasked,
  // whether or not it carries a status.
  return !FProject.GetRowValue(row, rfTransStatus).isEmpty() || !FProject.GetRowValue(row, rfTranslation).isEmpty();
}

QString TVnBatchTranslateControlForm::QueryText(int row) {
  // The pivot text is used only when the override is off and an index is set; PivotIndex 2 asks
  // for the row's text in project language 2, and -1 asks for the native text.
  const bool pivot = !FOptions.OverrideProjectLangs && FOptions.PivotIndex >= 0;
  return FProject.GetRowValue(row, pivot ? VnLanguageField(FOptions.PivotIndex) : rfNative);
}

void TVnBatchTranslateControlForm::TranslateRow(int row, TVnBatchCounts &counts) {
  if (Skips(row))
    return;
  const QString text = QueryText(row);
  if (text.isEmpty())
    return; // nothing to translate: no source is asked
  ++counts.Asked;
  TVnCandidateList candidates;
  VnAddMemoryCandidates(candidates, FMemories, text);
  VnAddImporterCandidates(candidates, FImporters, text, FProject.GetRowValue(row, rfName));
  // A negative index means no candidate was chosen, so the row counts as asked but not found.
  const int chosen = ChooseCandidate(candidates);
  if (chosen < 0)
    return;
  ++counts.Found;
  const TVnImporterCallbackData &candidate = candidates[chosen];
  // If the chosen text equals the current translation, the row counts as found but not filled, and
  // its status is left alone.
  if (candidate.Translation == FProject.GetRowValue(row, rfTranslation))
    return;
  FProject.SetRowValue(row, rfTranslation, candidate.Translation);
  // The status comes from the candidate's match, so a weaker match can give a different status
  // than an exact one.
  FProject.SetRowValue(row, rfTransStatus, VnTransStatusText(VnStatusOfMatch(candidate.Match)));
  ++counts.Filled;
}
