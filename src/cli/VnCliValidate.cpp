// vantria validate: the project-wide validation run, one line per issue, and
// with --fix the repairs saved (the old file kept as backup).

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "quality/VnProjectValidation.h"
#include "quality/VnValidationSettingsFile.h"

#include "validation/VnValidationRules.h"

#include "config/VnConfiguration.h"
#include "core/VnSafeFile.h"
#include "project/VnV7Project.h"

#include <QJsonArray>
#include <QTextStream>

#include <optional>

namespace {

const char *const kValidateUsage =
    "validate FILE [--target N] [--lang CODE] [--rules FILE.validationsettings] [--json] [--fix]";

/// Which targets and languages a run covers, as the command line names them.
TVnProjectValidationOptions CoverageOf(const TVnCliArgs &parsed, TVnV7Project &project) {
  TVnProjectValidationOptions options;
  if (parsed.HasValue(QStringLiteral("--target"))) {
    options.Target = VnCliInt(parsed.Value(QStringLiteral("--target")), "N");
    if (options.Target < -1 || options.Target >= project.Targets().Count())
      throw EVnUsage(QStringLiteral("The project \"%1\" has no target %2 (it has %3).")
                         .arg(project.FileName())
                         .arg(options.Target)
                         .arg(project.Targets().Count()));
  }
  if (parsed.HasValue(QStringLiteral("--lang"))) {
    options.Language = parsed.Value(QStringLiteral("--lang"));
    bool known = false;
    for (int l = 0; l < project.Languages().Count() && !known; ++l)
      known = project.GetLanguage(l) == options.Language;
    if (!known)
      throw EVnUsage(
          QStringLiteral("\"%1\" is not a language of the project \"%2\".").arg(options.Language, project.FileName()));
  }
  return options;
}

TVnValidationSettings SettingsOf(const TVnCliArgs &parsed, TVnConfiguration &config) {
  if (!parsed.HasValue(QStringLiteral("--rules")))
    return TVnValidationSettings::From(config.Validation());
  try {
    return VnReadValidationSettingsFile(parsed.Value(QStringLiteral("--rules")));
  } catch (const EVnError &e) {
    throw EVnUsage(e.Message());
  }
}

/// A field of an issue line: "-" for none, and no tab or line break inside.
QString Field(const QString &text) {
  if (text.isEmpty())
    return QStringLiteral("-");
  QString out = text;
  for (QChar &c : out)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  return out;
}

void WriteLines(QTextStream &out, const std::vector<TVnValidationIssue> &issues, bool fixedOnly) {
  QString line;
  for (const TVnValidationIssue &issue : issues) {
    if (fixedOnly && !issue.Fixed)
      continue;
    line = Field(issue.TargetName);
    line += QLatin1Char('\t') + Field(issue.RowName) + QLatin1Char('\t') + Field(issue.Language) +
            QLatin1Char('\t') + VnRuleKey(issue.Check) + QLatin1Char('\t') + SeverityString(issue.Severity) +
            QLatin1Char('\t') + Field(issue.Message) + QLatin1Char('\n');
    out << line;
  }
}

QJsonArray JsonOf(const std::vector<TVnValidationIssue> &issues, bool fixedOnly) {
  QJsonArray array;
  for (const TVnValidationIssue &issue : issues) {
    if (fixedOnly && !issue.Fixed)
      continue;
    QJsonObject object{{QStringLiteral("target"), issue.TargetName},
                       {QStringLiteral("target_index"), issue.Target},
                       {QStringLiteral("rule"), VnRuleKey(issue.Check)},
                       {QStringLiteral("check"), issue.Check},
                       {QStringLiteral("severity"), SeverityString(issue.Severity)},
                       {QStringLiteral("message"), issue.Message}};
    // A target's issue has no row, one that holds in every language no language.
    object.insert(QStringLiteral("row"), issue.Row >= 0 ? QJsonValue(issue.RowName) : QJsonValue());
    object.insert(QStringLiteral("row_index"), issue.Row >= 0 ? QJsonValue(issue.Row) : QJsonValue());
    object.insert(QStringLiteral("language"), issue.Language.isEmpty() ? QJsonValue() : QJsonValue(issue.Language));
    if (issue.Fixed)
      object.insert(QStringLiteral("fixed"), true);
    array.append(object);
  }
  return array;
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

/// Writes the repaired project over its file, the old one kept as backup
/// first: a backup that cannot be made stops the save.
QString SaveWithBackup(TVnV7Project &project) {
  const QString backup = VnProjectBackupName(project.FileName());
  VnBackupFile(project.FileName(), backup);
  TVnProjectSettings settings = project.Settings();
  settings.CreateBackups = false; // made above, where its failure counts
  project.SetSettings(settings);
  project.Save();
  if (project.Modified())
    throw EVnUsage(QStringLiteral("The repaired project could not be saved to \"%1\".").arg(project.FileName()));
  return backup;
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
  int repairs = 0;
  std::optional<QString> backup;
  if (parsed.Has(QStringLiteral("--fix"))) {
    TVnProjectValidation repair(project, settings, options);
    repair.ValidateProject(true, {});
    repairs = repair.FixedCount();
    for (const TVnValidationIssue &issue : repair.Issues())
      if (issue.Fixed)
        fixed.push_back(issue);
    if (repairs > 0)
      backup = SaveWithBackup(project);
  }
  TVnProjectValidation run(project, settings, options);
  run.ValidateProject(false, {});
  const std::vector<TVnValidationIssue> &issues = run.Issues();
  const TCounts counts = CountOf(issues);
  // Every language covered walks the same rows.
  const int languages = options.Language.isEmpty() ? project.Languages().Count() : 1;
  const qint64 rows = languages > 0 ? run.RowsChecked() / languages : 0;

  if (json) {
    QJsonObject summary{{QStringLiteral("rows"), rows},
                        {QStringLiteral("languages"), languages},
                        {QStringLiteral("issues"), qint64(issues.size())},
                        {QStringLiteral("fatal"), qint64(counts.Fatal)},
                        {QStringLiteral("normal"), qint64(counts.Normal)}};
    QJsonObject answer{{QStringLiteral("file"), project.FileName()},
                       {QStringLiteral("issues"), JsonOf(issues, false)},
                       {QStringLiteral("summary"), summary}};
    if (parsed.Has(QStringLiteral("--fix"))) {
      summary.insert(QStringLiteral("fixed"), repairs);
      answer.insert(QStringLiteral("summary"), summary);
      answer.insert(QStringLiteral("fixed"), JsonOf(fixed, true));
      answer.insert(QStringLiteral("backup"), backup ? QJsonValue(*backup) : QJsonValue());
    }
    VnCliWriteJson(out, answer);
  } else {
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
  return counts.Fatal > 0 ? ecCheckFoundErrors : ecSuccess;
}
