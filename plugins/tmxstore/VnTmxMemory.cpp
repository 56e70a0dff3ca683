#include "VnTmxMemory.h"

#include "core/VnTmxLanguage.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr std::uint32_t kNoUnit = std::numeric_limits<std::uint32_t>::max();

std::size_t TmxTextHash(const QString &text) {
  return std::size_t(qHash(text));
}

// The language part of a code in key form ("en" of "en_US").
QString TmxPrimaryKey(const QString &code) {
  const QString key = VnTmxLanguageKey(code);
  const qsizetype dash = key.indexOf(QLatin1Char('-'));
  return dash < 0 ? key : key.left(dash);
}

// Answers a language question once per code as written: a memory of a
// million units has a handful of codes.
template <typename TTest> class TTmxLanguageCache {
public:
  explicit TTmxLanguageCache(TTest test) : FTest(std::move(test)) {}
  bool operator()(const QString &code) {
    const auto found = FAnswers.constFind(code);
    if (found != FAnswers.constEnd())
      return *found;
    return *FAnswers.insert(code, FTest(code));
  }

private:
  TTest FTest;
  QHash<QString, bool> FAnswers;
};

// The first variant of `unit` in the language `key` (VnTmxLanguageKey form).
template <typename TSame> int TmxVariantIn(const TVnTmxUnit &unit, TSame &same) {
  for (qsizetype i = 0; i < unit.Variants.size(); ++i)
    if (same(unit.Variants[i].Language))
      return int(i);
  return -1;
}

} // namespace

void TVnTmxMemory::Assign(TVnTmxDocument document) {
  FDocument = std::move(document);
  FDirty = false;
  FPairStale = true;
  FStoreIndexBuilt = false;
  FStoreUnits.clear();
}

void TVnTmxMemory::SetPair(const QString &source, const QString &target) {
  if (source == FSource && target == FTarget)
    return;
  FSource = source;
  FTarget = target;
  FPairStale = true;
}

QString TVnTmxMemory::DocText(std::uint32_t id) const {
  const TDoc &doc = FDocs[id];
  return FDocument.Units[doc.Unit].Variants[doc.Variant].Text;
}

bool TVnTmxMemory::UnitHasPairTarget(const TVnTmxUnit &unit) const {
  for (const TVnTmxVariant &variant : unit.Variants)
    if (VnTmxLanguageMatches(FTarget, variant.Language))
      return true;
  return false;
}

void TVnTmxMemory::AddDoc(std::uint32_t unit, std::uint32_t variant) {
  const auto id = std::uint32_t(FDocs.size());
  FDocs.push_back({unit, variant});
  const QString &text = FDocument.Units[unit].Variants[variant].Text;
  // Documents of one text form one group, in the order they were added:
  // a lookup compares the text once and reads the group from the front.
  const std::size_t hash = TmxTextHash(text);
  const auto range = FExact.equal_range(hash);
  auto group = std::find_if(range.first, range.second, [&](const auto &entry) {
    return DocText(FExactGroups[entry.second].front()) == text;
  });
  if (group != range.second) {
    FExactGroups[group->second].push_back(id);
  } else {
    FExact.emplace(hash, std::uint32_t(FExactGroups.size()));
    FExactGroups.push_back({id});
  }
  if (FFuzzyBuilt)
    FFuzzy.Add(id, text);
}

void TVnTmxMemory::BuildFuzzyIndex() {
  FFuzzy.Clear();
  for (std::uint32_t id = 0; id < FDocs.size(); ++id)
    FFuzzy.Add(id, DocText(id));
  FFuzzy.Squeeze();
  FFuzzyBuilt = true;
}

void TVnTmxMemory::IndexUnitForPair(std::uint32_t unit) {
  const TVnTmxUnit &u = FDocument.Units[unit];
  for (qsizetype v = 0; v < u.Variants.size(); ++v)
    if (VnTmxLanguageMatches(FSource, u.Variants[v].Language))
      AddDoc(unit, std::uint32_t(v));
  FUnitIndexed[unit] = true;
}

