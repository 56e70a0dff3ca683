#pragma once

// A scan and a build of a properties file as the scanner runs them: request
// documents in, result and report documents out. No COM here: the plug-in
// wraps these in its interface.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

/// What a running scan or build shares with GetStatus and Abort, which come
/// from another thread.
struct TVnJobControl {
  std::atomic<int> Percent{0};
  std::atomic<bool> Aborted{false};
};

enum class TVnJobResult { Done, Failed, Aborted };

struct TVnScanOutcome {
  TVnJobResult Result = TVnJobResult::Failed;
  /// The scan result document in UTF-8 (no byte order mark), when Done.
  QByteArray Document;
  /// The report: an event log document, whatever the result.
  QString Log;
  /// The scan request with the options the scan completed, when it changed them.
  std::optional<QString> Request;
  int Rows = 0;
};

/// Scans the file a scan request (<scan><options>...</options></scan>) names.
/// A relative file name resolves against the current folder, which the
/// program sets to the project's. Java sources and archives, unreadable
/// files, unknown encodings and malformed files fail with the reason in the
/// log, naming the file and, for a fault in it, the line.
TVnScanOutcome VnScanProperties(const QString &request, TVnJobControl &control);

struct TVnBuildOutcome {
  TVnJobResult Result = TVnJobResult::Failed;
  QString Log;         ///< the report: an event log document
  QStringList Written; ///< the files written, in the order of the languages
};

/// Writes the localised files a build request (a copy of the target with its
/// options and rows) asks for: one per language of `languages` ("de", or
/// "de;fr;it;"), at the name the program computes for it, in the encoding of
/// the source, with the source's layout and each value taken from its row's
/// translation into that language, or kept where there is none. A language
/// that fails is reported and the others are still written; the result is
/// then Failed.
TVnBuildOutcome VnBuildProperties(const QString &request, const QString &languages, TVnJobControl &control);
