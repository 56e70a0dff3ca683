/*
 * Tests project bookmarks, where each number from 0 to 9 marks at most one row, named by target
 * file and row context. Toggling works on the current view, and lookups follow the current target
 * and undo history. Bookmarks are also read back from project XML and jumped to through the
 * GoToRow callback. Bookmark files record a project path, target and context: they are written,
 * read (bad ones throw EVnError), opened by matching the project file (links resolved, case kept)
 * or by asking a callback to open another project, and found among command-line parameters.
 */
#include "project/VnBookmarks.h"

#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "core/VnError.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both targets have a row named "A", so a bookmark must record the target file to tell the two
// apart.
const QByteArray kTwoTargets = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="A"><native>&quot;a&quot;</native></row><row name="B"><native>&quot;b&quot;</native></row>
</stringdata></target>
<target><options><filename>b.rc</filename></options><stringdata>
  <row name="A"><native>&quot;other a&quot;</native></row>
</stringdata></target>
</targets><languages active="0"><language>de</language></languages></xml>)";

class VnBookmarksTest : public ::testing::Test {
protected:
  void SetUp() override {
    VnLoadProjectText(FProject, kTwoTargets);
    // GoToRow records "target/context" for every jump and reports failure only for the context
    // "gone", so tests can check both which rows were asked for and a failed jump.
    FProject.Bookmarks().GoToRow = [this](const QString &target, const QString &context) {
      FShown.append(target + QLatin1Char('/') + context);
      return context != QLatin1String("gone");
    };
  }
  TVnBookmarks &Marks() { return FProject.Bookmarks(); }
  // The target is selected first because ToggleBookmark works on the current view. A target of -1
  // selects the all-targets view.
  void Toggle(int target, const char *context, int number) {
    FProject.Targets().SetItemIndex(target);
    Marks().ToggleBookmark(number, QString::fromUtf8(context));
  }

  TVnV7Project FProject;
  QStringList FShown;
};

TEST_F(VnBookmarksTest, ToggleKeepsOneNumberPerRowAndOneRowPerNumber) {
  struct TStep {
    int Target;
    const char *Context;
    int Number;
  };
  const struct {
    const char *Name;
    std::vector<TStep> Steps;
    QList<TVnBookmark> Result;
  } cases[] = {
      {"the number moves", {{0, "A", 3}, {0, "B", 3}}, {{3, "a.rc", "B"}}},
      {"the row takes the new number", {{0, "A", 3}, {0, "A", 5}}, {{5, "a.rc", "A"}}},
      {"twice clears", {{0, "A", 3}, {0, "A", 3}}, {}},
      {"same context, other target", {{0, "A", 1}, {1, "A", 2}}, {{1, "a.rc", "A"}, {2, "b.rc", "A"}}},
      {"all-targets view stores no target", {{-1, "A", 0}}, {{0, "", "A"}}},
      {"no focused row", {{0, "", 4}}, {{4, "a.rc", ""}}},
      {"numbers outside 0..9 do nothing", {{0, "A", 10}, {0, "A", -1}}, {}},
      {"order of setting, not of number", {{0, "B", 7}, {0, "A", 2}}, {{7, "a.rc", "B"}, {2, "a.rc", "A"}}},
  };
  // The project is reloaded for each case, so no case sees bookmarks left by the one before. For
  // example, setting 3 on A and then 3 on B leaves only {3, "a.rc", "B"}.
  for (const auto &c : cases) {
    VnLoadProjectText(FProject, kTwoTargets);
    for (const TStep &step : c.Steps)
      Toggle(step.Target, step.Context, step.Number);
    EXPECT_EQ(Marks().Bookmarks(), c.Result) << c.Name;
  }
}

