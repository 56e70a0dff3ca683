/*
 * These tests drive the report manager only through its public calls. Events, target events,
 * messages and validations are added, Produce writes an XML report into a temporary folder, and
 * the tests parse that file back with pugixml to check counts, targets, rows and the final result.
 * Each test gets its own fixture, so the report folder is fresh every time, and the fixture counts
 * the creation callback. Other tests cover how a summary formats elapsed time, pruning old reports
 * to the file limit, recognising report file names, exporting to a per-user runtime folder, and
 * the HTML produced for each kind of report.
 */
#include "quality/VnReportManager.h"

#include "quality/VnReport.h"

#include "core/VnEvents.h"
#include "core/VnFolders.h"
#include "core/VnSafeFile.h"
#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class VnReportManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Reports go under the test's temporary directory and styles come from the shared application
    // folder. The third field is the file limit, which the pruning test later raises to 3.
    FReports.SetSettings({FDir.path() + QStringLiteral("/reports/"), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
    // Counting this callback shows whether a Produce call actually wrote a report or only let
    // events keep accumulating.
    FReports.OnReportCreated = [this](TVnReportManager &) { ++FCreated; };
  }

  /// The report file last written, parsed.
  pugi::xml_node LastReport() {
    // Each call reloads the one shared document, so nodes from an earlier call must not be used
    // after the next call.
    VnXmlLoadFile(FDocument, FReports.LastFile());
    return FDocument.document_element();
  }
  // The path is a slash-separated chain of child element names, and the first match is taken at
  // each level.
  static QString Text(pugi::xml_node node, const char *path) {
    return VnXmlText(node.first_element_by_path(path));
  }

  QTemporaryDir FDir;
  TVnReportManager FReports;
  pugi::xml_document FDocument;
  int FCreated = 0;
};

TEST_F(VnReportManagerTest, AReportCountsItsEventsAndNamesItsTargets) {
  // Stamping a start here and a finish before Produce gives the summary two moments to compute
  // ElapsedTime from.
  FReports.StampTime(true);
  FReports.AddTargetEvent(QStringLiteral("Scanning %1..."), QStringLiteral("a.rc"), int(TVnEventType::Info));
  TVnEvents log;
  log.Add(TVnEventType::Error, QStringLiteral("Cannot read <resource> & more"));
  log.Add(TVnEventType::Warning, TVnEvent{QStringLiteral("Odd"), QStringLiteral("really")});
  FReports.AddEventsFromText(log.SaveToText(), TVnReportType::General); // accumulates
  EXPECT_EQ(FCreated, 0);
  // The "%1" inside this target name is not substituted again; the second target's name below
  // shows it kept as plain text.
  FReports.AddTargetEvent(QStringLiteral("Scanning %1..."), QStringLiteral("b%1.rc"), int(TVnEventType::Info));
  FReports.AddMessage(QStringLiteral("A hint"), int(TVnEventType::Hint));
  FReports.StampTime(false);
  // A scan report is written at once even when not forced, which is why FCreated becomes 1.
  FReports.Produce(TVnReportType::Scan, false);
  ASSERT_EQ(FCreated, 1);
  EXPECT_TRUE(QFileInfo(FReports.LastFile()).fileName().startsWith(QStringLiteral("scan_")));

  const pugi::xml_node report = LastReport();
  EXPECT_STREQ(report.name(), "TVnReport");
  EXPECT_EQ(Text(report, "Summary/Title"), QStringLiteral("Scan report: summary"));
  const struct {
    const char *Path, *Value;
  } values[] = {
      {"Summary/ErrorCount", "1"},   {"Summary/WarningCount", "1"}, {"Summary/MessageCount", "2"},
      {"Summary/HintCount", "1"},
      {"Project/Targets/TVnReportProjectTarget/TargetName", "a.rc"},
      {"Project/Targets/TVnReportProjectTarget/TargetResult", "Failed"}, // the error came while a.rc was current
      {"Project/Targets/TVnReportProjectTarget/TargetErrors", "1"},
      {"Project/Rows/TVnReportProjectRow/Msg1", "Scanning a.rc..."},
      {"FinalResult", ""},
  };
  // The counts follow from the calls above: two Info target events give MessageCount 2, with one
  // error, one warning and one hint.
  for (const auto &v : values)
    EXPECT_EQ(Text(report, v.Path), QString::fromUtf8(v.Value)) << v.Path;
  // Worked out from the moments stamped, whatever the locale wrote.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^0:00:0\\d$")).match(Text(report, "Summary/ElapsedTime")).hasMatch())
      << Text(report, "Summary/ElapsedTime").toStdString();
  // Objects and collections say their class; the second target kept its "%1" as text.
  EXPECT_TRUE(VnXmlText(report.child("Project").child("Targets")).startsWith(QStringLiteral("(TVnReportProjectTargets)")));
  // The second target got no error while it was current, so its result stays OK.
  const pugi::xml_node second = report.child("Project").child("Targets").child("TVnReportProjectTarget").next_sibling();
  EXPECT_EQ(Text(second, "TargetName"), QStringLiteral("b%1.rc"));
  EXPECT_EQ(Text(second, "TargetResult"), QStringLiteral("OK"));
  int rows = 0;
  for (pugi::xml_node row : report.child("Project").child("Rows").children("TVnReportProjectRow")) {
    ++rows;
    if (rows == 2) {
      // The text went through SaveToText and AddEventsFromText and came back with its angle
      // bracket and ampersand intact.
      EXPECT_EQ(Text(row, "Msg1"), QStringLiteral("Cannot read <resource> & more"));
    }
  }
  // Five rows: the two target events, the error, the warning and the hint, in the order they were
  // added.
  EXPECT_EQ(rows, 5);
}

