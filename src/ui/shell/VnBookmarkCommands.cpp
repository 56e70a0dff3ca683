/*
 * Connects one main window to the project's bookmark store. The constructor gives the store a
 * GoToRow callback and wires the numbered toggle and goto actions, and the destructor takes the
 * callback back. GoToRow makes a target current through the tree, then looks for the named row
 * among the grid's lines. If the row is missing and a context prefix narrows the grid, it drops
 * the prefix and tries again. Commands that read or change bookmarks pass their work to the
 * command list's Run; those that change marks repaint the grid viewport. FillMenu rebuilds the
 * "Bookmarks" submenu from the current bookmarks each time the row menu is about to show.
 */
#include "ui/shell/VnBookmarkCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/grid/VnBookmarkImage.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "core/VnError.h"
#include "core/VnFileDialogs.h"
#include "core/VnMessages.h"
#include "project/VnBookmarks.h"
#include "project/VnV7Project.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

// Pairs of "description|pattern" joined by '|', the form the file-dialog request takes; the same
// filter serves Save and Load.
const QLatin1String kBookmarkFilter("VNZ bookmark files (*.vnzbookmark)|*.vnzbookmark");
const QLatin1String kBookmarkExtension("vnzbookmark");

// These names are looked up by string in the command list, so they must match the catalogue's
// actions for every number from 0 to kCount-1.
QString ToggleCommand(int number) {
  return QStringLiteral("aToggleBookmark%1").arg(number);
}
QString GotoCommand(int number) {
  return QStringLiteral("aGotoBookmark%1").arg(number);
}

/// The index of the first target whose file name is `fileName` (compared
/// exactly); -1 when none is.
int TargetNamed(TVnV7Project &project, const QString &fileName) {
  // A linear scan where the first match wins, so two targets with the same file name resolve to
  // the lower index.
  for (int target = 0; target < project.Targets().Count(); ++target)
    if (project.GetTargetInfo(target).FileName == fileName)
      return target;
  return -1;
}

/// A menu item "Bookmark n" with the bookmark's image that runs `command`,
/// showing the command's key without taking it (the key has one owner).
QAction *AddBookmarkItem(QMenu &menu, int number, QAction *command) {
  QString caption = QStringLiteral("Bookmark %1").arg(number);
  // In a QMenu caption, text after a tab is shown as the key column. The item itself gets no
  // shortcut, so the key stays bound only to the command.
  if (!command->shortcut().isEmpty())
    caption += QLatin1Char('\t') + command->shortcut().toString(QKeySequence::NativeText);
  QAction *item = menu.addAction(VnBookmarkIcon(number), caption);
  // The enabled state is copied when the menu is filled; FillMenu runs again on each aboutToShow,
  // so the copy is current when the user sees it.
  item->setEnabled(command->isEnabled());
  // Triggering the item triggers the command, so the same Toggle or GoTo handler runs as when the
  // key is pressed.
  QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
  return item;
}

} // namespace

TVnBookmarkCommands::TVnBookmarkCommands(TVnDataModule &data, TVnGridVST &grid, TVnTargetsVST &tree,
                                         QWidget &window)
    : QObject(&window), FData(data), FGrid(grid), FTree(tree) {
  // The callback captures this, which is why the destructor must clear it before this object is
  // gone.
  FData.Project().Bookmarks().GoToRow = [this](const QString &target, const QString &context) {
    return GoToRow(target, context);
  };
  VnConnectBookmarkImages(FGrid.Model());
  TVnCommandList &commands = FData.Commands();
  // Each lambda captures number by value, so each action keeps its own bookmark number.
  for (int number = 0; number < TVnBookmarks::kCount; ++number) {
    QAction *toggle = commands.Action(ToggleCommand(number));
    QAction *go = commands.Action(GotoCommand(number));
    connect(toggle, &QAction::triggered, this, [this, number] { Toggle(number); });
    connect(go, &QAction::triggered, this, [this, number] { GoTo(number); });
    // The keys work wherever the focus is in the window.
    window.addAction(toggle);
    window.addAction(go);
  }
}

TVnBookmarkCommands::~TVnBookmarkCommands() {
  // Only the data module is touched here: the window's views may be gone already.
  FData.Project().Bookmarks().GoToRow = nullptr;
}

void TVnBookmarkCommands::Run(const std::function<void()> &work) {
  FData.Commands().Run(work);
}

void TVnBookmarkCommands::RepaintGrid() {
  FGrid.viewport()->update();
}

// A stale model is refreshed first so that TargetIndex looks up the current targets. A target with
// no node leaves the tree's selection unchanged.
void TVnBookmarkCommands::SelectTarget(int target) {
  TVnTargetsModel &nodes = FTree.Model();
  if (nodes.Stale())
    nodes.RefreshView();
  const QModelIndex node = nodes.TargetIndex(target);
  if (!node.isValid())
    return;
  FTree.setCurrentIndex(node);
  FTree.scrollTo(node);
}