void TVnTmxMemory::BuildPairIndex() {
  FDocs.clear();
  FExact.clear();
  FExactGroups.clear();
  // Built when a text without identical ones is first looked up: a batch
  // whose texts the memory all holds never needs it.
  FFuzzy.Clear();
  FFuzzyBuilt = false;
  const qsizetype units = FDocument.Units.size();
  FUnitIndexed.assign(std::size_t(units), false);
  FDocs.reserve(std::size_t(units));
  FExact.reserve(std::size_t(units));
  TTmxLanguageCache isSource([&](const QString &code) { return VnTmxLanguageMatches(FSource, code); });
  TTmxLanguageCache isTarget([&](const QString &code) { return VnTmxLanguageMatches(FTarget, code); });
  for (qsizetype u = 0; u < units; ++u) {
    const TVnTmxUnit &unit = FDocument.Units[u];
    if (TmxVariantIn(unit, isTarget) < 0)
      continue;
    for (qsizetype v = 0; v < unit.Variants.size(); ++v)
      if (isSource(unit.Variants[v].Language))
        AddDoc(std::uint32_t(u), std::uint32_t(v));
    FUnitIndexed[std::size_t(u)] = true;
  }
  FPairStale = false;
}

QList<TVnTmxCandidate> TVnTmxMemory::Lookup(const QString &text, int threshold, int count) {
  QList<TVnTmxCandidate> candidates;
  if (text.isEmpty() || count <= 0)
    return candidates;
  if (FPairStale)
    BuildPairIndex();
  QList<TVnFuzzyHit> hits;
  const auto exact = FExact.equal_range(TmxTextHash(text));
  for (auto it = exact.first; it != exact.second && hits.isEmpty(); ++it) {
    const std::vector<std::uint32_t> &group = FExactGroups[it->second];
    if (DocText(group.front()) != text)
      continue;
    // Every document of the text, oldest first; the translations are
    // taken from them until `count` are found.
    for (std::uint32_t id : group)
      hits.append({id, 100});
  }
  // A known text is answered by its exact matches alone: a similar text's
  // translation would never be chosen over them, and a batch asking for
  // every row of a project must cost a hash probe per row, not a search.
  if (hits.isEmpty()) {
    if (!FFuzzyBuilt)
      BuildFuzzyIndex();
    const QList<TVnFuzzyHit> similar =
        FFuzzy.Find(text, threshold, 2 * count, [this](std::uint32_t id) { return DocText(id); });
    for (const TVnFuzzyHit &hit : similar)
      if (hit.Score < 100) // identical texts came from the hash already
        hits.append(hit);
  }
  for (const TVnFuzzyHit &hit : hits) {
    for (const TVnTmxVariant &variant : FDocument.Units[FDocs[hit.Id].Unit].Variants) {
      if (variant.Text.isEmpty() || !VnTmxLanguageMatches(FTarget, variant.Language))
        continue;
      const bool known = std::any_of(candidates.cbegin(), candidates.cend(),
                                     [&](const TVnTmxCandidate &c) { return c.Text == variant.Text; });
      if (!known)
        candidates.append({variant.Text, hit.Score});
      if (candidates.size() == count)
        return candidates;
    }
  }
  return candidates;
}

void TVnTmxMemory::BuildStoreIndex(const QString &primary) {
  FStoreUnits.clear();
  FStoreKey = primary;
  TTmxLanguageCache ofPrimary([&](const QString &code) { return TmxPrimaryKey(code) == primary; });
  for (qsizetype u = 0; u < FDocument.Units.size(); ++u)
    for (const TVnTmxVariant &variant : FDocument.Units[u].Variants)
      if (ofPrimary(variant.Language))
        FStoreUnits.emplace(TmxTextHash(variant.Text), std::uint32_t(u));
  FStoreIndexBuilt = true;
}

