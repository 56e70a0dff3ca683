/*
 * Builds the main window around the project held by the data module. While no project is open it
 * shows a start page; otherwise it shows the target tree beside a grid over the row editors, with
 * a log pane below, tool bars, a status bar and a hidden experts dock. The constructor runs its
 * steps in a fixed order because later steps use widgets made by earlier ones, such as FGrid,
 * FTranslationEdit and FBeginnerBar. The data module reaches back through hooks the window
 * installs (AddViewState, ShowRow, FinishEditing and the memory commands' callbacks), and its
 * signals drive RefreshContent and RefreshWindow. The destructor clears those hooks again.
 */
#include "ui/shell/VnMainForm.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandGuard.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/commands/VnDialogCommands.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/exclude/VnExcludeCommands.h"
#include "ui/experts/VnExpertsPane.h"
#include "ui/filter/VnFilterBar.h"
#include "ui/find/VnFindCommands.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridRowMenu.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridVSTUI.h"
#include "ui/grid/VnLinksMenu.h"
#include "ui/history/VnDescriptionPane.h"
#include "ui/history/VnInputWorkLogForm.h"
#include "ui/history/VnProjectInfoForm.h"
#include "ui/languages/VnLanguagesForm.h"
#include "ui/memory/VnMemoryCommands.h"
#include "ui/pseudo/VnPseudoLangForm.h"
#include "ui/segments/VnSegmentedTextForm.h"
#include "ui/settings/VnOptionsForm.h"
#include "ui/shell/VnBookmarkCommands.h"
#include "ui/shell/VnClipboardCommands.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnDesktopCommands.h"
#include "ui/shell/VnEditorCommands.h"
#include "ui/help/VnTipsForm.h"
#include "ui/help/VnHelp.h"
#include "ui/startup/VnStartPage.h"
#include "ui/startup/VnStartupForm.h"
#include "ui/shell/VnTargetCommands.h"
#include "ui/shell/VnViewWiring.h"
#include "ui/shell/VnWindowKeys.h"
#include "ui/shell/VnWindowGeometry.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"
#include "ui/widgets/VnBusyCursor.h"
#include "ui/widgets/VnIconTheme.h"
#include "ui/widgets/VnWidgetFonts.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnFolders.h"
#include "core/VnLanguages.h"
#include "core/VnVersion.h"
#include "project/VnBookmarks.h"
#include "project/VnProjectHistory.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Makes a centred, word-wrapped text page for FPages, used when the grid has no rows to show.
QLabel *MessagePage(const QString &text) {
  auto *label = new QLabel(text);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setMargin(24);
  return label;
}

} // namespace

// Both models are made on the same project before any view exists, as children of the window.
TMainForm::TMainForm(TVnDataModule &data, QStringList arguments, QWidget *parent)
    : QMainWindow(parent), FData(data), FArguments(std::move(arguments)),
      FGridModel(new TVnGridModel(data.Project(), this)), FTreeModel(new TVnTargetsModel(data.Project(), this)) {
  setObjectName(QStringLiteral("MainForm"));
  VnUseIconTheme(); // the command icons resolve in it when painted
  FData.Commands().CreateMenus(menuBar());
  // This program's layout has no Advanced menu.
  FData.Commands().Menu(TVnMenu::Advanced)->menuAction()->setVisible(false);
  // The layout comes before the tool bars and the command wiring, which use the grid, the tree and
  // the editors it creates.
  CreateLayout();
  // A logged save asks what was done; the command-line tool and tests, which
  // have no window, never ask.
  FData.Project().OnWorkLogPrompt = [this] { return VnPromptWorkLog(this); };
  CreateToolBars();
  CreateStatusBar();
  ConnectCommands();
  ConnectGridCommands();
  ConnectViews();
  ConnectLogPane();
  // The experts pane starts hidden; View > Experts shows it.
  FExperts = new TVnExpertsPane(FData, *FGrid, *FTranslationEdit, *FTranslationEdit->parentWidget(), *FBeginnerBar, this);
  addDockWidget(Qt::RightDockWidgetArea, FExperts);
  FExperts->hide();
  // The desktop commands get the window, its three splitters and the experts dock. The object is
  // not kept in a member.
  new TVnDesktopCommands(FData, *this, {this, FMainSplitter, FGridSplitter, FLogSplitter, FExperts});
  new TVnWindowKeys(FData, *this);
  ReadViewOptions();
  // The log pane's visibility comes from the configuration, before the action mirrors it on the
  // next line.
  FLog->setVisible(FData.Config().Environment().GetBool(TVnConfigBoolKey::LogWindow));
  FData.Commands().Action(QStringLiteral("aViewLog"))->setChecked(!FLog->isHidden()); // not yet shown: isVisible() is false
  // A first start fills most of a small screen and stays moderate on a large one.
  const QSize available = screen() ? screen()->availableGeometry().size() : QSize(1366, 768);
  // The size is 95% of the available screen, capped at 1600×1000. For example, 1920×1080 gives
  // min(1600, 1824) × min(1000, 1026) = 1600×1000, and 1366×768 gives 1297×729.
  resize(std::min(1600, available.width() * 95 / 100), std::min(1000, available.height() * 95 / 100));
  // The tree gets room for target names beside their figures; the grid the rest.
  const int treeWidth = std::clamp(width() * 22 / 100, 260, 420);
  FMainSplitter->setSizes({treeWidth, width() - treeWidth});
  // Fills the reopen menu, both views and the window's menus and title for whatever project the
  // data module holds now, which may be none.
  RebuildReopenMenu();
  FTreeModel->RefreshView();
  FGridModel->RefreshView();
  RefreshContent();
}

