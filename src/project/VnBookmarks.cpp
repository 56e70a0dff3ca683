/*
 * Keeps numbered bookmarks as "bookmark" elements in the project document and writes or reads
 * single-row bookmark files. TVnBookmarks edits those elements, and each change bumps FVersion and
 * marks the project modified. BookmarkOfRow answers from a context-keyed cache, which is rebuilt
 * when that version or the project's document counter moves. Showing a row, whether from a number
 * or from a file, goes through the GoToRow callback, so nothing is shown until it is installed.
 */
#include "project/VnBookmarks.h"

#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "core/VnError.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

/// The number of a bookmark element; -1 when its index is not 0 to 9.
int IndexOf(pugi::xml_node bookmark) {
  // A missing or unparsable index, or one outside 0..kCount-1, yields -1. Bookmarks skips such
  // elements, and they never equal a toggled number, which is at least 0.
  const std::optional<int> index = VnXmlParseInt(VnXmlAttr(bookmark, "index"));
  return index && *index >= 0 && *index < TVnBookmarks::kCount ? *index : -1;
}

bool IsBookmarkOf(pugi::xml_node bookmark, const QString &target, const QString &context) {
  return VnXmlAttr(bookmark, "context") == context && VnXmlAttr(bookmark, "target") == target;
}

} // namespace

TVnBookmarks::TVnBookmarks(TVnV7Project &project) : FProject(project) {}

// Looks the container up without creating it, so readers see a null node when there is none.
pugi::xml_node TVnBookmarks::Container() { return FProject.Root().child("bookmarks"); }

QString TVnBookmarks::CurrentTargetName() {
  // The all-targets view, or any index out of range, gives an empty name.
  const int current = FProject.Targets().ItemIndex();
  return current >= 0 && current < FProject.Targets().Count() ? FProject.GetTargetInfo(current).FileName : QString();
}

void TVnBookmarks::Changed() {
  ++FVersion;
  FProject.SetModified(true);
}

void TVnBookmarks::ToggleBookmark(int number, const QString &context) {
  // A number outside 0..9 is ignored without any change.
  if (number < 0 || number >= kCount)
    return;
  const QString target = CurrentTargetName();
  pugi::xml_node container = VnXmlEnsureChild(FProject.Root(), "bookmarks");
  bool rowHadIt = false;
  // Each element is removed when it is this row's bookmark or when it holds this number. For
  // example, if row A holds 3 and row B holds 5, toggling 5 on A removes both and then appends 5
  // on A.
  for (pugi::xml_node bookmark = container.child("bookmark"); bookmark;) {
    const pugi::xml_node next = bookmark.next_sibling("bookmark");
    const bool ofRow = IsBookmarkOf(bookmark, target, context);
    if (ofRow && IndexOf(bookmark) == number)
      rowHadIt = true;
    if (ofRow || IndexOf(bookmark) == number)
      container.remove_child(bookmark);
    bookmark = next;
  }
  // If the row already held this number, its removal above is the whole toggle.
  if (!rowHadIt) {
    pugi::xml_node bookmark = container.append_child("bookmark");
    VnXmlSetAttr(bookmark, "index", QString::number(number));
    VnXmlSetAttr(bookmark, "target", target);
    VnXmlSetAttr(bookmark, "context", context);
  }
  Changed();
}

QList<TVnBookmark> TVnBookmarks::Bookmarks() {
  QList<TVnBookmark> bookmarks;
  for (pugi::xml_node bookmark : Container().children("bookmark"))
    if (const int index = IndexOf(bookmark); index >= 0)
      bookmarks.append({index, VnXmlAttr(bookmark, "target"), VnXmlAttr(bookmark, "context")});
  return bookmarks;
}

// Only valid elements are searched, and the first one with this number is shown. The result is
// false without GoToRow.
bool TVnBookmarks::GoToBookmark(int number) {
  for (const TVnBookmark &bookmark : Bookmarks())
    if (bookmark.Index == number)
      return GoToRow && GoToRow(bookmark.Target, bookmark.Context);
  return false;
}

void TVnBookmarks::EnsureLookup() {
  // The all-ones initial values make the first call build the cache.
  if (FLookupDocument == FProject.DocumentCounter() && FLookupVersion == FVersion)
    return;
  FLookup.clear();
  // Inserted last first: values() of a key then lists the first set first.
  const QList<TVnBookmark> bookmarks = Bookmarks();
  for (auto it = bookmarks.rbegin(); it != bookmarks.rend(); ++it)
    FLookup.insert(it->Context, {it->Target, it->Index});
  FLookupDocument = FProject.DocumentCounter();
  FLookupVersion = FVersion;
}

