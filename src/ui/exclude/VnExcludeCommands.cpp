/*
 * Connects the main window's exclude actions, the tree's pop-up menu and the Excluded Strings
 * dialog to commands that change the project's exclude rules. Menu items run through
 * FData.Commands().Run, and each method wraps its work in VnRunCommand. Each path that changes
 * rules calls PerformHistory(4) on the project first, then ApplyRules, then UpdateCommands, in
 * that order. ApplyImmediately decides whether row and tree excludes are applied at once; loading
 * a file and accepting the dialog always apply.
 */
#include "ui/exclude/VnExcludeCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandGuard.h"
#include "ui/commands/VnDialogCommands.h"
#include "ui/exclude/VnExcludeManagerForm.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "tools/VnApplyExcludes.h"
#include "tools/VnExcludeFiles.h"
#include "tools/VnExcludeRules.h"

#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnMessages.h"
#include "core/VnPaths.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace {

// One row of the grid's exclude table: the row field that gives the rule's text, the rule type,
// and whether the rule is global.
struct TGridExcludeItem {
  TVnGridExclude Item;
  const char *Caption;
  TVnRowField Field;
  const char *Type;
  bool Global; ///< global whatever the current target
};

constexpr auto kGridExcludeItems = std::to_array<TGridExcludeItem>({
    {TVnGridExclude::ByContext, "Exclude by Context", rfName, kVnExcludeContext, false},
    {TVnGridExclude::ByNative, "Exclude by Native Text", rfNative, kVnExcludeNative, false},
    {TVnGridExclude::Validation, "Exclude Validation of this Row", rfName, kVnExcludeValidation, false},
    {TVnGridExclude::GlobalByContext, "Global Exclude by Context", rfName, kVnExcludeContext, true},
    {TVnGridExclude::GlobalByNative, "Global Exclude by Native Text", rfNative, kVnExcludeNative, true},
    {TVnGridExclude::GlobalValidation, "Global Exclude Validation of this Row", rfName, kVnExcludeValidation,
     true},
});

// A linear search of the table. An item without a row fails the assertion and falls back to the
// first row.
const TGridExcludeItem &GridExcludeItem(TVnGridExclude item) {
  for (const TGridExcludeItem &entry : kGridExcludeItems)
    if (entry.Item == item)
      return entry;
  VnAssert(false, "an exclude item without a row in the table");
  return kGridExcludeItems[0];
}

// The file name part of the current target's file; empty when none is current.
QString CurrentTargetFileName(TVnV7Project &project) {
  return VnStoredFileName(project.GetCurrentTargetInfo().FileName);
}

} // namespace

