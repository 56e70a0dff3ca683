// vantria validate: the project-wide validation run, one line per issue, and
// with --fix the repairs saved (the old file kept as backup).

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "quality/VnProjectValidation.h"
#include "quality/VnValidationSettingsFile.h"

#include "validation/VnValidationRules.h"

#include "config/VnConfiguration.h"
#include "config/VnValidationRuleKeys.h"
#include "project/VnV7Project.h"

#include <QTextStream>

#include <optional>

namespace {

const char *const kValidateUsage =
    "validate FILE [--target N] [--lang CODE] [--rules FILE.validationsettings] [--json] [--fix]";

/// Which targets and languages a run covers, as the command line names them.
TVnProjectValidationOptions CoverageOf(const TVnCliArgs &parsed, TVnV7Project &project) {
  // Options start from their defaults. Only what the command line names is changed, and each named
  // value is checked against the project.
  TVnProjectValidationOptions options;
  if (parsed.HasValue(QStringLiteral("--target"))) {
    options.Target = VnCliInt(parsed.Value(QStringLiteral("--target")), "N");
    // -1 passes the check; any other value outside 0 to Count-1 is a usage error.
    if (options.Target < -1 || options.Target >= project.Targets().Count())
      throw EVnUsage(QStringLiteral("The project \"%1\" has no target %2 (it has %3).")
                         .arg(project.FileName())
                         .arg(options.Target)
                         .arg(project.Targets().Count()));
  }
  if (parsed.HasValue(QStringLiteral("--lang"))) {
    options.Language = parsed.Value(QStringLiteral("--lang"));
    bool known = false;
    // Codes are compared exactly, and the loop stops at the first match.
    for (int l = 0; l < project.Languages().Count() && !known; ++l)
      known = project.GetLanguage(l) == options.Language;
    if (!known)
      throw EVnUsage(
          QStringLiteral("\"%1\" is not a language of the project \"%2\".").arg(options.Language, project.FileName()));
  }
  return options;
}

TVnValidationSettings SettingsOf(const TVnCliArgs &parsed, TVnConfiguration &config) {
  // Without --rules, the settings come from the validation section of the program configuration.
  if (!parsed.HasValue(QStringLiteral("--rules")))
    return TVnValidationSettings::From(config.Validation());
  try {
    return VnReadValidationSettingsFile(parsed.Value(QStringLiteral("--rules")));
  } catch (const EVnError &e) {
    // A rules file that cannot be read is reported as a usage error carrying the reader's message.
    throw EVnUsage(e.Message());
  }
}

/// Appends a field of an issue line: "-" for none, and no tab or line break inside.
void AppendField(QString &line, const QString &text) {
  if (text.isEmpty()) {
    line += QLatin1Char('-');
    return;
  }
  // Only the appended text is scanned, so tabs already in line as separators stay. A message with
  // a tab and a line break inside becomes one line with spaces in their place.
  const qsizetype from = line.size();
  line += text;
  for (qsizetype i = from; i < line.size(); ++i)
    if (line[i] == QLatin1Char('\t') || line[i] == QLatin1Char('\r') || line[i] == QLatin1Char('\n'))
      line[i] = QLatin1Char(' ');
}

// Writes one tab-separated line per issue: target, row, language, rule, severity and message. With
// fixedOnly, issues not marked fixed are skipped.
void WriteLines(QTextStream &out, const std::vector<TVnValidationIssue> &issues, bool fixedOnly) {
  // Lines go out in chunks: hundreds of thousands of issues are written in
  // well under a second.
  constexpr qsizetype kChunk = 1 << 16;
  QString chunk;
  // The size is checked only after each whole line, so a chunk can pass kChunk by up to one line.
  // The extra reserve is room for that line.
  chunk.reserve(kChunk + 1024);
  for (const TVnValidationIssue &issue : issues) {
    if (fixedOnly && !issue.Fixed)
      continue;
    AppendField(chunk, issue.TargetName);
    chunk += QLatin1Char('\t');
    AppendField(chunk, issue.RowName);
    chunk += QLatin1Char('\t');
    AppendField(chunk, issue.Language);
    chunk += QLatin1Char('\t');
    // Rule name and severity go in unchanged; only the free-text fields pass through AppendField.
    chunk += QLatin1String(VnValidationRuleKey(issue.Check).Name);
    chunk += QLatin1Char('\t');
    chunk += SeverityString(issue.Severity);
    chunk += QLatin1Char('\t');
    AppendField(chunk, issue.Message);
    chunk += QLatin1Char('\n');
    if (chunk.size() >= kChunk) {
      out << chunk;
      chunk.resize(0); // keeps the room
    }
  }
  // Writes the last, partly filled chunk, which may be empty.
  out << chunk;
}

/// Appends `text` as a JSON string.
void AppendJsonString(QString &out, const QString &text) {
  out += QLatin1Char('"');
  for (const QChar c : text) {
    switch (c.unicode()) {
    case u'"':
      out += QLatin1String("\\\"");
      break;
    case u'\\':
      out += QLatin1String("\\\\");
      break;
    case u'\n':
      out += QLatin1String("\\n");
      break;
    case u'\r':
      out += QLatin1String("\\r");
      break;
    case u'\t':
      out += QLatin1String("\\t");
      break;
    default:
      if (c.unicode() < 0x20)
        out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      else
        out += c;
    }
  }
  out += QLatin1Char('"');
}

void AppendJsonStringOrNull(QString &out, bool present, const QString &text) {
  if (present)
    AppendJsonString(out, text);
  else
    out += QLatin1String("null");
}

/// Writes issues as the elements of a JSON array, one object a line. Written
/// as they go rather than built as a document: a run can find hundreds of
/// thousands, and a document of them takes gigabytes.
void WriteJsonIssues(QTextStream &out, const std::vector<TVnValidationIssue> &issues, bool fixedOnly) {
  constexpr qsizetype kChunk = 1 << 16;
  QString chunk;
  chunk.reserve(kChunk + 1024);
  bool first = true;
  for (const TVnValidationIssue &issue : issues) {
    if (fixedOnly && !issue.Fixed)
      continue;
    // Each object after the first is preceded by a comma, and every object starts on its own
    // indented line.
    chunk += first ? QLatin1String("\n    {\"target\": ") : QLatin1String(",\n    {\"target\": ");
    first = false;
    AppendJsonString(chunk, issue.TargetName);
    chunk += QLatin1String(", \"target_index\": ") + QString::number(issue.Target);
    // A target's issue has no row, one that holds in every language no language.
    chunk += QLatin1String(", \"row\": ");
    // A negative Row means the issue has no row, and both row fields become null.
    AppendJsonStringOrNull(chunk, issue.Row >= 0, issue.RowName);
    chunk += QLatin1String(", \"row_index\": ");
    chunk += issue.Row >= 0 ? QString::number(issue.Row) : QStringLiteral("null");
    chunk += QLatin1String(", \"language\": ");
    AppendJsonStringOrNull(chunk, !issue.Language.isEmpty(), issue.Language);
    chunk += QLatin1String(", \"rule\": \"") + QLatin1String(VnValidationRuleKey(issue.Check).Name) +
             QLatin1String("\", \"check\": ") + QString::number(issue.Check);
    chunk += QLatin1String(", \"severity\": \"") + SeverityString(issue.Severity) + QLatin1String("\", \"message\": ");
    AppendJsonString(chunk, issue.Message);
    if (issue.Fixed)
      chunk += QLatin1String(", \"fixed\": true");
    chunk += QLatin1Char('}');
    if (chunk.size() >= kChunk) {
      out << chunk;
      chunk.resize(0);
    }
  }
  // The caller has already written the opening bracket. An empty array closes at once as [], and a
  // filled one closes on its own indented line.
  out << chunk << (first ? "]" : "\n  ]");
}

struct TCounts {
  qsizetype Fatal = 0, Normal = 0;
};

TCounts CountOf(const std::vector<TVnValidationIssue> &issues) {
  TCounts counts;
  for (const TVnValidationIssue &issue : issues)
    ++(issue.Severity == vsFatal ? counts.Fatal : counts.Normal);
  return counts;
}

} // namespace