TEST_F(VnBookmarksTest, BookmarkOfRowFollowsTheCurrentTargetAndTheDocument) {
  Toggle(0, "A", 3);
  // A toggle counts as a change to the document, which is why the history steps below can take it
  // back.
  EXPECT_TRUE(FProject.Modified());
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("A")), 3);
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("B")), -1);
  FProject.Targets().SetItemIndex(1);
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("A")), -1);
  // Undo brings the document before the bookmark back, and the lookup follows.
  FProject.Targets().SetItemIndex(0);
  FProject.PerformHistory(4);
  Toggle(0, "B", 6);
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("B")), 6);
  FProject.PerformHistory(0);
  FProject.Targets().SetItemIndex(0);
  // Going back in history drops the bookmark set on B but keeps 3 on A.
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("B")), -1);
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("A")), 3);
}

// GoToBookmark returns what GoToRow answers. A bookmark set in the all-targets view carries an
// empty target, so its jump is recorded as "/gone".
TEST_F(VnBookmarksTest, GoToAndClear) {
  Toggle(1, "A", 2);
  Toggle(-1, "gone", 8);
  EXPECT_TRUE(Marks().GoToBookmark(2));
  EXPECT_FALSE(Marks().GoToBookmark(8)); // its row no longer exists
  EXPECT_FALSE(Marks().GoToBookmark(5)); // not set: nothing is asked
  EXPECT_EQ(FShown, (QStringList{"b.rc/A", "/gone"}));
  Marks().ClearBookmarks();
  EXPECT_TRUE(Marks().Bookmarks().isEmpty());
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("A")), -1);
}

// Of the stored indexes, 12 is out of range and "x" is not a number, so both are dropped on load
// and only index 4 remains.
TEST_F(VnBookmarksTest, StoredIndexesOutsideTheRangeAreIgnored) {
  QByteArray xml = kTwoTargets;
  xml.replace("</xml>", R"(<bookmarks><bookmark index="12" target="a.rc" context="A"/>
    <bookmark index="x" target="a.rc" context="A"/><bookmark index="4" target="a.rc" context="A"/></bookmarks></xml>)");
  VnLoadProjectText(FProject, xml);
  FProject.Targets().SetItemIndex(0);
  EXPECT_EQ(Marks().Bookmarks(), (QList<TVnBookmark>{{4, "a.rc", "A"}}));
  EXPECT_EQ(Marks().BookmarkOfRow(QStringLiteral("A")), 4);
}

class VnBookmarkFileTest : public VnBookmarksTest {
protected:
  QString Path(const char *name) const { return FDir.filePath(QLatin1String(name)); }
  QTemporaryDir FDir;
};

// The number passed here is a row of the current view, not a bookmark number. In a.rc, row 1 is B.
// In the all-targets view, row 2 is b.rc's A and no target attribute is written. No view row 3
// exists in all-targets, so saving it throws.
TEST_F(VnBookmarkFileTest, WritesAndReadsTheRowOfTheCurrentView) {
  FProject.SaveAs(Path("p.v7p"));
  FProject.Targets().SetItemIndex(0);
  SaveBookmarkFile(FProject, Path("row.vnzbookmark"), 1);
  EXPECT_EQ(VnReadBookmarkFile(Path("row.vnzbookmark")), (TVnBookmarkFile{Path("p.v7p"), "a.rc", "B"}));
  FProject.Targets().SetItemIndex(-1);
  SaveBookmarkFile(FProject, Path("all.vnzbookmark"), 2);
  EXPECT_EQ(VnReadBookmarkFile(Path("all.vnzbookmark")), (TVnBookmarkFile{Path("p.v7p"), "", "A"}));
  EXPECT_FALSE(VnTestReadBytes(Path("all.vnzbookmark")).contains("target="));
  EXPECT_THROW(SaveBookmarkFile(FProject, Path("none.vnzbookmark"), 3), EVnError);
}

