/*
 * Lists the plug-in files of one folder by their suffix and derives each file's names and class id
 * from its file name. SetFolder picks the folder and rescans. Every index refers to the list the
 * last Search built, so an index taken before a rescan may name another file or none. Class ids
 * come from the ProgID registration, so an unregistered plug-in has an empty id.
 */
#include "plugins/VnPluginManager.h"

#include "com/VnClassRegistry.h"
#include "com/VnComLoader.h"
#include "com/VnComText.h"

#include "core/VnError.h"
#include "core/VnFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// True only when the text parses as a GUID and the registry names a library for it that exists as
// a file.
bool IsClassRegistered(const QString &classId) {
  const std::optional<GUID> clsid = VnGuidFromText(classId);
  if (!clsid)
    return false;
  const QString library = TVnClassRegistry().LibraryOf(*clsid);
  return !library.isEmpty() && QFileInfo(library).isFile();
}

void RegisterServer(const QString &fileName) {
  try {
    VnRegisterServer(fileName);
  } catch (const EVnError &e) {
    // The plug-in's own error message follows the file name on a second line.
    throw EVnError(QStringLiteral("Failed to register OCX. File name: \"%1\"\n%2").arg(fileName, e.Message()));
  }
}

void TVnPluginManager::SetFolder(const QString &folder) {
  // An empty folder, or one that is not a directory, falls back to the default plug-ins folder.
  FFolder = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : VnPluginsFolder();
  Search();
}

void TVnPluginManager::Search() {
  FFiles.clear();
  QDir dir(FFolder);
  // A relative folder that does not resolve from the current directory is tried again next to the
  // executable.
  if (!dir.exists() && QDir::isRelativePath(FFolder))
    dir.setPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + FFolder);
  if (dir.exists()) {
    // Names compare with case, as everything else on this system does.
    const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::CaseSensitive;
    const QStringList pattern{QLatin1Char('*') + Suffix()};
    for (const QFileInfo &entry : dir.entryInfoList(pattern, filters, QDir::Unsorted))
      if (!entry.isDir())
        FFiles.append(entry.fileName());
  }
  if (OnAfterScanFolder)
    OnAfterScanFolder(*this);
}

const QString &TVnPluginManager::FileName(int index) const {
  VnAssert(index >= 0 && index < FFiles.size(), "plug-in file index out of range");
  return FFiles[index];
}

QString TVnPluginManager::FilePath(int index) const {
  return QDir(FFolder).absoluteFilePath(FileName(index));
}

QString TVnPluginManager::ProgId(int index) const {
  // completeBaseName drops only the last extension: with a suffix such as "Scanner.dll", the file
  // "PdfScanner.dll" gives the ProgID "PdfScanner.Scanner".
  return QFileInfo(FileName(index)).completeBaseName() + QLatin1Char('.') + ProgIdSuffix();
}

QString TVnPluginManager::BaseName(int index) const {
  const QString &name = FileName(index);
  // Cuts at the first occurrence of the suffix; with a suffix such as "Scanner.dll",
  // "PdfScanner.dll" gives "Pdf".
  return name.left(name.indexOf(Suffix()));
}

int TVnPluginManager::IndexOfClassID(const QString &classId) {
  for (int i = 0; i < Count(); ++i)
    if (GetClassID(i) == classId)
      return i;
  return -1;
}

QString TVnPluginManager::GetClassID(int index) {
  CLSID clsid{};
  // A ProgID the system does not know yields an empty id rather than an error.
  if (FAILED(VnCLSIDFromProgID(ProgId(index), &clsid)))
    return {};
  return VnGuidText(clsid);
}

QString TVnPluginManager::FoundMessage() const {
  // FoundText fills the placeholders with the count and the folder.
  return QStringLiteral("%1 plug-in(s) found in folder %2");
}

QString TVnPluginManager::FoundText() const {
  return FoundMessage().arg(Count()).arg(FFolder);
}

// The base lists no details; it only empties the list, and overrides append their own lines.
void TVnPluginManager::ShowDetails(QStringList &lines, int) {
  lines.clear();
}

QString TVnPluginManager::ProgIdSuffix() const {
  const QString suffix = Suffix();
  // Everything before the last dot: "Scanner.dll" gives "Scanner". A suffix without a dot comes
  // back whole, since left(-1) keeps the full string.
  return suffix.left(suffix.lastIndexOf(QLatin1Char('.')));
}

void TVnEditorManager::ShowDetails(QStringList &lines, int index) {
  TVnPluginManager::ShowDetails(lines, index);
  const QString classId = GetClassID(index);
  lines << QStringLiteral("ProgID: %1").arg(ProgId(index))
        << QStringLiteral("Class ID: %1").arg(classId.isEmpty() ? QStringLiteral("<not registered>") : classId);
}
