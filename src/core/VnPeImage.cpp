#include "core/VnPeImage.h"

#include <QStringView>

#include <algorithm>
#include <cstring>

namespace {

// Offsets and constants of the format, written out here so that no platform
// header is needed and nothing is ever cast onto the untrusted bytes.
constexpr std::uint64_t kDosNewHeaderOffset = 0x3C;     // e_lfanew
constexpr std::uint32_t kPeSignature = 0x00004550;      // "PE\0\0"
constexpr std::uint64_t kCoffSize = 20;                 // after the signature
constexpr std::uint64_t kCoffSectionCount = 2;          // within the COFF header
constexpr std::uint64_t kCoffOptionalHeaderSize = 16;   // within the COFF header
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint64_t kPe32DirectoryCount = 92;       // within the optional header
constexpr std::uint64_t kPe32PlusDirectoryCount = 108;  // within the optional header
constexpr std::uint64_t kDirectoryEntrySize = 8;        // RVA, size
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kSectionVirtualAddress = 12;
constexpr std::uint64_t kSectionRawSize = 16;
constexpr std::uint64_t kSectionRawPointer = 20;

constexpr std::uint64_t kResourceTableSize = 16;        // header of a resource directory
constexpr std::uint64_t kResourceNamedCount = 12;
constexpr std::uint64_t kResourceIdCount = 14;
constexpr std::uint64_t kResourceEntrySize = 8;         // name or id, offset
constexpr std::uint64_t kResourceDataEntrySize = 16;    // RVA, size, code page, reserved
constexpr std::uint32_t kResourceHighBit = 0x80000000u; // a name, or a subdirectory
// Longer names are no names a resource compiler writes.
constexpr std::uint64_t kMaxResourceNameUnits = 256;

constexpr std::uint64_t kImportDescriptorSize = 20;
constexpr std::uint64_t kImportName = 12;               // within a descriptor
constexpr std::uint64_t kImportFirstThunk = 16;         // within a descriptor
// A real image imports a few dozen modules.
constexpr std::uint32_t kMaxImportedModules = 4096;
constexpr std::uint64_t kMaxModuleNameLength = 256;

/// True when `length` bytes from `offset` lie inside `bytes`.
bool PeSpanHolds(std::span<const unsigned char> bytes, std::uint64_t offset, std::uint64_t length) {
  return offset <= bytes.size() && length <= bytes.size() - offset;
}

/// The little-endian 16-bit value at `offset`, which the caller has checked.
std::uint16_t PeSpanU16(std::span<const unsigned char> bytes, std::uint64_t offset) {
  return std::uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t PeSpanU32(std::span<const unsigned char> bytes, std::uint64_t offset) {
  return std::uint32_t(PeSpanU16(bytes, offset)) | std::uint32_t(PeSpanU16(bytes, offset + 2)) << 16;
}

} // namespace

TVnPeImage::TVnPeImage(std::span<const unsigned char> bytes) : FBytes(bytes) {
  ReadHeaders();
}

std::optional<std::uint16_t> TVnPeImage::U16(std::uint64_t offset) const {
  if (!Holds(offset, 2))
    return std::nullopt;
  return std::uint16_t(FBytes[offset] | FBytes[offset + 1] << 8);
}

std::optional<std::uint32_t> TVnPeImage::U32(std::uint64_t offset) const {
  if (!Holds(offset, 4))
    return std::nullopt;
  return std::uint32_t(FBytes[offset]) | std::uint32_t(FBytes[offset + 1]) << 8 |
         std::uint32_t(FBytes[offset + 2]) << 16 | std::uint32_t(FBytes[offset + 3]) << 24;
}

void TVnPeImage::ReadHeaders() {
  if (U16(0) != std::uint16_t('M' | 'Z' << 8))
    return;
  const auto peOffset = U32(kDosNewHeaderOffset);
  if (!peOffset || U32(*peOffset) != kPeSignature)
    return;
  const std::uint64_t coff = std::uint64_t(*peOffset) + 4;
  const auto sectionCount = U16(coff + kCoffSectionCount);
  const auto optionalSize = U16(coff + kCoffOptionalHeaderSize);
  if (!sectionCount || !optionalSize)
    return;
  const std::uint64_t optional = coff + kCoffSize;
  if (!Holds(optional, *optionalSize))
    return;
  const auto magic = U16(optional);
  if (magic != kMagicPe32 && magic != kMagicPe32Plus)
    return;
  const bool pe32Plus = magic == kMagicPe32Plus;
  const auto directoryCount = U32(optional + (pe32Plus ? kPe32PlusDirectoryCount : kPe32DirectoryCount));
  if (!directoryCount)
    return;

  const std::uint64_t table = optional + *optionalSize;
  if (!Holds(table, std::uint64_t(*sectionCount) * kSectionHeaderSize))
    return;
  FSections.reserve(*sectionCount);
  for (std::uint64_t i = 0; i < *sectionCount; ++i) {
    const std::uint64_t header = table + i * kSectionHeaderSize;
    FSections.push_back(
        {*U32(header + kSectionVirtualAddress), *U32(header + kSectionRawSize), *U32(header + kSectionRawPointer)});
  }
  FPe32Plus = pe32Plus;
  FOptional = optional;
  FOptionalSize = *optionalSize;
  FDirectoryCount = *directoryCount;
  FValid = true;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> TVnPeImage::DataDirectory(std::uint32_t index) const {
  if (!FValid || index >= FDirectoryCount)
    return std::nullopt;
  const std::uint64_t entry =
      (FPe32Plus ? kPe32PlusDirectoryCount : kPe32DirectoryCount) + 4 + index * kDirectoryEntrySize;
  // The entry must be both announced and inside the declared optional header.
  if (entry + kDirectoryEntrySize > FOptionalSize)
    return std::nullopt;
  return std::pair{*U32(FOptional + entry), *U32(FOptional + entry + 4)};
}

std::optional<std::uint64_t> TVnPeImage::MapRva(std::uint64_t rva, std::uint64_t length) const {
  // A section whose data runs past the end of the bytes (a truncated file,
  // or a hostile size) is not used at all.
  for (const TSection &section : FSections) {
    if (rva < section.VirtualAddress || !Holds(section.RawPointer, section.RawSize))
      continue;
    const std::uint64_t delta = rva - section.VirtualAddress;
    if (delta < section.RawSize && length <= section.RawSize - delta)
      return section.RawPointer + delta;
  }
  return std::nullopt;
}

std::optional<std::span<const unsigned char>> TVnPeImage::MapRvaRest(std::uint64_t rva) const {
  // The same section MapRva(rva, 1) picks, so both agree on overlapping ones.
  for (const TSection &section : FSections) {
    if (rva < section.VirtualAddress || !Holds(section.RawPointer, section.RawSize))
      continue;
    const std::uint64_t delta = rva - section.VirtualAddress;
    if (delta < section.RawSize)
      return FBytes.subspan(section.RawPointer + delta, section.RawSize - delta);
  }
  return std::nullopt;
}

std::optional<std::span<const unsigned char>> TVnPeImage::ResourceTree() const {
  // The tree is read only inside the section where its root lies: looking up
  // every entry and name in the section table again would make a table of
  // many sections and many entries cost their product.
  const auto directory = DataDirectory(ResourceDirectory);
  if (!directory || directory->first == 0 || directory->second == 0)
    return std::nullopt;
  return MapRvaRest(directory->first);
}

bool TVnPeImage::EntryMatches(std::span<const unsigned char> tree, const TEntry &entry, const TVnResourceKey &key) {
  if (key.Id)
    return entry.NameOrId == *key.Id; // a named entry has the top bit set, so it never equals an id
  if ((entry.NameOrId & kResourceHighBit) == 0)
    return false;
  // A named entry points at a counted UTF-16 string, not at a terminated one.
  const std::uint64_t offset = entry.NameOrId & ~kResourceHighBit;
  if (!PeSpanHolds(tree, offset, 2))
    return false;
  const std::uint64_t units = PeSpanU16(tree, offset);
  if (units != std::uint64_t(key.Name.size()) || units > kMaxResourceNameUnits ||
      !PeSpanHolds(tree, offset + 2, units * 2))
    return false;
  char16_t name[kMaxResourceNameUnits];
  for (std::uint64_t i = 0; i < units; ++i)
    name[i] = char16_t(PeSpanU16(tree, offset + 2 + 2 * i));
  return QStringView(name, qsizetype(units)).compare(key.Name, Qt::CaseInsensitive) == 0;
}

std::optional<TVnPeImage::TEntry> TVnPeImage::FindEntry(std::span<const unsigned char> tree, std::uint32_t directory,
                                                        const std::optional<TVnResourceKey> &key) {
  // Both counts are 16 bits, so a table lists at most 131,070 entries (a
  // large data directory may well hold thousands); each is read once and
  // must lie in the tree, so even the longest table costs one pass.
  if (!PeSpanHolds(tree, directory, kResourceTableSize))
    return std::nullopt;
  const std::uint64_t count =
      std::uint64_t(PeSpanU16(tree, directory + kResourceNamedCount)) + PeSpanU16(tree, directory + kResourceIdCount);
  const std::uint64_t entries = std::uint64_t(directory) + kResourceTableSize;
  if (!PeSpanHolds(tree, entries, count * kResourceEntrySize))
    return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    const TEntry entry{PeSpanU32(tree, entries + i * kResourceEntrySize),
                       PeSpanU32(tree, entries + i * kResourceEntrySize + 4)};
    if (!key || EntryMatches(tree, entry, *key))
      return entry;
  }
  return std::nullopt;
}

bool TVnPeImage::HasResource(const TVnResourceKey &type, const std::optional<TVnResourceKey> &name) const {
  const auto tree = ResourceTree();
  if (!tree)
    return false;
  // Two levels at most: a directory that points at itself or at an ancestor
  // cannot make the walk loop.
  const auto typeEntry = FindEntry(*tree, 0, type);
  if (!typeEntry || (typeEntry->Target & kResourceHighBit) == 0)
    return false;
  return FindEntry(*tree, typeEntry->Target & ~kResourceHighBit, name).has_value();
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> TVnPeImage::FirstResourceData(std::uint32_t type) const {
  const auto tree = ResourceTree();
  if (!tree)
    return std::nullopt;
  // The type, then its first name, then its first language, whose entry holds
  // the data. The depth is fixed, so a loop in the tree ends the walk.
  std::uint32_t directory = 0;
  std::optional<TVnResourceKey> key = TVnResourceKey::Number(type);
  for (int level = 0; level < 2; ++level, key.reset()) {
    const auto entry = FindEntry(*tree, directory, key);
    if (!entry || (entry->Target & kResourceHighBit) == 0)
      return std::nullopt;
    directory = entry->Target & ~kResourceHighBit;
  }
  const auto language = FindEntry(*tree, directory, std::nullopt);
  if (!language || (language->Target & kResourceHighBit) != 0 ||
      !PeSpanHolds(*tree, language->Target, kResourceDataEntrySize))
    return std::nullopt;
  // The data itself may lie in any section.
  const std::uint32_t size = PeSpanU32(*tree, std::uint64_t(language->Target) + 4);
  const auto data = MapRva(PeSpanU32(*tree, language->Target), size);
  if (!data)
    return std::nullopt;
  return std::pair{*data, std::uint64_t(size)};
}

std::optional<QString> TVnPeImage::AsciiName(std::uint32_t rva) const {
  // The name must end inside the section where it begins and within the cap;
  // an unterminated one is no name at all. One lookup and one scan, so many
  // descriptors sharing a long name cost no more than their count.
  const auto rest = MapRvaRest(rva);
  if (!rest)
    return std::nullopt;
  const std::size_t limit = std::min<std::size_t>(rest->size(), kMaxModuleNameLength);
  const void *end = std::memchr(rest->data(), 0, limit);
  if (!end)
    return std::nullopt;
  return QString::fromLatin1(reinterpret_cast<const char *>(rest->data()),
                             qsizetype(static_cast<const unsigned char *>(end) - rest->data()));
}

QStringList TVnPeImage::ImportedModules(bool *complete) const {
  if (complete)
    *complete = false;
  QStringList modules;
  const auto directory = DataDirectory(ImportDirectory);
  if (!directory || directory->first == 0)
    return modules;
  for (std::uint32_t i = 0; i < kMaxImportedModules; ++i) {
    const auto descriptor = MapRva(directory->first + std::uint64_t(i) * kImportDescriptorSize, kImportDescriptorSize);
    if (!descriptor)
      return modules;
    const std::uint32_t nameRva = *U32(*descriptor + kImportName);
    if (nameRva == 0 && *U32(*descriptor + kImportFirstThunk) == 0) {
      if (complete)
        *complete = true;
      return modules;
    }
    const auto name = AsciiName(nameRva);
    if (!name)
      return modules;
    modules << *name;
  }
  return modules;
}
