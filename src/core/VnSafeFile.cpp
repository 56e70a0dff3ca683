#include "core/VnSafeFile.h"

#include "core/VnError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char *what, const QString &fileName, const QString &reason) {
  throw VnFileError(what, fileName, reason);
}

// Why a new file cannot be made beside `fileName`, when the reason is its
// folder: the folder refuses new files, even though the file itself may be
// writable. Empty when the folder is not to blame.
QString FolderRefusal(const QString &fileName) {
  const QString folder = QFileInfo(fileName).absolutePath();
  if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0)
    return {};
  if (errno != EACCES && errno != EROFS)
    return {};
  return QStringLiteral("the folder \"%1\" is not writable, and a file is saved through a new file written beside "
                        "it first.")
      .arg(folder);
}

// QSaveFile gives the file it replaces the permissions that file had, and a
// new file the default ones; `permissions` overrides both, set before a byte
// is written so that the content is never readable by more than it allows.
void WriteSafely(const QString &fileName, const QByteArray &bytes,
                 std::optional<QFileDevice::Permissions> permissions) {
  QSaveFile file(fileName);
  // Unbuffered, so that a short write (a full disk) shows in write()'s result:
  // a buffered QSaveFile here commits a truncated file and reports success.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const QString refusal = FolderRefusal(fileName);
    Fail("write", fileName, refusal.isEmpty() ? file.errorString() : refusal);
  }
  if (permissions && !file.setPermissions(*permissions))
    Fail("write", fileName, file.errorString());
  if (file.write(bytes) != bytes.size())
    Fail("write", fileName, file.error() == QFileDevice::NoError ? QStringLiteral("the disk is full")
                                                                  : file.errorString());
  if (!file.commit())
    Fail("write", fileName, file.errorString());
}

} // namespace

EVnError VnFileError(const char *verb, const QString &fileName, const QString &reason) {
  return EVnError(QStringLiteral("Cannot %1 file \"%2\": %3").arg(QLatin1String(verb), fileName, reason));
}

QByteArray VnReadDevice(QIODevice &device, const std::function<void(int percent)> &onPercent) {
  constexpr qint64 chunk = 4 << 20;
  const qint64 size = device.size();
  QByteArray bytes;
  if (size > 0)
    bytes.reserve(qsizetype(size));
  while (!device.atEnd()) {
    const QByteArray part = device.read(chunk);
    if (part.isEmpty())
      break;
    bytes += part;
    if (onPercent && size > 0)
      onPercent(int(bytes.size() * 100 / size));
  }
  return bytes;
}

QByteArray VnReadFile(const QString &fileName, const std::function<void(int percent)> &onPercent) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    Fail("read", fileName, file.errorString());
  QByteArray bytes = VnReadDevice(file, onPercent);
  if (file.error() != QFileDevice::NoError)
    Fail("read", fileName, file.errorString());
  return bytes;
}

void VnWriteFile(const QString &fileName, const QByteArray &bytes) {
  WriteSafely(fileName, bytes, std::nullopt);
}

void VnWritePrivateFile(const QString &fileName, const QByteArray &bytes) {
  WriteSafely(fileName, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void VnWriteCopy(const QString &copyName, const QByteArray &bytes, const QString &originalName) {
  const QFileInfo original(originalName);
  // An original that is gone has no permissions to hand on (0000 would lock
  // the user out of the copy).
  WriteSafely(copyName, bytes, original.exists() ? std::optional(original.permissions()) : std::nullopt);
}

void VnBackupFile(const QString &fileName, const QString &backupName) {
  if (VnSameFile(fileName, backupName))
    return;
  VnWriteCopy(backupName, VnReadFile(fileName), fileName);
}

bool VnSameFile(const QString &a, const QString &b) {
  const QFileInfo fa(a), fb(b);
  if (fa.exists() && fb.exists())
    return fa.canonicalFilePath() == fb.canonicalFilePath();
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}