TMainForm::~TMainForm() {
  // The data module outlives the window: from here on its news must not
  // reach this window (whose members go first, its widgets after), nor the
  // data module reach into the window's views.
  FData.disconnect(this);
  FData.AddViewState = nullptr;
  FData.TargetCommands().Parent = nullptr;
  FData.MemoryCommands().Parent = nullptr;
  FData.MemoryCommands().VisibleRows = nullptr;
  FData.MemoryCommands().RepaintGrid = nullptr;
  FData.FinishEditing = nullptr;
  FData.ShowRow = nullptr;
  FData.Project().OnWorkLogPrompt = nullptr;
  // Undoes the VnConnectValidation made in ConnectViews.
  VnDisconnectValidation(*FGridModel, FData.GridValidation());
}

void TMainForm::CreateLayout() {
  // The views are made before CreateEditors, which binds a TVnGridVSTUI to FGrid.
  FTree = new TVnTargetsVST(*FTreeModel, FData.Config());
  FGrid = new TVnGridVST(*FGridModel, FData.Config());

  FPages = new QStackedWidget;
  // Each page is inserted at its TPage value. ChoosePage and CurrentPage use that value as the
  // stack index.
  FPages->insertWidget(pgRows, FGrid);
  FPages->insertWidget(pgNoTargets, MessagePage(QStringLiteral("This project has no targets yet.")));
  FPages->insertWidget(pgDisabledTarget,
                       MessagePage(QStringLiteral("This target is disabled. Enable it to see and translate its strings.")));
  FPages->insertWidget(pgEmptyTarget, MessagePage(QStringLiteral("This target has no strings. Scan it to extract them.")));

  // The project's description (when it has one) above the grid, the grid
  // above the editors of its focused row; the tree beside them.
  // The pane stays a few lines high: the grid is what the window is for.
  FDescription = new TVnDescriptionPane;
  // The limit is five lines plus 12 pixels. For example, a 16-pixel line spacing gives 92 pixels.
  FDescription->setMaximumHeight(FDescription->fontMetrics().lineSpacing() * 5 + 12);
  auto *rowsArea = new QWidget;
  auto *rowsLayout = new QVBoxLayout(rowsArea);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(2);
  rowsLayout->addWidget(FDescription);
  // The pages get all spare height; the description keeps its own size.
  rowsLayout->addWidget(FPages, 1);
  FGridSplitter = new QSplitter(Qt::Vertical);
  FGridSplitter->addWidget(rowsArea);
  FGridSplitter->addWidget(CreateEditors());
  FGridSplitter->setStretchFactor(0, 1);
  // Neither the rows area nor the editors can be dragged to zero. 430:150 is only the starting
  // split: the stretch factor sends any growth to the rows area.
  FGridSplitter->setChildrenCollapsible(false);
  FGridSplitter->setSizes({430, 150});

  FMainSplitter = new QSplitter(Qt::Horizontal);
  FMainSplitter->addWidget(FTree);
  FMainSplitter->addWidget(FGridSplitter);
  FMainSplitter->setStretchFactor(1, 1);
  // These are starting sizes only; the constructor sets the split again once the window has its
  // first size.
  FMainSplitter->setSizes({260, 840});

  FLog = new QTextBrowser;
  FLog->setObjectName(QStringLiteral("Log"));
  FLog->setPlaceholderText(QStringLiteral("Reports of scans, builds and validations appear here."));
  // The pane shows report summaries; their one link asks for the whole report.
  FLog->setOpenLinks(false);
  // The menu is shown by ConnectLogPane's handler with the report commands.
  FLog->setContextMenuPolicy(Qt::CustomContextMenu);
  FLogSplitter = new QSplitter(Qt::Vertical);
  FLogSplitter->addWidget(FMainSplitter);
  FLogSplitter->addWidget(FLog);
  FLogSplitter->setStretchFactor(0, 1);
  FLogSplitter->setSizes({620, 70});
  // While no project is open the window offers the ways to one instead.
  FStartPage = new TVnStartPage(FData);
  FCentral = new QStackedWidget;
  FCentral->addWidget(FStartPage);
  // FCentral shows either the start page or this work area; RefreshWindow picks one from whether a
  // project is open.
  FCentral->addWidget(FLogSplitter);
  setCentralWidget(FCentral);
  // The header menu needs FGrid, so it is made last.
  CreateHeaderMenu();
}

