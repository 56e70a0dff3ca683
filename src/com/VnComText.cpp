/*
 * Converts between COM boundary types and Qt values: BSTRs and VT_BSTR variants are copied by
 * their stored length, so NULs inside the text survive, while GUIDs and HRESULTs become registry
 * or message text.
 */
#include "com/VnComText.h"

#include <new>

TVnBstr VnMakeBstr(const QString &text) {
  BSTR result = SysAllocStringLen(reinterpret_cast<const char16_t *>(text.utf16()),
                                  static_cast<std::uint32_t>(text.size()));
  if (!result)
    throw std::bad_alloc();
  return TVnBstr(result);
}

QString VnBstrText(BSTR text) {
  return QString(reinterpret_cast<const QChar *>(text), static_cast<qsizetype>(SysStringLen(text)));
}

void VnSetVariantText(VARIANT *to, const QString &text) {
  VariantInit(to);
  // Detaching only after VnMakeBstr succeeded means a throw leaves `to` initialised as VT_EMPTY,
  // never marked VT_BSTR without a string.
  to->bstrVal = VnMakeBstr(text).Detach();
  to->vt = VT_BSTR;
}

void VnSetVariantInt(VARIANT *to, std::int32_t value) {
  VariantInit(to);
  to->vt = VT_I4;
  to->lVal = value;
}

QString VnVariantBstrText(const VARIANT *value) {
  return value && value->vt == VT_BSTR ? VnBstrText(value->bstrVal) : QString();
}

QString VnBstrUtf8Text(BSTR bytes) {
  return QString::fromUtf8(reinterpret_cast<const char *>(bytes),
                           static_cast<qsizetype>(SysStringByteLen(bytes)));
}

QString VnGuidText(const GUID &guid) { return QString::fromStdString(VnFormatGuid(guid)); }

std::optional<GUID> VnGuidFromText(const QString &text) {
  if (text.size() != 38)
    return std::nullopt;
  // Only ASCII can be a GUID; anything else must not be folded into it.
  for (QChar c : text)
    if (c.unicode() > 0x7F)
      return std::nullopt;
  return VnParseGuid(text.toLatin1().toStdString());
}

QString VnHResultText(HRESULT hr) {
  // The unsigned cast prints a failure code as its bits, not with a minus sign; padding turns 5
  // into "0x00000005".
  return QStringLiteral("0x") +
         QString::number(static_cast<quint32>(hr), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}
