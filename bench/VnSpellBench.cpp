// Spell-checking a 5,000-character translation with the system en_US
// dictionary (ordinary prose, and made-up words that are all misspelt):
// directly, and through the worker from hand-over to result (the delay before
// an editor shows its marks). Each should take at most 200 ms.

#include "tools/VnHunspell.h"
#include "tools/VnSpellCheckThread.h"
#include "tools/VnWordSplitter.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

const QStringList kBenchDictionaries{QStringLiteral("/usr/share/hunspell/")};

/// Ordinary prose with a misspelt word in about every tenth, 5,000 units long.
QString SpellBenchText() {
  const QString sentence = QStringLiteral(
      "The quick brown fox jumps over the lazy dog, and the translatr doesn't mind "
      "checking every sentense of the user's documentation twice. ");
  QString text;
  while (text.size() < 5000)
    text += sentence;
  text.truncate(5000);
  return text;
}

/// The worst case: 5,000 units of made-up words, every one misspelt.
QString SpellBenchNonsense() {
  QString text;
  quint32 seed = 12345;
  while (text.size() < 5000) {
    seed = seed * 1103515245u + 12345u;
    const int length = 3 + int(seed >> 28) % 8;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += QChar(u'a' + int(seed >> 24) % 26);
    }
    text += QLatin1Char(' ');
  }
  text.truncate(5000);
  return text;
}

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
