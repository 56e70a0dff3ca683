// vantria history.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "project/VnProjectInfo.h"
#include "project/VnV7Project.h"

#include "VnTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Five entries in file order: two log entries whose action letters O and S the output names as
// events, two stats entries whose text pairs language codes with counts, and a description with
// escaped markup. The second log's text holds a tab and a line break, which the text output has to
// flatten.
const QByteArray kProjectWithHistory = R"(<xml><targets/><languages><language>de</language></languages>
<infos>
  <info infotype="log" datetime="2009-05-04 17:03:59" action="O"/>
  <info infotype="log" datetime="2009-05-04 17:10:00" action="S">Menus	and
dialogs</info>
  <info infotype="stats" datetime="2009-05-04 17:10:00" total="200">de=150|fr=50</info>
  <info infotype="description">Our &lt;b&gt;project&lt;/b&gt;</info>
  <info infotype="stats" datetime="2009-05-05 09:00:00" total="210">de_CH=3|de=160</info>
</infos></xml>)";

class VnCliHistoryTest : public VnCliFixture {
protected:
  // Runs before each test, so both tests read the project exactly as written here.
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(Path("p.v7p"), kProjectWithHistory)); }
};

TEST_F(VnCliHistoryTest, ListsTheEntriesWithoutChangingTheProject) {
  ASSERT_EQ(Run({"history", Path("p.v7p")}), 0) << FErr.toStdString();
  // Each line is infotype, date and time, event or total, then text. A field an entry lacks shows
  // as "-", and the tab and line break in the second log's text become blanks so that one entry
  // stays one line.
  EXPECT_EQ(FOut, QStringLiteral("log\t2009-05-04 17:03:59\tOpen\t-\n"
                                 "log\t2009-05-04 17:10:00\tSave\tMenus and dialogs\n"
                                 "stats\t2009-05-04 17:10:00\t200\tde=150|fr=50\n"
                                 "description\t-\t-\tOur <b>project</b>\n"
                                 "stats\t2009-05-05 09:00:00\t210\tde_CH=3|de=160\n"));
  // Comparing bytes rather than parsed content also catches a rewrite that changes only the
  // formatting.
  EXPECT_EQ(VnTestReadBytes(Path("p.v7p")), kProjectWithHistory) << "reading the history logs no open";

  ASSERT_EQ(Run({"history", Path("p.v7p"), "--json"}), 0);
  const QJsonObject json = QJsonDocument::fromJson(FOut.toUtf8()).object();
  EXPECT_EQ(json["description"].toString(), QStringLiteral("Our <b>project</b>"));
  const QJsonArray entries = json["entries"].toArray();
  ASSERT_EQ(entries.size(), 5);
  // JSON keeps the raw action letter beside its event name, and it keeps the text with its tab and
  // line break as stored.
  EXPECT_EQ(entries[1].toObject(), (QJsonObject{{"infotype", "log"},
                                                {"datetime", "2009-05-04 17:10:00"},
                                                {"action", "S"},
                                                {"event", "Save"},
                                                {"text", "Menus\tand\ndialogs"}}));
  // The stats text "de=150|fr=50" splits on '|' and '=' into objects in order, so index 1 is fr,
  // and its count stays the string "50".
  EXPECT_EQ(entries[2].toObject()["languages"].toArray()[1].toObject(),
            (QJsonObject{{"code", "fr"}, {"count", "50"}}));
}

TEST_F(VnCliHistoryTest, TsvIsTheTableProjectInfoCopies) {
  ASSERT_EQ(Run({"history", Path("p.v7p"), "--tsv"}), 0) << FErr.toStdString();
  // Only stats entries become rows. The language columns follow first appearance: de and fr come
  // from the first entry, then de_CH from the second. A language an entry lacks leaves an empty
  // cell, so row one ends in a tab and row two has an empty fr. Lines end in CRLF.
  EXPECT_EQ(FOut, QStringLiteral("Date and time\tTotal strings\tde\tfr\tde_CH\r\n"
                                 "2009-05-04 17:10:00\t200\t150\t50\t\r\n"
                                 "2009-05-05 09:00:00\t210\t160\t\t3\r\n"));
  TVnV7Project project;
  ASSERT_TRUE(project.Open(Path("p.v7p")));
  // The command's TSV must match what the project info copies, character for character.
  EXPECT_EQ(FOut, TVnProjectInfo(project).CopyTable());

  // A project with no infos gives empty text output and a JSON description that is null rather
  // than an empty string.
  ASSERT_TRUE(VnTestWriteBytes(Path("bare.v7p"), "<xml><targets/></xml>"));
  ASSERT_EQ(Run({"history", Path("bare.v7p")}), 0);
  EXPECT_EQ(FOut, QString());
  ASSERT_EQ(Run({"history", Path("bare.v7p"), "--json"}), 0);
  EXPECT_TRUE(QJsonDocument::fromJson(FOut.toUtf8()).object()["description"].isNull());

  // Two formats at once, no file, a file that does not exist and an unknown option all end as
  // usage errors.
  const QStringList refused[] = {{"history", Path("p.v7p"), "--json", "--tsv"},
                                 {"history"},
                                 {"history", Path("missing.v7p")},
                                 {"history", Path("p.v7p"), "--csv"}};
  for (const QStringList &args : refused)
    EXPECT_EQ(Run(args), ecUsage) << args.join(' ').toStdString();
}

} // namespace
