/*
 * Tests scanning and building targets through a scanner plugin. TTestScanners acts as the host: it
 * knows one class id and creates the test plugin's object for it. The fixture loads a two-target
 * project bound to that id, saves it so relative names have a folder, and gets a control interface
 * for scripting answers, failures and delays per operation. Scan and Build return before
 * finishing; OnScanDone appends to FDone, and WaitDone pumps the event loop until that happens.
 * The merged rows, the error text, the abort state and the target a scan belongs to are checked
 * afterwards.
 */
#include "project/VnScannerHost.h"
#include "project/VnV7Project.h"

#include "com/VnComLoader.h"
#include "com/VnPluginRules.h"

#include "core/VnError.h"

#include "VnProjectFixture.h"
#include "VnTestControlHelpers.h"
#include "VnTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// This is the only class id the host answers for, and both fixture targets name it.
const QString kTestScanner = QStringLiteral("{3D6A1F52-8C47-4E19-B0D3-6F2E9A7C5B81}");
// These numbers address the scan and build operations in the control interface's calls.
enum TVnScannerOp { opScan = 1, opBuild = 2 };

/// The test scanner, installed under its class id.
class TTestScanners : public TVnScannerHost {
public:
  bool HasScanner(const QString &classId) override { return classId == kTestScanner; }
  // Any other class id throws before anything is created; for the known id, the test plugin is
  // registered and then instantiated.
  TVnComPtr<IGeneralScanner> CreateScanner(const QString &classId) override {
    if (!HasScanner(classId))
      throw EVnError(QStringLiteral("no such scanner"));
    VnRegisterServer(QStringLiteral(VN_TEST_SCANNER_PLUGIN));
    TVnComPtr<IGeneralScanner> scanner;
    VnCreateInstance(CLSID_VnTestScanner, IID_IGeneralScanner, reinterpret_cast<void **>(scanner.Receive()));
    return scanner;
  }
  // These answers are the same whatever class id is passed.
  QString ScannerFile(const QString &) override { return QStringLiteral(VN_TEST_SCANNER_PLUGIN); }
  QString ScannerVersion(const QString &) override { return QStringLiteral("1.1.0.0"); }
  QString FileKind(const QString &) override { return QStringLiteral("Test"); }
};

