// vantria clear on a project of two targets, each with new, changed and
// removed rows.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "core/VnXml.h"
#include "project/VnV7Project.h"

#include "VnTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// a2 and b1 are removed rows and b2 is already active, so each switch touches a known set across
// both targets.
const QByteArray kClearProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="a0" status="new"><native>&quot;One&quot;</native></row>
  <row name="a1" status="changed"><native>&quot;Two&quot;</native></row>
  <row name="a2" status="removed"><native>&quot;Three&quot;</native></row>
</stringdata></target>
<target><options><filename>b.rc</filename></options><stringdata>
  <row name="b0" status="new"><native>&quot;Four&quot;</native></row>
  <row name="b1" status="removed"><native>&quot;Five&quot;</native></row>
  <row name="b2" status="active"><native>&quot;Six&quot;</native></row>
</stringdata></target>
</targets><languages active="0"><language>de</language></languages></xml>)";

class VnCliClearTest : public VnCliFixture {
protected:
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(File(), kClearProject)); }
  QString File() const { return Path("p.v7p"); }
  // The backup name puts a tilde before the extension.
  QString Backup() const { return Path("p.~v7p"); }
  // The saved file's rows as "name=status", in file order.
  QString SavedStatuses() {
    TVnV7Project project;
    project.Open(File());
    QStringList rows;
    for (pugi::xml_node target : project.Root().child("targets").children("target"))
      for (pugi::xml_node row : target.child("stringdata").children("row"))
        rows << VnXmlAttr(row, "name") + QLatin1Char('=') + VnXmlAttr(row, "status");
    return rows.join(QLatin1Char(' '));
  }
};

// --new turns a0 and b0 active (2), --changed turns a1 active (1), --removed deletes a2 and b1
// (2), and --all does all three: 2 + 1 = 3 statuses and 2 deletions.
TEST_F(VnCliClearTest, EachSwitchClearsEveryTargetAndSavesWithBackup) {
  const struct {
    const char *Switch;
    const char *Out;
    const char *Statuses;
  } cases[] = {
      {"--new", "2 row statuses cleared, 0 removed rows deleted\n",
       "a0=active a1=changed a2=removed b0=active b1=removed b2=active"},
      {"--changed", "1 row statuses cleared, 0 removed rows deleted\n",
       "a0=new a1=active a2=removed b0=new b1=removed b2=active"},
      {"--removed", "0 row statuses cleared, 2 removed rows deleted\n", "a0=new a1=changed b0=new b2=active"},
      {"--all", "3 row statuses cleared, 2 removed rows deleted\n",
       "a0=active a1=active b0=active b2=active"},
  };
  for (const auto &c : cases) {
    // Each case starts from the original file with no backup, so the backup check sees only this
    // run's save.
    ASSERT_TRUE(VnTestWriteBytes(File(), kClearProject));
    QFile::remove(Backup());
    ASSERT_EQ(Run({"clear", File(), c.Switch}), ecSuccess) << c.Switch << FErr.toStdString();
    EXPECT_EQ(FOut, QLatin1String(c.Out)) << c.Switch;
    EXPECT_EQ(SavedStatuses(), QLatin1String(c.Statuses)) << c.Switch;
    // The backup holds the file exactly as it was before the save.
    EXPECT_EQ(VnTestReadBytes(Backup()), kClearProject) << c.Switch;
  }
}

// After --all no removed rows remain, so --removed finds nothing: the file keeps its bytes and no
// backup is made.
TEST_F(VnCliClearTest, NothingToClearWritesNothing) {
  ASSERT_EQ(Run({"clear", File(), "--all"}), ecSuccess);
  const QByteArray cleared = VnTestReadBytes(File());
  QFile::remove(Backup());
  ASSERT_EQ(Run({"clear", File(), "--removed"}), ecSuccess);
  EXPECT_EQ(FOut, QStringLiteral("0 row statuses cleared, 0 removed rows deleted\n"));
  EXPECT_EQ(VnTestReadBytes(File()), cleared);
  EXPECT_FALSE(QFile::exists(Backup()));
}

TEST_F(VnCliClearTest, RefusesBadUsage) {
  // No switch, two switches, an unknown switch, no file and a missing file are each refused with a
  // message.
  const QStringList cases[] = {
      {"clear", File()},  {"clear", File(), "--new", "--all"},     {"clear", File(), "--everything"},
      {"clear", "--new"}, {"clear", Path("missing.v7p"), "--new"},
  };
  for (const QStringList &args : cases) {
    EXPECT_EQ(Run(args), ecUsage) << args.join(' ').toStdString();
    EXPECT_FALSE(FErr.isEmpty());
  }
  // Refused runs leave the project untouched and make no backup.
  EXPECT_EQ(VnTestReadBytes(File()), kClearProject);
  EXPECT_FALSE(QFile::exists(Backup()));
}

} // namespace
