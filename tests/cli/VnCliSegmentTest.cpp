// vantria segment with a rules file.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

namespace {

class VnCliSegmentTest : public VnCliFixture {
protected:
  void SetUp() override {
    // Judging by the expected output below, a period ends a segment and stays with it, while the
    // text after it keeps its leading blank. A line feed also ends a segment and is dropped.
    ASSERT_TRUE(VnTestWriteBytes(Path("s.segrules"), R"(<rulesset><rule mode="2" delimiter="." casesensitive="0"/>
                                                         <rule mode="1" delimiter="LF" casesensitive="0"/></rulesset>)"));
  }
};

TEST_F(VnCliSegmentTest, PrintsTheSegmentsOfATextOrAFile) {
  ASSERT_EQ(Run({"segment", "--rules", Path("s.segrules"), "One. Two\nThree. Four"}), ecSuccess) << FErr.toStdString();
  // "One. Two\nThree. Four" thus yields four segments, one per output line.
  EXPECT_EQ(FOut, QStringLiteral("One.\n Two\nThree.\n Four\n"));
  ASSERT_TRUE(VnTestWriteBytes(Path("t.txt"), "A\tb. C"));
  ASSERT_EQ(Run({"segment", "--rules", Path("s.segrules"), "--file", Path("t.txt"), "--json"}), ecSuccess);
  // The JSON array is indented and the tab is escaped as \t, so this substring depends on that
  // exact layout.
  EXPECT_TRUE(FOut.contains(QStringLiteral("\"A\\tb.\",\n        \" C\""))) << FOut.toStdString();
}

TEST_F(VnCliSegmentTest, RulesOfAnotherKindAreRefused) {
  ASSERT_TRUE(VnTestWriteBytes(Path("p.v7p"), "<xml/>"));
  // A project file given as rules is refused with its own message, and leaving out --rules is a
  // usage error too.
  EXPECT_EQ(Run({"segment", "--rules", Path("p.v7p"), "a. b"}), ecUsage);
  EXPECT_TRUE(FErr.contains(QStringLiteral("does not hold segmentation rules"))) << FErr.toStdString();
  EXPECT_EQ(Run({"segment", "a. b"}), ecUsage);
}

} // namespace
