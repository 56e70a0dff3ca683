#pragma once

// Finding the texts most like a query among a million without scoring each:
// an inverted index of the character trigrams of the normalised texts, kept
// per class of similar lengths, picks candidates that share trigrams with the
// query and whose length can reach the threshold at all; candidates are then
// scored by bounded edit distance, those missing the fewest trigrams first,
// until no remaining one can do better.
//
// As good as a full scan for memories of ordinary size. In a very large
// memory a query counts its rarest trigrams first and stops at a budget of
// postings, and at most a fixed number of candidates is scored: a text whose
// likeness shows only in the commonest trigrams may then be missed (the
// benchmark measures how often the best text of a full scan is found).

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

/// One text found: the caller's id and its score (VnFuzzyScore).
struct TVnFuzzyHit {
  std::uint32_t Id = 0;
  int Score = 0;
  bool operator==(const TVnFuzzyHit &) const = default;
};

/// An index of texts under ids the caller chooses. Ids index arrays here:
/// keep them dense (0, 1, 2, ...).
class TVnFuzzyIndex {
public:
  /// How many candidates Find scores at most. Candidates come best first by
  /// trigrams missed, so the limit only matters for low thresholds over very
  /// many similar texts; it keeps a query in a large memory fast.
  static constexpr int DefaultScoreLimit = 400;

  /// Indexes `text` under `id`; an id added before must be removed first.
  void Add(std::uint32_t id, QStringView text);
  /// Forgets the text of `id` (its postings are skipped from now on).
  void Remove(std::uint32_t id);
  void Clear();
  /// Gives back the spare capacity of the postings, after adding many texts.
  void Squeeze();
  /// True when `id` holds a text.
  bool Contains(std::uint32_t id) const;

  /// The texts scoring at least `threshold` against `query`, best first (ties
  /// by id), at most `maxHits`. `textOf` gives an id's text as added. A text
  /// sharing no trigram with the query is not found.
  QList<TVnFuzzyHit> Find(QStringView query, int threshold, int maxHits,
                          const std::function<QString(std::uint32_t)> &textOf,
                          int scoreLimit = DefaultScoreLimit) const;

  /// Bytes the index holds (postings and lengths), for measuring.
  std::size_t MemoryBytes() const;

private:
  // The postings of a key (length class and trigram), created when missing.
  std::vector<std::uint32_t> &ListFor(std::uint64_t key);
  // The postings of a key; null when no text has it.
  const std::vector<std::uint32_t> *FindList(std::uint64_t key) const;
  void Grow();

  // Normalised length + 1 per id; 0: no text.
  std::vector<std::uint32_t> FLengths;
  // Length class per id, and texts per length class.
  std::vector<std::uint8_t> FClasses;
  std::vector<std::uint32_t> FClassSizes;
  // Postings lists, found through an open-addressing table of keys (a
  // million texts make millions of lookups while indexing: one probe into a
  // flat table beats a node-based map). FKeys holds key | kUsed per slot, 0
  // when free; FSlots the list's index.
  std::vector<std::uint64_t> FKeys;
  std::vector<std::uint32_t> FSlots;
  std::vector<std::vector<std::uint32_t>> FLists;
};
