/*
 * Tests the grid's free-standing rules, the grid model over a loaded project, the marker expander
 * and the navigation history. The rules are status cycles, length-check colours and tool tips,
 * sort cycling and line breaks through the editor; they are called directly with tables of cases.
 * For model tests, the fixture loads one target of eight rows before each test, and each test
 * builds its own TVnGridModel over it. Hooks such as ValidateRow, CellColour and OnYield are set
 * on the model to drive validation filters, cell colours and interrupted refreshes. ShownContexts
 * turns what the model shows into a list of contexts, so most checks compare names and their
 * order.
 */
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridRules.h"
#include "ui/grid/VnMarkerExpander.h"
#include "ui/grid/VnNavigationHistory.h"

#include "VnGridProjectFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Reads the name column of each shown line from top to bottom, so a check covers both which rows
// are shown and in what order; a model showing nothing gives an empty list.
QStringList ShownContexts(TVnGridModel &model) {
  QStringList contexts;
  for (int i = 0; i < model.rowCount(); ++i)
    contexts << model.data(model.index(i, rfName), Qt::DisplayRole).toString();
  return contexts;
}

// Each case gives a stored text and the texts that the translation cycle and the row cycle move it
// to. An empty text becomes "fuzzy" as a translation status but "new" as a row status, "removed"
// wraps round to "new", and "odd" stays "odd" in both cycles.
TEST(VnGridRules, StatusesCycle) {
  const struct {
    const char *From, *Trans, *Row;
  } cases[] = {
      {"", "fuzzy", "new"},           {"fuzzy", "auto", "fuzzy"},         {"auto", "translated", "auto"},
      {"translated", "qaed", "translated"}, {"qaed", "ready", "qaed"},    {"ready", "fuzzy", "ready"},
      {"new", "new", "active"},       {"active", "active", "changed"},    {"changed", "changed", "removed"},
      {"removed", "removed", "new"},  {"odd", "odd", "odd"},
  };
  // As the grid writes them: a status it does not know stays as stored.
  const auto stored = [](auto next, const char *from) {
    // When the next status is Unknown, the text that was read is given back, which is how the
    // "odd" case keeps its text in both cycles.
    if (next == decltype(next)::Unknown)
      return QString::fromLatin1(from);
    // The generic lambda is called with both enum types; if constexpr compiles only the branch for
    // the type at hand, so each call picks its own text function.
    if constexpr (std::is_same_v<decltype(next), TVnRowStatus>)
      return VnRowStatusText(next);
    else
      return VnTransStatusText(next);
  };
  for (const auto &c : cases) {
    EXPECT_EQ(stored(VnNextTransStatus(VnTransStatusOf(QString::fromLatin1(c.From))), c.From), QLatin1String(c.Trans))
        << c.From;
    EXPECT_EQ(stored(VnNextRowStatus(VnRowStatusOf(QString::fromLatin1(c.From))), c.From), QLatin1String(c.Row)) << c.From;
  }
}

// Both texts are runs of one letter, so only their lengths count, and the allowance is 20%. 15
// against 10 is 50% longer and gets the light colour, while 30 and 100 get the same deeper one. 12
// against 10 is exactly 20% and gets none, and so do a disabled check and an empty native text.
TEST(VnGridRules, LengthCheckColoursGrowDeeperAndStopAtTwiceTheThreshold) {
  const struct {
    int Native, Translation;
    bool Enabled;
    int Red, Green; // -1: no colour
  } cases[] = {
      {10, 15, true, 182, 216}, {10, 30, true, 111, 168}, {10, 100, true, 111, 168},
      {10, 12, true, -1, -1},   {10, 15, false, -1, -1},  {0, 15, true, -1, -1},
  };
  for (const auto &c : cases) {
    const auto colour =
        VnLengthCheckColour(QString(c.Native, QLatin1Char('a')), QString(c.Translation, QLatin1Char('b')), {c.Enabled, 20});
    if (c.Red < 0) {
      EXPECT_FALSE(colour.has_value()) << c.Translation;
      continue;
    }
    // ASSERT ends this case before the dereference when no colour came back.
    ASSERT_TRUE(colour.has_value()) << c.Translation;
    // Blue is 255 in every expected colour; only red and green deepen.
    EXPECT_EQ(*colour, QColor(c.Red, c.Green, 255)) << c.Translation;
  }
  // A negative allowance counts as none, instead of dividing by zero.
  for (int percent : {-90, -95, -100, 0})
    EXPECT_EQ(VnLengthCheckColour(QStringLiteral("aaaaaaaaaa"), QString(15, QLatin1Char('b')), {true, percent}),
              QColor(182, 216, 255))
        << percent;
}

