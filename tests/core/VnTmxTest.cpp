/*
 * Checks reading and writing of TMX translation memories: parsing units with their properties,
 * notes and language variants, keeping inline codes through a round trip, refusing bad or
 * oversized input with messages that name the file, decoding UTF-16, and writing the header
 * attributes TMX requires. Round trips feed VnTmxWrite output back into VnTmxRead and compare
 * units, so anything the reader drops or the writer alters shows up as a difference. The last
 * group checks how language codes are compared and normalised.
 */
#include "core/VnTmx.h"

#include "VnTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Wraps a body in a minimal TMX 1.4 document with an 'en' source language; the prologue goes
// between the XML declaration and the root, where a DOCTYPE belongs.
QByteArray TmxFile(const char *body, const char *prologue = "") {
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + prologue +
         "<tmx version=\"1.4\"><header srclang=\"en\" creationtool=\"t\"/><body>" + body + "</body></tmx>";
}

TEST(VnTmxRead, UnitsVariantsAndWhatARoundTripNeeds) {
  // The unit holds a property, a note, escaped quotes, a character reference for CR, a CDATA
  // section, and one variant whose language comes from the plain 'lang' attribute.
  const TVnTmxDocument memory = VnTmxRead(
      TmxFile("<tu tuid=\"7\" creationdate=\"20200101T000000Z\"><prop type=\"x-file\">a.c</prop><note>n "
              "&amp; m</note>"
              "<tuv xml:lang=\"en-US\"><seg>Open &quot;file&quot;&#13;\n</seg></tuv>"
              "<tuv lang=\"de\" changedate=\"20210101T000000Z\"><seg><![CDATA[<b>]]>Datei</seg></tuv></tu>",
              "<!DOCTYPE tmx SYSTEM \"tmx14.dtd\">"),
      QStringLiteral("m.tmx"));
  EXPECT_EQ(memory.SourceLanguage(), QStringLiteral("en"));
  ASSERT_EQ(memory.Units.size(), 1);
  const TVnTmxUnit &unit = memory.Units[0];
  EXPECT_EQ(unit.Tuid, QStringLiteral("7"));
  EXPECT_EQ(unit.CreationDate, QStringLiteral("20200101T000000Z"));
  // The note becomes a property with an empty type, placed after the real property.
  EXPECT_EQ(unit.Props, (QList<TVnTmxProp>{{QStringLiteral("x-file"), QStringLiteral("a.c")},
                                           {QString(), QStringLiteral("n & m")}}));
  ASSERT_EQ(unit.Variants.size(), 2);
  EXPECT_EQ(unit.Variants[0].Language, QStringLiteral("en-US"));
  // '&#13;' followed by a literal newline becomes CR LF in the text.
  EXPECT_EQ(unit.Variants[0].Text, QStringLiteral("Open \"file\"\r\n"));
  EXPECT_EQ(unit.Variants[1].Language, QStringLiteral("de")); // the old attribute
  // CDATA content joins the surrounding text unescaped.
  EXPECT_EQ(unit.Variants[1].Text, QStringLiteral("<b>Datei"));
  EXPECT_EQ(unit.Variants[1].ChangeDate, QStringLiteral("20210101T000000Z"));

  // Written and read again, nothing changes.
  const TVnTmxDocument again = VnTmxRead(VnTmxWrite(memory), QStringLiteral("again.tmx"));
  EXPECT_EQ(again.Units, memory.Units);
  // Only the first header attribute is compared here; the sample-file test compares them all.
  EXPECT_EQ(again.HeaderAttributes.first(), memory.HeaderAttributes.first());
}

TEST(VnTmxRead, SampleFileRoundTrips) {
  const TVnTmxDocument memory = VnTmxReadFile(VnTestData(QStringLiteral("tmx/sample.tmx")));
  ASSERT_EQ(memory.Units.size(), 3);
  // Two spaces in a row survive, so the reader does not collapse whitespace.
  EXPECT_EQ(memory.Units[1].Variants[0].Text, QStringLiteral("Click here for  help."));
  EXPECT_EQ(memory.Units[2].Variants[0].Text, QStringLiteral("Line one\r\nline two <raw> "));
  const TVnTmxDocument again = VnTmxRead(VnTmxWrite(memory), QStringLiteral("again.tmx"));
  EXPECT_EQ(again.Units, memory.Units);
  EXPECT_EQ(again.HeaderAttributes, memory.HeaderAttributes);
  EXPECT_EQ(again.HeaderProps, memory.HeaderProps);
}

