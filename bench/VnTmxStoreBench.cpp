// The TMX memory at the sizes the program meets: opening a memory file of
// 100,000 units (read, parsed and indexed for the pair; at most a second),
// the five best translations of a text in a memory of 1,000,000 units,
// identical and similar texts (at most 20 ms each; the resident memory is
// reported), and storing 100,000 rows in four languages with one write of
// the file at the end (at most 10 s).
//
// Sentences are made of a generated vocabulary, words drawn with a skewed
// frequency as in real text, so that common trigrams are common and lookups
// meet long posting lists, as they would in a real memory.

#include "VnBenchFiles.h"
#include "VnProcessMemory.h"

#include "VnTmxStoreSession.h"

#include "core/VnFuzzyMatch.h"
#include "core/VnTmx.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

namespace {

// A vocabulary of pronounceable words and sentences drawn from it.
class TTmxSentences {
public:
  explicit TTmxSentences(unsigned seed) : FRandom(seed) {
    static const char *const onsets[] = {"b", "c", "d", "f",  "g",  "h",  "l",  "m",  "n",  "p",  "r",  "s",
                                         "t", "v", "w", "st", "tr", "pr", "ch", "sh", "th", "cl", "fl", "gr"};
    static const char *const vowels[] = {"a", "e", "i", "o", "u", "ea", "ou", "ai", "ie"};
    static const char *const codas[] = {"", "", "n", "r", "s", "t", "l", "nd", "ng", "ck", "st"};
    std::uniform_int_distribution<int> syllables(1, 3);
    while (FWords.size() < 4000) {
      QString word;
      for (int s = syllables(FRandom); s > 0; --s)
        word += QLatin1String(onsets[FRandom() % std::size(onsets)]) +
                QLatin1String(vowels[FRandom() % std::size(vowels)]) +
                QLatin1String(codas[FRandom() % std::size(codas)]);
      FWords.append(word);
    }
  }

  // Word i is drawn with a weight of 1 / (i + 1): a few words are everywhere.
  const QString &Word() {
    const double u = std::uniform_real_distribution<double>(0, 1)(FRandom);
    const auto index = qsizetype(std::pow(double(FWords.size()), u)) - 1;
    return FWords[std::clamp<qsizetype>(index, 0, FWords.size() - 1)];
  }

  QString Sentence() {
    static const char *const ends[] = {".", ".", ".", "?", "!", ":", "..."};
    const int words = std::uniform_int_distribution<int>(3, 14)(FRandom);
    QString sentence;
    for (int i = 0; i < words; ++i)
      sentence += (i ? QStringLiteral(" ") : QString()) + Word();
    sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1String(ends[FRandom() % std::size(ends)]);
  }

  // A sentence like `sentence`: one word replaced, or one dropped, or the end changed.
  QString Variation(const QString &sentence) {
    QStringList words = sentence.split(QLatin1Char(' '));
    switch (FRandom() % 3) {
    case 0: words[qsizetype(FRandom() % words.size())] = Word(); break;
    case 1:
      if (words.size() > 3)
        words.removeAt(qsizetype(FRandom() % words.size()));
      break;
    default: words.last() += QLatin1Char('?'); break;
    }
    return words.join(QLatin1Char(' '));
  }

