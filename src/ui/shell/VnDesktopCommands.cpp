/*
 * Wires the View menu's Save Desktop, Load Desktop and log-pane commands to the data module's
 * command list, and moves the window's layout between the configuration, the grid and a desktop
 * file. Saving first pushes the current window geometry and grid columns into the configuration,
 * then has TVnDesktopFile copy those sections together with the pane sizes, filter and sort.
 * Loading runs the other way: the file's sections replace the configuration's, the grid and window
 * re-read them, and the file's pane, filter and sort values are applied last, each only when the
 * file holds it and it is in range.
 */
#include "ui/shell/VnDesktopCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/filter/VnFilterBar.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnMainForm.h"
#include "ui/shell/VnWindowGeometry.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnFileDialogs.h"
#include "core/VnMessages.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>

namespace {

// The filtering columns the filter bar offers: context, native text, translation.
constexpr int kDesktopFilterModes = 3;

// The request both commands share; the filter string pairs each description with its pattern,
// separated by "|".
TVnFileDialogRequest DesktopDialogRequest(const QString &title) {
  TVnFileDialogRequest request;
  request.Title = title;
  request.Filter = QStringLiteral("Desktop files (*.vndesktop)|*.vndesktop|All files|*");
  request.DefaultExt = QStringLiteral("vndesktop");
  return request;
}

} // namespace

TVnDesktopCommands::TVnDesktopCommands(TVnDataModule &data, TMainForm &window, const TVnPaneWidgets &panes)
    : QObject(&window), FData(data), FWindow(window), FPanes(panes) {
  TVnCommandList &commands = FData.Commands();
  commands.OnTriggered(QStringLiteral("aViewSaveDesktop"), this, [this] {
    TVnFileDialogRequest request = DesktopDialogRequest(QStringLiteral("Save Desktop"));
    request.MustExist = false;
    request.ConfirmOverwrite = true;
    const TVnFileDialogResult chosen = VnFileDialogs().Save(request);
    if (!chosen.Accepted())
      return;
    // A name typed without an extension gets ".vndesktop", so "layout" is saved as
    // "layout.vndesktop"; a name with any other suffix is kept as typed.
    QString path = chosen.Files.first();
    if (QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".vndesktop");
    SaveDesktop(path);
  });
  commands.OnTriggered(QStringLiteral("aViewLoadDesktop"), this, [this] {
    const TVnFileDialogResult chosen =
        VnFileDialogs().Open(DesktopDialogRequest(QStringLiteral("Load Desktop")));
    if (chosen.Accepted())
      LoadDesktop(chosen.Files.first());
  });
  QAction *viewLog = commands.Action(QStringLiteral("aViewLog"));
  // The toggle both shows or hides the pane and records the choice in the environment section, so
  // that a later Save Desktop, which copies that section, carries it.
  connect(viewLog, &QAction::toggled, this, [this](bool on) {
    FPanes.SetLogShown(on);
    FData.Config().Environment().SetBool(TVnConfigBoolKey::LogWindow, on);
  });
}

void TVnDesktopCommands::SaveDesktop(const QString &path) {
  TVnConfiguration &config = FData.Config();
  // The geometry and the column layout must reach the configuration before Make copies its
  // environment and grid sections, or the file would hold the values from before this session's
  // changes.
  config.Environment().SaveMainWindow(VnWindowGeometryOf(FWindow));
  FWindow.Grid()->SaveColumns();
  TVnDesktopState state;
  state.Panes = FPanes.Sizes();
  const TVnFilterConfig &filter = FWindow.Grid()->Model().FilterConfig();
  state.FilterMode = filter.FilteringColumn();
  state.FilterString = filter.Filter();
  state.SortColumn = FWindow.Grid()->Model().SortColumn();
  // Stored as 1 for descending and 0 for ascending; ApplyState reads 1 back as descending and any
  // other number as ascending.
  state.SortDirection = FWindow.Grid()->Model().SortOrder() == Qt::DescendingOrder ? 1 : 0;
  TVnDesktopFile::Make(config, state).Save(path);
}

void TVnDesktopCommands::LoadDesktop(const QString &path) {
  TVnDesktopFile desktop;
  // A file that fails to load, or whose root is not a desktop element, ends the command here,
  // before the configuration is touched.
  try {
    desktop = TVnDesktopFile::Load(path);
  } catch (const EVnError &error) {
    VnMessageDlg(QStringLiteral("The desktop was not loaded.\n\n%1").arg(error.Message()), TVnMsgType::Error);
    return;
  }
  TVnConfiguration &config = FData.Config();
  // The file's environment and grid sections replace the configuration's; the grid columns, the
  // context-column check, the window geometry and the log check are then re-read from it so that
  // they match.
  desktop.ApplyTo(config);
  FWindow.Grid()->LoadColumns();
  FData.Commands()
      .Action(QStringLiteral("aViewContextColumn"))
      ->setChecked(FWindow.Grid()->ColumnShown(rfName));
  VnApplyWindowGeometry(FWindow, config.Environment().RestoreMainWindow(VnWindowGeometryOf(FWindow)));
  FData.Commands()
      .Action(QStringLiteral("aViewLog"))
      ->setChecked(config.Environment().GetBool(TVnConfigBoolKey::LogWindow));
  ApplyState(desktop.State());
}

void TVnDesktopCommands::ApplyState(const TVnDesktopState &state) {
  FPanes.SetSizes(state.Panes);
  TVnGridVST &grid = *FWindow.Grid();
  TVnGridModel &model = grid.Model();
  TVnFilterBar &bar = *FWindow.FilterBar();
  // Stopping the timer drops a pending filter run for text typed just before the load.
  bar.FilterTimer()->stop(); // the loaded filter wins over text typed a moment ago
  {
    const TVnFilterConfigUpdate update(model.FilterConfig());
    // A mode outside 0..2 is ignored and the current filtering column kept; a stored 3, for
    // example, changes nothing.
    if (state.FilterMode && *state.FilterMode >= 0 && *state.FilterMode < kDesktopFilterModes)
      model.FilterConfig().SetFilteringColumn(*state.FilterMode);
    if (state.FilterString)
      model.FilterConfig().SetFilter(*state.FilterString);
    bar.MatchState();
  }
  // No stored column keeps the current one. With 4 columns, -1 (unsorted) through 3 pass; 4 or -2
  // return here, leaving the sort as it was while the panes and filter are already applied.
  const int column = state.SortColumn.value_or(model.SortColumn());
  if (column < -1 || column >= model.columnCount())
    return;
  // No stored direction keeps the model's current order.
  const Qt::SortOrder order = state.SortDirection
                                  ? (*state.SortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder)
                                  : model.SortOrder();
  model.SetSortColumn(column, order);
  // Column -1 means unsorted, so the header shows no indicator.
  grid.header()->setSortIndicatorShown(column >= 0);
  if (column >= 0)
    grid.header()->setSortIndicator(column, order);
}

#include "moc_VnDesktopCommands.cpp"
