// vantria exclude: applies the project's exclusion rules to every target, as
// the window does after loading an exclude file or closing the Excluded
// Strings dialog, and saves with the old file kept as backup.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "tools/VnApplyExcludes.h"
#include "tools/VnExcludeFiles.h"

#include "project/VnV7Project.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <optional>

namespace {

const char *const kExcludeUsage = "exclude FILE [--load RULES.vn7excludes|RULES.vni] [--dry-run] [--json]";

QString ExcludedStatusKey(TVnRowStatus status) {
  return VnCliStatusKey(VnRowStatusText(status));
}

// A custom data row counts as emptied whatever its status, because Custom is tested first. Other
// rows are counted by status, and any status other than New, Changed or Removed goes to Other.
TVnExcludeCounts CountsOf(const std::vector<TVnExcludedRow> &rows) {
  TVnExcludeCounts counts;
  for (const TVnExcludedRow &row : rows) {
    if (row.Custom)
      ++counts.Emptied;
    else if (row.Status == TVnRowStatus::New)
      ++counts.New;
    else if (row.Status == TVnRowStatus::Changed)
      ++counts.Changed;
    else if (row.Status == TVnRowStatus::Removed)
      ++counts.Removed;
    else
      ++counts.Other;
  }
  return counts;
}

QJsonObject CountsJson(const TVnExcludeCounts &counts) {
  return QJsonObject{
      {QStringLiteral("new"), counts.New},           {QStringLiteral("changed"), counts.Changed},
      {QStringLiteral("removed"), counts.Removed},   {QStringLiteral("other"), counts.Other},
      {QStringLiteral("deleted"), counts.Deleted()}, {QStringLiteral("emptied"), counts.Emptied}};
}

QString CountsLine(const TVnExcludeCounts &counts, bool dryRun) {
  return QStringLiteral("%1 rows %2 (new %3, changed %4, removed %5, other %6), %7 custom data rows %8\n")
      .arg(counts.Deleted())
      .arg(dryRun ? QStringLiteral("would be deleted") : QStringLiteral("deleted"))
      .arg(counts.New)
      .arg(counts.Changed)
      .arg(counts.Removed)
      .arg(counts.Other)
      .arg(counts.Emptied)
      .arg(dryRun ? QStringLiteral("would be emptied") : QStringLiteral("emptied"));
}

// Other, and any value outside the listed kinds, falls out of the switch and reads "other".
QString KindName(TVnExcludeFileKind kind) {
  switch (kind) {
  case TVnExcludeFileKind::Excludes: return QStringLiteral("excludes");
  case TVnExcludeFileKind::Fields: return QStringLiteral("fields");
  case TVnExcludeFileKind::Contexts: return QStringLiteral("contexts");
  case TVnExcludeFileKind::Other: break;
  }
  return QStringLiteral("other");
}

// Warnings go to err rather than out, so the JSON on out stays a single document.
void ReportLoad(const TVnExcludeLoadResult &load, QTextStream &err) {
  if (load.Kind == TVnExcludeFileKind::Other)
    err << "The rules file's root is none of excludes, fields and contexts; no rule was added." << Qt::endl;
  if (load.Skipped > 0)
    err << load.Skipped << " items without text or type were left out." << Qt::endl;
}

// One tab-separated line per row that goes: target, row name, row status,
// native text, and "custom" for a custom data row (emptied, not deleted).
void WriteRows(QTextStream &out, const std::vector<TVnExcludedRow> &rows) {
  for (const TVnExcludedRow &row : rows)
    out << row.Target << '\t' << VnCliLineField(row.Context) << '\t' << ExcludedStatusKey(row.Status) << '\t'
        << VnCliLineField(row.Native) << (row.Custom ? "\tcustom" : "") << '\n';
}

QJsonArray RowsJson(const std::vector<TVnExcludedRow> &rows) {
  QJsonArray array;
  for (const TVnExcludedRow &row : rows)
    array.append(QJsonObject{{QStringLiteral("target"), row.Target},
                             {QStringLiteral("name"), row.Context},
                             {QStringLiteral("status"), ExcludedStatusKey(row.Status)},
                             {QStringLiteral("native"), row.Native},
                             {QStringLiteral("custom"), row.Custom}});
  return array;
}

} // namespace

int VnCliExclude(const QStringList &args, QTextStream &out, QTextStream &err) {
  const TVnCliArgs parsed(args, {QStringLiteral("--dry-run"), QStringLiteral("--json")},
                          {QStringLiteral("--load")});
  const QStringList &positional = parsed.Expect(1, kExcludeUsage);
  const bool dryRun = parsed.Has(QStringLiteral("--dry-run"));
  const bool json = parsed.Has(QStringLiteral("--json"));
  TVnV7Project project;
  VnCliOpen(project, positional[0]);

  // Stays empty unless --load was given, and the JSON then has no rules_file entry.
  std::optional<TVnExcludeLoadResult> load;
  if (parsed.HasValue(QStringLiteral("--load"))) {
    const QString rules = parsed.Value(QStringLiteral("--load"));
    // A bare "--load" with an empty value is refused before anything is merged into the project.
    if (rules.isEmpty())
      throw EVnUsage(QStringLiteral("--load needs a rules file: %1").arg(QLatin1String(kExcludeUsage)));
    // The rules are merged before the rows are searched, so a rule loaded on this run already
    // excludes rows in this run.
    load = VnMergeProjectExcludes(project, rules); // an unreadable file stops here
    ReportLoad(*load, err);
  }

  // The rows are found, and their counts taken, before ApplyExcludes changes the project. A dry
  // run therefore reports exactly what a real run would delete or empty.
  const std::vector<TVnExcludedRow> rows = VnFindExcludedRows(project, true);
  TVnExcludeCounts counts = CountsOf(rows);
  if (!dryRun)
    ApplyExcludes(project, true, counts);

  QJsonObject result{{QStringLiteral("rows"), CountsJson(counts)}, {QStringLiteral("dry_run"), dryRun}};
  if (load)
    result.insert(QStringLiteral("rules_file"), QJsonObject{{QStringLiteral("kind"), KindName(load->Kind)},
                                                            {QStringLiteral("rules"), load->Added},
                                                            {QStringLiteral("skipped"), load->Skipped}});
  // In a dry run the loaded rules and the exclusions live only in memory. The project is never
  // saved, so the file on disk stays as it was.
  if (dryRun) {
    if (json) {
      result.insert(QStringLiteral("excluded"), RowsJson(rows));
      VnCliWriteJson(out, result);
    } else {
      WriteRows(out, rows);
      out << CountsLine(counts, true);
    }
    err << "Dry run; the file is left as it was." << Qt::endl;
    return ecSuccess;
  }

  // The project is saved when rows were excluded or a rules file was loaded. For example, a rules
  // file whose rules match no row still gets saved, so the added rules are kept.
  const bool changed = !rows.empty() || load.has_value();
  QString backup;
  if (changed)
    backup = VnCliSaveWithBackup(project);
  if (json) {
    // "saved" and "backup" are reported only for a real run; a dry run returned above.
    result.insert(QStringLiteral("saved"), changed);
    if (changed)
      result.insert(QStringLiteral("backup"), backup);
    VnCliWriteJson(out, result);
  } else {
    out << CountsLine(counts, false);
  }
  if (changed)
    err << "Saved; the previous file is kept as " << backup << Qt::endl;
  else
    err << "Nothing to exclude; the file is left as it was." << Qt::endl;
  return ecSuccess;
}
