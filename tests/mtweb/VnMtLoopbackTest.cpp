// The web client against a loopback server that answers like the services
// do, and also slowly, hugely, wrongly, with errors and with redirects:
// every answer gives a translation or nothing, never a hang.

#include "VnMtHttp.h"
#include "VnMtLanguages.h"
#include "VnMtLoopbackServer.h"
#include "VnMtText.h"
#include "VnWebTranslator.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// What the fake service does with the text it is sent.
enum class TVnFakeMode { Words, DropKeys, DoubleKeys };

// Builds the answer shape the web service uses: responseData.translatedText holds the text and
// responseStatus is 200.
QByteArray AnswerJson(const QString &translated) {
  return QJsonDocument(QJsonObject{{"responseData", QJsonObject{{"translatedText", translated}}},
                                   {"responseStatus", 200}})
      .toJson(QJsonDocument::Compact);
}

// The text a request carries in its "q" field.
QString SentText(const QString &target) {
  // Takes the query after the first '?' and finds the "q=" field. It turns '+' into a blank before
  // percent-decoding, then reads the bytes as UTF-8. For example, "q=Delete+X+files%3f" becomes
  // "Delete X files?". Without a "q" field it returns an empty string.
  const QString query = target.section(u'?', 1);
  for (const QString &field : query.split(u'&'))
    if (field.startsWith(u"q="))
      return QString::fromUtf8(QByteArray::fromPercentEncoding(field.mid(2).replace(u'+', u' ').toUtf8()));
  return {};
}

// Each test gets its own server. Answer dispatches on the request path, and the fields below let a
// test choose how plain requests are translated.
class VnMtLoopbackTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The servers here answer at once; a second is plenty and keeps the
    // slow cases short. An endpoint from the environment would override theirs.
    VnMtSetTimeouts(1000, 1000);
    qunsetenv("VANTRIA_MT_ENDPOINT");
  }
  // Puts the client timeouts back to 5000 and 15000 for the suites that run after this one.
  static void TearDownTestSuite() { VnMtSetTimeouts(5000, 15000); }
  // Each test starts with no remembered server pairs, so its first self-hosted call asks
  // /listPairs of its own server.
  void SetUp() override { VnMtForgetServerPairs(); }

  // Answers like the services; path prefixes choose a misbehaviour.
  TVnLoopbackReply Answer(const TVnLoopbackRequest &request) {
    // Through a proxy the target is a whole address; the path starts after its host.
    const QString &target = request.Target;
    const QString path =
        target.startsWith(u'/') ? target : target.mid(target.indexOf(u'/', target.indexOf(u"//") + 2));
    // "/redirN/rest" sends a 302 to "/redir(N-1)/rest", and "/redir1/rest" sends one to "/rest".
    // So "/redir3" costs three redirects plus the final request, the four connections expected
    // below.
    static const QRegularExpression redirect(QStringLiteral("^/redir(\\d)(/.*)$"));
    const QRegularExpressionMatch hop = redirect.match(path);
    if (hop.hasMatch()) {
      const int left = hop.captured(1).toInt();
      const QString next =
          left > 1 ? QStringLiteral("/redir%1%2").arg(left - 1).arg(hop.captured(2)) : hop.captured(2);
      return {302, {}, "Location: " + next.toUtf8() + "\r\n"};
    }
    if (path.startsWith(u"/tohttps/")) {
      // "/tohttps" is eight characters long, so mid(8) keeps the rest of the path from its slash.
      // The https address uses this same port.
      const QString https = QStringLiteral("https://127.0.0.1:%1").arg(Server.Port()) + path.mid(8);
      return {302, {}, "Location: " + https.toUtf8() + "\r\n"};
    }
    if (path.startsWith(u"/slow/"))
      return {200, AnswerJson(QStringLiteral("slow")), {}, 3000};
    if (path.startsWith(u"/huge/"))
      return {200, AnswerJson(QString(2 * 1024 * 1024, u'x')), {}};
    if (path.startsWith(u"/bad/"))
      return {200, "{\"responseData\": {\"translatedText\": ", {}};
    if (path.startsWith(u"/err/"))
      return {500, AnswerJson(QStringLiteral("error page")), {}};
    if (path.startsWith(u"/nodata/"))
      return {200, "{\"responseData\": null, \"responseStatus\": 403}", {}};
    if (path.startsWith(u"/listPairs"))
      return {200, PairsJson(), {}};
    // A non-empty Raw is sent as it is. Otherwise the text of the "q" field is translated by
    // Translate.
    return {200, Raw.isEmpty() ? AnswerJson(Translate(SentText(path))) : Raw, {}};
  }

  // A match of 32 uppercase hex digits is taken to be a shield key. DropKeys removes each one, and
  // DoubleKeys writes each one twice through the \1 backreference. In Words mode every word is
  // replaced as a substring, in the order the hash iterates.
  QString Translate(QString text) const {
    static const QRegularExpression key(QStringLiteral("([0-9A-F]{32})"));
    if (Mode == TVnFakeMode::DropKeys)
      return text.remove(key);
    if (Mode == TVnFakeMode::DoubleKeys)
      return text.replace(key, QStringLiteral("\\1 \\1"));
    for (auto word = Words.cbegin(); word != Words.cend(); ++word)
      text.replace(word.key(), word.value());
    return text;
  }

  // Each listed pair becomes an object with sourceLanguage and targetLanguage inside responseData.
  QByteArray PairsJson() const {
    QJsonArray list;
    for (const TVnMtPair &pair : Pairs)
      list.append(QJsonObject{{"sourceLanguage", pair.first}, {"targetLanguage", pair.second}});
    return QJsonDocument(QJsonObject{{"responseData", list}, {"responseStatus", 200}}).toJson();
  }

  QStringList Targets() const {
    QStringList targets;
    for (const TVnLoopbackRequest &request : Server.Requests())
      targets.append(request.Target);
    return targets;
  }

  // The suffix adds a path prefix that chooses one of Answer's misbehaviours.
  TVnMtService Web(const QString &suffix = {}) const {
    return {TVnMtServiceKind::Web, Server.Address() + suffix};
  }
  TVnMtService SelfHosted() const { return {TVnMtServiceKind::SelfHosted, Server.Address()}; }

  QHash<QString, QString> Words;
  TVnFakeMode Mode = TVnFakeMode::Words;
  QByteArray Raw;
  // Both "spa"→"eng" and "eng"→"spa" are listed, with "spa"→"eng" first, so the connection test
  // can show which pair it chooses.
  QList<TVnMtPair> Pairs{{"spa", "eng"}, {"eng", "spa"}, {"eng", "cat"}};
  // Server is declared last, so it is built after the fields its handler reads and destroyed, with
  // its thread, before them.
  TVnLoopbackServer Server{[this](const TVnLoopbackRequest &request) { return Answer(request); }};
};

