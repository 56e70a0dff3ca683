/*
 * Runs a scan or build over the current target or over each enabled target in turn, driven by the
 * project's callbacks. Start installs them and starts the first target. Each OnScanDone either
 * starts the next enabled target or finishes. A target that cannot start is reported and skipped
 * without any done callback, so the loops in Start and TargetDone keep moving forward until a
 * target starts or none remains. Finish restores the target the run began on and writes the
 * report. Only then does it mark the run finished and call OnFinished.
 */
#include "plugins/VnScanBuildRun.h"

#include "project/VnReportSink.h"
#include "project/VnScannerHost.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnEvents.h"

namespace {

TVnReportType ReportOf(TVnRunKind kind) { return kind == TVnRunKind::Build ? TVnReportType::Build : TVnReportType::Scan; }

} // namespace

TVnScanBuildRun::TVnScanBuildRun(TVnV7Project &project, const TVnScanBuildOptions &options)
    : FProject(project), FOptions(options) {}

TVnScanBuildRun::~TVnScanBuildRun() {
  // The project's callbacks were the run's only while it lived.
  FProject.OnBeforeScan = nullptr;
  FProject.OnScanDone = nullptr;
  FProject.OnScanMerged = nullptr;
}

QString TVnScanBuildRun::Caption() const {
  const bool build = FOptions.Kind == TVnRunKind::Build;
  if (!FFinished)
    return build ? QStringLiteral("Building...") : QStringLiteral("Scanning...");
  if (FAborted)
    return build ? QStringLiteral("Build aborted by user") : QStringLiteral("Scan aborted by user");
  return build ? QStringLiteral("Build completed") : QStringLiteral("Scan completed");
}

QString TVnScanBuildRun::Description() const {
  return FOptions.Kind == TVnRunKind::Build
             ? QStringLiteral("Vantria is building the localized files...")
             : QStringLiteral("Vantria is searching for new and updated data in the source files...");
}

QString TVnScanBuildRun::BuildLanguages() const {
  if (!FOptions.AllLanguages)
    return FProject.GetActiveLanguage();
  QString codes;
  for (int i = 0; i < FProject.Languages().Count(); ++i)
    codes += FProject.GetLanguage(i) + QLatin1Char(';');
  return codes;
}

void TVnScanBuildRun::InstallCallbacks() {
  FProject.OnScanMerged = [this](TVnV7Project &, const TVnScanMergeResult &merge) {
    // The merge counts add up over every scanned target; Finish later subtracts the excluded rows
    // from Total.
    FCounters.New += merge.New;
    FCounters.Changed += merge.Changed;
    FCounters.Removed += merge.Removed;
    FCounters.Total += merge.Total;
  };
  FProject.OnBeforeScan = [this](TVnV7Project &) { BeforeTarget(); };
  FProject.OnScanDone = [this](bool isBuild) { TargetDone(isBuild); };
}

void TVnScanBuildRun::Start() {
  FStarted = true;
  // Clearing every flag and counter lets the same object start again after an earlier run.
  FFinished = FAborted = FFailed = FCancelled = false;
  FCounters = {};
  FReportError.clear();
  // Saved before any target is selected, so that Finish can put the user back on it.
  FSavedTarget = FProject.Targets().ItemIndex();
  if (TVnReportSink *sink = FProject.ReportSink())
    sink->StampTime(true);
  InstallCallbacks();
  // With AllTargets the walk begins at the first enabled target; when none is enabled, the run
  // finishes at once without starting anything.
  if (FOptions.AllTargets && !SelectEnabledFrom(0)) {
    Finish();
    return;
  }
  // Targets that cannot start are reported and skipped.
  while (!StartTarget()) {
    // A single-target run stops at its first failure to start, and a cancel also stops the
    // skipping.
    if (!FOptions.AllTargets || FCancelled || !SelectEnabledFrom(FProject.Targets().ItemIndex() + 1)) {
      Finish();
      return;
    }
  }
}

bool TVnScanBuildRun::SelectEnabledFrom(int from) {
  for (int index = from; index < FProject.Targets().Count(); ++index)
    if (FProject.GetTargetInfo(index).Enabled) {
      // The index is set only when it changes, so the target already current is not selected
      // again.
      if (FProject.Targets().ItemIndex() != index)
        FProject.Targets().SetItemIndex(index);
      return true;
    }
  return false;
}

