/*
 * These tests pin down the validation rule catalogue: 37 rules indexed 0 to 36, each with a unique
 * key and name, a default severity, a fixable flag, a settings flag, a check group and display
 * texts. The expected values come from small index sets built inside each test, so those sets must
 * change together with the catalogue. Indexes outside the catalogue must raise EVnAssertion,
 * except that CheckMessage accepts -1.
 */
#include "validation/VnValidationRules.h"

#include "core/VnError.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(VnValidationRules, TheCatalogueHasOneRowPerRuleInItsFixedOrder) {
  // ASSERT stops the test here if the count is wrong, so the key checks at fixed positions never
  // run against a catalogue of a different length.
  ASSERT_EQ(VnValidationRuleKeys().size(), 37u);
  EXPECT_EQ(VnRuleKey(0), QStringLiteral("MissTranslation"));
  EXPECT_EQ(VnRuleKey(20), QStringLiteral("InvalidUserSymbols"));
  EXPECT_EQ(VnRuleKey(30), QStringLiteral("LostedVNZLink"));
  EXPECT_EQ(VnRuleKey(36), QStringLiteral("MissLinefeed"));
  // Adding every key to a set catches duplicates: 37 distinct entries means each index has its own
  // key.
  QSet<QString> keys;
  for (int i = 0; i < VnValidationRuleCount; ++i)
    keys.insert(VnRuleKey(i));
  EXPECT_EQ(keys.size(), 37) << "keys are unique";
}

TEST(VnValidationRules, SeveritiesGroupsAndFixesPerRule) {
  const QSet<int> fatal{1, 2, 3, 15, 17, 23, 24, 25, 30, 34};
  const QSet<int> fixable{6, 7, 8, 9, 10, 11, 12, 13, 19, 22, 26, 31, 32};
  const QSet<int> source{14, 15, 21, 34}, target{19, 24, 29}, project{27};
  const QSet<int> settings{19, 24, 27, 28, 29};
  for (int i = 0; i < VnValidationRuleCount; ++i) {
    // Index 0 has severity 0, indexes in the fatal set have 2, and all others have 1; for example,
    // 15 gives 2 and 5 gives 1.
    const int expected = i == 0 ? 0 : fatal.contains(i) ? 2 : 1;
    EXPECT_EQ(DefaultSeverity(i), expected) << i;
    EXPECT_EQ(IsFixable(i), fixable.contains(i)) << i;
    EXPECT_EQ(IsSettingsCheck(i), settings.contains(i)) << i;
    // The group checks run in priority order, so 20 is Symbols and 19 is Target; 28 is a settings
    // check but falls to Row because it is in no group set.
    const TVnCheckGroup group = i == 20               ? TVnCheckGroup::Symbols
                                : source.contains(i)  ? TVnCheckGroup::Source
                                : target.contains(i)  ? TVnCheckGroup::Target
                                : project.contains(i) ? TVnCheckGroup::Project
                                                      : TVnCheckGroup::Row;
    EXPECT_EQ(CheckGroup(i), group) << i;
  }
  EXPECT_EQ(VnCheckGroupHeading(TVnCheckGroup::Source), QStringLiteral("Localization source validations"));
  EXPECT_EQ(VnCheckGroupHeading(TVnCheckGroup::Row), QStringLiteral("Row validations"));
}

TEST(VnValidationRules, BadIndexesAndSeveritiesAreRefused) {
  // -1 is below the first index and 37 is one past the last.
  for (int i : {-1, 37}) {
    EXPECT_THROW(VnRuleKey(i), EVnAssertion) << i;
    EXPECT_THROW(DefaultSeverity(i), EVnAssertion) << i;
    EXPECT_THROW(IsSettingsCheck(i), EVnAssertion) << i;
  }
  EXPECT_EQ(SeverityString(0), QStringLiteral("None"));
  EXPECT_EQ(SeverityString(1), QStringLiteral("Normal"));
  EXPECT_EQ(SeverityString(2), QStringLiteral("Fatal"));
  // The test uses try/catch rather than EXPECT_THROW so it can check the error text; ADD_FAILURE
  // reports a failure if no exception is thrown.
  try {
    SeverityString(3);
    ADD_FAILURE() << "no error";
  } catch (const EVnError &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid param in VnValidation.GetSeverityString"));
  }
}

} // namespace

namespace {

TEST(VnValidationRules, EachRuleHasItsNameDescriptionAndMessage) {
  const struct {
    int Index;
    const char *Name, *Description, *Message;
  } cases[] = {
      {0, "Missing translation.", "Translation is missing.", "Translation is missing."},
      {5, "Invalid number of new lines.", "Native text and translation contain different number of new line characters.",
       "Native text and translation contain different number of rows."},
      {14, "Invalid hotkey character in source.", "Hotkey symbol precedes an illegal character in native text.",
       "Hotkey symbol precedes an illegal character in native text."}, // no message of its own
      {28, "Translation consistency.", "There are different translations for the same native text.",
       "has been translated in different ways in the project."},
      {36, "Missing linefeed.", "Native text ends with an linefeed but translation does not.",
       "A linefeed is missing in translation."},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(CheckName(c.Index), QLatin1String(c.Name)) << c.Index;
    EXPECT_EQ(CheckDescription(c.Index), QLatin1String(c.Description)) << c.Index;
    EXPECT_EQ(CheckMessage(c.Index), QLatin1String(c.Message)) << c.Index;
  }
  // -1 is accepted here as the "no error" message, although CheckName(-1) is never tested.
  EXPECT_EQ(CheckMessage(-1), QStringLiteral("No errors"));
  QSet<QString> names;
  for (int i = 0; i < VnValidationRuleCount; ++i)
    names.insert(CheckName(i));
  EXPECT_EQ(names.size(), VnValidationRuleCount);
  // -2 is one below the -1 that CheckMessage accepts, so it must throw.
  for (int i : {-2, 37}) {
    EXPECT_THROW(CheckName(i), EVnAssertion) << i;
    EXPECT_THROW(CheckMessage(i), EVnAssertion) << i;
  }
}

} // namespace
