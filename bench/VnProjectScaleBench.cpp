// Project files at 10,000, 100,000 and 1,000,000 rows in 10 targets with 4
// languages, beside bare pugixml reading and writing the same file as the
// baseline the program's own figures are compared with.

#include "VnBenchFiles.h"

#include "project/VnV7Project.h"

#include "core/VnSafeFile.h"

#include <QBuffer>
#include <QDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <random>

namespace {

// The generated file is named by row count and has 10 targets of rows / 10 rows each, so 100,000
// rows give 10 targets of 10,000 rows.
const QString &ProjectFile(int rows) {
  return VnGeneratedProjectFile(QStringLiteral("project-%1.v7p").arg(rows), {10, rows / 10});
}

// A false return from Open ends the benchmark with an exception instead of timing an empty
// project.
void Open(TVnV7Project &project, int rows) {
  if (!project.Open(ProjectFile(rows)))
    throw std::runtime_error("open cancelled");
}

// The three sizes shared by most benchmarks here, reported in milliseconds.
void Sizes(benchmark::internal::Benchmark *b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void BM_BarePugixmlParse(benchmark::State &state) {
  // The file is read once, before the loop, so only pugixml's parse of the bytes is timed.
  const QByteArray bytes = VnReadFile(ProjectFile(int(state.range(0))));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), std::size_t(bytes.size())));
  }
  // Throughput is the file size times the number of iterations.
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BarePugixmlParse)->Apply(Sizes);

// Collects pugixml's output in memory so the whole document reaches the file in one write.
class TStringWriter : public pugi::xml_writer {
public:
  std::string Out;
  void write(const void *data, std::size_t size) override { Out.append(static_cast<const char *>(data), size); }
};

void BM_BarePugixmlWrite(benchmark::State &state) {
  const QByteArray bytes = VnReadFile(ProjectFile(int(state.range(0))));
  pugi::xml_document doc;
  doc.load_buffer(bytes.constData(), std::size_t(bytes.size()));
  const QString target = VnBenchFilePath(QStringLiteral("bare.xml"));
  for (auto _ : state) {
    TStringWriter writer;
    // The output is about as long as the file it was parsed from, so reserving that size spares
    // the string regrowing.
    writer.Out.reserve(std::size_t(bytes.size()));
    doc.save(writer, "  ", pugi::format_default | pugi::format_write_bom);
    // fromRawData wraps the string's bytes without copying them.
    VnWriteFile(target, QByteArray::fromRawData(writer.Out.data(), qsizetype(writer.Out.size())));
  }
}
BENCHMARK(BM_BarePugixmlWrite)->Apply(Sizes);

// Open: read, parse, select the first target and language, index the rows.
void BM_Open(benchmark::State &state) {
  const int rows = int(state.range(0));
  // Called for its side effect: the project file is produced before the timed loop, not inside it.
  ProjectFile(rows);
  for (auto _ : state) {
    TVnV7Project project;
    Open(project, rows);
    benchmark::DoNotOptimize(project.RowCount());
  }
}
BENCHMARK(BM_Open)->Apply(Sizes);

// Save as the program does: the old file kept as backup, then the new one written.
void BM_Save(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  // Gives the project its own file in the bench folder before the loop, so the timed Save writes
  // there.
  project.SaveAs(VnBenchFilePath(QStringLiteral("saved.v7p")));
  for (auto _ : state)
    project.Save();
}
BENCHMARK(BM_Save)->Apply(Sizes);

// Writing alone: what Save costs without its backup copy.
void BM_SaveToStream(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  for (auto _ : state) {
    QByteArray bytes;
    // A fresh in-memory buffer each iteration keeps disk access out of the figure.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    project.SaveToStream(buffer);
  }
}
BENCHMARK(BM_SaveToStream)->Apply(Sizes);

void BM_ReadInOrderCached(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  // Index -1 selects the all-targets view, as the grid shows it.
  project.Targets().SetItemIndex(-1);
  TVnV7ProjectTarget &view = project.Targets().GetTarget(-1);
  const int rows = view.RowCount(true);
  for (auto _ : state) {
    // Caching is on only for the in-order pass and is switched off again at the end of every
    // iteration.
    view.SetCaching(true);
    for (int row = 0; row < rows; ++row)
      benchmark::DoNotOptimize(view.GetRowValue(row, rfTranslation));
    view.SetCaching(false);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadInOrderCached)->Apply(Sizes);

void BM_ReadRandom(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  project.Targets().SetItemIndex(-1);
  const int rows = project.RowCount();
  // The fixed seed gives the same row sequence on every run; the range 0..rows-1 is inclusive.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pick(0, rows - 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(project.GetRowValue(pick(random), rfTranslation));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadRandom)->Arg(10000)->Arg(100000)->Arg(1000000);

void BM_SetRowValue10000(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  project.Targets().SetItemIndex(-1);
  const int rows = project.RowCount();
  // Spreads the 10,000 edits over the project: 1,000,000 rows give a step of 100 (rows 0, 100, …,
  // 999,900), while 10,000 rows give a step of 1; the modulo keeps each index below rows.
  const int step = std::max(1, rows / 10000);
  for (auto _ : state) {
    project.BeginUpdate();
    for (int i = 0; i < 10000; ++i)
      project.SetRowValue((i * step) % rows, rfTranslation, QStringLiteral("Übersetzung %1").arg(i));
    project.EndUpdate(true);
  }
}
BENCHMARK(BM_SetRowValue10000)->Apply(Sizes);

void BM_UndoSnapshot(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  // The project is opened once, outside the loop; only the history call is timed.
  for (auto _ : state)
    project.PerformHistory(4);
}
BENCHMARK(BM_UndoSnapshot)->Apply(Sizes);

void BM_CheckIntegrity(benchmark::State &state) {
  TVnV7Project project;
  Open(project, int(state.range(0)));
  // One report string is reused by every iteration.
  QString report;
  for (auto _ : state)
    benchmark::DoNotOptimize(project.CheckIntegrity(report, {}));
}
BENCHMARK(BM_CheckIntegrity)->Apply(Sizes);

} // namespace
