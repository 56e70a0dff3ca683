/*
 * Tests the properties reader and its encoding helpers by feeding fixed inputs and comparing
 * results. Most cases parse text with VnParseProperties and flatten the entries with VnEntryPairs
 * into one "key=value" string each, in file order, and VnShown renders inputs and results readably
 * when a check fails. Other tests check each entry's line, attached comment, value span and
 * NeedsSeparator flag, and the file and line named by EVnPropertiesError. The remaining tests
 * cover progress reporting and aborting, encoding names, a byte-exact decode and encode round
 * trip, and where invalid UTF-8 is reported.
 */
#include "VnPropertiesParser.h"

#include "VnPropertiesEncoding.h"
#include "VnPropertiesError.h"

#include "VnPropertiesTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Builds a QString from a char16_t literal, so that expected values beyond Latin-1 (é, €, a
// surrogate pair) can be written as UTF-16 literals.
QString Utf16(const char16_t *text) { return QString::fromUtf16(text); }

// Each case lists the entries expected from its text, and an empty list means the text yields no
// entry at all.
TEST(VnPropertiesParser, ReadsKeysAndValuesAsJavaDoes) {
  const struct {
    const char16_t *text;
    QStringList expected;
  } cases[] = {
      // Separators: "=", ":", blanks, and blanks around one "=" or ":".
      {u"a=1\nb:2\nc 3\nd\t4\ne\f5", {"a=1", "b=2", "c=3", "d=4", "e=5"}},
      {u"a = 1\nb\t:\t2\nc  =  =3\nd==4\ne :: 5", {"a=1", "b=2", "c==3", "d==4", "e=: 5"}},
      {u"key\nkey2=\nkey3 \n=lonely", {"key=", "key2=", "key3=", "=lonely"}},
      {u"a=trailing blanks stay  ", {"a=trailing blanks stay  "}},
      // Comments and blank lines, also indented; "#" and "!" inside values are text.
      {u"# c\n! c\n   # indented\n\n  \t \na=#not a comment!", {"a=#not a comment!"}},
      {u"  a = 1", {"a=1"}},
      // Continuations: an odd number of backslashes; the next line's leading blanks go.
      {u"a=one \\\n    two\\\n\tthree", {"a=one twothree"}},
      {u"a=even\\\\\nb=odd\\\\\\\n  next", {"a=even\\", "b=odd\\next"}},
      {u"a=1\\\n\nb=2", {"a=1", "b=2"}},            // a continuation onto a blank line ends there
      {u"a=1\\\n   \nb=2", {"a=1", "b=2"}},         // ... also onto blanks only
      {u"a=\\\n  # not a comment", {"a=# not a comment"}},
      {u"# comment \\\na=1", {"a=1"}},              // a comment never continues
      {u"a=end\\", {"a=end"}},                      // a backslash at the very end stands for nothing
      {u"a=end\\\n", {"a=end"}},
      {u"ke\\\n  y=v", {"key=v"}},                   // keys continue too
      {u"\\\n\nb=2", {"b=2"}},                       // nothing but a continuation: no entry
      {u"\\\n# comment\nb=2", {"b=2"}},             // ... after which a comment is one
      {u"a=1\n\\", {"a=1", "="}},                   // but one at the end is an empty entry
      {u"a=1\n  \\\n", {"a=1", "="}},
      {u"a=1\n\\\r\n", {"a=1"}},                      // ... unless CR LF ends it
      {u"a \\\rb=c\nd=e", {"a=b=c", "d=e"}},         // a lone CR ends a continued line
      // Escapes.
      {u"a=\\t\\n\\r\\f\\\\", {"a=\t\n\r\f\\"}},
      {u"a=\\u0041\\u00e9\\u20AC", {Utf16(u"a=A\u00E9\u20AC")}},
      {u"a=\\uD83D\\uDE00", {Utf16(u"a=\U0001F600")}},
      {u"a=\\q\\\"\\'\\#", {"a=q\"'#"}},             // any other escaped character is itself
      {u"a\\=b=c\nd\\:e:f\ng\\ h i\n\\ lead=x", {"a=b=c", "d:e=f", "g h=i", " lead=x"}},
      {u"a=\\ lead\nb=\\=eq", {"a= lead", "b==eq"}},
      // Line ends: LF, CR, CR LF, mixed; NUL is an ordinary character.
      {u"a=1\rb=2\r\nc=3\n\rd=4", {"a=1", "b=2", "c=3", "d=4"}},
      {u"a=1\\\r\n  2\\\r  3", {"a=123"}},
      {u"", {}},
      {u"\n\n# only comments\n", {}},
  };
  for (const auto &c : cases) {
    // fromUtf16 with no length reads up to the first zero, so a table case cannot hold a NUL
    // character; those inputs are built separately below.
    const QString text = QString::fromUtf16(c.text);
    const TVnProperties parsed = VnParseProperties(text, QStringLiteral("t.properties"));
    EXPECT_EQ(VnEntryPairs(parsed), c.expected) << VnShown(text) << "\n  got " << VnShown(VnEntryPairs(parsed));
  }
  // NULs stand inside keys and values like any character.
  const QString withNul = QStringLiteral("a=x") + QChar(0) + QStringLiteral("y\n") + QChar(0) + QStringLiteral("=z");
  // Two entries are expected here: the NUL stays in the middle of the first value, and a lone NUL
  // forms the second key.
  const QStringList expected{QStringLiteral("a=x") + QChar(0) + QStringLiteral("y"), QString(QChar(0)) + QStringLiteral("=z")};
  EXPECT_EQ(VnEntryPairs(VnParseProperties(withNul, QStringLiteral("t.properties"))), expected);
}