QWidget *TMainForm::CreateEditors() {
  auto *panel = new QWidget;
  panel->setObjectName(QStringLiteral("Editors"));
  FNativeLabel = new QLabel(QStringLiteral("Native Text"));
  FTranslationLabel = new QLabel(QStringLiteral("Translation"));
  FNativeEdit = new TVnRichEdit;
  FNativeEdit->setObjectName(QStringLiteral("NativeEdit"));
  FTranslationEdit = new TVnRichEdit;
  FTranslationEdit->setObjectName(QStringLiteral("TranslationEdit"));
  FTranslationEdit->setTabChangesFocus(true);
  FRowCommentEdit = new QLineEdit;
  FRowCommentEdit->setObjectName(QStringLiteral("RowCommentEdit"));
  FTransCommentEdit = new QLineEdit;
  FTransCommentEdit->setObjectName(QStringLiteral("TransCommentEdit"));
  FMaxWidthEdit = new QLineEdit;
  FMaxWidthEdit->setObjectName(QStringLiteral("MaxWidthEdit"));
  FMaxWidthEdit->setMaximumWidth(70);
  FStatusCombo = new QComboBox;
  FStatusCombo->setObjectName(QStringLiteral("StatusCombo"));
  // There is one item per entry of kVnTransStatusNames, in its order.
  for (const char *name : kVnTransStatusNames)
    FStatusCombo->addItem(QLatin1String(name));
  const int lineHeight = FTranslationEdit->fontMetrics().lineSpacing();
  for (TVnRichEdit *edit : {FNativeEdit, FTranslationEdit}) {
    // With the Ignored policy their size hints do not set the panel's height; the splitter does.
    // The floor is two lines plus 12 pixels.
    edit->setMinimumHeight(lineHeight * 2 + 12);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  }

  auto *layout = new QGridLayout(panel);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setVerticalSpacing(2);
  layout->addWidget(FNativeLabel, 0, 0);
  layout->addWidget(FTranslationLabel, 0, 1);
  layout->addWidget(FNativeEdit, 1, 0);
  layout->addWidget(FTranslationEdit, 1, 1);
  layout->setRowStretch(1, 1);
  auto *fields = new QHBoxLayout;
  const std::pair<const char *, QWidget *> labelled[] = {{"Row Comment:", FRowCommentEdit},
                                                         {"Translation Comment:", FTransCommentEdit},
                                                         {"Max Width:", FMaxWidthEdit},
                                                         {"Status:", FStatusCombo}};
  for (const auto &[caption, field] : labelled) {
    auto *label = new QLabel(QLatin1String(caption));
    // The buddy ties each caption to its field.
    label->setBuddy(field);
    fields->addWidget(label);
    // Only the two comment fields take spare width; Max Width and Status keep their size.
    fields->addWidget(field, field == FRowCommentEdit || field == FTransCommentEdit ? 1 : 0);
  }
  layout->addLayout(fields, 2, 0, 1, 2);

  // The row UI is made here, once both FGrid and the editors exist. Bind hands it the editors,
  // which it fills for the focused row.
  FGridUI = new TVnGridVSTUI(*FGrid, this);
  TVnRowEditors editors;
  editors.Native = FNativeEdit;
  editors.Translation = FTranslationEdit;
  editors.RowComment = FRowCommentEdit;
  editors.TransComment = FTransCommentEdit;
  editors.MaxLength = FMaxWidthEdit;
  editors.TransStatus = FStatusCombo;
  FGridUI->Bind(editors);
  return panel;
}

