/*
 * Finds the rows that the project's exclude section matches and removes them. Rows under a
 * customdata parent get an empty quoted native text; other rows are deleted and counted by status.
 * VnFindExcludedRows reads the system excludes and rules once and scans either every target or
 * only the current one. Each target gets a matcher built from the rules and its file name.
 * ApplyExcludes collects every match before changing the document, then reports a structure change
 * if anything was deleted, ahead of the content update.
 */
#include "tools/VnApplyExcludes.h"

#include "tools/VnExcludeMatcher.h"
#include "tools/VnExcludeRules.h"

#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnPaths.h"
#include "core/VnXml.h"

#include <cstring>

namespace {

bool IsCustomRow(pugi::xml_node row) {
  // A row is custom when its direct parent is named customdata; such rows are emptied rather than
  // deleted.
  return std::strcmp(row.parent().name(), "customdata") == 0;
}

// Every "row" element under `target`, at any depth, in document order.
std::vector<pugi::xml_node> RowsUnder(pugi::xml_node target) {
  std::vector<pugi::xml_node> rows;
  VnXmlWalk(
      target,
      [&rows](pugi::xml_node node) {
        // Returning false stops descent here, for non-element nodes and for rows; true enters
        // other elements.
        if (node.type() != pugi::node_element)
          return false;
        if (std::strcmp(node.name(), "row") != 0)
          return true;
        rows.push_back(node);
        return false; // a row holds its texts, not further rows
      },
      [](pugi::xml_node) {});
  return rows;
}

// The file name part of the target's file, read without creating anything.
QString ExcludeTargetFileName(pugi::xml_node target) {
  return VnStoredFileName(VnXmlText(target.child("options").child("filename")));
}

void FindInTarget(TVnV7Project &project, int index, const TVnSystemExcludes &system,
                  const std::vector<TVnExcludeInfo> &rules, std::vector<TVnExcludedRow> &found) {
  pugi::xml_node target = project.Targets().Item(index);
  const TVnExcludeMatcher matcher(rules, ExcludeTargetFileName(target));
  // When no rule applies to this file and there is no system exclude, the target's rows are not
  // walked at all.
  if (matcher.Empty() && !system.Any())
    return;
  for (pugi::xml_node row : RowsUnder(target)) {
    QString native = VnReadQuoted(row.child("native"));
    QString context = VnXmlAttr(row, "name");
    // A row is taken when the system excludes match its native text, or when a rule matches its
    // name attribute together with its native text.
    if (!system.Matches(native) && !matcher.Matches(context, native))
      continue;
    // Row node, custom flag and parsed status are kept, so applying needs no second read of the
    // row.
    found.push_back({index, row, IsCustomRow(row), VnRowStatusOf(VnXmlAttr(row, "status")),
                     std::move(context), std::move(native)});
  }
}

void CountDeleted(TVnExcludeCounts &counts, TVnRowStatus status) {
  switch (status) {
  case TVnRowStatus::New: ++counts.New; break;
  case TVnRowStatus::Removed: ++counts.Removed; break;
  case TVnRowStatus::Changed: ++counts.Changed; break;
  // Statuses other than new, removed and changed are counted together.
  default: ++counts.Other; break;
  }
}

} // namespace

std::vector<TVnExcludedRow> VnFindExcludedRows(TVnV7Project &project, bool allTargets) {
  std::vector<TVnExcludedRow> found;
  const pugi::xml_node excludes = project.Sections(QStringLiteral("exclude")).Container();
  const TVnSystemExcludes system(excludes);
  const std::vector<TVnExcludeInfo> rules = VnReadExcludeInfos(excludes);
  TVnV7TargetSection &targets = project.Targets();
  if (allTargets) {
    for (int t = 0; t < targets.Count(); ++t)
      FindInTarget(project, t, system, rules, found);
  } else if (targets.ItemIndex() >= 0 && targets.ItemIndex() < targets.Count()) {
    FindInTarget(project, targets.ItemIndex(), system, rules, found);
  }
  return found;
}

void ApplyExcludes(TVnV7Project &project, bool allTargets, TVnExcludeCounts &counts) {
  counts = {};
  const std::vector<TVnExcludedRow> rows = VnFindExcludedRows(project, allTargets);
  for (const TVnExcludedRow &row : rows) {
    if (row.Custom) {
      // A custom row stays in place with a stored text of two quote characters, an empty quoted
      // text.
      VnXmlSetText(VnXmlEnsureChild(row.Row, "native"), u"\"\"");
      ++counts.Emptied;
      continue;
    }
    CountDeleted(counts, row.Status);
    // Removal happens only after all matches were gathered, so the scan never ran over a changed
    // tree.
    row.Row.parent().remove_child(row.Row);
  }
  // Deleted rows invalidate every row index, the name index, the row states
  // and the tree's figures: the structure changed, and a content update
  // (not only a view update) makes every view rebuild.
  if (counts.Deleted() > 0)
    project.StructureChanged();
  project.Update(TVnUpdateKind::Content, false);
  // The project is marked modified even when no row matched.
  project.SetModified(true);
}