TEST(VnTmxRead, InlineCodesLeaveTheTextButSurviveARoundTrip) {
  const struct {
    const char *seg;
    QString text;
  } cases[] = {
      {"Click <bpt i=\"1\">&lt;b&gt;</bpt>here<ept i=\"1\">&lt;/b&gt;</ept>.", QStringLiteral("Click here.")},
      {"A<ph>{0}</ph>B<it pos=\"begin\">&lt;i&gt;</it>C<ut>x</ut>", QStringLiteral("ABC")},
      {"<hi type=\"b\">Bold <hi>and</hi></hi> plain", QStringLiteral("Bold and plain")},
      {"<ph>&lt;img alt=\"<sub>Logo</sub>\"&gt;</ph>Home", QStringLiteral("Home")},
  };
  // The codes bpt, ept, ph, it and ut drop out of Text together with their contents, while hi
  // keeps its text, nested or not. Writing must still reproduce each seg byte for byte, so the
  // codes are kept outside Text.
  for (const auto &c : cases) {
    const QByteArray file =
        TmxFile((QByteArray("<tu><tuv xml:lang=\"en\"><seg>") + c.seg + "</seg></tuv></tu>").constData());
    const TVnTmxDocument memory = VnTmxRead(file, QStringLiteral("m.tmx"));
    EXPECT_EQ(memory.Units[0].Variants[0].Text, c.text) << c.seg;
    EXPECT_TRUE(VnTmxWrite(memory).contains(QByteArray("<seg>") + c.seg + "</seg>")) << c.seg;
  }
}

TEST(VnTmxRead, RefusesBadInputNamingTheFile) {
  const struct {
    QByteArray bytes;
    const char *why;
  } cases[] = {
      {"no xml at all", "not a valid XML document"},
      {"<?xml version=\"1.0\"?><tmx><body><tu>", "not a valid XML document"},
      {"<?xml version=\"1.0\"?><project/>", "its root element is \"project\""},
      {TmxFile("<tu><tuv><seg>x</seg></tuv></tu>"), "translation unit 1 has a variant without a language"},
      {TmxFile("<tu><tuv xml:lang=\"en\"><seg>&e;</seg></tuv></tu>",
               "<!DOCTYPE tmx [<!ENTITY e \"expanded\">]>"),
       "document type declaration"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tmx/>", "encoded in ISO-8859-1"},
  };
  // Each case pairs input with a fragment the message must hold: no XML, unclosed XML, a wrong
  // root, a variant without a language, an internal DTD that declares an entity, and a declared
  // ISO-8859-1 encoding.
  for (const auto &c : cases) {
    try {
      VnTmxRead(c.bytes, QStringLiteral("/x/bad.tmx"));
      ADD_FAILURE() << "accepted: " << c.bytes.constData();
    } catch (const EVnTmxError &error) {
      EXPECT_TRUE(error.Message().contains(QStringLiteral("/x/bad.tmx"))) << error.what();
      EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.why))) << error.what();
    }
  }
  // A windows-1252 declaration must raise EVnTmxEncodingError specifically.
  EXPECT_THROW(VnTmxRead("<?xml version=\"1.0\" encoding=\"windows-1252\"?><tmx/>", QStringLiteral("a")),
               EVnTmxEncodingError);
}

TEST(VnTmxRead, TakesUtf16Files) {
  const QString text = QString::fromUtf8(TmxFile("<tu><tuv xml:lang=\"ru\"><seg>Файл</seg></tuv></tu>"))
                           .replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
  // A little-endian byte order mark, then the text's UTF-16 code units at two bytes each; the
  // declaration was changed to say UTF-16 to match.
  QByteArray bytes("\xFF\xFE");
  bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
  EXPECT_EQ(VnTmxRead(bytes, QStringLiteral("u16.tmx")).Units[0].Variants[0].Text, QString::fromUtf8("Файл"));
}

