#include "core/VnPeVersion.h"

#include "core/VnError.h"
#include "core/VnMappedFile.h"
#include "core/VnPeImage.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

constexpr std::uint64_t kVersionKeyOffset = 6;          // after wLength, wValueLength, wType
constexpr char16_t kVersionKey[] = u"VS_VERSION_INFO";  // compared with its terminating zero
constexpr std::uint64_t kVersionKeyUnits = sizeof(kVersionKey) / sizeof(char16_t);
constexpr std::uint64_t kFixedInfoSize = 52;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BDu;
constexpr std::uint64_t kFixedProductVersionMs = 16;
constexpr std::uint64_t kFixedProductVersionLs = 20;

/// The product version from the VS_VERSIONINFO block of `size` bytes at `offset`.
QString ReadVersionBlock(const TVnPeImage &bytes, std::uint64_t offset, std::uint64_t size) {
  const auto length = bytes.U16(offset);
  const auto valueLength = bytes.U16(offset + 2);
  if (!length || !valueLength || *valueLength < kFixedInfoSize)
    return {};
  // The block may claim less than its resource holds, never more.
  const std::uint64_t block = std::min<std::uint64_t>(size, *length);
  const std::uint64_t keyEnd = kVersionKeyOffset + kVersionKeyUnits * 2;
  const std::uint64_t fixed = (keyEnd + 3) & ~std::uint64_t(3);
  if (fixed + kFixedInfoSize > block || !bytes.Holds(offset, block))
    return {};
  for (std::uint64_t i = 0; i < kVersionKeyUnits; ++i)
    if (bytes.U16(offset + kVersionKeyOffset + 2 * i) != std::uint16_t(kVersionKey[i]))
      return {};
  if (bytes.U32(offset + fixed) != kFixedInfoSignature)
    return {};
  const std::uint32_t ms = *bytes.U32(offset + fixed + kFixedProductVersionMs);
  const std::uint32_t ls = *bytes.U32(offset + fixed + kFixedProductVersionLs);
  return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

QString ReadVersion(std::span<const unsigned char> bytes) {
  const TVnPeImage image(bytes);
  const auto data = image.FirstResourceData(TVnPeImage::VersionType);
  if (!data)
    return {};
  return ReadVersionBlock(image, data->first, data->second);
}

} // namespace

QString VnPeFileVersion(const QByteArray &image) {
  return ReadVersion({reinterpret_cast<const unsigned char *>(image.constData()), std::size_t(image.size())});
}

QString VnPeFileVersion(const QString &fileName) {
  // Mapping instead of reading keeps a large installer from being copied
  // into memory; a file that cannot be opened as a regular one (a device or
  // a pipe could be endless) has no version.
  try {
    const TVnMappedFile file(fileName);
    return ReadVersion(file.Bytes());
  } catch (const EVnError &) {
    return {};
  }
}
