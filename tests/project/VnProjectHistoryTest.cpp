/*
 * Tests the history log kept inside a project file. With ProjectLogging on, an open adds a log
 * entry with action "O" and a save adds one with "S", followed by a "stats" snapshot when the save
 * had changes; each entry sits under the root's "infos" element with a datetime attribute.
 * HistoryEntriesOf reads the entries from a root and HistoryEntriesInFile from a saved file. The
 * fixture writes the sample project into a temporary folder, builds logging settings, and holds
 * FMessages so message boxes can be counted. Other tests cover the work-log prompt, snapshot
 * counting through VnHistorySnapshotOf, failing saves and VnHistoryActionName.
 */
#include "project/VnProjectHistory.h"

#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnScriptedMessageBoxes.h"
#include "core/VnXml.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The sample's counted rows: r0 (translated in de and fr), r2 (removed), t0
// and t1 (removed); r1 is read-only and the second target disabled.
const QString kSampleSnapshot = QStringLiteral("de=1|fr=1|it=0");

// Attributes and text as read, so an attribute a kind does not carry compares as empty, as the
// empty action of "stats:" shows.
struct TVnSavedEntry {
  QString Type, Action, Total, Text, DateTime;
};

QList<TVnSavedEntry> HistoryEntriesOf(pugi::xml_node root) {
  QList<TVnSavedEntry> entries;
  // Takes every child of infos whatever its element name, in document order.
  for (pugi::xml_node info = root.child("infos").first_child(); info; info = info.next_sibling())
    entries << TVnSavedEntry{VnXmlAttr(info, "infotype"), VnXmlAttr(info, "action"), VnXmlAttr(info, "total"),
                        VnXmlText(info), VnXmlAttr(info, "datetime")};
  return entries;
}

QList<TVnSavedEntry> HistoryEntriesInFile(const QString &path) {
  pugi::xml_document saved;
  VnXmlLoadFile(saved, path);
  return HistoryEntriesOf(saved.document_element());
}

class VnProjectHistory : public ::testing::Test {
protected:
  QString WriteSample(const QString &name) {
    const QString path = FDir.filePath(name);
    EXPECT_TRUE(VnTestWriteBytes(path, kVnSampleProject));
    return path;
  }
  // prompting defaults to true, so the work-log prompt is asked unless a case turns it off.
  static TVnProjectSettings Logging(bool on, bool prompting = true) {
    TVnProjectSettings settings;
    settings.ProjectLogging = on;
    settings.DescriptionsPrompting = prompting;
    return settings;
  }

  QTemporaryDir FDir;
  // Records the message boxes shown; the failing-save test expects exactly one.
  TVnScriptedMessageBoxes FMessages;
};

