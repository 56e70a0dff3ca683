#pragma once

// The find dialog's view of the window: where the grid stands, in the places
// the row search works with (target, string row of that target), and how a
// found place is brought before the user. The search itself knows no widgets.

#include "project/VnRowSearch.h"

class TVnGridVST;
class TVnTargetsVST;
class TVnV7Project;

/// How a found row was shown.
enum class TVnFoundShown {
  /// The grid focuses it, alone selected.
  Focused,
  /// The grid does not show it (filtered out, or a removed row): the grid
  /// stays as it was.
  NotShown,
};

/// Translates between the grid's lines and row places.
class TVnFindInGrid {
public:
  TVnFindInGrid(TVnV7Project &project, TVnGridVST &grid, TVnTargetsVST &tree);

  /// The place of the grid's focused row; invalid when no row is focused.
  /// A custom-data row lies past the target's string rows.
  TVnRowPlace FocusedPlace();
  /// The target a search starts in: the current target, or in the all-targets
  /// view the target of the focused row (without one, the first target going
  /// down and the last going up).
  int StartTarget(TVnFindDirection direction);
  /// The columns a find-mode search without "All columns" tests: the grid's
  /// focused column when it is one of the first three (none when it is
  /// another), all three when no cell is focused.
  unsigned FocusedColumns();

  /// Brings a found place into the grid: a target that is not in the current
  /// view becomes current through its tree node, a group that does not hold
  /// the row gives way to the whole target, then the row's line is focused
  /// (keeping the focused column) and alone selected.
  TVnFoundShown Show(TVnRowPlace place);
  /// Tells the views of translations written past the grid (by a
  /// replacement): the grid repaints and the editors and progress follow.
  void AnnounceWrites();

private:
  /// The line of a place in the grid; -1 when the grid does not show it.
  int LineOf(TVnRowPlace place);

  TVnV7Project &FProject; // not owned
  TVnGridVST &FGrid;      // not owned
  TVnTargetsVST &FTree;   // not owned
};
