#pragma once

// A TMX memory held in memory: its units, found by exact text through a hash
// and by likeness through a trigram index, for one language pair at a time.

#include "core/VnFuzzyIndex.h"
#include "core/VnTmx.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

/// One translation offered for a looked-up text.
struct TVnTmxCandidate {
  QString Text;
  int Match = 0; ///< 100 identical source text, below 100 similar (VnFuzzyScore)
  bool operator==(const TVnTmxCandidate &) const = default;
};

/// The units of one memory file and the indexes that answer lookups and stores.
class TVnTmxMemory {
public:
  /// Replaces the whole content; the memory counts as unchanged.
  void Assign(TVnTmxDocument document);
  const TVnTmxDocument &Document() const { return FDocument; }

  /// The pair lookups serve. Codes match as VnTmxLanguageMatches says.
  void SetPair(const QString &source, const QString &target);

  /// Translations of `text` into the target language: those of identical
  /// source texts (100) when there are any, else of similar ones scoring at
  /// least `threshold`, best first; each translation once, at most `count`.
  /// None for an empty text.
  QList<TVnTmxCandidate> Lookup(const QString &text, int threshold, int count);

  /// Stores a translation. A unit with a variant serving `source` (as
  /// VnTmxLanguageMatches says: "en" serves "en-US") that holds `native` and
  /// that has a `target` variant (the same code in any spelling) gets that
  /// variant's text replaced; else the first unit with that source text gets
  /// a `target` variant; else a new unit is added. Returns whether anything
  /// changed. `now` dates new and changed variants.
  bool Store(const QString &native, const QString &translation, const QString &source, const QString &target,
             const QDateTime &now);

  /// True when stores changed the content since Assign or MarkSaved.
  bool Dirty() const { return FDirty; }
  void MarkSaved() { FDirty = false; }

private:
  struct TDoc {
    std::uint32_t Unit;
    std::uint32_t Variant;
  };

  void BuildPairIndex();
  void BuildFuzzyIndex();
  void IndexUnitForPair(std::uint32_t unit);
  void AddDoc(std::uint32_t unit, std::uint32_t variant);
  bool UnitHasPairTarget(const TVnTmxUnit &unit) const;
  void BuildStoreIndex(const QString &primary);
  void IndexStoredText(std::uint32_t unit, const TVnTmxVariant &variant);
  std::uint32_t FindStoreUnit(const QString &native, const QString &source, const QString &target,
                              bool &hasTarget);
  void AfterChange(std::uint32_t unit, std::uint32_t variant, bool replaced);
  QString DocText(std::uint32_t id) const;

  TVnTmxDocument FDocument;
  bool FDirty = false;

  // The pair's index: every variant in the source language of a unit that
  // has a variant in the target language is one document.
  QString FSource, FTarget;
  bool FPairStale = true;
  std::vector<TDoc> FDocs;
  std::vector<bool> FUnitIndexed;
  std::unordered_multimap<std::size_t, std::uint32_t> FExact; // text hash -> group
  std::vector<std::vector<std::uint32_t>> FExactGroups;        // documents of one text, in order
  TVnFuzzyIndex FFuzzy;
  bool FFuzzyBuilt = false;

  // Texts of the variants of one language (all its countries) by unit, for stores.
  QString FStoreKey;
  bool FStoreIndexBuilt = false;
  std::unordered_multimap<std::size_t, std::uint32_t> FStoreUnits; // text hash -> unit
};