void TMainForm::CreateHeaderMenu() {
  FHeaderMenu = new QMenu(this);
  FGrid->SetHeaderMenu(FHeaderMenu);
  // Built when shown: the language columns follow the project's languages.
  connect(FHeaderMenu, &QMenu::aboutToShow, this, [this] {
    FHeaderMenu->clear();
    for (int column = 0; column < FGridModel->columnCount(); ++column) {
      QAction *item = FHeaderMenu->addAction(FGridModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
      item->setCheckable(true);
      // Each item's check is read from the grid whenever the menu opens, so it matches the columns
      // as they are now.
      item->setChecked(FGrid->ColumnShown(column));
      connect(item, &QAction::toggled, this, [this, column](bool on) {
        VnRunCommand([&] {
          FGrid->SetColumnShown(column, on);
          // Showing or hiding the Name column here also checks or unchecks aViewContextColumn, so
          // both places agree. That action's own toggled handler then sets the same column to the
          // same value.
          if (column == rfName)
            FData.Commands().Action(QStringLiteral("aViewContextColumn"))->setChecked(on);
        });
      });
    }
  });
}

void TMainForm::ConnectGridCommands() {
  TVnCommandList &commands = FData.Commands();
  QAction *context = commands.Action(QStringLiteral("aViewContextColumn"));
  // The checked state is taken from the grid before the connection, so it does not toggle the
  // column back.
  context->setChecked(FGrid->ColumnShown(rfName));
  connect(context, &QAction::toggled, this,
          [this](bool on) { VnRunCommand([&] { FGrid->SetColumnShown(rfName, on); }); });
  QAction *placeholders = commands.Action(QStringLiteral("aViewTextPlaceholders"));
  placeholders->setChecked(FGridUI->ShowTextPlaceholders());
  connect(placeholders, &QAction::toggled, this,
          [this](bool on) { VnRunCommand([&] { FGridUI->SetShowTextPlaceholders(on); }); });
  commands.OnTriggered(QStringLiteral("aToggleRowStatus"), this, [this] { FGrid->ToggleStatuses(true, false); });
  commands.OnTriggered(QStringLiteral("aNavigateBack"), this, [this] { FGrid->Navigate(-1); });
  commands.OnTriggered(QStringLiteral("aNavigateForward"), this, [this] { FGrid->Navigate(1); });
  // The navigation keys work from anywhere in the window.
  for (const char *name : {"aToggleRowStatus", "aNavigateBack", "aNavigateForward"})
    addAction(commands.Action(QLatin1String(name)));
  // The grid's request goes through the aProjectLang command, so it opens the same dialog as the
  // menu (see ConnectCommands).
  FGrid->OnLanguageRequest = [this] { FData.Commands().Action(QStringLiteral("aProjectLang"))->trigger(); };
  connect(FGrid, &TVnGridVST::RowSelected, &FData, &TVnDataModule::UpdateCommands);
  auto *find = new TVnFindCommands(FData, *FGrid, *FTree, *this);
  // This fills the view's part of the command state. Back needs a history position above 0, and
  // Forward needs one below Count - 1. For example, with Count 3 at Position 1 both are enabled;
  // at Position 2 only Back is.
  FData.AddViewState = [this, find](TVnCommandState &state) {
    find->AddState(state);
    state.RowFocused = FGrid->FocusedRow() >= 0;
    state.CanGoBack = FGrid->History().Position() > 0;
    state.CanGoForward = FGrid->History().Position() + 1 < FGrid->History().Count();
    VnAddEditorState(state, FData, *FGrid, *FTranslationEdit);
    VnAddClipboardState(state, *FTree);
    // The tree may have no selection model yet, which counts as no selection.
    state.SeveralTargetsSelected = FTree->selectionModel() && FTree->selectionModel()->selectedRows().size() > 1;
  };
  FData.TargetCommands().Parent = this;
  TVnMemoryCommands &memory = FData.MemoryCommands();
  memory.Parent = this;
  // Maps each grid position to its project row through ProjectRow. The memory commands thus get
  // only the rows the grid model holds, in the grid's order.
  memory.VisibleRows = [this] {
    QList<int> rows;
    const TVnGridModel &model = FGrid->Model();
    rows.reserve(model.rowCount());
    for (int position = 0; position < model.rowCount(); ++position)
      rows.append(model.ProjectRow(position));
    return rows;
  };
  memory.RepaintGrid = [this] { FGrid->viewport()->update(); };
  VnConnectEditorCommands(FData, *FGrid, *FGridUI, *FTranslationEdit);
  VnConnectClipboardCommands(FData, *FGrid, *FGridUI, *FTree);
  // The row menu must exist before the bookmark and exclude commands add their items to it.
  FRowMenu = new TVnGridRowMenu(FData.Commands(), FGrid);
  FGrid->SetRowMenu(FRowMenu);
  FData.FinishEditing = [this] { FGrid->FinishEdit(); };
  // If the row is not among the grid's positions, clearing the context prefix widens the grid to
  // the whole target. If it is still missing (position -1), nothing is focused and the result is
  // false.
  FData.ShowRow = [this](int row) {
    TVnGridModel &model = FGrid->Model();
    // A row outside the group the tree shows is brought into view with the whole target.
    if (model.PositionOfRow(row) < 0)
      model.SetContextPrefix(QString());
    const int position = model.PositionOfRow(row);
    if (position < 0)
      return false;
    FGrid->FocusRow(position);
    FGrid->setFocus();
    return true;
  };
  FBookmarks = new TVnBookmarkCommands(FData, *FGrid, *FTree, *this);
  FBookmarks->AddTo(*FRowMenu);
  FExcludes = new TVnExcludeCommands(FData, *FGrid, *FTree, *this);
  FExcludes->AddTo(*FRowMenu);
  VnConnectLinksMenu(*FGrid, *FTranslationEdit);
  FData.UpdateCommands(); // now with the grid's state
}

void TMainForm::ConnectLogPane() {
  // Reports are made inside long operations: the pane shows them once the
  // operation is back in the event loop, not in the middle of it.
  connect(&FData, &TVnDataModule::ReportCreated, this, &TMainForm::ShowReportSummary, Qt::QueuedConnection);
  // Only the details link is acted on; any other link is ignored.
  connect(FLog, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
    if (link.toString() == TVnReportManager::DetailsAddress())
      FData.Commands().Action(QStringLiteral("aReportShowHtml"))->trigger();
  });
  connect(FLog, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
    // The menu lives on the stack for exec. The actions it shows belong to the command list and
    // stay after it.
    QMenu menu(this);
    for (const char *name : {"aReportShowHtml", "aReportShowXml"})
      menu.addAction(FData.Commands().Action(QLatin1String(name)));
    // customContextMenuRequested on a scroll area gives viewport coordinates, so the position is
    // mapped from the viewport.
    menu.exec(FLog->viewport()->mapToGlobal(at));
  });
}

