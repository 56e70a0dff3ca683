// vantria stats: the report's figures as lines and JSON, and the report.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "VnTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Two targets of five rows. "Hello world" and "hello WORLD" differ only in case, a.rc's third row
// is read-only, and b.rc holds a removed row and a changed row. German has one translated and one
// auto translation, and French has one translation without a status.
const QByteArray kStatsProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row status="new"><native>&quot;Hello world&quot;</native><lang id="de" status="translated">&quot;Hallo Welt&quot;</lang></row>
  <row><native>&quot;hello WORLD&quot;</native><lang id="fr">&quot;Salut&quot;</lang></row>
  <row readonly="yes"><native>&quot;Locked&quot;</native></row>
</stringdata></target>
<target><options><filename>b.rc</filename></options><stringdata>
  <row status="removed"><native>&quot;Gone now&quot;</native></row>
  <row status="changed"><native>&quot;Three words here&quot;</native><lang id="de" status="auto">&quot;Drei&quot;</lang></row>
</stringdata></target>
</targets><languages active="0"><language>de</language><language>fr</language></languages></xml>)";

class VnCliStatsTest : public VnCliFixture {
protected:
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(File(), kStatsProject)); }
  QString File() const { return Path("p.v7p"); }
};

TEST_F(VnCliStatsTest, LinesFollowTheReportsSections) {
  ASSERT_EQ(Run({"stats", File(), "--lang", "de"}), ecSuccess) << FErr.toStdString();
  const QStringList lines = FOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Columns are target, label, language, rows and words, plus native words as a third count for
  // translations. Read-only rows stay out of the totals: 2 + 2 + 2 + 3 = 9 words in 4 rows. The
  // two case variants count as one duplicate of 2 words, leaving 3 unique rows of 7 words. In
  // German, "Hallo Welt" gives 2 words for 2 native words, "Drei" gives 1 for 3, and two
  // untranslated rows hold 4 native words.
  const QStringList expected = {
      "-\tActive\t-\t1\t2",           "-\tNew\t-\t1\t2",
      "-\tChanged\t-\t1\t3",          "-\tUnused\t-\t1\t2",
      "-\tUnique rows\t-\t3\t7",      "-\tDuplicates\t-\t1\t2",
      "-\tTotal rows\t-\t4\t9",       "-\tRead-only\t-\t1\t1",
      "-\tFuzzy\tde\t0\t0\t0",        "-\tAuto\tde\t1\t1\t3",
      "-\tTranslated\tde\t1\t2\t2",   "-\tQaed\tde\t0\t0\t0",
      "-\tReady\tde\t0\t0\t0",        "-\tNot translated\tde\t2\t0\t4",
      "-\tTotal\tde\t4\t3\t9",
      "a.rc\tRows to translate\tNative\t2\t4", "a.rc\tRead-only (locked) rows\tNative\t1\t1",
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(lines.mid(0, expected.size()), expected);
  // Two targets of 5 + 7 lines each for one language.
  EXPECT_EQ(lines.size(), 8 + 7 + 2 * (5 + 7));
  EXPECT_TRUE(lines.contains(QStringLiteral("b.rc\tRemoved rows\tNative\t1\t2")));
}

TEST_F(VnCliStatsTest, JsonHoldsTheSameFiguresByLabel) {
  ASSERT_EQ(Run({"stats", File(), "--json", "--target", "1"}), ecSuccess) << FErr.toStdString();
  const QJsonObject stats = QJsonDocument::fromJson(FOut.toUtf8()).object();
  // The languages list stays the project's full list even when only one target is counted.
  EXPECT_EQ(stats["languages"].toArray(), QJsonArray({"de", "fr"}));
  // Counted over target 1 alone.
  EXPECT_EQ(stats["rows"]["Total rows"]["rows"].toInt(), 2);
  EXPECT_EQ(stats["rows"]["Unused"]["words"].toInt(), 2);
  EXPECT_EQ(stats["translations"]["de"]["Auto"]["native_words"].toInt(), 3);
  EXPECT_EQ(stats["translations"]["fr"]["Not translated"]["rows"].toInt(), 2);
  const QJsonArray targets = stats["targets"].toArray();
  ASSERT_EQ(targets.size(), 1);
  EXPECT_EQ(targets[0]["filename"].toString(), QStringLiteral("b.rc"));
  EXPECT_EQ(targets[0]["rows"]["Removed rows"]["rows"].toInt(), 1);
  EXPECT_EQ(targets[0]["translations"]["de"]["Total"]["words"].toInt(), 1);
}

TEST_F(VnCliStatsTest, ReportIsWrittenAsHtml) {
  const QString html = Path("stats.html");
  // --report writes an HTML file, which must hold a section label and the second target's name.
  ASSERT_EQ(Run({"stats", File(), "--report", html}), ecSuccess) << FErr.toStdString();
  const QString text = QString::fromUtf8(VnTestReadBytes(html));
  EXPECT_TRUE(text.contains(QStringLiteral("Not translated"))) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("b.rc")));
}

TEST_F(VnCliStatsTest, BadArgumentsAreUsageErrors) {
  const struct {
    QStringList args;
    const char *error;
  } cases[] = {
      {{"stats"}, "Usage: vantria stats FILE"},
      {{"stats", File(), "--lang", "it"}, "no language \"it\""},
      {{"stats", File(), "--target", "2"}, "no target 2"},
      {{"stats", File(), "--target", "x"}, "TARGET"},
      {{"stats", Path("missing.v7p")}, "missing.v7p"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Run(c.args), ecUsage) << c.args.join(' ').toStdString();
    EXPECT_TRUE(FErr.contains(QLatin1String(c.error))) << FErr.toStdString();
  }
}

} // namespace
