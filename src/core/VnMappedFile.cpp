#include "core/VnMappedFile.h"

#include "core/VnError.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kStreamChunk = 1 << 20;

} // namespace

TVnMappedFile::TVnMappedFile(const QString &fileName) : FFileName(fileName) {
  // The kind of file is checked on the descriptor that is then read, never on
  // the name first: a pipe put in its place in between would block the open.
  // Opening without blocking makes even a pipe's open return at once.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT)
      throw EVnError(QStringLiteral("File \"%1\" does not exist.").arg(fileName));
    throw EVnError(
        QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw EVnError(QStringLiteral("\"%1\" is not a regular file.").arg(fileName));
  }
  // Reads of a regular file never block anyway; the flag is dropped so that
  // it cannot surprise the reads below.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!FFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw EVnError(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, FFile.errorString()));
  }
  FSize = FFile.size();
  if (FSize > 0) {
    FMapped = FFile.map(0, FSize);
    if (!FMapped)
      throw EVnError(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, FFile.errorString()));
  }
}

TVnMappedFile::~TVnMappedFile() {
  if (FMapped)
    FFile.unmap(const_cast<uchar *>(FMapped));
}

void TVnMappedFile::Stream(const std::function<void(std::span<const unsigned char>)> &chunk) {
  std::vector<char> buffer(static_cast<std::size_t>(kStreamChunk));
  if (!FFile.seek(0))
    throw EVnError(QStringLiteral("Cannot read file \"%1\": %2").arg(FFileName, FFile.errorString()));
  for (;;) {
    const qint64 got = FFile.read(buffer.data(), kStreamChunk);
    if (got < 0)
      throw EVnError(QStringLiteral("Cannot read file \"%1\": %2").arg(FFileName, FFile.errorString()));
    if (got == 0)
      return;
    chunk(std::span<const unsigned char>(reinterpret_cast<const unsigned char *>(buffer.data()), std::size_t(got)));
  }
}
