/*
 * Checks the word splitter: which runs of a text become words, where each word starts in UTF-16
 * units, how stray surrogates and combining marks break words, and that a megabyte splits within a
 * time bound. A second group checks that the spellable words leave out format markers and
 * placeholders. SplitTexts reduces the splitter's output to bare texts, so the tables can compare
 * plain string lists.
 */
#include "tools/VnWordSplitter.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

namespace {

// Drops each word's position and keeps only its text, in the splitter's order.
QStringList SplitTexts(const QString &text) {
  QStringList words;
  for (const TVnSpellWord &word : VnSplitWords(text))
    words.append(word.Word);
  return words;
}

TEST(VnWordSplitter, SplitsOnWordBoundariesKeepingInnerApostrophes) {
  const struct {
    const char *text;
    QStringList words;
  } cases[] = {
      {"", {}},
      {"don't stop", {"don't", "stop"}},
      {"it\u2019s here", {"it\u2019s", "here"}},
      {"'quoted' dogs'", {"quoted", "dogs"}},
      {"rock''n", {"rock", "n"}},
      {"abc1def", {"abc", "def"}},   // digits separate, even inside a word
      {"abc 123 4.5 %% --", {"abc"}}, // tokens without letters are left out
      {"ab c", {"ab", "c"}},         // the last one-letter word is checked
      {"x", {"x"}},
      {"a, b", {"a", "b"}},
      {"e-mail foo_bar", {"e", "mail", "foo", "bar"}},
      {"&File Ne&w", {"File", "Ne", "w"}},
      {"  lead", {"lead"}},
  };
  // Each case's text goes in as UTF-8, so the escaped apostrophe arrives as one QChar.
  for (const auto &c : cases)
    EXPECT_EQ(SplitTexts(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(VnWordSplitter, CountsPositionsInUtf16UnitsAcrossMarksSurrogatesAndRightToLeft) {
  // "cafe" + combining acute, a mathematical bold A (a surrogate pair), Hebrew.
  const QString text = QStringLiteral("cafe\u0301 \U0001D400bc \u05E9\u05DC\u05D5\u05DD!");
  // Positions trace as follows: "cafe" plus the mark is 5 units and the space is at 5, so the next
  // word starts at 6. The bold A is a pair of 2 units and "bc" adds 2, covering 6 to 9. The space
  // is at 10, so the Hebrew word starts at 11.
  const std::vector<TVnSpellWord> expected = {
      {QStringLiteral("cafe\u0301"), 0},
      {QStringLiteral("\U0001D400bc"), 6},
      {QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), 11},
  };
  EXPECT_EQ(VnSplitWords(text), expected);
}

TEST(VnWordSplitter, LoneSurrogatesAndStrayMarksSeparate) {
  QString text = QStringLiteral("ab");
  // A high surrogate followed by "c" and not by a low surrogate ends "ab" and starts "cd".
  text += QChar(0xD800);
  text += QStringLiteral("cd \u0301ef ");
  // A trailing lone low surrogate makes no word. The mark after the space also joins no word,
  // which leaves "ef".
  text += QChar(0xDC00);
  EXPECT_EQ(SplitTexts(text), (QStringList{"ab", "cd", "ef"}));
}

TEST(VnWordSplitter, SplitsAMegabyteQuickly) {
  QString text;
  // The loop stops once the text is at least 1024*1024 units, so it may run a little past.
  while (text.size() < 1024 * 1024)
    text += QStringLiteral("Thiss is a sentense, don't 42 \u05E9\u05DC\u05D5\u05DD. ");
  QElapsedTimer timer;
  timer.start();
  const std::vector<TVnSpellWord> words = VnSplitWords(text);
  EXPECT_LT(timer.elapsed(), 5000);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front().Word, QStringLiteral("Thiss"));
  // "42" has no letter and yields no word, so index 4 follows Thiss, is, a and sentense.
  EXPECT_EQ(words[4].Word, QStringLiteral("don't"));
}

} // namespace

namespace {

// Placeholders such as "%d" and "{0}" and whole "{[vnz...]:...}" markers yield no words, and
// neither does their inner text.
TEST(VnWordSplitter, SpellableWordsLeaveOutMarkersAndPlaceholders) {
  const struct {
    const char *text;
    QStringList words;
  } cases[] = {
      {"%d filez in %s", {"filez", "in"}},
      {"Open {0} or {1:name} now", {"Open", "or", "now"}},
      {"See {[vnz.link]:http://example.org/abc} here", {"See", "here"}},
      {"Keep {[vnz.readonly]:Fixd} x", {"Keep", "x"}},
      {"100% sure", {"sure"}},
  };
  for (const auto &c : cases) {
    QStringList words;
    for (const TVnSpellWord &word : VnSpellableWords(QString::fromUtf8(c.text)))
      words.append(word.Word);
    EXPECT_EQ(words, c.words) << c.text;
  }
}

} // namespace
