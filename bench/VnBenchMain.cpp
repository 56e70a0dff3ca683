// The main of the benchmark programs: Qt's file and text classes need an
// application object, and the programs that measure widgets a QApplication
// on a platform that needs no screen.

#include "VnBenchMain.h"

#ifdef VN_BENCH_WIDGETS
#include <QApplication>
using TVnBenchApplication = QApplication;
#else
#include <QCoreApplication>
using TVnBenchApplication = QCoreApplication;
#endif

#include <benchmark/benchmark.h>

#include <utility>

namespace {

std::function<void()> &AtEnd() {
  static std::function<void()> work;
  return work;
}

} // namespace

void VnBenchAtEnd(std::function<void()> work) { AtEnd() = std::move(work); }

int main(int argc, char **argv) {
#ifdef VN_BENCH_WIDGETS
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  TVnBenchApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (AtEnd())
    AtEnd()();
  benchmark::Shutdown();
  return 0;
}
