// Choosing a scanner kind for a file: by extension against the installed
// scanners, and by the contents of executables built byte by byte.

#include "plugins/VnFileSniffer.h"
#include "plugins/VnScannerManager.h"

#include "com/VnClassRegistry.h"
#include "com/VnComText.h"

#include "core/VnError.h"
#include "core/VnPeImage.h"
#include "core/VnPeTestImage.h"

#include "VnTestScannerKinds.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// Each test gets a fresh temporary folder for the files it writes and a fresh set of scanner kinds
// in which none is installed until the test calls Install.
class VnFileSniffer : public testing::Test {
protected:
  QString Folder() const { return FKinds->Folder(); }
  QString Path(const QString &name) const { return FDir.filePath(name); }
  void Install(const QStringList &kinds) { FKinds->Install(kinds); }

  // A failed write is recorded as a non-fatal failure, but the path is still returned, so the test
  // goes on and fails at the later checks rather than stopping here.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = Path(name);
    EXPECT_TRUE(VnTestWriteBytes(path, bytes));
    return path;
  }

  QTemporaryDir FDir;
  std::unique_ptr<TVnTestScannerKinds> FKinds = std::make_unique<TVnTestScannerKinds>();
  // This binds to a member of FKinds, so FKinds must stay declared above it; members are built in
  // declaration order, and a reversed order would bind to an object that does not exist yet.
  TVnScannerManager &FScanners = FKinds->Scanners;
};

TEST_F(VnFileSniffer, TheTableHoldsEveryKindOnceAndFindsThemWithoutCase) {
  // The table has 30 kinds. Each ClassId must parse as a GUID, and a set that also ends at 30
  // shows that no ClassId appears twice.
  ASSERT_EQ(TVnFileSniffer::Kinds().size(), 30u);
  QSet<QString> classIds;
  for (const TVnSnifferInfo &kind : TVnFileSniffer::Kinds()) {
    EXPECT_TRUE(VnGuidFromText(kind.ClassId)) << kind.Name.toStdString();
    classIds.insert(kind.ClassId);
  }
  EXPECT_EQ(classIds.size(), 30);
  // A name matches whatever its case, but only as a whole name: the prefix "XMLAttr" finds
  // nothing, and FindKind answers an info with an empty Name.
  EXPECT_EQ(TVnFileSniffer::FindKind(QStringLiteral("xmlattribute")).ClassId,
            QStringLiteral("{744B97BA-CFB1-4833-9806-DF1D6B18C670}"));
  EXPECT_TRUE(TVnFileSniffer::FindKind(QStringLiteral("XMLAttr")).Name.isEmpty());
}

// If any installed kind claims the extension, Sniff names it and returns true. Otherwise it names
// the first kind in the table that claims it and returns false. "a.XML" with nothing installed
// gives MSXML, while the same file gives XML once XML is installed. "readme" has no extension and
// gets an empty name even with Text installed, while "notes.abc" falls back to Text, whose pattern
// is *.*.
TEST_F(VnFileSniffer, ProposesByExtensionTheFirstInstalledKindElseTheFirstThatClaimsIt) {
  struct Case {
    const char *File;
    QStringList Installed;
    const char *Kind;
    bool IsInstalled;
  };
  const Case cases[] = {
      {"a.XML", {"XML"}, "XML", true},
      {"a.XML", {}, "MSXML", false},
      {"a.xml", {"XMLAttribute", "MSXML"}, "MSXML", true},
      {"a.xml", {"XMLAttribute"}, "XMLAttribute", true},
      {"topic.dita", {"XMLHyperText"}, "XMLHyperText", true},
      {"book.Odt", {}, "Open Office", false},
      {"readme", {"Text", "XML"}, "", false},
      {"notes.abc", {}, "Text", false},
      {"notes.abc", {"Text"}, "Text", true},
      {"dir.d/notes", {"Text"}, "", false}, // a dot in the folder is no extension
  };
  for (const Case &c : cases) {
    // A set of kinds built inside the loop keeps the installs of one case out of the next.
    TVnTestScannerKinds kinds; // none installed but those of the case
    kinds.Install(c.Installed);
    TVnFileSniffer sniffer(kinds.Scanners);
    TVnSnifferInfo info;
    info.Flag = sfPacked; // every answer sets every field
    EXPECT_EQ(sniffer.Sniff(QString::fromUtf8(c.File), info), c.IsInstalled) << c.File;
    EXPECT_EQ(info.Name, QString::fromUtf8(c.Kind)) << c.File;
    EXPECT_EQ(info.Flag, sfNormal) << c.File;
  }
}

