/*
 * Stored paths may use either separator. Windows drive and network forms are detected by hand,
 * since QDir only knows this system's absolute form. Relative paths get "\" read as "/" before
 * QDir::cleanPath. Folder and file-name splits work on the path as stored.
 */
#include "core/VnPaths.h"

#include <QDir>

#include <algorithm>

namespace {

QString WithSlashes(const QString &path) {
  QString slashed = path;
  return slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool HasDrive(const QString &path) {
  const char16_t first = path.isEmpty() ? 0 : path[0].unicode();
  const bool driveLetter = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
  // A letter then a colon: "C:" counts, "1:" and a lone "C" do not.
  return driveLetter && path.size() >= 2 && path[1] == QLatin1Char(':');
}

bool IsWindowsAbsolute(const QString &path) {
  return HasDrive(path) || path.startsWith(QLatin1String("\\\\"));
}

} // namespace

bool VnIsStoredPathAbsolute(const QString &path) {
  return IsWindowsAbsolute(path) || QDir::isAbsolutePath(path);
}

bool VnIsWindowsPath(const QString &path) { return IsWindowsAbsolute(path); }

QString VnResolveStoredPath(const QString &path, const QString &baseFolder) {
  if (path.isEmpty() || VnIsStoredPathAbsolute(path))
    return path;
  const QString relative = WithSlashes(path);
  if (baseFolder.isEmpty())
    return QDir::cleanPath(relative);
  return QDir::cleanPath(baseFolder + QLatin1Char('/') + relative);
}

QString VnCanonicalPath(const QString &path) {
  return QDir::cleanPath(WithSlashes(path));
}

bool VnSamePath(const QString &a, const QString &b) {
  return VnCanonicalPath(a) == VnCanonicalPath(b);
}

QString VnStoredFileName(const QString &path) {
  return path.mid(VnStoredFolder(path).size());
}

QString VnStoredFolder(const QString &path) {
  // lastIndexOf answers -1 when absent, so the max picks the later separator of either kind:
  // "a/b\c" splits after "\".
  const qsizetype separator =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  if (separator >= 0)
    return path.left(separator + 1);
  return HasDrive(path) ? path.left(2) : QString();
}
