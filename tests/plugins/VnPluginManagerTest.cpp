// The plug-in managers over folders of files and over the test plug-ins,
// through the real class registry and loader.

#include "plugins/VnImporterManager.h"
#include "plugins/VnPluginManager.h"
#include "plugins/VnScannerManager.h"
#include "plugins/VnTemplateScanners.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"

#include "core/VnError.h"
#include "core/VnScriptedMessageBoxes.h"

#include "VnTestControlHelpers.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The folder holding the built test scanner; the tests treat it as the folder of all test
// plug-ins, so a manager pointed here lists every test library of its category.
QString TestPluginsFolder() {
  return QFileInfo(QStringLiteral(VN_TEST_SCANNER_PLUGIN)).absolutePath();
}

/// Points `scanners` at the test plug-ins and answers the index of
/// TestScanner.so; -1 when it is missing.
int FindTestScanner(TVnScannerManager &scanners) {
  // SetFolder rescans, so Count and FileName below describe this folder; the name match is exact
  // and case-sensitive.
  scanners.SetFolder(TestPluginsFolder());
  for (int i = 0; i < scanners.Count(); ++i)
    if (scanners.FileName(i) == QLatin1String("TestScanner.so"))
      return i;
  return -1;
}

// One manager of each kind, in the same order as the `expected` texts of the missing-folder test,
// which pairs them by index.
std::vector<std::unique_ptr<TVnPluginManager>> AllManagers() {
  std::vector<std::unique_ptr<TVnPluginManager>> managers;
  managers.push_back(std::make_unique<TVnScannerManager>());
  managers.push_back(std::make_unique<TVnImporterManager>());
  managers.push_back(std::make_unique<TVnTMManager>());
  managers.push_back(std::make_unique<TVnExporterManager>());
  managers.push_back(std::make_unique<TVnEditorManager>());
  return managers;
}

