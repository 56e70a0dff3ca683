#include "core/VnPeImage.h"

#include "VnPeTestImage.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace {

std::span<const unsigned char> Span(const QByteArray &bytes) {
  return {reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size())};
}

const TVnResourceKey kMui = TVnResourceKey::Named(QStringLiteral("MUI"));
const TVnResourceKey kRcData = TVnResourceKey::Number(TVnPeImage::RcDataType);
const TVnResourceKey kDvclal = TVnResourceKey::Named(QStringLiteral("DVCLAL"));

/// An image with a bit of everything the probes ask for.
TVnTestPeContent FullContent() {
  TVnTestPeContent content;
  content.Resources = {{std::nullopt, QStringLiteral("MUI"), 1, {}},
                       {TVnPeImage::RcDataType, {}, std::nullopt, QStringLiteral("DVCLAL")}};
  content.Imports = {QStringLiteral("KERNEL32.dll"), QStringLiteral("MSVBVM60.DLL")};
  content.Clr = true;
  return content;
}

void PutLe(QByteArray &bytes, qsizetype offset, quint32 value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[offset + i] = char(value >> (8 * i));
}

/// An image whose section table lists `decoys` sections that hold no address
/// before the one section that holds `data` at RVA 0x1000, so that every
/// lookup of an address walks the whole table. Data directory `directory`
/// spans `data`; no other directory is set.
QByteArray ManySectionImage(bool pe32Plus, int decoys, int directory, const QByteArray &data) {
  TVnTestPe pe = VnTestPeImage(pe32Plus, {1, 0, 0, 0});
  for (int index : {1, 2, 14})
    pe.Put32(pe.DataDirectory(index), 0), pe.Put32(pe.DataDirectory(index) + 4, 0);
  pe.Put32(pe.DataDirectory(directory), 0x1000);
  pe.Put32(pe.DataDirectory(directory) + 4, quint32(data.size()));
  pe.Put16(TVnTestPe::Coff + 2, quint16(decoys + 1));
  QByteArray bytes = pe.Bytes.left(pe.SectionTable);
  const qsizetype raw = (pe.SectionTable + 40 * (decoys + 1) + 0x1FF) & ~qsizetype(0x1FF);
  bytes.resize(raw, '\0');
  for (int i = 0; i < decoys; ++i)
    PutLe(bytes, pe.SectionTable + 40 * i + 12, 0x70000000u, 4); // nothing at that address
  const qsizetype last = pe.SectionTable + 40 * decoys;
  PutLe(bytes, last + 8, quint32(data.size()), 4);
  PutLe(bytes, last + 12, 0x1000, 4);
  PutLe(bytes, last + 16, quint32(data.size()), 4);
  PutLe(bytes, last + 20, quint32(raw), 4);
  return bytes + data;
}

/// `count` import descriptors that all name one module of 255 letters.
QByteArray SharedNameImports(int count) {
  QByteArray data(20 * (count + 1), '\0'); // and the terminating descriptor
  for (int i = 0; i < count; ++i) {
    PutLe(data, 20 * i + 12, quint32(0x1000 + data.size()), 4);
    PutLe(data, 20 * i + 16, 0x1000, 4);
  }
  return data + QByteArray(255, 'A') + QByteArray(1, '\0');
}

/// A counted resource name at `offset` of `tree`; returns the entry field
/// that points at it.
quint32 PutResourceName(QByteArray &tree, qsizetype offset, const QString &name) {
  PutLe(tree, offset, quint32(name.size()), 2);
  for (qsizetype i = 0; i < name.size(); ++i)
    PutLe(tree, offset + 2 + 2 * i, name[i].unicode(), 2);
  return 0x80000000u | quint32(offset);
}

/// A resource tree whose root lists `typeFillers` named types before `type`,
/// and whose `type` directory lists `nameFillers` named entries before `name`,
/// which leads to a data entry. The fillers share one name as long as the key
/// they stand before, so that each of them is compared to the end.
QByteArray FilledResourceTree(const TVnResourceKey &type, int typeFillers, const TVnResourceKey &name,
                              int nameFillers) {
  constexpr quint32 dir = 0x80000000u;
  const auto filler = [](const TVnResourceKey &key) {
    return key.Id ? QStringLiteral("X") : key.Name.left(key.Name.size() - 1) + QLatin1Char('#');
  };
  const qsizetype typeTable = 16 + 8 * (typeFillers + 1);
  const qsizetype dataEntry = typeTable + 16 + 8 * (nameFillers + 1);
  qsizetype strings = dataEntry + 16;
  QByteArray tree(strings + 4 * (2 + 2 * 256), '\0');
  const auto putString = [&](const QString &text) {
    const quint32 field = PutResourceName(tree, strings, text);
    strings += 2 + 2 * text.size();
    return field;
  };
  const auto putTable = [&](qsizetype table, const TVnResourceKey &key, int fillers, quint32 target) {
    PutLe(tree, table + 12, quint32(fillers + (key.Id ? 0 : 1)), 2);
    PutLe(tree, table + 14, key.Id ? 1 : 0, 2);
    const quint32 fillerName = putString(filler(key));
    for (int i = 0; i < fillers; ++i) {
      PutLe(tree, table + 16 + 8 * i, fillerName, 4);
      PutLe(tree, table + 16 + 8 * i + 4, dir, 4); // the root: never followed
    }
    PutLe(tree, table + 16 + 8 * fillers, key.Id ? *key.Id : putString(key.Name), 4);
    PutLe(tree, table + 16 + 8 * fillers + 4, target, 4);
  };
  putTable(0, type, typeFillers, dir | quint32(typeTable));
  putTable(typeTable, name, nameFillers, quint32(dataEntry));
  PutLe(tree, dataEntry, 0x1000, 4);
  PutLe(tree, dataEntry + 4, 4, 4);
  return tree;
}

