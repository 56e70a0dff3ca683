#include "project/VnClearRowStatus.h"

#include "project/VnV7Project.h"

#include "core/VnXml.h"

namespace {

// Sets "active" on every row of the current view whose status `clears` picks;
// answers how many changed. Written straight to the elements: a view of
// 200,000 rows is walked once, without a notification per row.
template <typename TPredicate> int ActivateRowsWhere(TVnV7Project &project, TPredicate clears) {
  TVnV7ProjectTarget &view = project.Targets().GetCurrentTarget();
  const QString active = VnRowStatusText(TVnRowStatus::Active);
  int changed = 0;
  const int count = view.RowCount(true);
  for (int row = 0; row < count; ++row) {
    pugi::xml_node element = view.GetRowXml(row);
    const QString status = VnXmlAttr(element, "status");
    if (!clears(status))
      continue;
    VnXmlSetAttr(element, "status", active);
    ++changed;
  }
  if (changed > 0)
    project.SetModified(true);
  return changed;
}

bool ClearStatusIs(const QString &stored, TVnRowStatus status) {
  return VnRowStatusOf(stored) == status;
}

} // namespace

TVnClearResult VnClearRowStatus(TVnV7Project &project, TVnClearCommand command) {
  TVnClearResult result;
  const QString active = VnRowStatusText(TVnRowStatus::Active);
  TVnUpdateScope update(project);
  switch (command) {
  case TVnClearCommand::New:
    result.StatusesCleared =
        ActivateRowsWhere(project, [](const QString &s) { return ClearStatusIs(s, TVnRowStatus::New); });
    break;
  case TVnClearCommand::Changed:
    result.StatusesCleared =
        ActivateRowsWhere(project, [](const QString &s) { return ClearStatusIs(s, TVnRowStatus::Changed); });
    break;
  case TVnClearCommand::Removed: result.RowsRemoved = project.RemoveRemovedRows(); break;
  case TVnClearCommand::All:
    result.RowsRemoved = project.RemoveRemovedRows();
    // A row already stored as "active" is left alone: only real changes count.
    result.StatusesCleared = ActivateRowsWhere(project, [&active](const QString &s) { return s != active; });
    break;
  }
  update.End(true);
  return result;
}

int VnCountRemovedRows(TVnV7Project &project) {
  int count = 0;
  TVnV7TargetSection &targets = project.Targets();
  for (int t = 0; t < targets.Count(); ++t)
    for (pugi::xml_node list : targets.Item(t).children())
      for (pugi::xml_node row : list.children("row"))
        if (VnRowStatusOf(VnXmlAttr(row, "status")) == TVnRowStatus::Removed)
          ++count;
  return count;
}
