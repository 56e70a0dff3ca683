/*
 * Runs one session of the TMX memory for the host program. Setup checks the configuration and the
 * file, and may switch to another file. Open loads lazily through EnsureLoaded, Lookup and Store
 * go through TVnTmxMemory, and Close writes pending stores through Flush. Failures return negative
 * codes, with the message kept for Text. The file is reloaded when it changed on disk, but never
 * while stores are unwritten.
 */
#include "VnTmxStoreSession.h"

#include "core/VnError.h"
#include "core/VnSafeFile.h"
#include "core/VnTmx.h"
#include "core/VnXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int TVnTmxStoreSession::Fail(int code, const QString &message) {
  // Text shows this message only for -3; -4 always gets its fixed text.
  FLastError = message;
  return code;
}

int TVnTmxStoreSession::Setup(const QString &configuration, const QString &source, const QString &target) {
  TVnTmxStoreConfig config;
  try {
    config = VnTmxStoreParseConfig(configuration);
  } catch (const EVnError &error) {
    return Fail(-3, error.Message());
  }
  if (config.FileName.isEmpty())
    return Fail(-3, QStringLiteral("No memory file is configured."));
  const QFileInfo info(config.FileName);
  // An existing path must be a regular readable file whose first 256 bytes pass the encoding check
  // (-4 otherwise). A missing file is accepted if its folder exists, and the first Flush creates
  // it.
  if (info.exists()) {
    QFile file(config.FileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
      return Fail(-3, QStringLiteral("The memory file \"%1\" cannot be read.").arg(config.FileName));
    try {
      VnTmxCheckEncoding(file.read(256), config.FileName);
    } catch (const EVnTmxEncodingError &error) {
      return Fail(-4, error.Message());
    }
  } else if (!info.absoluteDir().exists()) {
    return Fail(-3,
                QStringLiteral("The folder of the memory file \"%1\" does not exist.").arg(config.FileName));
  }
  // Before changing files, pending stores go to the old file. If that write fails, Setup returns
  // early with the old memory and its stores still loaded.
  if (FLoaded && !VnSameFile(FLoadedFile, config.FileName)) {
    try {
      Flush(); // stores for the old file must not be lost
    } catch (const EVnError &error) {
      return Fail(-3, error.Message());
    }
    FLoaded = false;
    // Clearing FLoaded and the units makes the next EnsureLoaded read the new file.
    FMemory.Assign({});
  }
  FConfig = config;
  FSource = source;
  FTarget = target;
  FMemory.SetPair(source, target);
  return 0;
}

bool TVnTmxStoreSession::FileUnchanged() const {
  // For a missing file, "unchanged" means it is still missing. Otherwise time and size must match
  // the last load or flush.
  const QFileInfo info(FLoadedFile);
  if (FFileMissing)
    return !info.exists();
  return info.exists() && info.lastModified() == FLoadedTime && info.size() == FLoadedSize;
}

void TVnTmxStoreSession::EnsureLoaded() {
  if (FConfig.FileName.isEmpty())
    throw EVnError(QStringLiteral("No memory file is configured."));
  // Stores not yet written are never thrown away for the file on disk.
  if (FLoaded && VnSameFile(FLoadedFile, FConfig.FileName) && (FMemory.Dirty() || FileUnchanged()))
    return;
  const QFileInfo info(FConfig.FileName);
  FFileMissing = !info.exists();
  // A missing file starts as an empty document whose srclang is the source, or "*all*" without
  // one. Time and size are not recorded; FileUnchanged checks existence instead.
  if (FFileMissing) {
    TVnTmxDocument fresh;
    fresh.SetHeaderAttribute(QStringLiteral("srclang"),
                             FSource.isEmpty() ? QStringLiteral("*all*") : FSource);
    FMemory.Assign(std::move(fresh));
  } else {
    FMemory.Assign(VnTmxReadFile(FConfig.FileName));
    FLoadedTime = info.lastModified();
    FLoadedSize = info.size();
  }
  FMemory.SetPair(FSource, FTarget);
  FLoadedFile = FConfig.FileName;
  FLoaded = true;
}

void TVnTmxStoreSession::Flush() {
  // A clean memory is not written, but a missing file is written once anyway, so Close creates an
  // empty memory file even with no stores.
  if (!FLoaded || (!FMemory.Dirty() && !FFileMissing))
    return;
  VnTmxWriteFile(FMemory.Document(), FLoadedFile);
  FMemory.MarkSaved();
  FFileMissing = false;
  // Time and size are taken after the write so the session's own save is not seen as an outside
  // change.
  const QFileInfo info(FLoadedFile);
  FLoadedTime = info.lastModified();
  FLoadedSize = info.size();
}

int TVnTmxStoreSession::Open() {
  try {
    EnsureLoaded();
    return 0;
  } catch (const EVnTmxEncodingError &error) {
    return Fail(-4, error.Message());
  } catch (const EVnError &error) {
    return Fail(-3, error.Message());
  }
}

int TVnTmxStoreSession::Close() {
  try {
    Flush();
    return 0;
  } catch (const EVnError &error) {
    return Fail(-3, error.Message());
  }
}

QString TVnTmxStoreSession::Lookup(const QString &text) {
  // An empty text is answered with an empty document without loading anything.
  if (text.isEmpty())
    return VnTmxTranslationsDocument({});
  // A failed open also gives an empty document; its message stays available to Text(-3).
  if (Open() < 0)
    return VnTmxTranslationsDocument({});
  return VnTmxTranslationsDocument(FMemory.Lookup(text, FConfig.Threshold, FConfig.Candidates));
}

int TVnTmxStoreSession::Store(const QString &native, const QString &translation, const QString &source,
                              const QString &target) {
  // A call with all four arguments empty returns 0 without loading.
  if (native.isEmpty() && translation.isEmpty() && source.isEmpty() && target.isEmpty())
    return 0; // the program asks whether this memory stores at all
  // An empty language falls back to the pair given to Setup.
  const QString from = source.isEmpty() ? FSource : source;
  const QString to = target.isEmpty() ? FTarget : target;
  if (from.isEmpty() || to.isEmpty())
    return Fail(-3, QStringLiteral("No language pair is set up for storing translations."));
  const int opened = Open();
  if (opened < 0)
    return opened;
  // A store that changes nothing still returns 0. Stores live only in memory until Close, or until
  // Setup switches files.
  FMemory.Store(native, translation, from, to, QDateTime::currentDateTimeUtc());
  return 0;
}

QString TVnTmxStoreSession::Text(int code) const {
  switch (code) {
  // Code 0 gives the configuration in its XML form, even when a plain path was given, or nothing
  // when no file is configured.
  case 0: return FConfig.FileName.isEmpty() ? QString() : VnTmxStoreConfigText(FConfig);
  case -1: return QStringLiteral("The set-up of the translation memory was cancelled.");
  case -2: return QStringLiteral("The memory file was not found.");
  case -3:
    return FLastError.isEmpty() ? QStringLiteral("The translation memory cannot be opened.") : FLastError;
  case -4: return QStringLiteral("The selected file has an unsupported encoding.");
  default: return {};
  }
}

// Each candidate becomes <translation match="N">text</translation> with its text escaped; no
// candidates leaves an empty translations element.
QString VnTmxTranslationsDocument(const QList<TVnTmxCandidate> &candidates) {
  QString document = QStringLiteral("<?xml version=\"1.0\"?><tm><translations>");
  for (const TVnTmxCandidate &candidate : candidates)
    document +=
        QStringLiteral("<translation match=\"%1\">%2</translation>")
            .arg(QString::number(candidate.Match), QString::fromStdString(VnXmlEscapeText(candidate.Text)));
  return document + QStringLiteral("</translations></tm>");
}
