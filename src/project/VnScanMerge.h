#pragma once

// Taking a scan into a target: the scanner's rows become the target's rows,
// in the scanner's order, with what the translators added kept.

#include "config/VnConfigViews.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

class TVnProgress;

/// How a merge treats what the project already holds.
struct TVnScanMergeRules {
  /// A row whose native text did not change becomes "active" again.
  bool AllowClearRowStatus = false;
  TVnOverwriteTranslations Overwrite = TVnOverwriteTranslations::OnlyEmpty;
  /// The date an old-value note carries.
  QString Today;
};

/// What a merge did.
struct TVnScanMergeResult {
  int New = 0, Changed = 0, Removed = 0;
  /// The rows the scan returned.
  int Total = 0;
  /// Something the project stores changed (rows added, moved, marked, texts
  /// or translations copied).
  bool Modified = false;
  /// Names of result rows left out because an earlier one had the same
  /// name regardless of case.
  QStringList Duplicates;
  /// Result rows left out because they had no name.
  int Nameless = 0;
};

/// Merges the "row" elements found under the "stringdata" of `result` (a
/// scan result's root) into `stringdata` (a target's). Names match regardless
/// of case. Progress goes to `progress` when given.
TVnScanMergeResult VnMergeScanRows(pugi::xml_node stringdata, pugi::xml_node result, const TVnScanMergeRules &rules,
                                   TVnProgress *progress = nullptr);
