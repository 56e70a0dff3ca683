// The web client's text handling: language codes, shielding, encoding,
// character references and restoring.

#include "VnMtText.h"
#include "VnWebTranslator.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString Md5Key(const char *text) {
  // Returns the MD5 digest of the bytes as 32 uppercase hex digits.
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

// A specifier's key: a leading "0" or "1" of its digest reads "A".
QString SpecifierKey(const char *specifier) {
  QString key = Md5Key(specifier);
  if (key.startsWith(u'0') || key.startsWith(u'1'))
    key[0] = u'A';
  return key;
}

// Codes are lowercased and the region is dropped, except for the Chinese cases. Three-letter codes
// and codes shorter than two letters give an empty result.
TEST(VnMtServiceCode, MapsProgramCodes) {
  const struct {
    const char *Code;
    const char *Expected;
  } cases[] = {
      {"en_US", "en"},
      {"fi_FI", "fi"},
      {"FR", "fr"},
      {"zh", "zh-CN"},
      {"zh_CN", "zh-CN"},
      {"zh_TW", "zh-TW"},
      {"zh_HK", "zh"},
      // A three-letter language is not a two-letter one cut short.
      {"kok_IN", ""},
      {"kok", ""},
      {"eu_ES", "eu"},
      {"", ""},
      {"e", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ServiceCode(QString::fromLatin1(c.Code)), QString::fromLatin1(c.Expected)) << c.Code;
}

TEST(VnMtShield, ReplacesSpecifiersAndApostrophes) {
  // The apostrophe's key is the plain digest, with no 'A' rule applied.
  const QString d = SpecifierKey("%d"), s = SpecifierKey("%s"), f = SpecifierKey("%-5.2f"), a = Md5Key("'");
  const struct {
    QString Text, Sent;
    // Only well-formed specifiers are shielded. "%5..2f", "%1:2:3d", "%%" and a '%' followed by a
    // blank or the end stay as they are. Keys are listed in text order, one for each occurrence,
    // so "%d of %d" gives two entries with the same key.
    QStringList Specifiers;
  } cases[] = {
      {"Delete %d files?", "Delete " + d + " files?", {"%d"}},
      {"It's %s", "It" + a + "s " + s, {"%s"}},
      {"100% done, %d left", "100% done, " + d + " left", {"%d"}},
      {"%d of %d", d + " of " + d, {"%d", "%d"}},
      {"%-5.2f|%5..2f|%1:2:3d|%%", f + "|%5..2f|%1:2:3d|%%", {"%-5.2f"}},
      {"50%", "50%", {}},
  };
  for (const auto &c : cases) {
    const TVnMtShielded shielded = VnMtShield(c.Text);
    EXPECT_EQ(shielded.Text, c.Sent) << qPrintable(c.Text);
    QStringList specifiers;
    for (const auto &key : shielded.Keys)
      specifiers.append(key.second);
    EXPECT_EQ(specifiers, c.Specifiers) << qPrintable(c.Text);
  }
}

TEST(VnMtShield, KeysNeverStartWithADigitThatCouldJoinANumber) {
  // The specifier's digest decides the first digit; look at many of them.
  const QRegularExpression hex(QStringLiteral("^[A-F2-9][0-9A-F]{31}$"));
  // The widths 0 to 199 give 200 different specifiers and so 200 different digests. The pattern
  // rejects a leading 0 or 1.
  for (int width = 0; width < 200; ++width) {
    const TVnMtShielded shielded = VnMtShield(QStringLiteral("%%1d").arg(width));
    ASSERT_EQ(shielded.Keys.size(), 1);
    EXPECT_TRUE(hex.match(shielded.Keys.first().first).hasMatch()) << qPrintable(shielded.Keys.first().first);
  }
}

// Blanks become '+', other bytes become lowercase "%xx" of their UTF-8 form, and the listed
// punctuation passes unchanged. '~' is escaped.
TEST(VnMtEncode, EncodesLikeAFormField) {
  const struct {
    QString Text, Encoded;
  } cases[] = {
      {"Delete files?", "Delete+files%3f"},
      {"100% done", "100%25+done"},
      {"caf\u00e9", "caf%c3%a9"},
      {"!$'()*-.@_azAZ09", "!$'()*-.@_azAZ09"},
      {"a&b=c/d#e+f~", "a%26b%3dc%2fd%23e%2bf%7e"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnMtEncode(c.Text), c.Encoded) << qPrintable(c.Text);
}

// References are matched case by case and only when complete. "&AMP;", unknown names and "&amp"
// without a semicolon stay as they are. In "&&lt;;" only the "&lt;" in the middle is decoded.
TEST(VnMtReferences, DecodeOnce) {
  const struct {
    QString Text, Decoded;
  } cases[] = {
      {"&quot;Hi&quot; it&#39;s", "\"Hi\" it's"},
      {"&eacute;t&eacute; &euro;5 &Alpha;&alpha; &yuml;&nbsp;",
       "\u00e9t\u00e9 \u20ac5 \u0391\u03b1 \u00ff\u00a0"},
      // What a reference gives is not read again.
      {"&amp;lt; &amp;amp;", "&lt; &amp;"},
      {"Fish & Chips &unknown; &AMP; &amp", "Fish & Chips &unknown; &AMP; &amp"},
      {"&&lt;;", "&<;"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnMtDecodeReferences(c.Text), c.Decoded) << qPrintable(c.Text);
}

// Each key is put back wherever it appears, in any order. A key with a different case is not
// found, and a missing or extra key makes the whole result empty.
TEST(VnMtRestore, PutsBackWhatWasShieldedOrGivesNothing) {
  const TVnMtShielded shielded = VnMtShield(QStringLiteral("It's %d of %s"));
  const QString d = shielded.Keys.at(0).first, s = shielded.Keys.at(1).first, a = VnMtApostropheKey();
  const struct {
    QString Answer;
    std::optional<QString> Restored;
  } cases[] = {
      {"Se" + a + "on " + d + " / " + s, "Se'on %d / %s"},
      // Reordered by the translation: each key still finds its specifier.
      {s + ": " + d, "%s: %d"},
      // A specifier lost, or a key left over, is no translation.
      {"Se on " + s, std::nullopt},
      {d + " " + s + " " + s, std::nullopt},
      {d.toLower() + " " + s, std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnMtRestore(c.Answer, shielded), c.Restored) << qPrintable(c.Answer);
}

// A given option overrides the kind's own endpoint, without its trailing slash. A non-empty
// environment value overrides both.
TEST(VnMtEndpoint, KindDefaultThenOptionThenEnvironment) {
  const struct {
    TVnMtServiceKind Kind;
    const char *Option, *Environment, *Expected;
  } cases[] = {
      {TVnMtServiceKind::SelfHosted, "", "", "http://127.0.0.1:2737"},
      {TVnMtServiceKind::SelfHosted, "http://mt.lan:8080/", "", "http://mt.lan:8080"},
      {TVnMtServiceKind::Web, "http://mt.lan:8080", "http://127.0.0.1:9", "http://127.0.0.1:9"},
  };
  for (const auto &c : cases) {
    qputenv("VANTRIA_MT_ENDPOINT", c.Environment);
    EXPECT_EQ(VnMtEndpoint({c.Kind, QString::fromLatin1(c.Option)}), QString::fromLatin1(c.Expected))
        << c.Option;
  }
  qunsetenv("VANTRIA_MT_ENDPOINT");
  // With no option or environment value, the web kind's own endpoint uses https.
  EXPECT_TRUE(VnMtEndpoint({TVnMtServiceKind::Web, {}}).startsWith(u"https://"));
}

} // namespace