class VnPeImageTest : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Formats, VnPeImageTest, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Pe32Plus" : "Pe32"; });

TEST_P(VnPeImageTest, FindsResourcesByNumberOrNameImportsAndTheClrEntry) {
  const TVnTestPe pe = VnTestPeProbeImage(GetParam(), FullContent());
  const TVnPeImage image(Span(pe.Bytes));
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.IsPe32Plus(), GetParam());
  EXPECT_TRUE(image.HasResource(kMui));
  EXPECT_TRUE(image.HasResource(TVnResourceKey::Named(QStringLiteral("mui")))); // as the loader compares
  EXPECT_TRUE(image.HasResource(kRcData, kDvclal));
  EXPECT_FALSE(image.HasResource(kRcData, TVnResourceKey::Named(QStringLiteral("DVCLA"))));
  EXPECT_FALSE(image.HasResource(TVnResourceKey::Named(QStringLiteral("MUIX"))));
  EXPECT_FALSE(image.HasResource(TVnResourceKey::Number(16)));
  bool complete = false;
  EXPECT_EQ(image.ImportedModules(&complete), FullContent().Imports);
  EXPECT_TRUE(complete);
  const auto clr = image.DataDirectory(TVnPeImage::ClrDirectory);
  ASSERT_TRUE(clr);
  EXPECT_EQ(clr->first, 0x1100u);
  EXPECT_EQ(clr->second, 72u);

  const QByteArray bare = VnTestPeProbeImage(GetParam(), {}).Bytes; // the image reads it, never copies it
  const TVnPeImage empty(Span(bare));
  EXPECT_FALSE(empty.HasResource(kMui));
  EXPECT_TRUE(empty.ImportedModules().isEmpty());
  EXPECT_EQ(empty.DataDirectory(TVnPeImage::ClrDirectory), std::pair(0u, 0u));
}

TEST_P(VnPeImageTest, HostileDirectoriesEndTheWalkInsteadOfReadingOn) {
  constexpr quint32 dir = 0x80000000u;
  struct Case {
    const char *Name;
    std::function<void(TVnTestPe &)> Damage;
    bool Mui, Vcl;
    QStringList Imports;
    bool Clr;
  };
  const QStringList first{QStringLiteral("KERNEL32.dll")};
  const QStringList none;
  const Case cases[] = {
      {"unterminated last module name up to the section's end",
       [](TVnTestPe &pe) {
         const int length = 0x400 - pe.ImportNames[1];
         pe.Bytes.replace(pe.ImportNames[1], length, QByteArray(length, 'A'));
       },
       true, true, first, true},
      {"module name running out of its section into an overlapping one",
       [](TVnTestPe &pe) {
         // The code section ends three characters into the name; the resource
         // section claims the name's address, and its data starts with zeros.
         const quint32 nameRva = 0x1000 + quint32(pe.ImportNames[1] - TVnTestPe::Imports);
         pe.Put32(pe.SectionTable + 16, quint32(pe.ImportNames[1] + 3 - TVnTestPe::Imports));
         pe.Put32(pe.RsrcSection() + 12, nameRva);
       },
       false, false, first, true},
      {"module name far past the end",
       [](TVnTestPe &pe) { pe.Put32(TVnTestPe::Imports + 20 + 12, 0xFFFFFFF0u); }, true, true, first, true},
      {"terminator replaced by a descriptor without a name",
       [](TVnTestPe &pe) { pe.Put32(TVnTestPe::Imports + 40 + 16, 0x1000); }, true, true,
       first + QStringList{"MSVBVM60.DLL"}, true},
      {"import directory in no section", [](TVnTestPe &pe) { pe.Put32(pe.DataDirectory(1), 0x9000); }, true, true,
       none, true},
      {"fourteen data directories only",
       [](TVnTestPe &pe) { pe.Put32(pe.DataDirectory(0) - 4, 14); }, true, true, first + QStringList{"MSVBVM60.DLL"},
       false},
      {"type name longer than the section",
       [](TVnTestPe &pe) { pe.Put16(pe.ResourceNames[0], 0xFFFF); }, false, true, first + QStringList{"MSVBVM60.DLL"},
       true},
      {"resource name string past the end",
       [](TVnTestPe &pe) { pe.Put32(TVnTestPe::Resources + 16, dir | 0x7FFFFFF0u); }, false, true,
       first + QStringList{"MSVBVM60.DLL"}, true},
      {"type directory that is the root",
       [=](TVnTestPe &pe) { pe.Put32(TVnTestPe::Resources + 16 + 8 + 4, dir); }, true, false,
       first + QStringList{"MSVBVM60.DLL"}, true},
      {"type directory with the most entries a table can count",
       [](TVnTestPe &pe) {
         pe.Put16(TVnTestPe::Resources + 0x20 + 12, 0xFFFF);
         pe.Put16(TVnTestPe::Resources + 0x20 + 14, 0xFFFF);
       },
       false, true, first + QStringList{"MSVBVM60.DLL"}, true},
  };
  for (const Case &c : cases) {
    TVnTestPe pe = VnTestPeProbeImage(GetParam(), FullContent());
    c.Damage(pe);
    const TVnPeImage image(Span(pe.Bytes));
    EXPECT_EQ(image.HasResource(kMui), c.Mui) << c.Name;
    EXPECT_EQ(image.HasResource(kRcData, kDvclal), c.Vcl) << c.Name;
    EXPECT_EQ(image.ImportedModules(), c.Imports) << c.Name;
    const auto clr = image.DataDirectory(TVnPeImage::ClrDirectory);
    EXPECT_EQ(clr.has_value() && clr->second != 0, c.Clr) << c.Name;
  }
}

