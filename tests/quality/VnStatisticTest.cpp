/*
 * Pins down the statistics counters by loading small project texts with VnLoadProjectText and
 * checking TVnStatistic's word, row, unique-text and per-language translation figures against
 * hand-counted sums. The report tests run MakeStatisticsReport into a temporary folder, read the
 * written XML back and compare its rows as pipe-joined cells. The last tests cover the progress
 * text rounding and TVnStatisticExpert, whose figures are counted again only after the project or
 * its active language changes. Most expected values are sums of quoted text lengths and word
 * counts, so changing a fixture row means recounting them.
 */
#include "quality/VnStatistic.h"

#include "quality/VnReportManager.h"
#include "quality/VnStatisticExpert.h"
#include "quality/VnStoredTextFigures.h"

#include "core/VnFolders.h"
#include "core/VnXml.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// A project of one target holding `rows`, a disabled target and a target
// without string rows; languages de and fr.
QByteArray StatProject(const char *rows) {
  // The custom data row, the disabled target's row and the target without stringdata never enter
  // the string-row figures below: none of their texts show up in any expected sum, e.g. the
  // character total has no 13 for the quoted "Custom data".
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<xml version="1.0.0.0"><targets>
<target><options><filename>one.rc</filename></options><stringdata>)") +
         rows + R"(</stringdata>
<customdata><row><native>&quot;Custom data&quot;</native><lang id="de">&quot;x&quot;</lang></row></customdata></target>
<target enabled="false"><options><filename>off.rc</filename></options><stringdata>
<row><native>&quot;Never counted&quot;</native></row></stringdata></target>
<target><options><filename>empty.rc</filename></options></target>
</targets><languages active="0"><language>de</language><language>fr</language></languages></xml>)";
}

