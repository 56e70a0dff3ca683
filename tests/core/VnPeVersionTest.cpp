#include "core/VnPeVersion.h"

#include "VnPeTestImage.h"
#include "VnTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// Every part differs from the others, and 65535 is the top of a 16-bit field, so a swapped,
// dropped or sign-extended part shows in the text. The builder packs parts 0 and 1 into one 32-bit
// word, high then low, and parts 2 and 3 into the next.
constexpr std::array<quint16, 4> kProduct{2, 10, 65535, 7};
const QString kProductText = QStringLiteral("2.10.65535.7");

// The parameter picks the format: true gives a PE32+ image with a 0xF0-byte optional header, false
// a PE32 one with 0xE0 bytes, so every directory and section offset moves between the two runs.
class VnPeVersionTest : public testing::TestWithParam<bool> {
protected:
  // Builds a new image on each call, so no case's patch reaches the next case.
  TVnTestPe Image() const { return VnTestPeImage(GetParam(), kProduct); }
};

INSTANTIATE_TEST_SUITE_P(Formats, VnPeVersionTest, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Pe32Plus" : "Pe32"; });

TEST_P(VnPeVersionTest, ReadsTheProductVersion) {
  EXPECT_EQ(VnPeFileVersion(Image().Bytes), kProductText);
  // An all-zero version is still a version: the answer is its text, never the empty string that
  // means failure.
  EXPECT_EQ(VnPeFileVersion(VnTestPeImage(GetParam(), {0, 0, 0, 0}).Bytes), QStringLiteral("0.0.0.0"));
}

TEST_P(VnPeVersionTest, ToleratesWhatRealFilesVary) {
  struct Case {
    const char *Name;
    std::function<void(TVnTestPe &)> Change;
  };
  // Each change here must still give the product version: 5000 bytes after the image, a block
  // length of 0x3FF against the 92 bytes actually laid out, and a resource directory size far past
  // the 0x200 bytes of section data.
  const Case cases[] = {
      {"data after the image", [](TVnTestPe &pe) { pe.Bytes.append(QByteArray(5000, 'x')); }},
      {"version block longer than its fixed part (children)",
       [](TVnTestPe &pe) { pe.Put16(TVnTestPe::VersionBlock, 0x3FF); }},
      {"resource size larger than the section's data",
       [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory + 4, 0x7FFFFFFF); }},
  };
  for (const Case &c : cases) {
    TVnTestPe pe = Image();
    c.Change(pe);
    EXPECT_EQ(VnPeFileVersion(pe.Bytes), kProductText) << c.Name;
  }
}

TEST_P(VnPeVersionTest, EveryTruncationGivesNothing) {
  const QByteArray image = Image().Bytes;
  // Every cut fails, even those past the version block at 0x468 to 0x4C4, because the .rsrc
  // section's raw data claims 0x400 to 0x600. ASSERT stops at the first length that answers.
  for (qsizetype length = 0; length < image.size(); ++length)
    ASSERT_EQ(VnPeFileVersion(image.left(length)), QString()) << length;
}

