/*
 * Table-driven checks for the text helpers: wildcard matching, finding printf-style and brace
 * format specifiers, formatting ranges, vnz markers, hex decoding, shortening, whitespace display,
 * forbidden name characters, temporary files and XML document output. Each table row pairs an
 * input with the expected result and is streamed into the failure message, so a failing row names
 * itself. Positions differ by helper: the specifier finders take and return 1-based positions,
 * while formatting ranges and marker positions are 0-based.
 */
#include "core/VnFileHelpers.h"
#include "core/VnMarkers.h"
#include "core/VnFormatPlaceholders.h"
#include "core/VnTextHelpers.h"
#include "core/VnWildcard.h"

#include "VnTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(VnWildcard, AnchoredAtTheStartOnly) {
  const struct {
    const char *text, *pattern;
    bool caseSensitive, matches;
  } cases[] = {
      {"abc", "ab", true, true},     {"abc", "abc*x", true, true}, {"abc", "a?c", true, true},
      {"abc", "*b", true, true},     {"abc", "b", true, false},    {"ac", "a?c", true, true},
      {"abc", "A*", true, false},    {"abc", "A*", false, true},   {"", "", true, false},
      {"", "*", true, false},        {"abc", "", true, true},      {"abcd", "a?d", true, false},
      {"abxyc", "a*c", true, true},  {"Straße", "STRASSE", false, true}, {"axxb", "a??b", true, true},
  };
  // A pattern need only match a prefix of the text: 'ab' matches 'abc' and 'b' does not. '?' takes
  // exactly one character, so 'a?d' fails on 'abcd', where c follows b. An empty text matches
  // nothing, not even '*', while an empty pattern matches 'abc'. Without case sensitivity,
  // 'Straße' and 'STRASSE' count as equal.
  for (const auto &c : cases)
    EXPECT_EQ(MatchesWildcard(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.caseSensitive), c.matches)
        << c.text << " ~ " << c.pattern;
}

TEST(VnFormatPlaceholders, PercentAndBraceSpecifiers) {
  const struct {
    bool brace;
    const char *text;
    int start; // in: where to look from; out: where found
    bool found;
    int foundAt, length;
  } cases[] = {
      {false, "100% done %s", 1, true, 11, 2},
      {false, "%-5.2f", 1, true, 1, 6},
      {false, "%%", 1, false, 0, 0},
      {false, "%--d", 1, false, 0, 0},
      {false, "a %1:d b", 1, true, 3, 4},
      {false, "%s and %d", 2, true, 8, 2},
      {false, "%s", 5, false, 0, 0},
      {true, "{0}", 1, true, 1, 3},
      {true, "{12:d2} x", 1, true, 1, 7},
      {true, "{}", 1, true, 1, 2},
      {true, "{x} {0}", 1, true, 5, 3},
      {true, "{0:", 1, false, 0, 0},
      {true, "{0", 1, false, 0, 0},
  };
  // In '100% done %s' the '%s' sits at 0-based index 10, so the expected 1-based position is 11.
  // '%%' is an escaped percent, not a specifier, and '%1:d' includes its index prefix, so its
  // length is 4. A start of 2 skips the first '%s' and finds '%d' at 8. Among brace forms '{}'
  // counts, '{x}' does not, and an unclosed '{0' or '{0:' is none.
  for (const auto &c : cases) {
    int start = c.start, length = 0;
    const QString text = QString::fromUtf8(c.text);
    const bool found = c.brace ? FindBraceSpecifier(text, start, length) : FindPercentSpecifier(text, start, length);
    EXPECT_EQ(found, c.found) << c.text;
    // Position and length are checked only when a match is expected, since the test makes no
    // demand on them otherwise.
    if (c.found) {
      EXPECT_EQ(start, c.foundAt) << c.text;
      EXPECT_EQ(length, c.length) << c.text;
    }
  }
}

TEST(VnFormatPlaceholders, FormattingRangesCoverSpecifiersAndMarkersWhole) {
  using TRanges = std::vector<std::pair<qsizetype, qsizetype>>;
  const struct {
    const char *text;
    TRanges ranges;
  } cases[] = {
      {"plain", {}},
      {"%s and %1:d", {{0, 2}, {7, 11}}},
      {"{0} {1:N2}", {{0, 3}, {4, 10}}},
      {"a{[vnz.link]:x}b", {{1, 15}}},
      {"{[vnz.link]:{0}}", {{12, 15}, {0, 15}}}, // a specifier inside a marker: both, overlapping
      {"x{[vnz.link]:open", {}},                 // a marker that never closes is none
  };
  // Ranges are 0-based pairs with the end excluded: '%1:d' starts at 7 and ends before 11, and the
  // 14-character '{[vnz.link]:x}' after 'a' spans 1 to 15.
  for (const auto &c : cases)
    EXPECT_EQ(VnFormattingRanges(QString::fromUtf8(c.text)), c.ranges) << c.text;
}