void TMainForm::ShowReportSummary() {
  // A style that cannot be read is told in the pane, where the summary would
  // have been; the report file stays written and its XML can still be shown.
  try {
    // The pane ignores the page's base address: it finds the styles' images itself.
    FLog->setSearchPaths({FData.Reports().MediaFolder()});
    FLog->setHtml(FData.Reports().SummaryHtml());
  } catch (const EVnError &error) {
    // The message is HTML-escaped so that an error text containing < or & shows as text.
    FLog->setHtml(QStringLiteral("<p>The report summary cannot be shown: %1</p>").arg(error.Message().toHtmlEscaped()));
  }
}

void TMainForm::ConnectViews() {
  VnConnectViews(*FTree, *FGrid);
  // This is paired with VnDisconnectValidation in the destructor.
  VnConnectValidation(*FGridModel, FData.GridValidation());
  // A step in the row history moves Back and Forward even when the focused row stays.
  connect(FGrid, &TVnGridVST::HistoryMoved, &FData, &TVnDataModule::UpdateCommands);
}

void TMainForm::CreateToolBars() {
  TVnCommandList &commands = FData.Commands();
  FStandardBar = addToolBar(QStringLiteral("Standard Toolbar"));
  FStandardBar->setObjectName(QStringLiteral("StandardToolbar"));
  for (const char *name : {"aFileNew", "aFileOpen", "aFileSave", "aFileClose"})
    FStandardBar->addAction(commands.Action(QLatin1String(name)));
  FBeginnerBar = addToolBar(QStringLiteral("Beginner's Toolbar"));
  FBeginnerBar->setObjectName(QStringLiteral("BeginnerToolbar"));
  for (const char *name : {"aProjectScan", "aProjectBuild", "aProjectLiteTranslate", "aProjectLang"})
    FBeginnerBar->addAction(commands.Action(QLatin1String(name)));
  // The filter bar works on the grid model's filter configuration. Each applied filter refreshes
  // the status bar.
  FFilterBar = new TVnFilterBar(FData, FGridModel->FilterConfig(), this);
  FFilterBar->OnFilterApplied = [this] { RefreshStatusBar(); };
  addToolBar(FFilterBar);
  FNavigationBar = addToolBar(QStringLiteral("Navigation Toolbar"));
  FNavigationBar->setObjectName(QStringLiteral("NavigationToolbar"));
  for (const char *name : {"aNavigateBack", "aNavigateForward"})
    FNavigationBar->addAction(commands.Action(QLatin1String(name)));
  // Each button lists its side of the row history in a drop-down menu.
  for (const bool back : {true, false}) {
    // widgetForAction gives the bar's button for the action. If it is not a QToolButton, that side
    // gets no drop-down.
    auto *button = qobject_cast<QToolButton *>(
        FNavigationBar->widgetForAction(commands.Action(QLatin1String(back ? "aNavigateBack" : "aNavigateForward"))));
    if (!button)
      continue;
    auto *menu = new QMenu(button);
    // The menu is refilled each time it opens, so it lists the history at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, back] { FillHistoryMenu(*menu, back); });
    button->setMenu(menu);
    // Clicking the button steps once; its arrow opens the list.
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  // The beginner's bar names its steps under their icons; the others show
  // icons, named by their tool tips. A command without an icon shows its text.
  FBeginnerBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (QToolBar *bar : {FStandardBar, FNavigationBar})
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);

  const std::pair<const char *, QToolBar *> toggles[] = {
      {"aViewStandard", FStandardBar}, {"aViewDummy", FBeginnerBar}, {"aViewFiltering", FFilterBar},
      {"aViewNavigation", FNavigationBar}};
  for (const auto &[name, bar] : toggles) {
    QAction *action = commands.Action(QLatin1String(name));
    // Every bar's action starts checked, before its connection. RefreshWindow later reads these
    // checks together with whether a project is open.
    action->setChecked(true);
    connect(action, &QAction::toggled, bar, &QToolBar::setVisible);
  }
}