TVnExcludeCommands::TVnExcludeCommands(TVnDataModule &data, TVnGridVST &grid, TVnTargetsVST &tree,
                                       QWidget &window)
    : QObject(&window), FData(data), FGrid(grid), FTree(tree), FWindow(window),
      FApplyImmediately(new QAction(QStringLiteral("Apply Excludes Immediately"), this)),
      FExcludeByNative(new QAction(QLatin1String(GridExcludeItem(TVnGridExclude::ByNative).Caption), this)),
      FTreeMenu(new QMenu(&tree)) {
  FApplyImmediately->setObjectName(QStringLiteral("ApplyExcludesImmediately"));
  FApplyImmediately->setCheckable(true);
  // Set checked before the toggled handler is connected, so this initial state applies nothing.
  FApplyImmediately->setChecked(true);
  // The window's own items run as commands do: an open edit reaches the project first.
  connect(FApplyImmediately, &QAction::toggled, this, [this](bool on) {
    // Only turning the option on applies the rules, and only with a project open. Turning it off
    // leaves the rows as they are.
    if (on && FData.Project().Opened())
      FData.Commands().Run([this] { ApplyAll(); });
  });
  FExcludeByNative->setObjectName(QStringLiteral("ExcludeByNative"));
  connect(FExcludeByNative, &QAction::triggered, this,
          [this] { FData.Commands().Run([this] { ExcludeRows(TVnGridExclude::ByNative); }); });

  TVnCommandList &commands = FData.Commands();
  commands.OnTriggered(QStringLiteral("aProjectExcludeSave"), this, [this] { SaveExcludes(); });
  commands.OnTriggered(QStringLiteral("aProjectExcludeLoad"), this, [this] { LoadExcludes(); });
  // Registers ShowDialog as the handler for the Excludes dialog tag.
  FData.Dialogs().SetDialog(TVnDialogTag::Excludes, this, [this] { ShowDialog(); });

  // The tree's pop-up: exclude the group of the node under the mouse.
  FTreeMenu->setObjectName(QStringLiteral("TreeMenu"));
  QAction *excludeTree = FTreeMenu->addAction(QStringLiteral("Exclude Tree"));
  excludeTree->setObjectName(QStringLiteral("ExcludeTree"));
  QAction *globalTree = FTreeMenu->addAction(QStringLiteral("Global Exclude Tree"));
  globalTree->setObjectName(QStringLiteral("GlobalExcludeTree"));
  connect(excludeTree, &QAction::triggered, this,
          [this] { FData.Commands().Run([this] { ExcludeTree(false); }); });
  connect(globalTree, &QAction::triggered, this,
          [this] { FData.Commands().Run([this] { ExcludeTree(true); }); });
  // Enabling is decided each time the menu opens, from the current node, so the items follow the
  // selection without extra signals.
  connect(FTreeMenu, &QMenu::aboutToShow, this, [this, excludeTree, globalTree] {
    // Only a group of contexts has a path to exclude.
    const bool group = FTree.currentIndex().isValid() &&
                       FTree.Model().Kind(FTree.currentIndex()) == TVnTargetsModel::nkSegment;
    excludeTree->setEnabled(group);
    globalTree->setEnabled(group);
  });
  FTree.setContextMenuPolicy(Qt::CustomContextMenu);
  // A right-click on a node makes it current first, so both aboutToShow and ExcludeTree act on the
  // node under the mouse. A click on empty space keeps the current node.
  connect(&FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
    const QModelIndex node = FTree.indexAt(at);
    if (node.isValid() && node != FTree.currentIndex())
      FTree.setCurrentIndex(node);
    FTreeMenu->popup(FTree.viewport()->mapToGlobal(at));
  });
}

void TVnExcludeCommands::AddTo(QMenu &rowMenu) {
  // The separator is added only when the row menu already has items, so an empty menu does not
  // start with one.
  if (!rowMenu.isEmpty())
    rowMenu.addSeparator();
  QMenu *exclude = rowMenu.addMenu(QStringLiteral("Exclude"));
  exclude->setObjectName(QStringLiteral("ExcludeMenu"));
  // The other items of the table (by context, validation, global ones) are
  // not offered in this program's layout; ExcludeRows serves them all.
  exclude->addAction(FExcludeByNative);
  exclude->addSeparator();
  exclude->addAction(FApplyImmediately);
  exclude->addSeparator();
  exclude->addAction(FData.Commands().Action(QStringLiteral("aProjectExcludeSave")));
  exclude->addAction(FData.Commands().Action(QStringLiteral("aProjectExcludeLoad")));
  // Enabled only with a project open and a focused row, checked when the submenu opens.
  connect(exclude, &QMenu::aboutToShow, this,
          [this] { FExcludeByNative->setEnabled(FData.Project().Opened() && FGrid.FocusedRow() >= 0); });
}

bool TVnExcludeCommands::ApplyImmediately() const {
  return FApplyImmediately->isChecked();
}

void TVnExcludeCommands::SetApplyImmediately(bool on) {
  FApplyImmediately->setChecked(on);
}

