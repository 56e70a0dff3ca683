// Spell-checking a 5,000-character translation with the system en_US
// dictionary (ordinary prose, and made-up words that are all misspelt):
// directly, and through the worker from hand-over to result (the delay before
// an editor shows its marks). Each should take at most 200 ms.

#include "tools/VnHunspell.h"
#include "tools/VnSpellCheckThread.h"
#include "tools/VnWordSplitter.h"

#include "VnSpellBenchTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

void BM_SpellCheckText(benchmark::State &state) {
  THunspell speller(kBenchDictionaries);
  if (speller.SelectLanguage(QStringLiteral("en")).isEmpty()) {
    state.SkipWithError("no en_US dictionary");
    return;
  }
  const QString text = state.range(0) ? SpellBenchNonsense() : SpellBenchText();
  state.counters["words"] = double(VnSpellableWords(text).size());
  for (auto _ : state) {
    int misspelt = 0;
    for (const TVnSpellWord &word : VnSpellableWords(text))
      misspelt += speller.IsMisspelled(word.Word) ? 1 : 0;
    benchmark::DoNotOptimize(misspelt);
    if (misspelt == 0)
      state.SkipWithError("nothing was misspelt");
    state.counters["misspelt"] = misspelt;
  }
}
BENCHMARK(BM_SpellCheckText)->ArgName("nonsense")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpellCheckThroughTheWorker(benchmark::State &state) {
  TSpellCheckThread thread(kBenchDictionaries);
  int results = 0;
  const quint64 editor = thread.AddEditor([&results](const TVnSpellResult &) { ++results; });
  const QString text = SpellBenchText();
  thread.Check(editor, QStringLiteral("en"), QStringLiteral("warm")); // loads the dictionary
  while (results == 0)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  for (auto _ : state) {
    const int before = results;
    thread.Check(editor, QStringLiteral("en"), text);
    while (results == before)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
}
BENCHMARK(BM_SpellCheckThroughTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
