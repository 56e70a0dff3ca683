#pragma once

// Builds small but complete Windows executables (PE32 and PE32+) with a
// version resource, so that the reader is tested on images whose every byte
// the test knows, and damaged copies are made by patching one field.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

/// An image and the file offsets of the structures a test may want to damage.
struct TVnTestPe {
  // Layout, fixed for every image the builder makes.
  static constexpr int NewHeaderField = 0x3C; // holds PeHeader
  static constexpr int PeHeader = 0x80;       // "PE\0\0"
  static constexpr int Coff = PeHeader + 4;
  static constexpr int Optional = Coff + 20;
  static constexpr int Resources = 0x400;           // file offset of the resource root (RVA 0x2000)
  static constexpr int ResourceRva = 0x2000;
  static constexpr int RootEntries = Resources + 0x10;  // named entry, id 3, id 16
  static constexpr int VersionTypeEntry = RootEntries + 16;
  static constexpr int NameTable = Resources + 0x28;
  static constexpr int NameEntry = NameTable + 0x10;
  static constexpr int LanguageTable = Resources + 0x40;
  static constexpr int LanguageEntry = LanguageTable + 0x10;
  static constexpr int DataEntry = Resources + 0x58;
  static constexpr int VersionBlock = Resources + 0x68; // VS_VERSIONINFO, 92 bytes
  static constexpr int FixedInfo = VersionBlock + 40;
  static constexpr int VersionBlockSize = 92;
  static constexpr int ResourceSize = 0xD0;
  static constexpr int Size = 0x600;

  QByteArray Bytes;
  int OptionalSize = 0;
  int ResourceDirectory = 0; // data directory entry 2: RVA, size
  int SectionTable = 0;      // .text, then .rsrc

  int RsrcSection() const { return SectionTable + 40; }
  /// File offset of data directory entry `index` (RVA, size).
  int DataDirectory(int index) const { return ResourceDirectory + (index - 2) * 8; }

  // Filled by VnTestPeProbeImage: where its import table and names lie.
  static constexpr int Imports = 0x200; // file offset of the import descriptors (RVA 0x1000)
  std::vector<int> ImportNames;         // file offsets of the module names
  std::vector<int> ResourceNames;       // file offsets of the counted resource name strings

  void Put16(int offset, quint16 value) {
    for (int i = 0; i < 2; ++i)
      Bytes[offset + i] = char(value >> (8 * i));
  }
  void Put32(int offset, quint32 value) {
    for (int i = 0; i < 4; ++i)
      Bytes[offset + i] = char(value >> (8 * i));
  }
};

