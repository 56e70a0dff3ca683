#pragma once

// Reading catalogs. Any input ends either in a catalog or in an EVnPoError
// that names the file and the line: broken strings, misplaced keywords,
// duplicate entries, bytes that are not text in the declared charset.

#include "VnPoEntry.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>

/// What a long read reports and how it is stopped.
struct TVnPoProgress {
  /// Hears the share of the input read so far, now and then.
  std::function<void(int percent)> OnPercent;
  /// When set and true, the read stops with EVnPoAborted.
  const std::atomic<bool> *Abort = nullptr;
};

/// Parses a catalog. The header's charset decides how the bytes are read (a
/// UTF-8 byte order mark, or a UTF-16 one, overrides it); every text of the
/// result is UTF-8. `fileName` names the source in errors.
TVnPoCatalog VnPoParse(QByteArrayView bytes, const QString &fileName, const TVnPoProgress &progress = {});
/// Reads and parses a file; a file that cannot be read is an EVnError naming it.
TVnPoCatalog VnPoReadFile(const QString &fileName, const TVnPoProgress &progress = {});