// Whenever the check colours a cell, the meaning text must not read as within the allowance.
// "abcd" against "abc" is 33.3% longer and is reported as 34% against 33%. "Offen" against "Open"
// is 5/4, so 25%. A negative allowance of -5 is reported as 0%.
TEST(VnGridRules, ALengthCheckToolTipAgreesWithItsColour) {
  const struct {
    const char *Native, *Translation;
    int Percent;
    const char *Meaning;
  } cases[] = {
      // A third longer than allowed by a third: coloured, so it must not read as within.
      {"abc", "abcd", 33, "The translation is 34% longer than the native text; the length check allows 33%."},
      {"Open", "Offen", 20, "The translation is 25% longer than the native text; the length check allows 20%."},
      {"ab", "abc", -5, "The translation is 50% longer than the native text; the length check allows 0%."},
  };
  for (const auto &c : cases) {
    const TVnLengthCheck check{true, c.Percent};
    const QString native = QString::fromUtf8(c.Native), translation = QString::fromUtf8(c.Translation);
    // Every case is coloured, so each expected meaning describes a coloured cell.
    EXPECT_TRUE(VnLengthCheckColour(native, translation, check).has_value()) << c.Native;
    EXPECT_EQ(VnLengthCheckMeaning(native, translation, check), QString::fromUtf8(c.Meaning)) << c.Native;
  }
}

// A double-click on the sorted column moves it from ascending to descending to unsorted (column
// -1); a double-click on another column starts that column ascending, whatever the current state
// is.
TEST(VnGridRules, HeaderDoubleClicksCycleTheSortAndEditorTextKeepsItsCharacters) {
  const struct {
    TVnSortState From;
    int Column;
    TVnSortState To;
  } cases[] = {
      {{-1, false}, 2, {2, false}}, {{2, false}, 2, {2, true}}, {{2, true}, 2, {-1, false}}, {{2, true}, 1, {1, false}}};
  for (const auto &c : cases)
    EXPECT_EQ(VnNextSort(c.From, c.Column), c.To) << c.From.Column << c.Column;
  // Line breaks come back as stored; no-break spaces and middle dots stay.
  EXPECT_EQ(VnLineBreaks(QStringLiteral("a\r\nb\rc\nd\u2028e\r")),
            (QStringList{"\r\n", "\r", "\n", QString(QChar(0x2028)), "\r"}));
  // Each case fills the editor with Stored, appends Typed and expects VnTextFromEditor to give
  // back Written, with the stored breaks in their order. Lines beyond the stored breaks take
  // Style, so "x" plus one new line becomes "x\r\ny".
  const struct {
    const char *Stored;  // what the editor was filled with
    const char *Typed;   // appended in the editor, "|" for a new line
    const char *Style;   // the break new lines get
    const char *Written;
  } breakCases[] = {
      {"a\u00A0b\r\nl\u00B7l", "", "\r\n", "a\u00A0b\r\nl\u00B7l"},
      {"a\rb", "!", "\n", "a\rb!"},                  // a lone CR stays one
      {"a\r\nb\nc", "!", "\r\n", "a\r\nb\nc!"},     // mixed breaks stay mixed
      {"a\u2028b", "", "\n", "a\u2028b"},
      {"a\nb", "|c", "\n", "a\nb\nc"},               // one more line: all take the style
      {"a\r\nb", "|c", "\r\n", "a\r\nb\r\nc"},
      {"x", "|y", "\r\n", "x\r\ny"},
  };
  for (const auto &c : breakCases) {
    const QString stored = QString::fromUtf8(c.Stored);
    // The editor holds one separator per break.
    QString raw = VnTextForEditor(stored) + QString::fromUtf8(c.Typed).replace(QLatin1Char('|'), QChar::ParagraphSeparator);
    // Any CR or LF still in the text also becomes a paragraph separator, so the raw text holds
    // breaks only in the form the editor uses.
    for (QChar &ch : raw)
      if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
        ch = QChar::ParagraphSeparator;
    // The stored text's own breaks are passed in so that they can be given back one for one.
    EXPECT_EQ(VnTextFromEditor(raw, VnLineBreaks(stored), QString::fromUtf8(c.Style)), QString::fromUtf8(c.Written))
        << c.Stored << " + " << c.Typed;
  }
}

