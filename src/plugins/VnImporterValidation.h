#pragma once

// Validate and Validate/Correct: every row of the current view is compared
// with what the connected importers answer for its native text. A single
// answer that differs from the row's translation is a warning; several
// answers are a hint; Validate/Correct also fills rows that have no
// translation with a single answer. The events go to a report of their own.

#include <functional>

class TVnImporterManager;
class TVnReportSink;
class TVnV7Project;

/// What one run found and did.
struct TVnImporterValidationCounts {
  int Rows = 0;      ///< rows whose native text went to the importers
  int Different = 0; ///< warnings: a single answer unlike the row's translation
  int Multiple = 0;  ///< hints: several answers
  int Written = 0;   ///< translations Validate/Correct wrote
};

class TVnImporterValidation {
public:
  /// None of the arguments is owned. The caller holds the plug-in call lock
  /// for as long as the run lasts.
  TVnImporterValidation(TVnV7Project &project, TVnImporterManager &importers, TVnReportSink &reports);

  /// Runs before each row is asked about (tests use it to change the run midway).
  std::function<void(int row)> OnRow;

  /// Validates the rows of the current view; with `correct` also writes the
  /// single answer to rows without a translation, read-only rows excepted,
  /// and then notifies the views. The report (type "translation validation")
  /// is produced at the end. A plug-in failure ends the run: the events so
  /// far and the failure are reported, and the failure (naming the plug-in)
  /// is raised. Whatever happens, the current target and language are those
  /// the run started with and the project is not left updating.
  TVnImporterValidationCounts Run(bool correct);

private:
  TVnV7Project &FProject;
  TVnImporterManager &FImporters;
  TVnReportSink &FReports;
};