// Each round reopens the file saved by the round before, so entries pile up as O, S, stats three
// times.
TEST_F(VnProjectHistory, EachOpenAndSaveIsLoggedInTimeOrderWithASnapshotPerModifiedSave) {
  const QString path = WriteSample(QStringLiteral("p.v7p"));
  for (int round = 0; round < 3; ++round) {
    TVnV7Project project;
    project.SetSettings(Logging(true));
    ASSERT_TRUE(project.Open(path));
    EXPECT_TRUE(project.Modified()) << "the log entry of the open modifies the project";
    project.Save();
    EXPECT_FALSE(project.Modified());
  }
  const QList<TVnSavedEntry> entries = HistoryEntriesInFile(path);
  QStringList kinds;
  for (const TVnSavedEntry &entry : entries)
    kinds << entry.Type + QLatin1Char(':') + entry.Action;
  EXPECT_EQ(kinds.join(QLatin1Char(' ')),
            QStringLiteral("log:O log:S stats: log:O log:S stats: log:O log:S stats:"));
  for (qsizetype i = 0; i < entries.size(); ++i) {
    EXPECT_TRUE(QDateTime::fromString(entries[i].DateTime, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid())
        << entries[i].DateTime.toStdString();
    if (i > 0) {
      // Compared as strings, which follows time order because the format runs from year down to
      // second with fixed widths.
      EXPECT_LE(entries[i - 1].DateTime, entries[i].DateTime);
    }
    if (entries[i].Type == QLatin1String("stats")) {
      // 4 is the sample's string rows of enabled targets (r0, r1, r2, t0, t1) minus read-only r1.
      EXPECT_EQ(entries[i].Total, QStringLiteral("4"));
      EXPECT_EQ(entries[i].Text, kSampleSnapshot);
    }
  }

  const QString quiet = WriteSample(QStringLiteral("quiet.v7p"));
  for (int round = 0; round < 2; ++round) {
    TVnV7Project project;
    project.SetSettings(Logging(false));
    ASSERT_TRUE(project.Open(quiet));
    EXPECT_FALSE(project.Modified());
    project.SetRowValue(0, rfRowComment, QStringLiteral("edited"));
    project.Save();
  }
  // With logging off nothing is written, even across an edit and two saves.
  EXPECT_TRUE(HistoryEntriesInFile(quiet).isEmpty());
}

// The project is opened before logging is switched on, so there is no open entry and it starts
// unmodified. The prompt is asked even for an unmodified save ("unmodified, skipped" counts 1). A
// nullopt answer leaves the description empty, and only a modified save adds a snapshot. With
// prompting off the prompt is never called and the description stays empty.
TEST_F(VnProjectHistory, ASaveLogsThePromptedDescriptionAndSnapshotsOnlyChanges) {
  const struct {
    const char *name;
    bool modified;
    bool prompting;
    std::optional<QString> answer;
    const char *expected; // the saved entries after the open's
    int prompts;
  } cases[] = {
      {"unmodified, skipped", false, true, std::nullopt, "log:S:", 1},
      {"modified, described", true, true, QStringLiteral("Menus & dialogs\r\nfixed"),
       "log:S:Menus & dialogs\r\nfixed stats::de=1|fr=1|it=0", 1},
      {"modified, skipped", true, true, std::nullopt, "log:S: stats::de=1|fr=1|it=0", 1},
      {"not prompted", true, false, QStringLiteral("never asked"), "log:S: stats::de=1|fr=1|it=0", 0},
  };
  for (const auto &c : cases) {
    const QString path = WriteSample(QStringLiteral("%1.v7p").arg(QLatin1String(c.name)));
    TVnV7Project project;
    ASSERT_TRUE(project.Open(path)); // unlogged: the project starts unmodified
    project.SetSettings(Logging(true, c.prompting));
    int prompts = 0;
    // Captures c and prompts by reference; both outlive every call because Save runs within the
    // same loop pass.
    project.OnWorkLogPrompt = [&] {
      ++prompts;
      return c.answer;
    };
    if (c.modified)
      project.SetModified(true);
    project.Save();
    QStringList saved;
    for (const TVnSavedEntry &entry : HistoryEntriesInFile(path))
      saved << entry.Type + QLatin1Char(':') + entry.Action + QLatin1Char(':') + entry.Text;
    EXPECT_EQ(saved.join(QLatin1Char(' ')), QLatin1String(c.expected)) << c.name;
    EXPECT_EQ(prompts, c.prompts) << c.name;
  }
}

// Builds snapshots straight from XML for de and fr. The customdata row and the disabled target's
// row must never count. A language holding only the two quotes is not translated (fr=0 in the
// first case). Only readonly="yes" drops a row. A removed row adds to Total but to no language.
// Translations count in any order among the row's children, and "it", not in the list, is ignored.
TEST_F(VnProjectHistory, SnapshotsCountTheRowsTheGridShows) {
  const struct {
    const char *name;
    const char *rows;
    qint64 total;
    const char *pairs;
  } cases[] = {
      {"translated and cleared",
       R"(<row><native>&quot;a&quot;</native><lang id="de">&quot;A&quot;</lang><lang id="fr">&quot;&quot;</lang></row>)",
       1, "de=1|fr=0"},
      {"read-only rows are left out, other marks are not",
       R"(<row readonly="yes"><native>&quot;a&quot;</native><lang id="de">&quot;A&quot;</lang></row>
          <row readonly="no"><native>&quot;b&quot;</native><lang id="de">&quot;B&quot;</lang></row>)",
       1, "de=1|fr=0"},
      {"removed rows count in the total only",
       R"(<row status="removed"><native>&quot;a&quot;</native><lang id="de">&quot;A&quot;</lang></row>)", 1,
       "de=0|fr=0"},
      {"translations wherever they stand; other languages ignored",
       R"(<row><lang id="fr">&quot;F&quot;</lang><native>&quot;a&quot;</native><lang id="it">&quot;I&quot;</lang></row>)",
       1, "de=0|fr=1"},
      {"no rows", "", 0, "de=0|fr=0"},
  };
  for (const auto &c : cases) {
    const QByteArray xml = QByteArray(R"(<xml><targets>
      <target><stringdata>)") + c.rows + R"(</stringdata>
        <customdata><row><native>&quot;c&quot;</native><lang id="de">&quot;C&quot;</lang></row></customdata></target>
      <target enabled="False"><stringdata><row><lang id="de">&quot;D&quot;</lang></row></stringdata></target>
    </targets></xml>)";
    pugi::xml_document doc = VnTestParse(xml.constData());
    const TVnHistorySnapshot snapshot =
        VnHistorySnapshotOf(doc.document_element(), {QStringLiteral("de"), QStringLiteral("fr")});
    EXPECT_EQ(snapshot.Total, c.total) << c.name;
    EXPECT_EQ(snapshot.Pairs, QLatin1String(c.pairs)) << c.name;
  }
}

