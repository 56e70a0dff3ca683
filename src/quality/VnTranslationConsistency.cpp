/*
 * Keeps a hash table from each native text to its first translation. Consistent inserts a text the
 * first time it sees it and compares translations on later calls. Slots hold a tag and an index
 * into FEntries. Linear probing stops at the first empty slot, and the table doubles before an
 * insertion could make it more than half full, so a probe always ends.
 */
#include "quality/VnTranslationConsistency.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

namespace {

constexpr std::size_t kSmallestTable = 16;

std::size_t HashOf(const QString &text) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char *>(text.constData()), std::size_t(text.size()) * sizeof(QChar)));
}

// The low bit is forced to 1 so that a tag is never 0, which marks an empty slot.
std::uint32_t TagOf(std::size_t hash) { return std::uint32_t(std::uint64_t(hash) >> 32) | 1u; }

} // namespace

void TVnTranslationConsistency::Reserve(qsizetype texts) {
  // Twice the text count, rounded up to a power of two, at least 16; for example, 100 texts give
  // 256 slots.
  const std::size_t wanted = std::bit_ceil(std::max(kSmallestTable, 2 * std::size_t(std::max<qsizetype>(texts, 0))));
  if (wanted > FSlots.size())
    Rehash(wanted);
  FEntries.reserve(std::size_t(std::max<qsizetype>(texts, 0)));
}

void TVnTranslationConsistency::Clear() {
  FSlots = {};
  FEntries = {};
}

void TVnTranslationConsistency::Rehash(std::size_t size) {
  FSlots.assign(size, TSlot{});
  const std::size_t mask = size - 1;
  for (std::size_t e = 0; e < FEntries.size(); ++e) {
    const std::size_t hash = HashOf(FEntries[e].Native);
    std::size_t at = hash & mask;
    while (FSlots[at].Tag)
      at = (at + 1) & mask;
    FSlots[at] = {TagOf(hash), std::uint32_t(e)};
  }
}

bool TVnTranslationConsistency::Consistent(const QString &native, const QString &translation) {
  // With 16 slots and 8 entries, 2 * 9 = 18 > 16, so the ninth text first doubles the table to 32.
  if (2 * (FEntries.size() + 1) > FSlots.size())
    Rehash(std::max(kSmallestTable, 2 * FSlots.size()));
  const std::size_t hash = HashOf(native);
  const std::uint32_t tag = TagOf(hash);
  const std::size_t mask = FSlots.size() - 1;
  std::size_t at = hash & mask;
  // The tag is compared first, so most mismatches never read the entry's strings.
  for (; FSlots[at].Tag; at = (at + 1) & mask) {
    if (FSlots[at].Tag != tag)
      continue;
    const TEntry &entry = FEntries[FSlots[at].Entry];
    if (entry.Native == native)
      return entry.Translation == translation;
  }
  // `at` is the empty slot where the probe stopped.
  FSlots[at] = {tag, std::uint32_t(FEntries.size())};
  FEntries.push_back({native, translation});
  return true;
}
