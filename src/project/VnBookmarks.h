#pragma once

// The ten numbered bookmarks of a project, kept in its document ("bookmark"
// elements in "bookmarks" under the root), so that undo, save and exchange
// copies carry them like any other content. A bookmark names a row by its
// target's file name (empty for the all-targets view) and its context.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

#include <pugixml.hpp>

class TVnV7Project;

/// One stored bookmark.
struct TVnBookmark {
  int Index = 0;
  QString Target;
  QString Context;
  bool operator==(const TVnBookmark &) const = default;
};

/// The bookmarks of one project document.
class TVnBookmarks {
public:
  static constexpr int kCount = 10;

  explicit TVnBookmarks(TVnV7Project &project);

  /// Shows a row: makes the target whose file name is `target` current
  /// (the all-targets view for an empty name; a name no target has leaves
  /// the selection), then focuses the row named `context`. True when the
  /// row was found. Installed by the window; without it nothing is shown.
  std::function<bool(const QString &target, const QString &context)> GoToRow;

  /// Sets bookmark `number` on the row named `context` of the current
  /// target, or clears it when that row carries it already. A number marks
  /// one row at most and a row carries one number at most: the number moves
  /// and the row's other bookmark goes. Marks the project modified.
  void ToggleBookmark(int number, const QString &context);
  /// Shows the row of bookmark `number`; false when it is not set or its
  /// row is not found.
  bool GoToBookmark(int number);
  /// The number of the bookmark on the row named `context` of the current
  /// target; -1 when it has none. Asked for every painted row: a lookup.
  int BookmarkOfRow(const QString &context);
  /// Deletes every bookmark; marks the project modified when there were some.
  void ClearBookmarks();
  /// The bookmarks in the order they were set; an element whose index is
  /// not 0 to 9 is left out.
  QList<TVnBookmark> Bookmarks();

  /// The file name of the current target as bookmarks store it; empty for
  /// the all-targets view.
  QString CurrentTargetName();

private:
  pugi::xml_node Container();
  /// Rebuilds the lookup when the document was replaced or its bookmarks changed.
  void EnsureLookup();
  void Changed();

  TVnV7Project &FProject; // not owned
  /// Context -> (target, index) of every bookmark, first first.
  QMultiHash<QString, std::pair<QString, int>> FLookup;
  quint64 FLookupDocument = ~quint64(0);
  quint64 FLookupVersion = ~quint64(0);
  quint64 FVersion = 0;
};

/// What a bookmark file holds.
struct TVnBookmarkFile {
  /// The full path of the project file.
  QString Project;
  /// The target's file name; empty for the all-targets view.
  QString Target;
  QString Context;
  bool operator==(const TVnBookmarkFile &) const = default;
};

/// The bookmark file of row `row` of the current view.
TVnBookmarkFile VnBookmarkFileOfRow(TVnV7Project &project, int row);
/// Writes a bookmark file (".vnzbookmark") through the safe writer; throws EVnError naming it.
void VnWriteBookmarkFile(const QString &path, const TVnBookmarkFile &bookmark);
/// Reads a bookmark file; EVnError says why a file cannot be one (not XML,
/// another root, no project).
TVnBookmarkFile VnReadBookmarkFile(const QString &path);
/// Writes the bookmark file of row `row` of the current view.
void SaveBookmarkFile(TVnV7Project &project, const QString &path, int row);

/// How OpenBookmarkFile ended.
enum class TVnBookmarkOpening {
  Shown,       ///< the row is focused
  RowMissing,  ///< the project is open, its row not found
  NotOpened,   ///< the bookmark's project could not be opened or the user kept the open one: nothing was searched
};
/// Whether two project paths denote the same file: canonical paths when the
/// files exist (names keep their case here), else the cleaned absolute paths.
bool VnSameProjectPath(const QString &a, const QString &b);
/// Opens the bookmark file's project when it is not the open one, through
/// `openProject` (which asks about unsaved changes and reports a failure;
/// true when that project is open afterwards), then shows the row through
/// the bookmarks' GoToRow. Throws EVnError for a file that is no bookmark.
TVnBookmarkOpening OpenBookmarkFile(const QString &path, TVnV7Project &project,
                                    const std::function<bool(const QString &projectPath)> &openProject);
/// The bookmark file named among the program's parameters: a "/bookmark:"
/// parameter (the rest is the path; it ends the search), else the last
/// parameter ending in ".vnzbookmark" (in any case); empty when none.
QString GetBookmarkParam(const QStringList &arguments);
