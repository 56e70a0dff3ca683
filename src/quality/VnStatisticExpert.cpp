/*
 * Works out the figures of the statistics pane. There are two kinds: the focused row's native and
 * translation lengths, and project-wide counts for the active language, taken from the owned
 * statistic object. Refresh reads the row on every call and counts the whole project only when
 * `full` is set. RowChanged asks for a full count only when NeedsCount finds the project modified
 * and its content counter or active language different from what the last CountAll recorded.
 */
#include "quality/VnStatisticExpert.h"

#include "project/VnProjectTypes.h"
#include "project/VnV7Project.h"

#include <pugixml.hpp>

#include <cstring>

QString VnTranslationProgressText(int total, int untranslated) {
  // A zero or negative total would otherwise divide by zero below.
  if (total <= 0)
    return QStringLiteral("0%");
  // In integers, so that a half is seen as exactly that and goes to the even
  // neighbour.
  const qint64 scaled = qint64(total - untranslated) * 100;
  qint64 percent = scaled / total;
  const qint64 twiceRest = 2 * (scaled % total);
  // Half to even: total 8 with 5 untranslated gives scaled 300 and percent 37, twice the rest is
  // 8, equal to total, and 37 is odd, so "38%". With 3 untranslated, 500/8 gives 62 with the same
  // tie, which stays "62%".
  if (twiceRest > total || (twiceRest == total && percent % 2 != 0))
    ++percent;
  return QString::number(percent) + QLatin1Char('%');
}

TVnStatisticExpert::TVnStatisticExpert(TVnV7Project &project) : FProject(project), FStatistic(project) {}

bool TVnStatisticExpert::Refresh(int row, bool full) {
  // A project without any string data has nothing to show.
  if (!FProject.Root().find_node([](pugi::xml_node node) { return std::strcmp(node.name(), "stringdata") == 0; }))
    return false;
  ReadRow(row);
  if (full)
    CountAll();
  return true;
}

bool TVnStatisticExpert::NeedsCount() const {
  // An unmodified project never asks for a recount, not even before the first count; once
  // modified, FCounted forces the first one.
  return FProject.Modified() && (!FCounted || FCountedAt != FProject.ContentCounter() ||
                                 FCountedLanguage != FProject.GetActiveLanguage());
}

bool TVnStatisticExpert::RowChanged(int row) { return Refresh(row, NeedsCount()); }

void TVnStatisticExpert::ReadRow(int row) {
  FFigures.NativeLength = 0;
  FFigures.TranslationLength = 0;
  // Both lengths were zeroed first, so -1 or a row outside the view leaves them at 0.
  if (row < 0 || row >= FProject.RowCountAll())
    return;
  FFigures.NativeLength = int(FProject.GetRowValue(row, rfNative).size());
  // The translation itself, not the test text that stands in for an empty one.
  const int language = FProject.Languages().ItemIndex();
  // A negative language index leaves the translation length at 0.
  if (language >= 0)
    FFigures.TranslationLength = int(FProject.GetRowValue(row, VnLanguageField(language)).size());
}

void TVnStatisticExpert::CountAll() {
  const QString language = FProject.GetActiveLanguage();
  // Only the active language is set, so language index 0 in CountTranslations below is that
  // language.
  FStatistic.SetLanguages({language});
  const TVnRowStatistics rows = FStatistic.CountRows(-1);
  const TVnTranslationStatistics translations = FStatistic.CountTranslations(-1, 0);
  TVnStatisticExpertFigures &f = FFigures;
  f.StringCount = rows.TotalRows;
  f.WordCount = rows.TotalWords;
  f.CharCount = rows.Characters;
  f.TranslatedStrings = translations.TotalRows - translations.UntranslatedRows;
  f.TranslatedWords = translations.TotalTranslationWords;
  f.UntranslatedStrings = translations.UntranslatedRows;
  f.UntranslatedWords = translations.UntranslatedNativeWords;
  f.Progress = VnTranslationProgressText(translations.TotalRows, translations.UntranslatedRows);
  f.New = rows.NewRows;
  f.Unused = rows.RemovedRows;
  f.Changed = rows.ChangedRows;
  f.Active = rows.ActiveRows;
  f.ReadOnly = rows.ReadOnlyRows;
  // These three values are what NeedsCount compares against to decide whether this count is stale.
  FCounted = true;
  FCountedAt = FProject.ContentCounter();
  FCountedLanguage = language;
  ++FCounts;
}