// The unit to store into: among those with a variant serving `source`
// (VnTmxLanguageMatches: a memory written with "en" takes stores from
// "en-US") that holds `native`, the first with a `target` variant, else the
// first. Target variants compare as the same code, so a store for "de-AT"
// never overwrites "de".
std::uint32_t TVnTmxMemory::FindStoreUnit(const QString &native, const QString &source, const QString &target,
                                          bool &hasTarget) {
  std::uint32_t withText = kNoUnit, withTarget = kNoUnit;
  const auto range = FStoreUnits.equal_range(TmxTextHash(native));
  for (auto it = range.first; it != range.second; ++it) {
    const TVnTmxUnit &unit = FDocument.Units[it->second];
    const bool holds = std::any_of(unit.Variants.cbegin(), unit.Variants.cend(), [&](const TVnTmxVariant &v) {
      return v.Text == native && VnTmxLanguageMatches(source, v.Language);
    });
    if (!holds)
      continue;
    withText = std::min(withText, it->second);
    const bool targeted =
        std::any_of(unit.Variants.cbegin(), unit.Variants.cend(),
                    [&](const TVnTmxVariant &v) { return VnTmxSameLanguage(target, v.Language); });
    if (targeted)
      withTarget = std::min(withTarget, it->second);
  }
  hasTarget = withTarget != kNoUnit;
  return hasTarget ? withTarget : withText;
}

// A variant stored into a unit whose language belongs to the store index's
// language is a source text for later stores, too.
void TVnTmxMemory::IndexStoredText(std::uint32_t unit, const TVnTmxVariant &variant) {
  if (FStoreIndexBuilt && TmxPrimaryKey(variant.Language) == FStoreKey)
    FStoreUnits.emplace(TmxTextHash(variant.Text), unit);
}

bool TVnTmxMemory::Store(const QString &native, const QString &translation, const QString &source,
                         const QString &target, const QDateTime &now) {
  if (native.isEmpty() || translation.isEmpty() || VnTmxSameLanguage(source, target))
    return false;
  const QString primary = TmxPrimaryKey(source);
  if (!FStoreIndexBuilt || FStoreKey != primary)
    BuildStoreIndex(primary);
  bool hasTarget = false;
  const std::uint32_t found = FindStoreUnit(native, source, target, hasTarget);
  const QString date = VnTmxDate(now);
  if (found != kNoUnit && hasTarget) {
    TVnTmxUnit &unit = FDocument.Units[found];
    for (qsizetype v = 0; v < unit.Variants.size(); ++v) {
      TVnTmxVariant &variant = unit.Variants[v];
      if (!VnTmxSameLanguage(target, variant.Language))
        continue;
      if (variant.Text == translation)
        return false;
      variant.Text = translation;
      variant.InlineXml.clear();
      variant.ChangeDate = date;
      IndexStoredText(found, variant);
      AfterChange(found, std::uint32_t(v), true);
      return true;
    }
  }
  TVnTmxVariant added;
  added.Language = VnTmxLanguageForFile(target);
  added.Text = translation;
  added.CreationDate = date;
  if (found != kNoUnit) {
    IndexStoredText(found, added);
    FDocument.Units[found].Variants.append(std::move(added));
    AfterChange(found, std::uint32_t(FDocument.Units[found].Variants.size() - 1), false);
    return true;
  }
  TVnTmxUnit unit;
  unit.CreationDate = date;
  unit.Variants.append({VnTmxLanguageForFile(source), native, date, {}, {}, {}});
  unit.Variants.append(std::move(added));
  FDocument.Units.append(std::move(unit));
  const auto index = std::uint32_t(FDocument.Units.size() - 1);
  for (const TVnTmxVariant &variant : FDocument.Units[index].Variants)
    IndexStoredText(index, variant);
  AfterChange(index, 1, false);
  return true;
}

// Keeps the pair's index in step with a store where that is cheap; a
// changed text of an indexed variant (a store in the reverse direction)
// has the index rebuilt at the next lookup.
void TVnTmxMemory::AfterChange(std::uint32_t unit, std::uint32_t variant, bool replaced) {
  FDirty = true;
  if (FPairStale)
    return;
  if (FUnitIndexed.size() <= unit)
    FUnitIndexed.resize(std::size_t(unit) + 1, false);
  const TVnTmxUnit &u = FDocument.Units[unit];
  if (VnTmxLanguageMatches(FSource, u.Variants[variant].Language)) {
    if (replaced) {
      FPairStale = true;
      return;
    }
    if (FUnitIndexed[unit]) {
      AddDoc(unit, variant);
      return;
    }
  }
  if (!FUnitIndexed[unit] && UnitHasPairTarget(u))
    IndexUnitForPair(unit);
}
