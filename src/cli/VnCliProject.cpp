/*
 * Helpers the commands share: an argument splitter that rejects unknown "--" options, number and
 * selection checks that turn bad input into EVnUsage, and wrappers for opening and saving a
 * project. Opening runs with project logging off and puts the caller's settings back afterwards,
 * even when the open throws. Saving makes the backup itself first and then saves with backups off.
 * The selection helpers change the project's current target or language, so they belong after the
 * open.
 */
#include "cli/VnCliProject.h"

#include "plugins/VnScanBuildRun.h"
#include "core/VnSafeFile.h"
#include "project/VnV7Project.h"

#include <QJsonDocument>
#include <QTextStream>

// A valued option takes the next argument even when it starts with "--", so "--lang --mode" gives
// --lang the value "--mode". Anything that is neither a known option nor starts with "--" is
// positional, a lone "-" included.
TVnCliArgs::TVnCliArgs(const QStringList &args, const QStringList &switches, const QStringList &valued) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    if (valued.contains(arg)) {
      if (i + 1 >= args.size())
        throw EVnUsage(QStringLiteral("%1 needs a value.").arg(arg));
      // FValues keeps only the last value given, while FAllValues keeps every value in order:
      // "--lang de --lang fr" yields "fr" and ["de", "fr"].
      FValues.insert(arg, args[++i]);
      FAllValues[arg].append(args[i]);
    } else if (switches.contains(arg)) {
      FFlags.append(arg);
    } else if (arg.startsWith(QLatin1String("--"))) {
      throw EVnUsage(QStringLiteral("Unknown option %1.").arg(arg));
    } else {
      FPositional.append(arg);
    }
  }
}

// The count must match exactly, so one argument too many fails just as one too few does.
const QStringList &TVnCliArgs::Expect(int count, const char *usage) const {
  if (FPositional.size() != count)
    throw EVnUsage(QStringLiteral("Usage: vantria %1").arg(QLatin1String(usage)));
  return FPositional;
}

int VnCliInt(const QString &text, const char *what) {
  bool ok = false;
  const int value = text.toInt(&ok);
  // An empty text or one beyond the int range also fails the conversion and throws.
  if (!ok)
    throw EVnUsage(QStringLiteral("%1 must be a number, not \"%2\".").arg(QLatin1String(what), text));
  return value;
}

void VnCliOpen(TVnV7Project &project, const QString &fileName) {
  // The tool's opens are not logged: reading a project (info, find, history)
  // must not make it modified, and a command saves only what it changed.
  // Its saves are logged as the settings it was given say.
  const TVnProjectSettings settings = project.Settings();
  // The restorer holds a reference to `settings`, which was declared before it and so outlives it.
  // Its destructor runs on a normal return and on a throw, so the caller's settings come back
  // either way.
  TVnProjectSettings unlogged = settings;
  unlogged.ProjectLogging = false;
  project.SetSettings(unlogged);
  struct TRestore {
    TVnV7Project &Project;
    const TVnProjectSettings &Settings;
    ~TRestore() { Project.SetSettings(Settings); }
  } restore{project, settings};
  try {
    // A false return means the open was cancelled rather than failed.
    if (!project.Open(fileName))
      throw EVnUsage(QStringLiteral("Opening \"%1\" was cancelled.").arg(fileName));
  } catch (const EVnUsage &) {
    // This handler must come before the EVnError one: EVnUsage derives from EVnError, so the
    // cancellation thrown above would otherwise be caught there and rebuilt.
    throw;
  } catch (const EVnError &e) {
    throw EVnUsage(e.Message());
  }
}

void VnCliSelectTarget(const TVnCliArgs &parsed, TVnV7Project &project, bool allWhenAbsent) {
  if (project.Targets().Count() == 0)
    throw EVnUsage(QStringLiteral("The project \"%1\" has no targets.").arg(project.FileName()));
  if (!parsed.HasValue(QStringLiteral("--target"))) {
    if (allWhenAbsent)
      project.Targets().SetItemIndex(-1);
    return;
  }
  const int target = VnCliInt(parsed.Value(QStringLiteral("--target")), "N");
  // Targets count from 0, so with 3 targets the values 0 to 2 pass and 3 throws.
  if (target < 0 || target >= project.Targets().Count())
    throw EVnUsage(QStringLiteral("The project \"%1\" has no target %2 (it has %3).")
                       .arg(project.FileName())
                       .arg(target)
                       .arg(project.Targets().Count()));
  project.Targets().SetItemIndex(target);
}

void VnCliSelectLanguage(const TVnCliArgs &parsed, TVnV7Project &project) {
  if (!parsed.HasValue(QStringLiteral("--lang")))
    return;
  const QString code = parsed.Value(QStringLiteral("--lang"));
  for (int l = 0; l < project.Languages().Count(); ++l)
    if (project.GetLanguage(l) == code) {
      project.Languages().SetItemIndex(l);
      return;
    }
  throw EVnUsage(QStringLiteral("\"%1\" is not a language of the project \"%2\".").arg(code, project.FileName()));
}

QString VnCliSaveWithBackup(TVnV7Project &project) {
  const QString backup = VnProjectBackupName(project.FileName());
  VnBackupFile(project.FileName(), backup);
  TVnProjectSettings settings = project.Settings();
  // CreateBackups stays off once this returns, so any later save through the same project object
  // makes no backup of its own.
  settings.CreateBackups = false; // made above, where its failure counts
  project.SetSettings(settings);
  project.Save();
  // A save that leaves the project marked modified counts as failed.
  if (project.Modified())
    throw EVnUsage(QStringLiteral("The changed project could not be saved to \"%1\".").arg(project.FileName()));
  return backup;
}

int VnCliSelectRow(TVnV7Project &project, const QString &targetText, const QString &rowText) {
  const int target = VnCliInt(targetText, "TARGET");
  const int row = VnCliInt(rowText, "ROW");
  // Unlike --target, -1 is accepted here and selects every target. The row is then checked against
  // RowCountAll of that selection, so the target must be set before the row test.
  if (target < -1 || target >= project.Targets().Count())
    throw EVnUsage(QStringLiteral("The project \"%1\" has no target %2 (it has %3).")
                       .arg(project.FileName()).arg(target).arg(project.Targets().Count()));
  project.Targets().SetItemIndex(target);
  if (row < 0 || row >= project.RowCountAll())
    throw EVnUsage(QStringLiteral("Target %1 of \"%2\" has no row %3 (it has %4).")
                       .arg(target).arg(project.FileName()).arg(row).arg(project.RowCountAll()));
  return row;
}

// Taken by value so the blanking works on a copy. A text made only of blanks stays blanks; only an
// empty text becomes "-".
QString VnCliLineField(QString text) {
  if (text.isEmpty())
    return QStringLiteral("-");
  for (QChar &c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  return text;
}

void VnCliWriteJson(QTextStream &out, const QJsonObject &object) {
  out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString VnCliStatusKey(const QString &status) { return status.isEmpty() ? QStringLiteral("none") : status; }

QString VnCliRunOutcome(const TVnScanBuildRun &run) {
  // An aborted run keeps its caption even if it also failed. Only a failure without an abort gets
  // the fixed text, chosen by the run's kind.
  if (!run.Failed() || run.Aborted())
    return run.Caption();
  return run.Options().Kind == TVnRunKind::Build ? QStringLiteral("Build failed") : QStringLiteral("Scan failed");
}
