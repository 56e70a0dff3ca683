// The project-wide validation run over an open project: every row of one
// language through all 37 checks, into a narrow output encoding (so the
// code-page check converts each translation), with the walk, the consistency
// check and the issue records around the engine. It must stay linear in rows
// and take at most a quarter of a second for 100,000 rows.

#include "VnProjectGenerator.h"

#include "quality/VnProjectValidation.h"

#include "validation/VnValidationRules.h"

#include "project/VnV7Project.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One target of `rows` rows translated into German, whose generated output
// encoding is windows-1252; loaded once per size, outside the timing.
std::unique_ptr<TVnV7Project> OpenProject(int rows) {
  auto project = std::make_unique<TVnV7Project>();
  QByteArray bytes = VnGenerateProject({1, rows, {QStringLiteral("de")}});
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  project->LoadFromStream(buffer);
  return project;
}

void BM_ValidateProjectAllChecks(benchmark::State &state) {
  const int rows = int(state.range(0));
  std::unique_ptr<TVnV7Project> project = OpenProject(rows);
  // All Normal: no fatal failure ends a row's checks early.
  TVnProjectValidation run(*project, TVnValidationSettings::AllAt(vsNormal));
  for (auto _ : state) {
    if (!run.ValidateProject(false, {}))
      state.SkipWithError("the run was cancelled");
  }
  if (run.RowsChecked() == 0)
    state.SkipWithError("no row was validated");
  state.counters["issues"] = double(run.Issues().size());
  state.counters["rows"] = double(run.RowsChecked());
  state.SetItemsProcessed(state.iterations() * run.RowsChecked());
}
// A fifth of the generated rows are removed, which the run skips: 125,000
// rows give the 100,000 validated rows the goal speaks of.
BENCHMARK(BM_ValidateProjectAllChecks)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(125000)
    ->Unit(benchmark::kMillisecond);

// The same run writing its issues as report events, as the validation report does.
void BM_ValidateProjectWithReport(benchmark::State &state) {
  std::unique_ptr<TVnV7Project> project = OpenProject(int(state.range(0)));
  TVnProjectValidation run(*project, TVnValidationSettings::AllAt(vsNormal));
  for (auto _ : state) {
    pugi::xml_document report;
    run.ValidateProject(false, report.append_child("validate_log"));
  }
  state.SetItemsProcessed(state.iterations() * run.RowsChecked());
}
BENCHMARK(BM_ValidateProjectWithReport)->Arg(125000)->Unit(benchmark::kMillisecond);

} // namespace
