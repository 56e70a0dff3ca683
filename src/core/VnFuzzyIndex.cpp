#include "core/VnFuzzyIndex.h"

#include "core/VnFuzzyMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marks the ends, so that a text's first and last characters form trigrams
// of their own and texts of one or two characters are indexed too.
constexpr char16_t kFuzzyEdge = 0x0001;

// The distinct trigrams of a normalised text, each packed into 48 bits.
std::vector<std::uint64_t> FuzzyTrigrams(QStringView normalized) {
  std::vector<std::uint64_t> grams;
  if (normalized.isEmpty())
    return grams;
  const qsizetype n = normalized.size() + 2;
  const auto unitAt = [&](qsizetype i) -> std::uint64_t {
    return (i == 0 || i == n - 1) ? kFuzzyEdge : normalized[i - 1].unicode();
  };
  grams.reserve(std::size_t(n));
  for (qsizetype i = 0; i + 2 < n; ++i)
    grams.push_back(unitAt(i) << 32 | unitAt(i + 1) << 16 | unitAt(i + 2));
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

std::uint64_t FuzzyKey(int lengthClass, std::uint64_t gram) { return std::uint64_t(lengthClass) << 48 | gram; }

// The postings one query counts at most. Lists are counted rarest first:
// rare trigrams tell texts apart, while the commonest (" th", "the") sit in
// most texts and would cost the most to count. Every class counts its rarest
// kFuzzyAlwaysCounted lists whatever the budget.
constexpr std::size_t kFuzzyPostingBudget = 300000;
constexpr std::uint32_t kFuzzyAlwaysCounted = 3;

// Per-thread scratch of Find: shared-trigram counts per id (all zero between
// calls) and the ids touched.
struct TFuzzyList {
  const std::vector<std::uint32_t> *Ids;
  int LengthClass;
};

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
  for (const std::uint64_t gram : FuzzyTrigrams(normalized))
    FPostings[FuzzyKey(lengthClass, gram)].push_back(id);
}

void TVnFuzzyIndex::Remove(std::uint32_t id) {
  if (id < FLengths.size())
    FLengths[id] = 0;
}

void TVnFuzzyIndex::Clear() {
  FLengths.clear();
  FClasses.clear();
  FClassSizes.clear();
  FPostings.clear();
}

void TVnFuzzyIndex::Squeeze() {
  FLengths.shrink_to_fit();
  FClasses.shrink_to_fit();
  for (auto &posting : FPostings)
    posting.second.shrink_to_fit();
}

bool TVnFuzzyIndex::Contains(std::uint32_t id) const { return id < FLengths.size() && FLengths[id] != 0; }

std::size_t TVnFuzzyIndex::MemoryBytes() const {
  std::size_t bytes = FLengths.capacity() * sizeof(std::uint32_t);
  for (const auto &posting : FPostings)
    bytes += posting.second.capacity() * sizeof(std::uint32_t) + 48;
  return bytes;
}

QList<TVnFuzzyHit> TVnFuzzyIndex::Find(QStringView query, int threshold, int maxHits,
                                       const std::function<QString(std::uint32_t)> &textOf, int scoreLimit) const {
  QList<TVnFuzzyHit> hits;
  const QString normalized = VnFuzzyNormalize(query);
  if (normalized.isEmpty() || maxHits <= 0 || FLengths.empty())
    return hits;
  threshold = std::clamp(threshold, 0, 100);
  const qint64 length = normalized.size();
  // Lengths whose difference alone already costs more than the threshold allows.
  const qint64 shortest = length - VnFuzzyAllowedDistance(int(length), threshold);
  const qint64 longest = threshold > 0 ? length * 200 / (2 * threshold - 1) : std::numeric_limits<qint64>::max();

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
      const auto found = FPostings.find(FuzzyKey(lengthClass, gram));
      if (found != FPostings.end()) {
        scratch.Lists.push_back({&found->second, lengthClass});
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
