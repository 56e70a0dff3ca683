// The statistics report: the figures of TVnStatistic as report events, in
// sections handed to the report manager one after the other.

#include "quality/VnStatistic.h"

#include "quality/VnReportManager.h"

#include "project/VnCountedRows.h"
#include "project/VnCustomProject.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnEvents.h"
#include "core/VnXml.h"

#include <pugixml.hpp>

#include <optional>

namespace {

/// One section of the report: a "stat_log" of events, each a labelled line
/// of figures.
class TStatReportSection {
public:
  TStatReportSection() { FRoot = FDoc.append_child("stat_log"); }

  bool IsEmpty() const { return !FRoot.first_child(); }

  void Add(const TVnStatisticLine &line) {
    pugi::xml_node event = FRoot.append_child("event");
    // Reports are read by strict parsers: no character a file name may hold
    // but XML cannot carry goes in.
    VnXmlSetText(event.append_child("target"), VnXmlCharsOnly(line.Target));
    VnXmlSetText(event.append_child("general_description"), line.Label);
    VnXmlSetText(event.append_child("language"), VnXmlCharsOnly(line.Language));
    VnXmlSetText(event.append_child("type"), QString::number(line.Rows));
    VnXmlSetText(event.append_child("time"), QString::number(line.Words));
    if (line.NativeWords)
      VnXmlSetText(event.append_child("value3"), QString::number(*line.NativeWords));
  }

  /// Hands the events to the report manager and starts over empty.
  void HandOver(TVnReportManager &reports) {
    reports.AddEvents(FRoot, TVnReportType::General);
    FRoot.remove_children();
  }

private:
  pugi::xml_document FDoc;
  pugi::xml_node FRoot;
};

/// Collects the lines of one section.
class TStatLines {
public:
  TStatLines(std::vector<TVnStatisticLine> &lines, TVnStatisticLine::TSection section, int targetIndex = -1,
             const QString &target = {})
      : FLines(lines), FSection(section), FTargetIndex(targetIndex), FTarget(target) {}

  void Add(const char *label, const QString &language, int rows, int words,
           std::optional<int> nativeWords = std::nullopt) {
    FLines.push_back({FSection, FTargetIndex, FTarget, QLatin1String(label), language, rows, words, nativeWords});
  }

private:
  std::vector<TVnStatisticLine> &FLines;
  TVnStatisticLine::TSection FSection;
  int FTargetIndex;
  QString FTarget;
};

} // namespace

void TVnStatistic::AddTranslationLines(std::vector<TVnStatisticLine> &lines, int section, int target,
                                       int targetIndex, const QString &targetName) {
  TStatLines add(lines, TVnStatisticLine::TSection(section), targetIndex, targetName);
  for (int l = 0; l < int(Languages.size()); ++l) {
    const TVnTranslationStatistics t = CountTranslations(target, l);
    const QString &code = Languages[std::size_t(l)].Code;
    const auto slot = [&](const char *label, TVnStatisticSlot s) {
      add.Add(label, code, t.RowsOf(s), t.TranslationWordsOf(s), t.NativeWordsOf(s));
    };
    // The report's order, not the record's.
    slot("Fuzzy", TVnStatisticSlot::Fuzzy);
    slot("Auto", TVnStatisticSlot::Auto);
    slot("Translated", TVnStatisticSlot::Translated);
    slot("Qaed", TVnStatisticSlot::QAed);
    slot("Ready", TVnStatisticSlot::Ready);
    add.Add("Not translated", code, t.UntranslatedRows, 0, t.UntranslatedNativeWords);
    add.Add("Total", code, t.TotalRows, t.TotalTranslationWords, t.TotalNativeWords);
  }
}

std::vector<TVnStatisticLine> TVnStatistic::ReportLines(int target) {
  std::vector<TVnStatisticLine> lines;
  const TVnRowStatistics all = CountRows(target);
  TStatLines project(lines, TVnStatisticLine::ProjectSection);
  const QString none;
  project.Add("Active", none, all.ActiveRows, all.ActiveWords);
  project.Add("New", none, all.NewRows, all.NewWords);
  project.Add("Changed", none, all.ChangedRows, all.ChangedWords);
  project.Add("Unused", none, all.RemovedRows, all.RemovedWords);
  project.Add("Unique rows", none, all.UniqueRows, all.UniqueWords);
  project.Add("Duplicates", none, all.TotalRows - all.UniqueRows, all.TotalWords - all.UniqueWords);
  project.Add("Total rows", none, all.TotalRows, all.TotalWords);
  project.Add("Read-only", none, all.ReadOnlyRows, all.ReadOnlyWords);
  AddTranslationLines(lines, TVnStatisticLine::TranslationSection, target, -1, QString());

  const std::vector<pugi::xml_node> targets = VnTargetElements(FProject.Root());
  const QString native = QStringLiteral("Native");
  for (int t = 0; t < int(targets.size()); ++t) {
    if (target >= 0 && t != target)
      continue;
    const TVnRowStatistics r = CountRows(t);
    // Read as stored: counting never adds to the document.
    const QString name = VnXmlText(targets[std::size_t(t)].child("options").child("filename"));
    TStatLines rows(lines, TVnStatisticLine::TargetSection, t, name);
    rows.Add("Rows to translate", native, r.TotalRows, r.TotalWords);
    rows.Add("Read-only (locked) rows", native, r.ReadOnlyRows, r.ReadOnlyWords);
    rows.Add("Removed rows", native, r.RemovedRows, r.RemovedWords);
    rows.Add("Total rows", native, r.TotalRows, r.TotalWords);
    rows.Add("Unique rows", native, r.UniqueRows, r.UniqueWords);
    AddTranslationLines(lines, TVnStatisticLine::TargetSection, t, t, name);
  }
  return lines;
}

void TVnStatistic::MakeStatisticsReport(const QString &mode, bool show) {
  // The exchange and export wizards ask for "standart", the pane for
  // "standard": one report either way.
  (void)mode;
  VnAssert(FReports, "TVnStatistic: no report manager to make the report");
  TVnReportManager &reports = *FReports;
  TVnUpdateScope update(FProject);
  reports.StampTime(true);
  const std::vector<TVnStatisticLine> lines = ReportLines(-1);

  reports.AddLanguage(QStringLiteral("Native"));
  for (const TVnStatisticLanguage &language : Languages)
    reports.AddLanguage(language.Code);
  // A section goes over whole: the manager names its events after the
  // target made current last, so each target's lines go over before the
  // next target is named.
  TStatReportSection section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TVnStatisticLine &line = lines[i];
    const bool firstOfTarget =
        line.Section == TVnStatisticLine::TargetSection && (i == 0 || lines[i - 1].TargetIndex != line.TargetIndex);
    if (firstOfTarget)
      reports.AddTargetEvent(QStringLiteral("%1"), line.Target, int(TVnEventType::Info));
    section.Add(line);
    const bool lastOfSection = i + 1 == lines.size() || lines[i + 1].Section != line.Section ||
                               lines[i + 1].TargetIndex != line.TargetIndex;
    if (lastOfSection)
      section.HandOver(reports);
  }

  reports.StampTime(false);
  reports.Produce(TVnReportType::Statistics, false);
  update.End(false);
  if (show) {
    const QString html = reports.Export(0);
    if (OnShowReport)
      OnShowReport(html);
  }
}
