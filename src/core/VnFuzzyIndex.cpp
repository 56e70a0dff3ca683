#include "core/VnFuzzyIndex.h"

#include "core/VnFuzzyMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marks the ends, so that a text's first and last characters form trigrams
// of their own and texts of one or two characters are indexed too.
constexpr char16_t kFuzzyEdge = 0x0001;

// Calls `use` with each trigram of a normalised text in order, packed into
// 48 bits; an empty text has none.
template <typename TUse> void FuzzyForEachTrigram(QStringView normalized, TUse use) {
  if (normalized.isEmpty())
    return;
  const qsizetype n = normalized.size() + 2;
  const auto unitAt = [&](qsizetype i) -> std::uint64_t {
    return (i == 0 || i == n - 1) ? kFuzzyEdge : normalized[i - 1].unicode();
  };
  for (qsizetype i = 0; i + 2 < n; ++i)
    use(unitAt(i) << 32 | unitAt(i + 1) << 16 | unitAt(i + 2));
}

// The distinct trigrams of a normalised text.
std::vector<std::uint64_t> FuzzyTrigrams(QStringView normalized) {
  std::vector<std::uint64_t> grams;
  grams.reserve(std::size_t(normalized.size()) + 2);
  FuzzyForEachTrigram(normalized, [&](std::uint64_t gram) { grams.push_back(gram); });
  std::sort(grams.begin(), grams.end());
  grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
  return grams;
}

// Texts fall into classes of similar length, each class 10 % longer than the
// one before: a query visits only the classes its threshold can reach, and
// postings of texts far too short or long are never read.
int FuzzyLengthClass(qint64 length) {
  if (length < 8)
    return 0;
  return 1 + int(std::log(double(length) / 8.0) / std::log(1.1));
}

std::uint64_t FuzzyKey(int lengthClass, std::uint64_t gram) {
  return std::uint64_t(lengthClass) << 48 | gram;
}

// The postings one query counts at most. Lists are counted rarest first:
// rare trigrams tell texts apart, while the commonest (" th", "the") sit in
// most texts and would cost the most to count. Every class counts its rarest
// kFuzzyAlwaysCounted lists whatever the budget.
constexpr std::size_t kFuzzyPostingBudget = 300000;
constexpr std::uint32_t kFuzzyAlwaysCounted = 3;

// A postings list a query counts, with the length class it belongs to.
struct TFuzzyList {
  const std::vector<std::uint32_t> *Ids;
  int LengthClass;
};

// Per-thread scratch of Find: shared-trigram counts per id (all zero between
// calls), the ids touched, and their order.
struct TFuzzyScratch {
  std::vector<std::uint8_t> Counts;
  std::vector<std::uint32_t> Touched;
  std::vector<std::uint32_t> Order;
  std::vector<std::uint32_t> BucketStart;
  std::vector<TFuzzyList> Lists;
};

void FuzzyInsertHit(QList<TVnFuzzyHit> &hits, TVnFuzzyHit hit, int maxHits) {
  const auto at = std::find_if(hits.begin(), hits.end(), [&](const TVnFuzzyHit &h) {
    return h.Score < hit.Score || (h.Score == hit.Score && h.Id > hit.Id);
  });
  hits.insert(at, hit);
  if (hits.size() > maxHits)
    hits.removeLast();
}

} // namespace

void TVnFuzzyIndex::Add(std::uint32_t id, QStringView text) {
  const QString normalized = VnFuzzyNormalize(text);
  if (FLengths.size() <= id)
    FLengths.resize(std::size_t(id) + 1, 0);
  FLengths[id] = std::uint32_t(normalized.size()) + 1;
  const int lengthClass = FuzzyLengthClass(normalized.size());
  if (FClasses.size() <= id)
    FClasses.resize(std::size_t(id) + 1, 0);
  FClasses[id] = std::uint8_t(lengthClass);
  if (FClassSizes.size() <= std::size_t(lengthClass))
    FClassSizes.resize(std::size_t(lengthClass) + 1, 0);
  ++FClassSizes[std::size_t(lengthClass)];
  // A trigram twice in one text lands twice in a row in its list: kept once.
  FuzzyForEachTrigram(normalized, [&](std::uint64_t gram) {
    std::vector<std::uint32_t> &ids = ListFor(FuzzyKey(lengthClass, gram));
    if (ids.empty() || ids.back() != id)
      ids.push_back(id);
  });
}

void TVnFuzzyIndex::Remove(std::uint32_t id) {
  if (id < FLengths.size())
    FLengths[id] = 0;
}

