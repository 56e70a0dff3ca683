#pragma once

#include <QObject>

class QWidget;
class TMainForm;
class TVnDataModule;

/// The keys the main window handles itself, whichever control has the focus:
/// moving between rows (Alt or Ctrl with Up and Down, Alt with Page Up and
/// Page Down), the tree's data group (Alt+F12), Esc between the grid and the
/// translation area, Ctrl+Tab through the pages of a tab control, and the
/// keys of commands hidden from the menus. The catalogue owns every key.
class TVnWindowKeys : public QObject {
  Q_OBJECT
public:
  /// `data` and `window` (the parent) are not owned.
  TVnWindowKeys(TVnDataModule &data, TMainForm &window);

  /// Moves the focus between the grid and the translation area (Esc).
  void SwitchFocus();
  /// Shows the next page of the nearest tab control around the focus (Ctrl+Tab).
  static void NextPage(QWidget *focus);

private:
  void ConnectRowKeys();
  void ConnectHiddenCommandKeys();
  void OpenTutorial();

  TVnDataModule &FData; // not owned
  TMainForm &FWindow;   // not owned: the parent
};

/// The tutorial's file: "tutorial.html" in the program's help folder.
QString VnTutorialFileName();
