/*
 * Tests VnAnswerValidationQuery, which answers a failed check met during a build. In every case
 * here it returns false and shows one error box with OK and Help, whose text names either the
 * current row or the target. A scripted message box set made in each test records what is shown,
 * and an optional callback stands for the grid that is asked to show the row. The last two tests
 * cover a build of native text, which goes on silently, and a check number outside the catalogue.
 */
#include "ui/shell/VnValidationQuery.h"

#include "core/VnScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using B = TVnMsgButton;

const QString kOnRow = QStringLiteral("A fatal issue prevents from building the localized file. Please fix the "
                                      "following issue on the current row: Inconsistent C, Java, .NET format string.");
const QString kInTarget = QStringLiteral("A fatal issue is found in target configuration (Characters codepage "
                                         "validation). Please fix the issue before building localized files.");

// Check 1 with a grid that shows row 4 gives the row text. Check 25 gives the target text in three
// ways: the grid is asked for row 4 but declines, the row is -1 so nothing is asked, or there is
// no hook at all.
TEST(VnValidationQuery, StopsTheBuildShowingTheRowOrNamingTheTarget) {
  const struct {
    int Check, Row;
    bool HasHook, GridShows;
    std::vector<int> Shown; // rows the grid was asked to show
    int HelpContext;
    // A reference is enough here because it binds the namespace-scope constants, which outlive the
    // array.
    const QString &Text;
  } cases[] = {
      {1, 4, true, true, {4}, hcFatalIssueOnRow, kOnRow},
      {25, 4, true, false, {4}, hcFatalIssueInTarget, kInTarget}, // the grid cannot show it
      {25, -1, true, true, {}, hcFatalIssueInTarget, kInTarget},  // the current view has no such row
      {25, 4, false, true, {}, hcFatalIssueInTarget, kInTarget},  // no grid
  };
  for (const auto &c : cases) {
    // Made fresh for each case so that Shown() holds only this case's box.
    TVnScriptedMessageBoxes messages;
    std::vector<int> shown;
    // Records each row the grid is asked to show and answers with the case's GridShows. It is
    // passed only when HasHook is set, and nullptr is passed otherwise.
    const std::function<bool(int)> showRow = [&](int row) {
      shown.push_back(row);
      return c.GridShows;
    };
    EXPECT_FALSE(VnAnswerValidationQuery(c.Check, c.Row, false, c.HasHook ? showRow : nullptr)) << c.Row;
    EXPECT_EQ(shown, c.Shown) << c.Row;
    ASSERT_EQ(messages.Shown().size(), 1) << c.Row;
    const TVnMessage &message = messages.Shown()[0];
    EXPECT_EQ(message.Text, c.Text);
    EXPECT_EQ(message.Type, TVnMsgType::Error);
    EXPECT_EQ(message.Buttons, B::OK | B::Help);
    EXPECT_EQ(message.HelpContext, c.HelpContext);
  }
}

TEST(VnValidationQuery, BuildingNativeTextGoesOnWithoutAWord) {
  TVnScriptedMessageBoxes messages;
  bool asked = false;
  // The hook would set asked, so asked staying false proves the grid is never consulted while
  // native text is built.
  EXPECT_TRUE(VnAnswerValidationQuery(1, 0, true, [&](int) { return asked = true; }));
  EXPECT_FALSE(asked);
  EXPECT_TRUE(messages.Shown().isEmpty());
}

TEST(VnValidationQuery, ACheckOutsideTheCatalogueIsNamedByNumber) {
  TVnScriptedMessageBoxes messages;
  // Check 99 has no catalogue entry, so its number shows in the text in brackets.
  EXPECT_FALSE(VnAnswerValidationQuery(99, -1, false, nullptr));
  ASSERT_EQ(messages.Shown().size(), 1);
  EXPECT_TRUE(messages.Shown()[0].Text.contains(QStringLiteral("(99)")));
}

} // namespace
