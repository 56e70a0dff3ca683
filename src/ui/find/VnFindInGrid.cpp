#include "ui/find/VnFindInGrid.h"

#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "project/VnV7Project.h"

#include <QItemSelectionModel>

TVnFindInGrid::TVnFindInGrid(TVnV7Project &project, TVnGridVST &grid, TVnTargetsVST &tree)
    : FProject(project), FGrid(grid), FTree(tree) {}

TVnRowPlace TVnFindInGrid::FocusedPlace() {
  const int viewRow = FGrid.FocusedRow();
  if (viewRow < 0)
    return {};
  const int current = FProject.Targets().ItemIndex();
  if (current >= 0)
    return {current, viewRow};
  int localRow = -1;
  const int target = FProject.Targets().TargetOfRow(viewRow, &localRow);
  return target >= 0 ? TVnRowPlace{target, localRow} : TVnRowPlace{};
}

int TVnFindInGrid::StartTarget(TVnFindDirection direction) {
  const int current = FProject.Targets().ItemIndex();
  if (current >= 0)
    return current;
  const TVnRowPlace focused = FocusedPlace();
  if (focused.Valid())
    return focused.Target;
  return direction == TVnFindDirection::Up ? FProject.Targets().Count() - 1 : 0;
}

unsigned TVnFindInGrid::FocusedColumns() {
  const QModelIndex cell = FGrid.currentIndex();
  if (!cell.isValid())
    return fcAllColumns;
  const int column = cell.column();
  return column >= rfName && column <= rfTranslation ? 1u << column : 0u;
}

int TVnFindInGrid::LineOf(TVnRowPlace place) {
  const int viewRow = FProject.Targets().CurrentViewRow(place.Target, place.Row);
  return viewRow < 0 ? -1 : FGrid.Model().PositionOfRow(viewRow);
}

TVnFoundShown TVnFindInGrid::Show(TVnRowPlace place) {
  if (!place.Valid())
    return TVnFoundShown::NotShown;
  // The focused column stays (also across a change of target, which focuses
  // a row of its own): a find in one column goes on in that column.
  const int column = FGrid.currentIndex().isValid() ? FGrid.currentIndex().column() : 0;
  // A row of a target outside the current view: its target node becomes
  // current, and with it the target's rows.
  if (FProject.Targets().CurrentViewRow(place.Target, place.Row) < 0)
    FTree.FocusNode({place.Target, 0, {}});
  TVnGridModel &model = FGrid.Model();
  // A group of contexts that leaves the row out gives way to its whole target.
  if (LineOf(place) < 0 && !model.ContextPrefix().isEmpty()) {
    FTree.FocusNode({FProject.Targets().ItemIndex(), 0, {}});
    if (!model.ContextPrefix().isEmpty())
      model.SetContextPrefix(QString());
  }
  const int line = LineOf(place);
  if (line < 0)
    return TVnFoundShown::NotShown;
  const QModelIndex cell = model.index(line, column);
  FGrid.selectionModel()->setCurrentIndex(cell,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  FGrid.scrollTo(cell);
  return TVnFoundShown::Focused;
}

void TVnFindInGrid::AnnounceWrites() {
  FGrid.Model().AnnounceWrites(rfTranslation, true);
  // Rows of targets other than the current one may have changed too.
  FTree.Model().RefreshProgress();
}
