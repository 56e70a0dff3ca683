#include "project/VnV7ExcludeSection.h"

#include "project/VnV7Project.h"

TVnV7ExcludeSection::TVnV7ExcludeSection(TVnV7Project &project)
    : TVnV7ProjectSection(project, QStringLiteral("exclude")) {}

void TVnV7ExcludeSection::ItemAdded(pugi::xml_node item, int index, const QString &value,
                                    const QString &kind) {
  TVnV7ProjectSection::ItemAdded(item, index, value, kind);
  // The caller sets the new item's flags and file name after this: the list
  // is read when next asked, not now.
  Project().ExcludesChanged();
}

void TVnV7ExcludeSection::ItemRemoved() { Project().ExcludesChanged(); }
