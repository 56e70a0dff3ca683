// The clipboard commands of the main window on 100,000 selected rows: Copy
// Selected Rows, Copy of the translation column, and Paste to Selected Rows
// (counting the notifications the views get: one per command).

#include "VnBenchFiles.h"
#include "VnBenchMain.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnMainForm.h"

#include "config/VnConfiguration.h"
#include "project/VnV7Project.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// About a fifth of the generated rows are hidden (status "removed"): the
// grid shows 100,000 of these.
constexpr int kRows = 125000;

const QString &ProjectFile() {
  TVnGeneratedProjectShape shape;
  shape.Targets = 1;
  shape.RowsPerTarget = kRows;
  return VnGeneratedProjectFile(QStringLiteral("clipboard-100k.v7p"), shape);
}

/// The program's window over the generated project, every row selected and
/// the grid focused, as a user who pressed Ctrl+A in it.
struct TClipWindow {
  std::unique_ptr<TVnConfiguration> Config;
  std::unique_ptr<TVnDataModule> Data;
  std::unique_ptr<TMainForm> Window;

  TClipWindow() {
    QStandardPaths::setTestModeEnabled(true);
    Config = std::make_unique<TVnConfiguration>(VnBenchFilePath(QStringLiteral("clipboard-bench.vno")));
    Data = std::make_unique<TVnDataModule>(*Config);
    Window = std::make_unique<TMainForm>(*Data, QStringList{ProjectFile()});
    Window->resize(1366, 768);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    QCoreApplication::processEvents();
  }
  ~TClipWindow() {
    Window.reset(); // before the data module it shows
    Data.reset();
  }
  TVnGridVST &Grid() { return *Window->Grid(); }
  void SelectAll(int column) {
    Grid().setFocus();
    Grid().setCurrentIndex(Grid().Model().index(0, column));
    Grid().selectAll();
  }
  void Run(const char *command) {
    Data->UpdateCommands();
    QAction *action = Data->Commands().Action(QLatin1String(command));
    if (!action->isEnabled())
      throw std::runtime_error(std::string(command) + " is disabled");
    action->trigger();
  }
};

std::unique_ptr<TClipWindow> &SharedWindow() {
  static std::unique_ptr<TClipWindow> window;
  return window;
}

TClipWindow &OpenWindow() {
  std::unique_ptr<TClipWindow> &window = SharedWindow();
  if (!window) {
    window = std::make_unique<TClipWindow>();
    VnBenchAtEnd([] { SharedWindow().reset(); });
  }
  return *window;
}

void CopyBenchmark(benchmark::State &state, const char *command) {
  TClipWindow &window = OpenWindow();
  window.SelectAll(rfTranslation);
  qsizetype size = 0;
  for (auto _ : state) {
    window.Run(command);
    size = QGuiApplication::clipboard()->text().size();
  }
  state.counters["rows"] = double(window.Grid().SelectedRows().size());
  state.counters["chars"] = double(size);
}

void BM_CopySelectedRows(benchmark::State &state) {
  CopyBenchmark(state, "aEditCopyRows");
}
BENCHMARK(BM_CopySelectedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyTranslations(benchmark::State &state) {
  CopyBenchmark(state, "aEditCopy");
}
BENCHMARK(BM_CopyTranslations)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteToSelectedRows(benchmark::State &state) {
  TClipWindow &window = OpenWindow();
  window.SelectAll(rfTranslation);
  TVnGridModel &model = window.Grid().Model();
  int notifications = 0;
  const auto counting = QObject::connect(&model, &TVnGridModel::CellWritten, [&] { ++notifications; });
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted text %1").arg(++round)); // each round writes
    state.ResumeTiming();
    window.Run("aEditPasteSelected");
  }
  QObject::disconnect(counting);
  state.counters["rows"] = double(window.Grid().SelectedRows().size());
  state.counters["notifications_per_paste"] = double(notifications) / double(state.iterations());
  // Every selected row took the text but the read-only ones.
  TVnV7Project &project = window.Data->Project();
  const QString pasted = QStringLiteral("Pasted text %1").arg(round);
  int written = 0, readOnly = 0;
  for (int row : window.Grid().SelectedRows()) {
    written += project.GetRowValue(row, rfTranslation) == pasted ? 1 : 0;
    readOnly += project.IsReadOnly(row) ? 1 : 0;
  }
  state.counters["written"] = written;
  state.counters["read_only"] = readOnly;
}
BENCHMARK(BM_PasteToSelectedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
