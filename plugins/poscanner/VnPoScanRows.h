#pragma once

// A catalog as the rows of a scan result, in the project's row format.

#include "VnPoEntry.h"
#include "VnPoParser.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

/// What a scan needs besides the catalog.
struct TVnPoScanSettings {
  /// The target's output languages (codes as the project stores them).
  QStringList Languages;
  /// The catalog's file: its base name may name its language.
  QString FileName;
  /// Translations already in the catalog come in as the rows' translations
  /// in the catalog's language.
  bool ReadTranslations = true;
};

/// Fills `doc` with the scan result: root "result", its "stringdata" with one
/// "row" per row of VnPoPlanRows. A row has its name, the entry's comments as
/// "comment", its source text (msgid, or msgid_plural for plural forms after
/// the first) as "native" and, when the catalog is in one of the languages
/// and the entry is translated, a "lang" with that translation, its status
/// "fuzzy" for a fuzzy entry and "translated" otherwise. Texts are stored in
/// double quotes, as the project stores them. Answers the number of rows.
int VnPoScanDocument(const TVnPoCatalog &catalog, const TVnPoScanSettings &settings, pugi::xml_document &doc,
                     const TVnPoProgress &progress = {});

/// The comment of an entry's row for the translator: translator and
/// extracted comments, references, flags other than "fuzzy", the previous
/// source text, and for plural forms the other source text.
QString VnPoRowComment(const TVnPoEntry &entry, int form);
