// vantria info: what a project holds.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "project/VnCountedRows.h"
#include "project/VnOptionsXml.h"
#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// Statuses in the program's table order, unknown ones after them: the output
// reads like the status tables and is stable.
struct TStatusOrder {
  bool operator()(const QString &a, const QString &b) const { return std::pair(Rank(a), a) < std::pair(Rank(b), b); }
  static int Rank(const QString &status) {
    int rank = 0;
    for (std::span<const char *const> table : {std::span<const char *const>(kVnRowStatuses), std::span<const char *const>(kVnTransStatuses)})
      for (const char *known : table) {
        ++rank;
        if (VnCliStatusKey(QLatin1String(known)) == status)
          return rank;
      }
    return rank + 1;
  }
};

/// How often each value of one status field occurs: the values of its table
/// in plain slots indexed by the status itself, and any other value by its
/// own text, so that nothing a file holds goes unreported.
class TStatusCounts {
public:
  /// `slotOf` gives a stored value's position in `table`; the table's size
  /// for a value it lacks.
  TStatusCounts(std::span<const char *const> table, int (*slotOf)(QStringView stored)) : FSlotOf(slotOf) {
    VnAssert(table.size() <= FCounts.size(), "a status table longer than its counts");
    for (const char *known : table)
      FKeys.append(VnCliStatusKey(QLatin1String(known)));
  }

  void Add(const QString &stored) {
    const int slot = FSlotOf(stored);
    if (slot < FKeys.size())
      ++FCounts[std::size_t(slot)];
    else
      ++FOthers[stored]; // never empty: the empty value has the table's first slot
  }

  /// The values that occur with their counts, in status order.
  std::vector<std::pair<QString, int>> Sorted() const {
    std::vector<std::pair<QString, int>> counted;
    for (qsizetype i = 0; i < FKeys.size(); ++i)
      if (FCounts[std::size_t(i)] > 0)
        counted.emplace_back(FKeys[i], FCounts[std::size_t(i)]);
    counted.insert(counted.end(), FOthers.begin(), FOthers.end());
    // A value of the other table ranks by that table (a translation status
    // "new" after "none" and before "fuzzy"), as the status tables read.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto &a, const auto &b) { return TStatusOrder()(a.first, b.first); });
    return counted;
  }

private:
  int (*FSlotOf)(QStringView stored);
  QStringList FKeys; // the table's values as they are shown
  std::array<int, std::size(kVnTransStatuses)> FCounts{};
  std::map<QString, int> FOthers;
};

int RowStatusSlot(QStringView stored) { return int(VnRowStatusOf(stored)); }
int TransStatusSlot(QStringView stored) { return int(VnTransStatusOf(stored)); }

QJsonObject ToJson(const TStatusCounts &counts) {
  QJsonObject object;
  for (const auto &[key, count] : counts.Sorted())
    object.insert(key, count);
  return object;
}

QString ToText(const TStatusCounts &counts) {
  QStringList parts;
  for (const auto &[key, count] : counts.Sorted())
    parts.append(QStringLiteral("%1 %2").arg(key).arg(count));
  return parts.isEmpty() ? QStringLiteral("no rows") : parts.join(QStringLiteral(", "));
}

// A file the target's options name, or why they name none.
struct TNamedFile {
  QString File;
  QString Error;
};

template <typename TNamer> TNamedFile NameFile(TNamer namer) {
  try {
    return {namer(), {}};
  } catch (const EVnError &e) {
    return {{}, e.Message()};
  }
}

struct TTargetSummary {
  TVnTargetInfo Info;
  int StringRows = 0;
  int CustomRows = 0;
  /// The file a build writes for each project language, in language order.
  std::vector<TNamedFile> Localized;
  /// What "Run Translated" starts for the active language.
  TNamedFile Run;
};

// The files of a target as the program would name them: without creating a
// folder, and with a failure kept for the report rather than ending it.
void NameFiles(TVnV7Project &project, int target, const QStringList &languages, const QString &active,
               TTargetSummary &summary) {
  TOptionsXml options = project.GetTargetOptions(target);
  for (const QString &language : languages)
    summary.Localized.push_back(NameFile([&] { return options.GetOutputFileName(language, false); }));
  summary.Run = NameFile([&] { return options.GetRunFileName(active); });
}

/// The statuses of one kind of rows: row statuses, and translation statuses
/// per project language (in project language order).
struct TRowStatuses {
  TStatusCounts Rows{kVnRowStatuses, RowStatusSlot};
  std::vector<TStatusCounts> Translations;
};