void TMainForm::CreateStatusBar() {
  FHintPanel = new QLabel;
  FModifiedPanel = new QLabel;
  FModifiedPanel->setMinimumWidth(80);
  FProgressPanel = new QLabel;
  FProgressPanel->setMinimumWidth(160);
  FProgressBar = new QProgressBar;
  FProgressBar->setMaximumWidth(160);
  // The range 0..100 matches the percentage RefreshStatusBar sets.
  FProgressBar->setRange(0, 100);
  FProgressBar->setTextVisible(false);
  // The hint panel takes all spare width on the left; the three permanent panels sit at the right.
  statusBar()->addWidget(FHintPanel, 1);
  statusBar()->addPermanentWidget(FModifiedPanel);
  statusBar()->addPermanentWidget(FProgressPanel);
  statusBar()->addPermanentWidget(FProgressBar);
}

void TMainForm::ConnectCommands() {
  TVnCommandList &commands = FData.Commands();
  // Each name is bound to its handler through OnTriggered, with the window as the receiver.
  const std::pair<const char *, std::function<void()>> handlers[] = {
      {"aFileExit", [this] { close(); }},
      {"aHelpContents", [this] { VnShowHelp(0, this); }},
      {"aHelpIndex", [this] { VnShowHelp(0, this); }},
      {"aHelpColours", [this] { VnShowHelp(hcGridColours, this); }},
      {"aHelpAbout", [this] { ShowAbout(); }},
      {"aProjectLang",
       [this] {
         // The modal dialog lives on the stack for the length of exec.
         TVnLanguagesForm form(FData.Project(), this);
         form.exec();
       }},
      {"aProjectPseudoLang",
       [this] {
         // The pseudo-language form gets the template file languagesimulation.xml in the user's
         // templates folder.
         TVnPseudoLangForm form(FData.Project(), VnUserTemplatesFolder() + QStringLiteral("languagesimulation.xml"),
                                this);
         form.exec();
       }},
  };
  for (const auto &[name, handler] : handlers)
    commands.OnTriggered(QLatin1String(name), this, handler);
  // The handler listens to toggled rather than triggered, so checking the action from code also
  // shows or hides the page.
  connect(commands.Action(QStringLiteral("aViewSegmented")), &QAction::toggled, this,
          [this](bool on) { VnRunCommand([&] { ShowSegmentedPage(on); }); });
  TVnDialogCommands &dialogs = FData.Dialogs();
  dialogs.SetDialog(TVnDialogTag::Options, this, [this] {
    TVnOptionsForm form(FData.Config(), this);
    // Only an accepted dialog rereads the view options and the data module's settings.
    if (form.exec() == QDialog::Accepted) {
      ReadViewOptions();
      FData.ReadSettings();
    }
  });
  dialogs.SetDialog(TVnDialogTag::ProjectInfo, this, [this] {
    TVnProjectInfoForm form(FData.Project(), this);
    form.exec(); // the window repaints after it: the description may have changed
  });
  dialogs.SetDialog(TVnDialogTag::Tips, this, [this] {
    TVnTipsForm form(this);
    form.exec();
  });
  // After any of these dialogs, the title, the pages and the status bar are refreshed and the grid
  // is repainted.
  dialogs.AfterDialog = [this] {
    RefreshWindow();
    FGrid->viewport()->update();
  };
  connect(&FData, &TVnDataModule::ProjectUpdated, this, &TMainForm::RefreshContent);
  connect(&FData, &TVnDataModule::Refresh, this, &TMainForm::RefreshWindow);
  connect(&FData, &TVnDataModule::ProgressChanged, this, &TMainForm::RefreshStatusBar);
  connect(&FData, &TVnDataModule::RecentFilesChanged, this, &TMainForm::RebuildReopenMenu);
  connect(&FData, &TVnDataModule::LanguageChanged, this, [this] {
    // The busy cursor is shown while the language menu and the window are rebuilt.
    TVnBusyCursor busy;
    RefreshContent();
  });
  connect(&FData, &TVnDataModule::ProjectOpened, this, &TMainForm::RefreshContent);
}

