#pragma once

// Saving a project's translations to the live translation memory, so that
// other projects can reuse them: every translated row of every language, or
// on Save the translations of the rows the last scan found removed. Each
// stored row is logged in a report file.

#include <QString>

class TVnProgress;
class TVnTMManager;
class TVnV7Project;

/// What a run stored.
struct TVnSaveToMemoryResult {
  int Stored = 0;        ///< rows the memory took
  bool Problems = false; ///< at least one row the memory refused or failed on
  QString ReportFile;    ///< the report written; empty when it could not be
  QString ReportError;   ///< why the report could not be written
};

class TVnSaveToMemory {
public:
  /// `memories` must have a live memory.
  TVnSaveToMemory(TVnV7Project &project, TVnTMManager &memories, TVnProgress *progress = nullptr);

  /// Where the report goes: the "reports" folder of the user's documents
  /// unless set otherwise; created when missing.
  QString ReportFolder;

  /// Stores the translation of every row that has one and is not removed,
  /// in every project language, through the all-targets view.
  TVnSaveToMemoryResult SaveTranslations();
  /// Stores the translations of the active language's removed rows, before
  /// Save deletes them.
  TVnSaveToMemoryResult SaveRemovedRows();

  /// The report file name of a run at `stamp` in `folder`: a run in the same
  /// second as an earlier one gets a numbered name, never the earlier file.
  static QString ReportFileName(const QString &folder, const QString &stamp);

private:
  TVnSaveToMemoryResult Run(bool removedRows);

  TVnV7Project &FProject;
  TVnTMManager &FMemories;
  TVnProgress *FProgress; // not owned; may be null
};