int VnCliValidate(const QStringList &args, QTextStream &out, TVnConfiguration &config) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json"), QStringLiteral("--fix")},
                          {QStringLiteral("--target"), QStringLiteral("--lang"), QStringLiteral("--rules")});
  const QString fileName = parsed.Expect(1, kValidateUsage).first();
  const bool json = parsed.Has(QStringLiteral("--json"));
  const TVnValidationSettings settings = SettingsOf(parsed, config);
  TVnV7Project project;
  VnCliOpen(project, fileName);
  const TVnProjectValidationOptions options = CoverageOf(parsed, project);

  // Fixing first, then judging what is left: a repair run looks only at the
  // rules that can repair, and the exit code is about what remains.
  std::vector<TVnValidationIssue> fixed;
  // Without --fix, repairs stays 0 and backup stays empty.
  int repairs = 0;
  std::optional<QString> backup;
  if (parsed.Has(QStringLiteral("--fix"))) {
    TVnProjectValidation repair(project, settings, options);
    // The repair run is told to fix, and only the issues it marks fixed are kept for the report.
    repair.ValidateProject(true, {});
    repairs = repair.FixedCount();
    for (const TVnValidationIssue &issue : repair.Issues())
      if (issue.Fixed)
        fixed.push_back(issue);
    // The project is saved, with a backup, only when at least one repair was made.
    if (repairs > 0)
      backup = VnCliSaveWithBackup(project);
  }
  // The second run checks the project as repaired in memory, and its issues decide the summary and
  // the exit code.
  TVnProjectValidation run(project, settings, options);
  run.ValidateProject(false, {});
  const std::vector<TVnValidationIssue> &issues = run.Issues();
  const TCounts counts = CountOf(issues);
  // Every language covered walks the same rows.
  const int languages = options.Language.isEmpty() ? project.Languages().Count() : 1;
  // RowsChecked counts each row once per language, so it is divided back: 1500 checks over 3
  // languages report 500 rows. A project with no languages reports 0 instead of dividing by zero.
  const qint64 rows = languages > 0 ? run.RowsChecked() / languages : 0;

  if (json) {
    QString head = QStringLiteral("{\n  \"file\": ");
    AppendJsonString(head, project.FileName());
    head += QStringLiteral(",\n  \"summary\": {\"rows\": %1, \"languages\": %2, \"issues\": %3, \"fatal\": %4, "
                           "\"normal\": %5")
                .arg(rows)
                .arg(languages)
                .arg(qint64(issues.size()))
                .arg(qint64(counts.Fatal))
                .arg(qint64(counts.Normal));
    if (parsed.Has(QStringLiteral("--fix"))) {
      // With --fix, the summary also carries the repair count. Then come backup (null when nothing
      // was saved) and the fixed issues, before the remaining ones.
      head += QStringLiteral(", \"fixed\": %1},\n  \"backup\": ").arg(repairs);
      AppendJsonStringOrNull(head, backup.has_value(), backup.value_or(QString()));
      out << head << ",\n  \"fixed\": [";
      WriteJsonIssues(out, fixed, true);
      out << ",\n  \"issues\": [";
    } else {
      out << head << "},\n  \"issues\": [";
    }
    WriteJsonIssues(out, issues, false);
    out << "\n}\n";
  } else {
    // Without --fix, the fixed list is empty and this writes nothing.
    WriteLines(out, fixed, true);
    if (parsed.Has(QStringLiteral("--fix"))) {
      if (backup)
        out << "Fixed " << repairs << " issue(s); saved " << project.FileName() << " (backup " << *backup << ").\n";
      else
        out << "Nothing to fix; " << project.FileName() << " was not written.\n";
    }
    WriteLines(out, issues, false);
    out << "Validated " << rows << " row(s) in " << languages << " language(s): " << issues.size() << " issue(s), "
        << counts.Fatal << " fatal, " << counts.Normal << " normal.\n";
  }
  // Only fatal issues fail the command; normal ones are reported but the command exits with
  // ecSuccess.
  return counts.Fatal > 0 ? ecCheckFoundErrors : ecSuccess;
}
