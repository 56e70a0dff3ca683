/*
 * Tests splitting a text into segments by rules, where each rule gives a mode, a delimiter and a
 * case setting. VnParseSegments applies an ordered rule list to a native text and its translation
 * and pairs them up. VnSegmentEditAccepted rejects edits that change a segment's delimiters, and
 * VnRebuildTranslation puts the segment translations back into the native text's layout.
 */
#include "tools/VnSegmentation.h"

#include <gtest/gtest.h>

namespace {

// Matching ignores case unless caseSensitive is set.
TVnSegmentRule Rule(int mode, const char *delimiter, bool caseSensitive = false) {
  return {mode, QString::fromUtf8(delimiter), caseSensitive};
}

const QString kSentences = QStringLiteral("One. Two. Three");

TEST(VnSegmentation, EachModeSplitsAtItsDelimiter) {
  // After keeps the delimiter at a segment's end, Before starts the next segment with it, and At
  // drops it. Repeated or leading delimiters give no empty segments.
  const struct {
    const char *name;
    TVnSegmentRule rule;
    QString text;
    QStringList segments;
  } cases[] = {
      {"after: the delimiter ends a segment", Rule(smAfter, "."), kSentences, {"One.", " Two.", " Three"}},
      {"before: it starts one", Rule(smBefore, "."), kSentences, {"One", ". Two", ". Three"}},
      {"at: it goes", Rule(smAt, "."), kSentences, {"One", " Two", " Three"}},
      {"a leading delimiter leaves no empty segment", Rule(smAt, "."), ".a..b.", {"a", "b"}},
      {"without regard to case", Rule(smAt, "x"), "aXbxc", {"a", "b", "c"}},
      {"with regard to case", Rule(smAt, "x", true), "aXbxc", {"aXb", "c"}},
      {"named delimiters", Rule(smAfter, "CRLF"), "a\r\nb\nc", {"a\r\n", "b\nc"}},
      {"a tab", Rule(smAt, "TAB"), "a\tb", {"a", "b"}},
      {"an empty delimiter splits nothing", Rule(smAt, ""), "abc", {"abc"}},
      {"nor does \"ANY TAG\" outside AT_TAG", Rule(smBefore, "ANY TAG"), "a<b>c", {"a<b>c"}},
      {"tags named by the delimiter", Rule(smAtTag, "b"), "a<b>c</b>d<i>e</i>", {"a", "c", "d<i>e</i>"}},
      {"any tag", Rule(smAtTag, "ANY TAG"), "a<i>b</i>c<br/>d", {"a", "b", "c", "d"}},
      {"a tag that never closes ends the split", Rule(smAtTag, "ANY TAG"), "a<b>c<d e", {"a", "c", "<d e"}},
      {"nothing to split", Rule(smAfter, "."), "", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnSplitSegments(c.text, c.rule), c.segments) << c.name;
}

TEST(VnSegmentation, RulesApplyInOrderAndTranslationsPairWhenTheCountsAgree) {
  const QList<TVnSegmentRule> rules = {Rule(smAfter, "."), Rule(smAt, ",")};
  // "." splits off " C", then "," splits "A, b." into "A" and " b.", giving three segments. The
  // first segment records "," as the delimiter that ended it.
  const TVnSegmentation both = VnParseSegments("A, b. C", "X, y. Z", rules);
  ASSERT_EQ(both.Segments.size(), 3);
  EXPECT_FALSE(both.CountsDiffer);
  const QStringList natives{both.Segments[0].Native, both.Segments[1].Native, both.Segments[2].Native};
  const QStringList translations{both.Segments[0].Translation, both.Segments[1].Translation,
                                 both.Segments[2].Translation};
  EXPECT_EQ(natives, (QStringList{"A", " b.", " C"}));
  EXPECT_EQ(translations, (QStringList{"X", " y.", " Z"}));
  EXPECT_EQ(both.Segments[0].Delimiter, QStringLiteral(","));

  // Three native segments against two translated ones set CountsDiffer, and the missing
  // translation is left empty.
  const TVnSegmentation differ = VnParseSegments("A. B. C", "X. Y", rules);
  EXPECT_TRUE(differ.CountsDiffer);
  ASSERT_EQ(differ.Segments.size(), 3);
  EXPECT_TRUE(differ.Segments[2].Translation.isEmpty());

  // Without a translation the native text is still split; with no rules nothing is split at all.
  const TVnSegmentation alone = VnParseSegments("A. B", QString(), rules);
  EXPECT_FALSE(alone.HasTranslation);
  EXPECT_EQ(alone.Segments.size(), 2);
  EXPECT_TRUE(VnParseSegments("A. B", "X", {}).Segments.isEmpty());
}

TEST(VnSegmentation, AnEditMustKeepTheSegmentsShape) {
  const auto segment = [](int mode, const char *delimiter, const char *native) {
    return TVnSegment{QString::fromUtf8(native), {}, mode, VnSegmentDelimiter(QString::fromUtf8(delimiter)), false};
  };
  // An edit must keep the native's delimiters where they stand. ". Zwei" keeps the leading one,
  // while "Zwei." moves it and is rejected.
  const struct {
    TVnSegment segment;
    const char *text;
    bool accepted;
  } cases[] = {
      {segment(smAt, ".", "One"), "Eins", true},
      {segment(smAt, ".", "One"), "Ei.ns", false},
      {segment(smAfter, ".", "One."), "Eins.", true},
      {segment(smAfter, ".", "One."), "Ei.ns", false},
      {segment(smAfter, ".", "One."), "Eins", false}, // the count of delimiters changed
      {segment(smBefore, ".", ". Two"), ". Zwei", true},
      {segment(smBefore, ".", ". Two"), "Zwei.", false},
      {segment(smAt, "LF", "a"), "b\nc", false},
      {segment(smAfter, "LF", "a\n"), "b", true}, // line breaks and tabs need not be counted
      {segment(smAtTag, "ANY TAG", "a"), "<b>x</b>", false},
      {segment(smAtTag, "ANY TAG", "a"), "<b>x", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnSegmentEditAccepted(c.segment, QString::fromUtf8(c.text)), c.accepted)
        << c.segment.Native.toStdString() << " -> " << c.text;
}

TEST(VnSegmentation, RebuildPutsEachTranslationInItsOwnPlace) {
  const QList<TVnSegmentRule> rules = {Rule(smAt, "|")};
  // "Yes" and "yes" are distinct places in the native text, and each gets its own translation
  // back.
  TVnSegmentation parsed = VnParseSegments("Yes|No|yes", "Ja|Nein|Jawohl", rules);
  ASSERT_EQ(parsed.Segments.size(), 3);
  EXPECT_EQ(VnRebuildTranslation("Yes|No|yes", parsed.Segments), QStringLiteral("Ja|Nein|Jawohl"));
  parsed.Segments[1].Translation.clear(); // an empty translation keeps the native segment
  EXPECT_EQ(VnRebuildTranslation("Yes|No|yes", parsed.Segments), QStringLiteral("Ja|No|Jawohl"));
}

} // namespace