void TVnFuzzyIndex::Clear() {
  FLengths.clear();
  FClasses.clear();
  FClassSizes.clear();
  FKeys.clear();
  FSlots.clear();
  FLists.clear();
}

void TVnFuzzyIndex::Squeeze() {
  FLengths.shrink_to_fit();
  FClasses.shrink_to_fit();
  for (std::vector<std::uint32_t> &ids : FLists)
    ids.shrink_to_fit();
}

namespace {

constexpr std::uint64_t kFuzzyUsed = std::uint64_t(1) << 63; // keys use 56 bits

// Every bit of the key must reach the low bits the mask keeps (a finaliser
// that mixes all 64 bits).
std::size_t FuzzySlotOf(std::uint64_t key, std::size_t mask) {
  key ^= key >> 30;
  key *= 0xBF58476D1CE4E5B9ull;
  key ^= key >> 27;
  key *= 0x94D049BB133111EBull;
  key ^= key >> 31;
  return std::size_t(key) & mask;
}

} // namespace

void TVnFuzzyIndex::Grow() {
  const std::size_t capacity = FKeys.empty() ? 1024 : FKeys.size() * 2;
  std::vector<std::uint64_t> keys(capacity, 0);
  std::vector<std::uint32_t> listOf(capacity, 0);
  for (std::size_t i = 0; i < FKeys.size(); ++i) {
    if (!FKeys[i])
      continue;
    std::size_t at = FuzzySlotOf(FKeys[i] & ~kFuzzyUsed, capacity - 1);
    while (keys[at])
      at = (at + 1) & (capacity - 1);
    keys[at] = FKeys[i];
    listOf[at] = FSlots[i];
  }
  FKeys.swap(keys);
  FSlots.swap(listOf);
}

std::vector<std::uint32_t> &TVnFuzzyIndex::ListFor(std::uint64_t key) {
  if ((FLists.size() + 1) * 2 > FKeys.size())
    Grow();
  const std::size_t mask = FKeys.size() - 1;
  for (std::size_t at = FuzzySlotOf(key, mask);; at = (at + 1) & mask) {
    if (FKeys[at] == (key | kFuzzyUsed))
      return FLists[FSlots[at]];
    if (!FKeys[at]) {
      FKeys[at] = key | kFuzzyUsed;
      FSlots[at] = std::uint32_t(FLists.size());
      return FLists.emplace_back();
    }
  }
}

const std::vector<std::uint32_t> *TVnFuzzyIndex::FindList(std::uint64_t key) const {
  if (FKeys.empty())
    return nullptr;
  const std::size_t mask = FKeys.size() - 1;
  for (std::size_t at = FuzzySlotOf(key, mask);; at = (at + 1) & mask) {
    if (FKeys[at] == (key | kFuzzyUsed))
      return &FLists[FSlots[at]];
    if (!FKeys[at])
      return nullptr;
  }
}

bool TVnFuzzyIndex::Contains(std::uint32_t id) const {
  return id < FLengths.size() && FLengths[id] != 0;
}

std::size_t TVnFuzzyIndex::MemoryBytes() const {
  std::size_t bytes = FLengths.capacity() * sizeof(std::uint32_t);
  bytes += FKeys.capacity() * sizeof(std::uint64_t) + FSlots.capacity() * sizeof(std::uint32_t);
  for (const std::vector<std::uint32_t> &ids : FLists)
    bytes += ids.capacity() * sizeof(std::uint32_t) + sizeof(ids);
  return bytes;
}