TEST(VnPluginManager, MissingFolderYieldsEmptyListsAndZeroCounts) {
  QTemporaryDir temp;
  const QString missing = temp.path() + QStringLiteral("/nowhere");
  // Every check below is an EXPECT, which never leaves the test early, so the unset at the end
  // always runs and later tests do not inherit the variable.
  qputenv("VANTRIA_PLUGINS", missing.toUtf8()); // the fallback is missing too
  // For a missing folder the text ends with the path plus a slash, e.g. "0 scanner(s) found in
  // folder /tmp/x/nowhere/", whereas an existing folder is shown without one.
  const char *const expected[] = {"0 scanner(s) found in folder ", "0 importer(s) found in folder ",
                                  "0 TM(s) found in folder ", "0 exporter(s) found in folder ",
                                  "0 plug-in(s) found in folder "};
  auto managers = AllManagers();
  for (std::size_t i = 0; i < managers.size(); ++i) {
    int raised = 0;
    // The event must fire once per SetFolder even when there is nothing to scan.
    managers[i]->OnAfterScanFolder = [&](TVnPluginManager &) { ++raised; };
    managers[i]->SetFolder(missing);
    EXPECT_EQ(managers[i]->Count(), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(managers[i]->FoundText(), QLatin1String(expected[i]) + missing + QLatin1Char('/'));
  }
  qunsetenv("VANTRIA_PLUGINS");
}

TEST(VnPluginManager, ListsTheFilesOfItsCategoryWithTheirProgIdsAndBaseNames) {
  QTemporaryDir temp;
  const QDir dir(temp.path());
  // Names around the suffix rule: an empty base ("Scanner.so"), wrong case ("xscanner.so"), an
  // extra extension, a dot inside the base, a leading dot, and files of other categories.
  for (const char *name : {"xScanner.so", "Scanner.so", "a.bScanner.so", "xscanner.so", "xScanner.so.txt", "yImporter.so",
                           "zTM.so", "qEditor.so", "rExporter.so", ".hiddenScanner.so"})
    ASSERT_TRUE(VnTestWriteBytes(dir.filePath(QLatin1String(name)), "x"));
  // A directory named like a scanner library must not be listed; of the names above only four are
  // expected.
  ASSERT_TRUE(dir.mkdir(QStringLiteral("folderScanner.so")));

  TVnScannerManager scanners;
  scanners.SetFolder(temp.path());
  EXPECT_EQ(scanners.Folder(), temp.path());
  QStringList found;
  for (int i = 0; i < scanners.Count(); ++i)
    found << scanners.FileName(i) + QLatin1Char('|') + scanners.ProgId(i) + QLatin1Char('|') + scanners.BaseName(i);
  // Sorted because the scan order is not part of what is checked.
  found.sort();
  // ProgId is the file name without ".so" plus "." and the category word; BaseName drops the
  // category suffix too, e.g. "a.bScanner.so" gives "a.bScanner.Scanner" and "a.b".
  EXPECT_EQ(found, QStringList({".hiddenScanner.so|.hiddenScanner.Scanner|.hidden", "Scanner.so|Scanner.Scanner|",
                                "a.bScanner.so|a.bScanner.Scanner|a.b", "xScanner.so|xScanner.Scanner|x"}));
  EXPECT_EQ(scanners.FoundText(), QStringLiteral("4 scanner(s) found in folder %1").arg(temp.path()));

  TVnEditorManager editors;
  editors.SetFolder(temp.path());
  ASSERT_EQ(editors.Count(), 1);
  // Editors use a different category word in the ProgId: "qEditor.so" gives "qEditor.Vn7Editor".
  EXPECT_EQ(editors.ProgId(0), QStringLiteral("qEditor.Vn7Editor"));
  TVnTMManager memories;
  memories.SetFolder(temp.path());
  ASSERT_EQ(memories.Count(), 1);
  EXPECT_EQ(memories.ProgId(0), QStringLiteral("zTM.TM"));
  EXPECT_EQ(memories.BaseName(0), QStringLiteral("z"));
  // Unregistered files have no class, so no class can be found among them.
  EXPECT_EQ(memories.GetClassID(0), QString());
  // IndexOfClassID answers -1 when no listed file carries the class.
  EXPECT_EQ(memories.IndexOfClassID(QStringLiteral("{3D6A1F52-8C47-4E19-B0D3-6F2E9A7C5B83}")), -1);
}

TEST(VnPluginManager, FindsRegisteredClassesAndTellsWhetherTheirLibraryExists) {
  TVnTMManager memories;
  memories.SetFolder(TestPluginsFolder());
  ASSERT_EQ(memories.Count(), 1);
  // Unregistering first shows that GetClassID reads the registration on each call rather than
  // keeping what it saw at scan time.
  VnUnregisterServer(memories.FilePath(0));
  EXPECT_TRUE(memories.GetClassID(0).isEmpty());
  RegisterServer(memories.FilePath(0));
  const QString classId = memories.GetClassID(0);
  EXPECT_EQ(classId, QStringLiteral("{3D6A1F52-8C47-4E19-B0D3-6F2E9A7C5B83}"));
  EXPECT_EQ(memories.IndexOfClassID(classId), 0);
  EXPECT_EQ(memories.IndexOfClassID(classId.toLower()), -1); // exact text
  EXPECT_TRUE(IsClassRegistered(classId));
  // Both an unknown well-formed class id and text that is no class id at all answer false.
  EXPECT_FALSE(IsClassRegistered(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
  EXPECT_FALSE(IsClassRegistered(QStringLiteral("not a class")));

  // A class whose library has gone is not registered in any useful sense.
  QTemporaryDir temp;
  const QString copy = temp.filePath(QStringLiteral("GoneTM.so"));
  ASSERT_TRUE(QFile::copy(memories.FilePath(0), copy));
  // Registering the copy points the class at the copy's path, so deleting the copy leaves the
  // class naming a file that no longer exists.
  RegisterServer(copy);
  ASSERT_TRUE(QFile::remove(copy));
  EXPECT_FALSE(IsClassRegistered(classId));
}

TEST(VnPluginManager, RegisterServerNamesTheFileWhenItFails) {
  const QString broken = TestPluginsFolder() + QStringLiteral("/TestBrokenScanner.so");
  try {
    // The broken library exports nothing, so registration throws EVnError whose message starts
    // with the quoted full path.
    RegisterServer(broken);
    FAIL() << "a library without exports registered";
  } catch (const EVnError &e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Failed to register OCX. File name: \"%1\"").arg(broken)))
        << e.Message().toStdString();
  }
}

