#include "tools/VnSpellLanguage.h"

#include "core/VnLanguages.h"
#include "core/VnLocaleTable.h"

namespace {

/// The first country of the language in the table; empty when it has none.
QString FirstCountryOf(const QString &language) {
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (language.compare(QLatin1String(row.Language), Qt::CaseInsensitive) != 0)
      continue;
    const QString country = QString::fromLatin1(row.Country).trimmed();
    if (!country.isEmpty())
      return country;
  }
  return {};
}

} // namespace

QStringList VnSpellCodeCandidates(const QString &code) {
  QStringList candidates;
  if (code.isEmpty())
    return candidates;
  if (code.size() <= 2) {
    const QString country = FirstCountryOf(code);
    if (!country.isEmpty())
      candidates.append(code + QLatin1Char('_') + country);
  } else {
    // Dictionaries are named "de_AT", language codes may say "de-AT".
    candidates.append(QString(code).replace(QLatin1Char('-'), QLatin1Char('_')));
  }
  const QString primary = PrimaryCodeOf(code);
  if (!candidates.contains(primary))
    candidates.append(primary);
  return candidates;
}
