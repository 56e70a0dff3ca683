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
    candidates.append(code);
  }
  const QString primary = PrimaryCodeOf(code);
  if (!candidates.contains(primary))
    candidates.append(primary);
  return candidates;
}