// The table pins the word rule case by case: in a quoted text a space or a CR LF pair separates
// words, while a tab, a lone CR or a lone LF does not; an unquoted text counts as one word, an
// empty string as none and "" as one. A double space still gives 2, a leading space adds a word ("
// a" is 2) but a trailing one does not ("a " is 1), while a trailing CR LF does ("a\r\n" is 2).
TEST(VnStatisticTest, WordCountFollowsTheRule) {
  const struct {
    const char16_t *text;
    int words;
  } cases[] = {
      {u"\"Hello world\"", 2}, {u"\"a b\"", 2},        {u"a b", 1},           {u"", 0},
      {u"\"a\r\nb\"", 2},      {u"\"a\tb\"", 1},       {u"\"a\nb\"", 1},      {u"\"\"", 1},
      {u"\"a  b\"", 2},        {u"\"a \"", 1},         {u"\" a\"", 2},        {u"\"a\rb\"", 1},
      {u"\"a b c d\"", 4},     {u"\"a\r\n\r\nb\"", 3}, {u"\"a\r\n\"", 2},     {u"x", 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TVnStatistic::WordCount(QString::fromUtf16(c.text)), c.words) << QString::fromUtf16(c.text).toStdString();
}

// The stored bytes are read without decoding; the figures must be those of
// the decoded text in every form a file may hold.
TEST(VnStatisticTest, StoredTextFiguresEqualThoseOfTheDecodedText) {
  // Each form must give the same word count and length from VnStoredTextFigures, which reads the
  // stored bytes, as from VnXmlText plus WordCount on the decoded string; the set covers character
  // references, raw and escaped CR LF, CDATA, a comment, a self-closing element and the bad and
  // cut byte runs.
  const char *stored[] = {
      "<native>&quot;Hello world&quot;</native>",
      "<native>&quot;a&#13;\nb&quot;</native>",          // CR LF as the program writes it
      "<native>&quot;a&#13;&#10;b&quot;</native>",        // both as references
      "<native>&quot;a\r\nb&quot;</native>",              // kept raw
      "<native>&quot;a&#13;\n&quot;</native>",            // just before the closing quote
      "<native>&quot;a&#32;b &#x20;c&#x20;&quot;</native>",
      "<native>&quot;a &amp; b &lt;c&gt; &apos;d&apos; &quot;e&quot;&quot;</native>",
      "<native>&quot;Grüße aus Köln, 東京 𝄞 x&quot;</native>",
      "<native>&quot;𝄞 &#x1D11E; &#119070;&quot;</native>",
      "<native>&quot;a & b; c&quot;</native>",            // an ampersand that is no reference
      "<native>&quot;a &bogus; b &; c&quot;</native>",
      "<native>&quot;a &#xD800; b &#0; c&quot;</native>", // a surrogate is no character
      "<native>&quot;a&#9;b&quot;</native>",
      "<native>\"raw quotes\"</native>",
      "<native>a b</native>",
      "<native>ab </native>",
      "<native><![CDATA[\"a b\"]]></native>",
      "<native>&quot;a <!-- c --> b&quot;</native>",
      "<native>&quot;&quot;</native>",
      "<native/>",
      "<native>&quot;\xef\xbb\xbf a&quot;</native>",     // a byte order mark inside
      "<native>&quot;bad \xff\xfe bytes \xc0\xaf x&quot;</native>",
      "<native>&quot;cut \xe2\x82&quot;</native>",
  };
  for (const char *xml : stored) {
    pugi::xml_document doc;
    // ASSERT ends the whole test at the first form that fails to parse, so no figures are compared
    // for an element that was never read.
    ASSERT_TRUE(doc.load_string(xml, VnXmlParseFlags)) << xml;
    const pugi::xml_node element = doc.first_child();
    const QString decoded = VnXmlText(element);
    const TVnStoredTextFigures figures = VnStoredTextFigures(element);
    // Both sides measure the same parsed element, so a mismatch points at the byte reader alone
    // and not at the fixture text.
    EXPECT_EQ(figures.Words, TVnStatistic::WordCount(decoded)) << xml;
    EXPECT_EQ(figures.Length, decoded.size()) << xml;
  }
}

TEST(VnStatisticTest, RowFiguresFollowTheRowsAndTheirStatuses) {
  TVnV7Project project;
  VnLoadProjectText(project, StatProject(R"(
<row status="new"><native>&quot;abc&quot;</native><lang id="de">&quot;x&quot;</lang></row>
<row status="changed"><native>&quot;Hello world&quot;</native><lang id="de">&quot;&quot;</lang><lang id="fr">&quot;y&quot;</lang></row>
<row><native>&quot;ABC&quot;</native></row>
<row status="active"><native>&quot;one two three&quot;</native></row>
<row status="Removed"><native>&quot;gone away&quot;</native><lang id="de">&quot;weg&quot;</lang></row>
<row readonly="yes" status="new"><native>&quot;locked row&quot;</native><lang id="de">&quot;z&quot;</lang></row>
<row status="odd"><native>&quot;odd&quot;</native><lang id="de">&quot;o&quot;</lang></row>
<row><lang id="fr">&quot;before&quot;</lang><lang id="de">&quot;vor&quot;</lang><native>&quot;lang first&quot;</native><lang id="de">&quot;dup&quot;</lang></row>
)"));
  TVnStatistic statistic(project);
  // "it" has no translation in any row, so it gives 0 translated rows and all six counted rows
  // untranslated.
  statistic.SetLanguages({QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("it")});
  // -1 counts over every target; the disabled target and the one without stringdata add nothing,
  // so the sums equal CountRows(0) below.
  const TVnRowStatistics s = statistic.CountRows(-1);
  TVnRowStatistics expected;
  expected.NewRows = 1, expected.NewWords = 1;
  expected.RemovedRows = 1, expected.RemovedWords = 2;
  expected.ChangedRows = 1, expected.ChangedWords = 2;
  expected.ActiveRows = 3, expected.ActiveWords = 1 + 3 + 2; // "ABC", "one two three", "lang first"
  // Total is new + removed + changed + active: 1 + 1 + 1 + 3 rows and 1 + 2 + 2 + 6 words; the
  // read-only and odd-status rows stay out, and the capitalised "Removed" is still taken as
  // removed.
  expected.TotalRows = 6, expected.TotalWords = 11;
  // "abc" and "ABC" are one text; the read-only row is in no other figure,
  // the odd status row in the unique ones and the characters only.
  expected.UniqueRows = 6, expected.UniqueWords = 1 + 2 + 3 + 2 + 1 + 2;
  expected.ReadOnlyRows = 1, expected.ReadOnlyWords = 2;
  // Characters include the quotes, one term per row in document order ("abc" is 5, "Hello world"
  // 13); the removed and odd-status rows are in, the read-only row and the custom data row are
  // not.
  expected.Characters = 5 + 13 + 5 + 15 + 11 + 5 + 12;
  EXPECT_EQ(s, expected);
  // Figures() is a fixed-order flat array: index 4 is total rows and index 14 the characters.
  EXPECT_EQ(s.Figures()[4], 6); // the fixed order: total rows fifth
  EXPECT_EQ(s.Figures()[14], expected.Characters);

  // Translated: "abc" and "lang first" (whose translations stand before its
  // native text) into de; "Hello world" and "lang first" into fr. Removed,
  // read-only and odd-status rows never count as translated.
  EXPECT_EQ(statistic.TotalRows(), 6);
  // "Hello world" holds an empty de text, which does not count as translated; "lang first" has two
  // de entries yet counts once, so de gives abc plus lang first, 2.
  EXPECT_EQ(statistic.TranslatedRows(0), 2);
  EXPECT_EQ(statistic.TranslatedRows(1), 2);
  EXPECT_EQ(statistic.TranslatedRows(2), 0);
  // Untranslated is TotalRows minus TranslatedRows: 6 - 2 = 4 for de, 6 - 0 = 6 for it.
  EXPECT_EQ(statistic.UntranslatedRows(0), 4);
  EXPECT_EQ(statistic.UntranslatedRows(2), 6);

  // One target: the same rows; the disabled one and the one without string
  // rows give nothing.
  EXPECT_EQ(statistic.CountRows(0), expected);
  EXPECT_EQ(statistic.CountRows(1), TVnRowStatistics());
  EXPECT_EQ(statistic.CountRows(2), TVnRowStatistics());
  // The translated figures follow the most recent CountRows call: after counting target 2, which
  // has no rows, de drops to 0.
  EXPECT_EQ(statistic.TranslatedRows(0), 0);
}

// Unique rows compare the decoded texts without regard to case, however
// they are stored.
TEST(VnStatisticTest, UniqueRowsCompareDecodedTextsWithoutCase) {
  // Each case loads its rows into a fresh project; in the last one the quotes are part of the text
  // and an empty row still counts as a distinct text, which gives 3.
  const struct {
    const char *rows;
    int unique;
  } cases[] = {
      {"<row><native>&quot;Ärger Окно&quot;</native></row><row><native>&quot;äRGER окно&quot;</native></row>", 1},
      {"<row><native>&quot;A&amp;B&quot;</native></row><row><native>&quot;a&#38;b&quot;</native></row>", 1},
      {"<row><native>\"AB\"</native></row><row><native>&quot;ab&quot;</native></row>", 1},
      {"<row><native>&quot;a&#13;\nb&quot;</native></row><row><native>&quot;A\r\nB&quot;</native></row>", 1},
      {"<row><native>&quot;𝐀x&quot;</native></row><row><native>&quot;&#x1D400;X&quot;</native></row>", 1},
      {"<row><native>&quot;ab&quot;</native></row><row><native>&quot;ab &quot;</native></row>", 2},
      {"<row><native>&quot;ab&quot;</native></row><row><native>ab</native></row><row/>", 3},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, StatProject(c.rows));
    TVnStatistic statistic(project);
    EXPECT_EQ(statistic.CountRows(-1).UniqueRows, c.unique) << c.rows;
  }
}

// The distinct-text hash skips folding from U+3000 to U+A63F: nothing there
// has a case.
TEST(VnStatisticTest, TheSkippedRangeHasNoCase) {
  // If any character in this range gained a case fold in the Qt in use, the hash's skip would no
  // longer match full folding, so this test fails before unique counts can go wrong.
  for (char32_t c = 0x3000; c <= 0xA63F; ++c)
    ASSERT_EQ(QChar::toCaseFolded(c), c) << std::hex << unsigned(c);
}

TEST(VnStatisticTest, TranslationFiguresGoBySlot) {
  TVnV7Project project;
  VnLoadProjectText(project, StatProject(R"(
<row><native>&quot;n1&quot;</native><lang id="de">&quot;one&quot;</lang></row>
<row><native>&quot;n2 a&quot;</native><lang id="de" status="fuzzy">&quot;two words&quot;</lang></row>
<row><native>&quot;n3 a b&quot;</native><lang id="de" status="auto">&quot;a&quot;</lang></row>
<row><native>&quot;n4&quot;</native><lang id="de" status="qaed">&quot;q q&quot;</lang></row>
<row><native>&quot;n5&quot;</native><lang id="de" status="ready">&quot;r&quot;</lang></row>
<row><native>&quot;n6&quot;</native><lang id="de" status="translated">&quot;t t t&quot;</lang></row>
<row><native>&quot;n7 x&quot;</native><lang id="de" status="translated">&quot;&quot;</lang></row>
<row><native>&quot;n8&quot;</native></row>
<row><native>&quot;n9&quot;</native><lang id="de" status="bogus">&quot;b&quot;</lang></row>
<row readonly="yes"><native>&quot;n10&quot;</native><lang id="de">&quot;ro&quot;</lang></row>
)"));
  TVnStatistic statistic(project);
  statistic.SetLanguages({QStringLiteral("de")});
  // -1 takes every target; 0 indexes the languages given to SetLanguages.
  const TVnTranslationStatistics t = statistic.CountTranslations(-1, 0);
  // Slots fuzzy, auto, qaed, ready, translated. A status-less translation is
  // fuzzy; a cleared one is untranslated; one of an unknown status is
  // counted nowhere.
  const std::array<int, 20> expected = {2, 1, 1, 1, 1, 2, 8,       // rows
                                        1 + 2, 1, 2, 1, 3, 10,     // translation words
                                        1 + 2, 3, 1, 1, 1, 2 + 1, 12}; // native words
  // The 20 figures run as seven row counts (five slots, untranslated, total), six translation word
  // counts (five slots, total) and seven native word counts; e.g. native fuzzy is 1 + 2 from "n1"
  // and "n2 a", and the totals 8, 10 and 12 leave out the bogus-status and read-only rows.
  EXPECT_EQ(t.Figures(), expected);
  EXPECT_EQ(t.RowsOf(TVnStatisticSlot::Translated), 1);
  EXPECT_EQ(t.TranslationWordsOf(TVnStatisticSlot::QAed), 2);
  // The disabled target gives all-zero figures.
  EXPECT_EQ(statistic.CountTranslations(1, 0), TVnTranslationStatistics());
}

// Each test gets a fresh temporary report folder and a three-row project: a new row translated
// into de, an untranslated row and a read-only row.
class VnStatisticReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Reports are written into the temporary folder while styles come from the shared application
    // folder; the third setting stays 0.
    FReports.SetSettings({FDir.path() + QStringLiteral("/reports/"), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
    VnLoadProjectText(FProject, StatProject(R"(
<row status="new"><native>&quot;Hello world&quot;</native><lang id="de" status="translated">&quot;Hallo Welt&quot;</lang></row>
<row><native>&quot;Open&quot;</native></row>
<row readonly="yes"><native>&quot;Locked&quot;</native></row>
)"));
  }

  // The report's rows as "Target|Msg1|Language|Value1|Value2|Value3".
  QStringList ReportRows(const QString &mode) {
    TVnStatistic statistic(FProject, &FReports);
    statistic.SetLanguages({QStringLiteral("de")});
    statistic.MakeStatisticsReport(mode, false);
    pugi::xml_document doc;
    // LastFile names the XML the manager wrote last, so each call reads the report it just made.
    VnXmlLoadFile(doc, FReports.LastFile());
    QStringList rows;
    for (pugi::xml_node row : doc.first_element_by_path("TVnReport/Project/Rows").children("TVnReportProjectRow")) {
      QStringList cells;
      for (const char *name : {"Target", "Msg1", "Language", "Value1", "Value2", "Value3"})
        cells << VnXmlText(row.child(name));
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }

  QTemporaryDir FDir;
  TVnV7Project FProject;
  TVnReportManager FReports{&FProject};
};

TEST_F(VnStatisticReportTest, TheReportHoldsEverySectionUnderItsLabels) {
  const QStringList rows = ReportRows(QStringLiteral("standard"));
  EXPECT_EQ(FReports.LastType(), TVnReportType::Statistics);
  // Value1 to Value3 are rows, translation words and native words: Translated de is 1 row, 2 words
  // in "Hallo Welt" and 2 in "Hello world", and Total de 2|2|3 adds the untranslated "Open" (1
  // row, 0 and 1 words).
  const QStringList expected = {
      "|Active||1|1|",          "|New||1|2|",              "|Changed||0|0|",
      "|Unused||0|0|",          "|Unique rows||2|3|",      "|Duplicates||0|0|",
      "|Total rows||2|3|",      "|Read-only||1|1|",
      "|Fuzzy|de|0|0|0",         "|Auto|de|0|0|0",           "|Translated|de|1|2|2",
      "|Qaed|de|0|0|0",          "|Ready|de|0|0|0",          "|Not translated|de|1|0|1",
      "|Total|de|2|2|3",
  };
  // The target sections follow the summary, so the report may hold more rows; the check guards the
  // indexed loop.
  ASSERT_GE(rows.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i)
    EXPECT_EQ(rows[i].toStdString(), expected[i].toStdString()) << i;
  // Then each target: its name, its native figures and its languages.
  qsizetype one = 0;
  // Finds the Info row that heads the first target; when it is missing the assertion prints every
  // row to show what was written.
  while (one < rows.size() && !rows[one].startsWith(QStringLiteral("one.rc|one.rc||Info|")))
    ++one;
  ASSERT_LT(one, rows.size()) << rows.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(rows.mid(one + 1, 6), QStringList({"one.rc|Rows to translate|Native|2|3|",
                                               "one.rc|Read-only (locked) rows|Native|1|1|",
                                               "one.rc|Removed rows|Native|0|0|", "one.rc|Total rows|Native|2|3|",
                                               "one.rc|Unique rows|Native|2|3|", "one.rc|Fuzzy|de|0|0|0"}));
  // The disabled target still gets a section with zero native figures, and the target without rows
  // a zero language total.
  EXPECT_TRUE(rows.contains(QStringLiteral("off.rc|Total rows|Native|0|0|")));
  EXPECT_TRUE(rows.contains(QStringLiteral("empty.rc|Total|de|0|0|0")));
  // The report renders with its style.
  EXPECT_TRUE(FReports.GetReportText(0).contains(QStringLiteral("Not translated")));
  // The wizards' spelling gives the same report.
  QStringList other = ReportRows(QStringLiteral("standart"));
  // Both spellings of the mode must yield identical rows.
  EXPECT_EQ(other, rows);
  // Making the report must leave the project out of update mode and unmodified.
  EXPECT_FALSE(FProject.Updating());
  EXPECT_FALSE(FProject.Modified());
}

TEST_F(VnStatisticReportTest, TheShowFlagOpensTheReportAsHtml) {
  TVnStatistic statistic(FProject, &FReports);
  statistic.SetLanguages({QStringLiteral("de")});
  QString shown;
  statistic.OnShowReport = [&](const QString &file) { shown = file; };
  // With the show flag set the report is rendered and its HTML file handed to OnShowReport, which
  // here just records the path.
  statistic.MakeStatisticsReport(QStringLiteral("standard"), true);
  EXPECT_TRUE(shown.endsWith(QStringLiteral(".html"))) << shown.toStdString();
  EXPECT_TRUE(QFileInfo(shown).isFile());
}

TEST_F(VnStatisticReportTest, AMissingStyleReachesTheCaller) {
  // A style folder that does not exist makes rendering fail; the error must reach the caller as
  // EVnError and must not leave the project updating.
  FReports.SetSettings({FDir.path() + QStringLiteral("/reports/"), FDir.path() + QStringLiteral("/nostyles/"), 0});
  TVnStatistic statistic(FProject, &FReports);
  EXPECT_THROW(statistic.MakeStatisticsReport(QStringLiteral("standard"), true), EVnError);
  EXPECT_FALSE(FProject.Updating());
}

// Progress is (total - untranslated) / total as a whole percent with halves going to the even
// neighbour: 8 and 7 give 12.5 to 12, 8 and 5 give 37.5 to 38, 200 and 1 give 99.5 to 100, 40 and
// 39 give 2.5 to 2; a zero total gives 0%.
TEST(VnStatisticExpertTest, ProgressRoundsHalvesToEven) {
  const struct {
    int total, untranslated;
    const char *text;
  } cases[] = {
      {0, 0, "0%"},    {8, 7, "12%"},  {8, 5, "38%"},   {8, 1, "88%"},    {200, 1, "100%"},
      {200, 199, "0%"}, {3, 1, "67%"}, {3, 2, "33%"},   {1, 0, "100%"},   {40, 39, "2%"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnTranslationProgressText(c.total, c.untranslated), QLatin1String(c.text)) << c.total << " " << c.untranslated;
}

TEST(VnStatisticExpertTest, FiguresAreCountedAgainOnlyWhenTheDocumentChanged) {
  TVnV7Project project;
  VnLoadProjectText(project, StatProject(R"(
<row status="new"><native>&quot;Hello world&quot;</native><lang id="de" status="translated">&quot;Hallo Welt&quot;</lang></row>
<row><native>&quot;Open&quot;</native></row>
<row status="changed"><native>&quot;Close it&quot;</native></row>
<row readonly="yes"><native>&quot;Locked&quot;</native></row>
)"));
  project.Targets().SetItemIndex(0);
  TVnStatisticExpert expert(project);
  ASSERT_TRUE(expert.Refresh(0, true));
  TVnStatisticExpertFigures expected;
  // The read-only row stays out: three strings of 2 + 1 + 2 words, and CharCount sums the quoted
  // lengths 13, 6 and 10.
  expected.StringCount = 3, expected.WordCount = 5, expected.CharCount = 13 + 6 + 10;
  expected.TranslatedStrings = 1, expected.TranslatedWords = 2, expected.UntranslatedStrings = 2;
  // One of three strings translated is 33.3, shown as 33%.
  expected.UntranslatedWords = 3, expected.Progress = QStringLiteral("33%");
  expected.New = 1, expected.Changed = 1, expected.Active = 1, expected.ReadOnly = 1;
  // These are "Hello world" and "Hallo Welt" without their quotes, 11 and 10, whereas CharCount
  // counts the quotes.
  expected.NativeLength = 11, expected.TranslationLength = 10;
  EXPECT_EQ(expert.Figures(), expected);
  // Counts tells how many full counts ran, which the steps below use to see when figures are
  // recounted.
  EXPECT_EQ(expert.Counts(), 1);

  // Unmodified: a row change reads that row alone.
  EXPECT_TRUE(expert.RowChanged(1));
  EXPECT_EQ(expert.Figures().NativeLength, 4);
  EXPECT_EQ(expert.Figures().TranslationLength, 0);
  EXPECT_EQ(expert.Counts(), 1);

  // Modified: counted once after each change, not on every row change.
  EXPECT_FALSE(expert.NeedsCount());
  project.SetRowValue(1, rfTranslation, QStringLiteral("Offen"));
  EXPECT_TRUE(expert.NeedsCount());
  // SetRowValue modifies the project, so the next RowChanged runs one full count: "Offen" makes 2
  // of 3 translated, 66.7 shown as 67%.
  EXPECT_TRUE(expert.RowChanged(2));
  EXPECT_FALSE(expert.NeedsCount());
  EXPECT_EQ(expert.Counts(), 2);
  EXPECT_EQ(expert.Figures().TranslatedStrings, 2);
  EXPECT_EQ(expert.Figures().Progress, QStringLiteral("67%"));
  EXPECT_TRUE(expert.RowChanged(0));
  EXPECT_TRUE(expert.RowChanged(1));
  EXPECT_EQ(expert.Counts(), 2);
  // Row changes without a new edit only read the row, as TranslationLength 5 for "Offen" shows,
  // while Counts stays 2.
  EXPECT_EQ(expert.Figures().TranslationLength, 5);
  // Another active language is counted anew too.
  project.Languages().SetItemIndex(1);
  EXPECT_TRUE(expert.RowChanged(1));
  EXPECT_EQ(expert.Counts(), 3);
  EXPECT_EQ(expert.Figures().TranslatedStrings, 0);
  EXPECT_EQ(expert.Figures().Progress, QStringLiteral("0%"));
}

TEST(VnStatisticExpertTest, AProjectWithoutStringDataShowsNothing) {
  TVnV7Project project;
  VnLoadProjectText(project, "<xml><targets><target><options/></target></targets></xml>");
  TVnStatisticExpert expert(project);
  // A target without stringdata makes Refresh return false and leaves the default figures, whose
  // progress text is 0%.
  EXPECT_FALSE(expert.Refresh(-1, true));
  EXPECT_EQ(expert.Figures(), TVnStatisticExpertFigures());
  EXPECT_EQ(expert.Figures().Progress, QStringLiteral("0%"));
}

} // namespace