// Tables as long as the format lets them be, in images with thousands of
// sections: each entry and name must cost one lookup, or a file of a few
// megabytes keeps the reader busy for minutes.
TEST_P(VnPeImageTest, LongTablesBehindManySectionsAreWalkedOnce) {
  constexpr int kDecoys = 16000;
  struct Case {
    const char *Name;
    int Directory;
    QByteArray Data;
    bool Mui, Vcl;
    QStringList Imports;
  };
  QStringList longNames;
  for (int i = 0; i < 4096; ++i)
    longNames << QString(255, QLatin1Char('A'));
  const Case cases[] = {
      {"the most descriptors read, all naming one long module", 1, SharedNameImports(4100), false, false, longNames},
      {"a data directory of 5,000 names, the one asked for last", 2,
       FilledResourceTree(kRcData, 0, kDvclal, 5000), false, true, {}},
      {"the most named types a root can count, the one asked for last", 2,
       FilledResourceTree(kMui, 65534, TVnResourceKey::Number(1), 0), true, false, {}},
  };
  for (const Case &c : cases) {
    const QByteArray bytes = ManySectionImage(GetParam(), kDecoys, c.Directory, c.Data);
    const TVnPeImage image(Span(bytes));
    ASSERT_TRUE(image.IsValid()) << c.Name;
    EXPECT_EQ(image.HasResource(kMui), c.Mui) << c.Name;
    EXPECT_EQ(image.HasResource(kRcData, kDvclal), c.Vcl) << c.Name;
    bool complete = true;
    EXPECT_EQ(image.ImportedModules(&complete), c.Imports) << c.Name;
    EXPECT_FALSE(complete) << c.Name; // no case has a terminator within the cap
  }
}

TEST_P(VnPeImageTest, EveryTruncationAnswersWithoutReadingPastTheEnd) {
  const QByteArray bytes = VnTestPeProbeImage(GetParam(), FullContent()).Bytes;
  for (qsizetype length = 0; length < bytes.size(); ++length) {
    // A heap copy of exactly `length` bytes, so that the sanitizers see any
    // read past it (a QByteArray keeps a terminating zero behind its data).
    const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + length);
    const TVnPeImage image{std::span<const unsigned char>(cut)};
    ASSERT_FALSE(image.HasResource(kMui)) << length; // the resource section ends the file
    ASSERT_FALSE(image.HasResource(kRcData, kDvclal)) << length;
    ASSERT_EQ(image.ImportedModules().size() == 2, length >= 0x400) << length;
  }
}

// The fuzz target's seeds for the probes' walks are this builder's images.
TEST(VnPeImage, FuzzSeedsAreTheBuildersImages) {
  for (bool pe32Plus : {false, true}) {
    const QString name = VnTestData(pe32Plus ? QStringLiteral("pe/probes64.dll") : QStringLiteral("pe/probes32.dll"));
    const QByteArray image = VnTestPeProbeImage(pe32Plus, FullContent()).Bytes;
    if (qEnvironmentVariableIsSet("VN_WRITE_PE_SEEDS")) {
      ASSERT_TRUE(VnTestWriteBytes(name, image));
    }
    EXPECT_EQ(VnTestReadBytes(name), image) << name.toStdString() << " (rewrite with VN_WRITE_PE_SEEDS=1)";
  }
}

} // namespace
