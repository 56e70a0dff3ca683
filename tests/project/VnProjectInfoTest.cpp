/*
 * Tests for the project info dialog model and the stats helpers. TVnProjectInfo works on a copy of
 * the project's infos: it lists log entries as events and stats entries as dated snapshots, and
 * its edits reach the project only through Apply, which also writes the description and sets the
 * modified flag. VnStatsProgress turns one stats entry into per-language percentages, and
 * VnStatsTable turns every stats entry into a tab-separated table. The helpers build a
 * one-language project around a given infos block and flatten its infos to text for comparison.
 */
#include "project/VnProjectInfo.h"

#include "project/VnV7Project.h"

#include "core/VnLanguages.h"
#include "core/VnXml.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The infos text is spliced in as given, so an empty string yields a project with no infos element
// at all.
QByteArray InfoProjectWithInfos(const char *infos) {
  return QByteArray("<xml><targets/><languages><language>de</language></languages>") + infos + "</xml>";
}

// Three log entries are mixed with two stats entries, so events (3) and snapshots (2) can be
// counted separately. The third log entry's action has no display name.
const char *kInfoHistory = R"(<infos>
  <info infotype="log" datetime="2009-05-04 17:03:59" action="O"/>
  <info infotype="log" datetime="2009-05-04 17:10:00" action="S">Menus</info>
  <info infotype="stats" datetime="2009-05-04 17:10:00" total="200">de=150|fr=50</info>
  <info infotype="log" datetime="2009-05-05 09:00:00" action="X">odd</info>
  <info infotype="stats" datetime="2009-05-05 09:00:00" total="200">de=160</info>
</infos>)";

// Walks only the direct children of infos, so an info nested inside a group is not listed. An
// entry without text shows as "type:", and an empty infos gives an empty string.
QString InfoEntriesText(TVnV7Project &project) {
  QStringList entries;
  for (pugi::xml_node info = project.Root().child("infos").first_child(); info; info = info.next_sibling())
    entries << VnXmlAttr(info, "infotype") + QLatin1Char(':') + VnXmlText(info);
  return entries.join(QLatin1Char(' '));
}

class VnProjectInfoDialog : public ::testing::Test {
protected:
  // Each test loads a fresh project, so edits made by one test never reach another.
  void SetUp() override { VnLoadProjectText(FProject, InfoProjectWithInfos(kInfoHistory)); }
  TVnV7Project FProject;
};

TEST_F(VnProjectInfoDialog, ListsEventsWithActionNamesAndEditsThem) {
  TVnProjectInfo info(FProject);
  const QList<TVnEventLine> lines = info.EventLines();
  // Only log entries become lines; the two stats entries are left out.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].Event, QStringLiteral("Open"));
  EXPECT_EQ(lines[0].DateTime, QStringLiteral("2009-05-04 17:03:59"));
  EXPECT_EQ(lines[1].Event, QStringLiteral("Save"));
  EXPECT_EQ(lines[1].Description, QStringLiteral("Menus"));
  EXPECT_EQ(lines[2].Event, QString()) << "an unknown action shows no name";

  info.SetEventDescription(1, QStringLiteral("Menus & more"));
  info.ClearEvent(0);
  info.ClearEvent(7); // no such line
  ASSERT_EQ(info.EventLines().size(), 2);
  EXPECT_EQ(info.EventLines()[0].Description, QStringLiteral("Menus & more"));
  info.ClearAllEvents();
  EXPECT_TRUE(info.EventLines().isEmpty());
  EXPECT_EQ(info.Dates().size(), 2) << "clearing events keeps the snapshots";
}

