#pragma once

// Small helpers shared by the test programs.

#include "core/VnXml.h"

#include <QByteArray>
#include <QFile>
#include <QString>

/// Parses inline XML the way the program reads its files.
inline pugi::xml_document VnTestParse(const char *xml) {
  pugi::xml_document doc;
  VnXmlLoad(doc, QByteArray(xml), QStringLiteral("test.xml"));
  return doc;
}

/// Path of a fixture file under tests/data.
inline QString VnTestData(const QString &name) {
  return QStringLiteral(VN_TEST_DATA_DIR "/") + name;
}

/// The bytes of a file, or an empty array when it cannot be read.
inline QByteArray VnTestReadBytes(const QString &fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Writes a file for a test; false when that fails.
inline bool VnTestWriteBytes(const QString &fileName, const QByteArray &bytes) {
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#include <sys/resource.h>
#include <sys/stat.h>

/// The permission bits of a file (0640); 0 when it cannot be read.
inline mode_t VnTestFileMode(const QString &fileName) {
  struct stat info {};
  return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

/// Sets the permission bits of a file; false when that fails.
inline bool VnTestSetFileMode(const QString &fileName, mode_t mode) {
  return ::chmod(QFile::encodeName(fileName).constData(), mode) == 0;
}

#include <csignal>

/// Limits the size of files this process may write while it lives, as a full
/// disk would; works for root too, where permissions do not stop a write.
class TVnFileSizeLimit {
public:
  explicit TVnFileSizeLimit(rlim_t bytes) {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit limit = FOld;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TVnFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TVnFileSizeLimit(const TVnFileSizeLimit &) = delete;
  TVnFileSizeLimit &operator=(const TVnFileSizeLimit &) = delete;

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
};

#include <unistd.h>

/// Keeps a folder unwritable for this process while it lives, also when the
/// tests run as root, whom permission bits do not stop: the folder loses its
/// write bits, and a root process acts meanwhile as the unprivileged user
/// "nobody" (65534). Files in the folder that the test still writes must be
/// writable for others (mode 0666). Check Active(): it is false when the
/// process could not give up its rights.
class TVnUnwritableFolder {
public:
  explicit TVnUnwritableFolder(const QString &folder) : FFolder(QFile::encodeName(folder)) {
    FActive = ::chmod(FFolder.constData(), 0555) == 0;
    if (FActive && ::geteuid() == 0) {
      FGroupSwitched = ::setegid(kNobody) == 0;
      FUserSwitched = FGroupSwitched && ::seteuid(kNobody) == 0;
      FActive = FUserSwitched;
    }
  }
  ~TVnUnwritableFolder() {
    // The user first: only root may take the group back.
    if (FUserSwitched)
      (void)::seteuid(0);
    if (FGroupSwitched)
      (void)::setegid(0);
    ::chmod(FFolder.constData(), 0755);
  }
  TVnUnwritableFolder(const TVnUnwritableFolder &) = delete;
  TVnUnwritableFolder &operator=(const TVnUnwritableFolder &) = delete;

  bool Active() const { return FActive; }

private:
  static constexpr uid_t kNobody = 65534;
  QByteArray FFolder;
  bool FActive = false;
  bool FGroupSwitched = false;
  bool FUserSwitched = false;
};
