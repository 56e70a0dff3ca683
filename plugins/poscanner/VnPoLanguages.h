#pragma once

// Which language a catalog is written in, and how many plural forms each
// target language gets from it.

#include "VnPoEntry.h"

#include <QString>
#include <QStringList>

#include <string>

/// The plural rule a language gets in a catalog: the catalog's own
/// "Plural-Forms" when the catalog is in that language and states a usable
/// rule, else the table's (VnPoPluralFormsOf).
struct TVnPoLanguageForms {
  int Count = 2;
  /// The "Plural-Forms" header value.
  std::string HeaderValue;
};
TVnPoLanguageForms VnPoFormsOf(const TVnPoCatalog &catalog, const QString &catalogLanguage, const QString &code);

/// How many rows an entry with a plural becomes: the most forms any of
/// `languages` needs; 2 (singular and plural) when there are none.
int VnPoPluralRowCount(const TVnPoCatalog &catalog, const QString &catalogLanguage, const QStringList &languages);

/// The one of `languages` that the catalog is written in: the header's
/// "Language", else the file's base name ("de.po"); empty when neither names
/// one of them (a template, or a catalog of another language).
QString VnPoCatalogLanguage(const TVnPoCatalog &catalog, const QStringList &languages, const QString &fileName);
