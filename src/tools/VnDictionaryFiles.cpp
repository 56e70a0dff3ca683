#include "tools/VnDictionaryFiles.h"

#include "core/VnCodePages.h"
#include "core/VnFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

/// A dictionary's encoding name as a name of the code page table.
int CodePageOfDictionaryEncoding(const QString &name) {
  QString table = name.trimmed();
  if (table.startsWith(QLatin1String("ISO8859-"), Qt::CaseInsensitive))
    table = QStringLiteral("iso-8859-") + table.mid(8);
  else if (table.startsWith(QLatin1String("microsoft-cp"), Qt::CaseInsensitive))
    table = QStringLiteral("windows-") + table.mid(12);
  else if (table.startsWith(QLatin1String("TIS620"), Qt::CaseInsensitive))
    table = QStringLiteral("windows-874"); // a superset of TIS-620
  const int codePage = CodePageOfName(table);
  return VnConverterOfCodePage(codePage) ? codePage : 0;
}

/// Whether the ".dic" file's first line is its word count, as a loadable file's is.
bool StartsWithWordCount(const QString &dicPath) {
  QFile file(dicPath);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray line = file.readLine(64).trimmed();
  if (line.startsWith("\xEF\xBB\xBF"))
    line = line.mid(3);
  bool number = false;
  line.toUInt(&number);
  return number;
}

} // namespace

QStringList VnDictionaryFolders() {
  return {VnWritableSharedDataFolder() + QStringLiteral("dictionaries/"),
          SharedApplicationFolder() + QStringLiteral("dictionaries/"), QStringLiteral("/usr/share/hunspell/")};
}

int VnDictionaryCodePage(const QString &affPath) {
  QFile file(affPath);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  // The line may come anywhere, but comments and long rule tables cost
  // nothing to skip: only lines that begin with "SET" are looked at.
  while (!file.atEnd()) {
    QByteArray line = file.readLine(4096);
    if (line.startsWith("\xEF\xBB\xBF"))
      line = line.mid(3);
    if (line.startsWith("SET ") || line.startsWith("SET\t"))
      return CodePageOfDictionaryEncoding(QString::fromLatin1(line.mid(4)));
  }
  return CodePageOfDictionaryEncoding(QStringLiteral("ISO8859-1"));
}

bool VnIsUsableDictionary(const QString &base) {
  const QString aff = base + QStringLiteral(".aff");
  const QString dic = base + QStringLiteral(".dic");
  return QFileInfo(aff).isFile() && QFileInfo(dic).isFile() && StartsWithWordCount(dic) &&
         VnDictionaryCodePage(aff) != 0;
}

QStringList VnListDictionaries(const QStringList &folders) {
  QStringList bases;
  for (const QString &folder : folders) {
    const QDir dir(folder);
    const QStringList dics = dir.entryList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &dic : dics) {
      const QString base = dir.filePath(dic.chopped(4));
      if (VnIsUsableDictionary(base))
        bases.append(base);
    }
  }
  return bases;
}
