// vantria stats: the figures of the statistics report, and the report itself.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "quality/VnReportManager.h"
#include "quality/VnStatistic.h"

#include "project/VnV7Project.h"

#include "core/VnFolders.h"
#include "core/VnSafeFile.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The languages asked for: the project's own, each at most once, in the
// order given; all of them when none is.
QStringList StatsLanguages(const TVnCliArgs &parsed, TVnV7Project &project) {
  QStringList projectLanguages;
  for (int l = 0; l < project.Languages().Count(); ++l)
    projectLanguages.append(project.GetLanguage(l));
  // Values collects every --lang given. With project languages de and fr, --lang fr --lang de
  // --lang fr gives fr, de, while --lang it stops with a usage error.
  const QStringList asked = parsed.Values(QStringLiteral("--lang"));
  if (asked.isEmpty())
    return projectLanguages;
  QStringList languages;
  for (const QString &code : asked) {
    if (!projectLanguages.contains(code))
      throw EVnUsage(QStringLiteral("The project has no language \"%1\".").arg(code));
    if (!languages.contains(code))
      languages.append(code);
  }
  return languages;
}

// Returns -1 when --target is absent. A target that is given must be in range, and -1 is refused
// here.
int StatsTarget(const TVnCliArgs &parsed, TVnV7Project &project) {
  if (!parsed.HasValue(QStringLiteral("--target")))
    return -1;
  const int target = VnCliInt(parsed.Value(QStringLiteral("--target")), "TARGET");
  if (target < 0 || target >= project.Targets().Count())
    throw EVnUsage(QStringLiteral("The project has no target %1.").arg(target));
  return target;
}

void WriteStatsText(QTextStream &out, const std::vector<TVnStatisticLine> &lines) {
  for (const TVnStatisticLine &line : lines) {
    // Tab-separated: target, label, language, rows, words, and native words only for lines that
    // carry them.
    out << VnCliLineField(line.Target) << '\t' << line.Label << '\t' << VnCliLineField(line.Language) << '\t'
        << line.Rows << '\t' << line.Words;
    if (line.NativeWords)
      out << '\t' << *line.NativeWords;
    out << '\n';
  }
}

QJsonObject LineJson(const TVnStatisticLine &line) {
  QJsonObject json{{QStringLiteral("rows"), line.Rows}, {QStringLiteral("words"), line.Words}};
  if (line.NativeWords)
    json.insert(QStringLiteral("native_words"), *line.NativeWords);
  return json;
}

// The lines of one section part as { label: figures } or, for translations,
// { language: { label: figures } }.
void InsertLine(QJsonObject &rows, QJsonObject &languages, const TVnStatisticLine &line) {
  if (line.NativeWords) {
    // value() hands back a copy, so the language object is read, extended and written back.
    // Inserting into the copy alone would leave languages unchanged.
    QJsonObject language = languages.value(line.Language).toObject();
    language.insert(line.Label, LineJson(line));
    languages.insert(line.Language, language);
  } else {
    rows.insert(line.Label, LineJson(line));
  }
}

QJsonObject StatsJson(TVnV7Project &project, const QStringList &languages,
                      const std::vector<TVnStatisticLine> &lines) {
  QJsonObject projectRows, projectLanguages;
  QJsonArray targets;
  QJsonObject targetRows, targetLanguages;
  // targetIndex -1 means no target is being collected yet.
  int targetIndex = -1;
  QString targetName;
  // Appends the collected target as one entry of targets and clears the collectors for the next
  // one. It does nothing before the first target line.
  const auto closeTarget = [&] {
    if (targetIndex < 0)
      return;
    targets.append(QJsonObject{{QStringLiteral("index"), targetIndex},
                               {QStringLiteral("filename"), targetName},
                               {QStringLiteral("rows"), targetRows},
                               {QStringLiteral("translations"), targetLanguages}});
    targetRows = QJsonObject();
    targetLanguages = QJsonObject();
  };
  for (const TVnStatisticLine &line : lines) {
    // Lines outside the target section all go to the project-level objects.
    if (line.Section != TVnStatisticLine::TargetSection) {
      InsertLine(projectRows, projectLanguages, line);
      continue;
    }
    // Lines of one target are grouped by watching the index change, so they are expected to be
    // adjacent. A target whose lines reappear after another target's would get a second entry.
    if (line.TargetIndex != targetIndex) {
      closeTarget();
      targetIndex = line.TargetIndex;
      targetName = line.Target;
    }
    InsertLine(targetRows, targetLanguages, line);
  }
  // The last target has no following line to close it, so it is closed here.
  closeTarget();
  return QJsonObject{{QStringLiteral("file"), project.FileName()},
                     {QStringLiteral("languages"), QJsonArray::fromStringList(languages)},
                     {QStringLiteral("rows"), projectRows},
                     {QStringLiteral("translations"), projectLanguages},
                     {QStringLiteral("targets"), targets}};
}

// The statistics report rendered to `fileName`; the report file itself goes
// to a folder of its own that lives as long as the command.
void WriteStatsReport(TVnV7Project &project, const QStringList &languages, const QString &fileName) {
  // By default QTemporaryDir deletes the folder and its contents when it goes out of scope at the
  // end of this function, after the report text has been copied to fileName.
  QTemporaryDir folder;
  if (!folder.isValid())
    throw EVnUsage(QStringLiteral("No temporary folder for the report: %1").arg(folder.errorString()));
  TVnReportManager reports(&project);
  // The report folder gets a trailing slash, and templates come from the reports subfolder of the
  // shared application folder.
  reports.SetSettings({folder.path() + QLatin1Char('/'), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
  TVnStatistic statistic(project, &reports);
  statistic.SetLanguages(languages);
  statistic.MakeStatisticsReport(QStringLiteral("standard"), false);
  // The text of report 0 is written as UTF-8 to the requested file.
  VnWriteFile(fileName, reports.GetReportText(0).toUtf8());
}

} // namespace

int VnCliStats(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json")},
                          {QStringLiteral("--target"), QStringLiteral("--lang"), QStringLiteral("--report")});
  const QString fileName =
      parsed.Expect(1, "stats FILE [--target N] [--lang CODE]... [--json] [--report OUT.html]").first();
  TVnV7Project project;
  VnCliOpen(project, fileName);
  const QStringList languages = StatsLanguages(parsed, project);
  const int target = StatsTarget(parsed, project);

  // This statistic has no report manager; it only yields the lines printed below.
  TVnStatistic statistic(project);
  statistic.SetLanguages(languages);
  const std::vector<TVnStatisticLine> lines = statistic.ReportLines(target);
  if (parsed.Has(QStringLiteral("--json")))
    VnCliWriteJson(out, StatsJson(project, languages, lines));
  else
    WriteStatsText(out, lines);
  // --report is written after the figures and covers the same languages.
  if (parsed.HasValue(QStringLiteral("--report")))
    WriteStatsReport(project, languages, parsed.Value(QStringLiteral("--report")));
  return ecSuccess;
}
