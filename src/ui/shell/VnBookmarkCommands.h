#pragma once

// The window's side of bookmarks: showing a bookmarked row through the
// project tree and the grid, the bookmark keys, the "Bookmarks" submenu of
// the grid's row menu, and bookmark files from the dialogs, the command line
// and other instances of the program.

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QWidget;
class TVnDataModule;
class TVnGridVST;
class TVnTargetsVST;

/// The bookmark commands of one main window.
class TVnBookmarkCommands : public QObject {
  Q_OBJECT
public:
  /// Installs GoToRow into the project's bookmarks and the bookmark images
  /// into the grid, and wires the bookmark keys of the command list, adding
  /// them to `window` (all not owned) so that they work anywhere in it.
  TVnBookmarkCommands(TVnDataModule &data, TVnGridVST &grid, TVnTargetsVST &tree, QWidget &window);
  /// Takes GoToRow back: the data module outlives the window.
  ~TVnBookmarkCommands() override;

  /// Makes the target named `target` current through the tree (the
  /// all-targets node for an empty name; a name no target has leaves the
  /// selection), then focuses the first line of the grid, in grid order,
  /// whose row is named `context`. True when that row was found (for an
  /// empty context: when the target is shown).
  bool GoToRow(const QString &target, const QString &context);

  /// Sets or clears bookmark `number` on the focused row, then repaints.
  void Toggle(int number);
  /// Shows the row of bookmark `number`; nothing when it is not set.
  void GoTo(int number);
  void Clear();
  /// Asks for a path and writes the bookmark file of the focused row.
  void SaveBookmark();
  /// Asks for a bookmark file and opens it.
  void LoadBookmark();
  /// Opens the bookmark file at `path` (its project first when another is
  /// open) and shows its row, telling the user why when it cannot. A file
  /// that is no bookmark is reported, never thrown.
  void OpenBookmark(const QString &path);

  /// Adds the "Bookmarks" submenu to the grid's row menu, after a separator
  /// when the menu has items; its items are made anew each time `rowMenu` is
  /// about to show.
  void AddTo(QMenu &rowMenu);
  /// Fills the "Bookmarks" submenu for the state of now.
  void FillMenu(QMenu &bookmarks);

private:
  /// Selects the tree node of target `target` (-1: all targets).
  void SelectTarget(int target);
  /// The grid line of the first row named `context`; -1 when none.
  int LineNamed(const QString &context);
  void RepaintGrid();
  /// Runs `work` as a command: edits go to the project first, failures are shown.
  void Run(const std::function<void()> &work);

  TVnDataModule &FData; // not owned
  TVnGridVST &FGrid;    // not owned
  TVnTargetsVST &FTree; // not owned
};
