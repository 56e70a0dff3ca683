// Statistics on generated projects. CountRows with CountTranslations for one
// language over 100,000 rows (10 targets, four languages or one) beside
// opening that project, in the same run: the count must take at most a
// quarter of the open. The statistics pane on a modified 200,000-row project: a row change
// reads the focused row at once (at most 50 ms), and counts the whole
// project a moment later only when the document changed since the last
// count.

#include "VnBenchFiles.h"

#include "project/VnProjectTypes.h"
#include "project/VnV7Project.h"
#include "quality/VnStatistic.h"
#include "quality/VnStatisticExpert.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// The benchmarks' usual project (10 targets, 4 languages), or one of a
// single language.
const QString &StatisticProjectFile(int rows, int languages) {
  TVnGeneratedProjectShape shape;
  shape.Targets = 10;
  shape.RowsPerTarget = rows / 10;
  shape.Languages = VnGeneratedLanguageCodes(languages);
  return VnGeneratedProjectFile(QStringLiteral("statistics-%1-%2.v7p").arg(rows).arg(languages), shape);
}

void OpenStatisticProject(TVnV7Project &project, int rows, int languages = 4) {
  if (!project.Open(StatisticProjectFile(rows, languages)))
    throw std::runtime_error("open cancelled");
}

// Open as the program does: read, parse, select, index the rows.
void BM_StatisticProjectOpen(benchmark::State &state) {
  const int rows = int(state.range(0)), languages = int(state.range(1));
  StatisticProjectFile(rows, languages);
  for (auto _ : state) {
    TVnV7Project project;
    OpenStatisticProject(project, rows, languages);
    benchmark::DoNotOptimize(project.RowCount());
  }
}
BENCHMARK(BM_StatisticProjectOpen)->ArgNames({"rows", "languages"})->Args({100000, 4})->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// What the pane and the history need: the row figures and one language's.
void BM_StatisticCountRowsAndTranslations(benchmark::State &state) {
  TVnV7Project project;
  OpenStatisticProject(project, int(state.range(0)), int(state.range(1)));
  TVnStatistic statistic(project);
  statistic.SetLanguages({project.GetLanguage(0)});
  int total = 0, untranslated = 0;
  for (auto _ : state) {
    const TVnRowStatistics rows = statistic.CountRows(-1);
    const TVnTranslationStatistics translations = statistic.CountTranslations(-1, 0);
    total = rows.TotalRows;
    untranslated = translations.UntranslatedRows;
  }
  state.counters["total_rows"] = total;
  state.counters["untranslated"] = untranslated;
}
BENCHMARK(BM_StatisticCountRowsAndTranslations)->ArgNames({"rows", "languages"})->Args({100000, 4})
    ->Args({100000, 1})->Unit(benchmark::kMillisecond);

// The modified 200,000-row project, its pane counted once.
struct TPaneProject {
  TVnV7Project Project;
  std::unique_ptr<TVnStatisticExpert> Expert;
  TPaneProject() {
    OpenStatisticProject(Project, 200000);
    Project.Targets().SetItemIndex(-1); // all targets, as the grid shows them
    Project.SetRowValue(0, rfTranslation, QStringLiteral("edited"));
    Expert = std::make_unique<TVnStatisticExpert>(Project);
    Expert->Refresh(0, true);
  }
};

// Moving from row to row in the modified project, the document unchanged:
// the focused row is read, nothing is counted.
void BM_StatisticPaneRowChange(benchmark::State &state) {
  TPaneProject pane;
  const int before = pane.Expert->Counts();
  int row = 0;
  for (auto _ : state)
    pane.Expert->RowChanged(++row % 1000);
  state.counters["counts"] = pane.Expert->Counts() - before; // must be 0
}
BENCHMARK(BM_StatisticPaneRowChange)->Unit(benchmark::kMillisecond);

// A translation written, then the next row focused: what the pane does at
// once (the focused row, and whether a count is due), as the pane's row
// change runs it.
void BM_StatisticPaneRowChangeAfterEdit(benchmark::State &state) {
  TPaneProject pane;
  int row = 0, due = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pane.Project.SetRowValue(row % 1000, rfTranslation, QStringLiteral("edited %1").arg(row));
    state.ResumeTiming();
    pane.Expert->Refresh(++row % 1000, false);
    due += pane.Expert->NeedsCount();
  }
  state.counters["counts_due"] = benchmark::Counter(due, benchmark::Counter::kAvgIterations); // must be 1
}
BENCHMARK(BM_StatisticPaneRowChangeAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(50);

// The count that follows a moment later, once for a run of row changes.
void BM_StatisticPaneDeferredCount(benchmark::State &state) {
  TPaneProject pane;
  const int before = pane.Expert->Counts();
  int row = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pane.Project.SetRowValue(row % 1000, rfTranslation, QStringLiteral("edited %1").arg(row));
    state.ResumeTiming();
    pane.Expert->RowChanged(++row % 1000);
  }
  state.counters["counts_per_change"] =
      benchmark::Counter(pane.Expert->Counts() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatisticPaneDeferredCount)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