TEST(VnScannerManager, ReadsInfoRegisteringOnFirstUseAndReportsScannersThatFail) {
  TVnScriptedMessageBoxes boxes;
  TVnScannerManager scanners;
  scanners.SetFolder(TestPluginsFolder());
  int good = -1, broken = -1, notScanner = -1;
  for (int i = 0; i < scanners.Count(); ++i) {
    // Every file that is neither named test scanner counts as the non-scanner; with several such
    // files the last one seen is kept.
    const QString name = scanners.FileName(i);
    (name == QLatin1String("TestScanner.so")          ? good
     : name == QLatin1String("TestBrokenScanner.so") ? broken
                                                       : notScanner) = i;
  }
  ASSERT_GE(good, 0);
  ASSERT_GE(broken, 0);
  ASSERT_GE(notScanner, 0);

  // With the scanner unregistered, ShowDetails must register it on first use before it can read
  // the info.
  VnUnregisterServer(scanners.FilePath(good));
  ASSERT_TRUE(scanners.GetClassID(good).isEmpty());
  // A stale line is seeded to show that ShowDetails replaces the list instead of appending to it.
  QStringList lines{QStringLiteral("stale")};
  scanners.ShowDetails(lines, good);
  EXPECT_EQ(lines, QStringList({QStringLiteral("Name: Test Scanner"), QStringLiteral("Supported Extensions: *.vntest"),
                                QStringLiteral("Description: Scans files for the tests.")}));
  EXPECT_FALSE(scanners.GetClassID(good).isEmpty());
  // A scanner that answers properly must not raise any message box.
  EXPECT_TRUE(boxes.Shown().isEmpty());

  // GetScannerInfo swallows the failure, answering empty info and showing an error box naming the
  // base file name, while ReadScannerInfo lets the same failure escape as an exception.
  for (int failing : {broken, notScanner}) {
    const TVnScannerInfo info = scanners.GetScannerInfo(failing);
    EXPECT_TRUE(info.Name.isEmpty() && info.SupportedExtensions.isEmpty() && info.ShortDescription.isEmpty());
    ASSERT_FALSE(boxes.Shown().isEmpty());
    EXPECT_EQ(boxes.Shown().last().Type, TVnMsgType::Error);
    EXPECT_EQ(boxes.Shown().last().Text,
              scanners.BaseName(failing) +
                  QStringLiteral(" - Requested plug-in could not be initialized.\r\nTo correct this issue, please "
                                 "re-install Vantria."));
    EXPECT_THROW(scanners.ReadScannerInfo(failing), EVnError); // the reason, for callers that explain it
  }
}

TEST(VnScannerManager, AnOldScannersInfoIsReadAsUtf16) {
  // Only a scanner's EditOptions options follow its version; its info does not.
  const TVnTestPluginVersion old("1.0.0.0");
  TVnScannerManager scanners;
  const int good = FindTestScanner(scanners);
  ASSERT_GE(good, 0);
  // The name must come back intact despite the old version, so the info answer is not decoded as
  // 8-bit UTF-8.
  qputenv("VN_TEST_SCANNER_INFO", QStringLiteral("<info><name>Grüße</name></info>").toLatin1());
  EXPECT_EQ(scanners.ReadScannerInfo(good).Name, QStringLiteral("Grüße"));
  qunsetenv("VN_TEST_SCANNER_INFO");
}

TEST(VnScannerManager, AnswerThatIsNotXmlRaisesInvalidDataWithBothRenderings) {
  TVnScannerManager scanners;
  const int good = FindTestScanner(scanners);
  ASSERT_GE(good, 0);
  // Truncated XML that the plug-in answers as its info.
  qputenv("VN_TEST_SCANNER_INFO", "<info><name>broken");
  try {
    scanners.GetScannerInfo(good);
    ADD_FAILURE() << "invalid data accepted";
  } catch (const EVnError &e) {
    // The message quotes the raw answer and then begins a second quoted rendering; only up to that
    // opening quote is checked.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Scanner TestScanner.so returned invalid data:\n\"<info><name>broken\"\n\"")))
        << e.Message().toStdString();
  }
  qunsetenv("VN_TEST_SCANNER_INFO");
}

} // namespace

namespace {

TEST(VnTemplateScanners, ATemplateNamesItsScannerWithOrWithoutTheWordScanner) {
  // Three installed scanner names; each case below gives the index it must resolve to among them.
  const QStringList installed{QStringLiteral("Java"), QStringLiteral("Po"), QStringLiteral("Resource")};
  const struct {
    const char *scanner;
    int index; // of the scanner it names among the installed ones; -1 for none
  } cases[] = {
      {"po", 1},      {"POScanner", 1},   {"poscanner", 1},      {"Java Scanner", 0}, {"JavaScanner", 0},
      {"res", 2},     {"ResourceScanner", 2}, {"Xml", -1},       {"XMLScanner", -1},  {"", -1},
      {"Scanner", -1}, {"PoScanners", -1}, {"PoScannerX", -1},   {"Db", -1},
  };
  for (const auto &c : cases) {
    // A name resolves with or without a trailing "Scanner", optionally after a space, regardless
    // of case, e.g. "poscanner" and "POScanner" give 1 and "Java Scanner" gives 0; extra text
    // after "Scanner" names none.
    EXPECT_EQ(VnTemplateScannerIndex(QString::fromUtf8(c.scanner), installed), c.index) << c.scanner;
    // A template is usable exactly when its scanner resolves to an installed one.
    EXPECT_EQ(VnIsTemplateUsable(QString::fromUtf8(c.scanner), installed), c.index >= 0) << c.scanner;
  }
}

} // namespace
