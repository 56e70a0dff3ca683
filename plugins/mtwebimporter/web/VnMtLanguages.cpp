/*
 * Maps the program's language codes to the codes a self-hosted translation server uses, and picks
 * the server pair for a requested language pair. VnMtServerPairs fetches "/listPairs" through
 * VnMtHttpGet once per endpoint, parses the JSON "responseData" array, and keeps successful
 * results in a map that a mutex guards for all threads. VnMtServerCodes builds candidate codes
 * from VnMtThreeLetterCode, VnMtServerPair tries them against a list, and VnMtForgetServerPairs
 * empties the map.
 */
#include "VnMtLanguages.h"

#include "VnMtHttp.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace {

// ISO 639-1 -> 639-3 for the languages translation servers commonly offer.
struct TVnMtIsoCode {
  const char *Two;
  const char *Three;
};
// Searched linearly; a two-letter code missing here makes VnMtThreeLetterCode return empty, and
// VnMtServerCodes then falls back to the bare two-letter code.
constexpr TVnMtIsoCode VnMtIsoCodes[] = {
    {"af", "afr"}, {"am", "amh"}, {"an", "arg"}, {"ar", "ara"}, {"as", "asm"}, {"az", "aze"}, {"be", "bel"},
    {"bg", "bul"}, {"bn", "ben"}, {"br", "bre"}, {"bs", "bos"}, {"ca", "cat"}, {"co", "cos"}, {"cs", "ces"},
    {"cy", "cym"}, {"da", "dan"}, {"de", "deu"}, {"el", "ell"}, {"en", "eng"}, {"eo", "epo"}, {"es", "spa"},
    {"et", "est"}, {"eu", "eus"}, {"fa", "fas"}, {"fi", "fin"}, {"fo", "fao"}, {"fr", "fra"}, {"fy", "fry"},
    {"ga", "gle"}, {"gd", "gla"}, {"gl", "glg"}, {"gu", "guj"}, {"he", "heb"}, {"hi", "hin"}, {"hr", "hrv"},
    {"hu", "hun"}, {"hy", "hye"}, {"id", "ind"}, {"is", "isl"}, {"it", "ita"}, {"ja", "jpn"}, {"ka", "kat"},
    {"kk", "kaz"}, {"km", "khm"}, {"kn", "kan"}, {"ko", "kor"}, {"ku", "kur"}, {"ky", "kir"}, {"la", "lat"},
    {"lb", "ltz"}, {"lt", "lit"}, {"lv", "lav"}, {"mk", "mkd"}, {"ml", "mal"}, {"mn", "mon"}, {"mr", "mar"},
    {"ms", "msa"}, {"mt", "mlt"}, {"nb", "nob"}, {"ne", "nep"}, {"nl", "nld"}, {"nn", "nno"}, {"no", "nor"},
    {"oc", "oci"}, {"pa", "pan"}, {"pl", "pol"}, {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"}, {"sc", "srd"},
    {"se", "sme"}, {"sk", "slk"}, {"sl", "slv"}, {"sq", "sqi"}, {"sr", "srp"}, {"sv", "swe"}, {"sw", "swa"},
    {"ta", "tam"}, {"te", "tel"}, {"th", "tha"}, {"tl", "tgl"}, {"tr", "tur"}, {"tt", "tat"}, {"uk", "ukr"},
    {"ur", "urd"}, {"uz", "uzb"}, {"vi", "vie"}, {"yi", "yid"}, {"zh", "zho"},
};

// The server's pairs by endpoint; several translations may run at once.
QMutex VnMtPairsLock;
// Keyed by the endpoint string exactly as passed, so two spellings of one server are fetched and
// stored separately.
QHash<QString, QList<TVnMtPair>> VnMtPairsByEndpoint;

// Gives none when the body is not a JSON object with a "responseData" array; entries lacking
// either language are skipped, so an array with no usable entries yields an empty list, which is
// still cached.
std::optional<QList<TVnMtPair>> VnMtParsePairs(const QByteArray &body) {
  const QJsonValue data = QJsonDocument::fromJson(body).object().value(u"responseData");
  if (!data.isArray())
    return std::nullopt;
  QList<TVnMtPair> pairs;
  for (const QJsonValue &entry : data.toArray()) {
    const QString source = entry.toObject().value(u"sourceLanguage").toString();
    const QString target = entry.toObject().value(u"targetLanguage").toString();
    if (!source.isEmpty() && !target.isEmpty())
      pairs.append({source, target});
  }
  return pairs;
}

} // namespace

QString VnMtThreeLetterCode(const QString &code) {
  // The primary subtag is the text before the first "_", then before the first "-", lower-cased:
  // "en_US" -> "en", "zh-Hant" -> "zh".
  const QString primary = code.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
  if (primary.size() == 3)
    return primary;
  // Any other length, including an empty code, is unknown.
  if (primary.size() != 2)
    return {};
  for (const TVnMtIsoCode &iso : VnMtIsoCodes)
    if (primary == QLatin1String(iso.Two))
      return QString::fromLatin1(iso.Three);
  return {};
}

QStringList VnMtServerCodes(const QString &code) {
  const QString primary = code.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
  const QString three = VnMtThreeLetterCode(code);
  // An unknown two-letter language is offered as itself; anything else gives no candidates, so no
  // pair can match.
  if (three.isEmpty())
    return primary.size() == 2 ? QStringList{primary} : QStringList();
  // Only a region after "_" counts: "en_us" -> {"eng_US", "eng"}, but "en-US" -> {"eng"}.
  const QString region = code.section(u'_', 1, 1).section(u'-', 0, 0).toUpper();
  if (region.isEmpty())
    return {three};
  return {three + u'_' + region, three};
}

std::optional<TVnMtPair> VnMtServerPair(const QString &source, const QString &target,
                                        const QList<TVnMtPair> &pairs) {
  // Source candidates form the outer loop, so the source's best code wins: with source {"eng_US",
  // "eng"} and target {"spa"}, "eng_US"/"spa" is tried first. Matching is exact and
  // case-sensitive.
  const QStringList targets = VnMtServerCodes(target);
  for (const QString &from : VnMtServerCodes(source))
    for (const QString &to : targets)
      if (pairs.contains(TVnMtPair(from, to)))
        return TVnMtPair(from, to);
  return std::nullopt;
}

std::optional<QList<TVnMtPair>> VnMtServerPairs(const QString &endpoint,
                                                const std::optional<TProxySettings> &proxy) {
  {
    QMutexLocker lock(&VnMtPairsLock);
    const auto found = VnMtPairsByEndpoint.constFind(endpoint);
    if (found != VnMtPairsByEndpoint.cend())
      return found.value();
  }
  // Asked without the lock: a slow server must not hold up other endpoints.
  const std::optional<QByteArray> body = VnMtHttpGet(endpoint + QStringLiteral("/listPairs"), proxy);
  const std::optional<QList<TVnMtPair>> pairs = body ? VnMtParsePairs(*body) : std::nullopt;
  // Failures are not stored, so the next call asks the server again.
  if (pairs) {
    QMutexLocker lock(&VnMtPairsLock);
    VnMtPairsByEndpoint.insert(endpoint, *pairs);
  }
  return pairs;
}

void VnMtForgetServerPairs() {
  QMutexLocker lock(&VnMtPairsLock);
  VnMtPairsByEndpoint.clear();
}