TEST_F(VnReportManagerTest, TheGeneralEventsAreCountedByTypeUntilAReportTakesThem) {
  FReports.AddMessage(QStringLiteral("e1"), int(TVnEventType::Error));
  FReports.AddTargetEvent(QStringLiteral("Scanning %1..."), QStringLiteral("a.rc"),
                          int(TVnEventType::Warning));
  // A scanner's log may spell the type in its own case.
  FReports.AddEventsFromText(
      QStringLiteral("<log><event><type>ERROR</type></event><event><type>warning</type></event>"
                     "<event><type>Hint</type></event></log>"),
      TVnReportType::General);
  // Validation events wait apart and are not the operation's errors.
  FReports.AddValidation(QStringLiteral("Placeholders"), 12, false, QStringLiteral("Fatal"), 5);
  // Errors count e1 plus the upper-case ERROR; warnings count the warning target event plus the
  // lower-case warning; the validation adds to neither.
  const struct {
    TVnEventType Type;
    int Count;
  } cases[] = {
      {TVnEventType::Error, 2}, {TVnEventType::Warning, 2}, {TVnEventType::Hint, 1}, {TVnEventType::Info, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(FReports.CountGeneralEvents(c.Type), c.Count) << int(c.Type);
  // Producing takes the general events, so every count drops to zero afterwards.
  FReports.Produce(TVnReportType::Scan, false);
  for (const auto &c : cases)
    EXPECT_EQ(FReports.CountGeneralEvents(c.Type), 0) << int(c.Type);
}

TEST(VnReportSummary, TheElapsedTimeComesFromTheTwoMoments) {
  const QDateTime start(QDate(2026, 12, 13), QTime(9, 0, 0));
  const struct {
    QDateTime Finish;
    const char *Elapsed;
  } cases[] = {
      {start, "0:00:00"},
      {start.addSecs(65), "0:01:05"},
      {start.addSecs(3 * 3600 + 7), "3:00:07"},
      {start.addDays(2), "48:00:00"},
      {start.addSecs(-5), ""}, // the clock was set back
      {QDateTime(), ""},       // not finished
  };
  // Hours are not wrapped at 24: two days give 48:00:00. A finish before the start, or a null
  // finish, leaves ElapsedTime empty.
  for (const auto &c : cases) {
    TVnReportSummary summary;
    summary.SetTimes(QStringLiteral("a"), QStringLiteral("b"), start, c.Finish);
    EXPECT_EQ(summary.ElapsedTime, QLatin1String(c.Elapsed)) << c.Finish.toString().toStdString();
  }
}

TEST_F(VnReportManagerTest, EdgeCasesOfProducing) {
  // A build with no validation events still writes an empty validation report first.
  FReports.Produce(TVnReportType::Build, false);
  EXPECT_EQ(FReports.LastType(), TVnReportType::Build);
  // Sorting by name puts the build_ file before the validations_ file.
  QStringList written = QDir(FReports.Settings().Folder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(written.size(), 2);
  EXPECT_TRUE(written[0].startsWith(QStringLiteral("build_")));
  EXPECT_TRUE(written[1].startsWith(QStringLiteral("validations_")));
  // Events without a "type" count nowhere.
  FReports.AddEventsFromText(QStringLiteral("<root><event><general_description>x</general_description></event></root>"),
                             TVnReportType::Statistics);
  // A Statistics report is produced as soon as its events arrive, so the last file is that report.
  const pugi::xml_node report = LastReport();
  for (const char *count : {"ErrorCount", "WarningCount", "MessageCount", "HintCount"})
    EXPECT_EQ(Text(report.child("Summary"), count), QStringLiteral("0")) << count;
  // Without a finish stamp there is no elapsed time to tell.
  EXPECT_EQ(Text(report, "Summary/ElapsedTime"), QString());
  // Accumulating kinds wait until forced; a cancelled operation says so.
  FReports.AddValidation(QStringLiteral("Placeholders"), 12, true, QStringLiteral("Fatal"), 5);
  // An unforced Validation produce writes nothing, so LastType still reports Statistics.
  FReports.Produce(TVnReportType::Validation, false);
  EXPECT_EQ(FReports.LastType(), TVnReportType::Statistics);
  FReports.Cancelled();
  // Forcing writes the pending validation; its LangDependent value comes from the true passed to
  // AddValidation.
  FReports.Produce(TVnReportType::Validation, true);
  const pugi::xml_node validation = LastReport();
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/ValidationName"), QStringLiteral("Placeholders"));
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/Number"), QStringLiteral("12"));
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/TimeToFix"), QStringLiteral("5"));
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/LangDependent"), QStringLiteral("True"));
  // The cancel went to the general events; the flag to the next report.
  EXPECT_EQ(Text(validation, "FinalResult"), QStringLiteral("Cancelled by user"));
  // A new start opens a new span: the last operation's finish is not its finish.
  FReports.StampTime(true);
  FReports.StampTime(false);
  FReports.StampTime(true);
  FReports.Produce(TVnReportType::Scan, false);
  EXPECT_EQ(Text(LastReport(), "Summary/FinishTime"), QString());
  EXPECT_EQ(Text(LastReport(), "Summary/ElapsedTime"), QString());
}

TEST_F(VnReportManagerTest, TheFileLimitKeepsExactlyThatManyOfItsOwnReports) {
  const QString folder = FReports.Settings().Folder;
  QDir().mkpath(folder);
  // Six old reports of the program, their times opposite to their names'
  // order (the newest is the first), and two files of the user's.
  const QDateTime now = QDateTime::currentDateTime();
  const QStringList old = {QStringLiteral("scan_2020-01-01 10-00-00.xml"), QStringLiteral("scan_2020-01-02 10-00-00.xml"),
                           QStringLiteral("_2020-01-03 10-00-00.xml"),     QStringLiteral("scan_2020-01-04 10-00-00.xml"),
                           QStringLiteral("scan_2020-01-05 10-00-00.xml"), QStringLiteral("SaveToTM_2020-01-06 10-00-00.xml")};
  // File times are set to now minus 100 to 105 seconds, so old[0] is the newest even though its
  // name sorts first.
  for (int i = 0; i < old.size(); ++i) {
    ASSERT_TRUE(VnTestWriteBytes(folder + old[i], "<TVnReport/>"));
    QFile file(folder + old[i]);
    // The file is opened because setFileTime works only on an open file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(now.addSecs(-100 - i), QFileDevice::FileModificationTime));
  }
  for (const char *own : {"notes.xml", "SaveToTM_2020-01-01.xml"})
    ASSERT_TRUE(VnTestWriteBytes(folder + QLatin1String(own), "<mine/>"));
  // With a limit of 3, the new report plus the two newest old ones stay. The rest of the program's
  // reports go, while files whose names are not report names are left alone.
  FReports.SetSettings({folder, FReports.Settings().Styles, 3});
  FReports.Produce(TVnReportType::Scan, false);
  QStringList reports;
  for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (VnIsReportFileName(name))
      reports << name;
  // The two newest old ones by time, and the new one.
  EXPECT_EQ(reports, QStringList({old[0], old[1], QFileInfo(FReports.LastFile()).fileName()}));
  EXPECT_FALSE(QFileInfo::exists(folder + old[2])); // a general report is one of ours too
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("notes.xml")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("SaveToTM_2020-01-01.xml"))); // not named as ours
}

TEST_F(VnReportManagerTest, TwoReportsOfOneKindInOneSecondKeepApart) {
  // Three reports of one kind may share a timestamp, so each must still land in its own file; the
  // suffixed name in the list below is accepted as that form.
  for (int i = 0; i < 3; ++i)
    FReports.Produce(TVnReportType::Statistics, false);
  EXPECT_EQ(QDir(FReports.Settings().Folder).entryList(QDir::Files).size(), 3);
  const QStringList names = {QStringLiteral("statistics_2026-12-13 09-00-00.xml"),
                             QStringLiteral("statistics_2026-12-13 09-00-00 (2).xml"),
                             QStringLiteral("SaveToTM_2026-12-13 09-00-00.xml"),
                             QStringLiteral("_2026-12-13 09-00-00.xml")}; // a general report's
  for (const QString &name : names)
    EXPECT_TRUE(VnIsReportFileName(name)) << name.toStdString();
  // These are rejected: a name without the time part, an extra extension, an unknown prefix, and a
  // non-digit in the time.
  for (const char *name : {"statistics_2026-12-13.xml", "mine.xml", "scan_2026-12-13 09-00-00.xml.bak",
                           "mine_2026-12-13 09-00-00.xml", "scan_2026-12-13 09-00-0x.xml"})
    EXPECT_FALSE(VnIsReportFileName(QLatin1String(name))) << name;
}

TEST_F(VnReportManagerTest, ExportsAreTheReportAsItIsInAFolderOfTheUsersOwn) {
  // The export folder lies in the runtime folder: a private one for this test.
  const QString runtime = FDir.filePath(QStringLiteral("runtime"));
  ASSERT_TRUE(QDir().mkpath(runtime));
  // Owner-only permissions give Export a runtime folder that no other user can reach.
  ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  // The guard puts XDG_RUNTIME_DIR back even if an ASSERT ends the test early.
  const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", savedRuntime); });
  FReports.AddMessage(QStringLiteral("Done"), int(TVnEventType::Info));
  FReports.Produce(TVnReportType::TranslationValidation, false);
  const QString xml = FReports.Export(1);
  EXPECT_EQ(VnReadFile(xml), VnReadFile(FReports.LastFile())); // its bytes match its declaration: UTF-8
  EXPECT_TRUE(VnReadFile(xml).contains("encoding=\"UTF-8\""));
  struct stat folder {};
  // lstat inspects the folder itself rather than anything a link there would point to, so the 0700
  // check applies to the real entry.
  ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(xml).absolutePath()).constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(QFileInfo(xml).absolutePath(), runtime + QStringLiteral("/vantria-reports-%1").arg(::getuid()));
  // A link planted where the export goes is replaced, never written through.
  const QString victim = FDir.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(VnTestWriteBytes(victim, "keep"));
  QFile::remove(xml);
  // A symlink is put in place of the exported file, pointing at a file outside the export folder.
  ASSERT_TRUE(QFile::link(victim, xml));
  FReports.Export(1);
  EXPECT_EQ(VnReadFile(victim), QByteArray("keep"));
  // After exporting again the target keeps its bytes and the export path is a regular file, not a
  // link.
  EXPECT_FALSE(QFileInfo(xml).isSymLink());
}

