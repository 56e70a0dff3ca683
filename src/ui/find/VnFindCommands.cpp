/*
 * Wires the Edit menu's search, replace and find-next commands to one find dialog, which
 * EnsureForm builds on the first search or replace and keeps as a child of the window. Find Next
 * acts only once that dialog exists and reports itself ready. Changes in the dialog or the grid
 * make the data module recompute which commands are enabled. Opening a project clears the dialog's
 * remembered match.
 */
#include "ui/find/VnFindCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/find/VnFindTextForm.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDataModule.h"

TVnFindCommands::TVnFindCommands(TVnDataModule &data, TVnGridVST &grid, TVnTargetsVST &tree, QWidget &window)
    : QObject(&window), FData(data), FGrid(grid), FTree(tree), FWindow(window) {
  TVnCommandList &commands = data.Commands();
  commands.OnTriggered(QStringLiteral("aEditSearch"), this,
                       [this] { EnsureForm().ShowMode(TVnFindTextForm::TMode::Find); });
  commands.OnTriggered(QStringLiteral("aEditReplace"), this,
                       [this] { EnsureForm().ShowMode(TVnFindTextForm::TMode::Replace); });
  commands.OnTriggered(QStringLiteral("aEditFindNext"), this, [this] {
    if (FForm && FForm->FindNextReady())
      FForm->FindNextClicked();
    // Runs even when nothing was searched, so enablement follows whatever the search changed.
    FData.UpdateCommands();
  });
  // Find and Replace follow whether the grid has rows.
  connect(&grid.Model(), &TVnGridModel::Refreshed, &data, &TVnDataModule::UpdateCommands);
  // The places of the last match belong to the project they were found in.
  connect(&data, &TVnDataModule::ProjectOpened, this, [this] {
    if (FForm)
      FForm->ForgetLastFound();
  });
}

TVnFindTextForm &TVnFindCommands::EnsureForm() {
  if (!FForm) {
    FForm = new TVnFindTextForm(FData, TVnFindInGrid(FData.Project(), FGrid, FTree), &FWindow);
    // The dialog's close and readiness changes flow back into command updates through this
    // callback.
    FForm->OnStateChanged = [this] { FData.UpdateCommands(); };
  }
  return *FForm;
}

void TVnFindCommands::AddState(TVnCommandState &state) const {
  state.GridHasRows = FGrid.Model().rowCount() > 0;
  // Stays false while no dialog exists, so Find Next is disabled until Find or Replace has run
  // once.
  state.FindNextReady = FForm && FForm->FindNextReady();
}

#include "moc_VnFindCommands.cpp"