TEST_F(VnProjectInfoDialog, CancelLeavesTheProjectAsItWasAndOkAppliesTheCopy) {
  const QString before = InfoEntriesText(FProject);
  {
    // The dialog is destroyed at the end of the block without Apply, so neither the infos nor the
    // modified flag may change.
    TVnProjectInfo cancelled(FProject);
    cancelled.ClearAllEvents();
    cancelled.ClearAllDates();
  }
  EXPECT_EQ(InfoEntriesText(FProject), before);
  EXPECT_FALSE(FProject.Modified());

  TVnProjectInfo unchanged(FProject);
  EXPECT_EQ(unchanged.Description(), QString());
  // Even an empty description is written, as a new description entry with no text at the end of
  // infos (see the next check).
  unchanged.Apply(QString());
  EXPECT_TRUE(FProject.Modified()) << "OK marks the project modified even without changes";
  EXPECT_EQ(InfoEntriesText(FProject), before + QStringLiteral(" description:"));

  TVnProjectInfo edited(FProject);
  // This removes the first snapshot in the copy only. Apply writes the copy back, so a later
  // dialog sees just the second date.
  edited.ClearDate(0);
  edited.Apply(QStringLiteral("<b>Our</b> project"));
  EXPECT_EQ(edited.Description(), QStringLiteral("<b>Our</b> project"));
  TVnProjectInfo again(FProject);
  EXPECT_EQ(again.Description(), QStringLiteral("<b>Our</b> project"));
  EXPECT_EQ(again.Dates(), QStringList{QStringLiteral("2009-05-05 09:00:00")});
}

TEST(VnProjectInfoDescription, IsFoundAtAnyDepthAndCreatedOnlyByOk) {
  TVnV7Project nested;
  VnLoadProjectText(nested,
                    InfoProjectWithInfos(R"(<infos><group><info infotype="description">Deep</info></group></infos>)"));
  TVnProjectInfo deep(nested);
  EXPECT_EQ(deep.Description(), QStringLiteral("Deep"));
  // The existing description is found inside the group and updated in place; no top-level entry is
  // added.
  deep.Apply(QStringLiteral("Deeper"));
  EXPECT_EQ(VnXmlText(nested.Root().child("infos").child("group").child("info")), QStringLiteral("Deeper"));
  EXPECT_EQ(nested.Root().child("infos").child("info"), pugi::xml_node()) << "no second description";

  TVnV7Project bare;
  // An empty infos argument leaves the project without an infos element.
  VnLoadProjectText(bare, InfoProjectWithInfos(""));
  {
    TVnProjectInfo cancelled(bare);
    // Opening the dialog creates the empty container in the project, but the dialog's own
    // description entry stays in its copy until Apply.
    EXPECT_EQ(InfoEntriesText(bare), QString()) << "the dialog's own entry lives in its copy";
  }
  EXPECT_TRUE(bare.Root().child("infos")) << "the container is made when the dialog opens";
  TVnProjectInfo accepted(bare);
  // The CRLF line break is stored exactly as given.
  accepted.Apply(QStringLiteral("line one\r\nline two"));
  EXPECT_EQ(InfoEntriesText(bare), QStringLiteral("description:line one\r\nline two"));
}

TEST_F(VnProjectInfoDialog, ShowsEachSnapshotAsPercentagesOfItsTotal) {
  TVnProjectInfo info(FProject);
  EXPECT_EQ(info.Dates(), (QStringList{QStringLiteral("2009-05-04 17:10:00"), QStringLiteral("2009-05-05 09:00:00")}));
  // The first snapshot has total 200, de=150 and fr=50, giving 150*100/200 = 75% and 50*100/200 =
  // 25%. Each language is shown by its display name. An index past the last snapshot gives no
  // lines.
  const QList<TVnProgressLine> lines = info.Progress(0);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].Language, DisplayNameOfCode(QStringLiteral("de")));
  EXPECT_TRUE(lines[0].Language.startsWith(QStringLiteral("German"))) << lines[0].Language.toStdString();
  EXPECT_EQ(lines[0].Translated, QStringLiteral("75%"));
  EXPECT_TRUE(lines[1].Language.startsWith(QStringLiteral("French")));
  EXPECT_EQ(lines[1].Translated, QStringLiteral("25%"));
  EXPECT_TRUE(info.Progress(5).isEmpty());

  info.ClearDate(0);
  EXPECT_EQ(info.Dates(), QStringList{QStringLiteral("2009-05-05 09:00:00")});
  info.ClearAllDates();
  EXPECT_TRUE(info.Dates().isEmpty());
  EXPECT_EQ(info.EventLines().size(), 3) << "clearing snapshots keeps the events";
  // With no snapshots left, only the header row remains, ending in CRLF.
  EXPECT_EQ(info.CopyTable(), QStringLiteral("Date and time\tTotal strings\r\n"));
}

