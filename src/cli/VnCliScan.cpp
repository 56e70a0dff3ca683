// vantria scan / vantria build: the scan and build run of the window, with
// progress on the error stream and the report's path at the end.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "plugins/VnInstalledScanners.h"
#include "plugins/VnScanBuildRun.h"
#include "plugins/VnScannerManager.h"
#include "quality/VnReportManager.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "project/VnV7Project.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

namespace {

const char *const kScanUsage = "scan FILE [--target N|--all]";
const char *const kBuildUsage = "build FILE [--target N|--all] [--lang CODE|--all-languages] [--native-if-fatal]";

} // namespace

// Starts the scan or build and blocks in a local event loop until OnFinished quits it. Target
// messages and progress go to err as they arrive.
void VnCliWaitForRun(TVnScanBuildRun &run, TVnV7Project &project, QTextStream &err) {
  QEventLoop loop;
  run.OnFinished = [&loop] { loop.quit(); };
  run.OnTarget = [&err](const QString &text) { err << text << Qt::endl; };
  // shown holds the last percent printed. It starts at -1, whose integer tenth is 0 like that of 0
  // to 9, so the first line printed is at 10% or more.
  int shown = -1;
  project.Progress().OnProgress = [&](TVnProgress &progress) {
    // A percent is printed only when it enters a new tenth above the last one: after 30, 35 is
    // skipped and 41 is printed. A lower value, such as a later target starting again at 0, stays
    // silent until it passes the last printed tenth.
    if (progress.Percent() / 10 == shown / 10 || progress.Percent() < shown)
      return;
    shown = progress.Percent();
    err << "  " << shown << "%" << Qt::endl;
  };
  run.Start();
  // Start can finish the run before it returns. OnFinished has then already called quit, which
  // does nothing to a loop that is not yet running, so exec would wait for ever.
  if (!run.Finished())
    loop.exec();
  // The progress callback captures shown and err by reference, so it is cleared before they go out
  // of scope.
  project.Progress().OnProgress = nullptr;
}

namespace {

int Run(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config, TVnRunKind kind) {
  const bool build = kind == TVnRunKind::Build;
  const TVnCliArgs parsed = build ? TVnCliArgs(args, {QStringLiteral("--all"), QStringLiteral("--all-languages"),
                                                      QStringLiteral("--native-if-fatal")},
                                               {QStringLiteral("--target"), QStringLiteral("--lang")})
                                  : TVnCliArgs(args, {QStringLiteral("--all")}, {QStringLiteral("--target")});
  const QString fileName = parsed.Expect(1, build ? kBuildUsage : kScanUsage).first();
  // Has on --all tests a flag; HasValue on --target asks whether a value was given. Giving both,
  // or --lang together with --all-languages below, is refused before the project is opened.
  if (parsed.Has(QStringLiteral("--all")) && parsed.HasValue(QStringLiteral("--target")))
    throw EVnUsage(QStringLiteral("Give --target or --all, not both."));
  if (parsed.Has(QStringLiteral("--all-languages")) && parsed.HasValue(QStringLiteral("--lang")))
    throw EVnUsage(QStringLiteral("Give --lang or --all-languages, not both."));

  TVnScannerManager scanners;
  scanners.SetFolder(QString());
  TVnInstalledScanners host(scanners);
  TVnV7Project project;
  TVnReportManager reports(&project);
  reports.SetSettings(VnReportSettingsOf(config));
  project.SetSettings(VnProjectSettingsOf(config));
  project.SetScannerHost(&host);
  project.SetReportSink(&reports);
  const bool nativeIfFatal = parsed.Has(QStringLiteral("--native-if-fatal"));
  // Every validation question the run raises is answered with the --native-if-fatal flag; the
  // other arguments are ignored.
  project.OnValidationQuery = [&](TVnV7Project &, int, bool &answer, int) { answer = nativeIfFatal; };
  VnCliOpen(project, fileName);
  VnCliSelectTarget(parsed, project, false);
  VnCliSelectLanguage(parsed, project);
  // With --all the per-target scanners are left to the run. Otherwise the selected target's
  // scanner must be installed before anything starts.
  if (!parsed.Has(QStringLiteral("--all")) && !project.GetScannerIntf())
    throw EVnUsage(QStringLiteral("The scanner of target %1 (%2) is not installed.")
                       .arg(project.Targets().ItemIndex())
                       .arg(project.GetScanner()));

  TVnScanBuildOptions options;
  options.Kind = kind;
  options.AllTargets = parsed.Has(QStringLiteral("--all"));
  options.AllLanguages = parsed.Has(QStringLiteral("--all-languages"));
  TVnScanBuildRun run(project, options);
  VnCliWaitForRun(run, project, err);

  // Only a scan saves the project, and only when the scan changed it.
  if (!build && project.Modified())
    project.Save(); // keeps the previous file as a backup when the settings say so
  if (!project.ScanBuildError().isEmpty())
    err << "vantria: " << project.ScanBuildError() << Qt::endl;
  out << VnCliRunOutcome(run) << "\n";
  if (!build)
    out << QStringLiteral("%1 new, %2 changed, %3 removed, %4 rows scanned\n")
               .arg(run.Counters().New)
               .arg(run.Counters().Changed)
               .arg(run.Counters().Removed)
               .arg(run.Counters().Total);
  if (reports.HasReport())
    out << "Report: " << reports.LastFile() << "\n";
  // The hint about --native-if-fatal is shown only for a failed build that the project reports as
  // aborted.
  if (run.Failed() && build && project.ScanBuildAborted())
    err << "vantria: a fatal validation issue stopped the build (--native-if-fatal builds the native text instead)"
        << Qt::endl;
  // A failed or aborted run exits with ecCheckFoundErrors. Any other run exits with ecSuccess,
  // whatever its counts.
  return run.Failed() || run.Aborted() ? ecCheckFoundErrors : ecSuccess;
}

} // namespace

int VnCliScan(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config) {
  return Run(args, out, err, config, TVnRunKind::Scan);
}

int VnCliBuild(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config) {
  return Run(args, out, err, config, TVnRunKind::Build);
}