QList<TVnFuzzyHit> TVnFuzzyIndex::Find(QStringView query, int threshold, int maxHits,
                                       const std::function<QString(std::uint32_t)> &textOf,
                                       int scoreLimit) const {
  QList<TVnFuzzyHit> hits;
  const QString normalized = VnFuzzyNormalize(query);
  if (normalized.isEmpty() || maxHits <= 0 || FLengths.empty())
    return hits;
  threshold = std::clamp(threshold, 0, 100);
  const qint64 length = normalized.size();
  // Lengths whose difference alone already costs more than the threshold allows.
  const qint64 shortest = length - VnFuzzyAllowedDistance(int(length), threshold);
  const qint64 longest =
      threshold > 0 ? length * 200 / (2 * threshold - 1) : std::numeric_limits<qint64>::max();

  const std::vector<std::uint64_t> grams = FuzzyTrigrams(normalized);
  thread_local TFuzzyScratch scratch;
  scratch.Counts.resize(std::max(scratch.Counts.size(), FLengths.size()), 0);
  scratch.Touched.clear();
  // How many of the query's trigrams were counted in each class: a text
  // missing m of them needs at least m / 3 edits. Trigrams of the query that
  // no text of a class has are missing from each of its texts.
  const int firstClass = FuzzyLengthClass(std::max<qint64>(shortest, 0));
  const int lastClass = std::min<int>(FuzzyLengthClass(longest), int(FClassSizes.size()) - 1);
  std::vector<std::uint32_t> counted(FClassSizes.size(), 0), taken(FClassSizes.size(), 0);
  scratch.Lists.clear();
  for (int lengthClass = firstClass; lengthClass <= lastClass; ++lengthClass) {
    if (FClassSizes[std::size_t(lengthClass)] == 0)
      continue;
    std::uint32_t present = 0;
    for (const std::uint64_t gram : grams) {
      if (const std::vector<std::uint32_t> *ids = FindList(FuzzyKey(lengthClass, gram))) {
        scratch.Lists.push_back({ids, lengthClass});
        ++present;
      }
    }
    counted[std::size_t(lengthClass)] = std::uint32_t(grams.size()) - present;
  }
  std::sort(scratch.Lists.begin(), scratch.Lists.end(),
            [](const TFuzzyList &a, const TFuzzyList &b) { return a.Ids->size() < b.Ids->size(); });
  std::size_t spent = 0;
  for (const TFuzzyList &list : scratch.Lists) {
    const auto lengthClass = std::size_t(list.LengthClass);
    if (spent >= kFuzzyPostingBudget && taken[lengthClass] >= kFuzzyAlwaysCounted)
      continue;
    spent += list.Ids->size();
    ++taken[lengthClass];
    ++counted[lengthClass];
    const bool edge = list.LengthClass == firstClass || list.LengthClass == lastClass;
    for (const std::uint32_t id : *list.Ids) {
      if (edge) {
        const qint64 candidateLength = qint64(FLengths[id]) - 1;
        if (candidateLength < shortest || candidateLength > longest)
          continue;
      }
      std::uint8_t &count = scratch.Counts[id];
      if (count == 0)
        scratch.Touched.push_back(id);
      count += count != 0xFF;
    }
  }
  const std::uint32_t mostCounted = counted.empty() ? 0 : *std::max_element(counted.begin(), counted.end());
  qint64 longestSeen = length;

  // Candidates ordered by counted trigrams missed, fewest first (a counting sort).
  const auto missingOf = [&](std::uint32_t id) -> std::uint32_t {
    const std::uint32_t of = counted[FClasses[id]];
    const std::uint32_t shared = scratch.Counts[id];
    // A saturated count says only "many": assume none missing, which keeps the bound safe.
    return shared == 0xFF ? 0 : of - std::min(shared, of);
  };
  scratch.BucketStart.assign(mostCounted + 2, 0);
  for (const std::uint32_t id : scratch.Touched) {
    ++scratch.BucketStart[missingOf(id) + 1];
    longestSeen = std::max(longestSeen, qint64(FLengths[id]) - 1);
  }
  for (std::size_t i = 1; i < scratch.BucketStart.size(); ++i)
    scratch.BucketStart[i] += scratch.BucketStart[i - 1];
  scratch.Order.resize(scratch.Touched.size());
  for (const std::uint32_t id : scratch.Touched)
    scratch.Order[scratch.BucketStart[missingOf(id)]++] = id;

  int scored = 0;
  for (const std::uint32_t id : scratch.Order) {
    const int needed = hits.size() == maxHits ? hits.back().Score + 1 : threshold;
    if (FLengths[id] == 0)
      continue; // removed
    // Each edit destroys at most three of the query's trigrams.
    const int fewestEdits = int((missingOf(id) + 2) / 3);
    if (needed > 100 || VnFuzzyDistanceScore(fewestEdits, int(longestSeen)) < needed || scored == scoreLimit)
      break; // later candidates miss no fewer trigrams: none can do better
    const qint64 candidateLength = qint64(FLengths[id]) - 1;
    if (VnFuzzyDistanceScore(fewestEdits, int(std::max(length, candidateLength))) < needed)
      continue;
    ++scored;
    const QString text = textOf(id);
    const int score = VnFuzzyScoreNormalized(query, normalized, text, VnFuzzyNormalize(text), needed);
    if (score >= 0)
      FuzzyInsertHit(hits, {id, score}, maxHits);
  }
  for (const std::uint32_t id : scratch.Touched)
    scratch.Counts[id] = 0;
  return hits;
}