// Eight rows in one target. The first extra string holds row attributes and the second holds
// translation attributes. Row 1 is read-only with no translation, row 2 has a row comment, and row
// 3 is removed. Rows 4 and 5 have texts that differ only in case, and rows 6 and 7 have identical
// texts.
class VnGridModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    VnLoadTestProject(FProject, VnTestTargetXml(
                                    "a.rc", {
                                                {"Form1", "Open", "Offen", "status=\"new\"", "status=\"fuzzy\""},
                                                {"Form1.Button1", "xABCy", "", "readonly=\"yes\""},
                                                {"Form10.Label", "CAPS", "KAPPE", "comment=\"c\"", "status=\"ready\""},
                                                {"Gone", "Gone", "Weg", "status=\"removed\""},
                                                {"Other", "Same", "Eins", "status=\"changed\""},
                                                {"Other2", "same", "eins", "", "comment=\"tc\""},
                                                {"Other3", "Twin", "T"},
                                                {"Other4", "Twin", "T"},
                                            }));
  }
  // SetUp loads this project again for every test, so writes made in one test do not reach
  // another.
  TVnV7Project FProject;
};

// Each case sets every filter afresh. The prefix "form1" keeps Form1 and Form1.Button1 but not
// Form10.Label. Text filters match without regard to case. The removed row Gone is never shown,
// even when the filter text matches it.
TEST_F(VnGridModelTest, VisibilityFollowsPrefixFiltersAndRemovedRows) {
  const struct {
    const char *Prefix, *Filter;
    int Column, RowBits, TransBits;
    bool ReadOnly, Commented, Caps;
    const char *Shown;
  } cases[] = {
      {"", "", 1, 0, 0, false, false, false, "Form1 Form1.Button1 Form10.Label Other Other2 Other3 Other4"},
      {"form1", "", 1, 0, 0, false, false, false, "Form1 Form1.Button1"},
      {"", "abc", 1, 0, 0, false, false, false, "Form1.Button1"},
      {"", "eins", 2, 0, 0, false, false, false, "Other Other2"},
      {"", "", 1, 0b0101, 0, false, false, false, "Form1.Button1 Form10.Label Other2 Other3 Other4"},
      {"", "", 1, 0, 0b10001, false, false, false, "Form1.Button1 Other Other2 Other3 Other4"},
      {"", "", 1, 0, 0, true, false, false, "Form1 Form10.Label Other Other2 Other3 Other4"},
      {"", "", 1, 0, 0, false, true, false, "Form10.Label Other2"},
      {"", "", 1, 0, 0, false, false, true, "Form10.Label"},
      {"", "gone", 1, 0, 0, false, false, false, ""},
  };
  TVnGridModel model(FProject);
  for (const auto &c : cases) {
    TVnFilterConfig &filter = model.FilterConfig();
    model.SetContextPrefix(QLatin1String(c.Prefix), false);
    filter.SetFilteringColumn(c.Column);
    filter.SetRowFilterInt(c.RowBits);
    filter.SetTranslationFilterInt(c.TransBits);
    filter.SetReadOnlyFilter(c.ReadOnly);
    filter.SetCommentedRowsFilter(c.Commented);
    filter.SetCapsFilter(c.Caps);
    filter.SetFilter(QLatin1String(c.Filter));
    EXPECT_EQ(ShownContexts(model).join(QLatin1Char(' ')), QLatin1String(c.Shown)) << c.Prefix << "/" << c.Filter;
    // The removed row is counted whatever the other filters hide.
    EXPECT_EQ(model.RemovedCount(), 1);
  }
}

// ValidateRow is given a project row and returns 2 for an error, 1 for a warning and 0 for a pass.
// Each filter keeps only the rows with its result, and both filters together keep both rows.
TEST_F(VnGridModelTest, ValidationFiltersKeepRowsWithTheChosenResults) {
  TVnGridModel model(FProject);
  // Without the engine the filters pass every row.
  model.FilterConfig().SetValidationErrorsFilter(true);
  // Seven of the eight rows are shown; the removed one is left out.
  EXPECT_EQ(model.rowCount(), 7);
  // Row 4 has an error, row 5 a warning, the rest pass.
  model.ValidateRow = [](int row) { return row == 4 ? 2 : row == 5 ? 1 : 0; };
  const struct {
    bool Errors, Warnings;
    const char *Shown;
  } cases[] = {{true, false, "Other"}, {false, true, "Other2"}, {true, true, "Other Other2"}};
  for (const auto &c : cases) {
    model.FilterConfig().SetValidationErrorsFilter(c.Errors);
    model.FilterConfig().SetValidationWarnsFilter(c.Warnings);
    EXPECT_EQ(ShownContexts(model).join(QLatin1Char(' ')), QLatin1String(c.Shown));
  }
}

TEST_F(VnGridModelTest, SameNativeFilterKeepsGroupsWhoseTranslationsDiffer) {
  TVnGridModel model(FProject);
  model.FilterConfig().SetSameNativeFilter(true);
  // "Same"/"same" differ in case in both texts: shown. The two "Twin" rows agree: hidden.
  EXPECT_EQ(ShownContexts(model), (QStringList{"Other", "Other2"}));
}