// Only the grid's lines are searched, not all project rows, so rows hidden by the view are not
// found. Names are compared exactly and the first line in grid order wins.
int TVnBookmarkCommands::LineNamed(const QString &context) {
  TVnGridModel &lines = FGrid.Model();
  TVnV7Project &project = FData.Project();
  for (int line = 0; line < lines.rowCount(); ++line)
    if (project.GetRowValue(lines.ProjectRow(line), rfName) == context)
      return line;
  return -1;
}

// For example, with target "x.exe" unknown and context "Caption1" shown, targetShown becomes
// false, the current selection is searched and found, and the result is true. With an empty
// context the result is only targetShown.
bool TVnBookmarkCommands::GoToRow(const QString &target, const QString &context) {
  TVnV7Project &project = FData.Project();
  bool targetShown = true;
  if (target.isEmpty()) {
    SelectTarget(-1);
  } else if (const int index = TargetNamed(project, target); index < 0) {
    targetShown = false; // the selection stays; its rows are still searched
  } else if (index != project.Targets().ItemIndex()) {
    SelectTarget(index);
  }
  if (context.isEmpty())
    return targetShown;
  int line = LineNamed(context);
  // The retry happens only when a context prefix narrows the grid; without one, the first miss is
  // final.
  if (line < 0 && !FGrid.Model().ContextPrefix().isEmpty()) {
    // The tree shows a group of the target that the row is not in: the
    // whole target is shown, as choosing its node shows it.
    SelectTarget(project.Targets().ItemIndex());
    // Checked again because selecting the target's node may already have cleared the prefix.
    if (!FGrid.Model().ContextPrefix().isEmpty())
      FGrid.Model().SetContextPrefix(QString());
    line = LineNamed(context);
  }
  if (line < 0)
    return false;
  FGrid.FocusRow(line);
  FGrid.setFocus();
  return true;
}

// With no focused row, the row is -1 and ToggleBookmark receives an empty name; the repaint shows
// the image change on the row.
void TVnBookmarkCommands::Toggle(int number) {
  Run([&] {
    TVnV7Project &project = FData.Project();
    const int row = FGrid.FocusedRow();
    project.Bookmarks().ToggleBookmark(number, row >= 0 ? project.GetRowValue(row, rfName) : QString());
    RepaintGrid();
  });
}

void TVnBookmarkCommands::GoTo(int number) {
  Run([&] { FData.Project().Bookmarks().GoToBookmark(number); });
}

// The repaint removes the bookmark images from the visible lines.
void TVnBookmarkCommands::Clear() {
  Run([&] {
    FData.Project().Bookmarks().ClearBookmarks();
    RepaintGrid();
  });
}

// The row is checked before the project's file name. The EVnError is thrown inside Run, which
// shows it to the user.
void TVnBookmarkCommands::SaveBookmark() {
  Run([&] {
    TVnV7Project &project = FData.Project();
    const int row = FGrid.FocusedRow();
    if (row < 0)
      return; // the command is offered only with a focused row
    if (project.FileName().isEmpty())
      throw EVnError(QStringLiteral("Save the project first: a bookmark file names the project's file."));
    TVnFileDialogRequest request;
    request.Title = QStringLiteral("Save Bookmark");
    request.Filter = kBookmarkFilter;
    request.DefaultExt = kBookmarkExtension;
    request.ConfirmOverwrite = true;
    // Files.first() is read only after Accepted.
    const TVnFileDialogResult chosen = VnFileDialogs().Save(request);
    if (chosen.Accepted())
      SaveBookmarkFile(project, chosen.Files.first(), row);
  });
}

// OpenBookmark wraps its own work in Run again, so the dialog and the opening form nested
// commands.
void TVnBookmarkCommands::LoadBookmark() {
  Run([&] {
    TVnFileDialogRequest request;
    request.Title = QStringLiteral("Load Bookmark");
    request.Filter = kBookmarkFilter;
    request.DefaultExt = kBookmarkExtension;
    const TVnFileDialogResult chosen = VnFileDialogs().Open(request);
    if (chosen.Accepted())
      OpenBookmark(chosen.Files.first());
  });
}