/// An image whose fixed version information holds `product` as the product
/// version and 9.8.7.6 as the file version (which the reader must not take).
inline TVnTestPe VnTestPeImage(bool pe32Plus, std::array<quint16, 4> product) {
  TVnTestPe pe;
  pe.Bytes = QByteArray(TVnTestPe::Size, '\0');
  pe.OptionalSize = pe32Plus ? 0xF0 : 0xE0;
  const int directories = TVnTestPe::Optional + (pe32Plus ? 112 : 96);
  pe.ResourceDirectory = directories + 2 * 8;
  pe.SectionTable = TVnTestPe::Optional + pe.OptionalSize;

  pe.Put16(0, 'M' | 'Z' << 8);
  pe.Put32(TVnTestPe::NewHeaderField, TVnTestPe::PeHeader);
  pe.Put32(TVnTestPe::PeHeader, 'P' | 'E' << 8);
  pe.Put16(TVnTestPe::Coff, pe32Plus ? 0x8664 : 0x14C); // machine
  pe.Put16(TVnTestPe::Coff + 2, 2);                      // sections
  pe.Put16(TVnTestPe::Coff + 16, quint16(pe.OptionalSize));
  pe.Put16(TVnTestPe::Coff + 18, pe32Plus ? 0x22 : 0x102); // executable; large address aware / 32-bit
  pe.Put16(TVnTestPe::Optional, pe32Plus ? 0x20B : 0x10B);
  pe.Put32(TVnTestPe::Optional + 32, 0x1000); // section alignment
  pe.Put32(TVnTestPe::Optional + 36, 0x200);  // file alignment
  pe.Put32(directories - 4, 16);               // number of data directories
  pe.Put32(pe.ResourceDirectory, TVnTestPe::ResourceRva);
  pe.Put32(pe.ResourceDirectory + 4, TVnTestPe::ResourceSize);

  struct Section {
    const char *Name;
    quint32 VirtualSize, VirtualAddress, RawSize, RawPointer;
  };
  const Section sections[] = {{".text", 0x10, 0x1000, 0x200, 0x200},
                              {".rsrc", TVnTestPe::ResourceSize, TVnTestPe::ResourceRva, 0x200, 0x400}};
  for (int i = 0; i < 2; ++i) {
    const int header = pe.SectionTable + 40 * i;
    pe.Bytes.replace(header, int(qstrlen(sections[i].Name)), sections[i].Name);
    pe.Put32(header + 8, sections[i].VirtualSize);
    pe.Put32(header + 12, sections[i].VirtualAddress);
    pe.Put32(header + 16, sections[i].RawSize);
    pe.Put32(header + 20, sections[i].RawPointer);
  }

  // Resource tree, offsets relative to its root. The root lists a named type
  // and type 3 before type 16, so the reader has to pick the right one; type
  // 3 leads straight to data, which would fail if it were taken.
  constexpr quint32 dir = 0x80000000u;
  const int r = TVnTestPe::Resources;
  pe.Put16(r + 12, 1); // named entries
  pe.Put16(r + 14, 2); // id entries
  pe.Put32(TVnTestPe::RootEntries, dir | 0xC4);      // name string
  pe.Put32(TVnTestPe::RootEntries + 4, dir | 0x28);
  pe.Put32(TVnTestPe::RootEntries + 8, 3);
  pe.Put32(TVnTestPe::RootEntries + 12, 0x58);
  pe.Put32(TVnTestPe::VersionTypeEntry, 16);
  pe.Put32(TVnTestPe::VersionTypeEntry + 4, dir | 0x28);
  pe.Put16(TVnTestPe::NameTable + 14, 1);
  pe.Put32(TVnTestPe::NameEntry, 1);
  pe.Put32(TVnTestPe::NameEntry + 4, dir | 0x40);
  pe.Put16(TVnTestPe::LanguageTable + 14, 1);
  pe.Put32(TVnTestPe::LanguageEntry, 0x409);
  pe.Put32(TVnTestPe::LanguageEntry + 4, 0x58);
  pe.Put32(TVnTestPe::DataEntry, TVnTestPe::ResourceRva + 0x68);
  pe.Put32(TVnTestPe::DataEntry + 4, TVnTestPe::VersionBlockSize);
  pe.Put16(r + 0xC4, 4);
  for (int i = 0; i < 4; ++i)
    pe.Put16(r + 0xC6 + 2 * i, quint16("ICON"[i]));

  const int v = TVnTestPe::VersionBlock;
  pe.Put16(v, TVnTestPe::VersionBlockSize);
  pe.Put16(v + 2, 52);
  const char16_t key[] = u"VS_VERSION_INFO";
  for (int i = 0; i < 15; ++i)
    pe.Put16(v + 6 + 2 * i, quint16(key[i]));
  const int f = TVnTestPe::FixedInfo;
  pe.Put32(f, 0xFEEF04BDu);
  pe.Put32(f + 4, 0x10000);
  pe.Put32(f + 8, 9u << 16 | 8u);
  pe.Put32(f + 12, 7u << 16 | 6u);
  pe.Put32(f + 16, quint32(product[0]) << 16 | product[1]);
  pe.Put32(f + 20, quint32(product[2]) << 16 | product[3]);
  return pe;
}

/// One resource of a probe image: its type and name, each a number or a name.
struct TVnTestPeResource {
  std::optional<quint32> TypeId;
  QString TypeName;
  std::optional<quint32> NameId;
  QString Name;
};

