/*
 * Turns the project's "target" section into target views: one TVnV7ProjectTarget per target
 * element in FTargets, in element order, plus an all-targets view built on a null element. When a
 * target is added or about to be removed, the hooks bump the project's structure counter, which
 * makes every view reindex; after a removal the project gets a content update. EnsureTargets
 * rebuilds the list only when the counter has moved and the container or count differs. Views
 * whose element kept its position are reused, so their row indexes survive the rebuild.
 */
#include "project/VnV7TargetSection.h"

#include "project/VnV7Project.h"
#include "project/VnV7ProjectTarget.h"

#include "core/VnError.h"

TVnV7TargetSection::TVnV7TargetSection(TVnV7Project &project)
    : TVnV7ProjectSection(project, QStringLiteral("target")),
      FAllTargets(std::make_unique<TVnV7ProjectTarget>(project, pugi::xml_node())) {}

TVnV7TargetSection::~TVnV7TargetSection() = default;

// The base behaviour is not called, so `value` is not written as the element's text; it becomes
// the FileName in the target info for `index`.
void TVnV7TargetSection::ItemAdded(pugi::xml_node, int index, const QString &value, const QString &) {
  TVnV7Project &project = Project();
  project.StructureChanged();
  TVnTargetInfo info = project.GetTargetInfo(index);
  info.FileName = value;
  project.SetTargetInfo(index, info);
  project.TargetAdded();
}

void TVnV7TargetSection::ItemRemoving(pugi::xml_node) {
  // Bumped before the element goes, so that no view of it outlives it.
  Project().StructureChanged();
}

void TVnV7TargetSection::ItemRemoved() { Project().Update(TVnUpdateKind::Content, false); }

void TVnV7TargetSection::CurrentChanged(bool announced) {
  if (announced)
    Project().CurrentTargetChanged();
}

// With index -1, as EnsureTargets passes it, only the container and the count are compared; a
// valid index also compares the element of that view.
bool TVnV7TargetSection::TargetsStale(int index) const {
  // Targets come and go only with the structure counter: one comparison
  // answers for every cell of the grid.
  if (FTargetsAt == Project().StructureCounter())
    return false;
  const pugi::xml_node container = Container();
  if (!container || container != FSeenContainer || int(FTargets.size()) != Count())
    return true;
  return index >= 0 && index < int(FTargets.size()) && FTargets[index]->Element() != Item(index);
}

void TVnV7TargetSection::EnsureTargets() {
  if (TargetsStale(-1))
    Reload();
  // The counter is recorded even when nothing was reloaded, so later calls return after one
  // comparison.
  FTargetsAt = Project().StructureCounter();
}

TVnV7ProjectTarget &TVnV7TargetSection::GetTarget(int index) {
  EnsureTargets();
  if (index == -1)
    return *FAllTargets;
  // Index -1 is the all-targets view; any other index must name an existing target.
  VnAssert(index >= 0 && index < int(FTargets.size()), "TVnV7ProjectSection.GetTarget: no such target");
  return *FTargets[index];
}

TVnV7ProjectTarget &TVnV7TargetSection::GetCurrentTarget() {
  EnsureTargets();
  const int current = ItemIndex();
  // No current item, or one past the views, shows the all-targets view.
  const bool valid = current >= 0 && current < int(FTargets.size());
  return valid ? *FTargets[current] : *FAllTargets;
}

int TVnV7TargetSection::TargetOfRow(int row, int *localRow) { return GetTarget(-1).TargetOfRow(row, localRow); }

// Maps a target's string row to its row in the current view: the same row when that target is
// current, an offset row in the all-targets view, and -1 when another single target is current.
int TVnV7TargetSection::CurrentViewRow(int target, int row) {
  EnsureTargets();
  if (target < 0 || target >= int(FTargets.size()) || row < 0 || row >= FTargets[target]->RowCount(true))
    return -1;
  TVnV7ProjectTarget &current = GetCurrentTarget();
  if (&current == FTargets[target].get())
    return row;
  if (!current.IsAllTargets())
    return -1;
  // The all-targets view lists the string rows of each target in turn.
  int start = 0;
  // With targets of 3 and 5 string rows, row 2 of target 1 is row 5 of the all-targets view.
  for (int t = 0; t < target; ++t)
    start += FTargets[t]->RowCount(true);
  return start + row;
}

void TVnV7TargetSection::Reload() {
  const pugi::xml_node container = Container();
  std::vector<std::unique_ptr<TVnV7ProjectTarget>> targets;
  int i = 0;
  for (pugi::xml_node element = container.first_child(); element; element = element.next_sibling()) {
    if (element.type() != pugi::node_element)
      continue;
    // Keep the view (and its row index) of a target that did not move.
    if (i < int(FTargets.size()) && FTargets[i] && FTargets[i]->Element() == element)
      targets.push_back(std::move(FTargets[i]));
    else
      targets.push_back(std::make_unique<TVnV7ProjectTarget>(Project(), element));
    // Counts only element children, so i matches the positions used by Count and Item.
    ++i;
  }
  FTargets = std::move(targets);
  FSeenContainer = container;
  FTargetsAt = Project().StructureCounter();
  // The targets the all-targets view spans may have changed, so it forgets its row starts.
  FAllTargets->Recount(); // the targets it spans may have changed
}

// Clears every view and the container that was seen, and resets the recorded counter so that the
// next EnsureTargets checks the section again.
void TVnV7TargetSection::DropTargets() {
  FTargets.clear();
  FSeenContainer = pugi::xml_node();
  FTargetsAt = 0;
  FAllTargets->Recount();
}
