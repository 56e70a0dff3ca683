// Finding and replacing on 200,000 generated rows in 10 targets with 4
// languages: a find over all three columns that matches nothing should take
// at most 0.3 s; Replace All over 20,000 matching rows (with the undo snapshot
// the window takes first) at most 2 s; `vantria replace`, opening and saving
// the file, at most 3 s.

#include "VnProjectGenerator.h"

#include "cli/VnCliMain.h"
#include "config/VnConfiguration.h"
#include "core/VnSafeFile.h"
#include "project/VnRowSearch.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTargets = 10;
constexpr int kRowsPerTarget = 20000;
constexpr int kMatchEvery = 10; // 20,000 of the 200,000 rows hold the word replaced
const QString kWord = QStringLiteral("Zielwort");

void Load(TVnV7Project &project, QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  project.LoadFromStream(buffer);
}

/// The generated project with the word put into every tenth row's
/// translation in the active language, as saved bytes.
const QByteArray &ProjectBytes() {
  static const QByteArray bytes = [] {
    TVnV7Project project;
    Load(project, VnGenerateProject({kTargets, kRowsPerTarget}));
    for (int target = 0; target < kTargets; ++target)
      for (int row = 0; row < kRowsPerTarget; row += kMatchEvery)
        project.SetTargetRowValue(target, row, rfTranslation, QStringLiteral("Der %1 hier").arg(kWord));
    QByteArray saved;
    QBuffer buffer(&saved);
    buffer.open(QIODevice::WriteOnly);
    project.SaveToStream(buffer);
    return saved;
  }();
  return bytes;
}

TVnFindQuery Query(const QString &text, unsigned columns) {
  TVnFindQuery query;
  query.Text = text;
  query.Columns = columns;
  return query;
}

void BM_FindNothingInAllColumns(benchmark::State &state) {
  TVnV7Project project;
  Load(project, ProjectBytes());
  TVnRowSearch search(project, Query(QStringLiteral("no such text anywhere"), fcAllColumns));
  search.KeepGoing = [] { return true; };
  for (auto _ : state)
    benchmark::DoNotOptimize(search.FindRow(TVnFindDirection::All, {}));
}
BENCHMARK(BM_FindNothingInAllColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplaceAll20000Rows(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    TVnV7Project project;
    Load(project, ProjectBytes());
    TVnRowSearch search(project, Query(kWord, fcTranslation));
    search.KeepGoing = [] { return true; };
    state.ResumeTiming();
    project.PerformHistory(4); // the undo snapshot Replace All takes first
    const TVnReplaceSummary summary = search.ReplaceAll(TVnFindDirection::All, {}, QStringLiteral("Ziel"));
    // The generated read-only rows are left as they were.
    if (summary.Rows + summary.ReadOnlyRows != kTargets * kRowsPerTarget / kMatchEvery)
      state.SkipWithError("not every matching row was visited");
    state.counters["rows"] = summary.Rows;
  }
}
BENCHMARK(BM_ReplaceAll20000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CliReplaceWithOpenAndSave(benchmark::State &state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("p.v7p"));
  TVnConfiguration config(dir.filePath(QStringLiteral("settings.vno")));
  for (auto _ : state) {
    state.PauseTiming();
    VnWriteFile(file, ProjectBytes());
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    state.ResumeTiming();
    const int exit = VnCliMain({QStringLiteral("replace"), file, kWord, QStringLiteral("Ziel")}, outStream, errStream,
                               config);
    outStream.flush();
    if (exit != 0 || !out.contains(QStringLiteral(" rows replaced")))
      state.SkipWithError(("vantria replace failed: " + out + err).toStdString().c_str());
  }
}
BENCHMARK(BM_CliReplaceWithOpenAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
