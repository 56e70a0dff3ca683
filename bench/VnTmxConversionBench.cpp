// TMX export and import of a generated project of 100,000 rows (10 targets),
// each row translated into 4 languages: each direction at most 1 s. The
// counter "units" says how many units the export wrote and the import read.

#include "VnProjectGenerator.h"

#include "project/VnTmxConversion.h"
#include "project/VnV7Project.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

const QByteArray &TmxProjectBytes() {
  static const QByteArray bytes = [] {
    TVnGeneratedProjectShape shape;
    shape.Translations = TVnGeneratedTranslations::Complete;
    return VnGenerateProject(shape);
  }();
  return bytes;
}

void TmxLoadProject(TVnV7Project &project) {
  QByteArray bytes = TmxProjectBytes();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  project.LoadFromStream(buffer);
}

void BM_ExportTmx(benchmark::State &state) {
  QTemporaryDir dir;
  TVnV7Project project;
  TmxLoadProject(project);
  int units = 0;
  for (auto _ : state)
    units = ExportTmx(project, dir.filePath(QStringLiteral("out.tmx")), [] { return true; }).Units;
  state.counters["units"] = units;
}

void BM_ImportTmx(benchmark::State &state) {
  QTemporaryDir dir;
  {
    TVnV7Project project;
    TmxLoadProject(project);
    ExportTmx(project, dir.filePath(QStringLiteral("in.tmx")), [] { return true; });
  }
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(dir.filePath(QStringLiteral("out.v7p")));
    state.ResumeTiming();
    ImportTmx(dir.filePath(QStringLiteral("in.tmx")), dir.filePath(QStringLiteral("out.v7p")));
  }
  TVnV7Project project;
  project.Open(dir.filePath(QStringLiteral("out.v7p")));
  rows = project.RowCount();
  state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_ExportTmx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportTmx)->Unit(benchmark::kMillisecond)->Iterations(3);
