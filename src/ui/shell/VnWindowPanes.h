#pragma once

#include "ui/shell/VnDesktopFile.h"

class QDockWidget;
class QMainWindow;
class QSplitter;
class QWidget;

/// The panes of the main window whose sizes a desktop keeps.
struct TVnPaneWidgets {
  QMainWindow *Window = nullptr;
  QSplitter *Main = nullptr; ///< the target tree beside the grid and editors
  QSplitter *Grid = nullptr; ///< the grid above the row editors
  QSplitter *Log = nullptr;  ///< all of that above the log pane
  QDockWidget *Experts = nullptr;
};

/// Measures and sets the pane sizes of the main window, and shows or hides
/// the log pane keeping its height. None of the widgets is owned.
class TVnWindowPanes {
public:
  explicit TVnWindowPanes(const TVnPaneWidgets &widgets) : FWidgets(widgets) {}

  /// The current sizes; the log pane's is the height it gets back when hidden.
  TVnPaneSizes Sizes() const;
  /// Gives each pane its stored size, kept within the window; a size not
  /// stored (or not usable) leaves that pane as it is.
  void SetSizes(const TVnPaneSizes &sizes);
  /// Shows the log pane with the height it had, or hides it remembering it.
  void SetLogShown(bool shown);
  bool LogShown() const;

private:
  int LogHeight() const;
  void SetLogHeight(int height);

  TVnPaneWidgets FWidgets;
  int FHiddenLogHeight = 0; // the log pane's height when it was hidden; 0: none yet
};
