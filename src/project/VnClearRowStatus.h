#pragma once

// The clear commands: they forget what the last scans said about rows (new,
// changed, removed), so that the next scan's findings stand out again.

class TVnV7Project;

/// Which clear command runs.
enum class TVnClearCommand {
  New,     ///< rows with status "new" become "active"
  Changed, ///< rows with status "changed" become "active"
  Removed, ///< rows with status "removed" are deleted (all targets)
  All,     ///< removed rows are deleted, then every row becomes "active"
};

/// What a clear command did.
struct TVnClearResult {
  int StatusesCleared = 0; ///< rows whose status was set to "active"
  int RowsRemoved = 0;     ///< rows deleted for their status "removed"
};

/// Runs `command` on the rows of the project's current view (the deletion of
/// removed rows covers every target). All changes run inside one update that
/// ends with one notification of the views, even when nothing changed; the
/// project is marked modified only when a row changed.
TVnClearResult VnClearRowStatus(TVnV7Project &project, TVnClearCommand command);

/// The rows with status "removed" in the whole document (every target,
/// every row list, shown or not).
int VnCountRemovedRows(TVnV7Project &project);
