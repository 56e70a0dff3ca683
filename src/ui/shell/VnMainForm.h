#pragma once

#include <QMainWindow>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTextBrowser;
class QToolBar;
class TVnBookmarkCommands;
class TVnDataModule;
class TVnDescriptionPane;
class TVnExcludeCommands;
class TVnExpertsPane;
class TVnFilterBar;
class TVnGridModel;
class TVnGridRowMenu;
class TVnGridVST;
class TVnGridVSTUI;
class TVnRichEdit;
class TVnStartPage;
class TVNSegmentedTextForm;
class TVnStartupForm;
class TVnTargetsModel;
class TVnTargetsVST;

/// The main window: menus and tool bars from the command catalogue, the target
/// list, the rows, the log pane and the status bar. It shows what the data
/// module's project holds and hands every command to the data module.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  /// Pages of the main area: the rows, or why there are none.
  enum TPage { pgRows, pgNoTargets, pgDisabledTarget, pgEmptyTarget };

  /// `arguments` are the program's command-line parameters (without the program).
  TMainForm(TVnDataModule &data, QStringList arguments = {}, QWidget *parent = nullptr);
  ~TMainForm() override;

  TPage CurrentPage() const;
  /// The start-up dialog; null until it was first shown.
  TVnStartupForm *StartupForm() const { return FStartup; }
  /// What the window shows while no project is open.
  TVnStartPage *StartPage() const { return FStartPage; }
  /// Applies the project's file state to the caption, status bar and panes.
  void RefreshWindow();
  /// Re-reads the project's targets, languages and rows, then RefreshWindow.
  void RefreshContent();
  void RefreshStatusBar();

  /// Applies view options changed in the configuration (whitespace symbols,
  /// relative target paths, the progress column); for the Options dialog.
  void ReadViewOptions();

  TVnGridVST *Grid() const { return FGrid; }
  TVnGridVSTUI *GridUI() const { return FGridUI; }
  /// The grid's row pop-up menu, to which other commands add their submenus.
  TVnGridRowMenu *RowMenu() const { return FRowMenu; }
  TVnTargetsVST *Tree() const { return FTree; }
  /// The experts pane (hidden at start).
  TVnExpertsPane *Experts() const { return FExperts; }
  /// The project's description above the grid (hidden when it has none).
  TVnDescriptionPane *DescriptionPane() const { return FDescription; }
  /// The filtering tool bar: the filter mode button and text box.
  TVnFilterBar *FilterBar() const { return FFilterBar; }
  /// The bookmark commands (keys, the row menu's "Bookmarks", bookmark files).
  TVnBookmarkCommands &Bookmarks() const { return *FBookmarks; }
  TVnExcludeCommands &Excludes() const { return *FExcludes; }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void CreateLayout();
  QWidget *CreateEditors();
  void CreateHeaderMenu();
  void ConnectGridCommands();
  void ConnectViews();
  void ConnectLogPane();
  /// Shows the last report's summary in the log pane.
  void ShowReportSummary();
  void FillHistoryMenu(QMenu &menu, bool back);
  void CreateToolBars();
  void CreateStatusBar();
  void ConnectCommands();
  void RebuildReopenMenu();
  void RebuildLanguageMenu();
  void ChoosePage();
  void OpenFromCommandLine();
  void ShowStartupForm();
  void ShowAbout();
  /// Shows or hides the "Segmented" page below the editors, making it the
  /// first time it is shown.
  void ShowSegmentedPage(bool on);

  TVnDataModule &FData; // not owned
  QStringList FArguments;
  bool FShownOnce = false;
  TVnGridModel *FGridModel;       // child
  TVnTargetsModel *FTreeModel;    // child
  TVnGridVST *FGrid = nullptr;    // child widget
  TVnGridVSTUI *FGridUI = nullptr; // child
  TVnTargetsVST *FTree = nullptr; // child widget
  QMenu *FHeaderMenu = nullptr;
  TVnGridRowMenu *FRowMenu = nullptr; // child of the grid
  QSplitter *FMainSplitter = nullptr;
  QSplitter *FGridSplitter = nullptr;
  TVNSegmentedTextForm *FSegmented = nullptr; // child; made when first shown
  QSplitter *FLogSplitter = nullptr;
  QStackedWidget *FCentral = nullptr; // the start page or the project
  TVnStartPage *FStartPage = nullptr;
  QStackedWidget *FPages = nullptr;
  QLabel *FNativeLabel = nullptr;
  QLabel *FTranslationLabel = nullptr;
  TVnRichEdit *FNativeEdit = nullptr;
  TVnRichEdit *FTranslationEdit = nullptr;
  QLineEdit *FRowCommentEdit = nullptr;
  QLineEdit *FTransCommentEdit = nullptr;
  QLineEdit *FMaxWidthEdit = nullptr;
  QComboBox *FStatusCombo = nullptr;
  QTextBrowser *FLog = nullptr;
  TVnDescriptionPane *FDescription = nullptr; // child widget
  QToolBar *FStandardBar = nullptr;
  QToolBar *FBeginnerBar = nullptr;
  QToolBar *FNavigationBar = nullptr;
  TVnFilterBar *FFilterBar = nullptr; // child
  QLabel *FHintPanel = nullptr;
  QLabel *FModifiedPanel = nullptr;
  QLabel *FProgressPanel = nullptr;
  QProgressBar *FProgressBar = nullptr;
  TVnStartupForm *FStartup = nullptr; // child window
  TVnExpertsPane *FExperts = nullptr; // child dock
  TVnBookmarkCommands *FBookmarks = nullptr; // child
  TVnExcludeCommands *FExcludes = nullptr;    // child
};