void TMainForm::ShowSegmentedPage(bool on) {
  // The form is made on the first switch-on and added as the grid splitter's third part. Later
  // switches only show or hide it.
  if (on && !FSegmented) {
    FSegmented = new TVNSegmentedTextForm(FData.Config().SegmentRules());
    FSegmented->FocusedRow = [this] {
      const int row = FGrid->FocusedRow();
      // With no focused row the form gets an empty TRow.
      if (row < 0)
        return TVNSegmentedTextForm::TRow{};
      TVnV7Project &project = FData.Project();
      return TVNSegmentedTextForm::TRow{project.GetRowValue(row, rfNative), project.GetRowValue(row, rfTranslation),
                                        project.IsReadOnly(row)};
    };
    FSegmented->PutTranslation = [this](const QString &text) { FTranslationEdit->ReplaceAllAsEdit(text); };
    FGridSplitter->addWidget(FSegmented);
    // It parses only while visible, so a hidden form does not reparse on every edit or row change.
    const auto parse = [this] {
      if (FSegmented->isVisible())
        FSegmented->Parse();
    };
    connect(FNativeEdit, &TVnRichEdit::Change2, FSegmented, parse);
    connect(FGrid, &TVnGridVST::RowSelected, FSegmented, parse);
    connect(&FData, &TVnDataModule::LanguageChanged, FSegmented, parse);
  }
  // Switching off before the form was ever made leaves nothing to hide.
  if (!FSegmented)
    return;
  FSegmented->setVisible(on);
  if (on)
    FSegmented->Parse();
}

void TMainForm::RebuildReopenMenu() {
  QMenu *reopen = FData.Commands().Submenu(QStringLiteral("mReopen"));
  reopen->clear();
  for (const QString &path : FData.RecentFiles()) {
    QAction *item = reopen->addAction(path);
    // path is captured by value, so each item reopens its own file after the loop.
    connect(item, &QAction::triggered, this, [this, path] { FData.FileReopen(path); }); // guarded itself
  }
  // The reopen menu is disabled when the recent list is empty.
  reopen->setEnabled(!FData.RecentFiles().isEmpty());
}

void TMainForm::RebuildLanguageMenu() {
  QMenu *menu = FData.Commands().Submenu(QStringLiteral("mActiveLanguage"));
  menu->clear();
  auto &languages = FData.Project().Languages();
  // The exclusive action group keeps exactly one language checked.
  auto *group = new QActionGroup(menu);
  for (int i = 0; i < languages.Count(); ++i) {
    QAction *item = menu->addAction(DisplayNameOfCode(FData.Project().GetLanguage(i)));
    item->setCheckable(true);
    item->setChecked(i == languages.ItemIndex());
    group->addAction(item);
    // The change runs through Commands().Run, like other commands.
    connect(item, &QAction::triggered, this,
            [this, i] { FData.Commands().Run([&] { FData.Project().Languages().SetItemIndex(i); }); });
  }
  menu->setEnabled(!menu->isEmpty());
}

void TMainForm::ChoosePage() {
  TVnV7Project &project = FData.Project();
  TPage page = pgRows;
  // Example: an open project with no rows shows pgNoTargets if it has no targets, pgDisabledTarget
  // if the current target is disabled, and pgEmptyTarget otherwise. A closed project keeps pgRows,
  // but FCentral then shows the start page instead.
  if (project.Opened() && project.RowCount() == 0) {
    if (project.IsEmpty())
      page = pgNoTargets;
    else if (!project.GetCurrentTargetInfo().Enabled)
      page = pgDisabledTarget;
    else
      page = pgEmptyTarget;
  }
  FPages->setCurrentIndex(page);
}

TMainForm::TPage TMainForm::CurrentPage() const { return TPage(FPages->currentIndex()); }

void TMainForm::RefreshContent() {
  RebuildLanguageMenu();
  RefreshWindow();
}

void TMainForm::RefreshWindow() {
  TVnV7Project &project = FData.Project();
  const QString fileName = QFileInfo(project.FileName()).fileName();
  // Example: an open file at a folder path named demo.vnp gives "demo.vnp - " followed by the
  // program name. With no file name the title is the program name alone.
  setWindowTitle(fileName.isEmpty() ? VnProgramName() : fileName + QStringLiteral(" - ") + VnProgramName());
  // The cast gives both branches one pointer type for the conditional operator.
  FCentral->setCurrentWidget(project.Opened() ? static_cast<QWidget *>(FLogSplitter) : FStartPage);
  // The tool bars wait for a project when the user asked for a quiet start.
  const bool toolBars = project.Opened() || !FData.Config().Dialogs().GetHideMenu();
  FStandardBar->setVisible(toolBars && FData.Commands().Action(QStringLiteral("aViewStandard"))->isChecked());
  FBeginnerBar->setVisible(toolBars && FData.Commands().Action(QStringLiteral("aViewDummy"))->isChecked());
  // The navigation and filter bars appear only with an open project, whatever the quiet-start
  // setting says.
  FNavigationBar->setVisible(project.Opened() && FData.Commands().Action(QStringLiteral("aViewNavigation"))->isChecked());
  FFilterBar->setVisible(project.Opened() && FData.Commands().Action(QStringLiteral("aViewFiltering"))->isChecked());
  if (FStartup)
    FStartup->setVisible(!project.Opened());
  ChoosePage();
  FData.Commands().Action(QStringLiteral("aProjectBuildAllActLang"))
      ->setText(QStringLiteral("Build all targets for: \"%1\"").arg(DisplayNameOfCode(project.GetActiveLanguage())));
  // Closing a project clears reports of the one that was open.
  if (!project.Opened())
    FLog->clear();
  FDescription->SetDescription(project.Opened() ? VnProjectDescription(project.Root()) : std::nullopt);
  const QString language = project.GetActiveLanguage();
  // Spell checking follows the project's active language.
  FTranslationEdit->SetSpellLanguage(language);
  FTranslationLabel->setText(language.isEmpty() ? QStringLiteral("Translation")
                                                : QStringLiteral("Translation (%1)").arg(DisplayNameOfCode(language)));
  RefreshStatusBar();
}

