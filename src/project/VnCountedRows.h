#pragma once

// The one walk behind every figure about a project's rows: the history's
// snapshot on save, the statistics and `vantria info` each keep their own
// definitions of what they add up, but they all read the same rows the same
// way, straight from the document, so that where two report one quantity
// they agree.
//
// Counted are the string rows (the element children of "stringdata") of
// the targets whose "enabled" does not read as false: the rows the grid
// shows. Custom data rows are never counted here.

#include <QtGlobal>

#include <pugixml.hpp>

#include <string>
#include <vector>

/// The project's target elements in project order, counted or not.
std::vector<pugi::xml_node> VnTargetElements(pugi::xml_node root);
/// Whether a target takes part in counts: its "enabled" does not read as
/// false (an unreadable value counts as enabled).
bool VnIsCountedTarget(pugi::xml_node target);

/// Whether the row is read-only ("readonly" is "yes").
bool VnIsReadOnlyRow(pugi::xml_node row);
/// Whether a stored native text or translation holds more than the two
/// quotes it is stored in (a cleared translation holds just those).
bool VnHasStoredText(pugi::xml_node element);
/// The length of a stored text in UTF-16 units, its two quotes included.
qsizetype VnStoredLength(pugi::xml_node element);

/// Calls `visit(targetIndex, row)` for every string row of the counted
/// targets: of all of them when `target` is -1, else of that one only
/// (nothing when it is disabled or does not exist). `targetIndex` is the
/// target's position among all targets, counted or not.
template <typename TVisit> void VnForEachCountedRow(pugi::xml_node root, int target, TVisit &&visit) {
  const std::vector<pugi::xml_node> targets = VnTargetElements(root);
  for (int t = 0; t < int(targets.size()); ++t) {
    if ((target >= 0 && t != target) || !VnIsCountedTarget(targets[std::size_t(t)]))
      continue;
    const pugi::xml_node rows = targets[std::size_t(t)].child("stringdata");
    for (pugi::xml_node row = rows.first_child(); row; row = row.next_sibling())
      if (row.type() == pugi::node_element)
        visit(t, row);
  }
}
