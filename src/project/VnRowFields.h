#pragma once

// The table of a row's fixed fields: where each is kept, and what the grid's
// header, the command-line tool and JSON output call it. One table, so that a
// field added or renamed is added or renamed everywhere.

#include "project/VnProjectTypes.h"

#include <span>

/// Where a field lives in its row element.
enum class TVnFieldPlace {
  RowAttribute,         ///< an attribute of "row"
  NativeText,           ///< the text of the "native" child, between double quotes
  TranslationText,      ///< the text of the active language's "lang" child, between double quotes
  TranslationAttribute, ///< an attribute of the active language's "lang" child
};

struct TVnRowFieldInfo {
  TVnRowField Field;
  TVnFieldPlace Place;
  /// The attribute that keeps the field; null for the two texts.
  const char *Attribute;
  /// The caption of the field's grid column.
  const char *Caption;
  /// The field's name in plain-text output.
  const char *Label;
  /// The field's name in JSON output.
  const char *Key;
};

/// Every fixed field, in number order (rfName to rfRowStatus).
std::span<const TVnRowFieldInfo> VnRowFields();
/// The entry of a fixed field; null for a language field (rfLanguage + i) or
/// a number that names no field.
const TVnRowFieldInfo *VnRowFieldInfo(TVnRowField field);
