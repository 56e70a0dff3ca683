/*
 * Tests fuzzy matching: VnFuzzyScore rates two texts from 0 to 100 after VnFuzzyNormalize.
 * VnBoundedEditDistance and VnFuzzyAllowedDistance underlie it. TVnFuzzyIndex must return the same
 * hits, scores and order as scoring every stored text with VnFuzzyScore.
 */
#include "core/VnFuzzyMatch.h"
#include "core/VnFuzzyIndex.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The expected scores fit 100 × (1 − edits / longer length), rounded, with 100 kept for identical
// texts. "Straße" vs "STRASSE" normalise to 6 and 7 units 2 edits apart: 1 − 2/7 gives 71. Each
// pair is also checked reversed, for symmetry.
TEST(VnFuzzyScore, TableOfPairs) {
  const struct {
    const char *a;
    const char *b;
    int score;
  } cases[] = {
      {"Open file", "Open file", 100},
      {"Open file", "open  FILE ", 99}, // equal once normalised, yet not identical
      {"Open file", "Open files", 90},  // one edit in ten
      {"Save", "Save?", 80},            // punctuation counts as a character
      {"Save changes", "Save changes.", 92},
      {"The file could not be saved.", "The file could not be opened.", 86}, // 4 edits in 29
      {"abc", "xyz", 0},
      {"", "", 100},
      {"", "a", 0},
      {"Straße", "STRASSE", 71}, // simple case folding keeps ß
      // A single edit in a long text rounds to 100, but 100 means identical.
      {"This sentence is long enough that one changed letter would round up to a full score.",
       "This sentence is long enough that one changed letter would round up to a full scorE!", 99},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VnFuzzyScore(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.score) << c.a << " | " << c.b;
    EXPECT_EQ(VnFuzzyScore(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.score) << "symmetric: " << c.a;
  }
}

// Case is folded, runs of any whitespace (no-break space included) become one space, and the ends
// are trimmed; ß stays ß, and whitespace alone becomes empty.
TEST(VnFuzzyNormalize, FoldsCaseAndCollapsesWhitespace) {
  EXPECT_EQ(VnFuzzyNormalize(u"  Open\t\tTHE  file \n"), QStringLiteral("open the file"));
  EXPECT_EQ(VnFuzzyNormalize(QString::fromUtf8("ÄBC\u00A0 Straße")), QString::fromUtf8("äbc straße"));
  EXPECT_EQ(VnFuzzyNormalize(u" \r\n "), QString());
}

// Distances within the bound are exact. Beyond it the result is bound + 1, not the true value:
// "abcdef" vs "a" is 5 apart but returns 3 with bound 2.
TEST(VnBoundedEditDistance, ExactWithinTheBoundAndCutOffBeyondIt) {
  const struct {
    const char *a;
    const char *b;
    int bound;
    int distance;
  } cases[] = {
      {"kitten", "sitting", 5, 3}, {"kitten", "sitting", 3, 3},
      {"kitten", "sitting", 2, 3}, {"abc", "abc", 0, 0},
      {"", "abcd", 9, 4},          {"abcdef", "a", 2, 3},
      {"flaw", "lawn", 2, 2},      {"abcdefgh", "hgfedcba", 3, 4},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnBoundedEditDistance(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.bound), c.distance)
        << c.a << " " << c.b << " bound " << c.bound;
}

TEST(VnFuzzyAllowedDistance, IsTheLargestDistanceReachingTheThreshold) {
  for (int longer : {1, 7, 10, 33, 200})
    for (int threshold : {1, 50, 70, 75, 99, 100}) {
      SCOPED_TRACE(testing::Message() << longer << " " << threshold);
      const int allowed = VnFuzzyAllowedDistance(longer, threshold);
      EXPECT_GE(VnFuzzyDistanceScore(allowed, longer), threshold);
      // When the allowed distance already equals the length, there is no larger distance to test.
      if (allowed + 1 <= longer) {
        EXPECT_LT(VnFuzzyDistanceScore(allowed + 1, longer), threshold);
      }
    }
}

class VnFuzzyIndexTest : public ::testing::Test {
protected:
  void Add(const QStringList &texts) {
    for (const QString &text : texts) {
      // The id is taken before the append, so each id is the text's position in FTexts, which the
      // lookup in Find relies on.
      FIndex.Add(std::uint32_t(FTexts.size()), text);
      FTexts.append(text);
    }
  }
  // The index gets texts back through this lookup by id, so ids must stay valid positions in
  // FTexts.
  QList<TVnFuzzyHit> Find(const QString &query, int threshold, int hits = 5) {
    return FIndex.Find(query, threshold, hits, [this](std::uint32_t id) { return FTexts[id]; });
  }
  TVnFuzzyIndex FIndex;
  QStringList FTexts;
};

TEST_F(VnFuzzyIndexTest, FindsTheBestAboveTheThresholdAsAFullScanWould) {
  Add({QStringLiteral("Open the file"), QStringLiteral("Open the files"), QStringLiteral("Close the file"),
       QStringLiteral("open the file"), QStringLiteral("Delete everything now"), QStringLiteral("OK"),
       QStringLiteral("Open the file in a new window")});
  EXPECT_EQ(Find(QStringLiteral("Open the file"), 70),
            (QList<TVnFuzzyHit>{{0, 100}, {3, 99}, {1, 93}, {2, 71}}));
  EXPECT_EQ(Find(QStringLiteral("Open the file"), 90, 2), (QList<TVnFuzzyHit>{{0, 100}, {3, 99}}));
  EXPECT_EQ(Find(QStringLiteral("OK"), 50), (QList<TVnFuzzyHit>{{5, 100}}));
  EXPECT_TRUE(Find(QString(), 1).isEmpty());
  EXPECT_TRUE(Find(QStringLiteral("zzzz"), 1).isEmpty());

  // Every text the index returns scores as VnFuzzyScore says, and none that
  // reaches the threshold is missed.
  for (const QString &query :
       {QStringLiteral("Open a file"), QStringLiteral("Close files"), QStringLiteral("ok")}) {
    QList<TVnFuzzyHit> expected;
    for (qsizetype i = 0; i < FTexts.size(); ++i) {
      const int score = VnFuzzyScore(query, FTexts[i]);
      if (score >= 60)
        expected.append({std::uint32_t(i), score});
    }
    // Score descending, then id ascending: the order the index is expected to return.
    std::sort(expected.begin(), expected.end(), [](const TVnFuzzyHit &a, const TVnFuzzyHit &b) {
      return a.Score != b.Score ? a.Score > b.Score : a.Id < b.Id;
    });
    EXPECT_EQ(Find(query, 60, 10), expected) << query.toStdString();
  }
}

TEST_F(VnFuzzyIndexTest, ManyTextsFindWhatAFullScanFinds) {
  // Enough texts that the index's tables grow several times.
  static const char *const words[] = {"open", "close",  "save",   "print", "delete", "copy",  "the",   "a",
                                      "file", "folder", "window", "tab",   "now",    "again", "later", "all"};
  for (int i = 0; i < 3000; ++i) {
    QStringList sentence;
    // seed * 7 + 3 picks 3 to 7 words per sentence deterministically, and i % 13 appended as a
    // digit varies the endings.
    for (unsigned w = 0, n = 3 + unsigned(i) % 5, seed = unsigned(i); w < n; ++w, seed = seed * 7 + 3)
      sentence << QString::fromLatin1(words[seed % 16]);
    Add({sentence.join(QLatin1Char(' ')) + QString::number(i % 13)});
  }
  for (const QString &query : {FTexts[1234] + QLatin1Char('!'), FTexts[2999].mid(3).toUpper(),
                               QStringLiteral("Copy all the folder9")}) {
    int best = -1;
    for (const QString &text : FTexts)
      best = std::max(best, VnFuzzyScore(query, text));
    const QList<TVnFuzzyHit> hits = Find(query, 60, 5);
    // Only the best score is compared, since with many texts several may tie for the first places.
    EXPECT_EQ(hits.isEmpty() ? -1 : hits[0].Score, best >= 60 ? best : -1) << query.toStdString();
    for (const TVnFuzzyHit &hit : hits)
      EXPECT_EQ(hit.Score, VnFuzzyScore(query, FTexts[hit.Id]));
  }
}

// After Remove, the identical text is neither contained nor found; only the other text, one edit
// away, is returned.
TEST_F(VnFuzzyIndexTest, RemovedTextsAreNotFound) {
  Add({QStringLiteral("Open the file"), QStringLiteral("Open the file!")});
  FIndex.Remove(0);
  EXPECT_FALSE(FIndex.Contains(0));
  EXPECT_EQ(Find(QStringLiteral("Open the file"), 70), (QList<TVnFuzzyHit>{{1, 93}}));
}

} // namespace
