/*
 * Joins the project tree and the grid through signal connections, and installs the validation
 * hooks on the grid model. The validation hooks capture the validation object by reference, so
 * they must be cleared with VnDisconnectValidation before either object is destroyed.
 */
#include "ui/shell/VnViewWiring.h"

#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridValidation.h"
#include "ui/grid/VnGridVST.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

void VnConnectViews(TVnTargetsVST &tree, TVnGridVST &grid) {
  TVnGridModel &rows = grid.Model();
  // The tree chooses what the grid shows.
  QObject::connect(&tree, &TVnTargetsVST::ContextChosen, &rows,
                   [&rows](const QString &prefix, bool refresh) { rows.SetContextPrefix(prefix, refresh); });
  // Choosing a group always moves the focus to the grid's first row.
  QObject::connect(&tree, &TVnTargetsVST::GroupChosen, &grid, [&grid] { grid.FocusRow(0); });
  // Moving in the tree ends the row history there; a step back or forward
  // moves the tree itself, which keeps the history whole.
  QObject::connect(&tree, &TVnTargetsVST::FocusMoved, &grid, [&grid] {
    // Only a recording history is cut; a move while not recording leaves the forward entries in
    // place.
    if (grid.History().Recording())
      grid.History().Truncate();
  });
  QObject::connect(&tree, &TVnTargetsVST::TargetsReplaced, &grid, [&grid] { grid.History().Clear(); });
  // The grid's news reaches the tree.
  QObject::connect(&rows, &TVnGridModel::Refreshed, &tree, &TVnTargetsVST::SyncToCurrentTarget);
  QObject::connect(&rows, &TVnGridModel::ProgressChanged, &tree.Model(), &TVnTargetsModel::RefreshCurrentProgress);
  QObject::connect(&grid, &TVnGridVST::NodeRequested, &tree, &TVnTargetsVST::FocusNode);
}

void VnConnectValidation(TVnGridModel &model, TVnGridValidation &validation) {
  model.ValidateRow = [&validation](int row) { return validation.ValidateRow(row); };
  model.CellColour = [&validation](int row, int column, bool meaning) {
    return validation.CellColour(row, column, meaning);
  };
  validation.OnSettingsChanged = [&model] {
    const TVnFilterConfig &filter = model.FilterConfig();
    // When either validation filter is on, the row set itself depends on the results, so it is
    // rebuilt; otherwise only the translation column of every row is repainted.
    if (filter.ValidationErrorsFilter() || filter.ValidationWarnsFilter())
      model.RefreshView();
    else if (model.rowCount() > 0)
      emit model.dataChanged(model.index(0, rfTranslation), model.index(model.rowCount() - 1, rfTranslation));
  };
}

void VnDisconnectValidation(TVnGridModel &model, TVnGridValidation &validation) {
  // Once these are cleared, the model no longer calls into the validation object.
  model.ValidateRow = nullptr;
  model.CellColour = nullptr;
  validation.OnSettingsChanged = nullptr;
}
