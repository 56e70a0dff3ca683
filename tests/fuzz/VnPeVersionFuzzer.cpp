// Feeds arbitrary bytes to the reader of Windows executables: the version,
// the resource types and names, the import directory and the data
// directories the file-type probes ask for. Nothing may crash, hang or read
// out of bounds, and every answer must be one the format allows.

#include "core/VnFileVersion.h"
#include "core/VnPeImage.h"
#include "core/VnPeVersion.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

bool IsVersionText(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4)
    return false;
  for (const QString &part : parts) {
    bool ok = false;
    if (part.toUInt(&ok) > 0xFFFF || !ok)
      return false;
  }
  return true;
}

/// Asks what the file-type probes ask; an image that is not valid answers no.
void WalkProbes(std::span<const unsigned char> bytes) {
  const TVnPeImage image(bytes);
  const bool mui = image.HasResource(TVnResourceKey::Named(QStringLiteral("MUI")));
  const bool vcl = image.HasResource(TVnResourceKey::Number(TVnPeImage::RcDataType),
                                     TVnResourceKey::Named(QStringLiteral("DVCLAL")));
  bool complete = false;
  const QStringList modules = image.ImportedModules(&complete);
  const auto clr = image.DataDirectory(TVnPeImage::ClrDirectory);
  if (!image.IsValid() && (mui || vcl || !modules.isEmpty() || complete || clr))
    std::abort();
  for (const QString &module : modules)
    if (module.size() >= 256 || module.contains(QChar(0)))
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray image = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
  const QString version = VnPeFileVersion(image);
  if (!version.isEmpty() && (!IsVersionText(version) || CompareVersions(version, version + QStringLiteral(".0")) != 0))
    std::abort();
  WalkProbes({data, size});
  return 0;
}