TEST(VnMarkers, FoundListedAndOpened) {
  const QString link = QStringLiteral("{[vnz.link]:x}");
  const QString text = QStringLiteral("a") + link + QStringLiteral("b{[vnz.link]:y}");
  // Offsets are 0-based: 'a' takes index 0, the first marker 1 to 14 and 'b' 15, so the second
  // marker starts at 16. Passing false yields the content, true the whole marker text.
  EXPECT_EQ(ListMarkers(text, false), (QList<TVnMarker>{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 16}}));
  EXPECT_EQ(ListMarkers(text, true).first().Text, link);
  EXPECT_EQ(MarkerContent(QStringLiteral("{[vnz.readonly]:keep me}")), QStringLiteral("keep me"));

  int start = 0, end = 0;
  const QString open = QStringLiteral("ab{[vnz.link]:never closed");
  // An unclosed marker is not found, yet start is left at its opening.
  EXPECT_FALSE(FindMarker(open, start, end));
  EXPECT_EQ(start, 2) << "the start has moved to the opening";
  start = 0;
  EXPECT_FALSE(FindMarker(QStringLiteral("no {[marker}"), start, end));
}

TEST(VnTextHelpers, HexShortenWhitespaceAndNames) {
  EXPECT_EQ(HexToBytes(QStringLiteral("4A")), QByteArray("\x4A"));
  EXPECT_EQ(HexToBytes(QStringLiteral("4a")), QByteArray("\x40"));
  // An odd trailing digit is dropped: '0102F' yields two bytes.
  EXPECT_EQ(HexToBytes(QStringLiteral("0102F")), QByteArray("\x01\x02"));

  const QString forty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
  // With the middle cut, the 40 characters become 13 from each end around '...', 29 in all;
  // without it, only the first 27 are kept.
  EXPECT_EQ(ShortenText(forty, 30, true), forty.left(13) + QStringLiteral("...") + forty.right(13));
  EXPECT_EQ(ShortenText(forty, 30, false), forty.left(27));
  // Tabs and line breaks are removed, not replaced by spaces.
  EXPECT_EQ(ShortenText(QStringLiteral("a\tb\r\nc"), 30, true), QStringLiteral("abc"));

  const QString plain = QStringLiteral("a b\tc\r\nd");
  const QString shown = ShowWhitespace(plain, true);
  // Space shows as '·', tab as '¬' and CR LF as a single '¶'; passing false turns them back, so
  // the mapping round-trips.
  EXPECT_EQ(shown, QString::fromUtf8("a·b¬c¶d"));
  EXPECT_EQ(ShowWhitespace(shown, false), plain);

  const struct {
    const char *text;
    TVnNameRule rule;
    bool ok;
  } names[] = {{"report 1.xml", TVnNameRule::FileName, true}, {"a:b", TVnNameRule::FileName, false},
               {"", TVnNameRule::FileName, false},            {"a+b", TVnNameRule::Other, false},
               {"a+b", TVnNameRule::FileName, true},          {"it's", TVnNameRule::Other, false}};
  // ':' is refused in file names, '+' only under the Other rule, an apostrophe under Other too,
  // and an empty file name is refused.
  for (const auto &n : names)
    EXPECT_EQ(HasNoForbiddenChars(QString::fromUtf8(n.text), n.rule), n.ok) << n.text;
}

TEST(VnFileHelpers, TemporaryFilesAndDocuments) {
  // The call creates the file: it exists with size 0 and has a date; after removal, the size reads
  // -1 and the date text is empty.
  const QString temp = NewTempFileName();
  EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("vn7")));
  EXPECT_EQ(FileSizeOf(temp), 0);
  EXPECT_FALSE(FileDateText(temp).isEmpty());
  QFile::remove(temp);
  EXPECT_EQ(FileSizeOf(temp), -1);
  EXPECT_TRUE(FileDateText(temp).isEmpty());

  const pugi::xml_document doc = VnTestParse("<report><line>a &amp; b</line></report>");
  // true returns the bytes, starting with the UTF-8 byte order mark and the XML declaration; false
  // writes those bytes to a file and returns its name in file-system encoding, which the test
  // reads and then removes.
  const QByteArray bytes = DocumentToText(doc, true);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml"));
  EXPECT_TRUE(bytes.contains("<line>a &amp; b</line>"));
  const QString kept = QFile::decodeName(DocumentToText(doc, false));
  EXPECT_EQ(VnTestReadBytes(kept), bytes);
  QFile::remove(kept);
}

} // namespace