// Three saves fail in turn. A folder at the target path is reported in one message box without
// throwing; a path under a plain file throws; a prompt that throws stops Save. The first two had
// prompted already, so together with the final save prompts reaches 3. Afterwards only the open's
// entry is in memory and the project is still modified.
TEST_F(VnProjectHistory, ASaveThatFailsLeavesNoEntryBehind) {
  const QString path = WriteSample(QStringLiteral("p.v7p"));
  TVnV7Project project;
  project.SetSettings(Logging(true));
  ASSERT_TRUE(project.Open(path));
  int prompts = 0;
  project.OnWorkLogPrompt = [&] {
    ++prompts;
    return std::optional<QString>(QStringLiteral("work"));
  };
  // A folder stands where the file should go: writing fails and is reported.
  const QString taken = FDir.filePath(QStringLiteral("taken.v7p"));
  ASSERT_TRUE(QDir().mkpath(taken));
  project.SaveAs(taken);
  EXPECT_EQ(FMessages.Shown().size(), 1);
  // A folder that cannot be made: the save raises.
  ASSERT_TRUE(VnTestWriteBytes(FDir.filePath(QStringLiteral("file")), "x"));
  EXPECT_THROW(project.SaveAs(FDir.filePath(QStringLiteral("file/under/p.v7p"))), EVnError);
  // The prompt itself failing stops the save as well.
  project.OnWorkLogPrompt = []() -> std::optional<QString> { throw EVnError(QStringLiteral("no prompt")); };
  EXPECT_THROW(project.Save(), EVnError);

  EXPECT_TRUE(project.Modified());
  ASSERT_EQ(HistoryEntriesOf(project.Root()).size(), 1) << "only the open's entry is left";
  project.OnWorkLogPrompt = [&] {
    ++prompts;
    return std::optional<QString>(QStringLiteral("work"));
  };
  // Saves to the original path, so the failed SaveAs calls left the project's file name unchanged;
  // the file then holds just the open, this save and its snapshot.
  project.Save();
  EXPECT_FALSE(project.Modified());
  QStringList saved;
  for (const TVnSavedEntry &entry : HistoryEntriesInFile(path))
    saved << entry.Type + QLatin1Char(':') + entry.Action + QLatin1Char(':') + entry.Text;
  EXPECT_EQ(saved.join(QLatin1Char(' ')), QStringLiteral("log:O: log:S:work stats::de=1|fr=1|it=0"));
  EXPECT_EQ(prompts, 3);
}

// Only the exact codes "S" and "O" have names; lower case, unknown codes, empty text and
// already-named text all give an empty string.
TEST(VnHistoryActionName, NamesSaveAndOpenOnly) {
  EXPECT_EQ(VnHistoryActionName(QStringLiteral("S")), QStringLiteral("Save"));
  EXPECT_EQ(VnHistoryActionName(QStringLiteral("O")), QStringLiteral("Open"));
  for (const char *other : {"", "s", "X", "S=Save", "Save"})
    EXPECT_EQ(VnHistoryActionName(QLatin1String(other)), QString()) << other;
}

} // namespace
