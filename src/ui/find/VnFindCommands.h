#pragma once

// The Edit menu's Find, Replace and Find Next, over the one find dialog.

#include <QObject>

class TVnDataModule;
class TVnFindTextForm;
class TVnGridVST;
class TVnTargetsVST;
struct TVnCommandState;

/// Wires aEditSearch, aEditReplace and aEditFindNext to the find dialog,
/// which it creates on first use and keeps (a child of the window).
class TVnFindCommands : public QObject {
  Q_OBJECT
public:
  /// `window` (parent of this object and of the dialog), `data`, `grid` and
  /// `tree` are not owned and outlive it.
  TVnFindCommands(TVnDataModule &data, TVnGridVST &grid, TVnTargetsVST &tree, QWidget &window);

  /// The dialog; null until Find or Replace first ran.
  TVnFindTextForm *Form() const { return FForm; }
  /// What the find commands add to the state commands are enabled by.
  void AddState(TVnCommandState &state) const;

private:
  TVnFindTextForm &EnsureForm();

  TVnDataModule &FData;
  TVnGridVST &FGrid;
  TVnTargetsVST &FTree;
  QWidget &FWindow;
  TVnFindTextForm *FForm = nullptr; // child of FWindow, made on first use
};
