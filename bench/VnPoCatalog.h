#pragma once

// Gettext catalogs of a generated project, so that PO checkers can be run on
// the same strings as the program's own validation.

#include "VnProjectGenerator.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

/// A text as a PO string: in double quotes, with backslash, double quote,
/// LF, CR and TAB as \\ \" \n \r \t and other control characters as octal
/// escapes; everything else, UTF-8 included, as it is.
std::string VnPoQuoted(std::string_view text);

/// One catalog per language of the shape, in its order, UTF-8 with LF line
/// ends. A header entry (charset UTF-8, no plural forms), then one entry per
/// row in document order: msgctxt the row name (which keeps rows with the
/// same native text apart), msgid the native text, msgstr the translation,
/// empty when the row has none or only a test text standing in for one.
/// Row comments become "#." comments, read-only rows are marked "#.
/// read-only" and stay ordinary entries, fuzzy translations are flagged
/// fuzzy, and removed rows become obsolete ("#~") entries, which gettext and
/// the checkers pass over, as the strings are no longer in the software.
std::vector<QByteArray> VnGenerateCatalogs(const TVnGeneratedProjectShape &shape);

/// Writes the catalogs of VnGenerateCatalogs into `folder` (created when
/// missing) as "<language>.po"; throws EVnError naming what failed.
void VnWriteCatalogs(const TVnGeneratedProjectShape &shape, const QString &folder);
