#pragma once

// The experts pane of the main window: a dock with the language expert as
// its tab, hidden at start and shown by View > Experts. It ties the
// assisted translation to the window: the language pair follows the active
// language and the focused language column, the checks follow the focused
// row, and the Translate button gets its drop-down menu.

#include <QDockWidget>

class QMenu;
class QTabWidget;
class QToolBar;
class TVnDataModule;
class TVnGridVST;
class TVnLanguageExpertForm;
class TVnRichEdit;
class TVnStatisticExpertForm;

class TVnExpertsPane : public QDockWidget {
  Q_OBJECT
public:
  /// `translationArea` is the panel of the row's editors (checks run while it
  /// is shown); `beginnerBar` holds the Translate button. None is owned.
  TVnExpertsPane(TVnDataModule &data, TVnGridVST &grid, TVnRichEdit &translation, QWidget &translationArea,
                 QToolBar &beginnerBar, QWidget *parent = nullptr);
  ~TVnExpertsPane() override;

  TVnLanguageExpertForm *LanguageExpert() const { return FExpert; }
  TVnStatisticExpertForm *StatisticExpert() const { return FStatistics; }
  /// The Translate button's drop-down menu.
  QMenu *TranslateMenu() const { return FTranslateMenu; }

  /// Sets the pair for the project's active language, reconnects the
  /// importers and the memory, and checks the focused row again.
  void ActiveLanguageChanged();
  /// Puts `translation` into the translation editor, as typing would.
  void PutTranslation(const QString &translation);

private:
  void FocusedColumnChanged(int column, int previous);
  void ReconnectAndRefresh();
  void CreateTranslateMenu(QToolBar &beginnerBar);
  void PrepareTranslateMenu();
  void ConnectCommands();
  void ConnectStatistics();

  TVnDataModule &FData;      // not owned
  TVnGridVST &FGrid;         // not owned
  TVnRichEdit &FTranslation; // not owned
  QWidget &FTranslationArea; // not owned
  QTabWidget *FTabs = nullptr;
  TVnLanguageExpertForm *FExpert = nullptr;
  TVnStatisticExpertForm *FStatistics = nullptr;
  QMenu *FTranslateMenu = nullptr;
};