// Each case is one stats entry split on "|" into code=count pairs, with percent = count*100/total
// rounded. A missing, empty or non-numeric total counts as 1, and a total of 0 gives 0%. Empty
// segments and empty codes are dropped. A count that is missing, non-integer or too large shows as
// an empty cell. Examples: 1*100/8 = 12.5 gives 13%, and 2*100/3 gives 67%.
TEST(VnStatsProgress, MalformedSnapshotsShowWhatTheyHoldWithoutDividingByZero) {
  const struct {
    const char *entry;
    const char *expected; // code=percent per line
  } cases[] = {
      {R"(<info total="0">de=0|fr=0</info>)", "de=0% fr=0%"},
      {R"(<info total="3">de=2|fr=1</info>)", "de=67% fr=33%"},
      {R"(<info total="8">de=1</info>)", "de=13%"}, // 12.5 rounds up
      {R"(<info>de=1</info>)", "de=100%"},          // no total counts as 1
      {R"(<info total="many">de=1</info>)", "de=100%"},
      {R"(<info total="">de=1</info>)", "de=100%"},
      {R"(<info total="0">de=5</info>)", "de=0%"},
      {R"(<info total="-4">de=1</info>)", "de=-25%"},
      {R"(<info total="10">de</info>)", "de="},
      {R"(<info total="10">de=|fr=x|it=1.5</info>)", "de= fr= it="},
      {R"(<info total="10">||=4|de=5=6|</info>)", "de="},
      {R"(<info total="1">de=99999999999999999999</info>)", "de="},
      {R"(<info total="1">de=9223372036854775807</info>)", "de=922337203685477580800%"},
      {R"(<info total="10"></info>)", ""},
      {R"(<info total="10">garbage</info>)", "garbage="},
  };
  for (const auto &c : cases) {
    // The document element is the info element itself, just as the dialog passes one stats entry.
    const pugi::xml_document doc = VnTestParse(c.entry);
    QStringList shown;
    for (const TVnProgressLine &line : VnStatsProgress(doc.document_element()))
      shown << line.Code + QLatin1Char('=') + line.Translated;
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QLatin1String(c.expected)) << c.entry;
  }
}

// The header lists the language codes in first-seen order across the stats entries, and log
// entries are skipped. Cells hold the raw counts rather than percentages; a missing total or count
// is left empty, and a code without "=" gets an empty cell.
TEST(VnStatsTable, CollectsCodesInOrderAndLeavesMissingCellsEmpty) {
  const struct {
    const char *infos;
    const char *table;
  } cases[] = {
      {R"(<infos><info infotype="stats" datetime="d1" total="10">de=5|fr=3</info>
              <info infotype="log" datetime="d2" action="S"/>
              <info infotype="stats" datetime="d3" total="12">de=7</info></infos>)",
       "Date and time\tTotal strings\tde\tfr\r\nd1\t10\t5\t3\r\nd3\t12\t7\t\r\n"},
      {R"(<infos><info infotype="stats" datetime="d1" total="10">de_CH=2|de=5</info></infos>)",
       "Date and time\tTotal strings\tde_CH\tde\r\nd1\t10\t2\t5\r\n"},
      {R"(<infos><info infotype="stats" datetime="d1" total="10">fr=1</info>
              <info infotype="stats" datetime="d2">de=x|fr</info></infos>)",
       "Date and time\tTotal strings\tfr\tde\r\nd1\t10\t1\t\r\nd2\t\t\tx\r\n"},
      {"<infos/>", "Date and time\tTotal strings\r\n"},
  };
  for (const auto &c : cases) {
    const pugi::xml_document doc = VnTestParse(c.infos);
    EXPECT_EQ(VnStatsTable(doc.document_element()), QLatin1String(c.table)) << c.infos;
  }
}

} // namespace
