/*
 * Reads a target's validation options once from its "options" element, keeping the output
 * encodings keyed by case-folded code. Apply then sets a validation context for one language at a
 * time. It goes through OutputEncoding, so a code the options do not list sets an empty target
 * encoding.
 */
#include "project/VnTargetValidationOptions.h"

#include "core/VnXml.h"
#include "validation/VnConfigTestValidations.h"

#include <pugixml.hpp>

TVnTargetValidationOptions TVnTargetValidationOptions::Read(pugi::xml_node options) {
  TVnTargetValidationOptions result;
  // Only the leading character is tested, so "3.5" also selects "_"; an empty text keeps "&".
  if (VnXmlText(options.child("netversion")).startsWith(QLatin1Char('3')))
    result.Hotkey = QLatin1Char('_');
  const pugi::xml_node encodings = options.child("encodings");
  result.NativeEncoding = VnXmlText(encodings.child("native_encoding").child("encoding"));
  for (pugi::xml_node language : encodings.child("output_language_list").children("language"))
    result.OutputEncodings.emplace(VnXmlText(language.child("code")).toCaseFolded(),
                                   VnXmlText(language.child("encoding")));
  return result;
}

QString TVnTargetValidationOptions::OutputEncoding(const QString &code) const {
  const auto found = OutputEncodings.find(code.toCaseFolded());
  return found == OutputEncodings.end() ? QString() : found->second;
}

void TVnTargetValidationOptions::Apply(TVnConfigTestValidations &context, const QString &code) const {
  context.SetHotkeyChar(Hotkey);
  context.SetNativeEncoding(NativeEncoding);
  context.SetTargetEncoding(OutputEncoding(code));
  context.SetLanguage(code);
}