void TMainForm::ReadViewOptions() {
  FGrid->ReadOptions();
  FTree->ReadOptions();
  // Both editors show texts of the project's languages: the translation font serves both.
  const std::optional<TVnFont> font = FData.Config().Translations().GetFont();
  VnApplyFont(*FNativeEdit, font);
  VnApplyFont(*FTranslationEdit, font);
}

void TMainForm::FillHistoryMenu(QMenu &menu, bool back) {
  menu.clear();
  TVnNavigationHistory &history = FGrid->History();
  const QList<TVnTreeNavigationItem> items = back ? history.BackList() : history.ForwardList();
  for (int i = 0; i < items.size(); ++i) {
    // Back lists the oldest first; forward the newest first.
    const int entry = back ? i : history.Count() - 1 - i;
    const TVnTreeNavigationItem &item = items[i];
    // RowPosition counts from 0, so it is shown counting from 1.
    QString caption = QStringLiteral("Row %1").arg(item.RowPosition + 1);
    if (!item.Node.Path.isEmpty())
      caption += QStringLiteral(" in %1").arg(item.Node.Path);
    QAction *action = menu.addAction(caption);
    connect(action, &QAction::triggered, this,
            [this, entry] { FData.Commands().Run([&] { FGrid->Navigate(entry - FGrid->History().Position()); }); });
  }
}

void TMainForm::RefreshStatusBar() {
  TVnV7Project &project = FData.Project();
  // Without targets the Modified, progress text and progress bar panels are hidden.
  const bool hasTargets = !project.IsEmpty();
  FModifiedPanel->setText(project.Modified() ? QStringLiteral("Modified") : QString());
  FProgressPanel->setText(FData.Progress().Text());
  FProgressBar->setValue(FData.Progress().Percent());
  // Without targets the status bar is one empty panel.
  for (QWidget *panel : std::initializer_list<QWidget *>{FModifiedPanel, FProgressPanel, FProgressBar})
    panel->setVisible(hasTargets);
}

void TMainForm::ShowAbout() {
  QMessageBox::about(this, QStringLiteral("About %1").arg(VnProgramName()),
                     QStringLiteral("<h3>%1</h3><p>Version %2</p><p>A desktop tool for localising software.</p>")
                         .arg(VnProgramName(), VnProgramVersion()));
}

void TMainForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Only the first show restores geometry and handles the command line or the start-up form.
  if (FShownOnce)
    return;
  FShownOnce = true;
  // The geometry the constructor set is handed to RestoreMainWindow, and its result is applied to
  // the window.
  VnApplyWindowGeometry(*this, FData.Config().Environment().RestoreMainWindow(VnWindowGeometryOf(*this)));
  // Command-line arguments take precedence over the start-up form; with arguments, that form is
  // not shown.
  if (!FArguments.isEmpty())
    OpenFromCommandLine();
  else if (FData.Config().Dialogs().GetShowStartup())
    ShowStartupForm();
}

void TMainForm::OpenFromCommandLine() {
  // A bookmark file names its project itself: it is opened instead.
  if (const QString bookmark = GetBookmarkParam(FArguments); !bookmark.isEmpty()) {
    FBookmarks->OpenBookmark(bookmark);
    return;
  }
  // Only the first argument is used as a project path.
  const QString path = FArguments.first();
  // A first parameter that names no file is ignored: no project, no start-up dialog.
  if (QFileInfo(path).isFile())
    FData.OpenProject(path);
}

void TMainForm::ShowStartupForm() {
  // The form is made once and reused; Reload brings it up to date each time it is shown.
  if (!FStartup)
    FStartup = new TVnStartupForm(FData, this);
  FStartup->Reload();
  FStartup->show();
  FStartup->raise();
  FStartup->activateWindow();
}

void TMainForm::closeEvent(QCloseEvent *event) {
  // If closing the project does not succeed, the window stays open and neither geometry nor
  // columns are saved.
  FData.FileClose();
  if (!FData.LastCloseSucceeded()) {
    event->ignore();
    return;
  }
  // The window geometry and grid columns are stored only after the project has closed.
  FData.Config().Environment().SaveMainWindow(VnWindowGeometryOf(*this));
  FGrid->SaveColumns();
  // A start-up form that was made is closed together with the window.
  if (FStartup)
    FStartup->close();
  event->accept();
}

#include "moc_VnMainForm.cpp"
