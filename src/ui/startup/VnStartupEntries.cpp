/*
 * Turns file paths into the entries the start-up screens list: a path, a description, a size text
 * and whether the file exists. A recent project gets its change date in the user's locale, or a
 * not-found note. Demo projects are the ".v7p" files of a folder, each described by a UTF-16 file
 * beside it. The file system is read on every call, and nothing is kept between calls.
 */
#include "ui/startup/VnStartupEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

// Counts whole kilobytes, truncated. For example, 1 500 000 bytes gives 1464, shown as "1 464 KB";
// anything under 1024 bytes gives "0 KB".
QString VnStartupSizeText(qint64 bytes) {
  QString digits = QString::number(bytes / 1024);
  // The loop starts three digits from the end and steps left. The condition i > 0 keeps a space
  // from leading the number, so "123" gets no space.
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
    digits.insert(i, QLatin1Char(' '));
  return digits + QStringLiteral(" KB");
}

QList<TVnStartupEntry> VnRecentProjectEntries(const QStringList &paths) {
  QList<TVnStartupEntry> entries;
  for (const QString &path : paths) {
    const QFileInfo info(path);
    // Every entry starts as missing, with the not-found text. Only a regular file gets a date and
    // a size, so Size stays empty for a missing path or for a folder.
    TVnStartupEntry entry{path, QStringLiteral("(file not found)"), QString(), info.isFile()};
    if (entry.Exists) {
      // The whole date as the user writes it, the time without seconds.
      const QDateTime changed = info.lastModified();
      const QLocale locale;
      // The pattern is static, so it is compiled only once. It turns "h:mm:ss AP" into "h:mm AP".
      static const QRegularExpression seconds(QStringLiteral("[:.]?s+")); // some locales' short form has them
      QString time = locale.timeFormat(QLocale::ShortFormat);
      time.remove(seconds);
      entry.Description = locale.toString(changed.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                          locale.toString(changed.time(), time);
      entry.Size = VnStartupSizeText(info.size());
    }
    entries.append(entry);
  }
  return entries;
}

// The first two bytes are always skipped as the byte order mark. The text is read as big-endian
// after FE FF and as little-endian after anything else, and a trailing odd byte is ignored.
QString VnReadDescriptionFile(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 2)
    return {};
  const bool bigEndian = uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF;
  QString text;
  for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
    const uchar a = uchar(bytes[i]), b = uchar(bytes[i + 1]);
    text += QChar(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  return text.trimmed();
}

QList<TVnStartupEntry> VnDemoProjectEntries(const QString &folder) {
  QList<TVnStartupEntry> entries;
  const QDir dir(folder);
  // "a.b.v7p" looks for "a.b.description", because the complete base name keeps every dot but the
  // last.
  for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.v7p")}, QDir::Files, QDir::Name)) {
    const QString description = dir.filePath(info.completeBaseName() + QStringLiteral(".description"));
    entries.append({info.absoluteFilePath(), VnReadDescriptionFile(description), VnStartupSizeText(info.size()), true});
  }
  return entries;
}