// In langpair, "%7C" is the encoded '|'. zh_TW is sent as "zh-TW" and zh_HK as "zh". In "100%
// done", a '%' followed by a blank is not a specifier and is sent as it is.
TEST_F(VnMtLoopbackTest, WebKindSendsShieldedTextAndRestoresTheAnswer) {
  ASSERT_NE(Server.Port(), 0);
  Words = {{"Delete", "Poista"}, {"files", "tiedostoa"}, {"It", "Se"},
           {"done", "valmis"},   {"File", "Tiedosto"},   {"caf\u00e9", "kahvila"}};
  const struct {
    const char *Source, *Target;
    QString Cleaned, Uncleaned, Expected, LangPair;
  } cases[] = {
      {"en_US", "fi_FI", "Delete %d files?", "Delete %d files?", "Poista %d tiedostoa?", "en%7Cfi"},
      {"en", "fi", "It's %s", "It's %s", "Se's %s", "en%7Cfi"},
      {"en", "fi", "100% done, %d left", "100% done, %d left", "100% valmis, %d left", "en%7Cfi"},
      {"en", "fi", "caf\u00e9", "caf\u00e9", "kahvila", "en%7Cfi"},
      {"en", "zh_TW", "File", "File", "Tiedosto", "en%7Czh-TW"},
      {"en", "zh_HK", "File", "File", "Tiedosto", "en%7Czh"},
      // The hotkey goes back before a letter it can mark, and only there.
      {"en", "fi", "File", "&File", "Tiedosto", "en%7Cfi"},
  };
  for (const auto &c : cases) {
    const qsizetype before = Server.Requests().size();
    EXPECT_EQ(TranslateText(Web(), c.Source, c.Target, c.Cleaned, c.Uncleaned, std::nullopt), c.Expected)
        << qPrintable(c.Cleaned);
    ASSERT_EQ(Server.Requests().size(), before + 1);
    const QString target = Server.Requests().last().Target;
    EXPECT_TRUE(target.startsWith(u"/ajax/services/language/translate?v=1.0&q=")) << qPrintable(target);
    EXPECT_TRUE(target.endsWith(QStringLiteral("&langpair=") + c.LangPair)) << qPrintable(target);
    // The apostrophe is replaced by its key before sending, so it never appears in the target.
    EXPECT_FALSE(target.contains(u'\'')) << qPrintable(target);
  }
  // The first request is checked byte for byte: blanks become '+', the %d becomes its key and '?'
  // becomes "%3f".
  const QString key = VnMtShield(QStringLiteral("%d")).Keys.first().first;
  EXPECT_EQ(Server.Requests().first().Target,
            "/ajax/services/language/translate?v=1.0&q=Delete+" + key + "+files%3f&langpair=en%7Cfi");
}

