#pragma once

// Batch translation: fills untranslated rows from the live translation memory
// and the connected importers, one row at a time. The window runs it over the
// rows the grid shows, `vantria translate` over every row.

#include "plugins/VnTranslationCandidates.h"

#include <QList>

#include <atomic>
#include <functional>

class TVnConfiguration;
class TVnProgress;
class TVnV7Project;

/// How a run chooses its rows and the text it asks for.
struct TVnBatchOptions {
  /// The project language whose translation is asked for instead of the
  /// native text (the assisted-translation pane's source index); -1 asks
  /// for the native text.
  int PivotIndex = -1;
  /// The pane's source language is not tied to a project language: the
  /// native text is always asked for.
  bool OverrideProjectLangs = false;
  /// Rows that already have a translation or a translation status are
  /// translated anew too; off, they are left as they are.
  bool Overwrite = false;
};

/// The options a configuration gives, with the pane's source index.
TVnBatchOptions VnBatchOptionsFrom(TVnConfiguration &config, int pivotIndex);

/// What a run did.
struct TVnBatchCounts {
  int Rows = 0;      ///< rows walked
  int Asked = 0;     ///< rows whose text was sent to the memory and importers
  int Found = 0;     ///< asked rows that received at least one candidate
  int Filled = 0;    ///< rows whose translation changed
  bool Cancelled = false;
};

/// The engine of one batch run; the window creates it for a run and frees it after.
class TVnBatchTranslateControlForm {
public:
  TVnBatchTranslateControlForm(TVnV7Project &project, TVnTMManager &memories, TVnImporterManager &importers,
                               TVnBatchOptions options, TVnProgress *progress = nullptr);

  /// Called before each row; the window lets pending events through here,
  /// which is when a cancel request can arrive.
  std::function<void()> OnRow;

  /// Asks the run to stop before its next row; a plug-in call under way is
  /// never interrupted.
  void RequestCancel() { FCancel = true; }
  bool CancelRequested() const { return FCancel; }

  /// Translates the rows `rows` (rows of the project's current view, in the
  /// order given). Each row is written as soon as it is chosen, so an error
  /// ends the run with the rows before it kept; the progress reads "Ready"
  /// at the end in every case.
  TVnBatchCounts TranslateRows(const QList<int> &rows);

private:
  bool Skips(int row);
  QString QueryText(int row);
  void TranslateRow(int row, TVnBatchCounts &counts);

  TVnV7Project &FProject;
  TVnTMManager &FMemories;
  TVnImporterManager &FImporters;
  TVnBatchOptions FOptions;
  TVnProgress *FProgress; // not owned; may be null
  std::atomic<bool> FCancel{false};
};
