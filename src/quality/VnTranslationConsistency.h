#pragma once

// Whether one native text is translated the same way everywhere: the first
// translation met of each native text stands, a later different one is
// inconsistent. A project-wide run asks it of every translated row of a
// language, so the table is made for that: slots of 8 bytes that point into
// a list of the texts met, which a look-up reads only when the hashes agree.

#include <QString>

#include <cstdint>
#include <vector>

class TVnTranslationConsistency {
public:
  /// Room for `texts` native texts without growing.
  void Reserve(qsizetype texts);
  /// Forgets every text.
  void Clear();
  /// True when `translation` is the first translation met of `native`, or
  /// equal to that first one.
  bool Consistent(const QString &native, const QString &translation);

private:
  struct TSlot {
    std::uint32_t Tag = 0;   // the high half of the native text's hash, never 0; 0: empty
    std::uint32_t Entry = 0; // index into FEntries
  };
  struct TEntry {
    QString Native, Translation; // shared with the texts read, not copied
  };

  void Rehash(std::size_t size);

  std::vector<TSlot> FSlots; // open addressing, a power of two in size, at most half full
  std::vector<TEntry> FEntries;
};
