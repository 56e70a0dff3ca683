/*
 * Normalises language codes to one key form (trimmed, lower case, "-" for "_") and decides whether
 * a variant's language serves a requested one. The two spelling helpers only trim and swap the
 * separator, keeping case: "-" for memory files and "_" for projects.
 */
#include "core/VnTmxLanguage.h"

namespace {

// The language part of a key ("de" of "de-at").
QStringView TmxPrimaryOf(QStringView key) {
  const qsizetype dash = key.indexOf(QLatin1Char('-'));
  return dash < 0 ? key : key.first(dash);
}

} // namespace

QString VnTmxLanguageKey(QStringView code) {
  QString key = code.trimmed().toString().toLower();
  key.replace(QLatin1Char('_'), QLatin1Char('-'));
  return key;
}

bool VnTmxLanguageMatches(QStringView requested, QStringView variant) {
  const QString a = VnTmxLanguageKey(requested), b = VnTmxLanguageKey(variant);
  if (a.isEmpty() || b.isEmpty())
    return false;
  if (a == b)
    return true;
  const bool aBare = !a.contains(QLatin1Char('-')), bBare = !b.contains(QLatin1Char('-'));
  // Only a bare code stands for its countries. "de" and "de-AT" match in either direction, but
  // "de-AT" and "de-CH" do not, since neither is bare.
  return (aBare || bBare) && TmxPrimaryOf(a) == TmxPrimaryOf(b);
}

bool VnTmxSameLanguage(QStringView a, QStringView b) {
  return VnTmxLanguageKey(a) == VnTmxLanguageKey(b);
}

namespace {

QString TmxLanguageWith(QStringView code, QChar from, QChar to) {
  QString written = code.trimmed().toString();
  written.replace(from, to);
  return written;
}

} // namespace

QString VnTmxLanguageForFile(QStringView code) { return TmxLanguageWith(code, QLatin1Char('_'), QLatin1Char('-')); }

QString VnTmxLanguageForProject(QStringView code) {
  return TmxLanguageWith(code, QLatin1Char('-'), QLatin1Char('_'));
}