// The translation "Fichier" begins with F, the letter the hotkey marked, so '&' is put back before
// it.
TEST_F(VnMtLoopbackTest, HotkeyRepairMarksTheMatchingLetter) {
  Words = {{"File", "Fichier"}};
  EXPECT_EQ(TranslateText(Web(), "en", "fr", "File", "&File", std::nullopt), "&Fichier");
}

// eu_ES maps to the code "eu", yet it makes no request either. The list of supported targets is
// therefore checked apart from the code mapping.
TEST_F(VnMtLoopbackTest, UnsupportedPairsMakeNoRequest) {
  for (const char *target : {"eu_ES", "kok_IN", "xx", ""})
    EXPECT_EQ(TranslateText(Web(), "en", target, "File", "File", std::nullopt), "") << target;
  EXPECT_EQ(Server.Connections(), 0);
}

// The first two cases show character references decoded exactly once. In the last two, the answer
// loses or repeats a key, so restoring fails and the result is empty.
TEST_F(VnMtLoopbackTest, AnswersAreDecodedOnceAndLostKeysGiveNothing) {
  const struct {
    QByteArray Raw;
    TVnFakeMode Mode;
    QString Text, Expected;
  } cases[] = {
      {AnswerJson("&quot;Hei&quot; sano hän&#39;"), TVnFakeMode::Words, "x", "\"Hei\" sano h\u00e4n'"},
      {AnswerJson("&amp;lt;b&amp;gt;"), TVnFakeMode::Words, "x", "&lt;b&gt;"},
      {{}, TVnFakeMode::DropKeys, "Delete %d files?", ""},
      {{}, TVnFakeMode::DoubleKeys, "Delete %d files?", ""},
  };
  for (const auto &c : cases) {
    Raw = c.Raw;
    Mode = c.Mode;
    EXPECT_EQ(TranslateText(Web(), "en", "fi", c.Text, c.Text, std::nullopt), c.Expected)
        << qPrintable(c.Text);
  }
}

TEST_F(VnMtLoopbackTest, BadAnswersGiveNothingAndNeverHang) {
  Words = {{"File", "Tiedosto"}};
  const struct {
    const char *Path;
    const char *Expected;
    int Connections;
  } cases[] = {
      {"/redir3", "Tiedosto", 4},
      {"/redir4", "", 4},
      // Redirects keep the scheme: the https address is never contacted.
      {"/tohttps", "", 1},
      {"/slow", "", 1},
      {"/huge", "", 1},
      {"/bad", "", 1},
      {"/err", "", 1},
      {"/nodata", "", 1},
  };
  QElapsedTimer suite;
  suite.start();
  for (const auto &c : cases) {
    const int before = Server.Connections();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(TranslateText(Web(c.Path), "en", "fi", "File", "File", std::nullopt), c.Expected) << c.Path;
    // Every case must end well before the 3000 ms delay of "/slow", which shows the one-second
    // timeouts at work.
    EXPECT_LT(timer.elapsed(), 2500) << c.Path;
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // lets a refused follow-up arrive, if any
    EXPECT_EQ(Server.Connections() - before, c.Connections) << c.Path;
  }
  // The whole suite of cases must also end within 15 seconds.
  EXPECT_LT(suite.elapsed(), 15000);
}

TEST_F(VnMtLoopbackTest, NoServerGivesNothing) {
  // Port 1 on loopback is used as an address where nothing is expected to listen. Both kinds must
  // fail without a translation.
  const TVnMtService nowhere{TVnMtServiceKind::Web, QStringLiteral("http://127.0.0.1:1")};
  EXPECT_EQ(TranslateText(nowhere, "en", "fi", "File", "File", std::nullopt), "");
  EXPECT_FALSE(TestConnection(nowhere, std::nullopt));
  EXPECT_FALSE(TestConnection({TVnMtServiceKind::SelfHosted, nowhere.Endpoint}, std::nullopt));
}

// The pairs are fetched once and then reused. en→fi and es→ca have no listed pair (es→ca would
// need spa→cat), so they send neither a translation nor another /listPairs. That makes three
// requests in all.
TEST_F(VnMtLoopbackTest, SelfHostedKindUsesTheListedPairs) {
  Words = {{"Delete", "Borrar"}, {"files", "archivos"}};
  EXPECT_EQ(
      TranslateText(SelfHosted(), "en_US", "es_ES", "Delete %d files?", "Delete %d files?", std::nullopt),
      "Borrar %d archivos?");
  EXPECT_EQ(TranslateText(SelfHosted(), "en", "ca", "files", "files", std::nullopt), "archivos");
  // Not listed: no translation request.
  EXPECT_EQ(TranslateText(SelfHosted(), "en", "fi", "files", "files", std::nullopt), "");
  EXPECT_EQ(TranslateText(SelfHosted(), "es", "ca", "files", "files", std::nullopt), "");
  const QStringList targets = Targets();
  ASSERT_EQ(targets.size(), 3) << qPrintable(targets.join(u'\n'));
  EXPECT_EQ(targets.at(0), "/listPairs");
  const QString key = VnMtShield(QStringLiteral("%d")).Keys.first().first;
  // Self-hosted requests use the server's three-letter codes and add markUnknown=no.
  EXPECT_EQ(targets.at(1), "/translate?q=Delete+" + key + "+files%3f&langpair=eng%7Cspa&markUnknown=no");
  EXPECT_TRUE(targets.at(2).endsWith(u"&langpair=eng%7Ccat&markUnknown=no"));
}

TEST_F(VnMtLoopbackTest, SelfHostedConnectionTestUsesTheFirstPairFromEnglish) {
  Words = {{"Hello", "Hola"}};
  // The listed pairs begin with spa→eng, but the test asks with eng→spa, the first pair from
  // English.
  EXPECT_TRUE(TestConnection(SelfHosted(), std::nullopt));
  EXPECT_TRUE(Targets().last().endsWith(u"&langpair=eng%7Cspa&markUnknown=no"))
      << qPrintable(Targets().last());
  // A server without English tests with its first pair.
  VnMtForgetServerPairs();
  Pairs = {{"fra", "spa"}, {"spa", "fra"}};
  EXPECT_TRUE(TestConnection(SelfHosted(), std::nullopt));
  EXPECT_TRUE(Targets().last().endsWith(u"&langpair=fra%7Cspa&markUnknown=no"))
      << qPrintable(Targets().last());
  // A text that comes back unchanged is no translation.
  Words.clear();
  // The pairs remembered from the second list are used again. With Words cleared, "Hello" comes
  // back unchanged and the test reports failure.
  EXPECT_FALSE(TestConnection(SelfHosted(), std::nullopt));
}

TEST_F(VnMtLoopbackTest, ProxyGetsTheCredentialsAndTheEnvironmentsProxyIsIgnored) {
  Words = {{"File", "Tiedosto"}};
  const TVnMtService far{TVnMtServiceKind::Web, QStringLiteral("http://mt.example.invalid")};
  // The user name and password both contain '@', ':' and '/'. The header must carry them joined by
  // ':' and Base64-encoded, with no escaping.
  const TProxySettings proxy{QStringLiteral("127.0.0.1"), Server.Port(), true, QStringLiteral("us@er"),
                             QStringLiteral("p:ss@w/rd")};
  EXPECT_EQ(TranslateText(far, "en", "fi", "File", "File", proxy), "Tiedosto");
  ASSERT_EQ(Server.Requests().size(), 1);
  EXPECT_TRUE(Server.Requests().first().Target.startsWith(u"http://mt.example.invalid/ajax/"));
  EXPECT_TRUE(Server.Requests().first().Headers.contains("Proxy-Authorization: Basic " +
                                                         QByteArray("us@er:p:ss@w/rd").toBase64()));
  // The environment's proxy points at a port where nothing listens, yet the direct request still
  // gets its translation.
  qputenv("http_proxy", "http://127.0.0.1:1");
  EXPECT_EQ(TranslateText(Web(), "en", "fi", "File", "File", std::nullopt), "Tiedosto");
  qunsetenv("http_proxy");
}

TEST_F(VnMtLoopbackTest, ConcurrentCallersEachGetTheirOwnTranslation) {
  Words = {{"one", "yksi"}, {"two", "kaksi"}, {"three", "kolme"}, {"four", "nelj\u00e4"}};
  const QStringList texts{"one %d", "two %s", "three's", "four %d"};
  const QStringList expected{"yksi %d", "kaksi %s", "kolme's", "nelj\u00e4 %d"};
  // The vector is sized before the threads start, so each thread writes only its own slot and
  // needs no lock.
  std::vector<QString> results(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      // Odd threads use the web kind and even threads the self-hosted kind. Each text is sent
      // twice, so shared state would show up as a swapped result.
      const TVnMtService service = i % 2 ? Web() : SelfHosted();
      results[i] = TranslateText(service, "en", "es", texts.at(i % 4), texts.at(i % 4), std::nullopt);
    });
  for (std::thread &thread : threads)
    thread.join();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(results[i], expected.at(i % 4)) << i;
}

} // namespace
