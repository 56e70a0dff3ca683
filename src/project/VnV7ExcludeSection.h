#pragma once

#include "project/VnV7ProjectSection.h"

/// The project's excludes ("exclude" items in "excludes"). An item is kept
/// as its text with its kind as "type"; adding or removing one tells the
/// project, which reads its validation excludes anew before their next use.
class TVnV7ExcludeSection : public TVnV7ProjectSection {
public:
  explicit TVnV7ExcludeSection(TVnV7Project &project);

protected:
  void ItemAdded(pugi::xml_node item, int index, const QString &value, const QString &kind) override;
  void ItemRemoved() override;
};
