/*
 * Tests the options cipher and TGoogleOptions. VnMtEncipher turns text into uppercase hex made of
 * whole 16-byte units, and VnMtDecipher reverses it, reading any malformed input as empty.
 * TGoogleOptions holds named text and flag values: it derives the service and proxy records from
 * them, stores the proxy password enciphered, and serialises itself with Xml and Load. Load must
 * reject anything that is not an options document and keep the values it already had.
 */
#include "VnGoogleOptions.h"
#include "VnOptionsCipher.h"

#include "core/VnXml.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Accepts only a non-empty run of uppercase hex digits, so lowercase output would fail.
bool OptIsUpperHex(const QString &text) {
  static const QRegularExpression hex(QStringLiteral("^[0-9A-F]+$"));
  return hex.match(text).hasMatch();
}

// One fixed vector, checked in both directions.
TEST(VnOptionsCipherTest, MatchesBlowfishCbcUnderTheMd5OfTheKeyText) {
  // Computed independently (MD5 of "user" as the key, zero IV, zero padding),
  // so that options stored by earlier versions still open.
  EXPECT_EQ(VnMtEncipher(QStringLiteral("secret"), QStringLiteral("user")),
            QStringLiteral("15DEF5B25534907EDC96ACFFC57D51B4"));
  EXPECT_EQ(VnMtDecipher(QStringLiteral("15DEF5B25534907EDC96ACFFC57D51B4"), QStringLiteral("user")),
            QStringLiteral("secret"));
}

// Lengths count UTF-8 bytes rounded up to whole 16-byte units, at two hex digits per byte. Empty
// text still takes one unit (32 digits), and exactly 16 bytes also takes one. 40 bytes, for
// example the twenty two-byte é characters, rounds up to 48 bytes, which is 96 digits.
TEST(VnOptionsCipherTest, TextsOfEveryLengthSurviveInWholeBlocks) {
  const struct {
    QString plain;
    int hexDigits;
  } cases[] = {
      {QString(), 32},
      {QStringLiteral("fifteen bytes!!"), 32},
      {QStringLiteral("sixteen bytes!!!"), 32},
      {QStringLiteral("a proxy password of forty bytes, exactly"), 96},
      {QStringLiteral("Pässwörd€"), 32}, // 13 bytes of UTF-8
      {QString(20, QChar(0x00E9)), 96},  // 40 bytes of UTF-8
  };
  for (const auto &c : cases) {
    // Both an empty key and a long key must round-trip.
    for (const QString &key : {QString(), QStringLiteral("15DEF5B25534907EDC96ACFFC57D51B4")}) {
      const QString stored = VnMtEncipher(c.plain, key);
      EXPECT_EQ(stored.size(), c.hexDigits) << c.plain.toStdString();
      EXPECT_TRUE(OptIsUpperHex(stored)) << stored.toStdString();
      EXPECT_EQ(VnMtDecipher(stored, key), c.plain) << c.plain.toStdString();
    }
  }
}

// Each malformed stored text must decipher to an empty string instead of throwing.
TEST(VnOptionsCipherTest, UnreadableStoredTextsReadAsEmpty) {
  const QString stored = VnMtEncipher(QStringLiteral("secret"), QStringLiteral("k"));
  const QString cases[] = {
      stored.left(31),                        // odd length
      stored.left(30),                        // not a whole block
      QString(32, u'G'),                      // not hex
      stored.left(30) + QStringLiteral("-1"), // a sign inside
      QString(32, QChar(0x0661)),             // digits, but not ASCII ones
  };
  for (const QString &text : cases)
    EXPECT_EQ(VnMtDecipher(text, QStringLiteral("k")), QString()) << text.toStdString();
  // A megabyte of digits is a long text under the wrong key, not a fault.
  EXPECT_NO_THROW(VnMtDecipher(QString(1 << 20, u'A'), QStringLiteral("k")));
}

// Without need_proxy there is no proxy record, and the port falls back to 80 before anything is
// set.
TEST(VnGoogleOptionsTest, DefaultsAndTheProxyRecord) {
  TGoogleOptions options;
  EXPECT_EQ(options.Text("filename"), QStringLiteral("Google machine translations"));
  EXPECT_EQ(options.Service().Kind, TVnMtServiceKind::SelfHosted);
  EXPECT_EQ(options.Service().Endpoint, QString());
  EXPECT_FALSE(options.Proxy().has_value());
  EXPECT_EQ(options.ProxyPort(), 80);

  options.SetFlag("need_proxy", true);
  options.SetFlag("proxy_need_auth", true);
  options.SetText("proxy_server", QStringLiteral("proxy.lan"));
  options.SetProxyCredentials(QStringLiteral("me"), QStringLiteral("a password longer than sixteen bytes"));
  // The password is keyed by the stored form of the user name.
  EXPECT_EQ(options.Enciphered("pconn1", options.Text("proxy_user")),
            QStringLiteral("a password longer than sixteen bytes"));
  const struct {
    QString port;
    int expected;
  } ports[] = {{QString(), 80}, {QStringLiteral("x8"), 80}, {QStringLiteral(" 3128 "), 3128}};
  for (const auto &[port, expected] : ports) {
    options.SetText("proxy_port", port);
    const std::optional<TProxySettings> proxy = options.Proxy();
    ASSERT_TRUE(proxy.has_value());
    EXPECT_EQ(proxy->Port, expected) << port.toStdString();
    EXPECT_EQ(proxy->Server, QStringLiteral("proxy.lan"));
    EXPECT_TRUE(proxy->NeedAuth);
    EXPECT_EQ(proxy->User, QStringLiteral("me"));
    EXPECT_EQ(proxy->Password, QStringLiteral("a password longer than sixteen bytes"));
  }
}

// Three inputs are refused with EVnXmlError: a truncated document, a wrong root element and plain
// text. The value set beforehand must survive each refusal.
TEST(VnGoogleOptionsTest, LoadRefusesWhatIsNotAnOptionsDocument) {
  TGoogleOptions options;
  options.SetText("proxy_server", QStringLiteral("kept"));
  for (const char *xml :
       {"<?xml version=\"1.0\"?><options", "<?xml version=\"1.0\"?><other/>", "plain text"}) {
    EXPECT_THROW(options.Load(QString::fromUtf8(xml), QStringLiteral("test")), EVnXmlError) << xml;
    EXPECT_EQ(options.Text("proxy_server"), QStringLiteral("kept"));
  }
  // Load followed by Xml reproduces the same text, and Xml writes no byte order mark.
  TGoogleOptions copy;
  copy.Load(options.Xml(), QStringLiteral("test"));
  EXPECT_EQ(copy.Xml(), options.Xml());
  EXPECT_FALSE(options.Xml().startsWith(QChar(0xFEFF)));
}

} // namespace
