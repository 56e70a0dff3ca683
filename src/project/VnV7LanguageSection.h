#pragma once

#include "project/VnV7ProjectSection.h"

/// The project languages. The current item is the active language; a
/// language is registered with every target when added, and removing one
/// removes all its translations and its output entries.
class TVnV7LanguageSection : public TVnV7ProjectSection {
public:
  explicit TVnV7LanguageSection(TVnV7Project &project);

protected:
  void ItemAdded(pugi::xml_node item, int index, const QString &value, const QString &kind) override;
  void ItemRemoving(pugi::xml_node item) override;
  void CurrentChanged(bool announced) override;
};
