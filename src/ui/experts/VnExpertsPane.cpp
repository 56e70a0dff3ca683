/*
 * Builds the experts dock with two tabs, the language expert and the statistics, and wires them to
 * the grid, the translation editor and the data module's commands and signals. The constructor
 * gives the language expert callbacks that read the focused row's native text and put a chosen
 * suggestion into the translation editor, then connects the commands and the statistics and hides
 * the dock. The language pair handed to the assisted translation follows the project's active
 * language and the focused language column; each change of pair goes through ReconnectAndRefresh.
 * The destructor clears the callbacks it installed on the shared translate commands, since they
 * capture this pane.
 */
#include "ui/experts/VnExpertsPane.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandGuard.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/experts/VnLanguageExpertForm.h"
#include "ui/experts/VnStatisticExpertForm.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnShell.h"
#include "ui/shell/VnTranslateCommands.h"

#include "config/VnConfiguration.h"
#include "plugins/VnAssistedTranslation.h"
#include "project/VnProjectTypes.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <optional>

TVnExpertsPane::TVnExpertsPane(TVnDataModule &data, TVnGridVST &grid, TVnRichEdit &translation,
                               QWidget &translationArea, QToolBar &beginnerBar, QWidget *parent)
    : QDockWidget(QStringLiteral("Experts"), parent), FData(data), FGrid(grid), FTranslation(translation),
      FTranslationArea(translationArea) {
  setObjectName(QStringLiteral("Experts"));
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
  FTabs = new QTabWidget;
  // The forms are created without a parent; addTab reparents them into the tab widget, which the
  // dock then owns.
  FExpert = new TVnLanguageExpertForm(FData.AssistedTranslation());
  FTabs->addTab(FExpert, QStringLiteral("Language Expert"));
  FStatistics = new TVnStatisticExpertForm(FData.Project(), FData.Reports());
  FTabs->addTab(FStatistics, QStringLiteral("Statistics"));
  setWidget(FTabs);

  TVnCommandList &commands = FData.Commands();
  FExpert->SetTranslateCommand(commands.Action(QStringLiteral("aProjectLiteTranslate")));
  FExpert->SetSpellingCommand(commands.Action(QStringLiteral("aToolsSpellCheck")));
  FExpert->SetMemoryButton(beginnerBar.widgetForAction(commands.Action(QStringLiteral("aProjectLiteTranslate"))));
  // Gives an empty string when no row is focused (FocusedRow below 0), so the expert sees "no
  // text" rather than a failed lookup.
  FExpert->PaneTextSource = [this] {
    const int row = FGrid.FocusedRow();
    return row >= 0 ? FData.Project().GetRowValue(row, rfNative) : QString();
  };
  // isVisibleTo the window ignores whether the window itself is shown, so checks depend only on a
  // focused row and on the editor panel not being hidden inside the window.
  FExpert->CanCheck = [this] {
    return FGrid.FocusedRow() >= 0 && FTranslationArea.isVisibleTo(FTranslationArea.window());
  };
  FExpert->OnTakeSuggestion = [this](const QString &text) { PutTranslation(text); };
  CreateTranslateMenu(beginnerBar);
  ConnectCommands();
  ConnectStatistics();
  hide(); // shown by View > Experts
}

TVnExpertsPane::~TVnExpertsPane() {
  TVnTranslateCommands &commands = FData.TranslateCommands();
  // These lambdas capture this, so they must not outlive the pane; clearing them leaves the shared
  // commands without a target instead of one that has been destroyed.
  commands.FocusedNativeText = nullptr;
  commands.PutTranslation = nullptr;
  commands.Parent = nullptr;
}

