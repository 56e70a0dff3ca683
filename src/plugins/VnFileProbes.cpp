/*
 * Holds the content probes that are asked of a parsed executable image, together with a byte
 * histogram. The probes look for a resource type named "MUI", an RCDATA resource named "DVCLAL",
 * an imported "msvbvm" module and a CLR data directory. The histogram is fed a file in chunks
 * through Add, and Entropy then works on the counts gathered so far.
 */
#include "plugins/VnFileProbes.h"

#include "core/VnPeImage.h"

#include <QString>
#include <QStringList>

#include <cmath>

bool VnHasMuiResources(const TVnPeImage &image) {
  return image.HasResource(TVnResourceKey::Named(QStringLiteral("MUI")));
}

bool VnIsVclImage(const TVnPeImage &image) {
  return image.HasResource(TVnResourceKey::Number(TVnPeImage::RcDataType),
                           TVnResourceKey::Named(QStringLiteral("DVCLAL")));
}

bool VnIsVbImage(const TVnPeImage &image) {
  const QStringList modules = image.ImportedModules();
  for (const QString &module : modules)
    if (module.startsWith(QLatin1String("msvbvm"), Qt::CaseInsensitive))
      return true;
  return false;
}

bool VnIsNetImage(const TVnPeImage &image) {
  // The directory is an optional address and size pair; it counts only when it is present and both
  // values are non-zero.
  const auto clr = image.DataDirectory(TVnPeImage::ClrDirectory);
  return clr && clr->first != 0 && clr->second != 0;
}

void TVnByteHistogram::Add(std::span<const unsigned char> bytes) {
  // Four tables break the dependency between neighbouring equal bytes, which
  // keeps a long run of one value from stalling on a single counter.
  std::uint64_t counts[4][256] = {};
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    ++counts[0][bytes[i]];
    ++counts[1][bytes[i + 1]];
    ++counts[2][bytes[i + 2]];
    ++counts[3][bytes[i + 3]];
  }
  // These are the 0 to 3 bytes left over from the groups of four: with 10 bytes, 8 go through the
  // loop above and 2 are counted here.
  for (; i < bytes.size(); ++i)
    ++counts[0][bytes[i]];
  // The four tables are folded into the running counts, so several Add calls total up as if they
  // were one.
  for (int value = 0; value < 256; ++value)
    FCounts[value] += counts[0][value] + counts[1][value] + counts[2][value] + counts[3][value];
  FTotal += bytes.size();
}

double TVnByteHistogram::Entropy() const {
  // With no bytes there is no probability to compute, so the answer is 0 and nothing is divided by
  // zero.
  if (FTotal == 0)
    return 0;
  double entropy = 0;
  for (const std::uint64_t count : FCounts) {
    // Values that never occurred are skipped, because log2(0) is minus infinity. For example, two
    // values that each make up half the bytes give 1 bit.
    if (count == 0)
      continue;
    const double p = double(count) / double(FTotal);
    entropy -= p * std::log2(p);
  }
  return entropy;
}