class VnV7ProjectScan : public ::testing::Test {
protected:
  void SetUp() override {
    FProject.SetScannerHost(&FHost);
    VnLoadProjectText(FProject, "<xml><targets>"
                                "<target scanner=\"" + kTestScanner.toUtf8() +
                                    "\"><options><filename>in/one.vntest</filename></options><stringdata>"
                                    "<row name=\"a\"><native>&quot;A&quot;</native><lang id=\"de\">&quot;&quot;</lang></row>"
                                    "<row name=\"gone\" status=\"removed\"><native>&quot;G&quot;</native></row>"
                                    "</stringdata></target>"
                                    "<target scanner=\"" + kTestScanner.toUtf8() +
                                    "\"><options><filename>two.vntest</filename></options></target>"
                                    "</targets><languages active=\"0\"><language>de</language></languages></xml>");
    // Saving gives the project a folder, so in/one.vntest resolves to FDir/in/one.vntest.
    FProject.SaveAs(FDir.filePath(QStringLiteral("p.v7p")));
    FProject.Targets().SetItemIndex(0);
    ASSERT_NE(FProject.GetScannerIntf(), nullptr);
    // The control interface belongs to the current target's scanner, so target 0 must be current
    // first.
    FControl = VnControlOf(FProject.GetScannerIntf());
    FProject.OnScanDone = [this](bool build) { FDone.append(build); };
  }
  /// Waits (at most ten seconds) for the operation under way to end.
  bool WaitDone() {
    // The wait is bounded at ten seconds, so a scan that never ends fails the test instead of
    // hanging it; events are processed so completion can be delivered.
    QDeadlineTimer deadline(10000);
    while (FDone.isEmpty() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    return !FDone.isEmpty();
  }
  QString Sent(int op) {
    TVnVariant text;
    // This reads the arguments the scanner last received for the operation, as text.
    FControl->LastArguments(op, text.Receive());
    return VnVariantText(text.Value());
  }
  QString RowNames() {
    QStringList names;
    for (int row = 0; row < FProject.RowCount(); ++row)
      names << FProject.GetRowValue(row, rfName) + QLatin1Char(':') + FProject.GetRowValue(row, rfRowStatus);
    return names.join(' ');
  }

  QTemporaryDir FDir;
  TTestScanners FHost;
  TVnV7Project FProject;
  TVnComPtr<IVnTestControl> FControl;
  QList<bool> FDone;
};

TEST_F(VnV7ProjectScan, AScanSendsTheAbsoluteFileNameAndMergesWhatComesBack) {
  // The scanner returns b, then a. After merging, b is new, a keeps its empty status, and the
  // removed row gone stays after them.
  VnAnswerText(FControl.Get(), opScan,
               QStringLiteral("<r><stringdata><row name=\"b\"><native>&quot;B&quot;</native></row>"
                              "<row name=\"a\"><native>&quot;A&quot;</native></row></stringdata></r>"));
  int merged = 0;
  // New counts only b, because a already existed.
  FProject.OnScanMerged = [&](TVnV7Project &, const TVnScanMergeResult &m) { merged = m.New; };
  FProject.Scan();
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(FDone, QList<bool>{false});
  EXPECT_TRUE(Sent(opScan).contains(QDir(FDir.path()).filePath(QStringLiteral("in/one.vntest")))) << Sent(opScan).toStdString();
  EXPECT_EQ(RowNames(), QStringLiteral("b:new a: gone:removed"));
  EXPECT_EQ(merged, 1);
  EXPECT_TRUE(FProject.Modified());
  EXPECT_TRUE(FProject.ScanBuildError().isEmpty());
  // The stored file name keeps its relative form.
  EXPECT_EQ(FProject.GetTargetInfo(0).FileName, QStringLiteral("in/one.vntest"));
}

TEST_F(VnV7ProjectScan, ABuildSendsTheRowsItWritesAndTheLanguages) {
  VnAnswerText(FControl.Get(), opBuild, QStringLiteral("built"));
  FProject.Build(QStringLiteral("de;fr;"));
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(FDone, QList<bool>{true});
  const QString sent = Sent(opBuild);
  // The build arguments end with the language list and a trailing 0.
  EXPECT_TRUE(sent.endsWith(QStringLiteral("|de;fr;|0"))) << sent.toStdString();
  EXPECT_TRUE(sent.contains(QStringLiteral("name=\"a\""))) << sent.toStdString();
  EXPECT_FALSE(sent.contains(QStringLiteral("name=\"gone\""))) << "removed rows are not built";
  EXPECT_FALSE(sent.contains(QStringLiteral("<lang id=\"de\">"))) << "an empty translation without a status goes";
}

TEST_F(VnV7ProjectScan, FailuresAbortsAndATargetChangedMeanwhile) {
  // A failing call ends the scan with an error, nothing merged.
  EXPECT_EQ(FControl->SetFailure(opScan, E_FAIL), S_OK);
  FProject.Scan();
  ASSERT_TRUE(WaitDone());
  EXPECT_FALSE(FProject.ScanBuildError().isEmpty());
  EXPECT_EQ(RowNames(), QStringLiteral("a: gone:removed"));
  EXPECT_EQ(FControl->SetFailure(opScan, S_OK), S_OK);
  // So does a negative result code in place of a result.
  FDone.clear();
  // A negative number returned in place of a result is reported with that number in the error.
  VnAnswerInt(FControl.Get(), opScan, -3);
  FProject.Scan();
  ASSERT_TRUE(WaitDone());
  EXPECT_TRUE(FProject.ScanBuildError().contains(QStringLiteral("-3"))) << FProject.ScanBuildError().toStdString();
  EXPECT_EQ(RowNames(), QStringLiteral("a: gone:removed"));

  // Cancelled by the user: the scanner stops early, nothing is merged.
  FDone.clear();
  VnAnswerText(FControl.Get(), opScan, QStringLiteral("<r><stringdata/></r>"));
  // The delay keeps the scan running long enough to be aborted.
  EXPECT_EQ(FControl->SetDelay(opScan, 500, 20), S_OK);
  FProject.Scan();
  EXPECT_TRUE(FProject.ScanBuildRunning());
  // An abort asked for by the user sets the aborted state but leaves the error empty.
  FProject.AbortScanBuild(true);
  ASSERT_TRUE(WaitDone());
  EXPECT_TRUE(FProject.ScanBuildAborted());
  EXPECT_TRUE(FProject.ScanBuildError().isEmpty()) << "a stop the user asked for is no failure";
  EXPECT_EQ(RowNames(), QStringLiteral("a: gone:removed"));
}

TEST_F(VnV7ProjectScan, TheScanGoesToTheTargetItWasOfEvenWhenAnotherBecameCurrent) {
  VnAnswerText(FControl.Get(), opScan,
               QStringLiteral("<r><stringdata><row name=\"z\"><native>&quot;Z&quot;</native></row></stringdata></r>"));
  EXPECT_EQ(FControl->SetDelay(opScan, 5, 20), S_OK);
  FProject.Scan();
  // The scan was started on target 0, so its result must go there even after target 1 becomes
  // current.
  FProject.Targets().SetItemIndex(1);
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(RowNames(), QString()) << "the second target has no rows";
  FProject.Targets().SetItemIndex(0);
  // Rows missing from the scan result become removed, so a is now removed and z is new.
  EXPECT_EQ(RowNames(), QStringLiteral("z:new a:removed gone:removed"));

  // A project replaced meanwhile never takes in a scan of another one.
  FDone.clear();
  FProject.Scan();
  // Loading other text during the scan gives an error, and the new project's rows stay exactly as
  // loaded.
  VnLoadProjectText(FProject, kVnSampleProject);
  ASSERT_TRUE(WaitDone());
  EXPECT_FALSE(FProject.ScanBuildError().isEmpty());
  EXPECT_EQ(RowNames(), QStringLiteral("r0:new r1: r2:removed"));
}

TEST_F(VnV7ProjectScan, TargetsAreTheSameFileHoweverTheirNamesAreSpelt) {
  const QString file = FDir.filePath(QStringLiteral("in/one.vntest"));
  ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("in"))));
  ASSERT_TRUE(VnTestWriteBytes(file, "x"));
  ASSERT_TRUE(QFile::link(file, FDir.filePath(QStringLiteral("link.vntest"))));
  // A relative name, the absolute path, a path through .. and a symbolic link all find target 0.
  for (const QString &spelling : {QStringLiteral("in/one.vntest"), file, FDir.filePath(QStringLiteral("in/../in/one.vntest")),
                                  FDir.filePath(QStringLiteral("link.vntest"))})
    EXPECT_EQ(FProject.FindTargetFile(spelling), 0) << spelling.toStdString();
  EXPECT_EQ(FProject.FindTargetFile(FDir.filePath(QStringLiteral("other.vntest"))), -1);

  // A target added is current, scannable and knows every project language.
  const int added = FProject.AddTargetFile(FDir.filePath(QStringLiteral("other.vntest")), kTestScanner);
  EXPECT_EQ(FProject.Targets().ItemIndex(), added);
  EXPECT_NE(FProject.GetScannerIntf(), nullptr);
  EXPECT_TRUE(FProject.GetTargetOptions(added).Root().child("encodings").child("output_language_list").child("language"));
  // One whose scanner cannot be made leaves nothing behind.
  const int count = FProject.Targets().Count();
  // The host has no scanner for this class id, so AddTargetFile throws and the target count stays
  // the same.
  EXPECT_THROW(FProject.AddTargetFile(FDir.filePath(QStringLiteral("third.vntest")), QStringLiteral("{00000000-0000-0000-0000-000000000009}")),
               EVnError);
  EXPECT_EQ(FProject.Targets().Count(), count);
}

TEST(VnV7ProjectScanBinding, AScannerNotInstalledLeavesTheTargetEditable) {
  TTestScanners host;
  TVnV7Project project;
  project.SetScannerHost(&host);
  // The host knows no scanner for the sample's targets, so no scanner interface exists, yet rows
  // stay editable and file names still resolve.
  VnLoadProjectText(project, kVnSampleProject);
  project.Targets().SetItemIndex(0);
  EXPECT_EQ(project.GetScannerIntf(), nullptr);
  EXPECT_FALSE(project.EditTargetOptions());
  project.SetRowValue(0, rfRowComment, QStringLiteral("still editable"));
  QString path = QStringLiteral("unchanged");
  EXPECT_TRUE(project.GetTranslatedFileName(0, path));
  EXPECT_TRUE(path.endsWith(QStringLiteral("one.rc")));
  // The sample has three targets, so index 3 is out of range and throws.
  EXPECT_THROW(project.GetTranslatedFileName(3, path), EVnError);
}

} // namespace
