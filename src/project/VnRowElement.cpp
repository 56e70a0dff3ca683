#include "project/VnRowElement.h"

#include "project/VnRowFields.h"

#include "core/VnXml.h"

#include <cstring>
#include <string_view>

namespace {

const char *AttributeIn(TVnRowField field, TVnFieldPlace place) {
  const TVnRowFieldInfo *info = VnRowFieldInfo(field);
  return info && info->Place == place ? info->Attribute : nullptr;
}

} // namespace

const char *VnRowAttributeOf(TVnRowField field) { return AttributeIn(field, TVnFieldPlace::RowAttribute); }

const char *VnTranslationAttributeOf(TVnRowField field) {
  return AttributeIn(field, TVnFieldPlace::TranslationAttribute);
}

// Compares stored bytes: language codes hold no characters that need escaping,
// and this is the innermost loop of every translation read. The "id" is
// looked for first where the program writes it, as the first attribute.
pugi::xml_node VnFindTranslation(pugi::xml_node row, const std::string &id) {
  for (pugi::xml_node lang = row.child("lang"); lang; lang = lang.next_sibling("lang")) {
    pugi::xml_attribute attribute = lang.first_attribute();
    if (!attribute || std::strcmp(attribute.name(), "id") != 0)
      attribute = lang.attribute("id");
    if (std::strcmp(attribute.value(), id.c_str()) == 0)
      return lang;
  }
  return {};
}

QString VnReadQuoted(pugi::xml_node element, qsizetype *storedLength) {
  // The common case, one text stored as "&quot;...&quot;": decode only what
  // lies between the entities, which usually needs no decoding at all.
  constexpr std::string_view quot = "&quot;";
  const pugi::xml_node text = element.first_child();
  if (text.type() == pugi::node_pcdata && !text.next_sibling()) {
    const std::string_view stored = text.value();
    if (stored.size() >= 2 * quot.size() && stored.starts_with(quot) && stored.ends_with(quot)) {
      QString inner = VnXmlDecode(stored.substr(quot.size(), stored.size() - 2 * quot.size()));
      if (storedLength)
        *storedLength = inner.size() + 2;
      return inner;
    }
  }
  const QString whole = VnXmlText(element);
  if (storedLength)
    *storedLength = whole.size();
  return whole.size() < 2 ? QString() : whole.mid(1, whole.size() - 2);
}

QString VnReadStoredText(pugi::xml_node element) {
  QString whole = VnXmlText(element);
  if (whole.size() >= 2 && whole.startsWith(QLatin1Char('"')) && whole.endsWith(QLatin1Char('"')))
    return whole.mid(1, whole.size() - 2);
  return whole;
}

bool VnIsRemovedRow(pugi::xml_node row) {
  const char *stored = row.attribute("status").value();
  if (!std::strchr(stored, '&'))
    return std::strcmp(stored, kVnRowStatuses[int(TVnRowStatus::Removed)]) == 0;
  return VnRowStatusOf(VnXmlAttr(row, "status")) == TVnRowStatus::Removed;
}

QString VnShownTransStatus(pugi::xml_node lang) {
  if (!lang)
    return QString();
  const QString status = VnXmlAttr(lang, "status");
  // Only a translation with no status but a test text has its own text read
  // (a test text standing in for an empty translation reads as "auto").
  if (status.isEmpty() && *lang.attribute("test").value()) {
    qsizetype stored = 0;
    VnReadQuoted(lang, &stored);
    if (stored <= 2)
      return QStringLiteral("auto");
  }
  return status;
}
