// Taking a rescan of 100,000 rows into a target of 100,000 rows: 10% of the
// native texts changed, 5% of the rows new and 5% gone. The figure includes
// reading the scan result text, as the project does when a scan ends; the
// copy of the target each run starts from is not timed. Goal: 0.5 s.

#include "project/VnScanMerge.h"

#include "core/VnXml.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

QByteArray Row(int n, const char *native) {
  return "<row name=\"Dlg" + QByteArray::number(n / 100) + ".Item" + QByteArray::number(n) +
         "\" comment=\"c\"><native>&quot;" + native + " " + QByteArray::number(n) +
         "&quot;</native><lang id=\"de\" status=\"translated\">&quot;Text " + QByteArray::number(n) +
         "&quot;</lang></row>";
}

/// The target as it was, and the scan that comes back: rows 0..N-1 before;
/// after, every tenth changed, every twentieth (offset 3) gone, and new rows
/// in their places among the others.
void Generate(int rows, QByteArray &target, QByteArray &scan) {
  target = "<stringdata>";
  scan = "<result><stringdata>";
  for (int n = 0; n < rows; ++n) {
    target += Row(n, "Native");
    if (n % 20 == 3)
      scan += Row(rows + n, "Added"); // gone; a new row stands where it was
    else
      scan += Row(n, n % 10 == 0 ? "Changed" : "Native");
  }
  target += "</stringdata>";
  scan += "</stringdata></result>";
}

void BM_MergeScan(benchmark::State &state) {
  const int rows = int(state.range(0));
  QByteArray target, scan;
  Generate(rows, target, scan);
  pugi::xml_document original;
  VnXmlLoad(original, target, QStringLiteral("target"));
  TVnScanMergeRules rules;
  rules.Today = QStringLiteral("12/13/26");
  TVnScanMergeResult merged;
  for (auto _ : state) {
    state.PauseTiming();
    pugi::xml_document project;
    project.reset(original);
    state.ResumeTiming();
    pugi::xml_document result;
    VnXmlLoad(result, scan, QStringLiteral("scan"));
    merged = VnMergeScanRows(project.child("stringdata"), result.document_element(), rules);
  }
  state.counters["new"] = merged.New;
  state.counters["changed"] = merged.Changed;
  state.counters["removed"] = merged.Removed;
}
BENCHMARK(BM_MergeScan)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
