// vantria find and vantria replace: the Find and Replace All of the window,
// with the same matching rules, over every visible and enabled target.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "config/VnConfiguration.h"
#include "project/VnRowSearch.h"
#include "project/VnV7Project.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

namespace {

const char *const kFindUsage =
    "find FILE TEXT [--columns context,native,translation] [--case] [--whole-word|--whole-string] "
    "[--lang CODE] [--json]";
const char *const kReplaceUsage =
    "replace FILE FIND REPLACE [--columns context,native,translation] [--case] [--whole-word|--whole-string] "
    "[--lang CODE] [--dry-run]";

// The order gives each column its bit: context 1, native 2, translation 4. VnCliFind also indexes
// this table with rfName through rfTranslation, so the order must follow those row fields.
const char *const kColumnNames[] = {"context", "native", "translation"};

/// The switches of find, and with `replace` those of replace.
QStringList MatchSwitches(bool replace) {
  QStringList switches{QStringLiteral("--case"), QStringLiteral("--whole-word"), QStringLiteral("--whole-string")};
  // find and replace share the matching switches. Only replace takes --dry-run, and only find
  // takes --json.
  switches << (replace ? QStringLiteral("--dry-run") : QStringLiteral("--json"));
  return switches;
}

const QStringList &MatchValued() {
  static const QStringList valued{QStringLiteral("--columns"), QStringLiteral("--lang")};
  return valued;
}

// Without --columns every column is searched. Names are trimmed and empty pieces skipped: "native,
// translation" gives 2|4 = 6, while "--columns ," gives 0 and is refused. An unknown name is
// refused and quoted as it was typed.
unsigned ColumnsOf(const TVnCliArgs &parsed) {
  if (!parsed.HasValue(QStringLiteral("--columns")))
    return fcAllColumns;
  unsigned columns = 0;
  for (const QString &name : parsed.Value(QStringLiteral("--columns")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const auto known = std::find(std::begin(kColumnNames), std::end(kColumnNames), name.trimmed());
    if (known == std::end(kColumnNames))
      throw EVnUsage(QStringLiteral("Unknown column \"%1\": the columns are context, native and translation.")
                         .arg(name));
    columns |= 1u << (known - std::begin(kColumnNames));
  }
  if (columns == 0)
    throw EVnUsage(QStringLiteral("--columns names no column."));
  return columns;
}

/// The query the switches describe, for the project's active language (or --lang).
TVnFindQuery QueryOf(const TVnCliArgs &parsed, const QString &text, TVnV7Project &project, TVnConfiguration &config) {
  // The two whole-match modes cannot both be set, so giving both is a usage error rather than a
  // silent choice of one.
  if (parsed.Has(QStringLiteral("--whole-word")) && parsed.Has(QStringLiteral("--whole-string")))
    throw EVnUsage(QStringLiteral("--whole-word and --whole-string exclude each other."));
  // The language is chosen before the query is built, so the search and any replace work in that
  // language.
  VnCliSelectLanguage(parsed, project);
  TVnFindQuery query;
  query.Text = text;
  query.Match.CaseSensitive = parsed.Has(QStringLiteral("--case"));
  query.Match.WholeWord = parsed.Has(QStringLiteral("--whole-word"));
  query.Match.WholeString = parsed.Has(QStringLiteral("--whole-string"));
  query.Columns = ColumnsOf(parsed);
  // The tool finds what the window's dialog finds with the same settings.
  query.SkipRemoved = !config.Grid().GetShowRemoved();
  return query;
}

} // namespace

int VnCliFind(const QStringList &args, QTextStream &out, TVnConfiguration &config) {
  const TVnCliArgs parsed(args, MatchSwitches(false), MatchValued());
  const QStringList &positional = parsed.Expect(2, kFindUsage);
  if (positional[1].isEmpty())
    throw EVnUsage(QStringLiteral("Give a text to find."));
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  TVnRowSearch search(project, QueryOf(parsed, positional[1], project, config));

  QJsonArray json;
  // The first search runs over everything from the start. Each later one searches down from the
  // row after the last hit, so every matching row is reported once, and the loop ends when FindRow
  // finds nothing.
  for (std::optional<TVnRowPlace> found = search.FindRow(TVnFindDirection::All, {}); found;
       found = search.FindRow(TVnFindDirection::Down, {found->Target, found->Row + 1})) {
    const unsigned columns = search.MatchingColumns(*found);
    const QString name = search.CellText(*found, rfName);
    // A row gives one output line per matching column. For example, a row that matches in native
    // and translation produces two lines with the same row and name.
    for (int column = rfName; column <= rfTranslation; ++column) {
      if (!(columns & (1u << column)))
        continue;
      json.append(QJsonObject{{"target", found->Target}, {"row", found->Row}, {"name", name},
                              {"column", QLatin1String(kColumnNames[column])}});
      if (!parsed.Has(QStringLiteral("--json")))
        out << found->Target << '\t' << found->Row << '\t' << VnCliLineField(name) << '\t' << kColumnNames[column]
            << '\n';
    }
  }
  if (parsed.Has(QStringLiteral("--json")))
    VnCliWriteJson(out, QJsonObject{{"lang", project.GetActiveLanguage()}, {"matches", json}});
  // Finding nothing returns ecCheckFoundErrors, so scripts can test for a match by the exit code
  // alone.
  return json.isEmpty() ? ecCheckFoundErrors : ecSuccess;
}

int VnCliReplace(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config) {
  const TVnCliArgs parsed(args, MatchSwitches(true), MatchValued());
  const QStringList &positional = parsed.Expect(3, kReplaceUsage);
  const QString &find = positional[1], &replace = positional[2];
  if (find.isEmpty() || replace.isEmpty())
    throw EVnUsage(QStringLiteral("Give a text to find and a text to replace it with."));
  const bool caseSensitive = parsed.Has(QStringLiteral("--case"));
  // Without --case the texts are compared ignoring case. So "Cat" to "cat" is refused, and it is
  // accepted only with --case.
  if (find.compare(replace, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
    throw EVnUsage(QStringLiteral("Text for find is the same as text for replace!"));
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  TVnRowSearch search(project, QueryOf(parsed, find, project, config));
  // The language is checked after QueryOf, because the language selection inside QueryOf may set
  // it from --lang.
  if (project.GetActiveLanguage().isEmpty())
    throw EVnUsage(QStringLiteral("The project \"%1\" has no language to replace in.").arg(project.FileName()));

  // ReplaceAll changes the project in memory even in a dry run. Only the save below is skipped,
  // which keeps the file on disk as it was.
  const TVnReplaceSummary summary = search.ReplaceAll(TVnFindDirection::All, {}, replace);
  const bool dryRun = parsed.Has(QStringLiteral("--dry-run"));
  QString backup;
  // The project is saved only when rows were actually replaced. Read-only rows alone never cause a
  // save.
  if (!dryRun && summary.Rows > 0)
    backup = VnCliSaveWithBackup(project);
  out << QStringLiteral("%1 rows %2").arg(summary.Rows).arg(dryRun ? "would be replaced" : "replaced");
  if (summary.ReadOnlyRows > 0)
    out << QStringLiteral(", %1 read-only rows left as they were").arg(summary.ReadOnlyRows);
  out << '\n';
  if (!backup.isEmpty())
    err << "Saved; the previous file is kept as " << backup << Qt::endl;
  // Read-only matches still count as found. Only a search that matched no row at all returns
  // ecCheckFoundErrors.
  return summary.Rows + summary.ReadOnlyRows > 0 ? ecSuccess : ecCheckFoundErrors;
}
