#include "project/VnCountedRows.h"

#include "project/VnProjectTypes.h"
#include "project/VnRowElement.h"

#include "core/VnXml.h"

#include <cstring>
#include <string_view>

std::vector<pugi::xml_node> VnTargetElements(pugi::xml_node root) {
  std::vector<pugi::xml_node> targets;
  // The same items the target section holds: the element children of its container.
  for (pugi::xml_node child = root.child("targets").first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element)
      targets.push_back(child);
  return targets;
}

bool VnIsCountedTarget(pugi::xml_node target) {
  return VnXmlParseAttributeBool(VnXmlAttr(target, "enabled")).value_or(true);
}

bool VnIsReadOnlyRow(pugi::xml_node row) {
  return std::strcmp(row.attribute("readonly").value(), kVnReadOnlyMark) == 0;
}

bool VnHasStoredText(pugi::xml_node element) {
  // Asked for every row and language: a text stored the usual way, as one
  // run between "&quot;" entities, is answered without decoding it.
  const pugi::xml_node text = element.first_child();
  if (text.type() == pugi::node_pcdata && !text.next_sibling()) {
    const std::string_view stored = text.value();
    constexpr std::string_view quot = "&quot;";
    if (stored.starts_with(quot) && stored.ends_with(quot) && stored.size() >= 2 * quot.size())
      return stored.size() > 2 * quot.size();
  }
  return VnStoredLength(element) > 2;
}

qsizetype VnStoredLength(pugi::xml_node element) {
  if (!element)
    return 0;
  qsizetype length = 0;
  VnReadQuoted(element, &length);
  return length;
}
