#include "project/VnRowSearch.h"

#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "VnProjectFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(VnTextMatching, ModesAndCase) {
  const TVnMatchOptions plain, cased{true}, word{false, true}, casedWord{true, true}, whole{false, false, true},
      casedWhole{true, false, true};
  const struct {
    const char16_t *Text;
    const char16_t *Find;
    TVnMatchOptions Options;
    bool Matches;
  } cases[] = {
      {u"Open file", u"FILE", plain, true},
      {u"Open file", u"FILE", cased, false},
      {u"Open file", u"", plain, false},
      // Beyond Latin: letters are compared by Unicode case folding.
      {u"ΟΔΟΣ", u"οδός", plain, false}, // the accent differs: not the same letters
      {u"ΟΔΟΣ", u"οδοσ", whole, true},
      {u"Привет", u"мир!!!", whole, false}, // same length, other letters
      {u"Привет", u"ПРИВЕТ", whole, true},
      {u"Привет", u"ПРИВЕТ", casedWhole, false},
      {u"Open", u"Open file", whole, false},
      // Whole words: at the start, between blanks, at the end, not before a comma.
      {u"file is open", u"file", word, true},
      {u"a file here", u"file", word, true},
      {u"open the file", u"FILE", word, true},
      {u"open the file", u"FILE", casedWord, false},
      {u"file, then", u"file", word, false},
      {u"profile", u"file", word, false},
      // Any occurrence that stands alone counts, not only the first.
      {u"files and file", u"file", word, true},
      // A text in double quotes is taken without them.
      {u"\"Save\"", u"Save", word, true},
      {u"Save", u"Save", word, true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnTextMatches(QString::fromUtf16(c.Text), QString::fromUtf16(c.Find), c.Options), c.Matches)
        << QString::fromUtf16(c.Text).toStdString() << " / " << QString::fromUtf16(c.Find).toStdString();
}

TEST(VnTextMatching, ReplacingRespectsCaseAndWords) {
  const TVnMatchOptions plain, cased{true}, word{false, true}, whole{false, false, true};
  const struct {
    const char *Text;
    const char *Find;
    const char *Replace;
    TVnMatchOptions Options;
    const char *Result;
  } cases[] = {
      {"File file FILE", "file", "doc", plain, "doc doc doc"},
      // With case only the occurrences that match in case change.
      {"File file FILE", "file", "doc", cased, "File doc FILE"},
      {"files and file, file", "file", "doc", word, "files and file, doc"},
      {"file profile file", "file", "doc", word, "doc profile doc"},
      {"\"file\"", "file", "doc", word, "\"doc\""},
      {"Open", "open", "Close", whole, "Close"},
      {"Open it", "open", "Close", whole, "Open it"},
      // A replacement holding the find text is put in once.
      {"a b", "a", "aa", plain, "aa b"},
      {"nothing here", "zzz", "y", plain, "nothing here"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnReplaceMatches(QString::fromUtf8(c.Text), QString::fromUtf8(c.Find), QString::fromUtf8(c.Replace),
                               c.Options),
              QString::fromUtf8(c.Result))
        << c.Text;
}

// Three targets: the middle one hidden. Translations are German.
const char *kSearchProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="a0"><native>&quot;Open file&quot;</native><lang id="de">&quot;Datei öffnen&quot;</lang></row>
  <row name="a1" readonly="yes"><native>&quot;Close file&quot;</native><lang id="de">&quot;Datei schließen&quot;</lang></row>
  <row name="a2" status="removed"><native>&quot;Old file&quot;</native><lang id="de">&quot;Alte Datei&quot;</lang></row>
  <row name="a3"><native>&quot;Save&quot;</native><lang id="de" test="[Datei]">&quot;&quot;</lang></row>
  <row name="file.a4"><native>&quot;Print&quot;</native><lang id="de">&quot;Datei drucken, Datei&quot;</lang></row>
</stringdata></target>
<target visible="False"><options><filename>b.rc</filename></options><stringdata>
  <row name="b0"><native>&quot;Hidden file&quot;</native><lang id="de">&quot;Datei&quot;</lang></row>
</stringdata></target>
<target><options><filename>c.rc</filename></options><stringdata>
  <row name="c0"><native>&quot;New file&quot;</native><lang id="de">&quot;Neue Datei&quot;</lang></row>
  <row name="c1"><native>&quot;Quit&quot;</native></row>
</stringdata></target>
</targets><languages active="0"><language>de</language></languages></xml>)";

