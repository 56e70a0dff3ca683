#include "core/VnFuzzyIndex.h"

#include "core/VnFuzzyMatch.h"

#include <algorithm>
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

// Per-thread scratch of Find: shared-trigram counts per id (all zero between
// calls) and the ids touched.
struct TFuzzyScratch {
  std::vector<std::uint16_t> Counts;
  std::vector<std::uint32_t> Touched;
  std::vector<std::uint32_t> Order;
  std::vector<std::uint32_t> BucketStart;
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
  for (const std::uint64_t gram : FuzzyTrigrams(normalized))
    FPostings[gram].push_back(id);
}

void TVnFuzzyIndex::Remove(std::uint32_t id) {
  if (id < FLengths.size())
    FLengths[id] = 0;
}

void TVnFuzzyIndex::Clear() {
  FLengths.clear();
  FPostings.clear();
}

void TVnFuzzyIndex::Squeeze() {
  FLengths.shrink_to_fit();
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
  const std::uint32_t distinct = std::uint32_t(std::min<std::size_t>(grams.size(), 0xFFFF));
  thread_local TFuzzyScratch scratch;
  scratch.Counts.resize(std::max(scratch.Counts.size(), FLengths.size()), 0);
  scratch.Touched.clear();
  qint64 longestSeen = length;
  for (const std::uint64_t gram : grams) {
    const auto found = FPostings.find(gram);
    if (found == FPostings.end())
      continue;
    for (const std::uint32_t id : found->second) {
      const qint64 candidateLength = qint64(FLengths[id]) - 1;
      if (candidateLength < shortest || candidateLength > longest)
        continue; // also skips removed ids (length -1)
      if (scratch.Counts[id]++ == 0) {
        scratch.Touched.push_back(id);
        longestSeen = std::max(longestSeen, candidateLength);
      }
    }
  }

  // Candidates ordered by shared trigrams, most first (a counting sort).
  scratch.BucketStart.assign(distinct + 2, 0);
  for (const std::uint32_t id : scratch.Touched)
    ++scratch.BucketStart[distinct - std::min<std::uint32_t>(scratch.Counts[id], distinct) + 1];
  for (std::size_t i = 1; i < scratch.BucketStart.size(); ++i)
    scratch.BucketStart[i] += scratch.BucketStart[i - 1];
  scratch.Order.resize(scratch.Touched.size());
  for (const std::uint32_t id : scratch.Touched)
    scratch.Order[scratch.BucketStart[distinct - std::min<std::uint32_t>(scratch.Counts[id], distinct)]++] = id;

  int scored = 0;
  for (const std::uint32_t id : scratch.Order) {
    const int needed = hits.size() == maxHits ? hits.back().Score + 1 : threshold;
    // Each edit destroys at most three of the query's trigrams.
    const std::uint32_t missing = distinct - std::min<std::uint32_t>(scratch.Counts[id], distinct);
    const int fewestEdits = int((missing + 2) / 3);
    if (needed > 100 || VnFuzzyDistanceScore(fewestEdits, int(longestSeen)) < needed || scored == scoreLimit)
      break; // later candidates share no more trigrams: none can do better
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
