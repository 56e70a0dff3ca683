// Proposing a scanner for a 200 MB executable whose bytes look packed: the
// slowest path of the detection, which examines the image and then counts
// every byte of the file. It should take at most half a second and keep its
// memory the same whatever the file's size (the file is mapped for the
// image's structures and streamed for the count, never read into memory).

#include "plugins/VnFileSniffer.h"
#include "plugins/VnScannerManager.h"

#include "core/VnPeTestImage.h"

#include "VnBenchFiles.h"
#include "VnProcessMemory.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr qint64 kMegabyte = 1 << 20;

/// A small image followed by pseudo-random bytes up to `megabytes`, written
/// once per size.
QString PackedExecutable(int megabytes) {
  const QString path = VnBenchFilePath(QStringLiteral("packed%1.exe").arg(megabytes));
  if (QFile::exists(path))
    return path;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return {};
  file.write(VnTestPeProbeImage(false, {{}, {QStringLiteral("KERNEL32.dll")}, false}).Bytes);
  std::vector<std::uint64_t> chunk(kMegabyte / 8);
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  while (file.size() < megabytes * kMegabyte) {
    for (std::uint64_t &word : chunk) { // xorshift64: uniform enough to count as packed
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      word = state;
    }
    file.write(reinterpret_cast<const char *>(chunk.data()), qint64(chunk.size() * 8));
  }
  return path;
}

void BM_SniffPackedExecutable(benchmark::State &state) {
  const QString file = PackedExecutable(int(state.range(0)));
  TVnScannerManager scanners;
  scanners.SetFolder(VnBenchFilePath(QStringLiteral("no-scanners")));
  TVnFileSniffer sniffer(scanners);
  const qint64 peakBefore = VnProcessStatusKilobytes("VmHWM:");
  for (auto _ : state) {
    TVnSnifferInfo info;
    benchmark::DoNotOptimize(sniffer.Sniff(file, info));
    if (info.Flag != sfPacked)
      state.SkipWithError("the file was not taken as packed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * kMegabyte);
  state.counters["peak_rss_kB"] = double(VnProcessStatusKilobytes("VmHWM:"));
  state.counters["peak_growth_kB"] = double(VnProcessStatusKilobytes("VmHWM:") - peakBefore);
}
BENCHMARK(BM_SniffPackedExecutable)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
