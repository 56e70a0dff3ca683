#include "plugins/VnImporterValidation.h"

#include "plugins/VnImporterManager.h"
#include "plugins/VnTranslationCandidates.h"

#include "com/VnPluginRules.h"
#include "core/VnError.h"
#include "core/VnEvents.h"
#include "project/VnReportSink.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QList>
#include <QString>

namespace {

/// Puts the target and language selected at the start back when the run
/// ends, also when a plug-in fails midway. Selecting binds a scanner or
/// re-reads a language, so only what changed is selected again.
class TValidationSelection {
public:
  explicit TValidationSelection(TVnV7Project &project)
      : FProject(project), FTarget(project.Targets().ItemIndex()),
        FLanguage(project.Languages().ItemIndex()) {}
  ~TValidationSelection() {
    try {
      if (FProject.Languages().ItemIndex() != FLanguage)
        FProject.Languages().SetItemIndex(FLanguage);
      if (FProject.Targets().ItemIndex() != FTarget)
        FProject.Targets().SetItemIndex(FTarget);
    } catch (...) {
      // Already on the way out of a failure, or nothing to restore: the
      // selection stays as it is rather than ending the program.
    }
  }
  TValidationSelection(const TValidationSelection &) = delete;
  TValidationSelection &operator=(const TValidationSelection &) = delete;

private:
  TVnV7Project &FProject;
  int FTarget;
  int FLanguage;
};

/// The non-empty answers of every connected importer for `text`, in their
/// order. An empty answer is no translation: it neither disagrees with a
/// row nor fills one. A failing call or an unreadable answer raises EVnError
/// naming the plug-in.
QList<TVnTranslationCandidate> ValidationAnswers(TVnImporterManager &importers, const QString &text,
                                                 const QString &context) {
  QList<TVnTranslationCandidate> answers;
  if (!importers.AllEnabled() || text.isEmpty())
    return answers;
  for (int i = 0; i < importers.ConfigCount(); ++i) {
    TVnImporterConfig &entry = importers.Configs(i);
    if (!entry.Enabled)
      continue;
    for (const TVnTranslationCandidate &candidate :
         VnParseTranslations(entry.Translate(text, context), entry.PluginName()))
      if (!candidate.Text.isEmpty())
        answers.append(candidate);
  }
  return answers;
}

} // namespace

TVnImporterValidation::TVnImporterValidation(TVnV7Project &project, TVnImporterManager &importers,
                                             TVnReportSink &reports)
    : FProject(project), FImporters(importers), FReports(reports) {}

TVnImporterValidationCounts TVnImporterValidation::Run(bool correct) {
  TVnImporterValidationCounts counts;
  TVnEvents log;
  FReports.StampTime(true);
  log.Add(TVnEventType::Info, QStringLiteral("Starting Validation..."));
  const auto report = [&](bool finished) {
    if (finished)
      log.Add(TVnEventType::Info, QStringLiteral("Validation Finished"));
    FReports.StampTime(false);
    FReports.AddEventsFromText(log.SaveToText(), TVnReportType::TranslationValidation);
  };
  {
    // The selection is declared after the update scope: it is back before the update ends.
    TVnUpdateScope update(FProject);
    TValidationSelection selection(FProject);
    try {
      const int rows = FProject.RowCount();
      for (int row = 0; row < rows; ++row) {
        if (OnRow)
          OnRow(row);
        const QString native = FProject.GetRowValue(row, rfNative);
        const QString name = FProject.GetRowValue(row, rfName);
        const QList<TVnTranslationCandidate> answers = ValidationAnswers(FImporters, native, name);
        if (!native.isEmpty())
          ++counts.Rows;
        const QString where = QStringLiteral("Row: %1").arg(name);
        if (answers.size() > 1) {
          ++counts.Multiple;
          log.Add(
              TVnEventType::Hint,
              TVnEvent{QStringLiteral("There are multiple translations for text \"%1\"").arg(native), where});
          continue;
        }
        if (answers.isEmpty())
          continue;
        const QString translation = FProject.GetRowValue(row, rfTranslation);
        if (!translation.isEmpty() && translation.compare(answers.first().Text, Qt::CaseInsensitive) != 0) {
          ++counts.Different;
          log.Add(
              TVnEventType::Warning,
              TVnEvent{QStringLiteral("Importer returns different translation for text \"%1\"").arg(native),
                       where});
        } else if (translation.isEmpty() && correct &&
                   FProject.GetRowValue(row, rfReadOnly) != QLatin1String(kVnReadOnlyMark)) {
          // Marked as batch translation marks what an importer answered:
          // by its match, never as a reviewed translation unless it says so.
          FProject.SetRowValue(row, rfTranslation, answers.first().Text);
          FProject.SetRowValue(row, rfTransStatus, VnTransStatusText(VnStatusOfMatch(answers.first().Match)));
          ++counts.Written;
        }
      }
    } catch (const EVnError &e) {
      log.Add(TVnEventType::Error, e.Message());
      try {
        report(false);
      } catch (const EVnError &) {
        // The plug-in's failure is the one the user must see; a report that
        // could not be written as well changes nothing about it.
      }
      throw;
    }
    if (counts.Written > 0)
      FProject.SetModified(true);
    update.End(false);
  }
  if (correct)
    FProject.Update(TVnUpdateKind::Content, false);
  report(true);
  return counts;
}