/// What a probe image carries besides its headers.
struct TVnTestPeContent {
  std::vector<TVnTestPeResource> Resources;
  QStringList Imports; // module names, in order
  bool Clr = false;    // a CLR header entry (data directory 14)
};

/// An image with the given resources (type, name, one data entry each, no
/// language level), import directory and CLR entry, laid out in the two
/// sections of VnTestPeImage.
inline TVnTestPe VnTestPeProbeImage(bool pe32Plus, const TVnTestPeContent &content) {
  TVnTestPe pe = VnTestPeImage(pe32Plus, {1, 0, 0, 0});
  const int r = TVnTestPe::Resources;
  pe.Bytes.replace(TVnTestPe::Imports, TVnTestPe::Size - TVnTestPe::Imports,
                   QByteArray(TVnTestPe::Size - TVnTestPe::Imports, '\0'));
  const auto putString = [&pe](int &cursor, const QString &name) {
    pe.ResourceNames.push_back(TVnTestPe::Resources + cursor);
    pe.Put16(TVnTestPe::Resources + cursor, quint16(name.size()));
    for (int i = 0; i < name.size(); ++i)
      pe.Put16(TVnTestPe::Resources + cursor + 2 + 2 * i, name[i].unicode());
    const int at = cursor;
    cursor += 2 + 2 * int(name.size());
    return 0x80000000u | quint32(at);
  };

  constexpr quint32 dir = 0x80000000u;
  const int count = int(content.Resources.size());
  int named = 0;
  for (const TVnTestPeResource &resource : content.Resources)
    named += resource.TypeId ? 0 : 1;
  pe.Put16(r + 12, quint16(named));
  pe.Put16(r + 14, quint16(count - named));
  int cursor = 16 + 8 * count;
  for (int i = 0; i < count; ++i) {
    const TVnTestPeResource &resource = content.Resources[i];
    const int typeTable = cursor;
    const int dataEntry = typeTable + 24;
    cursor = dataEntry + 16;
    pe.Put32(r + 16 + 8 * i, resource.TypeId ? *resource.TypeId : putString(cursor, resource.TypeName));
    pe.Put32(r + 16 + 8 * i + 4, dir | quint32(typeTable));
    pe.Put16(r + typeTable + (resource.NameId ? 14 : 12), 1);
    pe.Put32(r + typeTable + 16, resource.NameId ? *resource.NameId : putString(cursor, resource.Name));
    pe.Put32(r + typeTable + 20, quint32(dataEntry));
    pe.Put32(r + dataEntry, TVnTestPe::ResourceRva);
    pe.Put32(r + dataEntry + 4, 4);
  }
  Q_ASSERT(cursor <= 0x200);
  pe.Put32(pe.ResourceDirectory + 4, quint32(qMax(cursor, 16)));

  const int descriptors = int(content.Imports.size()) + 1; // and the terminating one
  int name = TVnTestPe::Imports + 20 * descriptors;
  for (int i = 0; i < content.Imports.size(); ++i) {
    const QByteArray text = content.Imports[i].toLatin1();
    pe.ImportNames.push_back(name);
    pe.Put32(TVnTestPe::Imports + 20 * i + 12, quint32(0x1000 + name - TVnTestPe::Imports));
    pe.Put32(TVnTestPe::Imports + 20 * i + 16, 0x1000); // first thunk
    pe.Bytes.replace(name, int(text.size()), text);
    name += int(text.size()) + 1;
  }
  Q_ASSERT(name <= TVnTestPe::Resources);
  if (!content.Imports.isEmpty()) {
    pe.Put32(pe.DataDirectory(1), 0x1000);
    pe.Put32(pe.DataDirectory(1) + 4, quint32(20 * descriptors));
  }
  if (content.Clr) {
    pe.Put32(pe.DataDirectory(14), 0x1100);
    pe.Put32(pe.DataDirectory(14) + 4, 72);
  }
  return pe;
}
