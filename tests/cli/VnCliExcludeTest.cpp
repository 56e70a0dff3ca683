// vantria exclude on a project of two targets with string and custom rows.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "core/VnXml.h"
#include "project/VnV7Project.h"

#include "VnTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// emptynative removes rows with an empty native (a0, and the custom row c0), and the global native
// rule "ok" matches b0 and also a1's "OK"; Menu.File and b1 match nothing.
const QByteArray kExcludeProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="a0" status="new"><native>&quot;&quot;</native></row>
  <row name="a1" status="changed"><native>&quot;OK&quot;</native></row>
  <row name="Menu.File"><native>&quot;File&quot;</native></row>
</stringdata><customdata><row name="c0"><native>&quot;&quot;</native></row></customdata></target>
<target><options><filename>b.rc</filename></options><stringdata>
  <row name="b0" status="removed"><native>&quot;ok&quot;</native></row>
  <row name="b1" status="active"><native>&quot;Six&quot;</native></row>
</stringdata></target>
</targets><languages active="0"><language>de</language></languages>
<excludes emptynative="True"><exclude type="native" global="True">ok</exclude></excludes></xml>)";

class VnCliExcludeTest : public VnCliFixture {
protected:
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(File(), kExcludeProject)); }
  QString File() const { return Path("p.v7p"); }
  QString Backup() const { return Path("p.~v7p"); }
  // Reads the file again on each call, so it can be compared before and after a run.
  QByteArray Bytes() const {
    QFile file(File());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The saved file's string rows by name, in file order.
  QString SavedRows() {
    TVnV7Project project;
    project.Open(File());
    QStringList rows;
    for (pugi::xml_node target : project.Root().child("targets").children("target"))
      for (pugi::xml_node row : target.child("stringdata").children("row"))
        rows << VnXmlAttr(row, "name");
    return rows.join(QLatin1Char(' '));
  }
};

TEST_F(VnCliExcludeTest, AppliesTheRulesPrintsTheCountsAndSavesWithBackup) {
  // Deletions are counted by status (a0 new, a1 changed, b0 removed); c0 is emptied, and the
  // backup path is reported on stderr.
  EXPECT_EQ(Run({"exclude", File()}), ecSuccess) << FErr.toStdString();
  EXPECT_EQ(FOut, QStringLiteral("3 rows deleted (new 1, changed 1, removed 1, other 0), "
                                 "1 custom data rows emptied\n"));
  EXPECT_EQ(SavedRows(), QStringLiteral("Menu.File b1"));
  EXPECT_TRUE(QFile::exists(Backup()));
  EXPECT_TRUE(FErr.contains(Backup()));
}

TEST_F(VnCliExcludeTest, DryRunListsTheRowsAndSavesNothing) {
  const QByteArray before = Bytes();
  EXPECT_EQ(Run({"exclude", File(), "--dry-run"}), ecSuccess);
  // Each line gives target index, name, status ("none" when the row has none), native or "-" when
  // empty, and "custom" for custom data rows.
  EXPECT_EQ(FOut, QStringLiteral("0\ta0\tnew\t-\n"
                                 "0\ta1\tchanged\tOK\n"
                                 "0\tc0\tnone\t-\tcustom\n"
                                 "1\tb0\tremoved\tok\n"
                                 "3 rows would be deleted (new 1, changed 1, removed 1, other 0), "
                                 "1 custom data rows would be emptied\n"));
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(QFile::exists(Backup()));

  EXPECT_EQ(Run({"exclude", File(), "--dry-run", "--json"}), ecSuccess);
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(json["rows"].toObject()["deleted"].toInt(), 3);
  // Four entries in the same order as the text lines, so the custom row c0 is third.
  EXPECT_EQ(json["excluded"].toArray().size(), 4);
  EXPECT_EQ(json["excluded"].toArray()[2].toObject()["custom"].toBool(), true);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(VnCliExcludeTest, LoadsARulesFileFirstAsTheCommandDoes) {
  // A "contexts" file adds its contexts unchanged as global rules.
  ASSERT_TRUE(VnTestWriteBytes(Path("r.vni"), "<contexts><c>Menu.File</c><c>b1</c></contexts>"));
  EXPECT_EQ(Run({"exclude", File(), "--load", Path("r.vni"), "--json"}), ecSuccess) << FErr.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(json["rules_file"].toObject()["kind"].toString(), QStringLiteral("contexts"));
  EXPECT_EQ(json["rules_file"].toObject()["rules"].toInt(), 2);
  EXPECT_EQ(json["rows"].toObject()["deleted"].toInt(), 5);
  EXPECT_TRUE(json["saved"].toBool());
  EXPECT_EQ(SavedRows(), QString());
}

TEST_F(VnCliExcludeTest, BadRulesFilesAndArgumentsLeaveTheProject) {
  const QByteArray before = Bytes();
  ASSERT_TRUE(VnTestWriteBytes(Path("bad.vn7excludes"), "no xml"));
  // A file that is not XML is refused and named in the message; a missing rules file, no project
  // and --load without a value are refused too.
  EXPECT_EQ(Run({"exclude", File(), "--load", Path("bad.vn7excludes")}), ecUsage);
  EXPECT_TRUE(FErr.contains(Path("bad.vn7excludes"))) << FErr.toStdString();
  EXPECT_EQ(Run({"exclude", File(), "--load", Path("missing.vni")}), ecUsage);
  EXPECT_EQ(Run({"exclude"}), ecUsage);
  EXPECT_EQ(Run({"exclude", File(), "--load"}), ecUsage);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(QFile::exists(Backup()));

  // A root of another kind adds nothing; the rules in the project still apply.
  ASSERT_TRUE(VnTestWriteBytes(Path("other.vni"), "<rules/>"));
  // An unknown root is only warned about; the run goes on with the project's rules and still
  // empties c0.
  EXPECT_EQ(Run({"exclude", File(), "--load", Path("other.vni"), "--dry-run"}), ecSuccess);
  EXPECT_TRUE(FErr.contains(QStringLiteral("no rule was added"))) << FErr.toStdString();
  EXPECT_TRUE(FOut.endsWith(QStringLiteral("1 custom data rows would be emptied\n")));
  EXPECT_EQ(Bytes(), before);
}

TEST_F(VnCliExcludeTest, NothingToExcludeLeavesTheFile) {
  // Without emptynative and with the rule changed to "none", no row matches, so nothing is deleted
  // or emptied.
  ASSERT_TRUE(VnTestWriteBytes(
      File(), QByteArray(kExcludeProject).replace("emptynative=\"True\"", "").replace(">ok<", ">none<")));
  const QByteArray before = Bytes();
  EXPECT_EQ(Run({"exclude", File()}), ecSuccess);
  EXPECT_TRUE(FOut.startsWith(QStringLiteral("0 rows deleted")));
  // With nothing to exclude the file is not rewritten and no backup appears.
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(QFile::exists(Backup()));
}

} // namespace