TEST(VnTmxReadFile, RefusesAFileOverTheCapBeforeReadingIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("huge.tmx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // qint64(500) << 20 is 524,288,000 bytes, which the message must report as 500 MB.
  ASSERT_TRUE(file.resize(qint64(500) << 20)); // sparse: costs no disk
  file.close();
  try {
    VnTmxReadFile(path);
    ADD_FAILURE() << "a 500 MB file was read";
  } catch (const EVnTmxError &error) {
    EXPECT_TRUE(error.Message().contains(path));
    EXPECT_TRUE(error.Message().contains(QStringLiteral("500 MB")));
  }
  // A missing file raises the general EVnError.
  EXPECT_THROW(VnTmxReadFile(dir.filePath(QStringLiteral("missing.tmx"))), EVnError);
}

TEST(VnTmxWrite, WritesAValidMemoryAtomically) {
  TVnTmxDocument memory;
  TVnTmxUnit unit;
  // VnTmxDate gives the compact UTC form: 2026-01-02 03:04:05 becomes 20260102T030405Z, which is
  // checked below.
  unit.CreationDate = VnTmxDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
  // Each variant gives a language and a text and leaves its four other members empty.
  unit.Variants = {{QStringLiteral("en"), QStringLiteral("a < b & \"c\"\r\n"), {}, {}, {}, {}},
                   {QStringLiteral("de"), QStringLiteral("ä"), {}, {}, {}, {}}};
  memory.Units.append(unit);
  const QByteArray bytes = VnTmxWrite(memory);
  EXPECT_TRUE(bytes.contains("<tu creationdate=\"20260102T030405Z\">"));
  // In element text, '<', '&' and the double quote become entities, CR becomes '&#13;' and LF
  // stays literal.
  EXPECT_TRUE(bytes.contains("<seg>a &lt; b &amp; &quot;c&quot;&#13;\n</seg>"));
  // The memory sets no header values, so the writer must supply each of these attributes on its
  // own.
  for (const char *required :
       {"creationtool=", "creationtoolversion=", "segtype=", "o-tmf=", "adminlang=", "srclang=", "datatype="})
    EXPECT_TRUE(bytes.contains(required)) << required;

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.tmx"));
  VnTmxWriteFile(memory, path);
  EXPECT_EQ(VnTmxReadFile(path).Units, memory.Units);
  // A missing parent folder is not created; the write throws.
  EXPECT_THROW(VnTmxWriteFile(memory, dir.filePath(QStringLiteral("no/such/folder/m.tmx"))), EVnError);
}

} // namespace

#include "core/VnTmxLanguage.h"

namespace {

TEST(VnTmxLanguageMatches, SpellingsAndCountries) {
  const struct {
    const char *requested;
    const char *variant;
    bool matches;
  } cases[] = {
      {"en_US", "en-US", true}, {"en-us", "EN_US", true}, {"de", "de-DE", true},        {"de", "de-AT", true},
      {"de", "DE", true},       {"de-DE", "de", true},    {"de-DE", "de-AT", false},    {"de", "da", false},
      {"de", "dee", false},     {"", "de", false},        {"zh-Hans", "zh_hans", true},
  };
  // Hyphen and underscore count as equal, and case is ignored. A request without a country accepts
  // any country of that language; a request with one accepts a bare language but not another
  // country. 'dee' shows that the language part must end at a separator, and an empty request
  // matches nothing.
  for (const auto &c : cases)
    EXPECT_EQ(VnTmxLanguageMatches(QString::fromUtf8(c.requested), QString::fromUtf8(c.variant)), c.matches)
        << c.requested << " / " << c.variant;
  EXPECT_TRUE(VnTmxSameLanguage(u"en_US", u"en-us"));
  // Only spelling is ignored here: 'de' and 'de-DE' are different languages.
  EXPECT_FALSE(VnTmxSameLanguage(u"de", u"de-DE"));
  // Trims surrounding spaces and uses the hyphen form, keeping the country in capitals.
  EXPECT_EQ(VnTmxLanguageForFile(u" pt_BR "), QStringLiteral("pt-BR"));
}

} // namespace
