// Validating every row of a language with all 37 checks on, into a narrow
// target encoding (so the code-page check converts each translation): the
// cost must stay linear in rows and small enough for 100,000 rows at once.

#include "VnProjectGenerator.h"

#include "validation/VnConfigTestValidations.h"

#include "project/VnV7Project.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct TRow {
  QString Native;
  QString Translation;
};

// The rows of a generated project, read once, so that the loop times the checks only.
const std::vector<TRow> &Rows() {
  static const std::vector<TRow> rows = [] {
    TVnV7Project project;
    QByteArray bytes = VnGenerateProject({1, 100000, {QStringLiteral("de")}});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    project.LoadFromStream(buffer);
    std::vector<TRow> out;
    for (int row = 0; row < project.RowCount(); ++row)
      out.push_back({project.GetRowValue(row, rfNative), project.GetRowValue(row, rfTranslation)});
    return out;
  }();
  return rows;
}

void BM_ValidateRowsAllChecks(benchmark::State &state) {
  const std::vector<TRow> &rows = Rows();
  const int count = int(state.range(0));
  TVnConfigTestValidations engine(TVnValidationSettings::AllAt(1));
  engine.SetLanguage(QStringLiteral("de"));
  engine.SetTargetEncoding(QStringLiteral("windows-1252"));
  int failed = 0;
  for (auto _ : state) {
    failed = 0;
    for (int i = 0; i < count; ++i) {
      engine.SetNative(rows[i].Native);
      engine.SetTranslation(rows[i].Translation);
      engine.Validate();
      failed += engine.FailedCheck() >= 0;
    }
  }
  state.counters["failed"] = failed;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ValidateRowsAllChecks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
