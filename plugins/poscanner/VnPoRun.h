#pragma once

// A scan or build as the scanner object runs it, free of COM and widgets:
// requests in, result and report documents out. GetStatus and Abort reach a
// running operation through the control, from another thread.

#include <QString>

#include <atomic>

/// Shared between the thread that runs an operation and the one that asks.
struct TVnPoRunControl {
  /// 0 to 100.
  std::atomic<int> Percent{0};
  /// Set to stop the running operation soon.
  std::atomic<bool> Abort{false};
};

/// How an operation ended.
struct TVnPoOutcome {
  /// False when it failed; the report says why.
  bool Succeeded = false;
  bool Aborted = false;
  /// Scan: the result document, or the path of a file in the temporary folder
  /// that holds it. Build: empty.
  QString Result;
  /// The report: an event log document (root "root", one "event" each).
  QString Report;
};

/// Options the scanner keeps in the target's options.
inline constexpr const char *kVnPoSettingsElement = "po_settings";
inline constexpr const char *kVnPoReadTranslations = "read_translations";

/// Scans the catalog the request's options name ("filename"). A result
/// larger than `fileThreshold` bytes goes to a file in the temporary folder.
TVnPoOutcome VnPoRunScan(const QString &request, TVnPoRunControl &control, qsizetype fileThreshold = 1 << 20);
/// Builds the localised catalog of each language of `languages` ("de", or
/// "de;fr;it;") from the request (the target with its options and rows) and
/// writes it where the options put that language's file.
TVnPoOutcome VnPoRunBuild(const QString &request, const QString &languages, TVnPoRunControl &control);