void TVnExcludeCommands::ExcludeRows(TVnGridExclude item) {
  VnRunCommand([&] {
    const TGridExcludeItem &entry = GridExcludeItem(item);
    TVnV7Project &project = FData.Project();
    QList<int> rows = FGrid.SelectedRows();
    // Without a selection, the focused row is used. With neither, the method returns before the
    // undo snapshot is taken.
    if (rows.isEmpty() && FGrid.FocusedRow() >= 0)
      rows.append(FGrid.FocusedRow());
    if (rows.isEmpty())
      return;
    // With no current target, every rule is made global regardless of the table row.
    const bool noTarget = project.Targets().ItemIndex() < 0;
    const QString fileName = CurrentTargetFileName(project);
    project.PerformHistory(4); // Undo takes the rules and the rows they took back
    // Adds one rule per row, its text taken from the row field the table names: the row's name or
    // its native text.
    for (int row : rows)
      VnAddExcludeRule(project, project.GetRowValue(row, entry.Field), entry.Type, entry.Global || noTarget,
                       fileName);
    // Rules are always added, but applied only with the option on. Otherwise they wait for
    // ApplyAll or a later apply.
    if (ApplyImmediately())
      ApplyRules();
    FData.UpdateCommands();
  });
}

void TVnExcludeCommands::ExcludeTree(bool global) {
  VnRunCommand([&] {
    const QModelIndex node = FTree.currentIndex();
    // Only a segment node has a path to exclude. Any other node, or none, ends the command before
    // the snapshot.
    if (!node.isValid() || FTree.Model().Kind(node) != TVnTargetsModel::nkSegment)
      return;
    TVnV7Project &project = FData.Project();
    // The rule matches the group and everything under it: a path "Form1.Panel" gives
    // "Form1.Panel.*".
    const QString pattern = FTree.Model().Path(node) + QStringLiteral(".*");
    project.PerformHistory(4);
    VnAddExcludeRule(project, pattern, kVnExcludeContext, global, CurrentTargetFileName(project), true);
    if (ApplyImmediately())
      ApplyRules();
    FData.UpdateCommands();
  });
}

void TVnExcludeCommands::SaveExcludes() {
  VnRunCommand([&] {
    const QString file = VnChooseExcludeFileToSave();
    // An empty name means the file choice was cancelled, and nothing is written.
    if (!file.isEmpty())
      VnSaveExcludeFile(FData.Project().Sections(QStringLiteral("exclude")).Container(), file);
  });
}

void TVnExcludeCommands::LoadExcludes() {
  VnRunCommand([&] {
    const QString fileName = VnChooseExcludeFileToLoad();
    if (fileName.isEmpty())
      return;
    pugi::xml_document file;
    VnReadExcludeFile(fileName, file); // a file that cannot be read changes nothing
    TVnV7Project &project = FData.Project();
    // The snapshot is taken even though the file may not have been readable.
    project.PerformHistory(4);
    VnMergeExcludeDocument(project, file);
    // Loading always applies the rules, whatever ApplyImmediately says.
    ApplyRules();
    FData.UpdateCommands();
  });
}

void TVnExcludeCommands::ShowDialog() {
  TVnV7Project &project = FData.Project();
  TVnExcludeManagerForm form(project, &FWindow);
  // The snapshot and the write-back happen only when the dialog is accepted; on Cancel the
  // project's rules stay untouched.
  if (form.exec() == QDialog::Accepted) {
    VnRunCommand([&] {
      project.PerformHistory(4);
      form.WriteBack();
      ApplyRules();
      project.SetModified(true);
    });
  }
  // The validation excludes and the commands' states follow the rules.
  project.ExcludesChanged();
  FData.UpdateCommands();
}

void TVnExcludeCommands::ApplyAll() {
  VnRunCommand([&] {
    FData.Project().PerformHistory(4);
    ApplyRules();
    FData.UpdateCommands();
  });
}

void TVnExcludeCommands::ApplyRules() {
  // Applying the rules can delete rows, so the grid's row history is cleared first.
  FGrid.History().Clear();
  TVnExcludeCounts counts;
  ApplyExcludes(FData.Project(), true, counts);
  // The focused row may have gone: the last line takes the focus.
  if (FGrid.FocusedRow() >= 0)
    return;
  const int lines = FGrid.Model().rowCount();
  if (lines > 0)
    FGrid.FocusRow(lines - 1);
}

#include "moc_VnExcludeCommands.cpp"
