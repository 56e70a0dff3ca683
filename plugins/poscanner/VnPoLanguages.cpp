/*
 * Decides which target language a catalog is in and which plural rule each target language gets.
 * The catalog's own "Plural-Forms" is used only for that language; every other language gets the
 * plural table's rule. The number of rows for a plural entry is the largest form count among the
 * targets.
 */
#include "VnPoLanguages.h"

#include "VnPoHeader.h"
#include "VnPoPlurals.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

TVnPoLanguageForms VnPoFormsOf(const TVnPoCatalog &catalog, const QString &catalogLanguage, const QString &code) {
  const TVnPoEntry *header = catalog.HeaderEntry();
  // An empty catalog language, as in a template, never matches, so a template's header rule is
  // never used.
  if (header && !catalogLanguage.isEmpty() && catalogLanguage.compare(code, Qt::CaseInsensitive) == 0) {
    if (const std::optional<std::string> own = VnPoHeaderField(header->Translation(), "Plural-Forms"))
      // A rule needs its expression too ("nplurals=" holds no "plural=").
      if (const std::optional<int> count = VnPoPluralCount(*own); count && own->find("plural=") != std::string::npos)
        return {*count, *own};
  }
  const TVnPoPluralForms forms = VnPoPluralFormsOf(code);
  return {forms.Count, VnPoPluralFormsText(forms)};
}

int VnPoPluralRowCount(const TVnPoCatalog &catalog, const QString &catalogLanguage, const QStringList &languages) {
  if (languages.isEmpty())
    return 2;
  // Starts at 1, so that languages of one form (ja) alone give a single row.
  int count = 1;
  for (const QString &code : languages)
    count = std::max(count, VnPoFormsOf(catalog, catalogLanguage, code).Count);
  return count;
}

QString VnPoCatalogLanguage(const TVnPoCatalog &catalog, const QStringList &languages, const QString &fileName) {
  std::string named;
  if (const TVnPoEntry *header = catalog.HeaderEntry())
    named = VnPoHeaderField(header->Translation(), "Language").value_or(std::string());
  if (named.empty())
    named = QFileInfo(fileName).completeBaseName().toStdString();
  for (const QString &code : languages)
    if (VnPoSameLanguage(named, code))
      return code;
  return {};
}
