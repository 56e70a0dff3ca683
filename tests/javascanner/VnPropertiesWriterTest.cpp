/*
 * Tests of the properties writer, run through the same chain the scanner uses: bytes are decoded,
 * the text is parsed, chosen entry values are replaced with VnReplacePropertyValues, the result is
 * encoded with the source's encoding and BOM, and then it is decoded and parsed again. One test
 * checks the escaping of single values for Latin-1 and UTF-8 storage. One replaces the value of
 * key "k" in many source layouts and checks that every entry reads back as expected. One checks
 * that lines which are not replaced keep their text, spacing and line ends.
 */
#include "VnPropertiesWriter.h"

#include "VnPropertiesEncoding.h"
#include "VnPropertiesParser.h"

#include "VnPropertiesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using E = TVnPropertiesEncoding;

// Each case pairs a value with the escaped text expected for each storage. Both storages escape a
// leading blank, a leading '=' or ':', backslashes, control characters, DEL, lone surrogates and
// C1 characters. Characters that Latin-1 can hold, such as é, are written literally in both.
// Characters beyond Latin-1 are escaped only for Latin-1, and an emoji becomes two surrogate
// escapes there. A '=' or ':' after the first character is left as it is.
TEST(VnPropertiesWriter, EscapesWhatJavaWouldReadOtherwise) {
  const struct {
    QString value;
    const char *latin1;
    QString utf8;
  } cases[] = {
      {QStringLiteral("plain text: a=b"), "plain text: a=b", QStringLiteral("plain text: a=b")},
      {QStringLiteral(" lead"), "\\ lead", QStringLiteral("\\ lead")},
      {QStringLiteral("=eq:"), "\\=eq:", QStringLiteral("\\=eq:")},
      {QStringLiteral(":c"), "\\:c", QStringLiteral("\\:c")},
      {QStringLiteral("a\\b\t\n\r\f"), "a\\\\b\\t\\n\\r\\f", QStringLiteral("a\\\\b\\t\\n\\r\\f")},
      {QStringLiteral("caf\u00E9 \u20AC"), "caf\xE9 \\u20AC", QStringLiteral("caf\u00E9 \u20AC")},
      {QStringLiteral("\U0001F600"), "\\uD83D\\uDE00", QStringLiteral("\U0001F600")},
      {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"), "x\\uD800y", QStringLiteral("x\\uD800y")},
      {QString(QChar(0)) + QChar(0x7F) + QChar(0x85) + QChar(0x1B), "\\u0000\\u007F\\u0085\\u001B",
       QStringLiteral("\\u0000\\u007F\\u0085\\u001B")},
  };
  for (const auto &c : cases) {
    // The Latin-1 expectation is given as bytes and widened with fromLatin1, so "\xE9" in the
    // table means é written unescaped.
    EXPECT_EQ(VnEscapePropertyValue(c.value, E::Latin1), QString::fromLatin1(c.latin1)) << VnShown(c.value);
    EXPECT_EQ(VnEscapePropertyValue(c.value, E::Utf8), c.utf8) << VnShown(c.value);
  }
}

// Whatever a value holds and wherever it stands, Java reads back exactly
// the value written, and every other entry stays as it was.
TEST(VnPropertiesWriter, JavaReadsBackEveryValueWritten) {
  const QString values[] = {
      QString(),
      QStringLiteral(" lead"),
      QStringLiteral("\t tab and blank"),
      QStringLiteral("=eq"),
      QStringLiteral(":colon"),
      QStringLiteral("#hash !bang"),
      QStringLiteral("ends in a backslash\\"),
      QStringLiteral("two\\\\"),
      QStringLiteral("line1\nline2\r\nline3\rline4"),
      QStringLiteral("trailing  "),
      QStringLiteral("caf\u00E9 \u20AC \U0001F600 \uFEFF"),
      QStringLiteral("\\u0041 stays a text"),
      QString(QChar(0xDC00)) + QStringLiteral("lone") + QChar(0xD800),
      QString(QChar(0)) + QStringLiteral("nul") + QChar(0x7F) + QChar(0x9F),
  };
  // Each layout writes entry k in a different way: with '=', ':' or a blank as separator, with
  // continuation lines (after LF, CR or CRLF), with no value, as the last line without a newline,
  // ending in a backslash at end of file, or with its key split across a continuation. Whatever
  // the layout, replacing k must take in every line k covers.
  const char *layouts[] = {
      "before=1\nk = old\nafter=2\n",
      "before=1\r\nk:old\r\nafter=2",
      "before=1\nk old \\\n   continued\nafter=2\n",
      "before=1\nk\nafter=2\n",
      "before=1\nafter=2\nk",
      "before=1\nafter=2\nk=old\\",
      "before=1\nk    \nafter=2\n",
      "before=1\nk=\\\n\nafter=2\n",
      "before=1\n  k\\\n  =old\\\n\n# c\nafter=2\n",
      "before=1\nk \\\rold\nafter=2\n",
      "before=1\nk = \\\r\n   old\r\nafter=2\r\n\\",
  };
  // The three storages are Latin-1, UTF-8 and UTF-8 with a BOM. The BOM bytes are put in front of
  // the layout before decoding.
  const struct {
    E encoding;
    bool bom;
  } storages[] = {{E::Latin1, false}, {E::Utf8, false}, {E::Utf8, true}};
  for (const auto &storage : storages)
    for (const char *layout : layouts) {
      QByteArray bytes = storage.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
      bytes += layout;
      const TVnPropertiesText source = VnDecodeProperties(bytes, storage.encoding, QStringLiteral("t.properties"));
      const TVnProperties parsed = VnParseProperties(source.Text, QStringLiteral("t.properties"));
      for (const QString &value : values) {
        // There is one slot for each parsed entry. Only the slots of entries keyed "k" get the new
        // value; the empty optional in every other slot means "leave this entry as written".
        std::vector<std::optional<QString>> replaced(parsed.Entries.size());
        QStringList expected;
        for (std::size_t i = 0; i < parsed.Entries.size(); ++i) {
          const bool isK = parsed.Entries[i].Key == QLatin1String("k");
          if (isK)
            replaced[i] = value;
          // The expected pairs come from the parser's reading of the source, not from the layout
          // text, so the other entries must simply read back the same as before.
          expected.append(parsed.Entries[i].Key + QLatin1Char('=') + (isK ? value : parsed.Entries[i].Value));
        }
        const QByteArray written =
            VnEncodeProperties(VnReplacePropertyValues(parsed, replaced, source.Encoding), source);
        const TVnPropertiesText back = VnDecodeProperties(written, storage.encoding, QStringLiteral("t.properties"));
        EXPECT_EQ(back.Encoding, source.Encoding);
        EXPECT_EQ(back.Bom, source.Bom);
        const QStringList read = VnEntryPairs(VnParseProperties(back.Text, QStringLiteral("t.properties")));
        EXPECT_EQ(read, expected) << VnShown(QString::fromLatin1(layout)) << " with " << VnShown(value) << "\n  got "
                                  << VnShown(read);
      }
    }
}

// The source mixes comments, a blank line, indentation, spaced separators, continuation lines, an
// entry with no value and a last line without a line end, all with CRLF.
TEST(VnPropertiesWriter, KeepsTheLayoutOfTheSource) {
  const QString source = QStringLiteral("# Messages\r\n"
                                        "\r\n"
                                        "! greeting shown first\r\n"
                                        "  hello   =   Hello \\\r\n"
                                        "      world\r\n"
                                        "bye:Bye\r\n"
                                        "same = unchanged \\\r\n"
                                        "   value\r\n"
                                        "flag\r\n"
                                        "last=end");
  const TVnProperties parsed = VnParseProperties(source, QStringLiteral("t.properties"));
  // The five entries are hello, bye, same, flag and last; the values vector below must follow this
  // order.
  ASSERT_EQ(parsed.Entries.size(), 5u);
  // hello gets a new value. bye is nullopt and is kept. same is given its current value. flag gets
  // a value although it had none. last gets a new value.
  const std::vector<std::optional<QString>> values = {
      QStringLiteral("Hallo Welt"), std::nullopt, QStringLiteral("unchanged value"), QStringLiteral("an"),
      QStringLiteral("Ende")};
  // Replacing hello keeps its indentation and "   =   " separator but drops its continuation line.
  // same is left untouched, continuation included, because its value is unchanged. flag gains a
  // "=" separator. last still has no line end.
  EXPECT_EQ(VnReplacePropertyValues(parsed, values, E::Latin1), QStringLiteral("# Messages\r\n"
                                                                              "\r\n"
                                                                              "! greeting shown first\r\n"
                                                                              "  hello   =   Hallo Welt\r\n"
                                                                              "bye:Bye\r\n"
                                                                              "same = unchanged \\\r\n"
                                                                              "   value\r\n"
                                                                              "flag=an\r\n"
                                                                              "last=Ende"));
  // An empty values vector leaves every entry untouched.
  EXPECT_EQ(VnReplacePropertyValues(parsed, {}, E::Latin1), source) << "no values: the very same text";
}

} // namespace
