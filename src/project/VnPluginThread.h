#pragma once

// A scan or build runs the scanner's call on a worker thread, so that the
// window stays alive and the user can cancel while a large file is read or
// written. The record below is what the project hands over and gets back.

#include "vantria/IGeneralScanner.h"
#include "vantria/com/VnComPtr.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <thread>

/// The hand-over record of the current target's scans and builds, and the
/// one worker at a time that runs them. The main thread fills it before a
/// start and reads it only in the done handlers, which run on the thread
/// that made the record after the worker's call returned.
class TVnPluginThread {
public:
  TVnPluginThread();
  /// Waits for a worker still running (the scanner was asked to stop first).
  ~TVnPluginThread();
  TVnPluginThread(const TVnPluginThread &) = delete;
  TVnPluginThread &operator=(const TVnPluginThread &) = delete;

  std::function<void()> OnScanDone;
  std::function<void()> OnBuildDone;

  /// The current target's scanner.
  TVnComPtr<IGeneralScanner> Scanner;
  /// Build: the languages argument ("de", or "de;fr;it;").
  QString Language;
  /// The request (UTF-8) before the start; after a scan, the options the
  /// scanner returned.
  QByteArray Request;
  /// Scan: the result document (UTF-8).
  QByteArray Result;
  /// Scan: the log document; build: the result text (UTF-8).
  QByteArray Log;
  /// Empty when the call succeeded; else what failed, for the user.
  QString Error;

  /// Starts a worker that scans; false while one still runs.
  bool StartScan();
  /// Starts a worker that builds for `language`; false while one still runs.
  bool StartBuild(const QString &language);
  bool Running() const { return FRunning; }

private:
  bool Start(bool build);
  void ScanStep();
  void BuildStep();
  /// The worker's end, on the record's thread.
  void Done(bool build);

  QObject FReceiver; // delivers the end to the record's thread
  std::thread FWorker;
  bool FRunning = false;
};
