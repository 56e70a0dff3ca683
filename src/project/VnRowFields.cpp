/*
 * Holds one constant table of a row's twelve fixed fields, giving each its place in the row
 * element, its attribute and its three display names. A compile-time check ties each entry's
 * position to its field number, so a lookup indexes the table directly and needs no search.
 */
#include "project/VnRowFields.h"

#include <array>

namespace {

using P = TVnFieldPlace;

constexpr std::array<TVnRowFieldInfo, 12> kFields{{
    {rfName, P::RowAttribute, "name", "Context", "name", "name"},
    {rfNative, P::NativeText, nullptr, "Native Text", "native text", "native"},
    {rfTranslation, P::TranslationText, nullptr, "Translation", "translation", "translation"},
    {rfRowComment, P::RowAttribute, "comment", "Row Comment", "row comment", "comment"},
    {rfTransComment, P::TranslationAttribute, "comment", "Translation Comment", "translation comment",
     "translation_comment"},
    {rfMaxLength, P::RowAttribute, "maxchar", "Max Width", "maximum length", "maxchar"},
    {rfReadOnly, P::RowAttribute, "readonly", "Read-only", "read-only", "readonly"},
    {rfTransStatus, P::TranslationAttribute, "status", "Translation Status", "translation status",
     "translation_status"},
    {rfTestTranslation, P::TranslationAttribute, "test", "Pseudo Language", "test translation", "test"},
    {rfEditorNote, P::RowAttribute, "editor", "Editor Data", "editor note", "editor"},
    {rfCheckout, P::TranslationAttribute, "checkout", "Checkout", "check-out mark", "checkout"},
    {rfRowStatus, P::RowAttribute, "status", "Row Status", "row status", "status"},
}};

// The table is indexed by field number.
constexpr bool InNumberOrder() {
  // Each entry's Field must equal its index; a reordered or skipped entry fails the build.
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (kFields[i].Field != int(i))
      return false;
  // The table must end just before rfLanguage, so with twelve entries rfLanguage must be 12 and
  // language fields begin right after it.
  return kFields.size() == std::size_t(rfLanguage);
}
static_assert(InNumberOrder(), "the field table lists every fixed field in number order");

} // namespace

std::span<const TVnRowFieldInfo> VnRowFields() { return kFields; }

const TVnRowFieldInfo *VnRowFieldInfo(TVnRowField field) {
  // A negative number or any language field gives null, for example field 12 when the table has
  // twelve entries.
  return field >= 0 && std::size_t(field) < kFields.size() ? &kFields[std::size_t(field)] : nullptr;
}
