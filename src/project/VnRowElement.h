#pragma once

// Where the fields of a row live in its element.

#include "project/VnProjectTypes.h"

#include <QString>

#include <pugixml.hpp>

#include <string>

/// The row attribute that holds a field; null for fields kept elsewhere.
const char *VnRowAttributeOf(TVnRowField field);
/// The attribute of the translation ("lang" element) that holds a field; null
/// for the translation text itself and for row fields.
const char *VnTranslationAttributeOf(TVnRowField field);
/// The row's translation whose stored "id" is `id` (a language code as
/// VnXmlEscapeAttribute stores it); null when there is none.
pugi::xml_node VnFindTranslation(pugi::xml_node row, const std::string &id);

/// Whether the row's status is "removed". Cheap enough to ask of every row:
/// the usual plain attribute is compared without being decoded.
bool VnIsRemovedRow(pugi::xml_node row);

/// A native text or translation without the double quotes it is stored in
/// (an empty text when the stored one is shorter than two characters), and
/// in `storedLength` the length of the stored text with its quotes.
QString VnReadQuoted(pugi::xml_node element, qsizetype *storedLength = nullptr);
/// The same text for a copy that must lose nothing: a stored text that is
/// not enclosed in double quotes (a damaged file) is taken whole.
QString VnReadStoredText(pugi::xml_node element);

/// The translation status a translation ("lang" element) shows: its stored
/// status, except that a translation with neither status nor text but a
/// test text standing in for it shows "auto". Empty for a null element.
QString VnShownTransStatus(pugi::xml_node lang);
