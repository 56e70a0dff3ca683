#pragma once

#include <QToolBar>

#include <functional>

class QLineEdit;
class QTimer;
class QToolButton;
class TVnDataModule;
class TVnFilterConfig;
class TVnFilterMenu;

/// The "Filtering Toolbar": the filter mode button, whose drop-down menu is
/// the filter menu, and the filter text box. It carries out the filter
/// commands (the three modes and "Configure &Filter...") and stores the
/// filter state beside each project for the data module.
class TVnFilterBar : public QToolBar {
  Q_OBJECT
public:
  /// How long the box waits after the last change before it filters.
  static constexpr int kFilterDelayMs = 400;

  /// `data` and `config` (the grid's filter state) are not owned and outlive
  /// the bar; `window` (not owned) is its parent, whose font the mode captions
  /// are measured in and over which the configuration dialog shows.
  TVnFilterBar(TVnDataModule &data, TVnFilterConfig &config, QWidget *window);
  /// Takes the bar's hooks back from the data module.
  ~TVnFilterBar() override;

  QToolButton *ModeButton() const { return FModeButton; }
  QLineEdit *FilterBox() const { return FBox; }
  TVnFilterMenu *FilterMenu() const { return FMenu; }
  QTimer *FilterTimer() const { return FTimer; }

  /// Filters by column `mode` (0 context, 1 native text, 2 translation): the
  /// mode command's check mark and caption on the button, the command states.
  void SelectMode(int mode);
  /// A click on the mode button: the next visible mode.
  void NextMode();
  /// Brings the box, the modes and the menu's check marks into line with the state.
  void MatchState();
  /// Reads the filter settings file, then MatchState; the grid refreshes once.
  void LoadSettings(const QString &path);

  /// Runs after the box's text became the filter (the window's status bar).
  std::function<void()> OnFilterApplied;

private:
  void ApplyBoxText();
  void ConfigureFilter();

  TVnDataModule &FData;     // not owned
  TVnFilterConfig &FConfig; // not owned
  QWidget *FWindow;         // not owned: the parent
  QToolButton *FModeButton = nullptr;
  QLineEdit *FBox = nullptr;
  TVnFilterMenu *FMenu = nullptr; // child
  QTimer *FTimer = nullptr;       // child
};
