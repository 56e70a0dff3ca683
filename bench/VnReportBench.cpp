// A report of 100,000 events: written to its file, and its summary shown in
// the log pane (a QTextBrowser), each of which should take at most a second.

#include "quality/VnReportManager.h"

#include "core/VnEvents.h"
#include "core/VnFolders.h"

#include <QTemporaryDir>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = 100000;

// The event log of a long scan: messages of every type, some with details.
const QString &EventLogText() {
  static QString text;
  if (text.isEmpty()) {
    TVnEvents log;
    for (int i = 0; i < kEvents; ++i)
      log.Add(TVnEventType(i % 4), TVnEvent{QStringLiteral("Row %1 of dialog IDD_%2 has <markup> & more").arg(i).arg(i % 97),
                                            i % 3 ? QString() : QStringLiteral("Details of row %1").arg(i)});
    text = log.SaveToText();
  }
  return text;
}

void Configure(TVnReportManager &reports, const QTemporaryDir &folder) {
  reports.SetSettings({folder.path() + QStringLiteral("/"), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
}

void BM_WriteReportOf100000Events(benchmark::State &state) {
  const QString &log = EventLogText();
  for (auto _ : state) {
    QTemporaryDir folder;
    TVnReportManager reports;
    Configure(reports, folder);
    reports.StampTime(true);
    reports.AddEventsFromText(log, TVnReportType::Scan); // adds, then writes the report
    benchmark::DoNotOptimize(reports.LastFile());
  }
}
BENCHMARK(BM_WriteReportOf100000Events)->Unit(benchmark::kMillisecond);

void BM_ShowSummaryOf100000Events(benchmark::State &state) {
  QTemporaryDir folder;
  TVnReportManager reports;
  Configure(reports, folder);
  reports.AddEventsFromText(EventLogText(), TVnReportType::Scan);
  QTextBrowser pane;
  for (auto _ : state)
    pane.setHtml(reports.SummaryHtml());
}
BENCHMARK(BM_ShowSummaryOf100000Events)->Unit(benchmark::kMillisecond);

} // namespace
