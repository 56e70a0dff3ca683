/*
 * Tests the helpers that pick the counted rows and measure stored texts. CountedRows records
 * "target:name" for each row VnForEachCountedRow visits, either for all targets (-1) or for one
 * index. The second test parses single lang elements and checks VnHasStoredText and VnStoredLength
 * on each.
 */
#include "project/VnCountedRows.h"

#include "core/VnXml.h"

#include "VnProjectFixture.h"

#include <gtest/gtest.h>

namespace {

QString CountedRows(pugi::xml_node root, int target) {
  QStringList rows;
  // The callback gets the target index as well as the row, so the output shows which target each
  // row came from.
  VnForEachCountedRow(root, target, [&](int t, pugi::xml_node row) {
    rows << QStringLiteral("%1:%2").arg(t).arg(VnXmlAttr(row, "name"));
  });
  return rows.join(QLatin1Char(' '));
}

TEST(VnCountedRowsTest, WalksTheStringRowsOfEnabledTargets) {
  TVnV7Project project;
  VnLoadProjectText(project, kVnSampleProject);
  const pugi::xml_node root = project.Root();
  // Custom data rows and the disabled second target are never counted.
  EXPECT_EQ(CountedRows(root, -1), QStringLiteral("0:r0 0:r1 0:r2 2:t0 2:t1"));
  EXPECT_EQ(CountedRows(root, 2), QStringLiteral("2:t0 2:t1"));
  // Target 1 is the disabled one and target 7 does not exist; both give an empty walk rather than
  // an error.
  EXPECT_EQ(CountedRows(root, 1), QString());
  EXPECT_EQ(CountedRows(root, 7), QString());
}

// Lengths include the enclosing quotes: "a" gives 3, and "Open & go" is 9 characters plus 2. A
// text of only the two quotes has no stored text but a length of 2, and an empty element has
// length 0.
TEST(VnCountedRowsTest, StoredTextsAreMeasuredWithTheirQuotes) {
  const struct {
    const char *xml;
    bool hasText;
    qsizetype length;
  } cases[] = {
      {"<lang>&quot;&quot;</lang>", false, 2},
      {"<lang>&quot;a&quot;</lang>", true, 3},
      {"<lang>&quot;Open &amp; go&quot;</lang>", true, 11},
      {"<lang>\"\"</lang>", false, 2}, // quotes stored as characters
      {"<lang>\"ab\"</lang>", true, 4},
      {"<lang>&quot;\xc3\xb6&quot;</lang>", true, 3},
      {"<lang/>", false, 0},
  };
  for (const auto &c : cases) {
    pugi::xml_document doc;
    // ASSERT stops the case if the snippet fails to parse, since first_child would then be an
    // empty node.
    ASSERT_TRUE(doc.load_string(c.xml, VnXmlParseFlags)) << c.xml;
    EXPECT_EQ(VnHasStoredText(doc.first_child()), c.hasText) << c.xml;
    EXPECT_EQ(VnStoredLength(doc.first_child()), c.length) << c.xml;
  }
}

} // namespace
