#pragma once

// Pseudo-translation applied to a project: the test translation of the
// active language of every row of the current view that has no real
// translation, made from its native text and repaired against it.

class TVnPseudoTranslator;
class TVnV7Project;

/// What a run changed.
struct TVnPseudoResult {
  int RowsWritten = 0;
  /// Rows left alone because they are read-only or have a real translation.
  int RowsSkipped = 0;
};

/// Runs the translator's mode over the rows of the current view in one update
/// that ends with notification, also when an error ends it early. Remove
/// clears the test translation of every row that is not read-only; the other
/// modes write only rows whose translation is their test translation.
TVnPseudoResult VnApplyPseudoLanguage(TVnV7Project &project, TVnPseudoTranslator &translator);