// The filter "o" on the name column matches every context without regard to case, so all seven
// shown rows take part in each order; column -1 brings back project order.
TEST_F(VnGridModelTest, SortingCyclesAscendingDescendingAndProjectOrder) {
  TVnGridModel model(FProject);
  model.FilterConfig().SetFilter(QStringLiteral("o"));
  model.FilterConfig().SetFilteringColumn(rfName);
  model.SetSortColumn(rfNative, Qt::AscendingOrder);
  // Equal texts ("Twin") keep project order, next to each other.
  const QStringList ascending = ShownContexts(model);
  EXPECT_EQ(ascending.indexOf(QStringLiteral("Other3")) + 1, ascending.indexOf(QStringLiteral("Other4")));
  EXPECT_LT(ascending.indexOf(QStringLiteral("Form10.Label")), ascending.indexOf(QStringLiteral("Form1"))); // CAPS < Open
  model.SetSortColumn(rfName, Qt::DescendingOrder);
  EXPECT_EQ(ShownContexts(model),
            (QStringList{"Other4", "Other3", "Other2", "Other", "Form10.Label", "Form1.Button1", "Form1"}));
  model.SetSortColumn(-1, Qt::AscendingOrder);
  EXPECT_EQ(ShownContexts(model),
            (QStringList{"Form1", "Form1.Button1", "Form10.Label", "Other", "Other2", "Other3", "Other4"}));
}