class VnRowSearchTest : public ::testing::Test {
protected:
  void SetUp() override { VnLoadProjectText(FProject, kSearchProject); }

  TVnRowSearch Search(const char *text, unsigned columns = fcAllColumns, bool skipRemoved = false) {
    TVnFindQuery query;
    query.Text = QString::fromUtf8(text);
    query.Columns = columns;
    query.SkipRemoved = skipRemoved;
    return TVnRowSearch(FProject, query);
  }
  QString Translation(int target, int row) {
    return TVnRowSearch(FProject, {}).CellText({target, row}, rfTranslation);
  }

  TVnV7Project FProject;
};

TEST_F(VnRowSearchTest, WalksTargetsAndRowsInEachDirection) {
  using D = TVnFindDirection;
  const struct {
    const char *Text;
    unsigned Columns;
    bool SkipRemoved;
    D Direction;
    TVnRowPlace Start;
    std::optional<TVnRowPlace> Found;
  } cases[] = {
      {"file", fcNative, false, D::All, {2, 1}, TVnRowPlace{0, 0}},
      {"file", fcNative, false, D::Down, {0, 1}, TVnRowPlace{0, 1}},
      // Removed rows are found unless the grid leaves them out.
      {"file", fcNative, false, D::Down, {0, 2}, TVnRowPlace{0, 2}},
      {"file", fcNative, true, D::Down, {0, 2}, TVnRowPlace{2, 0}},
      // The hidden target is passed over.
      {"Hidden", fcNative, false, D::All, {}, std::nullopt},
      {"file", fcNative, false, D::Down, {0, 3}, TVnRowPlace{2, 0}},
      {"file", fcNative, false, D::Up, {2, 1}, TVnRowPlace{2, 0}},
      {"file", fcNative, false, D::Up, {2, -1}, TVnRowPlace{0, 2}},
      {"file", fcNative, false, D::Up, {0, 0}, TVnRowPlace{0, 0}},
      // A start past its target's rows searches none of it.
      {"file", fcNative, false, D::Down, {2, 2}, std::nullopt},
      // No starting target: the whole way from one end.
      {"file", fcNative, false, D::Down, {}, TVnRowPlace{0, 0}},
      {"file", fcNative, false, D::Up, {}, TVnRowPlace{2, 0}},
      // Columns: the context; the stored translation, not the test text.
      {"file", fcContext, false, D::All, {}, TVnRowPlace{0, 4}},
      {"[Datei]", fcTranslation, false, D::All, {}, std::nullopt},
      {"Quit", fcTranslation, false, D::All, {}, std::nullopt},
      {"", fcAllColumns, false, D::All, {}, std::nullopt},
  };
  for (const auto &c : cases) {
    TVnRowSearch search = Search(c.Text, c.Columns, c.SkipRemoved);
    EXPECT_EQ(search.FindRow(c.Direction, c.Start), c.Found)
        << c.Text << " direction " << int(c.Direction) << " from " << c.Start.Target << "/" << c.Start.Row;
  }
}

TEST_F(VnRowSearchTest, TellsWhichColumnsMatch) {
  TVnRowSearch search = Search("file");
  EXPECT_EQ(search.MatchingColumns({0, 4}), unsigned(fcContext));
  EXPECT_EQ(search.MatchingColumns({0, 0}), unsigned(fcNative));
  EXPECT_EQ(Search("Datei").MatchingColumns({0, 0}), unsigned(fcTranslation));
  EXPECT_EQ(search.MatchingColumns({0, 99}), 0u);
}

