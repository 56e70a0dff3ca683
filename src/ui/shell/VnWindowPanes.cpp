#include "ui/shell/VnWindowPanes.h"

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QSplitter>

namespace {

// What a neighbouring pane keeps at least when a stored size is too large for the window.
constexpr int kPaneRoomLeft = 80;

int PaneSize(const QSplitter &splitter, int index) {
  const QList<int> sizes = splitter.sizes();
  return index < sizes.size() ? sizes[index] : 0;
}

int SplitterRoom(const QSplitter &splitter) {
  const int whole = splitter.orientation() == Qt::Horizontal ? splitter.width() : splitter.height();
  return whole - splitter.handleWidth() * (splitter.count() - 1);
}

/// Gives pane `index` of a two-pane splitter `size`, the other pane the rest.
void SetPaneSize(QSplitter &splitter, int index, int size) {
  const int room = std::max(SplitterRoom(splitter), size);
  QList<int> sizes = splitter.sizes();
  if (sizes.size() != 2)
    return;
  sizes[index] = size;
  sizes[1 - index] = room - size;
  splitter.setSizes(sizes);
}

} // namespace

TVnPaneSizes TVnWindowPanes::Sizes() const {
  TVnPaneSizes sizes;
  sizes.Ext = PaneSize(*FWidgets.Grid, 0);
  sizes.Panel6 = PaneSize(*FWidgets.Grid, 1);
  sizes.Targets = PaneSize(*FWidgets.Main, 0);
  sizes.Bottom = LogShown() ? LogHeight() : FHiddenLogHeight;
  sizes.Experts = FWidgets.Experts->width();
  return sizes;
}

void TVnWindowPanes::SetSizes(const TVnPaneSizes &sizes) {
  QSplitter &main = *FWidgets.Main;
  SetPaneSize(main, 0, VnFitPaneSize(sizes.Targets, PaneSize(main, 0), SplitterRoom(main) - kPaneRoomLeft));

  // The grid and the editors share one splitter: each keeps room for the
  // other, and a size the file gives wins over one it lacks.
  QSplitter &grid = *FWidgets.Grid;
  const int gridRoom = SplitterRoom(grid);
  const int limit = gridRoom - kPaneRoomLeft;
  int ext = VnFitPaneSize(sizes.Ext, PaneSize(grid, 0), limit);
  int editors = VnFitPaneSize(sizes.Panel6, PaneSize(grid, 1), limit);
  const bool extGiven = sizes.Ext && *sizes.Ext > 0;
  const bool editorsGiven = sizes.Panel6 && *sizes.Panel6 > 0;
  if (extGiven && !editorsGiven)
    editors = std::max(1, gridRoom - ext);
  else if (editorsGiven && !extGiven)
    ext = std::max(1, gridRoom - editors);
  if (grid.count() == 2)
    grid.setSizes({ext, editors});

  const int log = VnFitPaneSize(sizes.Bottom, LogShown() ? LogHeight() : FHiddenLogHeight,
                                SplitterRoom(*FWidgets.Log) - kPaneRoomLeft);
  if (LogShown())
    SetLogHeight(log);
  else
    FHiddenLogHeight = log;

  QDockWidget &experts = *FWidgets.Experts;
  const int expertsWidth =
      VnFitPaneSize(sizes.Experts, experts.width(), FWidgets.Window->width() - kPaneRoomLeft);
  FWidgets.Window->resizeDocks({&experts}, {expertsWidth}, Qt::Horizontal);
}

bool TVnWindowPanes::LogShown() const {
  return !FWidgets.Log->widget(1)->isHidden();
}

int TVnWindowPanes::LogHeight() const {
  return PaneSize(*FWidgets.Log, 1);
}

void TVnWindowPanes::SetLogHeight(int height) {
  SetPaneSize(*FWidgets.Log, 1, height);
}

void TVnWindowPanes::SetLogShown(bool shown) {
  QWidget &log = *FWidgets.Log->widget(1);
  if (shown == LogShown())
    return;
  if (!shown) {
    // Hiding makes the splitter report no height for the pane: take it first.
    if (LogHeight() > 0)
      FHiddenLogHeight = LogHeight();
    log.hide();
    return;
  }
  log.show();
  if (FHiddenLogHeight > 0)
    SetLogHeight(FHiddenLogHeight);
}
