#include "VnPropertiesWriter.h"

namespace {

void PropertiesAppendUnit(QString &out, char16_t unit) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  out.append(u"\\u");
  for (int shift = 12; shift >= 0; shift -= 4)
    out.append(QChar(digits[(unit >> shift) & 0xF]));
}

// Characters no reader should meet raw in a value: C0 and C1 controls and
// DEL, which editors and terminals show badly or not at all.
bool PropertiesControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool PropertiesLoneSurrogate(QStringView value, qsizetype i) {
  const char16_t c = value[i].unicode();
  if (QChar::isHighSurrogate(c))
    return i + 1 >= value.size() || !QChar::isLowSurrogate(value[i + 1].unicode());
  if (QChar::isLowSurrogate(c))
    return i == 0 || !QChar::isHighSurrogate(value[i - 1].unicode());
  return false;
}

} // namespace

QString VnEscapePropertyValue(QStringView value, TVnPropertiesEncoding encoding) {
  QString out;
  out.reserve(value.size() + value.size() / 8 + 2);
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value[i].unicode();
    switch (c) {
    case u'\\': out.append(u"\\\\"); continue;
    case u'\t': out.append(u"\\t"); continue;
    case u'\n': out.append(u"\\n"); continue;
    case u'\r': out.append(u"\\r"); continue;
    case u'\f': out.append(u"\\f"); continue;
    case u' ':
    case u'=':
    case u':':
      // Past the first character these are plain value text, so only position 0 takes a backslash:
      // "=a" becomes "\=a", while "a=b" stays as it is.
      if (i == 0)
        out.append(u'\\');
      out.append(QChar(c));
      continue;
    default: break;
    }
    // Under Latin1, each unit above 0xFF is escaped, including each half of a surrogate pair on
    // its own. Otherwise only a surrogate without its partner is escaped, so a valid pair passes
    // through raw.
    const bool unencodable =
        encoding == TVnPropertiesEncoding::Latin1 ? c > 0xFF : PropertiesLoneSurrogate(value, i);
    if (PropertiesControl(c) || unencodable)
      PropertiesAppendUnit(out, c);
    else
      out.append(QChar(c));
  }
  return out;
}

QString VnReplacePropertyValues(const TVnProperties &source,
                                const std::vector<std::optional<QString>> &values,
                                TVnPropertiesEncoding encoding) {
  const QStringView text(source.Text);
  QString out;
  out.reserve(text.size() + text.size() / 4);
  qsizetype copied = 0;
  const std::size_t count = std::min(values.size(), source.Entries.size());
  for (std::size_t i = 0; i < count; ++i) {
    const TVnPropertyEntry &entry = source.Entries[i];
    if (!values[i] || *values[i] == entry.Value)
      continue;
    // Entries must come in text order, each ValueBegin at or after the previous ValueEnd, because
    // each copy starts where the last replaced value ended.
    out.append(text.mid(copied, entry.ValueBegin - copied));
    // Where the entry has no separator, "=" goes before a non-empty new value so that the value is
    // not read as part of the key. An empty value needs nothing after a bare key.
    if (entry.NeedsSeparator && !values[i]->isEmpty())
      out.append(u'=');
    out.append(VnEscapePropertyValue(*values[i], encoding));
    copied = entry.ValueEnd;
  }
  out.append(text.mid(copied));
  return out;
}