  static QString Translation(const QString &sentence) {
    QString translated = sentence;
    std::reverse(translated.begin(), translated.end());
    return QStringLiteral("DE ") + translated;
  }

private:
  std::mt19937 FRandom;
  QStringList FWords;
};

TVnTmxDocument TmxBenchMemory(int units, TTmxSentences &sentences) {
  TVnTmxDocument memory;
  memory.SetHeaderAttribute(QStringLiteral("srclang"), QStringLiteral("en-US"));
  memory.Units.reserve(units);
  const QString en = QStringLiteral("en-US"), de = QStringLiteral("de-DE");
  for (int i = 0; i < units; ++i) {
    const QString sentence = sentences.Sentence();
    TVnTmxUnit unit;
    unit.Variants = {{en, sentence, {}, {}, {}, {}},
                     {de, TTmxSentences::Translation(sentence), {}, {}, {}, {}}};
    memory.Units.append(std::move(unit));
  }
  return memory;
}

void BM_TmxOpen100k(benchmark::State &state) {
  TTmxSentences sentences(7);
  const QString file = VnBenchFilePath(QStringLiteral("100k.tmx"));
  VnTmxWriteFile(TmxBenchMemory(100000, sentences), file);
  for (auto _ : state) {
    TVnTmxStoreSession session;
    session.Setup(file, QStringLiteral("en"), QStringLiteral("de"));
    if (session.Open() != 0)
      state.SkipWithError(session.Text(-3).toUtf8().constData());
    // The first lookup builds the pair's indexes: part of opening.
    benchmark::DoNotOptimize(session.Lookup(QStringLiteral("Open the file")));
  }
  state.counters["megabytes"] = double(QFile(file).size()) / (1 << 20);
}
BENCHMARK(BM_TmxOpen100k)->Unit(benchmark::kMillisecond)->Iterations(3);

struct TTmxBigMemory {
  TVnTmxMemory Memory;
  QStringList Exact, Similar;
  double RssBefore = 0, RssUnits = 0, RssAfter = 0;
};

TTmxBigMemory &BigMemory() {
  static TTmxBigMemory *big = [] {
    auto *made = new TTmxBigMemory;
    made->RssBefore = double(VnProcessStatusKilobytes("VmRSS:")) / 1024;
    TTmxSentences sentences(11);
    TVnTmxDocument memory = TmxBenchMemory(1000000, sentences);
    for (int i = 0; i < 1000; ++i) {
      const QString &source = memory.Units[qsizetype(i) * 997].Variants[0].Text;
      made->Exact.append(source);
      made->Similar.append(i % 4 == 3 ? sentences.Sentence() : sentences.Variation(source));
    }
    made->Memory.Assign(std::move(memory));
    made->RssUnits = double(VnProcessStatusKilobytes("VmRSS:")) / 1024;
    made->Memory.SetPair(QStringLiteral("en"), QStringLiteral("de"));
    made->Memory.Lookup(QStringLiteral("build the indexes"), 70, 5);
    made->RssAfter = double(VnProcessStatusKilobytes("VmRSS:")) / 1024;
    return made;
  }();
  return *big;
}

void TmxLookupBench(benchmark::State &state, bool similar) {
  TTmxBigMemory &big = BigMemory();
  const QStringList &queries = similar ? big.Similar : big.Exact;
  qsizetype next = 0;
  double found = 0;
  for (auto _ : state) {
    const QList<TVnTmxCandidate> candidates = big.Memory.Lookup(queries[next++ % queries.size()], 70, 5);
    found += double(candidates.size());
  }
  state.counters["candidates_per_query"] = found / double(state.iterations());
  state.counters["rss_mb"] = double(VnProcessStatusKilobytes("VmRSS:")) / 1024;
  state.counters["memory_mb"] = big.RssAfter - big.RssBefore;
  state.counters["units_mb"] = big.RssUnits - big.RssBefore;
}

void BM_TmxLookupExact1M(benchmark::State &state) {
  TmxLookupBench(state, false);
}
BENCHMARK(BM_TmxLookupExact1M)->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_TmxLookupSimilar1M(benchmark::State &state) {
  TmxLookupBench(state, true);
}
BENCHMARK(BM_TmxLookupSimilar1M)->Unit(benchmark::kMillisecond)->Iterations(1000);

// How often the index finds the best score a full scan of all million texts
// finds (the index counts the rarest trigrams of a query first and scores a
// limited number of candidates, so it may miss one).
void BM_TmxLookupRecall1M(benchmark::State &state) {
  TTmxBigMemory &big = BigMemory();
  const QList<TVnTmxUnit> &units = big.Memory.Document().Units;
  int same = 0, asked = 0;
  for (auto _ : state) {
    const QString &query = big.Similar[asked++ % big.Similar.size()];
    const QString normalized = VnFuzzyNormalize(query);
    int best = -1;
    for (const TVnTmxUnit &unit : units) {
      const QString &text = unit.Variants[0].Text;
      best = std::max(
          best, VnFuzzyScoreNormalized(query, normalized, text, VnFuzzyNormalize(text), std::max(best, 70)));
    }
    const QList<TVnTmxCandidate> found = big.Memory.Lookup(query, 70, 5);
    same += (found.isEmpty() ? -1 : found[0].Match) == best;
  }
  state.counters["best_found_percent"] = 100.0 * same / asked;
}
BENCHMARK(BM_TmxLookupRecall1M)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TmxStore100kRows4Languages(benchmark::State &state) {
  TTmxSentences sentences(13);
  QStringList rows;
  for (int i = 0; i < 100000; ++i)
    rows.append(sentences.Sentence());
  const QString file = VnBenchFilePath(QStringLiteral("stored.tmx"));
  for (auto _ : state) {
    QFile::remove(file);
    TVnTmxStoreSession session;
    session.Setup(file, QStringLiteral("en"), QStringLiteral("de"));
    session.Open();
    for (const char *language : {"de", "fr", "it", "es"})
      for (const QString &row : rows)
        session.Store(row, QLatin1String(language) + row, QStringLiteral("en"), QLatin1String(language));
    if (session.Close() != 0)
      state.SkipWithError("the memory was not written");
  }
  state.counters["megabytes"] = double(QFile(file).size()) / (1 << 20);
}
BENCHMARK(BM_TmxStore100kRows4Languages)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
