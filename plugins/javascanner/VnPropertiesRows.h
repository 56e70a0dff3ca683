#pragma once

// Entries of a properties file as rows of a project, and back: the names
// rows are known by, the rows a scan returns, and the translations a build
// request carries.

#include "VnPropertiesParser.h"

#include <QHash>
#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <vector>

/// The row name of each entry. The project tells rows apart regardless of
/// case, while Java keys differ by case, and a key may stand twice: the first
/// key of each spelling (regardless of case) is its own name, and every later
/// one is named after its key with " (2)", " (3)"... appended, the first
/// number that no other name takes. Names depend only on the keys in their
/// order, so a rescan of the same file gives the same names.
std::vector<QString> VnPropertyRowNames(const std::vector<TVnPropertyEntry> &entries);

/// Appends one "row" per entry to `stringdata`, as the project stores rows:
/// "name", "comment" when there is one, and the value as the "native" text
/// between double quotes.
void VnAppendPropertyRows(pugi::xml_node stringdata, const std::vector<TVnPropertyEntry> &entries,
                          const std::vector<QString> &names);

/// The rows of a build request, found by name: the exact name first, else
/// the first row whose name is the same regardless of case (the project keeps
/// the spelling a row had when it was first scanned).
class TVnRequestRows {
public:
  explicit TVnRequestRows(pugi::xml_node stringdata);
  /// The row of that name; null when there is none.
  pugi::xml_node Find(const QString &name) const;

private:
  QHash<QString, pugi::xml_node> FExact;
  QHash<QString, pugi::xml_node> FFolded;
};

/// The translation of `row` into `languageCode` without its quotes; no value
/// when the row has none or it is empty.
std::optional<QString> VnRowTranslation(pugi::xml_node row, const QString &languageCode);
/// The native text of `row` without its quotes.
QString VnRowNative(pugi::xml_node row);
/// `text` as it comes back from a project: what UTF-8 cannot carry (an
/// unpaired surrogate) is replaced on the way there.
QString VnAsStoredInProject(const QString &text);
