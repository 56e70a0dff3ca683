// vantria bookmarks and vantria bookmark: the numbered bookmarks a project
// keeps, and a bookmark file for one row, to hand to someone or to the program.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "project/VnBookmarks.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

namespace {

/// Whether the bookmarked row is still there: its target by file name (the
/// all-targets view for none), its row by exact name.
bool BookmarkedRowExists(TVnV7Project &project, const TVnBookmark &bookmark) {
  int target = -1;
  if (!bookmark.Target.isEmpty()) {
    for (int t = 0; t < project.Targets().Count() && target < 0; ++t)
      if (project.GetTargetInfo(t).FileName == bookmark.Target)
        target = t;
    if (target < 0)
      return false;
  }
  return !bookmark.Context.isEmpty() && project.Targets().GetTarget(target).FindRow(bookmark.Context, false) >= 0;
}

} // namespace

int VnCliBookmarks(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json")});
  const QStringList &positional = parsed.Expect(1, "bookmarks FILE [--json]");
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  QJsonArray json;
  for (const TVnBookmark &bookmark : project.Bookmarks().Bookmarks()) {
    const bool exists = BookmarkedRowExists(project, bookmark);
    json.append(QJsonObject{{"index", bookmark.Index},
                            {"target", bookmark.Target},
                            {"context", bookmark.Context},
                            {"exists", exists}});
    if (!parsed.Has(QStringLiteral("--json")))
      out << bookmark.Index << '\t' << VnCliLineField(bookmark.Target) << '\t' << VnCliLineField(bookmark.Context)
          << '\t' << (exists ? "exists" : "missing") << '\n';
  }
  if (parsed.Has(QStringLiteral("--json")))
    VnCliWriteJson(out, QJsonObject{{"bookmarks", json}});
  return ecSuccess;
}

int VnCliBookmark(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {});
  const QStringList &positional = parsed.Expect(4, "bookmark FILE TARGET ROW OUT.vnzbookmark");
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  const int row = VnCliSelectRow(project, positional[1], positional[2]);
  SaveBookmarkFile(project, positional[3], row);
  out << QStringLiteral("Bookmark of row %1 (\"%2\") written to %3\n")
             .arg(row)
             .arg(project.GetRowValue(row, rfName), positional[3]);
  return ecSuccess;
}
