#include "tools/VnApplyExcludes.h"

#include "tools/VnExcludeMatcher.h"
#include "tools/VnExcludeRules.h"

#include "project/VnV7Project.h"

#include "core/VnWildcard.h"
#include "core/VnXml.h"

#include "VnExcludeFixture.h"

#include <gtest/gtest.h>

namespace {

// What is left of the rows: string rows by name, custom rows as name=native.
QString RowsLeft(TVnV7Project &project) {
  QStringList rows;
  for (pugi::xml_node target : project.Root().child("targets").children("target")) {
    for (pugi::xml_node row : target.child("stringdata").children("row"))
      rows << VnXmlAttr(row, "name");
    for (pugi::xml_node row : target.child("customdata").children("row"))
      rows << VnXmlAttr(row, "name") + QLatin1Char('=') + VnXmlText(row.child("native"));
  }
  return rows.join(QLatin1Char(' '));
}

struct TApplyCase {
  const char *excludes; // the "excludes" element
  const char *left;     // RowsLeft afterwards
};

void ExpectApplied(const TApplyCase &c, int line) {
  TVnV7Project project;
  VnLoadExcludeProject(project, c.excludes);
  TVnExcludeCounts counts;
  ApplyExcludes(project, true, counts);
  EXPECT_EQ(RowsLeft(project).toStdString(), std::string(c.left)) << "case " << line << ": " << c.excludes;
}

// Rows of the fixture: one.rc holds s-empty (""), s-marks ("{[vnz.a]}{[vnz.b]}"),
// s-tab ("{[vnz.a]}\t{[vnz.b]}"), s-blank ("{[vnz.a]} {[vnz.b]}"), s-spaces ("   "),
// s-open ("Open"), Menu.File ("File"), Menu.Edit ("edit"), and custom rows
// c-empty ("") and c-marks ("{[vnz.a]}"); two.txt holds t-open ("OPEN"), t-spaces ("  ").
constexpr const char *kAll = "s-empty s-marks s-tab s-blank s-spaces s-open Menu.File Menu.Edit "
                             "c-empty=\"\" c-marks=\"{[vnz.a]}\" t-open t-spaces";

TEST(VnApplyExcludes, SystemWideRulesDeleteStringRowsAndEmptyCustomRows) {
  const TApplyCase cases[] = {
      {"<excludes/>", kAll},
      {R"(<excludes emptynative="True"/>)",
       "s-marks s-tab s-blank s-spaces s-open Menu.File Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" "
       "t-open t-spaces"},
      // Only markers; tabs between them count only with "allowspace", blanks never.
      {R"(<excludes internalplaceholders="True"/>)",
       "s-empty s-tab s-blank s-spaces s-open Menu.File Menu.Edit c-empty=\"\" c-marks=\"\" t-open "
       "t-spaces"},
      {R"(<excludes internalplaceholders="True" allowspace="True"/>)",
       "s-empty s-blank s-spaces s-open Menu.File Menu.Edit c-empty=\"\" c-marks=\"\" t-open t-spaces"},
      // "allowspace" alone does nothing.
      {R"(<excludes allowspace="True"/>)", kAll},
      // A user set of the blank: texts of blanks only; an empty text is not decided here.
      {R"(<excludes userset="True" printable="" unprintable="#32"/>)",
       "s-empty s-marks s-tab s-blank s-open Menu.File Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" t-open"},
      {R"(<excludes userset="True" printable="" unprintable=""/>)", kAll},
      // Printable characters as typed, with their case.
      {R"(<excludes userset="True" printable="Openl" unprintable=""/>)",
       "s-empty s-marks s-tab s-blank s-spaces Menu.File Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" "
       "t-open t-spaces"},
      {R"(<excludes userset="False" printable=" " unprintable="#32"/>)", kAll},
      // Unreadable booleans read as false.
      {R"(<excludes emptynative="maybe"/>)", kAll},
  };
  for (const TApplyCase &c : cases)
    ExpectApplied(c, int(&c - cases));
}

TEST(VnApplyExcludes, RowRulesMatchByContextOrNativeExactlyOrAsPatterns) {
  const TApplyCase cases[] = {
      // Exact native text, without regard to case, in every target when global.
      {R"(<excludes><exclude type="native" global="True">open</exclude></excludes>)",
       "s-empty s-marks s-tab s-blank s-spaces Menu.File Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" "
       "t-spaces"},
      // A per-file rule: the target's file name part, without regard to case.
      {R"(<excludes><exclude type="native" global="False" filename="ONE.RC">open</exclude></excludes>)",
       "s-empty s-marks s-tab s-blank s-spaces Menu.File Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" "
       "t-open t-spaces"},
      // A file no target has, or no file at all: the rule never applies.
      {R"(<excludes><exclude type="native" filename="three.rc">open</exclude></excludes>)", kAll},
      {R"(<excludes><exclude type="native" filename="">open</exclude></excludes>)", kAll},
      // Exact context, and a context pattern.
      {R"(<excludes><exclude type="context" global="True">menu.file</exclude></excludes>)",
       "s-empty s-marks s-tab s-blank s-spaces s-open Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" "
       "t-open t-spaces"},
      {R"(<excludes><exclude type="context" wildcard="true" global="True">menu.*</exclude></excludes>)",
       "s-empty s-marks s-tab s-blank s-spaces s-open c-empty=\"\" c-marks=\"{[vnz.a]}\" t-open t-spaces"},
      {R"(<excludes><exclude type="context" wildcard="True" global="True">*-open</exclude></excludes>)",
       "s-empty s-marks s-tab s-blank s-spaces Menu.File Menu.Edit c-empty=\"\" c-marks=\"{[vnz.a]}\" "
       "t-spaces"},
      // A native pattern: a custom row is emptied, not deleted.
      {R"(<excludes><exclude type="native" wildcard="true" global="True">{[vnz.?]*</exclude></excludes>)",
       "s-empty s-spaces s-open Menu.File Menu.Edit c-empty=\"\" c-marks=\"\" t-open t-spaces"},
      // Without "wildcard" a pattern is a plain text.
      {R"(<excludes><exclude type="context" global="True">menu.*</exclude></excludes>)", kAll},
      // Validation excludes and unknown types never delete.
      {R"(<excludes><exclude type="validation" global="True">s-open</exclude>)"
       R"(<exclude type="validation" wildcard="true" global="True">*</exclude>)"
       R"(<exclude global="True">s-open</exclude><exclude type="Native" global="True">open</exclude></excludes>)",
       kAll},
      // An empty pattern (a rule whose text was cleared) matches nothing.
      {R"(<excludes><exclude type="native" wildcard="true" global="True"/>)"
       R"(<exclude type="context" wildcard="true" global="True"></exclude></excludes>)",
       kAll},
  };
  for (const TApplyCase &c : cases)
    ExpectApplied(c, int(&c - cases));
}

TEST(VnApplyExcludes, CountsDeletedRowsByStatusAndRenewsTheViews) {
  TVnV7Project project;
  VnLoadExcludeProject(project, R"(<excludes emptynative="True" internalplaceholders="True" allowspace="True">
      <exclude type="native" global="True">open</exclude><exclude type="context" global="True">Menu.Edit</exclude></excludes>)");
  project.Targets().SetItemIndex(0);
  const int rowsBefore = project.RowCount();
  const quint64 structure = project.StructureCounter();
  project.SetModified(false);
  TVnExcludeCounts counts;
  counts.Other = 99; // zeroed first
  ApplyExcludes(project, true, counts);
  // s-empty is new, s-marks changed, s-tab removed, s-open and t-open active,
  // Menu.Edit has no status; custom rows are emptied, not counted as deleted.
  EXPECT_EQ(counts.New, 1);
  EXPECT_EQ(counts.Changed, 1);
  EXPECT_EQ(counts.Removed, 1);
  EXPECT_EQ(counts.Other, 3);
  EXPECT_EQ(counts.Emptied, 2);
  EXPECT_EQ(counts.Deleted(), 6);
  EXPECT_GT(project.StructureCounter(), structure);
  EXPECT_EQ(project.RowCount(), rowsBefore - 5); // the current view shows the rows left
  EXPECT_EQ(project.GetRowValue(0, rfNative), QStringLiteral("{[vnz.a]} {[vnz.b]}"));
  EXPECT_TRUE(project.Modified());
}

TEST(VnApplyExcludes, OnlyTheCurrentTargetUnlessAllTargets) {
  for (int current : {-1, 0, 1}) {
    TVnV7Project project;
    VnLoadExcludeProject(project,
                         R"(<excludes><exclude type="native" global="True">open</exclude></excludes>)");
    project.Targets().SetItemIndex(current);
    TVnExcludeCounts counts;
    ApplyExcludes(project, false, counts);
    EXPECT_EQ(counts.Deleted(), current < 0 ? 0 : 1) << current;
    const bool oneLeft = RowsLeft(project).contains(QLatin1String("s-open"));
    const bool twoLeft = RowsLeft(project).contains(QLatin1String("t-open"));
    EXPECT_EQ(oneLeft, current != 0) << current;
    EXPECT_EQ(twoLeft, current != 1) << current;
  }
}

TEST(VnApplyExcludes, FindingExcludedRowsChangesNothing) {
  TVnV7Project project;
  VnLoadExcludeProject(project, R"(<excludes emptynative="True"/>)");
  project.SetModified(false);
  const std::vector<TVnExcludedRow> rows = VnFindExcludedRows(project, true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Context, QStringLiteral("s-empty"));
  EXPECT_FALSE(rows[0].Custom);
  EXPECT_EQ(rows[0].Status, TVnRowStatus::New);
  EXPECT_TRUE(rows[1].Custom);
  EXPECT_EQ(RowsLeft(project), QLatin1String(kAll));
  EXPECT_FALSE(project.Modified());
}

TEST(VnApplyExcludes, AddedRulesReachTheValidationExcludesAtOnce) {
  TVnV7Project project;
  VnLoadExcludeProject(project, "<excludes/>");
  project.Targets().SetItemIndex(0);
  const int row = project.FindRow(QStringLiteral("s-open"), false);
  ASSERT_GE(row, 0);
  EXPECT_TRUE(project.IsRowValidated(row));
  VnAddExcludeRule(project, QStringLiteral("S-OPEN"), kVnExcludeValidation, false, QStringLiteral("one.rc"));
  EXPECT_FALSE(project.IsRowValidated(row));
  TVnExcludeCounts counts;
  ApplyExcludes(project, true, counts);
  EXPECT_EQ(counts.Deleted(), 0); // a validation rule keeps the row
}

TEST(VnExcludeMatcher, ExactRulesMatchWholeTextsWithoutRegardToCase) {
  const std::vector<TVnExcludeInfo> rules = {
      {"native", "/", QStringLiteral("Straße"), false},
      {"context", "/", QStringLiteral("IDS_\U00010400"), false},
      {"native", "one.rc", QStringLiteral("Only one"), false},
  };
  const TVnExcludeMatcher matcher(rules, QStringLiteral("ONE.RC"));
  EXPECT_TRUE(matcher.Matches(QString(), QStringLiteral("STRAßE")));
  EXPECT_TRUE(matcher.Matches(QString(), QStringLiteral("straße")));
  EXPECT_FALSE(matcher.Matches(QString(), QStringLiteral("Straße ")));
  EXPECT_TRUE(matcher.Matches(QStringLiteral("ids_\U00010428"), QString()));
  EXPECT_TRUE(matcher.Matches(QString(), QStringLiteral("only ONE")));
  EXPECT_FALSE(
      TVnExcludeMatcher(rules, QStringLiteral("two.rc")).Matches(QString(), QStringLiteral("only one")));
}

TEST(VnUnprintable, ReadsCodesUntilTheFirstItemThatIsNone) {
  const struct {
    const char *text;
    QList<char32_t> codes;
  } cases[] = {
      {"", {}},
      {"#32#9", {32, 9}},
      {"#32#9#13#10#0", {32, 9, 13, 10, 0}},
      {"32#9", {32, 9}},
      {"#32#x#9", {32}},
      {"#32##9", {32}},
      {"#32# 9", {32}},
      // Negative, out of range or overflowing codes end the reading; none
      // wraps into another character (4294967328 is 2^32 + 32).
      {"#-32#9", {}},
      {"#32#1114112#9", {32}},
      {"#1114111", {0x10FFFF}},
      {"#4294967328#9", {}},
      {"#99999999999999999999999999#9", {}},
  };
  for (const auto &c : cases) {
    const QSet<char32_t> codes = VnParseUnprintable(QString::fromLatin1(c.text));
    EXPECT_EQ(codes, QSet<char32_t>(c.codes.begin(), c.codes.end())) << c.text;
  }
  EXPECT_EQ(VnUnprintableText({32, 9}), QStringLiteral("#32#9"));
}

TEST(VnUnprintable, AHugeListIsReadWithoutTrouble) {
  QString text;
  for (int i = 0; i < 200000; ++i)
    text += QStringLiteral("#%1").arg(i % 0x110000);
  text += QStringLiteral("#junk#65");
  const QSet<char32_t> codes = VnParseUnprintable(text);
  EXPECT_EQ(codes.size(), 200000);
  EXPECT_FALSE(codes.contains(U'\U00040000'));
}

TEST(VnUnprintable, CodesAboveTheBasicPlaneMatchWholeCharacters) {
  TVnSystemExcludes system;
  pugi::xml_document doc;
  pugi::xml_node excludes = doc.append_child("excludes");
  VnXmlSetAttr(excludes, "userset", u"True");
  VnXmlSetAttr(excludes, "unprintable", u"#128512#32");
  system = TVnSystemExcludes(excludes);
  EXPECT_TRUE(system.Matches(QStringLiteral("\U0001F600 \U0001F600")));
  EXPECT_FALSE(system.Matches(QStringLiteral("\U0001F601")));
}

// The index answers what MatchesWildcard answers for every pattern in turn.
TEST(VnWildcardIndex, AnswersAsEveryPatternTriedInTurn) {
  const QStringList patterns = {
      "menu.*", "Menu.File", "*.caption", "?tr*",  "dlg?.*x",     "abc",
      "ab*",    "String.1?", "*",         "x*y*z", "ß*",          "Ü.*",
      "??g1.*", "?",         "??*a",      "?b",    "\U00010428*", "SSSSSSSSSSSSSSSSSSSSSSSSSSSS.T*"};
  const QStringList texts = {"Menu.File", "MENU.Edit", "dlg1.caption", "str", "strings", "dlg12.x", "ab",
                             "abc", "abcd", "a", "String.12", "String.1", "xAyBz", "SSx", "ü.1", "",
                             "q.caption.more",
                             // longer than any literal: the lookups read the head only
                             "menu.file.and.a.much.longer.tail", "ßßßßßßßßßßßßßßßß.tail",
                             "abcdefghijklmnopqrstuvwxyz", "\U00010400\U00010400\U00010400\U00010400"};
  for (int take = 0; take <= patterns.size(); ++take) {
    TVnWildcardIndex index;
    for (int p = 0; p < take; ++p)
      index.Add(patterns[p]);
    for (const QString &text : texts) {
      bool expected = false;
      for (int p = 0; p < take; ++p)
        expected = expected || MatchesWildcard(text, patterns[p], false);
      EXPECT_EQ(index.Matches(text), expected) << text.toStdString() << " with " << take << " patterns";
    }
  }
}

} // namespace