int TVnBookmarks::BookmarkOfRow(const QString &context) {
  EnsureLookup();
  // Most painted rows carry no bookmark: their context is not even looked at twice.
  auto it = FLookup.constFind(context);
  if (it == FLookup.constEnd())
    return -1;
  const QString target = CurrentTargetName();
  // Walks this context's entries until one matches the current target. A context bookmarked only
  // in other targets gives -1.
  for (; it != FLookup.constEnd() && it.key() == context; ++it)
    if (it->first == target)
      return it->second;
  return -1;
}

void TVnBookmarks::ClearBookmarks() {
  pugi::xml_node container = Container();
  // Returning early keeps a clear with nothing to clear from marking the project modified.
  if (!container.child("bookmark"))
    return;
  while (pugi::xml_node bookmark = container.child("bookmark"))
    container.remove_child(bookmark);
  Changed();
}

TVnBookmarkFile VnBookmarkFileOfRow(TVnV7Project &project, int row) {
  // The context stored is the row's name.
  if (row < 0 || row >= project.RowCountAll())
    throw EVnError(QStringLiteral("There is no row %1 to bookmark.").arg(row));
  return {project.FileName(), project.Bookmarks().CurrentTargetName(), project.GetRowValue(row, rfName)};
}

void VnWriteBookmarkFile(const QString &path, const TVnBookmarkFile &bookmark) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("bookmark");
  VnXmlSetAttr(root, "project", bookmark.Project);
  pugi::xml_node row = root.append_child("bookmark");
  // The all-targets view leaves the target attribute out.
  if (!bookmark.Target.isEmpty())
    VnXmlSetAttr(row, "target", bookmark.Target);
  VnXmlSetAttr(row, "context", bookmark.Context);
  VnXmlSaveFile(doc, path);
}

TVnBookmarkFile VnReadBookmarkFile(const QString &path) {
  pugi::xml_document doc;
  VnXmlLoadFile(doc, path);
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "bookmark" || !root.attribute("project"))
    throw EVnError(QStringLiteral("The file %1 is not a bookmark: it names no project.").arg(path));
  const pugi::xml_node row = root.child("bookmark");
  return {VnXmlAttr(root, "project"), VnXmlAttr(row, "target"), VnXmlAttr(row, "context")};
}

void SaveBookmarkFile(TVnV7Project &project, const QString &path, int row) {
  VnWriteBookmarkFile(path, VnBookmarkFileOfRow(project, row));
}

bool VnSameProjectPath(const QString &a, const QString &b) {
  // An empty path never matches, not even another empty path.
  if (a.isEmpty() || b.isEmpty())
    return false;
  // canonicalFilePath is empty for a file that does not exist, so both paths must exist to be
  // compared this way.
  const QString canonicalA = QFileInfo(a).canonicalFilePath(), canonicalB = QFileInfo(b).canonicalFilePath();
  if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
    return canonicalA == canonicalB;
  // Here "/p/./a.vnz" and "/p/a.vnz" compare equal once cleaned.
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

TVnBookmarkOpening OpenBookmarkFile(const QString &path, TVnV7Project &project,
                                    const std::function<bool(const QString &projectPath)> &openProject) {
  const TVnBookmarkFile bookmark = VnReadBookmarkFile(path);
  // A row of the same name in another project is not the bookmarked row:
  // when its project does not open, nothing is searched.
  if (!VnSameProjectPath(bookmark.Project, project.FileName()) &&
      !(openProject && openProject(bookmark.Project) && VnSameProjectPath(bookmark.Project, project.FileName())))
    return TVnBookmarkOpening::NotOpened;
  TVnBookmarks &bookmarks = project.Bookmarks();
  // RowMissing is also the result when GoToRow is not installed.
  return bookmarks.GoToRow && bookmarks.GoToRow(bookmark.Target, bookmark.Context) ? TVnBookmarkOpening::Shown
                                                                                    : TVnBookmarkOpening::RowMissing;
}

QString GetBookmarkParam(const QStringList &arguments) {
  static const QLatin1String prefix("/bookmark:");
  QString found;
  // With "x.vnzbookmark" followed by "/bookmark:y", the answer is "y". With "a.vnzbookmark"
  // followed by "b.VNZBOOKMARK", it is "b.VNZBOOKMARK".
  for (const QString &argument : arguments) {
    if (argument.startsWith(prefix))
      return argument.mid(prefix.size());
    if (argument.endsWith(QLatin1String(".vnzbookmark"), Qt::CaseInsensitive))
      found = argument;
  }
  return found;
}
