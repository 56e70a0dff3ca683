/*
 * Tests the XML helpers built on pugixml: decoding entity and character references, escaping text
 * and attribute values, loading with error messages, reading and setting element text and
 * attributes, finding or adding children, and parsing booleans and integers. Parsed documents keep
 * references undecoded in node values, so the getters decode on reading and the setters escape on
 * writing. The tests check that each pair round-trips, NUL and control characters included.
 */
#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(VnXmlDecode, DecodesReferencesAndKeepsEverythingElse) {
  const struct {
    const char *stored;
    QString expected;
  } cases[] = {
      {"plain", QStringLiteral("plain")},
      {"a&amp;b", QStringLiteral("a&b")},
      {"&lt;&gt;&quot;&apos;", QStringLiteral("<>\"'")},
      {"line&#13;&#10;next", QStringLiteral("line\r\nnext")},
      {"&#x41;&#X42;&#67;", QStringLiteral("ABC")},
      {"&#x20AC; &#128512;", QString::fromUtf8("€ 😀")},
      {"Grüße", QString::fromUtf8("Grüße")},
      // Not references: kept as stored rather than lost.
      {"a & b", QStringLiteral("a & b")},
      {"&unknown;", QStringLiteral("&unknown;")},
      {"&#x0000000041;&#00065;", QStringLiteral("AA")},
      {"a&#0;b&#1;", QString::fromUtf8("a\0b\x01", 4)},
      {"&#xD800;&#1114112;&#99999999999;", QStringLiteral("&#xD800;&#1114112;&#99999999999;")},
      {"&#xZZ;&#;", QStringLiteral("&#xZZ;&#;")},
      {"trailing &", QStringLiteral("trailing &")},
      {"&amp", QStringLiteral("&amp")},
  };
  // Named entities and decimal or hex references, with x or X and any number of leading zeros, are
  // decoded, and '&#0;' gives a real NUL. Surrogates, values above 0x10FFFF, overflowing numbers
  // and malformed forms stay as written, as does an '&' with no closing ';'.
  for (const auto &c : cases)
    EXPECT_EQ(VnXmlDecode(c.stored), c.expected) << c.stored;
}

TEST(VnXmlEscape, EncodesEveryScriptAsUtf8AndLoneSurrogatesAsTheGeneralConversionDoes) {
  const QString texts[] = {
      QStringLiteral("Gr\u00fc\u00dfe & \u65e5\u672c"),
      QString::fromUtf16(u"emoji \U0001F600 <b>"),
      QString(QChar(0xD800)) + QStringLiteral("x"), // a high surrogate alone
      QStringLiteral("x") + QChar(0xDC00),          // a low one
  };
  for (const QString &text : texts) {
    // The expected bytes are this UTF-8 with only '&', '<' and '>' replaced, so lone surrogates
    // must come out exactly as toUtf8 writes them.
    const QByteArray utf8 = text.toUtf8(); // what the text is written as, before escaping
    std::string expected;
    for (char c : utf8)
      expected += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    EXPECT_EQ(VnXmlEscapeText(text), expected) << text.toStdString();
  }
}

TEST(VnXmlEscape, TextAndAttributeForms) {
  const QString text = QStringLiteral("<a href=\"x\">it's & done\r\n\tend</a>");
  // The text form keeps LF and tab literal but writes CR as '&#13;'; quotes and apostrophes become
  // entities.
  EXPECT_EQ(VnXmlEscapeText(text),
            "&lt;a href=&quot;x&quot;&gt;it&apos;s &amp; done&#13;\n\tend&lt;/a&gt;");
  // The attribute form also writes LF as '&#10;' and tab as '&#9;'.
  EXPECT_EQ(VnXmlEscapeAttribute(text),
            "&lt;a href=&quot;x&quot;&gt;it&apos;s &amp; done&#13;&#10;&#9;end&lt;/a&gt;");
  // Both forms must decode back to the original.
  for (const std::string &escaped : {VnXmlEscapeText(text), VnXmlEscapeAttribute(text)})
    EXPECT_EQ(VnXmlDecode(escaped), text);

  // Texts taken from binaries hold control characters and NUL: nothing may be cut.
  const QString binary = QString::fromUtf8("a\0b\x01" "c\x1F", 6);
  // Each control character below 32, NUL included, becomes a decimal reference.
  EXPECT_EQ(VnXmlEscapeText(binary), "a&#0;b&#1;c&#31;");
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("e");
  VnXmlSetText(e, binary);
  VnXmlSetAttr(e, "a", binary);
  EXPECT_EQ(VnXmlText(e), binary);
  EXPECT_EQ(VnXmlAttr(e, "a"), binary);
}

