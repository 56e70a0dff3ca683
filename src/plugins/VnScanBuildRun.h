#pragma once

// One scan or build run over one target or all of them, for one language or
// all: the steps between the targets, the counters and the report, without
// any widget, so that the scan window and the command-line tool run the same.

#include "project/VnScanMerge.h"

#include <QString>

#include <functional>

class TVnV7Project;

enum class TVnRunKind { Scan = 0, Build = 1 };
/// What follows a single build: nothing, running the localised program, or
/// putting the localised file on the clipboard.
enum class TVnAfterAction { None = 0, RunTranslated = 1, CopyLocalized = 2 };

struct TVnScanBuildOptions {
  TVnRunKind Kind = TVnRunKind::Scan;
  bool AllTargets = false;
  bool AllLanguages = false;
  TVnAfterAction After = TVnAfterAction::None;
};

/// Drives the project through a run. Main thread only; the project's scan
/// callbacks belong to the run while it lives.
class TVnScanBuildRun {
public:
  TVnScanBuildRun(TVnV7Project &project, const TVnScanBuildOptions &options);
  ~TVnScanBuildRun();
  TVnScanBuildRun(const TVnScanBuildRun &) = delete;
  TVnScanBuildRun &operator=(const TVnScanBuildRun &) = delete;

  /// A target is about to be processed: what to show ("Scanning target x...").
  std::function<void(const QString &text)> OnTarget;
  /// Scans only: applies the exclusion rules to the scanned targets and
  /// answers how many rows they removed (the counters lose them).
  std::function<int()> OnApplyExcludes;
  /// The single build ended: run or copy `file` as asked.
  std::function<void(TVnAfterAction action, const QString &file)> OnAfterAction;
  /// Everything the run reports is in; next the report takes the events
  /// away. The last moment to count them.
  std::function<void()> OnBeforeReport;
  /// The run is over (Finished() is true from now on).
  std::function<void()> OnFinished;

  /// Starts the run; the end comes through OnFinished, maybe at once.
  void Start();
  /// Stops after the target under way.
  void Cancel();

  const TVnScanBuildOptions &Options() const { return FOptions; }
  bool Running() const { return FStarted && !FFinished; }
  bool Finished() const { return FFinished; }
  /// The user cancelled the run.
  bool Aborted() const { return FAborted; }
  /// A target failed to scan or build (a failing scanner, a missing one, a
  /// fatal issue). Cleared by each start.
  bool Failed() const { return FFailed; }
  /// Why the run's report could not be written; empty when it was.
  const QString &ReportError() const { return FReportError; }
  /// The counts of the scans so far.
  const TVnScanMergeResult &Counters() const { return FCounters; }
  /// What the run says about itself, as the window shows it.
  QString Caption() const;
  QString Description() const;
  /// The languages argument of a build ("de", or "de;fr;it;" for all).
  QString BuildLanguages() const;

private:
  void InstallCallbacks();
  /// Starts the operation on the current target, or reports why it cannot.
  /// False when it could not start (the caller moves on).
  bool StartTarget();
  /// Moves to the next enabled target after `from`; false past the last.
  bool SelectEnabledFrom(int from);
  void TargetDone(bool isBuild);
  void BeforeTarget();
  void Finish();
  void WriteReport();

  TVnV7Project &FProject;
  TVnScanBuildOptions FOptions;
  int FSavedTarget = -1;
  bool FStarted = false, FFinished = false, FAborted = false, FFailed = false;
  bool FCancelled = false;
  TVnScanMergeResult FCounters;
  QString FReportError;
};