bool TVnScanBuildRun::StartTarget() {
  const int index = FProject.Targets().ItemIndex();
  // No current target means there is nothing to start.
  if (index < 0)
    return false;
  if (!FProject.GetScannerIntf()) {
    FFailed = true;
    if (TVnReportSink *sink = FProject.ReportSink())
      sink->AddMessage(QStringLiteral("Scan/build failed of \"%1\", because required scanner plug-in is not "
                                      "installed on this computer")
                           .arg(FProject.GetTargetFileName(index)),
                       int(TVnEventType::Error));
    return false;
  }
  try {
    // The operation's end arrives through OnScanDone. Returning true tells the caller not to skip
    // on, even after an error.
    if (FOptions.Kind == TVnRunKind::Build)
      FProject.Build(BuildLanguages());
    else
      FProject.Scan();
  } catch (const EVnError &e) {
    // The project told the run it ended (OnScanDone) before the error came.
    FFailed = true;
    if (TVnReportSink *sink = FProject.ReportSink())
      sink->AddMessage(e.Message(), int(TVnEventType::Error));
  }
  return true;
}

void TVnScanBuildRun::BeforeTarget() {
  const int index = FProject.Targets().ItemIndex();
  const QString file = FProject.GetTargetFileName(index);
  const QString format = FOptions.Kind == TVnRunKind::Build ? QStringLiteral("Building target %1...")
                                                            : QStringLiteral("Scanning target %1...");
  if (OnTarget)
    OnTarget(format.arg(file));
  TVnReportSink *sink = FProject.ReportSink();
  if (!sink)
    return;
  sink->AddTargetEvent(format, file, int(TVnEventType::Info));
  if (TVnScannerHost *host = FProject.ScannerHost()) {
    const QString classId = FProject.GetScanner();
    sink->AddMessage(QStringLiteral("Using scanner \"%1\" version %2.")
                         .arg(host->ScannerFile(classId), host->ScannerVersion(classId)),
                     int(TVnEventType::Info));
  }
}

void TVnScanBuildRun::TargetDone(bool isBuild) {
  if (FFinished)
    return;
  // A user cancel also aborts the project, so only an abort the run did not ask for counts as a
  // failure.
  if (!FProject.ScanBuildError().isEmpty() || (FProject.ScanBuildAborted() && !FCancelled))
    FFailed = true;
  if (FOptions.AllTargets && !FCancelled && SelectEnabledFrom(FProject.Targets().ItemIndex() + 1)) {
    // The next target is started from inside this handler. The return below leaves that target's
    // own OnScanDone to continue or finish the run.
    while (!StartTarget())
      if (FCancelled || !SelectEnabledFrom(FProject.Targets().ItemIndex() + 1)) {
        Finish();
        return;
      }
    return;
  }
  if (isBuild && !FOptions.AllTargets && FOptions.After != TVnAfterAction::None && !FFailed && !FAborted &&
      OnAfterAction) {
    QString file;
    // The after action follows only a single successful build. Asking with 2 is for the file to
    // run and with 1 for the file to copy. Nothing happens when the project finds no such file.
    if (FProject.GetTranslatedFileName(FOptions.After == TVnAfterAction::RunTranslated ? 2 : 1, file))
      OnAfterAction(FOptions.After, file);
  }
  Finish();
}

void TVnScanBuildRun::Cancel() {
  if (!Running())
    return;
  FCancelled = true;
  // Cancelling only marks the run and asks the project to abort; the end still arrives through
  // OnScanDone.
  FProject.AbortScanBuild(true);
}

void TVnScanBuildRun::WriteReport() {
  TVnReportSink *sink = FProject.ReportSink();
  if (!sink)
    return;
  sink->StampTime(false);
  // The run ends here whatever becomes of its report: it ends inside the
  // scanner's done handler, where an error would end the program, and a
  // window waiting for the end could never close.
  try {
    sink->Produce(ReportOf(FOptions.Kind), true);
  } catch (const EVnError &e) {
    FReportError = e.Message();
  }
}

void TVnScanBuildRun::Finish() {
  // Start and TargetDone can both reach Finish; a second call changes nothing.
  if (FFinished)
    return;
  // A saved index that is no longer in range is left alone.
  if (FSavedTarget >= 0 && FSavedTarget < FProject.Targets().Count() && FProject.Targets().ItemIndex() != FSavedTarget)
    FProject.Targets().SetItemIndex(FSavedTarget);
  if (FOptions.Kind == TVnRunKind::Scan && OnApplyExcludes)
    FCounters.Total -= OnApplyExcludes();
  if (OnBeforeReport)
    OnBeforeReport();
  WriteReport();
  // FAborted is set only here, so Caption reports an abort once the run has finished, and only for
  // a user cancel.
  FAborted = FCancelled;
  FFinished = true;
  if (OnFinished)
    OnFinished();
}
