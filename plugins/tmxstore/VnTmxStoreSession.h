#pragma once

// The TMX memory as the program drives it, free of the boundary types: one
// file per configuration, loaded at Open (a missing file is a new, empty
// memory), answering lookups for the set-up pair, collecting stores, and
// written once, atomically, at Close when something changed.

#include "VnTmxMemory.h"
#include "VnTmxStoreConfig.h"

#include <QDateTime>
#include <QString>

/// One configured memory. Result codes: 0 success, -1 cancelled, -3 the
/// configuration or the file cannot be used, -4 unsupported encoding.
class TVnTmxStoreSession {
public:
  /// Takes a configuration string and the language pair of lookups. Checks
  /// that the file, when it exists, can be read and has a readable encoding; a
  /// missing file in an existing folder is accepted. Before a different file
  /// is taken, stores still pending for the old one are written. A failing
  /// set-up keeps the previous configuration.
  int Setup(const QString &configuration, const QString &source, const QString &target);
  /// Loads the file unless it is loaded and unchanged on disk.
  int Open();
  /// Writes the memory when stores changed it, or when its file does not
  /// exist yet; otherwise leaves the file alone.
  int Close();
  /// The translations document for `text` (UTF-16 text, candidates best first).
  QString Lookup(const QString &text);
  /// Stores a translation; empty languages mean the set-up pair. Four empty
  /// texts answer 0: the memory can store.
  int Store(const QString &native, const QString &translation, const QString &source, const QString &target);
  /// Code 0: the configuration string (empty before a set-up); negative
  /// codes: the message for that result.
  QString Text(int code) const;

  const TVnTmxStoreConfig &Config() const { return FConfig; }
  const QString &SourceLanguage() const { return FSource; }
  const QString &TargetLanguage() const { return FTarget; }
  /// The memory as loaded (for tests and measurements).
  const TVnTmxMemory &Memory() const { return FMemory; }

private:
  int Fail(int code, const QString &message);
  void EnsureLoaded();
  void Flush();
  bool FileUnchanged() const;

  TVnTmxStoreConfig FConfig;
  QString FSource, FTarget;
  QString FLastError;
  TVnTmxMemory FMemory;
  bool FLoaded = false;
  bool FFileMissing = false; ///< loaded as a new memory: written at Close
  QString FLoadedFile;
  QDateTime FLoadedTime;
  qint64 FLoadedSize = -1;
};

/// The translations document of `candidates`:
/// <tm><translations><translation match="N">text</translation>...</translations></tm>.
QString VnTmxTranslationsDocument(const QList<TVnTmxCandidate> &candidates);