// With a 20% allowance, the read-only row's native cell is grey (192,192,192) and Form1's
// translation is coloured while its native cell is not. The comment mark sits only on the native
// cell of the row that has a row comment.
TEST_F(VnGridModelTest, CellsCarryColoursCommentMarksAndCaptions) {
  TVnGridModel model(FProject);
  model.SetLengthCheck({true, 20});
  model.RefreshView();
  const int form1 = model.PositionOfRow(0), button = model.PositionOfRow(1), caps = model.PositionOfRow(2);
  EXPECT_EQ(model.data(model.index(button, rfNative), Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
  // "Offen" is 5/4 of "Open": within 1.2? No: 1.25 > 1.2 gives a light blue.
  EXPECT_EQ(model.data(model.index(form1, rfTranslation), Qt::BackgroundRole).value<QColor>(),
            *VnLengthCheckColour(QStringLiteral("Open"), QStringLiteral("Offen"), {true, 20}));
  EXPECT_FALSE(model.data(model.index(form1, rfNative), Qt::BackgroundRole).isValid());
  EXPECT_TRUE(model.data(model.index(caps, rfNative), TVnGridModel::CommentRole).toBool());
  EXPECT_FALSE(model.data(model.index(caps, rfTranslation), TVnGridModel::CommentRole).toBool());
  // The read-only row refuses edits in its translation cell; Form1's translation cell accepts
  // them.
  EXPECT_FALSE(model.flags(model.index(button, rfTranslation)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(model.index(form1, rfTranslation)) & Qt::ItemIsEditable);
  // The fixture's languages give 14 columns, and column 13 is headed as the French preview; a
  // project without targets has 12 columns.
  EXPECT_EQ(model.columnCount(), 14);
  EXPECT_EQ(model.headerData(rfTranslation, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Translation (German)"));
  EXPECT_EQ(model.headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Preview (French)"));
  EXPECT_EQ(model.headerData(rfRowStatus, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Row Status"));
  // The hook is given the project row, so row 4 (Other) is found below through PositionOfRow; only
  // its native column (1) is coloured red.
  model.CellColour = [](int row, int column, bool) -> std::optional<TVnCellColouring> {
    if (row == 4 && column == 1)
      return TVnCellColouring{Qt::red, QStringLiteral("A fatal issue.")};
    return std::nullopt;
  };
  EXPECT_EQ(model.data(model.index(model.PositionOfRow(4), rfNative), Qt::BackgroundRole).value<QColor>(),
            QColor(Qt::red));
  // Every colour says in the tool tip what it means, and keeps its text readable on any palette.
  const struct {
    int Line, Column;
    const char *Tip;
  } tips[] = {
      {button, rfNative, "xABCy\n\nRead-only row: its texts are not to be translated or changed."},
      {form1, rfTranslation, "Offen\n\nThe translation is 25% longer than the native text; the length check allows 20%."},
      {model.PositionOfRow(4), rfNative, "Same\n\nA fatal issue."},
      {form1, rfNative, "Open"},
  };
  // A coloured cell's tool tip is its text, a blank line and the meaning; a cell without colour
  // shows its text alone. A foreground colour is given exactly when a background colour is.
  for (const auto &t : tips) {
    const QModelIndex cell = model.index(t.Line, t.Column);
    EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString(), QString::fromUtf8(t.Tip)) << t.Tip;
    EXPECT_EQ(model.data(cell, Qt::ForegroundRole).isValid(), model.data(cell, Qt::BackgroundRole).isValid()) << t.Tip;
  }
}

TEST_F(VnGridModelTest, EditsGoBackVerbatimAndStatusesToggle) {
  TVnGridModel model(FProject);
  model.RefreshView();
  // Row 4 (Other) is edited, and its translation status becomes translated on the write.
  const QModelIndex cell = model.index(model.PositionOfRow(4), rfTranslation);
  // A real middle dot, as in Catalan "l·l", is text, not a whitespace symbol.
  ASSERT_TRUE(model.setData(cell, QStringLiteral("col·lecció amb espai"), Qt::EditRole));
  EXPECT_EQ(FProject.GetRowValue(4, rfTranslation), QStringLiteral("col·lecció amb espai"));
  EXPECT_EQ(FProject.GetRowValue(4, rfTransStatus), QStringLiteral("translated"));
  // Writing the same text again changes nothing and returns false.
  EXPECT_FALSE(model.setData(cell, QStringLiteral("col·lecció amb espai"), Qt::EditRole));
  // The first flag cycles row statuses and the second cycles translation statuses. Row 0 goes from
  // new to active and from fuzzy to auto. Row 2 goes from no row status to new and from ready to
  // fuzzy. Row 4 goes from translated to qaed.
  model.ToggleStatuses({0, 2, 4}, true, true);
  EXPECT_EQ(FProject.GetRowValue(0, rfRowStatus), QStringLiteral("active"));
  EXPECT_EQ(FProject.GetRowValue(0, rfTransStatus), QStringLiteral("auto"));
  EXPECT_EQ(FProject.GetRowValue(2, rfRowStatus), QStringLiteral("new"));
  EXPECT_EQ(FProject.GetRowValue(2, rfTransStatus), QStringLiteral("fuzzy"));
  EXPECT_EQ(FProject.GetRowValue(4, rfTransStatus), QStringLiteral("qaed"));
  model.SetReadOnly(0, true);
  EXPECT_TRUE(model.IsReadOnly(0));
  // A status written in capitals is stored in lower case.
  model.WriteCell(0, rfTransStatus, QStringLiteral("READY"));
  EXPECT_EQ(FProject.GetRowValue(0, rfTransStatus), QStringLiteral("ready"));
}

// Toggling three rows and writing two cells each send exactly one CellWritten and one dataChanged.
// The toggle's CellWritten carries -1 as its first argument, and the write carries its column as
// its second.
TEST_F(VnGridModelTest, WritesToManyRowsNotifyOnce) {
  TVnGridModel model(FProject);
  model.RefreshView();
  QSignalSpy written(&model, &TVnGridModel::CellWritten);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.ToggleStatuses({0, 4, 5}, false, true);
  model.WriteCells({0, 4}, rfMaxLength, QStringLiteral("9"));
  ASSERT_EQ(written.count(), 2);
  EXPECT_EQ(written[0][0].toInt(), -1);
  EXPECT_EQ(written[1][1].toInt(), int(rfMaxLength));
  EXPECT_EQ(changed.count(), 2);
  // Row 5 had no translation status; the toggle gives it fuzzy.
  EXPECT_EQ(FProject.GetRowValue(5, rfTransStatus), QStringLiteral("fuzzy"));
  EXPECT_EQ(FProject.GetRowValue(4, rfMaxLength), QStringLiteral("9"));
  // A removed row has no line, and ProjectRow undoes PositionOfRow.
  EXPECT_EQ(model.PositionOfRow(3), -1); // removed, not shown
  EXPECT_EQ(model.ProjectRow(model.PositionOfRow(7)), 7);
}

// The cases run in order on row 6 (Other3), whose translation "T" has no status yet. The first
// write sets translated and is news; a second write leaves translated in place and is not.
// Comments, widths and row statuses alone bring no news, while three toggled rows bring exactly
// one.
TEST_F(VnGridModelTest, ProgressNewsComesOnceAndOnlyWhenAStatusOrTheReadOnlyMarkMoved) {
  TVnGridModel model(FProject);
  model.RefreshView();
  QSignalSpy progress(&model, &TVnGridModel::ProgressChanged);
  const struct {
    const char *What;
    std::function<void()> Write;
    int News;
  } cases[] = {
      {"a comment", [&] { model.WriteCell(6, rfRowComment, QStringLiteral("c")); }, 0},
      {"a first translation", [&] { model.WriteCell(6, rfTranslation, QStringLiteral("Zwilling")); }, 1},
      {"another text, already translated", [&] { model.WriteCell(6, rfTranslation, QStringLiteral("Z")); }, 0},
      {"the read-only mark", [&] { model.SetReadOnly(6, true); }, 1},
      {"statuses of three rows", [&] { model.ToggleStatuses({0, 4, 5}, false, true); }, 1},
      {"row statuses only", [&] { model.ToggleStatuses({0, 4, 5}, true, false); }, 0},
      {"a width for two rows", [&] { model.WriteCells({0, 4}, rfMaxLength, QStringLiteral("9")); }, 0},
  };
  for (const auto &c : cases) {
    // The spy is cleared for each case, so each count covers a single write.
    progress.clear();
    c.Write();
    EXPECT_EQ(progress.count(), c.News) << c.What;
  }
}

// French is added as a second language. While a TVnUpdateScope holds back the project's
// notifications, any change that alters what the lines stand for makes setData refuse the edit.
TEST_F(VnGridModelTest, AnEditOfLinesThatNoLongerStandForTheirRowsIsRefused) {
  FProject.Languages().Add(QStringLiteral("fr"));
  TVnGridModel model(FProject);
  model.RefreshView();
  const QModelIndex cell = model.index(0, rfTranslation);
  // The views have not heard yet: their lines still stand for the rows in German.
  const auto held = [&](const std::function<void()> &change) {
    TVnUpdateScope update(FProject);
    change();
    return model.setData(cell, QStringLiteral("typed"), Qt::EditRole);
  };
  EXPECT_FALSE(held([&] { FProject.Languages().SetItemIndex(1); }));
  // This is read with French current: nothing was written into it.
  EXPECT_EQ(FProject.GetRowValue(0, rfTranslation), QString());
  FProject.Languages().SetItemIndex(0);
  model.RefreshView();
  EXPECT_FALSE(held([&] { FProject.RemoveRemovedRows(); })); // the rows moved up
  model.RefreshView();
  // After the refresh, the same line takes the edit and replaces "Offen" in row 0.
  EXPECT_TRUE(model.setData(model.index(0, rfTranslation), QStringLiteral("typed"), Qt::EditRole));
  EXPECT_EQ(FProject.GetRowValue(0, rfTranslation), QStringLiteral("typed"));
}

// In fatal mode, the tester aborts on any break of QAbstractItemModel's rules through a refresh, a
// filter, a sort, an edit and a project cleared with no current target.
TEST_F(VnGridModelTest, PassesTheModelTesterThroughRefreshesAndEdits) {
  TVnGridModel model(FProject);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.RefreshView();
  model.FilterConfig().SetFilter(QStringLiteral("o"));
  model.SetSortColumn(rfNative, Qt::DescendingOrder);
  model.setData(model.index(0, rfTranslation), QStringLiteral("x"), Qt::EditRole);
  FProject.Targets().SetItemIndex(-1);
  FProject.Clear();
  FProject.Update(TVnUpdateKind::Content, false);
  EXPECT_EQ(model.rowCount(), 0);
}

// With no targets there are no rows and 12 columns, two fewer than in the fixture's project.
TEST(VnGridModel, AProjectWithoutTargetsShowsNoRows) {
  TVnV7Project project;
  VnLoadTestProject(project, "");
  TVnGridModel model(project);
  model.RefreshView();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 12);
}

// OnYield runs at each yield point, and with an interval of 0 that is every row. The first yield
// sets the filter to "an", the running refresh ends, and the refresh that follows shows only
// banana.
TEST(VnGridModel, AFilterChangeDuringARefreshEndsItAndTheNewOneWins) {
  TVnV7Project project;
  VnLoadTestProject(project, VnTestTargetXml("a.rc", {{"a", "apple"}, {"b", "banana"}, {"c", "cherry"}}));
  TVnGridModel model(project);
  int yields = 0;
  model.OnYield = [&] {
    if (yields++ == 0)
      model.FilterConfig().SetFilter(QStringLiteral("an"));
  };
  // Yield at every row: the first refresh is interrupted by the new filter text.
  model.SetYieldInterval(0);
  model.RefreshView();
  EXPECT_FALSE(model.Refreshing());
  EXPECT_EQ(ShownContexts(model), QStringList{"b"});
}

// The switch to target 1 happens only once, from the first yield of the refresh that Update
// started; the grid must still end up showing target 1's single row.
TEST(VnGridModel, ATargetChosenWhileTheProjectNotifiesStillReachesTheGrid) {
  TVnV7Project project;
  VnLoadTestProject(project, VnTestTargetXml("a.rc", {{"a", "apple"}, {"b", "banana"}}) +
                                 VnTestTargetXml("b.rc", {{"c", "cherry"}}));
  TVnGridModel model(project);
  model.SetYieldInterval(0);
  bool switched = false;
  model.OnYield = [&] {
    // The project does not notify again while it notifies: no refresh follows.
    if (!switched)
      project.Targets().SetItemIndex(1);
    switched = true;
  };
  project.Update(TVnUpdateKind::Content, false);
  EXPECT_EQ(ShownContexts(model), QStringList{"c"});
}

// FindRow maps a context to its row, or -1 when the context is unknown; RowValue gives the native
// text or the empty translation.
TEST(VnMarkerExpander, ExpandsLinksAndReadOnlyFragmentsWithoutLooping) {
  // Rows: 0 "A" links to B, 1 "B" links back to A, 2 "Empty" has no translation.
  const QStringList contexts{"A", "B", "Empty"};
  const QStringList natives{"a {[vnz.link]:B}", "b {[vnz.link]:A}", "native of empty"};
  const QStringList translations{"", "", ""};
  TVnMarkerExpander expander;
  expander.FindRow = [&](const QString &context) { return int(contexts.indexOf(context)); };
  expander.RowValue = [&](int row, TVnRowField kind) { return kind == rfNative ? natives[row] : translations[row]; };
  // A link to a row with an empty translation expands to that row's native text, and an unknown
  // link stays as typed. A links to B, which links back to A; the inner link back to A is left
  // unexpanded, so expansion ends. An unknown marker and an unclosed one stay as text.
  const struct {
    const char *Text;
    TVnRowField Kind;
    const char *Expanded;
  } cases[] = {
      {"say {[vnz.readonly]:4869}!", rfNative, "say <vnz>Hi</vnz>!"},
      {"{[vnz.link]:Empty}", rfTranslation, "<vnz>native of empty</vnz>"},
      {"{[vnz.link]:Nowhere} x", rfNative, "{[vnz.link]:Nowhere} x"},
      {"{[vnz.link]:A}", rfNative, "<vnz>a <vnz>b {[vnz.link]:A}</vnz></vnz>"},
      {"{[vnz.other]} {[vnz.readonly]:4869", rfNative, "{[vnz.other]} {[vnz.readonly]:4869"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(expander.Expand(QString::fromUtf8(c.Text), c.Kind), QString::fromUtf8(c.Expanded)) << c.Text;
  // Each fragment gives a start, a length, a flag, a context and a marker. "<vnz>native of
  // empty</vnz>" spans 5+15+6 = 26 characters from 0 and the dash sits at 26. The read-only
  // fragment starts at 27 with a length of 5+2+6 = 13. The flag is true for the link only.
  QList<TVnExpandedFragment> fragments;
  expander.Expand(QStringLiteral("{[vnz.link]:Empty}-{[vnz.readonly]:4869}"), rfTranslation, &fragments);
  EXPECT_EQ(fragments, (QList<TVnExpandedFragment>{{0, 26, true, "Empty", "{[vnz.link]:Empty}"},
                                                    {27, 13, false, "", "{[vnz.readonly]:4869}"}}));
  // Only the markers that expand are shown ones.
  EXPECT_EQ(expander.ShownMarkers(QStringLiteral("{[vnz.link]:Nowhere} {[vnz.readonly]:4869}{[vnz.link]:Empty}"), rfNative),
            (QList<TVnShownMarker>{{"{[vnz.readonly]:4869}", "<vnz>Hi</vnz>"},
                                   {"{[vnz.link]:Empty}", "<vnz>native of empty</vnz>"}}));
  // An unknown context gives the "<no text>" placeholder.
  EXPECT_EQ(expander.LinkedText(QStringLiteral("Nowhere"), rfTranslation), QStringLiteral("<no text>"));
  EXPECT_EQ(expander.MissingLinkedTexts(QStringLiteral("x {[vnz.link]:Empty}")), QStringLiteral(" native of empty"));
}

// Restore turns each <vnz> fragment back into a marker: first by the shown text it matches,
// otherwise by order from the native fallback. A nested fragment counts as one, a fragment past
// the last marker stays as text, and an unclosed fragment is left alone.
TEST(VnMarkerExpander, RestoreTurnsFragmentsBackIntoTheMarkersTheyWereShownFor) {
  // The native text "{[vnz.link]:A} and {[vnz.readonly]:4869}" as the fallback.
  const QList<TVnShownMarker> native{{"{[vnz.link]:A}", "<vnz>Alpha</vnz>"}, {"{[vnz.readonly]:4869}", "<vnz>Hi</vnz>"}};
  // A translation that has its placeholders the other way round.
  const QList<TVnShownMarker> swapped{{"{[vnz.link]:B}", "<vnz>Bt</vnz>"}, {"{[vnz.link]:A}", "<vnz>At</vnz>"}};
  const QList<TVnShownMarker> readOnly{{"{[vnz.readonly]:4869}", "<vnz>Hi</vnz>"}};
  const struct {
    const char *Edited;
    QList<TVnShownMarker> Shown, Fallback;
    const char *Stored;
    bool Kept = true;
  } cases[] = {
      // Nothing shown: the native markers, by text, else in order.
      {"<vnz>Alpha</vnz> und <vnz>Hi</vnz>", {}, native, "{[vnz.link]:A} und {[vnz.readonly]:4869}"},
      {"<vnz>Hi</vnz> vor <vnz>Alpha</vnz>", {}, native, "{[vnz.readonly]:4869} vor {[vnz.link]:A}"},
      {"<vnz>x <vnz>nested</vnz></vnz>!", {}, native, "{[vnz.link]:A}!"},
      {"no fragments · here", {}, native, "no fragments · here"},
      {"<vnz>1</vnz><vnz>2</vnz><vnz>3</vnz>", {}, native, "{[vnz.link]:A}{[vnz.readonly]:4869}<vnz>3</vnz>"},
      {"<vnz>open", {}, native, "<vnz>open"},
      // Reordered placeholders keep their own markers, however they move.
      {"<vnz>Bt</vnz> von <vnz>At</vnz>!", swapped, native, "{[vnz.link]:B} von {[vnz.link]:A}!"},
      {"<vnz>At</vnz> von <vnz>Bt</vnz>", swapped, native, "{[vnz.link]:A} von {[vnz.link]:B}"},
      // An edited link text keeps its marker; a copy stands for the same one.
      {"<vnz>Bx</vnz> von <vnz>At</vnz>", swapped, native, "{[vnz.link]:B} von {[vnz.link]:A}"},
      {"<vnz>At</vnz> <vnz>At</vnz>", swapped, native, "{[vnz.link]:A} {[vnz.link]:A}"},
      // A fragment beyond those shown, copied from the native text.
      {"<vnz>Bt</vnz> <vnz>Hi</vnz> <vnz>At</vnz>", swapped, native,
       "{[vnz.link]:B} {[vnz.readonly]:4869} {[vnz.link]:A}"},
      // A marker the native text lacks; unexpanded markers are no fragments.
      {"<vnz>Hi</vnz>?", readOnly, {}, "{[vnz.readonly]:4869}?"},
      {"{[vnz.link]:Gone} <vnz>Hi</vnz>!", readOnly, {}, "{[vnz.link]:Gone} {[vnz.readonly]:4869}!"},
      // A read-only fragment that was changed or lost.
      {"<vnz>H</vnz>", readOnly, {}, "{[vnz.readonly]:4869}", false},
      {"gone", readOnly, native, "gone", false},
  };
  for (const auto &c : cases) {
    // kept starts as the opposite of the expected value, so the check proves that Restore set it.
    bool kept = !c.Kept;
    EXPECT_EQ(TVnMarkerExpander::Restore(QString::fromUtf8(c.Edited), c.Shown, c.Fallback, &kept),
              QString::fromUtf8(c.Stored))
        << c.Edited;
    EXPECT_EQ(kept, c.Kept) << c.Edited;
  }
}

// Four records leave the position at 3. Move(-2) goes to 1, with entry 0 behind and entries 3 and
// 2 ahead. A move past the end returns nullptr and leaves the position as it was. Records made
// while recording is off are dropped.
TEST(VnNavigationHistory, RecordsTruncatesAndMoves) {
  TVnNavigationHistory history;
  auto item = [](int position) { return TVnTreeNavigationItem{position, 0, {}}; };
  for (int i = 0; i < 4; ++i)
    history.Record(item(i));
  EXPECT_EQ(history.Position(), 3);
  ASSERT_NE(history.Move(-2), nullptr);
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(history.BackList(), QList<TVnTreeNavigationItem>{item(0)});
  EXPECT_EQ(history.ForwardList(), (QList<TVnTreeNavigationItem>{item(3), item(2)}));
  EXPECT_EQ(history.Move(5), nullptr);
  EXPECT_EQ(history.Position(), 1);
  history.SetRecording(false);
  history.Record(item(9));
  EXPECT_EQ(history.Count(), 4);
  history.SetRecording(true);
  history.Record(item(7)); // a new step drops the forward entries
  // Entries 2 and 3 are dropped and 7 is added, leaving 0, 1 and 7.
  EXPECT_EQ(history.Count(), 3);
  EXPECT_TRUE(history.ForwardList().isEmpty());
  history.Move(-1);
  // Truncate drops the entries after position 1, leaving two.
  history.Truncate();
  EXPECT_EQ(history.Count(), 2);
  history.Clear();
  // A cleared history has position -1, and no move is possible.
  EXPECT_EQ(history.Position(), -1);
  EXPECT_EQ(history.Move(-1), nullptr);
}

} // namespace
