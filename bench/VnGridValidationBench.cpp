// The grid's validation filter on "All strings" of a project of 200,000 rows
// in 10 targets (4 languages, each target writing them in its own code
// pages): the first time, when every row is judged, and again with the
// results kept (another filter choice, a repaint after an edit). The
// program's default validation settings; the grid shown and painted.

#include "VnBenchMain.h"
#include "VnBenchFiles.h"

#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridValidation.h"
#include "ui/shell/VnViewWiring.h"

#include "config/VnConfiguration.h"
#include "project/VnV7Project.h"
#include "validation/VnConfigTestValidations.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kTargets = 10;
constexpr int kRowsPerTarget = 20000;

const QString &ValidationProjectFile() {
  TVnGeneratedProjectShape shape;
  shape.Targets = kTargets;
  shape.RowsPerTarget = kRowsPerTarget;
  return VnGeneratedProjectFile(QStringLiteral("validation-200k.v7p"), shape);
}

/// The grid over all targets, judged by an engine of its own.
struct TValidatedGrid {
  TVnConfiguration Config{VnBenchFilePath(QStringLiteral("bench.vno"))};
  TVnV7Project Project;
  TVnConfigTestValidations Engine;
  std::unique_ptr<TVnGridValidation> Validation = std::make_unique<TVnGridValidation>(Project, Engine);
  TVnGridModel Model{Project};
  TVnGridVST Grid{Model, Config};

  TValidatedGrid() {
    if (!Project.Open(ValidationProjectFile()))
      throw std::runtime_error("open cancelled");
    Project.Targets().SetItemIndex(-1);
    VnConnectValidation(Model, *Validation);
    Grid.resize(1366, 600);
    Grid.show();
    Paint();
  }
  ~TValidatedGrid() { VnDisconnectValidation(Model, *Validation); }
  /// Forgets every kept result, as at the first filtering after opening.
  void ForgetResults() {
    VnDisconnectValidation(Model, *Validation);
    Validation.reset(); // a listener of the project: the old one goes first
    Validation = std::make_unique<TVnGridValidation>(Project, Engine);
    VnConnectValidation(Model, *Validation);
  }
  void Paint() {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(Grid.grab());
  }
  void Filter(bool errors, bool warnings) {
    Model.FilterConfig().SetValidationErrorsFilter(errors);
    Model.FilterConfig().SetValidationWarnsFilter(warnings);
    Paint();
  }
};

std::unique_ptr<TValidatedGrid> &SharedGrid() {
  static std::unique_ptr<TValidatedGrid> grid;
  return grid;
}

TValidatedGrid &OpenGrid() {
  std::unique_ptr<TValidatedGrid> &grid = SharedGrid();
  if (!grid) {
    grid = std::make_unique<TValidatedGrid>();
    VnBenchAtEnd([] { SharedGrid().reset(); });
  }
  return *grid;
}

void Report(benchmark::State &state, TValidatedGrid &grid, quint64 runsBefore) {
  state.counters["rows"] = grid.Project.RowCount();
  state.counters["shown"] = grid.Model.rowCount();
  state.counters["judged"] = double(grid.Validation->Runs() - runsBefore);
}

// "Show only rows with fatal validation errors", every row judged.
void BM_ValidationFilterFirstTime(benchmark::State &state) {
  TValidatedGrid &grid = OpenGrid();
  quint64 runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid.Filter(false, false);
    grid.ForgetResults();
    runs = grid.Validation->Runs();
    state.ResumeTiming();
    grid.Filter(true, false);
  }
  Report(state, grid, runs);
}
BENCHMARK(BM_ValidationFilterFirstTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// Warnings too, with the results of the first filtering kept.
void BM_ValidationFilterAgain(benchmark::State &state) {
  TValidatedGrid &grid = OpenGrid();
  grid.Filter(true, false);
  quint64 runs = 0;
  bool warnings = false;
  for (auto _ : state) {
    warnings = !warnings;
    runs = grid.Validation->Runs();
    grid.Filter(true, warnings);
  }
  Report(state, grid, runs);
}
BENCHMARK(BM_ValidationFilterAgain)->Unit(benchmark::kMillisecond);

} // namespace