TEST(VnXmlLoad, KeepsTextsAndAttributesAsStored) {
  // Node values keep '&quot;' as stored, while VnXmlText and VnXmlAttr decode it.
  auto doc = VnTestParse("<r a=\"&quot;x&quot;\" b='say \"hi\"'>&quot;q&quot; \"raw\"\r\nnext</r>");
  pugi::xml_node r = doc.child("r");
  EXPECT_STREQ(r.attribute("a").value(), "&quot;x&quot;");
  EXPECT_STREQ(r.attribute("b").value(), "say \"hi\"");
  EXPECT_STREQ(r.child_value(), "&quot;q&quot; \"raw\"\r\nnext");
  EXPECT_EQ(VnXmlText(r), QStringLiteral("\"q\" \"raw\"\r\nnext"));
  EXPECT_EQ(VnXmlAttr(r, "a"), QStringLiteral("\"x\""));
  // The third argument is returned when the attribute is absent.
  EXPECT_EQ(VnXmlAttr(r, "missing", QStringLiteral("def")), QStringLiteral("def"));
}

TEST(VnXmlLoad, FailureLeavesDocumentAsItWasAndNamesTheSource) {
  auto doc = VnTestParse("<kept/>");
  const QString source = QStringLiteral("/some/where/my%1file.xml"); // placeholders stay as they are
  // Empty input, mismatched tags, plain text and an unclosed attribute quote must each throw, name
  // the source and give an offset.
  for (const char *bad : {"", "<a><b></a>", "not xml", "<a attr=\"x></a>"}) {
    try {
      VnXmlLoad(doc, QByteArray(bad), source);
      ADD_FAILURE() << "parsed: " << bad;
    } catch (const EVnXmlError &e) {
      EXPECT_TRUE(e.Message().contains(source)) << e.what();
      EXPECT_TRUE(e.Message().contains(QStringLiteral(" at offset "))) << e.what();
    }
    // The earlier '<kept/>' content survives every failed load.
    EXPECT_TRUE(doc.child("kept")) << bad;
  }
}

TEST(VnXmlAccessors, SettersStoreEscapedAndGettersGiveTheTextBack) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("e");
  const QString text = QStringLiteral("\"Q\" & <b>\r\n'x'");
  VnXmlSetText(e, text);
  VnXmlSetAttr(e, "a", text);
  // The stored value is already escaped: quotes, '&', '<', '>' and apostrophes as entities, and CR
  // as '&#13;'.
  EXPECT_STREQ(e.child_value(), "&quot;Q&quot; &amp; &lt;b&gt;&#13;\n&apos;x&apos;");
  EXPECT_EQ(VnXmlText(e), text);
  EXPECT_EQ(VnXmlAttr(e, "a"), text);

  VnXmlSetText(e, QStringLiteral("second"));
  EXPECT_EQ(VnXmlText(e), QStringLiteral("second"));
  VnXmlSetText(e, QString());
  // An empty string removes the text child instead of leaving an empty one.
  EXPECT_FALSE(e.first_child());
}