void TVnExpertsPane::ConnectCommands() {
  TVnCommandList &commands = FData.Commands();
  QAction *view = commands.Action(QStringLiteral("aViewExperts"));
  // Starts unchecked to match the hide() at the end of the constructor.
  view->setChecked(false);
  connect(view, &QAction::toggled, this, &QWidget::setVisible);
  // Closing the dock unchecks the command.
  connect(toggleViewAction(), &QAction::toggled, view, [view](bool on) {
    // The guard stops the two toggled signals from driving each other: setting the command's check
    // shows or hides the dock, which toggles the dock's own action again.
    if (view->isChecked() != on)
      view->setChecked(on);
  });
  // Five shortcut commands map to suggestion indexes 0 to 4, e.g. aExpertSuggestion3 takes
  // suggestion 2. They are added to the parent window, when there is one, so they belong to the
  // window rather than to a dock that starts hidden.
  for (int i = 0; i < 5; ++i) {
    QAction *take = commands.Action(QStringLiteral("aExpertSuggestion%1").arg(i + 1));
    parentWidget() ? parentWidget()->addAction(take) : addAction(take);
    commands.OnTriggered(take->objectName(), this, [this, i] { FExpert->TakeSuggestion(i); });
  }
  commands.OnTriggered(QStringLiteral("aToggleMachineTranslation"), this,
                       [this] { FData.AssistedTranslation().ToggleMachineTranslation(); });

  TVnTranslateCommands &translate = FData.TranslateCommands();
  translate.Parent = parentWidget();
  // Unlike PaneTextSource, this returns nullopt when no row is focused, so callers can tell "no
  // row" from a row whose native text is empty.
  translate.FocusedNativeText = [this]() -> std::optional<QString> {
    const int row = FGrid.FocusedRow();
    if (row < 0)
      return std::nullopt;
    return FData.Project().GetRowValue(row, rfNative);
  };
  translate.PutTranslation = [this](const QString &text) { PutTranslation(text); };

  connect(&FGrid, &TVnGridVST::RowSelected, FExpert, &TVnLanguageExpertForm::RefreshPane);
  connect(&FData, &TVnDataModule::LanguageChanged, this, &TVnExpertsPane::ActiveLanguageChanged);
  connect(&FData, &TVnDataModule::ProjectOpened, this, &TVnExpertsPane::ActiveLanguageChanged);
  connect(&FData, &TVnDataModule::ProjectUpdated, FExpert, &TVnLanguageExpertForm::RefreshPane);
  // New translation sources can change the machine translation caption, the languages on offer and
  // the results for the current row, so all three are refreshed.
  connect(&FData, &TVnDataModule::TranslationSourcesChanged, this, [this] {
    FData.Commands().Action(QStringLiteral("aToggleMachineTranslation"))
        ->setText(FData.AssistedTranslation().MachineTranslationCaption());
    FExpert->RefreshLanguages();
    FExpert->CheckTranslations();
  });
  // With no selection model the column tracking is not connected. An invalid previous index is
  // passed as -1, which never equals a real column.
  if (QItemSelectionModel *selection = FGrid.selectionModel())
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
              if (current.isValid())
                FocusedColumnChanged(current.column(), previous.isValid() ? previous.column() : -1);
            });
}

void TVnExpertsPane::ConnectStatistics() {
  FStatistics->FocusedRow = [this] { return FGrid.FocusedRow(); };
  FStatistics->OpenReport = [](const QString &file) { OpenWithShell(file); };
  connect(&FGrid, &TVnGridVST::RowSelected, FStatistics, &TVnStatisticExpertForm::RowChanged);
  // A language or project the pane does not show is counted when it is shown.
  const auto refresh = [this] {
    if (FStatistics->isVisible())
      FStatistics->RefreshStatistics(true);
  };
  connect(&FData, &TVnDataModule::LanguageChanged, FStatistics, refresh);
  connect(&FData, &TVnDataModule::ProjectOpened, FStatistics, refresh);
}