// Executables are told apart by what they contain, and the extension only decides that the
// contents are examined. A resource named MUI outranks everything else. A DVCLAL resource makes
// VCL, even next to a VB import. Unreadable or empty contents fall back to PE.
TEST_F(VnFileSniffer, ExaminesExecutablesByTheirContents) {
  const auto image = [](bool pe32Plus, TVnTestPeContent content) {
    return VnTestPeProbeImage(pe32Plus, content).Bytes;
  };
  // In a PE32+ image the optional header is 16 bytes longer, that is two 8-byte directory entries,
  // so entry 12 sits where a PE32 reader would look for entry 14. The case expects PE and not
  // NetAssembly, which holds only if directories are read by the image's own format.
  TVnTestPe iatOnly = VnTestPeProbeImage(true, {});
  iatOnly.Put32(iatOnly.DataDirectory(12), 0x1000); // the 32-bit position of entry 14
  iatOnly.Put32(iatOnly.DataDirectory(12) + 4, 8);
  // 64 × 256 = 16384 bytes, with each byte value exactly 64 times, give an entropy of 8.0. That is
  // above the 6.5 threshold, so the file is flagged sfPacked while its kind stays PE.
  QByteArray uniform;
  for (int i = 0; i < 64 * 256; ++i)
    uniform.append(char(i % 256));
  // mui is a resource named "MUI" with no type given; dvclal is an RCDATA resource named "DVCLAL".
  const TVnTestPeResource mui{std::nullopt, "MUI", 1, {}};
  const TVnTestPeResource dvclal{TVnPeImage::RcDataType, {}, std::nullopt, "DVCLAL"};

  struct Case {
    const char *File;
    QByteArray Bytes;
    const char *Kind;
    int Flag;
    bool IsInstalled;
  };
  // mui.exe also carries DVCLAL, yet it gets sfMui and false. vb.ocx matches the import
  // "MSVBVM50.DLL" regardless of case, and gets false because VB is not installed.
  const Case cases[] = {
      {"mui.exe", image(false, {{dvclal, mui}, {}, false}), "PE", sfMui, false},
      {"vcl.EXE", image(false, {{dvclal}, {"msvbvm60.dll"}, true}), "VCL", sfNormal, true},
      {"vcl64.bpl.dll", image(true, {{dvclal}, {}, false}), "VCL", sfNormal, true},
      {"vb.ocx", image(false, {{}, {"KERNEL32.DLL", "MSVBVM50.DLL"}, false}), "VB", sfNormal, false},
      {"net.dll", image(false, {{}, {"mscoree.dll"}, true}), "NetAssembly", sfNormal, true},
      {"net64.dll", image(true, {{}, {"mscoree.dll"}, true}), "NetAssembly", sfNormal, true},
      {"native64.dll", iatOnly.Bytes, "PE", sfNormal, true},
      {"plain.exe", image(false, {{{16, {}, 1, {}}}, {"user32.dll"}, false}), "PE", sfNormal, true},
      {"text.exe", "MZ and then some text", "PE", sfNormal, true},
      {"empty.dll", QByteArray(), "PE", sfNormal, true},
      {"packed.exe", uniform, "PE", sfPacked, true},
  };
  // VB is left out so that the VB case shows the kind is still named when it is not installed.
  Install({"VCL", "NetAssembly", "PE"});
  TVnFileSniffer sniffer(FScanners);
  for (const Case &c : cases) {
    TVnSnifferInfo info;
    EXPECT_EQ(sniffer.Sniff(Write(c.File, c.Bytes), info), c.IsInstalled) << c.File;
    EXPECT_EQ(info.Name, QString::fromUtf8(c.Kind)) << c.File;
    EXPECT_EQ(info.Flag, c.Flag) << c.File;
  }
}

