#pragma once

// When each command of the main window can be used: one table of command and
// condition over the program's state, read by one loop. A command without a
// row stays disabled (its work does not exist yet); later work adds rows.

#include <QString>

#include <span>

/// What the availability of commands depends on.
struct TVnCommandState {
  bool Opened = false;      ///< a document is open
  bool Modified = false;    ///< it has unsaved changes
  bool HasTargets = false;  ///< it has at least one target
  bool RowFocused = false;  ///< the grid has a focused row
  bool CanGoBack = false;   ///< the row history has an entry before the current one
  bool CanGoForward = false; ///< and one after it
  bool HasReport = false;   ///< a report was written in this run
  bool CanUndo = false;     ///< what Undo acts on (the project from the grid, else the translation editor) can undo
  bool CanRedo = false;     ///< and redo
  bool SpellingOffered = false; ///< the translation editor has dictionaries to check with
  bool HasFileName = false;     ///< the project has a file name
  bool ScannerBound = false;    ///< the current target's scanner object exists
  bool LanguageActive = false;  ///< a project language is active
  bool TargetCurrent = false;   ///< a target is current
  bool TargetEnabled = false;   ///< the current target is enabled
  bool TargetHasScannerId = false; ///< the current target names its scanner's class
  bool NativeExists = false;    ///< the current target's native file exists
  bool DbScannerInstalled = false; ///< the database scanner is installed
  bool SeveralTargetsSelected = false; ///< the target tree has two or more nodes selected
  bool MemoryLive = false;      ///< a translation memory is live
  bool TextFieldFocused = false; ///< a text field or the target tree has the focus (the clipboard commands act there)
  bool TextFieldWritable = false; ///< that focus is a text field that takes text
  bool GridHasRows = false;     ///< the grid shows at least one row
  bool FindNextReady = false;   ///< the find dialog, last in find mode, offers Find Next
  unsigned DialogsReady = 0;    ///< bit n: the dialog of dialog command tag n exists
};

/// One row of the table.
struct TVnCommandRule {
  const char *Name;
  bool (*Available)(const TVnCommandState &state);
};

/// Every command that can be used in some state.
std::span<const TVnCommandRule> VnCommandRules();
/// Whether the command named `name` can be used in `state`.
bool VnCommandAvailable(const QString &name, const TVnCommandState &state);
