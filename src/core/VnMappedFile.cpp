#include "core/VnMappedFile.h"

#include "core/VnError.h"

#include <QFileInfo>

#include <vector>

namespace {

constexpr qint64 kStreamChunk = 1 << 20;

} // namespace

TVnMappedFile::TVnMappedFile(const QString &fileName) : FFileName(fileName), FFile(fileName) {
  const QFileInfo info(fileName);
  if (!info.exists())
    throw EVnError(QStringLiteral("File \"%1\" does not exist.").arg(fileName));
  if (!info.isFile())
    throw EVnError(QStringLiteral("\"%1\" is not a regular file.").arg(fileName));
  if (!FFile.open(QIODevice::ReadOnly))
    throw EVnError(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, FFile.errorString()));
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
