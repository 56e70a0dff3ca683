#pragma once

#include "project/VnV7ProjectSection.h"

#include <memory>
#include <vector>

class TVnV7ProjectTarget;

/// The project's targets. Besides the list it keeps one row view per target
/// element and one view of all targets together (current while no target
/// is), rebuilt when the document's structure changed.
class TVnV7TargetSection : public TVnV7ProjectSection {
public:
  explicit TVnV7TargetSection(TVnV7Project &project);
  ~TVnV7TargetSection() override;

  /// The rows of target `index`; -1 gives the all-targets view.
  TVnV7ProjectTarget &GetTarget(int index);
  /// The view of the current target; the all-targets view when none is current.
  TVnV7ProjectTarget &GetCurrentTarget();
  /// Which target holds a row of the all-targets view, and the row within it.
  int TargetOfRow(int row, int *localRow);
  /// The number the current view gives string row `row` of target `target`:
  /// the row itself while that target is current, the row after the rows of
  /// the targets before it while all targets are; -1 when the current view
  /// does not show it (another target is current, or it has no such row).
  int CurrentViewRow(int target, int row);
  /// Re-reads the target objects from the document and recounts their rows.
  void Reload();
  /// Forgets every target object: the document they referred to is gone.
  void DropTargets();

protected:
  /// A new target takes `value` as its file name, and the project counts as opened.
  void ItemAdded(pugi::xml_node item, int index, const QString &value, const QString &kind) override;
  void ItemRemoving(pugi::xml_node item) override;
  void ItemRemoved() override;
  void CurrentChanged(bool announced) override;

private:
  bool TargetsStale(int index) const;
  void EnsureTargets();

  std::vector<std::unique_ptr<TVnV7ProjectTarget>> FTargets;
  std::unique_ptr<TVnV7ProjectTarget> FAllTargets;
  pugi::xml_node FSeenContainer;
  quint64 FTargetsAt = 0; // structure counter the target views were read at
};