// Every file that cannot be read must raise an EVnError whose message names the file. The message
// must not speak of MUI, because the failure is in reading the file, not in a MUI check.
TEST_F(VnFileSniffer, AFileThatCannotBeReadIsReportedByNameNotAsMui) {
  QStringList refused{Path("missing.exe"), Path("folder.exe"), Path("pipe.dll"), Path("device.exe")};
  ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder.exe")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("device.exe"))); // endless if read
  ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.dll")).constData(), 0600), 0); // opening it would block
  // The locked file is only tried when the test does not run as root.
  if (geteuid() != 0) { // root reads whatever the mode says
    refused << Write("locked.exe", VnTestPeProbeImage(false, {}).Bytes);
    ASSERT_TRUE(VnTestSetFileMode(refused.last(), 0));
  }
  TVnFileSniffer sniffer(FScanners);
  for (const QString &file : refused) {
    TVnSnifferInfo info;
    try {
      sniffer.Sniff(file, info);
      ADD_FAILURE() << "no error for " << file.toStdString();
    } catch (const EVnError &e) {
      EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
      EXPECT_FALSE(e.Message().contains(QStringLiteral("MUI"))) << e.Message().toStdString();
    }
    // The single probes must raise as well, rather than answer false for a file they could not
    // read.
    EXPECT_THROW(TVnFileSniffer::HasNoMuiResources(file), EVnError) << file.toStdString();
    EXPECT_THROW(TVnFileSniffer::Entropy(file), EVnError) << file.toStdString();
  }
}

// Entropy is in bits per byte. Uniform data has 786688 bytes, each of the 256 values 3073 times,
// giving log2(256) = 8. One repeated byte gives 0. Two values with p = 0.5 each give 1. An empty
// file gives 0 rather than dividing by zero.
TEST_F(VnFileSniffer, EntropyMeasuresHowEvenlyTheBytesSpread) {
  QByteArray uniform, halves;
  for (int i = 0; i < 3 * 256 * 1024 + 256; ++i) // several read chunks
    uniform.append(char(i % 256));
  halves = QByteArray(1000, 'a') + QByteArray(1000, 'b');
  struct Case {
    const char *File;
    QByteArray Bytes;
    double Entropy;
  };
  const Case cases[] = {{"uniform.bin", uniform, 8.0},
                        {"one.bin", QByteArray(4097, 'x'), 0.0},
                        {"halves.bin", halves, 1.0},
                        {"empty.bin", QByteArray(), 0.0}};
  for (const Case &c : cases) {
    const QString file = Write(c.File, c.Bytes);
    EXPECT_NEAR(TVnFileSniffer::Entropy(file), c.Entropy, 1e-9) << c.File;
    // IsPacked must agree with Entropy at a threshold of 6.5.
    EXPECT_EQ(TVnFileSniffer::IsPacked(file), c.Entropy >= 6.5) << c.File;
  }
}

// The file probes must give the same answers as a sniff of the same image. A file holding only
// "MZ" passes the MUI check and claims no kind.
TEST_F(VnFileSniffer, ProbesAnswerOnFilesAsOnImages) {
  const QString file = Write("all.dll", VnTestPeProbeImage(true, {{{TVnPeImage::RcDataType, {}, std::nullopt, "DVCLAL"}},
                                                                   {"msvbvm60.dll"}, true})
                                            .Bytes);
  EXPECT_TRUE(TVnFileSniffer::HasNoMuiResources(file));
  EXPECT_TRUE(TVnFileSniffer::IsVclFile(file));
  EXPECT_TRUE(TVnFileSniffer::IsVbFile(file));
  EXPECT_TRUE(TVnFileSniffer::IsNetAssembly(file));
  const QString none = Write("none.dll", "MZ");
  EXPECT_TRUE(TVnFileSniffer::HasNoMuiResources(none)); // no image the loader would take
  EXPECT_FALSE(TVnFileSniffer::IsVclFile(none) || TVnFileSniffer::IsVbFile(none) ||
               TVnFileSniffer::IsNetAssembly(none));
}

