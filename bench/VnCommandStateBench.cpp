// Recomputing which commands of the main window are available
// (TVnDataModule::UpdateCommands), as after every focused-row change, with
// the window open on a project of 100,000 rows and a row focused.

#include "VnBenchFiles.h"
#include "VnBenchMain.h"

#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnMainForm.h"

#include "config/VnConfiguration.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_UpdateCommands(benchmark::State &state) {
  TVnGeneratedProjectShape shape;
  shape.Targets = 1;
  shape.RowsPerTarget = 100000;
  const QString project = VnGeneratedProjectFile(QStringLiteral("commands-100k.v7p"), shape);
  QStandardPaths::setTestModeEnabled(true);
  TVnConfiguration config(VnBenchFilePath(QStringLiteral("commands-bench.vno")));
  TVnDataModule data(config);
  {
    TMainForm window(data, QStringList{project});
    window.resize(1366, 768);
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    window.Grid()->FocusRow(500);
    window.Grid()->setFocus();
    for (auto _ : state)
      data.UpdateCommands();
    state.counters["rows"] = double(window.Grid()->Model().rowCount());
  }
}
BENCHMARK(BM_UpdateCommands)->Unit(benchmark::kMicrosecond);

} // namespace
