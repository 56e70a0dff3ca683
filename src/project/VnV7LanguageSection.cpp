/*
 * Ties the project's language list to the rest of the document. Adding an item writes its code and
 * registers it with the project. Removing one first strips that code's translations and each
 * target's output entry. A change of the current item becomes an active-language change.
 */
#include "project/VnV7LanguageSection.h"

#include "project/VnV7Project.h"

#include "core/VnXml.h"

#include <vector>

namespace {

// Deletes every "lang" element with this id anywhere below `root`.
void DeleteTranslations(pugi::xml_node root, const QString &code) {
  // Matches are gathered first and removed after the walk, so no node vanishes while the walk is
  // under way; ids are compared case-sensitively.
  std::vector<pugi::xml_node> doomed;
  VnXmlWalk(
      root,
      [&](pugi::xml_node node) {
        if (node.type() != pugi::node_element)
          return false;
        if (qstrcmp(node.name(), "lang") == 0 && VnXmlAttr(node, "id") == code) {
          doomed.push_back(node);
          return false;
        }
        return true;
      },
      [](pugi::xml_node) {});
  for (pugi::xml_node lang : doomed)
    lang.parent().remove_child(lang);
}

// Deletes the first output-language entry of every target for that code.
void DeleteOutputEntries(TVnV7TargetSection &targets, const QString &code) {
  for (int t = 0; t < targets.Count(); ++t) {
    pugi::xml_node list = targets.Item(t).child("options").child("encodings").child("output_language_list");
    for (pugi::xml_node entry : list.children("language"))
      if (VnXmlText(entry.child("code")) == code) {
        // Only the first matching entry of each target goes; the break also keeps the loop off the
        // node just removed.
        list.remove_child(entry);
        break;
      }
  }
}

} // namespace

TVnV7LanguageSection::TVnV7LanguageSection(TVnV7Project &project)
    : TVnV7ProjectSection(project, QStringLiteral("language")) {}

void TVnV7LanguageSection::ItemAdded(pugi::xml_node item, int index, const QString &value, const QString &) {
  VnXmlSetText(item, value);
  Project().SetLanguage(index, value);
}

void TVnV7LanguageSection::ItemRemoving(pugi::xml_node item) {
  const QString code = VnXmlText(item);
  DeleteTranslations(Project().Root(), code);
  DeleteOutputEntries(Project().Targets(), code);
}

void TVnV7LanguageSection::CurrentChanged(bool announced) { Project().ActiveLanguageChanged(announced); }
