/*
 * Keeps the user's word list as a UTF-8 text file with one word per line. Reading trims each line
 * and drops blank ones, and a missing file simply gives no words. Adding reads the whole list
 * again, skips an exact duplicate, and writes everything through QSaveFile, so the old file stays
 * in place until the commit succeeds.
 */
#include "tools/VnPersonalWords.h"

#include "core/VnError.h"
#include "core/VnFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString VnPersonalWordsFile() {
  return VnWritableSharedDataFolder() + QStringLiteral("dictionaries/personal-words.txt");
}

QStringList VnReadPersonalWords(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  QStringList words;
  for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString word = line.trimmed();
    if (!word.isEmpty())
      words.append(word);
  }
  return words;
}

void VnAddPersonalWord(const QString &path, const QString &word) {
  const QString clean = word.trimmed();
  // A word holding a line break would come back as two entries on the next read, so it is refused.
  if (clean.isEmpty() || clean.contains(QLatin1Char('\n')) || clean.contains(QLatin1Char('\r')))
    throw EVnError(QStringLiteral("\"%1\" cannot be added to the personal word list.").arg(word));
  QStringList words = VnReadPersonalWords(path);
  // The comparison is case-sensitive: "Word" and "word" are both kept.
  if (words.contains(clean))
    return;
  words.append(clean);
  const QString folder = QFileInfo(path).absolutePath();
  QSaveFile file(path);
  // The steps run in order and stop at the first failure; errorString then reports that step's
  // error.
  const bool written = QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
                       file.write((words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0 &&
                       file.commit();
  if (!written)
    throw EVnError(QStringLiteral("The personal word list %1 cannot be written: %2").arg(path, file.errorString()));
}
