#pragma once

#include "ui/shell/VnWindowPanes.h"

#include <QObject>

class TMainForm;
class TVnDataModule;

/// The View menu's layout commands: Save Desktop and Load Desktop (the
/// window's state, panes, grid columns, filter and sort in a ".vndesktop"
/// file) and the log pane toggle, which keeps the pane's height.
class TVnDesktopCommands : public QObject {
  Q_OBJECT
public:
  /// `data` and `window` (the parent) are not owned; the window's panes are
  /// `panes`. Connects the commands.
  TVnDesktopCommands(TVnDataModule &data, TMainForm &window, const TVnPaneWidgets &panes);

  TVnWindowPanes &Panes() { return FPanes; }
  /// Writes the desktop to `path`.
  void SaveDesktop(const QString &path);
  /// Reads the desktop at `path` and applies it; a file that is no desktop
  /// changes nothing and is reported.
  void LoadDesktop(const QString &path);

private:
  void ApplyState(const TVnDesktopState &state);

  TVnDataModule &FData; // not owned
  TMainForm &FWindow;   // not owned: the parent
  TVnWindowPanes FPanes;
};
