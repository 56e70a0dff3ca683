#pragma once

// A bounds-checked reader of Windows executables (32- or 64-bit Portable
// Executable) that the user localises. Files come from anywhere, so the
// reader trusts no field: every offset and size is checked against the bytes
// at hand, walks have a fixed depth and caps on their entries, and anything it
// cannot follow answers "absent" instead of reading past the end.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

/// A resource type or name: a number, or a name (compared without regard to
/// case, as the loader of the platform does).
struct TVnResourceKey {
  std::optional<std::uint32_t> Id;
  QString Name;

  static TVnResourceKey Number(std::uint32_t id) { return {id, {}}; }
  static TVnResourceKey Named(QString name) { return {std::nullopt, std::move(name)}; }
};

/// The image over bytes it does not own; they must outlive it.
class TVnPeImage {
public:
  static constexpr std::uint32_t ImportDirectory = 1;
  static constexpr std::uint32_t ResourceDirectory = 2;
  static constexpr std::uint32_t ClrDirectory = 14;
  static constexpr std::uint32_t RcDataType = 10;
  static constexpr std::uint32_t VersionType = 16;

  explicit TVnPeImage(std::span<const unsigned char> bytes);

  /// True when the DOS and NT headers, the optional header (PE32 or PE32+)
  /// and the section table all lie inside the bytes.
  bool IsValid() const { return FValid; }
  bool IsPe32Plus() const { return FPe32Plus; }

  /// Data directory `index` (RVA, size) where the optional header's magic
  /// puts it; no value when the header does not announce that many entries
  /// or the entry lies outside the declared optional header.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> DataDirectory(std::uint32_t index) const;

  /// The file offset of `length` bytes at `rva`, when they all lie in the
  /// file data of one section.
  std::optional<std::uint64_t> MapRva(std::uint64_t rva, std::uint64_t length) const;
  /// The file data from `rva` to the end of the first section holding it.
  std::optional<std::span<const unsigned char>> MapRvaRest(std::uint64_t rva) const;

  /// True when the resource tree holds a type `type` directory with at least
  /// one entry and, when `name` is given, an entry of that name in it.
  bool HasResource(const TVnResourceKey &type, const std::optional<TVnResourceKey> &name = {}) const;
  /// The file offset and size of the data of the first language of the first
  /// resource of type `type`.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> FirstResourceData(std::uint32_t type) const;

  /// The module names of the import directory, in order. The walk stops at
  /// the terminating entry, at a cap, or at the first entry or name it cannot
  /// read; `complete` (when given) tells whether it reached the terminator.
  QStringList ImportedModules(bool *complete = nullptr) const;

  std::optional<std::uint16_t> U16(std::uint64_t offset) const;
  std::optional<std::uint32_t> U32(std::uint64_t offset) const;
  /// True when `length` bytes from `offset` lie inside the bytes.
  bool Holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= FBytes.size() && length <= FBytes.size() - offset;
  }

private:
  struct TSection {
    std::uint64_t VirtualAddress = 0;
    std::uint64_t RawSize = 0;
    std::uint64_t RawPointer = 0;
  };
  struct TEntry {
    std::uint32_t NameOrId = 0;
    std::uint32_t Target = 0;
  };

  void ReadHeaders();
  /// The resource tree: the rest of the section where its root lies.
  std::optional<std::span<const unsigned char>> ResourceTree() const;
  static std::optional<TEntry> FindEntry(std::span<const unsigned char> tree, std::uint32_t directory,
                                         const std::optional<TVnResourceKey> &key);
  static bool EntryMatches(std::span<const unsigned char> tree, const TEntry &entry, const TVnResourceKey &key);
  std::optional<QString> AsciiName(std::uint32_t rva) const;

  std::span<const unsigned char> FBytes;
  bool FValid = false;
  bool FPe32Plus = false;
  std::uint64_t FOptional = 0;
  std::uint64_t FOptionalSize = 0;
  std::uint32_t FDirectoryCount = 0;
  std::vector<TSection> FSections;
};