TEST(VnPropertiesParser, KnowsLinesAndTheCommentsRightAboveAKey) {
  const QString text = QStringLiteral("# File header\n"
                                      "\n"
                                      "# First line\n"
                                      "!   second line  \n"
                                      "a=1\n"
                                      "b=2\\\n"
                                      "  continued\n"
                                      "# caf\\u00e9\r\n"
                                      "c=3\r"
                                      "# dropped: a blank line follows\n"
                                      "\n"
                                      "d=4");
  const TVnProperties parsed = VnParseProperties(text, QStringLiteral("t.properties"));
  const struct {
    const char *key;
    int line;
    QString comment;
  } expected[] = {
      {"a", 5, QStringLiteral("First line\nsecond line")},
      {"b", 6, QString()},
      {"c", 9, QStringLiteral("caf\u00e9")},
      {"d", 12, QString()},
  };
  // ASSERT rather than EXPECT, so the loop below never indexes past the parsed entries.
  ASSERT_EQ(parsed.Entries.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(parsed.Entries[i].Key, QLatin1String(expected[i].key));
    EXPECT_EQ(parsed.Entries[i].Line, expected[i].line) << expected[i].key;
    EXPECT_EQ(parsed.Entries[i].Comment, expected[i].comment) << expected[i].key;
  }
}

// ValueBegin and ValueEnd are offsets into the original text, so a span keeps continuation
// backslashes, line breaks and indentation exactly as written, but not the final CR LF.
// NeedsSeparator is true only when nothing separates key and value: "a" and "a\\" need one, while
// "a   " already has blanks.
TEST(VnPropertiesParser, ValueSpansCoverExactlyTheWrittenValue) {
  const struct {
    const char *text;
    const char *span;
    bool needsSeparator;
  } cases[] = {
      {"a = one\n", "one", false},
      {"a=one \\\n   two\r\n", "one \\\n   two", false},
      {"a=\n", "", false},
      {"a\n", "", true},
      {"a   \n", "", false},
      {"a\\", "\\", true},      // the dropped backslash belongs to the value's place
      {"a=\\\n   \n", "\\\n   ", false},
  };
  for (const auto &c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const TVnProperties parsed = VnParseProperties(text, QStringLiteral("t.properties"));
    ASSERT_EQ(parsed.Entries.size(), 1u) << c.text;
    const TVnPropertyEntry &entry = parsed.Entries[0];
    EXPECT_EQ(text.mid(entry.ValueBegin, entry.ValueEnd - entry.ValueBegin), QLatin1String(c.span)) << c.text;
    EXPECT_EQ(entry.NeedsSeparator, c.needsSeparator) << c.text;
  }
}