TEST_F(VnReportManagerTest, EveryKindOfReportRendersWithItsStyle) {
  const struct {
    TVnReportType Type;
    const char *Title;
    bool ListsValidations;
  } kinds[] = {
      {TVnReportType::Scan, "Scan report: summary", false},
      {TVnReportType::Build, "Build report: summary", false},
      {TVnReportType::Validation, "Validation report: summary", true},
      {TVnReportType::Statistics, "Statistics report: summary", false},
      {TVnReportType::TranslationValidation, "Translation Validation report: summary", false},
  };
  // Each pass adds one errored target event and one validation, then forces that kind of report.
  for (const auto &kind : kinds) {
    FReports.AddTargetEvent(QStringLiteral("Working on %1"), QStringLiteral("a.rc"), int(TVnEventType::Error));
    FReports.AddValidation(QStringLiteral("Check <one>"), 3, false, QStringLiteral("Normal"), 1);
    FReports.Produce(kind.Type, true);
    const QString html = FReports.GetReportText(0);
    EXPECT_TRUE(html.contains(QLatin1String(kind.Title))) << kind.Title;
    // The raw validation name must never appear; only the Validation kind lists it, and then in
    // escaped form.
    EXPECT_FALSE(html.contains(QLatin1String("Check <one>"))) << kind.Title; // escaped where shown
    EXPECT_EQ(html.contains(QLatin1String("Check &lt;one&gt;")), kind.ListsValidations) << kind.Title;
    const QString summary = FReports.SummaryHtml();
    EXPECT_TRUE(summary.contains(TVnReportManager::DetailsAddress())) << kind.Title;
    // The summary HTML links to the details address but does not include the details marker
    // string.
    EXPECT_FALSE(summary.contains(QLatin1String("vnz_details_begin"))) << kind.Title;
  }
}

} // namespace
