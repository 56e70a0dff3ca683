#pragma once

// A localised catalog: the source catalog with the translations of one
// language from the rows of a build request.

#include "VnPoEntry.h"
#include "VnPoParser.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// The rows of a build request, found by name without regard to case, as the
/// project matches names.
class TVnPoBuildRows {
public:
  /// Indexes the "row" children of `stringdata`; of rows with one name key
  /// the first counts.
  explicit TVnPoBuildRows(pugi::xml_node stringdata);
  /// The row of that name; null when there is none.
  pugi::xml_node Find(const QString &name) const;

private:
  std::vector<std::pair<std::uint64_t, std::size_t>> FIndex; // name hash and row number, sorted
  std::vector<QString> FNames;
  std::vector<pugi::xml_node> FRows;
};

struct TVnPoBuildSettings {
  /// The language to build, as the project writes its code.
  QString Language;
  /// The target's output languages: the rows were planned for them.
  QStringList Languages;
  /// The source catalog's file (its base name may name its language).
  QString SourceFileName;
  /// The moment written as "PO-Revision-Date".
  QDateTime Now = QDateTime::currentDateTime();
};

/// What a build did to the entries of one language.
struct TVnPoBuildStats {
  int Translated = 0;
  int Fuzzy = 0;
  int Untranslated = 0;
  /// Entries written as fuzzy (or changed) because gettext's tools would
  /// refuse them as translated, one text each.
  QStringList Warnings;
};

/// The localised catalog in UTF-8: the source with, for every entry, the
/// translations of the rows that bear its names (VnPoPlanRows) in the build
/// language; for a plural entry as many forms as the language has. An entry
/// is marked fuzzy when a translation's status is not final (a final status
/// is "translated", "qaed" or "ready"), or when gettext would refuse it as it
/// stands (only some plural forms translated; a translation that does not
/// begin and end with a line break where the source does); the mark goes
/// when all its translations are final. An entry without rows keeps the
/// source's translation when the source is in the build language, else it
/// stays untranslated. The header gets the language, its plural rule, UTF-8,
/// 8bit, the revision date, and loses its fuzzy mark; one is added when the
/// source has none.
std::string VnPoBuildCatalog(const TVnPoCatalog &source, const TVnPoBuildRows &rows,
                             const TVnPoBuildSettings &settings, TVnPoBuildStats &stats,
                             const TVnPoProgress &progress = {});

/// "PO-Revision-Date" of a moment: "2024-05-06 13:45+0200".
std::string VnPoRevisionDate(const QDateTime &moment);
