// Parsing a 10,000-character text and its translation with 10 rules, as the
// segmented page does on every change of the native editor: at most 5 ms.
// The counter "segments" says how many segments the text gave.

#include "tools/VnSegmentation.h"

#include <benchmark/benchmark.h>

namespace {

QString SegmentText() {
  QString text;
  const QStringList pieces = {"Open the file.", "Save it; then close\tthe window!", "Is it <b>bold</b>?",
                              "Line one\r\nline two:", "A, B, and C."};
  for (int i = 0; text.size() < 10000; ++i)
    text += pieces[i % pieces.size()] + QLatin1Char(' ');
  return text.left(10000);
}

void BM_ParseSegments(benchmark::State &state) {
  const QList<TVnSegmentRule> rules = {
      {smAfter, ".", false},  {smAfter, "!", false}, {smAfter, "?", false},  {smAt, "CRLF", false},
      {smAt, "TAB", false},   {smAfter, ";", false}, {smAfter, ":", false},  {smAtTag, "b", false},
      {smBefore, "then", false}, {smAt, ",", true},
  };
  const QString native = SegmentText();
  const QString translation = native.toUpper();
  qsizetype segments = 0;
  for (auto _ : state) {
    const TVnSegmentation parsed = VnParseSegments(native, translation, rules);
    segments = parsed.Segments.size();
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["segments"] = double(segments);
}

} // namespace

BENCHMARK(BM_ParseSegments)->Unit(benchmark::kMillisecond);