TEST(VnPropertiesParser, AMalformedUnicodeEscapeIsAnErrorNamingFileAndLine) {
  const struct {
    const char *text;
    int line;
    const char *shown;
  } cases[] = {
      {"a=\\u12", 1, "\\u12"},
      {"# c\n\na=ok\nb=x\\u12G4y", 4, "\\u12G4"},
      {"\\uZZZZ=x", 1, "\\uZZZZ"},
      {"a=1\nb=\\\n   \\u00\n", 3, "\\u00"},
      {"a=\\u00\\\n  41", 0, nullptr}, // the continuation joins the digits: valid
  };
  for (const auto &c : cases) {
    const QString text = QString::fromLatin1(c.text);
    if (!c.shown) {
      EXPECT_EQ(VnEntryPairs(VnParseProperties(text, QStringLiteral("t.properties"))), QStringList{"a=A"});
      continue;
    }
    try {
      VnParseProperties(text, QStringLiteral("/p/bad.properties"));
      // This is reached only when no exception was thrown.
      ADD_FAILURE() << c.text;
    } catch (const EVnPropertiesError &e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_TRUE(e.Message().contains(QStringLiteral("\"/p/bad.properties\""))) << e.what();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("line %1 ").arg(c.line))) << e.what();
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.shown))) << e.what();
    }
  }
}

// Ten million x's and a million escaped backslashes would be slow if the parser made more than one
// pass over the input.
TEST(VnPropertiesParser, HugeInputStaysLinearAndCanBeAborted) {
  // One line of ten million characters, and a value of a million escaped
  // backslashes: neither may take more than one pass.
  const QString longLine = QStringLiteral("big=") + QString(10'000'000, QLatin1Char('x'));
  const TVnProperties big = VnParseProperties(longLine, QStringLiteral("t.properties"));
  ASSERT_EQ(big.Entries.size(), 1u);
  EXPECT_EQ(big.Entries[0].Value.size(), 10'000'000);
  QString backslashes = QStringLiteral("b=");
  // The C++ literal "\\\\" is two backslash characters, one escaped backslash, so the value must
  // decode to exactly one backslash per iteration.
  for (int i = 0; i < 1'000'000; ++i)
    backslashes += QStringLiteral("\\\\");
  const TVnProperties escaped = VnParseProperties(backslashes, QStringLiteral("t.properties"));
  ASSERT_EQ(escaped.Entries.size(), 1u);
  EXPECT_EQ(escaped.Entries[0].Value, QString(1'000'000, QLatin1Char('\\')));

  QString many;
  for (int i = 0; i < 5000; ++i)
    many += QStringLiteral("k%1=v\n").arg(i);
  std::atomic<int> percent{0};
  std::atomic<bool> aborted{false};
  // The third argument passes a progress counter, an abort flag and the value 80. The checks
  // require progress above 0 and no higher than 80 by the time parsing returns.
  const TVnProperties read = VnParseProperties(many, QStringLiteral("t.properties"), {&percent, &aborted, 80});
  EXPECT_EQ(read.Entries.size(), 5000u);
  EXPECT_GT(percent.load(), 0);
  EXPECT_LE(percent.load(), 80);
  // With the flag already set, the parse throws TVnPropertiesAborted instead of returning any
  // entries.
  aborted = true;
  EXPECT_THROW(VnParseProperties(many, QStringLiteral("t.properties"), {&percent, &aborted, 80}), TVnPropertiesAborted);
}