TEST_P(VnPeVersionTest, DamagedImagesGiveNothing) {
  // The high bit of an entry's offset field marks a subdirectory or a name string; without it the
  // field points at a data entry.
  constexpr quint32 dir = 0x80000000u;
  struct Case {
    const char *Name;
    std::function<void(TVnTestPe &)> Damage;
  };
  // Each case breaks one step of the walk. Swapping the magic moves where the reader looks for the
  // directories. A directory count of 2 leaves out entry 2, the resource entry. Type 0x80000000 |
  // 16 is a name offset, not the number 16. The self-pointing tables would loop a walk that never
  // stops. The answer must be empty in every case.
  const Case cases[] = {
      {"no MZ", [](TVnTestPe &pe) { pe.Bytes[0] = 'Z'; }},
      {"no PE signature", [](TVnTestPe &pe) { pe.Bytes[TVnTestPe::PeHeader + 2] = 'X'; }},
      {"new header far outside", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::NewHeaderField, 0xFFFFFFFFu); }},
      {"new header at the very end",
       [](TVnTestPe &pe) { pe.Put32(TVnTestPe::NewHeaderField, quint32(pe.Bytes.size() - 2)); }},
      {"unknown optional header magic", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::Optional, 0x107); }},
      {"32-bit magic on a 64-bit layout and back",
       [](TVnTestPe &pe) { pe.Put16(TVnTestPe::Optional, pe.OptionalSize == 0xF0 ? 0x10B : 0x20B); }},
      {"only two data directories", [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory - 20, 2); }},
      {"optional header too short for the resource entry",
       [](TVnTestPe &pe) {
         // The section table moves up with it, and the first section's name
         // is made to read as a valid resource entry: only the check of the
         // header's size can refuse it.
         const int size = pe.ResourceDirectory - TVnTestPe::Optional;
         pe.Put16(TVnTestPe::Coff + 16, quint16(size));
         // The two 40-byte section headers are copied to the spot right after the shortened
         // header, which is where the reader now looks for them.
         pe.Bytes.replace(TVnTestPe::Optional + size, 80, pe.Bytes.mid(pe.SectionTable, 80));
         pe.Put32(pe.ResourceDirectory, TVnTestPe::ResourceRva);
         pe.Put32(pe.ResourceDirectory + 4, TVnTestPe::ResourceSize);
       }},
      {"optional header runs past the end", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::Coff + 16, 0xFFFF); }},
      {"no sections", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::Coff + 2, 0); }},
      {"section table runs past the end", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::Coff + 2, 0xFFFF); }},
      {"no resource directory", [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory, 0); }},
      {"resource directory of size 0", [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory + 4, 0); }},
      {"resource RVA in no section", [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory, 0x9000); }},
      {"resource RVA at the top of the address space",
       [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory, 0xFFFFFFF8u); }},
      {"resource RVA in the code section", [](TVnTestPe &pe) { pe.Put32(pe.ResourceDirectory, 0x1000); }},
      {"section data outside the file", [](TVnTestPe &pe) { pe.Put32(pe.RsrcSection() + 20, 0xFFFFFE00u); }},
      {"section data size huge", [](TVnTestPe &pe) { pe.Put32(pe.RsrcSection() + 16, 0xFFFFFFFFu); }},
      {"section address wraps", [](TVnTestPe &pe) { pe.Put32(pe.RsrcSection() + 12, 0xFFFFFF00u); }},
      {"no version type", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::VersionTypeEntry, 17); }},
      {"version type only as a name",
       [](TVnTestPe &pe) { pe.Put32(TVnTestPe::VersionTypeEntry, 0x80000000u | 16); }},
      {"root with the most entries a table can count",
       [](TVnTestPe &pe) {
         // 0xFFFF named plus 0xFFFF numbered entries claim 131070 * 8 bytes, far past the
         // 0xD0-byte resource data, so the count alone must not send the walk on.
         pe.Put16(TVnTestPe::Resources + 12, 0xFFFF);
         pe.Put16(TVnTestPe::Resources + 14, 0xFFFF);
       }},
      {"version type leads to data", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::VersionTypeEntry + 4, 0x58); }},
      {"version type leads to the root", [=](TVnTestPe &pe) { pe.Put32(TVnTestPe::VersionTypeEntry + 4, dir); }},
      {"name table leads to itself", [=](TVnTestPe &pe) { pe.Put32(TVnTestPe::NameEntry + 4, dir | 0x28); }},
      {"language table leads to itself",
       [=](TVnTestPe &pe) { pe.Put32(TVnTestPe::LanguageEntry + 4, dir | 0x40); }},
      {"subdirectory far outside", [=](TVnTestPe &pe) { pe.Put32(TVnTestPe::NameEntry + 4, dir | 0x7FFFFFF0u); }},
      {"empty language table", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::LanguageTable + 14, 0); }},
      {"data entry outside", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::LanguageEntry + 4, 0x7FFFFFF0u); }},
      {"data RVA in no section", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::DataEntry, 0xFFFFFFF0u); }},
      {"data size huge", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::DataEntry + 4, 0xFFFFFFFFu); }},
      {"data size cuts the fixed part short",
       [](TVnTestPe &pe) { pe.Put32(TVnTestPe::DataEntry + 4, TVnTestPe::VersionBlockSize - 1); }},
      {"block length cuts the fixed part short", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::VersionBlock, 50); }},
      {"no fixed part", [](TVnTestPe &pe) { pe.Put16(TVnTestPe::VersionBlock + 2, 0); }},
      {"wrong key", [](TVnTestPe &pe) { pe.Bytes[TVnTestPe::VersionBlock + 6 + 2 * 14] = 'X'; }},
      {"key without its end", [](TVnTestPe &pe) { pe.Bytes[TVnTestPe::VersionBlock + 6 + 2 * 15] = 'X'; }},
      {"wrong fixed signature", [](TVnTestPe &pe) { pe.Put32(TVnTestPe::FixedInfo, 0xFEEF04BCu); }},
  };
  for (const Case &c : cases) {
    TVnTestPe pe = Image();
    c.Damage(pe);
    EXPECT_EQ(VnPeFileVersion(pe.Bytes), QString()) << c.Name;
  }
}

TEST(VnPeVersion, ReadsFilesAndAnswersEmptyForEverythingElse) {
  QTemporaryDir dir;
  const QString exe = dir.filePath(QStringLiteral("app.exe"));
  const QString text = dir.filePath(QStringLiteral("readme.txt"));
  ASSERT_TRUE(VnTestWriteBytes(exe, VnTestPeImage(true, kProduct).Bytes));
  // Starts with the MZ signature but has nothing after it, so only the first check passes.
  ASSERT_TRUE(VnTestWriteBytes(text, "MZ but nothing else"));
  const QString empty = dir.filePath(QStringLiteral("empty.exe"));
  ASSERT_TRUE(VnTestWriteBytes(empty, QByteArray()));
  const QString pipe = dir.filePath(QStringLiteral("pipe.exe"));
  // The FIFO has no writer; an empty answer shows the call returned rather than waiting on it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0); // opening it for reading would block
  EXPECT_EQ(VnPeFileVersion(exe), kProductText);
  // The directory, the missing path and /dev/zero, a device of endless zero bytes, must all give
  // the empty string without failing.
  for (const QString &name :
       {text, empty, dir.filePath(QStringLiteral("missing.exe")), dir.path(), QStringLiteral("/dev/zero"), pipe})
    EXPECT_EQ(VnPeFileVersion(name), QString()) << name.toStdString();
}

// The fuzz target's seeds are this builder's images; keep them in step.
TEST(VnPeVersion, FuzzSeedsAreTheBuildersImages) {
  for (bool pe32Plus : {false, true}) {
    const QString name = VnTestData(pe32Plus ? QStringLiteral("pe/version64.exe") : QStringLiteral("pe/version32.exe"));
    const QByteArray image = VnTestPeImage(pe32Plus, kProduct).Bytes;
    // With the variable set, the seed files are rewritten first, so the comparison below then
    // passes.
    if (qEnvironmentVariableIsSet("VN_WRITE_PE_SEEDS")) {
      ASSERT_TRUE(VnTestWriteBytes(name, image));
    }
    EXPECT_EQ(VnTestReadBytes(name), image) << name.toStdString() << " (rewrite with VN_WRITE_PE_SEEDS=1)";
  }
}

} // namespace