// A plug-in file copied into the folder but never registered is registered by IsInstalled and then
// counts as installed. A file that is not a library beside it does not stop the search. An empty
// class id is never installed.
TEST_F(VnFileSniffer, AScannerCopiedInButNeverRegisteredIsRegisteredOnceAndCounts) {
  const QString copy = Folder() + QStringLiteral("/XMLScanner.so");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VN_TEST_XML_KIND_PLUGIN), copy));
  ASSERT_TRUE(VnTestWriteBytes(Folder() + QStringLiteral("/BrokenScanner.so"), "no library"));
  FScanners.SetFolder(Folder());
  const QString xml = TVnFileSniffer::FindKind(QStringLiteral("XML")).ClassId;
  ASSERT_EQ(FScanners.IndexOfClassID(xml), -1);

  TVnFileSniffer sniffer(FScanners);
  EXPECT_TRUE(sniffer.IsInstalled(xml));
  EXPECT_FALSE(sniffer.IsInstalled(TVnFileSniffer::FindKind(QStringLiteral("PO")).ClassId));
  EXPECT_FALSE(sniffer.IsInstalled(QString()));
  TVnSnifferInfo info;
  EXPECT_TRUE(sniffer.Sniff(QStringLiteral("a.xml"), info));
  EXPECT_EQ(info.Name, QStringLiteral("XML"));
}

// The class registry is a file: reading it for every scanner file on every
// question made a filter of 30 kinds read it hundreds of times.
TEST_F(VnFileSniffer, TheClassOfEachScannerFileIsReadOncePerSnifferAndOnceAfterRegistering) {
  // This wrapper counts every read of a scanner file's class, which is what the test limits.
  class TCountingScanners : public TVnScannerManager {
  public:
    QString GetClassID(int index) override {
      ++Reads;
      return TVnScannerManager::GetClassID(index);
    }
    int Reads = 0;
  };
  Install({"XML", "PE"});
  TCountingScanners scanners;
  scanners.SetFolder(Folder());
  ASSERT_EQ(scanners.Count(), 2);
  TVnFileSniffer sniffer(scanners);
  TVnFileSnifferODFilter filter;
  // BuildFilter and the two Sniff calls ask about all 30 kinds, yet the reads stay bounded at the
  // count checked below.
  sniffer.BuildFilter(filter); // asks for all 30 kinds, most of them missing
  TVnSnifferInfo info;
  EXPECT_TRUE(sniffer.Sniff(QStringLiteral("a.xml"), info));
  EXPECT_FALSE(sniffer.Sniff(QStringLiteral("a.po"), info));
  EXPECT_EQ(filter.AllPatterns, QStringLiteral("*.exe; *.dll; *.ocx; *.xml; *.xsd"));
  // There are 2 scanner files, so 4 reads: one per file when the sniffer learns the classes, and
  // one per file after the folder is registered.
  EXPECT_EQ(scanners.Reads, 2 * scanners.Count()); // before and after registering the folder
}

// AllPatterns joins the patterns of the installed kinds with "; ". Filters holds a "<Name>Scanner
// files (patterns)|patterns|" pair for every kind, installed or not, so 30 kinds × 2 bars = 60.
TEST_F(VnFileSniffer, TheFilterListsInstalledPatternsAndEveryKind) {
  Install({"XML", "PE"});
  TVnFileSniffer sniffer(FScanners);
  TVnFileSnifferODFilter filter;
  sniffer.BuildFilter(filter);
  EXPECT_EQ(filter.AllPatterns, QStringLiteral("*.exe; *.dll; *.ocx; *.xml; *.xsd")); // table order
  EXPECT_TRUE(filter.Filters.startsWith(
      QStringLiteral("DbScanner files (*.mdb; *.gds; *.mdf)|*.mdb; *.gds; *.mdf|CHMScanner files (*.chm)|*.chm|")));
  EXPECT_TRUE(filter.Filters.contains(QStringLiteral("|TextScanner files (*.*)|*.*|")));
  EXPECT_TRUE(filter.Filters.endsWith(QStringLiteral("|XMLHyperTextScanner files (*.dita; *.xhtml)|*.dita; *.xhtml|")));
  EXPECT_EQ(filter.Filters.count(QLatin1Char('|')), 60);
}

} // namespace
