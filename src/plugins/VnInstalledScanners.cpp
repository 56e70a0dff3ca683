/*
 * Answers the project's scanner questions by class id: it maps each id to an entry of the scanner
 * manager and sniffs files through the file sniffer. An empty id matches no entry. An unknown id
 * makes creation raise EVnError, while the file and version lookups answer empty text instead.
 */
#include "plugins/VnInstalledScanners.h"

#include "plugins/VnScannerManager.h"

#include "com/VnComLoader.h"

#include "core/VnError.h"

bool TVnInstalledScanners::HasScanner(const QString &classId) {
  return !classId.isEmpty() && FSniffer.IsInstalled(classId);
}

int TVnInstalledScanners::IndexOf(const QString &classId) {
  // IndexOfClassID walks the plug-ins and compares their class ids, so each lookup asks the
  // registry again.
  const int index = classId.isEmpty() ? -1 : FScanners.IndexOfClassID(classId);
  if (index < 0)
    throw EVnError(QStringLiteral("No installed scanner serves the class %1.").arg(classId));
  return index;
}

TVnComPtr<IGeneralScanner> TVnInstalledScanners::CreateScanner(const QString &classId) {
  return FScanners.CreateScanner(IndexOf(classId));
}

QString TVnInstalledScanners::ScannerFile(const QString &classId) {
  const int index = classId.isEmpty() ? -1 : FScanners.IndexOfClassID(classId);
  return index < 0 ? QString() : FScanners.FilePath(index);
}

QString TVnInstalledScanners::ScannerVersion(const QString &classId) {
  const QString file = ScannerFile(classId);
  if (file.isEmpty())
    return {};
  try {
    return VnGetFileVersion(file);
  } catch (const EVnError &) {
    return {}; // a plug-in that cannot tell its version counts as a current one
  }
}

// A sniffer failure counts as an unknown kind: the answer is empty text, not an error.
QString TVnInstalledScanners::FileKind(const QString &path) {
  TVnSnifferInfo info;
  try {
    FSniffer.Sniff(path, info);
  } catch (const EVnError &) {
    return {};
  }
  return info.Name;
}