// Rows as the program shows them: the string rows of every enabled target;
// the custom data rows of those targets are counted apart.
struct TProjectSummary {
  QList<TTargetSummary> Targets;
  QStringList Languages;
  int Active = -1;
  bool HasCustomRows = false;
  TRowStatuses StringRows;
  TRowStatuses CustomRows;
};

// The statuses of a target's string rows: the rows every figure about a
// project counts, read by the one walk that serves them all.
void CountStringRows(TVnV7Project &project, int target, const std::vector<std::string> &languageIds,
                     TTargetSummary &summary, TRowStatuses &statuses) {
  VnForEachCountedRow(project.Root(), target, [&](int, pugi::xml_node row) {
    ++summary.StringRows;
    statuses.Rows.Add(VnXmlAttr(row, "status"));
    for (std::size_t l = 0; l < languageIds.size(); ++l)
      statuses.Translations[l].Add(VnShownTransStatus(VnFindTranslation(row, languageIds[l])));
  });
}

// Counts `field` of a target's custom data rows, which the target's own
// view holds after its string rows.
void CountCustomField(TVnV7ProjectTarget &view, TVnRowField field, TStatusCounts &custom) {
  const int allRows = view.RowCount(false);
  for (int row = view.RowCount(true); row < allRows; ++row)
    custom.Add(view.GetRowValue(row, field));
}

TProjectSummary Summarise(TVnV7Project &project) {
  TProjectSummary summary;
  TVnV7ProjectSection &languages = project.Languages();
  summary.Active = languages.ItemIndex();
  std::vector<std::string> languageIds;
  for (int l = 0; l < languages.Count(); ++l) {
    summary.Languages.append(project.GetLanguage(l));
    languageIds.push_back(VnXmlEscapeAttribute(summary.Languages.last()));
  }
  for (TRowStatuses *kind : {&summary.StringRows, &summary.CustomRows})
    kind->Translations.assign(std::size_t(summary.Languages.size()), TStatusCounts(kVnTransStatuses, TransStatusSlot));

  // Custom data rows through each target's own view (a disabled target has
  // none), one target at a time, so that its rows are still at hand when the
  // next language reads them.
  TVnV7TargetSection &targets = project.Targets();
  for (int t = 0; t < targets.Count(); ++t) {
    TVnV7ProjectTarget &view = targets.GetTarget(t);
    summary.Targets.append({project.GetTargetInfo(t), 0, view.RowCount(false) - view.RowCount(true), {}, {}});
    TTargetSummary &target = summary.Targets.last();
    CountStringRows(project, t, languageIds, target, summary.StringRows);
    NameFiles(project, t, summary.Languages, summary.Languages.value(summary.Active), target);
    summary.HasCustomRows = summary.HasCustomRows || target.CustomRows > 0;
    if (target.CustomRows == 0)
      continue;
    CountCustomField(view, rfRowStatus, summary.CustomRows.Rows);
    for (qsizetype l = 0; l < summary.Languages.size(); ++l) {
      languages.SetItemIndex(int(l));
      view.SetCaching(true); // one language for the whole walk
      CountCustomField(view, rfTransStatus, summary.CustomRows.Translations[std::size_t(l)]);
      view.SetCaching(false);
    }
  }
  languages.SetItemIndex(summary.Active);
  return summary;
}

QJsonObject StatusesJson(const TProjectSummary &summary, const TRowStatuses &statuses) {
  QJsonObject translations;
  for (qsizetype l = 0; l < summary.Languages.size(); ++l)
    translations.insert(summary.Languages[l], ToJson(statuses.Translations[std::size_t(l)]));
  return QJsonObject{{QStringLiteral("status"), ToJson(statuses.Rows)}, {QStringLiteral("lang"), translations}};
}

// Files under their names, failures apart under `errorKey`, so that a
// reader finds a path wherever it finds a value.
void InsertFiles(QJsonObject &target, const TProjectSummary &summary, const TTargetSummary &files) {
  QJsonObject localized, errors;
  for (qsizetype l = 0; l < summary.Languages.size(); ++l) {
    const TNamedFile &file = files.Localized[std::size_t(l)];
    if (file.Error.isEmpty())
      localized.insert(summary.Languages[l], file.File);
    else
      errors.insert(summary.Languages[l], file.Error);
  }
  target.insert(QStringLiteral("localized"), localized);
  if (!errors.isEmpty())
    target.insert(QStringLiteral("localized_errors"), errors);
  if (files.Run.Error.isEmpty())
    target.insert(QStringLiteral("run"), files.Run.File);
  else
    target.insert(QStringLiteral("run_error"), files.Run.Error);
}

