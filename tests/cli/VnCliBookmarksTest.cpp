// vantria bookmarks and vantria bookmark.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "config/VnConfiguration.h"
#include "project/VnBookmarks.h"

#include "VnTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// One target a.rc with rows A and B and four bookmarks out of index order: one with an empty
// target, one to a target not in the project and one to a context not in a.rc.
const QByteArray kBookmarkedProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="A"><native>&quot;a&quot;</native></row><row name="B"><native>&quot;b&quot;</native></row>
</stringdata></target>
</targets><languages active="0"><language>de</language></languages>
<bookmarks><bookmark index="7" target="a.rc" context="B"/><bookmark index="2" target="" context="A"/>
<bookmark index="3" target="gone.rc" context="A"/><bookmark index="4" target="a.rc" context="Z"/></bookmarks></xml>)";

class VnCliBookmarksTest : public VnCliFixture {
protected:
  // Each test starts from a fresh project file in the fixture's folder.
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(Path("p.v7p"), kBookmarkedProject)); }
};

TEST_F(VnCliBookmarksTest, ListsBookmarksInTheOrderSetAndWhetherTheirRowsExist) {
  ASSERT_EQ(Run({"bookmarks", Path("p.v7p")}), 0) << FErr.toStdString();
  // Lines hold index, target ("-" when empty), context and exists or missing, in file order rather
  // than by index; gone.rc/A is missing even though a.rc has an A row.
  EXPECT_EQ(FOut, QStringLiteral("7\ta.rc\tB\texists\n2\t-\tA\texists\n3\tgone.rc\tA\tmissing\n4\ta.rc\tZ\tmissing\n"));
  ASSERT_EQ(Run({"bookmarks", Path("p.v7p"), "--json"}), 0);
  const QJsonArray json = QJsonDocument::fromJson(FOut.toUtf8()).object()["bookmarks"].toArray();
  ASSERT_EQ(json.size(), 4);
  // JSON keeps the empty target as "" instead of "-".
  EXPECT_EQ(json[1].toObject(), (QJsonObject{{"index", 2}, {"target", ""}, {"context", "A"}, {"exists", true}}));
}

TEST_F(VnCliBookmarksTest, WritesABookmarkFileTheProgramReads) {
  // Target 0 and row 1 name a.rc and row B, and the file records the project path with them.
  ASSERT_EQ(Run({"bookmark", Path("p.v7p"), "0", "1", Path("b.vnzbookmark")}), 0) << FErr.toStdString();
  EXPECT_EQ(VnReadBookmarkFile(Path("b.vnzbookmark")), (TVnBookmarkFile{Path("p.v7p"), "a.rc", "B"}));
  // Target -1 writes an empty target; row 0 is A.
  ASSERT_EQ(Run({"bookmark", Path("p.v7p"), "-1", "0", Path("all.vnzbookmark")}), 0);
  EXPECT_EQ(VnReadBookmarkFile(Path("all.vnzbookmark")), (TVnBookmarkFile{Path("p.v7p"), "", "A"}));
  // Target 1 is past the project's only target, row 5 past its two rows, "x" is no number, and the
  // project file does not exist.
  const QStringList refused[] = {{"bookmark", Path("p.v7p"), "1", "0", Path("x.vnzbookmark")},
                                 {"bookmark", Path("p.v7p"), "0", "5", Path("x.vnzbookmark")},
                                 {"bookmark", Path("p.v7p"), "0", "x", Path("x.vnzbookmark")},
                                 {"bookmarks", Path("missing.v7p")}};
  for (const QStringList &args : refused)
    EXPECT_EQ(Run(args), ecUsage) << args.join(' ').toStdString();
  // None of the refused runs leaves a bookmark file behind.
  EXPECT_FALSE(QFile::exists(Path("x.vnzbookmark")));
}

} // namespace
