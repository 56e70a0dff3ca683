/*
 * Checks that TVnTranslationConsistency keeps the first translation given for each native text,
 * flags any later different one, keeps every entry as its table grows, and forgets all after
 * Clear.
 */
#include "quality/VnTranslationConsistency.h"

#include <gtest/gtest.h>

namespace {

TEST(VnTranslationConsistency, TheFirstTranslationOfEachNativeTextStandsAsTheTableGrows) {
  TVnTranslationConsistency table; // no room reserved: it grows as texts come
  const int texts = 5000;
  for (int i = 0; i < texts; ++i)
    ASSERT_TRUE(table.Consistent(QStringLiteral("native %1").arg(i), QStringLiteral("first %1").arg(i)));
  // Reading back all 5000 pairs checks that growing lost no entry.
  for (int i = 0; i < texts; ++i) {
    EXPECT_TRUE(table.Consistent(QStringLiteral("native %1").arg(i), QStringLiteral("first %1").arg(i))) << i;
    EXPECT_FALSE(table.Consistent(QStringLiteral("native %1").arg(i), QStringLiteral("other %1").arg(i))) << i;
  }
  // Texts are told apart by every character, case and accents included.
  const struct {
    const char *Native, *Translation;
    bool Consistent;
  } cases[] = {
      {"Open", "Öffnen", true},     {"open", "Aufmachen", true}, {"Open", "öffnen", false},
      {"Open", "Öffnen", true},     {"Öpen", "x", true},         {"Open ", "Öffnen ", true},
      {"Open\r\n", "a", true},      {"Open\r\n", "a\n", false},
  };
  // Cases share one table in order: "Öffnen" fixed for "Open" makes "öffnen" fail later.
  for (const auto &c : cases)
    EXPECT_EQ(table.Consistent(QString::fromUtf8(c.Native), QString::fromUtf8(c.Translation)), c.Consistent)
        << c.Native << " / " << c.Translation;

  table.Clear();
  EXPECT_TRUE(table.Consistent(QStringLiteral("Open"), QStringLiteral("Aufmachen"))) << "a cleared table knows nothing";
}

} // namespace
