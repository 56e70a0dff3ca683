#pragma once

// Statistics of a project: rows, native words and characters by row status,
// and the progress of each language's translations by translation status,
// counted straight from the document over the rows the grid shows.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
} // namespace pugi

class TVnReportManager;
class TVnV7Project;

/// The fifteen row figures, in their fixed order ("words" are native-text
/// words).
struct TVnRowStatistics {
  int NewRows = 0, NewWords = 0;
  int RemovedRows = 0, RemovedWords = 0;
  /// New, removed, changed and active rows together (rows of any other
  /// status are in none of the groups).
  int TotalRows = 0, TotalWords = 0;
  int ChangedRows = 0, ChangedWords = 0;
  /// Rows whose status is "active" or empty.
  int ActiveRows = 0, ActiveWords = 0;
  /// Distinct native texts, compared case-insensitively, and their words.
  int UniqueRows = 0, UniqueWords = 0;
  int ReadOnlyRows = 0, ReadOnlyWords = 0;
  /// The lengths of the stored native texts (quotes included) of the rows
  /// that are not read-only.
  int Characters = 0;

  /// The figures in their fixed order.
  std::array<int, 15> Figures() const;
  bool operator==(const TVnRowStatistics &) const = default;
};

/// The translation status slots of the translation figures, in record order
/// (translated comes last).
enum class TVnStatisticSlot { Fuzzy = 0, Auto = 1, QAed = 2, Ready = 3, Translated = 4 };
inline constexpr int kVnStatisticSlots = 5;

/// The twenty translation figures of one language.
struct TVnTranslationStatistics {
  /// By slot (index with TVnStatisticSlot): rows, their translation words
  /// and their native words.
  std::array<int, kVnStatisticSlots> Rows{}, TranslationWords{}, NativeWords{};
  /// Rows without a translation (none, empty, or only the two quotes) and
  /// their native words.
  int UntranslatedRows = 0, UntranslatedNativeWords = 0;
  /// Sums: rows of the slots and the untranslated ones; translation words of
  /// the slots; native words of the slots and the untranslated ones.
  int TotalRows = 0, TotalTranslationWords = 0, TotalNativeWords = 0;

  int RowsOf(TVnStatisticSlot slot) const { return Rows[std::size_t(slot)]; }
  int TranslationWordsOf(TVnStatisticSlot slot) const { return TranslationWords[std::size_t(slot)]; }
  int NativeWordsOf(TVnStatisticSlot slot) const { return NativeWords[std::size_t(slot)]; }
  /// The figures in their fixed order: rows by slot, untranslated rows,
  /// total rows; translation words by slot, their total; native words by
  /// slot, of the untranslated rows, their total.
  std::array<int, 20> Figures() const;
  bool operator==(const TVnTranslationStatistics &) const = default;
};

/// A language the statistics count and the rows translated into it (set by
/// CountRows).
struct TVnStatisticLanguage {
  QString Code;
  int Translated = 0;
};

/// One labelled line of figures of the statistics report: what the report,
/// the command line and anything else that shows the report's figures show.
struct TVnStatisticLine {
  /// The report's sections: the project's rows, the translations of the
  /// whole project, then each target.
  enum TSection { ProjectSection, TranslationSection, TargetSection };
  TSection Section = ProjectSection;
  /// The target of a target line (its index and file name); -1 and empty
  /// otherwise.
  int TargetIndex = -1;
  QString Target;
  QString Label;
  /// Empty in the project section, "Native" for a target's rows, else a
  /// language code.
  QString Language;
  int Rows = 0, Words = 0;
  /// The native words, given for translation lines only.
  std::optional<int> NativeWords;
};

/// Counts a project. Short-lived: made for one computation or report with the
/// languages to count; counting never changes the project.
class TVnStatistic {
public:
  /// `project` and `reports` are not owned; `reports` is only needed by
  /// MakeStatisticsReport.
  explicit TVnStatistic(TVnV7Project &project, TVnReportManager *reports = nullptr);

  /// The languages counted, chosen by the caller.
  std::vector<TVnStatisticLanguage> Languages;
  void SetLanguages(const QStringList &codes);

  /// Opens a finished report (an HTML file) when MakeStatisticsReport is told
  /// to show it; the window installs the system's viewer.
  std::function<void(const QString &htmlFile)> OnShowReport;

  /// The row figures of target `target` (-1: all targets); also counts the
  /// translated rows of each language and the total rows.
  TVnRowStatistics CountRows(int target = -1);
  /// The translation figures of target `target` (-1: all) for `Languages`
  /// entry `language`.
  TVnTranslationStatistics CountTranslations(int target, int language);
  /// The last CountRows' total rows.
  int TotalRows() const { return FTotalRows; }
  /// Rows translated into `Languages` entry `language` at the last CountRows.
  int TranslatedRows(int language) const;
  /// Total rows less the translated ones.
  int UntranslatedRows(int language) const;

  /// The words of a text: 1 plus every space followed by a non-space and
  /// every CR followed by LF, each with at least two characters after the
  /// space or CR; 0 for an empty text. Tabs and lone line feeds never part
  /// words. Statistics count stored texts, quotes included.
  static int WordCount(QStringView text);

  /// Writes the statistics report through the report manager. The modes
  /// "standard" and "standart" give the same report; `show` opens it as HTML
  /// (OnShowReport). Errors of the report manager propagate.
  void MakeStatisticsReport(const QString &mode, bool show);
  /// The figures of the report in its order, for every language of
  /// `Languages`: of all targets, or with `target` given the project and
  /// translation sections counted over that target and its section alone.
  std::vector<TVnStatisticLine> ReportLines(int target = -1);

private:
  std::vector<std::string> LanguageIds() const;
  void AddTranslationLines(std::vector<TVnStatisticLine> &lines, int section, int target, int targetIndex,
                           const QString &targetName);

  bool NativeWordsKnown(int target) const;
  void KeepNativeWords(int target, std::vector<int> &&words);

  TVnV7Project &FProject;     // not owned
  TVnReportManager *FReports; // not owned
  int FTotalRows = 0;
  // The native words of the rows of the last count, in walk order, of
  // target FWordsTarget while the project's content counter stays FWordsAt.
  std::vector<int> FNativeWords;
  int FWordsTarget = -2;
  quint64 FWordsAt = 0;
};