// A file that is not XML, has another root element, or lacks a project attribute throws, and so
// does a missing file.
TEST_F(VnBookmarkFileTest, BadFilesAreTold) {
  const struct {
    const char *Name;
    QByteArray Content;
  } cases[] = {
      {"not XML", "this is no XML"},
      {"other root", "<bookmarks project=\"/p.v7p\"/>"},
      {"no project", "<bookmark><bookmark context=\"A\"/></bookmark>"},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(VnTestWriteBytes(Path("bad.vnzbookmark"), c.Content));
    EXPECT_THROW(VnReadBookmarkFile(Path("bad.vnzbookmark")), EVnError) << c.Name;
  }
  EXPECT_THROW(VnReadBookmarkFile(Path("missing.vnzbookmark")), EVnError);
  // No row element: a bookmark of no row, which shows nothing.
  ASSERT_TRUE(VnTestWriteBytes(Path("bare.vnzbookmark"), "<bookmark project=\"/p.v7p\"/>"));
  EXPECT_EQ(VnReadBookmarkFile(Path("bare.vnzbookmark")), (TVnBookmarkFile{"/p.v7p", "", ""}));
}

TEST_F(VnBookmarkFileTest, OpensItsProjectOrSearchesNothing) {
  FProject.SaveAs(Path("p.v7p"));
  // A symbolic link to the saved project, so matching has to resolve links rather than compare
  // path text.
  ASSERT_TRUE(QFile::link(Path("p.v7p"), Path("link.v7p")));
  VnWriteBookmarkFile(Path("same.vnzbookmark"), {Path("link.v7p"), "b.rc", "A"});
  VnWriteBookmarkFile(Path("other.vnzbookmark"), {Path("other.v7p"), "a.rc", "A"});
  VnWriteBookmarkFile(Path("cased.vnzbookmark"), {Path("P.v7p"), "a.rc", "A"});
  QStringList asked;
  const auto refuse = [&](const QString &path) {
    asked.append(QFileInfo(path).fileName());
    return false;
  };
  // The same file through a link: no question, the row is shown.
  EXPECT_EQ(OpenBookmarkFile(Path("same.vnzbookmark"), FProject, refuse), TVnBookmarkOpening::Shown);
  // Another project that does not open: nothing is searched in this one.
  EXPECT_EQ(OpenBookmarkFile(Path("other.vnzbookmark"), FProject, refuse), TVnBookmarkOpening::NotOpened);
  // File names keep their case: "P.v7p" is another file.
  EXPECT_EQ(OpenBookmarkFile(Path("cased.vnzbookmark"), FProject, refuse), TVnBookmarkOpening::NotOpened);
  // The callback is asked only for projects other than the open one. Because it refuses, no row is
  // searched, and FShown holds only the jump from the linked file.
  EXPECT_EQ(asked, (QStringList{"other.v7p", "P.v7p"}));
  EXPECT_EQ(FShown, QStringList{"b.rc/A"});

  TVnV7Project other;
  VnLoadProjectText(other, kTwoTargets);
  other.SaveAs(Path("other.v7p"));
  const auto open = [&](const QString &path) { return FProject.Open(path); };
  // With a callback that really opens the project, the bookmark's row is shown and the current
  // project becomes other.v7p.
  EXPECT_EQ(OpenBookmarkFile(Path("other.vnzbookmark"), FProject, open), TVnBookmarkOpening::Shown);
  EXPECT_EQ(FProject.FileName(), Path("other.v7p"));
}

TEST(VnBookmarkParam, FindsTheBookmarkAmongTheParameters) {
  const struct {
    QStringList Args;
    const char *Found;
  } cases[] = {
      {{"p.v7p"}, ""},
      {{"/bookmark:/x/a.vnzbookmark", "b.vnzbookmark"}, "/x/a.vnzbookmark"},
      {{"a.vnzbookmark", "B.VNZBOOKMARK"}, "B.VNZBOOKMARK"},
      {{"a.vnzbookmark", "/bookmark:c.txt", "d.vnzbookmark"}, "c.txt"},
      {{"/bookmark:"}, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetBookmarkParam(c.Args), QString::fromUtf8(c.Found)) << c.Args.join(' ').toStdString();
}

} // namespace