// Called when the active language changes or a project opens; it sets the pair from the current
// target, not from the focused column.
void TVnExpertsPane::ActiveLanguageChanged() {
  TVnV7Project &project = FData.Project();
  // A closed project has no pair to offer: setting the importers up for an
  // empty one would disconnect those that refuse it.
  if (!project.Opened()) {
    FExpert->RefreshPane();
    return;
  }
  TVnAssistedTranslation &assisted = FData.AssistedTranslation();
  TVnConfigTranslations &settings = FData.Config().Translations();
  // With the override on, the stored source language wins; otherwise the target's native language
  // is used, and it also fills the stored source language only when that is still empty.
  if (settings.GetOverrideProjectLangs()) {
    assisted.SetSourceLanguage(settings.GetImportersSourceLang());
  } else {
    const QString native = project.GetCurrentTargetInfo().NativeLanguage;
    if (settings.GetImportersSourceLang().isEmpty())
      settings.SetImportersSourceLang(native);
    assisted.SetSourceLanguage(native);
  }
  assisted.SetTargetLanguage(project.GetActiveLanguage());
  ReconnectAndRefresh();
}

// Grid columns from kFixedColumns on are language columns: column kFixedColumns + 2 asks for the
// project's language 2. A language matching the current target, ignoring case, keeps the pair and
// causes no reconnect.
void TVnExpertsPane::FocusedColumnChanged(int column, int previous) {
  // A language's preview column asks the experts about that language.
  if (column < TVnGridModel::kFixedColumns || column == previous)
    return;
  TVnV7Project &project = FData.Project();
  const QString language = project.GetLanguage(column - TVnGridModel::kFixedColumns);
  TVnAssistedTranslation &assisted = FData.AssistedTranslation();
  if (language.isEmpty() || language.compare(assisted.TargetLanguage(), Qt::CaseInsensitive) == 0)
    return;
  // Here the source is the project's native language, not the current target's native language
  // that ActiveLanguageChanged uses.
  assisted.SetSourceLanguage(project.GetProjectNativeLanguage());
  assisted.SetTargetLanguage(language);
  ReconnectAndRefresh();
}

void TVnExpertsPane::ReconnectAndRefresh() {
  // Reconnect runs through VnRunCommand; the language list and the pane are refreshed after it.
  VnRunCommand([this] { FData.AssistedTranslation().Reconnect(); });
  FExpert->RefreshLanguages();
  FExpert->RefreshPane();
}

void TVnExpertsPane::PutTranslation(const QString &translation) { FTranslation.ReplaceAllAsEdit(translation); }

void TVnExpertsPane::CreateTranslateMenu(QToolBar &beginnerBar) {
  TVnCommandList &commands = FData.Commands();
  FTranslateMenu = new QMenu(this);
  FTranslateMenu->setObjectName(QStringLiteral("TranslateMenu"));
  FTranslateMenu->addAction(commands.Action(QStringLiteral("aBatchTranslation")));
  FTranslateMenu->addSeparator();
  FTranslateMenu->addAction(commands.Action(QStringLiteral("aToolsTM")));
  FTranslateMenu->addAction(commands.Action(QStringLiteral("aToolsSwitchTM")));
  FTranslateMenu->addSeparator();
  FTranslateMenu->addAction(commands.Action(QStringLiteral("aToggleMachineTranslation")));
  connect(FTranslateMenu, &QMenu::aboutToShow, this, &TVnExpertsPane::PrepareTranslateMenu);
  // The menu is attached only when the Translate command appears on the bar as a tool button;
  // otherwise it is still built and reachable through TranslateMenu.
  auto *button =
      qobject_cast<QToolButton *>(beginnerBar.widgetForAction(commands.Action(QStringLiteral("aProjectLiteTranslate"))));
  if (!button)
    return;
  button->setMenu(FTranslateMenu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

// Runs each time the menu is about to open, so the machine translation item's state and caption
// reflect the moment of opening.
void TVnExpertsPane::PrepareTranslateMenu() {
  QAction *item = FData.Commands().Action(QStringLiteral("aToggleMachineTranslation"));
  TVnAssistedTranslation &assisted = FData.AssistedTranslation();
  // Starts false, so if the preparation inside VnRunCommand does not complete and assign it, the
  // item is shown disabled.
  bool usable = false;
  VnRunCommand([&] { usable = assisted.PrepareMachineTranslation(); });
  item->setEnabled(usable);
  item->setText(assisted.MachineTranslationCaption());
}

#include "moc_VnExpertsPane.cpp"