QJsonObject SummaryJson(TVnV7Project &project, const TProjectSummary &summary) {
  QJsonArray targets;
  for (const TTargetSummary &target : summary.Targets) {
    QJsonObject json{
        {QStringLiteral("filename"), target.Info.FileName},
        {QStringLiteral("scanner"), target.Info.Scanner},
        {QStringLiteral("native_encoding"), QJsonObject{{QStringLiteral("code"), target.Info.NativeLanguage},
                                                        {QStringLiteral("encoding"), target.Info.NativeEncoding}}},
        {QStringLiteral("enabled"), target.Info.Enabled},
        {QStringLiteral("visible"), target.Info.Visible},
        {QStringLiteral("stringdata"), target.StringRows},
        {QStringLiteral("customdata"), target.CustomRows},
    };
    InsertFiles(json, summary, target);
    targets.append(json);
  }
  QJsonObject rows = StatusesJson(summary, summary.StringRows);
  rows.insert(QStringLiteral("customdata"), StatusesJson(summary, summary.CustomRows));
  return QJsonObject{
      {QStringLiteral("file"), project.FileName()},
      {QStringLiteral("root"), QString::fromUtf8(project.Root().name())},
      {QStringLiteral("version"), QString::fromUtf8(project.Root().attribute("version").value())},
      {QStringLiteral("targets"), targets},
      {QStringLiteral("languages"), QJsonObject{{QStringLiteral("active"), summary.Active},
                                                {QStringLiteral("language"), QJsonArray::fromStringList(summary.Languages)}}},
      {QStringLiteral("rows"), rows},
  };
}

void WriteStatuses(QTextStream &out, const TProjectSummary &summary, const TRowStatuses &statuses,
                   const char *rowsCaption, const char *translationsCaption) {
  out << rowsCaption << ToText(statuses.Rows) << "\n";
  for (qsizetype l = 0; l < summary.Languages.size(); ++l)
    out << translationsCaption << summary.Languages[l] << ": " << ToText(statuses.Translations[std::size_t(l)])
        << "\n";
}

QString FileText(const TNamedFile &file) {
  return file.Error.isEmpty() ? file.File : QStringLiteral("not named: ") + file.Error;
}

void WriteFiles(QTextStream &out, const TProjectSummary &summary, const TTargetSummary &target) {
  for (qsizetype l = 0; l < summary.Languages.size(); ++l)
    out << "      localized " << summary.Languages[l] << ": " << FileText(target.Localized[std::size_t(l)]) << "\n";
  out << "      run";
  if (summary.Active >= 0)
    out << " (" << summary.Languages.value(summary.Active) << ")";
  out << ": " << FileText(target.Run) << "\n";
}

void WriteText(QTextStream &out, TVnV7Project &project, const TProjectSummary &summary) {
  out << "Project: " << project.FileName() << "\n";
  out << "Targets: " << summary.Targets.size() << "\n";
  for (qsizetype t = 0; t < summary.Targets.size(); ++t) {
    const TTargetSummary &target = summary.Targets[t];
    out << "  [" << t << "] " << target.Info.FileName << "\n";
    out << "      scanner: " << (target.Info.Scanner.isEmpty() ? QStringLiteral("(none)") : target.Info.Scanner) << "\n";
    out << "      native language: " << target.Info.NativeLanguage << "\n";
    out << "      enabled: " << (target.Info.Enabled ? "yes" : "no") << ", visible: "
        << (target.Info.Visible ? "yes" : "no") << "\n";
    if (target.Info.Enabled)
      out << "      rows: " << target.StringRows << " string, " << target.CustomRows << " custom\n";
    else
      out << "      rows: not shown while the target is disabled\n";
    WriteFiles(out, summary, target);
  }
  QStringList languages;
  for (qsizetype l = 0; l < summary.Languages.size(); ++l)
    languages.append(summary.Languages[l] + (l == summary.Active ? QStringLiteral(" (active)") : QString()));
  out << "Languages: " << (languages.isEmpty() ? QStringLiteral("none") : languages.join(QStringLiteral(", "))) << "\n";
  WriteStatuses(out, summary, summary.StringRows, "Rows by status: ", "Translations into ");
  if (summary.HasCustomRows)
    WriteStatuses(out, summary, summary.CustomRows, "Custom data rows by status: ", "Custom data translations into ");
}

} // namespace

int VnCliInfo(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json")});
  const QString fileName = parsed.Expect(1, "info FILE [--json]").first();
  TVnV7Project project;
  VnCliOpen(project, fileName);
  const TProjectSummary summary = Summarise(project);
  if (parsed.Has(QStringLiteral("--json")))
    VnCliWriteJson(out, SummaryJson(project, summary));
  else
    WriteText(out, project, summary);
  return ecSuccess;
}
