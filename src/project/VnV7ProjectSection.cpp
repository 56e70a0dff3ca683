/*
 * Keeps a list of item elements under one container element of the project root, with a current
 * index. Items are counted and addressed by their position among element children only, so text or
 * comment nodes between them never shift an index. Add creates the container when missing and
 * appends to it. Delete calls the virtual hooks in a fixed order: ItemRemoving before the element
 * goes, CurrentChanged through SetItemIndex once the current index has moved, then ItemRemoved,
 * and finally it marks the project modified.
 */
#include "project/VnV7ProjectSection.h"

#include "project/VnV7Project.h"

#include "core/VnXml.h"

namespace {

int ElementCount(pugi::xml_node parent) {
  int count = 0;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element)
      ++count;
  return count;
}

// Counts down once for each element child it passes, so index 2 returns the third element; a
// negative or past-the-end index gives a null node.
pugi::xml_node ElementAt(pugi::xml_node parent, int index) {
  if (index < 0)
    return {};
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && index-- == 0)
      return child;
  return {};
}

} // namespace

// The container name is the item name followed by "s", so "target" items live in "targets".
TVnV7ProjectSection::TVnV7ProjectSection(TVnV7Project &project, QString name)
    : FProject(project), FName(std::move(name)), FItemElement(FName.toUtf8()),
      FContainerElement(FItemElement + 's') {}

TVnV7ProjectSection::~TVnV7ProjectSection() = default;

pugi::xml_node TVnV7ProjectSection::Container() const {
  return FProject.Root().child(FContainerElement.constData());
}

int TVnV7ProjectSection::Count() const { return ElementCount(Container()); }

pugi::xml_node TVnV7ProjectSection::Item(int index) const { return ElementAt(Container(), index); }

void TVnV7ProjectSection::SetItemIndex(int index) {
  const int count = Count();
  // A past-the-end index wraps to the first item: with 3 items, index 5 selects 0.
  if (index >= count) {
    if (count == 0) {
      FItemIndex = -1;
      CurrentChanged(false);
      return;
    }
    index = 0;
  }
  FItemIndex = index;
  CurrentChanged(true);
}

int TVnV7ProjectSection::Add(const QString &value, const QString &kind) {
  pugi::xml_node container = VnXmlEnsureChild(FProject.EnsureRoot(), FContainerElement.constData());
  pugi::xml_node item = container.append_child(FItemElement.constData());
  // The new item is the last element child, so its index is the count minus one.
  const int index = ElementCount(container) - 1;
  ItemAdded(item, index, value, kind);
  return index;
}

void TVnV7ProjectSection::ItemAdded(pugi::xml_node item, int, const QString &value, const QString &kind) {
  if (!value.isEmpty())
    VnXmlSetText(item, value);
  if (!kind.isEmpty())
    VnXmlSetAttr(item, "type", kind);
}

int TVnV7ProjectSection::Delete(int index) {
  pugi::xml_node item = Item(index);
  // An index with no item deletes nothing, runs no hook and leaves the modified flag alone.
  if (!item)
    return Count();
  ItemRemoving(item);
  Container().remove_child(item);
  // The current index steps back whichever item was removed: current 2 of 4 becomes 1, and current
  // 3 of 4 becomes count minus one, which is 2.
  const int count = Count();
  if (FItemIndex < 0)
    SetItemIndex(FItemIndex); // none stays none; the views still hear of the change
  else if (FItemIndex < count)
    SetItemIndex(FItemIndex > 0 ? FItemIndex - 1 : 0);
  else
    SetItemIndex(count - 1);
  ItemRemoved();
  FProject.SetModified(true);
  return count;
}