TEST_F(VnRowSearchTest, ReplaceAllChangesEachWritableRowOnce) {
  TVnRowSearch search = Search("Datei", fcTranslation);
  const TVnReplaceSummary summary = search.ReplaceAll(TVnFindDirection::All, {}, QStringLiteral("Datei-Datei"));
  // Rows count, not occurrences; the read-only row is passed over, the
  // hidden target left alone, and no replacement is replaced again.
  EXPECT_EQ(summary.Rows, 4);
  EXPECT_EQ(summary.ReadOnlyRows, 1);
  EXPECT_FALSE(summary.Cancelled);
  EXPECT_EQ(summary.Last, (TVnRowPlace{2, 0}));
  EXPECT_EQ(Translation(0, 0), QStringLiteral("Datei-Datei öffnen"));
  EXPECT_EQ(Translation(0, 1), QStringLiteral("Datei schließen"));
  EXPECT_EQ(Translation(0, 4), QStringLiteral("Datei-Datei drucken, Datei-Datei"));
  EXPECT_EQ(Translation(1, 0), QStringLiteral("Datei"));
  EXPECT_EQ(Translation(2, 0), QStringLiteral("Neue Datei-Datei"));
  EXPECT_TRUE(FProject.Modified());
  // The current view was not what was written: the rows of other targets
  // are written all the same, with their status.
  EXPECT_EQ(FProject.Targets().GetTarget(2).TransStatus(0), TVnTransStatus::Translated);
}

TEST_F(VnRowSearchTest, ReplaceAllUpStopsAtTheFirstRow) {
  TVnRowSearch search = Search("Datei", fcTranslation);
  const TVnReplaceSummary summary = search.ReplaceAll(TVnFindDirection::Up, {0, 3}, QStringLiteral("X"));
  EXPECT_EQ(summary.Rows, 2); // rows 2 and 0 of the first target
  EXPECT_EQ(Translation(0, 4), QStringLiteral("Datei drucken, Datei"));
  EXPECT_EQ(Translation(0, 0), QStringLiteral("X öffnen"));
  EXPECT_EQ(Translation(2, 0), QStringLiteral("Neue Datei"));
}

TEST_F(VnRowSearchTest, ReplaceInRowLeavesReadOnlyAndUnmatchedRows) {
  TVnRowSearch search = Search("Datei", fcTranslation);
  EXPECT_FALSE(search.ReplaceInRow({0, 1}, QStringLiteral("X")));
  EXPECT_FALSE(search.ReplaceInRow({2, 1}, QStringLiteral("X")));
  EXPECT_FALSE(search.ReplacementOf({0, 1}, QStringLiteral("X")).has_value());
  EXPECT_FALSE(FProject.Modified());
  EXPECT_TRUE(search.ReplaceInRow({0, 0}, QStringLiteral("X")));
  EXPECT_EQ(Translation(0, 0), QStringLiteral("X öffnen"));
}

TEST_F(VnRowSearchTest, KeepGoingEndsAWalkBeforeItsNextRow) {
  TVnRowSearch search = Search("New file", fcNative);
  search.YieldIntervalMs = 0;
  int asked = 0;
  search.KeepGoing = [&] { return ++asked < 3; };
  // The match is in the last target: the walk is ended before it gets there.
  EXPECT_FALSE(search.FindRow(TVnFindDirection::All, {}).has_value());
  EXPECT_TRUE(search.Cancelled());
  EXPECT_EQ(asked, 3);
  search.KeepGoing = [] { return true; };
  EXPECT_EQ(search.FindRow(TVnFindDirection::All, {}), (TVnRowPlace{2, 0}));
  EXPECT_FALSE(search.Cancelled());
}

} // namespace
