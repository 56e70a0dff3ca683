/*
 * Converts between a window and the stored geometry record. The normal bounds are stored even
 * while the window is maximized or minimized, so applying the record later restores those bounds
 * under the stored state.
 */
#include "ui/shell/VnWindowGeometry.h"

#include <QWidget>

TVnWindowGeometry VnWindowGeometryOf(const QWidget &window) {
  // A maximized or minimized window reports its restored bounds from normalGeometry, not its
  // current size.
  const QRect r = window.isMaximized() || window.isMinimized() ? window.normalGeometry()
                                                                 : window.geometry();
  TVnWindowState state = TVnWindowState::Normal;
  if (window.isMaximized())
    state = TVnWindowState::Maximized;
  else if (window.isMinimized())
    state = TVnWindowState::Minimized;
  return {r.x(), r.y(), r.width(), r.height(), state};
}

void VnApplyWindowGeometry(QWidget &window, const TVnWindowGeometry &geometry) {
  // A zero or negative width or height means no bounds were stored, and the window keeps its
  // current ones.
  if (geometry.Width > 0 && geometry.Height > 0)
    window.setGeometry(geometry.Left, geometry.Top, geometry.Width, geometry.Height);
  switch (geometry.State) {
  case TVnWindowState::Maximized:
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    break;
  case TVnWindowState::Minimized: // a program that starts minimized seems not to start at all
  case TVnWindowState::Normal:
    // Only the maximized and minimized bits are cleared; any other state bits are kept.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    break;
  }
}