void TVnBookmarkCommands::OpenBookmark(const QString &path) {
  Run([&] {
    // Made absolute once, so the reader and the opener both get the same path whatever the working
    // folder.
    const QString file = QFileInfo(path).absoluteFilePath();
    // Read before opening so that its project, target and context are available for the messages
    // below.
    const TVnBookmarkFile bookmark = VnReadBookmarkFile(file); // says why a file is no bookmark
    TVnV7Project &project = FData.Project();
    // The project is opened through the data module's OpenProject, so the recent-file list and
    // view settings are updated as for any other open.
    const TVnBookmarkOpening opening = OpenBookmarkFile(
        file, project, [this](const QString &projectPath) { return FData.OpenProject(projectPath); });
    // The repaint happens whatever the outcome, because the open project may have changed.
    RepaintGrid();
    if (opening == TVnBookmarkOpening::NotOpened) {
      VnMessageDlg(
          QStringLiteral("The bookmark's project could not be opened, or opening it was cancelled:\n%1\n\n"
                         "The bookmarked row is not shown; the project that is open was not searched "
                         "for it.")
              .arg(QDir::toNativeSeparators(bookmark.Project)),
          TVnMsgType::Warning);
    } else if (opening == TVnBookmarkOpening::RowMissing) {
      // The specific reason is given only when the bookmark names a target the project lacks. An
      // empty target, or one that exists, gets the general reason.
      const QString where =
          !bookmark.Target.isEmpty() && TargetNamed(project, bookmark.Target) < 0
              ? QStringLiteral("The project no longer has the target \"%1\", and the rows shown "
                               "do not hold it.")
                    .arg(bookmark.Target)
              : QStringLiteral("It may have been removed or renamed, or a filter hides it.");
      VnMessageDlg(QStringLiteral("The bookmarked row \"%1\" was not found. %2").arg(bookmark.Context, where),
                   TVnMsgType::Information);
    }
  });
}

// The fill is tied to the row menu's aboutToShow, not the submenu's, so the items are fresh before
// the submenu can open. The connection's context is the submenu, so it ends when the submenu is
// deleted.
void TVnBookmarkCommands::AddTo(QMenu &rowMenu) {
  if (!rowMenu.isEmpty())
    rowMenu.addSeparator(); // a group of its own after the row menu's commands
  QMenu *bookmarks = rowMenu.addMenu(QStringLiteral("Bookmarks"));
  bookmarks->setObjectName(QStringLiteral("mBookmarks"));
  connect(&rowMenu, &QMenu::aboutToShow, bookmarks, [this, bookmarks] { FillMenu(*bookmarks); });
  FillMenu(*bookmarks);
}

void TVnBookmarkCommands::FillMenu(QMenu &bookmarks) {
  // The submenus go with their items (shown only while the pop-up is, which is not yet).
  QList<QMenu *> submenus;
  for (QAction *item : bookmarks.actions())
    if (item->menu())
      submenus.append(item->menu());
  // QMenu::clear removes the actions, but a menu made by addMenu stays as a child of the menu that
  // made it. Without this step, old submenus would pile up on every fill.
  qDeleteAll(submenus);
  bookmarks.clear();
  TVnCommandList &commands = FData.Commands();
  TVnV7Project &project = FData.Project();
  // With no project open the list is empty, so Goto and Clear are disabled while the Toggle items
  // are still listed.
  const QList<TVnBookmark> stored = project.Opened() ? project.Bookmarks().Bookmarks() : QList<TVnBookmark>();

  QMenu *toggle = bookmarks.addMenu(QStringLiteral("Toggle Bookmark"));
  toggle->setObjectName(QStringLiteral("mToggleBookmark"));
  // Toggle lists every number, but Goto lists only the bookmarks that are set, by each bookmark's
  // own Index.
  for (int number = 0; number < TVnBookmarks::kCount; ++number)
    AddBookmarkItem(*toggle, number, commands.Action(ToggleCommand(number)));

  QMenu *go = bookmarks.addMenu(QStringLiteral("Goto Bookmark"));
  go->setObjectName(QStringLiteral("mGotoBookmark"));
  for (const TVnBookmark &bookmark : stored)
    AddBookmarkItem(*go, bookmark.Index, commands.Action(GotoCommand(bookmark.Index)));
  go->menuAction()->setEnabled(!stored.isEmpty());

  QAction *clear = bookmarks.addAction(QStringLiteral("Clear Bookmarks"), this, &TVnBookmarkCommands::Clear);
  clear->setEnabled(!stored.isEmpty());
  bookmarks.addSeparator();
  // A bookmark file points at one row: without a focused row there is none to point at.
  QAction *save =
      bookmarks.addAction(QStringLiteral("Save Bookmark..."), this, &TVnBookmarkCommands::SaveBookmark);
  // Save needs an open project and a focused row, while Load is always offered.
  save->setEnabled(project.Opened() && FGrid.FocusedRow() >= 0);
  bookmarks.addAction(QStringLiteral("Load Bookmark..."), this, &TVnBookmarkCommands::LoadBookmark);
}

#include "moc_VnBookmarkCommands.cpp"
