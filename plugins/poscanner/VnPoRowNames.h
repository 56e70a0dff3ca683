#pragma once

// The names of the rows a catalog becomes. The program merges a rescan into
// the project by row name, compared without regard to case, so every name
// is unique that way and the same catalog always gives the same names.

#include "VnPoEntry.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

/// One row of a catalog: the entry it comes from, the plural form it holds
/// (-1 for an entry without plural), and its name.
struct TVnPoRow {
  std::size_t Entry = 0;
  int Form = -1;
  QString Name;
};

/// The rows of the active entries other than the header, in document order:
/// one per entry, `pluralRows` per entry with a plural. A row's name is the
/// entry's msgid, with "msgctxt|" before it when the entry has a context,
/// and "[N]" after it for plural form N. Names that differ only in case are
/// told apart without regard to document order: the one that sorts first by
/// its exact text keeps its name, the others get " #" and a hash of their
/// exact text, so that adding or moving an entry renames no other row.
std::vector<TVnPoRow> VnPoPlanRows(const TVnPoCatalog &catalog, int pluralRows);

/// Whether the program takes two names for one: QString's comparison
/// without regard to case, as the program merges rows by.
bool VnPoSameName(QStringView a, QStringView b);
/// A hash that agrees with VnPoSameName: names it takes for one hash alike.
std::uint64_t VnPoNameHash(QStringView name);
