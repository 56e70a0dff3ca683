#pragma once

// Applying the exclusion rules: every matching string row is deleted from
// the document and counted by its row status; a matching custom data row
// keeps its place with an empty native text.

#include "project/VnProjectTypes.h"

#include <QString>

#include <pugixml.hpp>

#include <vector>

class TVnV7Project;

/// The rows an application deleted, by their row status.
struct TVnExcludeCounts {
  int New = 0;
  int Removed = 0;
  int Changed = 0;
  int Other = 0;   ///< "active" or no status
  int Emptied = 0; ///< custom data rows whose native text was emptied (not deleted)

  int Deleted() const { return New + Removed + Changed + Other; }
};

/// One row the rules match.
struct TVnExcludedRow {
  int Target = -1;     ///< the index of the target holding it
  pugi::xml_node Row;  ///< the "row" element
  bool Custom = false; ///< a custom data row: emptied, not deleted
  TVnRowStatus Status = TVnRowStatus::None;
  QString Context;
  QString Native; ///< without its quotes
};

/// The rows of every target (`allTargets`) or of the current one (none when
/// no target is current) that the project's exclusion rules match, in
/// document order. Changes nothing.
std::vector<TVnExcludedRow> VnFindExcludedRows(TVnV7Project &project, bool allTargets);

/// Applies the project's exclusion rules to every target or to the current
/// one: matching string rows are deleted and counted in `counts` (zeroed
/// first), matching custom data rows get an empty native text. Then the row
/// indexes are rebuilt, the views hear of the change and the project is
/// marked modified. The caller takes an undo snapshot when it wants one.
void ApplyExcludes(TVnV7Project &project, bool allTargets, TVnExcludeCounts &counts);