TEST(VnXmlAccessors, TextJoinsAllRunsAndSetTextReplacesThem) {
  auto doc = VnTestParse("<e>x &amp; <![CDATA[a &amp; <b>]]><!--note-->y</e>");
  pugi::xml_node e = doc.child("e");
  // Escaped text runs are decoded but CDATA is taken verbatim, so its '&amp;' stays; the comment
  // adds nothing.
  EXPECT_EQ(VnXmlText(e), QStringLiteral("x & a &amp; <b>y"));
  VnXmlSetText(e, QStringLiteral("new"));
  EXPECT_EQ(VnXmlText(e), QStringLiteral("new"));
  EXPECT_EQ(e.first_child().type(), pugi::node_pcdata);
  // The new text goes first, and the comment follows it.
  EXPECT_EQ(e.first_child().next_sibling().type(), pugi::node_comment); // comments stay
}

TEST(VnXmlAccessors, EnsureChildFindsTheFirstByNameOrAppends) {
  auto doc = VnTestParse("<r><x n=\"1\">first</x><y/><x n=\"2\">second</x></r>");
  pugi::xml_node r = doc.child("r");
  EXPECT_EQ(VnXmlText(VnXmlEnsureChild(r, "x")), QStringLiteral("first"));
  // The attribute value selects the second x, not the first by name.
  EXPECT_EQ(VnXmlText(VnXmlEnsureChildWith(r, "x", "n", u"2")), QStringLiteral("second"));

  pugi::xml_node z = VnXmlEnsureChild(r, "z");
  // A name that is absent is appended as the last child.
  EXPECT_EQ(r.last_child(), z);
  pugi::xml_node x3 = VnXmlEnsureChildWith(r, "x", "n", u"3");
  EXPECT_EQ(r.last_child(), x3);
  EXPECT_EQ(VnXmlAttr(x3, "n"), QStringLiteral("3"));
  // A repeated call returns the same node instead of adding another.
  EXPECT_EQ(VnXmlEnsureChildWith(r, "x", "n", u"3"), x3);
}

TEST(VnXmlBooleans, ElementAndAttributeRulesAreLenient) {
  const struct {
    const char *text;
    std::optional<bool> element;
    std::optional<bool> attribute;
  } cases[] = {
      {"True", true, true},        {"False", false, false},   {"true", true, true},
      {"FALSE", false, false},     {"yes", true, std::nullopt}, {"No", false, std::nullopt},
      {"t", true, std::nullopt},   {"n", false, std::nullopt}, {"1", std::nullopt, true},
      {"0", std::nullopt, false},  {"-1", std::nullopt, true}, {"2", std::nullopt, true},
      {"", std::nullopt, std::nullopt}, {"maybe", std::nullopt, std::nullopt},
      {"Truthy", true, std::nullopt},
  };
  // The element rule reads words case-insensitively, taking yes and no, t and n and 'Truthy' but
  // no numbers; the attribute rule takes true and false and integers, with any nonzero value as
  // true. Empty text and 'maybe' are neither.
  for (const auto &c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(VnXmlParseElementBool(text), c.element) << c.text;
    EXPECT_EQ(VnXmlParseAttributeBool(text), c.attribute) << c.text;
  }
  EXPECT_EQ(VnXmlBoolText(true), QStringLiteral("True"));
  EXPECT_EQ(VnXmlBoolText(false), QStringLiteral("False"));
}

TEST(VnXmlIntegers, DecimalOnly) {
  const struct {
    const char *text;
    std::optional<int> value;
  } cases[] = {{"42", 42},           {" -7 ", -7},           {"0", 0},
               {"4x", std::nullopt}, {"", std::nullopt},     {"0x10", std::nullopt},
               {"1.5", std::nullopt}, {"99999999999", std::nullopt}};
  // Only plain decimal is accepted, with spaces around it allowed; hex, fractions, trailing junk
  // and values beyond int give nullopt.
  for (const auto &c : cases)
    EXPECT_EQ(VnXmlParseInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace
