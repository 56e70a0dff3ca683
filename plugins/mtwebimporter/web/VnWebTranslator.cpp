/*
 * Turns one text and a language pair into one machine translation, with an empty string for every
 * failure. TranslateText rejects blank text and resolves the address through VnMtEndpoint. It then
 * hands off by service kind: the web kind maps the codes itself, while the self-hosted kind first
 * reads the server's pairs. Both build a request address and meet in VnMtFetch, which shields,
 * encodes, sends one GET, reads the JSON answer, decodes references, restores the shielded parts
 * and repairs the hotkey. TestConnection runs the same path on "Hello world" and counts an echo of
 * the input as failure.
 */
#include "VnWebTranslator.h"

#include "VnMtHttp.h"
#include "VnMtLanguages.h"
#include "VnMtText.h"

#include "validation/VnConfigTestValidations.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <functional>

namespace {

// The public service's codes, searched as one text.
constexpr QStringView VnMtWebCodes = u"ar/bg/en/es/hi/nl/it/ja/zh-CN/zh-TW/ko/el/hr/no/pt/pl/fr/ro/sv/de/fi/"
                                     u"da/cs/ru/he/af/sq/be/ca/et/gl/hu/is/"
                                     u"id/ga/lv/lt/mk/ms/mt/fa/sr/sk/sl/sw/th/tr/uk/vi/cy/yi";

// Where the public service kind sends its requests unless the options or the
// environment name its address. The placeholder never resolves, so a text
// leaves the machine only for an address the user gave.
constexpr QStringView VnMtWebEndpoint = u"https://mt.vantria.invalid";
constexpr QStringView VnMtSelfHostedEndpoint = u"http://127.0.0.1:2737";

using TVnMtUrlMaker = std::function<QString(const QString &encodedText)>;

// The translation in an answer ({"responseData": {"translatedText": ...}}).
QString VnMtAnswerText(const QByteArray &body) {
  // An empty body gives no translation. A body that is not JSON, or lacks responseData as an
  // object, also ends as an empty string: fromJson then yields a null document whose object() is
  // empty.
  if (body.isEmpty())
    return {};
  const QJsonValue data = QJsonDocument::fromJson(body).object().value(u"responseData");
  return data.isObject() ? data.toObject().value(u"translatedText").toString() : QString();
}

// Puts back a hotkey the translation lost, on the library's own validation
// context (never the program's), one caller at a time.
QString VnMtRepairHotkey(const QString &uncleaned, const QString &translation, const QString &language) {
  // Every caller shares one validation object. Each call sets all four inputs, fixes and reads the
  // result under the lock, so no other thread can swap the native text or translation in between.
  static QMutex lock;
  static TVnConfigTestValidations validations;
  QMutexLocker locker(&lock);
  validations.SetHotkeyChar(u'&');
  validations.SetNative(uncleaned);
  validations.SetTranslation(translation);
  validations.SetLanguage(language);
  validations.Fix(22);
  return validations.FixedTranslation();
}

// Shields `cleaned`, asks the address `makeUrl` builds, reads and restores
// the answer and repairs its hotkey.
QString VnMtFetch(const TVnMtUrlMaker &makeUrl, const QString &cleaned, const QString &uncleaned,
                  const QString &language, const std::optional<TProxySettings> &proxy) {
  // The keys travel in place of specifiers and apostrophes, and only the shielded text is encoded
  // into the address.
  const TVnMtShielded shielded = VnMtShield(cleaned);
  const std::optional<QByteArray> body = VnMtHttpGet(makeUrl(VnMtEncode(shielded.Text)), proxy);
  if (!body)
    return {};
  const QString answer = VnMtAnswerText(*body);
  if (answer.isEmpty())
    return {};
  // Keys are looked for in the decoded answer. A key that is missing or repeated yields no
  // optional, and the whole translation is dropped.
  const std::optional<QString> restored = VnMtRestore(VnMtDecodeReferences(answer), shielded);
  if (!restored || restored->isEmpty())
    return {};
  return VnMtRepairHotkey(uncleaned, *restored, language);
}

QString VnMtSelfHostedText(const QString &endpoint, const QString &from, const QString &to,
                           const QString &cleaned, const QString &uncleaned, const QString &language,
                           const std::optional<TProxySettings> &proxy) {
  // The lambda captures by reference, which holds because VnMtFetch calls it before this function
  // returns. "%7C" is the encoded "|" between the two codes, as in "langpair=<from>%7C<to>".
  const TVnMtUrlMaker makeUrl = [&](const QString &encoded) {
    return QStringLiteral("%1/translate?q=%2&langpair=%3%7C%4&markUnknown=no")
        .arg(endpoint, encoded, from, to);
  };
  return VnMtFetch(makeUrl, cleaned, uncleaned, language, proxy);
}

QString VnMtSelfHostedTranslate(const QString &endpoint, const QString &source, const QString &target,
                                const QString &cleaned, const QString &uncleaned,
                                const std::optional<TProxySettings> &proxy) {
  // The server's pairs are read on every call. An unreadable list or an unsupported pair returns
  // empty before any translation request is made.
  const std::optional<QList<TVnMtPair>> pairs = VnMtServerPairs(endpoint, proxy);
  if (!pairs)
    return {};
  const std::optional<TVnMtPair> pair = VnMtServerPair(source, target, *pairs);
  if (!pair)
    return {};
  // The hotkey repair gets the program's target code, not the server's pair code.
  return VnMtSelfHostedText(endpoint, pair->first, pair->second, cleaned, uncleaned, target, proxy);
}

QString VnMtWebTranslate(const QString &endpoint, const QString &source, const QString &target,
                         const QString &cleaned, const QString &uncleaned,
                         const std::optional<TProxySettings> &proxy) {
  const QString from = ServiceCode(source);
  const QString to = ServiceCode(target);
  // Both mapped codes must be non-empty and found in the service's list. Otherwise nothing is
  // sent.
  if (from.isEmpty() || to.isEmpty() || !VnMtWebCodes.contains(from) || !VnMtWebCodes.contains(to))
    return {};
  const TVnMtUrlMaker makeUrl = [&](const QString &encoded) {
    return QStringLiteral("%1/ajax/services/language/translate?v=1.0&q=%2&langpair=%3%7C%4")
        .arg(endpoint, encoded, from, to);
  };
  return VnMtFetch(makeUrl, cleaned, uncleaned, target, proxy);
}

// The self-hosted server's test: its first pair from English, else its first.
bool VnMtTestSelfHosted(const QString &endpoint, const std::optional<TProxySettings> &proxy) {
  const std::optional<QList<TVnMtPair>> pairs = VnMtServerPairs(endpoint, proxy);
  // A server listing no pairs fails the test without a translation request.
  if (!pairs || pairs->isEmpty())
    return false;
  TVnMtPair chosen = pairs->first();
  // A pair whose source is "eng" or starts with "eng_" wins; failing that, the list's first pair
  // stays chosen.
  for (const TVnMtPair &pair : *pairs)
    if (pair.first == u"eng" || pair.first.startsWith(u"eng_")) {
      chosen = pair;
      break;
    }
  const QString hello = QStringLiteral("Hello world");
  // No language is given to the hotkey repair here.
  const QString result = VnMtSelfHostedText(endpoint, chosen.first, chosen.second, hello, hello, {}, proxy);
  return !result.isEmpty() && result != hello;
}

} // namespace