// Only names of the two encodings are recognised, ignoring case, surrounding blanks and dashes,
// and also the numbers 65001 and 28591. An empty name means Latin1, and every other name gives
// nullopt.
TEST(VnPropertiesEncoding, NamesOfTheTwoEncodingsJavaReads) {
  using E = TVnPropertiesEncoding;
  const struct {
    const char *name;
    std::optional<E> expected;
  } cases[] = {
      {"", E::Latin1},       {"ISO-8859-1", E::Latin1}, {"iso8859-1", E::Latin1}, {"Latin1", E::Latin1},
      {" UTF-8 ", E::Utf8},  {"utf8", E::Utf8},         {"65001", E::Utf8},       {"28591", E::Latin1},
      {"windows-1252", {}},  {"shift_jis", {}},         {"unicode", {}},          {"nonsense", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnPropertiesEncodingOf(QString::fromLatin1(c.name)), c.expected) << c.name;
}

// asked is the caller's encoding and read is the one actually used: a UTF-8 byte order mark
// overrides Latin1 and sets Bom. Only the first mark is removed, so a second one stays in the text
// as U+FEFF. Encoding with the decoded settings must give back the original bytes, mark included.
TEST(VnPropertiesEncoding, DecodesAndEncodesAsTheSourceWasStored) {
  using E = TVnPropertiesEncoding;
  const struct {
    QByteArray bytes;
    E asked;
    QString text;
    E read;
    bool bom;
  } cases[] = {
      {"a=caf\xE9", E::Latin1, QStringLiteral("a=caf\u00E9"), E::Latin1, false},
      {"a=caf\xC3\xA9", E::Utf8, QStringLiteral("a=caf\u00E9"), E::Utf8, false},
      {"a=caf\xC3\xA9", E::Latin1, QStringLiteral("a=caf\u00C3\u00A9"), E::Latin1, false},
      {"\xEF\xBB\xBF" "a=\xE2\x82\xAC", E::Latin1, QStringLiteral("a=\u20AC"), E::Utf8, true},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "a", E::Utf8, QStringLiteral("\uFEFFa"), E::Utf8, true}, // only the first is the mark
      {QByteArray("a=\0b", 4), E::Utf8, QStringLiteral("a=") + QChar(0) + QStringLiteral("b"), E::Utf8, false},
  };
  for (const auto &c : cases) {
    const TVnPropertiesText decoded = VnDecodeProperties(c.bytes, c.asked, QStringLiteral("t.properties"));
    EXPECT_EQ(decoded.Text, c.text) << VnShown(c.text);
    EXPECT_EQ(decoded.Encoding, c.read) << VnShown(c.text);
    EXPECT_EQ(decoded.Bom, c.bom) << VnShown(c.text);
    EXPECT_EQ(VnEncodeProperties(decoded.Text, decoded), c.bytes) << "stored again as it was: " << VnShown(c.text);
  }
}

TEST(VnPropertiesEncoding, BytesThatAreNotUtf8AreAnErrorNamingTheLine) {
  const struct {
    QByteArray bytes;
    int line;
  } cases[] = {
      {"a=1\nb=caf\xE9\n", 2},
      {"a=1\r\nb=2\r\nc=\xC0\xAF", 3},   // an overlong form
      {"a=1\rb=\xED\xA0\x80", 2},        // an encoded surrogate
      {"a=\xF4\x90\x80\x80", 1},         // above U+10FFFF
      {"a=\xE2\x82", 1},                 // cut short at the end
  };
  for (const auto &c : cases) {
    try {
      VnDecodeProperties(c.bytes, TVnPropertiesEncoding::Utf8, QStringLiteral("/p/x.properties"));
      ADD_FAILURE() << c.bytes.toHex().toStdString();
    } catch (const EVnPropertiesError &e) {
      EXPECT_EQ(e.Line(), c.line) << c.bytes.toHex().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("\"/p/x.properties\""))) << e.what();
    }
  }
}

} // namespace