QString VnMtEndpoint(const TVnMtService &service) {
  // The environment variable outranks the service's own address, and both are trimmed before the
  // emptiness test.
  QString endpoint = qEnvironmentVariable("VANTRIA_MT_ENDPOINT").trimmed();
  if (endpoint.isEmpty())
    endpoint = service.Endpoint.trimmed();
  if (endpoint.isEmpty())
    endpoint = (service.Kind == TVnMtServiceKind::Web ? VnMtWebEndpoint : VnMtSelfHostedEndpoint).toString();
  while (endpoint.endsWith(u'/'))
    endpoint.chop(1);
  return endpoint;
}

QString ServiceCode(const QString &code) {
  if (code == u"zh" || code == u"zh_CN")
    return QStringLiteral("zh-CN");
  if (code == u"zh_TW")
    return QStringLiteral("zh-TW");
  // Only a two-letter language has a two-letter service code: cutting "kok"
  // (Konkani) to "ko" would translate into Korean.
  const QString primary = code.section(u'_', 0, 0).section(u'-', 0, 0);
  // "pt_BR" and "pt-br" both give "pt". "kok" and "fil" give empty.
  return primary.size() == 2 ? primary.toLower() : QString();
}

QString TranslateText(const TVnMtService &service, const QString &source, const QString &target,
                      const QString &cleaned, const QString &uncleaned,
                      const std::optional<TProxySettings> &proxy) {
  // Blank text costs no address lookup and no request.
  if (cleaned.trimmed().isEmpty())
    return {};
  const QString endpoint = VnMtEndpoint(service);
  if (service.Kind == TVnMtServiceKind::Web)
    return VnMtWebTranslate(endpoint, source, target, cleaned, uncleaned, proxy);
  return VnMtSelfHostedTranslate(endpoint, source, target, cleaned, uncleaned, proxy);
}

bool TestConnection(const TVnMtService &service, const std::optional<TProxySettings> &proxy) {
  // Any exception thrown on the way counts as a failed test.
  try {
    if (service.Kind == TVnMtServiceKind::SelfHosted)
      return VnMtTestSelfHosted(VnMtEndpoint(service), proxy);
    const QString hello = QStringLiteral("Hello world");
    // The web kind is tested with English to Italian through the full translation path.
    const QString result =
        TranslateText(service, QStringLiteral("en"), QStringLiteral("it"), hello, hello, proxy);
    return !result.isEmpty() && result != hello;
  } catch (...) {
    return false;
  }
}
