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
#include <QTemporaryDir>
#include <QThread>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class VnReportManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    FReports.SetSettings({FDir.path() + QStringLiteral("/reports/"), SharedApplicationFolder() + QStringLiteral("reports/"), 0});
    FReports.OnReportCreated = [this](TVnReportManager &) { ++FCreated; };
  }

  /// The report file last written, parsed.
  pugi::xml_node LastReport() {
    VnXmlLoadFile(FDocument, FReports.LastFile());
    return FDocument.document_element();
  }
  static QString Text(pugi::xml_node node, const char *path) {
    return VnXmlText(node.first_element_by_path(path));
  }

  QTemporaryDir FDir;
  TVnReportManager FReports;
  pugi::xml_document FDocument;
  int FCreated = 0;
};

TEST_F(VnReportManagerTest, AReportCountsItsEventsAndNamesItsTargets) {
  FReports.StampTime(true);
  FReports.AddTargetEvent(QStringLiteral("Scanning %1..."), QStringLiteral("a.rc"), int(TVnEventType::Info));
  TVnEvents log;
  log.Add(TVnEventType::Error, QStringLiteral("Cannot read <resource> & more"));
  log.Add(TVnEventType::Warning, TVnEvent{QStringLiteral("Odd"), QStringLiteral("really")});
  FReports.AddEventsFromText(log.SaveToText(), TVnReportType::General); // accumulates
  EXPECT_EQ(FCreated, 0);
  FReports.AddTargetEvent(QStringLiteral("Scanning %1..."), QStringLiteral("b%1.rc"), int(TVnEventType::Info));
  FReports.AddMessage(QStringLiteral("A hint"), int(TVnEventType::Hint));
  FReports.StampTime(false);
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
  for (const auto &v : values)
    EXPECT_EQ(Text(report, v.Path), QString::fromUtf8(v.Value)) << v.Path;
  // Worked out from the moments stamped, whatever the locale wrote.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^0:00:0\\d$")).match(Text(report, "Summary/ElapsedTime")).hasMatch())
      << Text(report, "Summary/ElapsedTime").toStdString();
  // Objects and collections say their class; the second target kept its "%1" as text.
  EXPECT_TRUE(VnXmlText(report.child("Project").child("Targets")).startsWith(QStringLiteral("(TVnReportProjectTargets)")));
  const pugi::xml_node second = report.child("Project").child("Targets").child("TVnReportProjectTarget").next_sibling();
  EXPECT_EQ(Text(second, "TargetName"), QStringLiteral("b%1.rc"));
  EXPECT_EQ(Text(second, "TargetResult"), QStringLiteral("OK"));
  int rows = 0;
  for (pugi::xml_node row : report.child("Project").child("Rows").children("TVnReportProjectRow")) {
    ++rows;
    if (rows == 2) {
      EXPECT_EQ(Text(row, "Msg1"), QStringLiteral("Cannot read <resource> & more"));
    }
  }
  EXPECT_EQ(rows, 5);
}

TEST_F(VnReportManagerTest, EdgeCasesOfProducing) {
  // A build with no validation events still writes an empty validation report first.
  FReports.Produce(TVnReportType::Build, false);
  EXPECT_EQ(FReports.LastType(), TVnReportType::Build);
  QStringList written = QDir(FReports.Settings().Folder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(written.size(), 2);
  EXPECT_TRUE(written[0].startsWith(QStringLiteral("build_")));
  EXPECT_TRUE(written[1].startsWith(QStringLiteral("validations_")));
  // Events without a "type" count nowhere.
  FReports.AddEventsFromText(QStringLiteral("<root><event><general_description>x</general_description></event></root>"),
                             TVnReportType::Statistics);
  const pugi::xml_node report = LastReport();
  for (const char *count : {"ErrorCount", "WarningCount", "MessageCount", "HintCount"})
    EXPECT_EQ(Text(report.child("Summary"), count), QStringLiteral("0")) << count;
  // Without a finish stamp there is no elapsed time to tell.
  EXPECT_EQ(Text(report, "Summary/ElapsedTime"), QString());
  // Accumulating kinds wait until forced; a cancelled operation says so.
  FReports.AddValidation(QStringLiteral("Placeholders"), 12, true, QStringLiteral("Fatal"), 5);
  FReports.Produce(TVnReportType::Validation, false);
  EXPECT_EQ(FReports.LastType(), TVnReportType::Statistics);
  FReports.Cancelled();
  FReports.Produce(TVnReportType::Validation, true);
  const pugi::xml_node validation = LastReport();
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/ValidationName"), QStringLiteral("Placeholders"));
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/Number"), QStringLiteral("12"));
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/TimeToFix"), QStringLiteral("5"));
  EXPECT_EQ(Text(validation, "Project/Validations/TVnReportProjectValidation/LangDependent"), QStringLiteral("True"));
  // The cancel went to the general events; the flag to the next report.
  EXPECT_EQ(Text(validation, "FinalResult"), QStringLiteral("Cancelled by user"));
}

TEST_F(VnReportManagerTest, TheFileLimitKeepsExactlyThatManyOfItsOwnReports) {
  const QString folder = FReports.Settings().Folder;
  QDir().mkpath(folder);
  // Five old reports of the program, oldest first, and two files of the user's.
  const QDateTime now = QDateTime::currentDateTime();
  for (int i = 0; i < 5; ++i) {
    const QString name = folder + QStringLiteral("scan_2020-01-0%1 10-00-00.xml").arg(i + 1);
    ASSERT_TRUE(VnTestWriteBytes(name, "<TVnReport/>"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(now.addSecs(-100 + i), QFileDevice::FileModificationTime);
  }
  for (const char *own : {"notes.xml", "SaveToTM_2020-01-01.xml"})
    ASSERT_TRUE(VnTestWriteBytes(folder + QLatin1String(own), "<mine/>"));
  FReports.SetSettings({folder, FReports.Settings().Styles, 3});
  FReports.Produce(TVnReportType::Scan, false);
  QStringList reports;
  for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (VnIsReportFileName(name))
      reports << name;
  ASSERT_EQ(reports.size(), 3);
  EXPECT_EQ(reports[0], QStringLiteral("scan_2020-01-04 10-00-00.xml")); // the two newest old ones
  EXPECT_EQ(reports[1], QStringLiteral("scan_2020-01-05 10-00-00.xml"));
  EXPECT_EQ(reports[2], QFileInfo(FReports.LastFile()).fileName());
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("notes.xml")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("SaveToTM_2020-01-01.xml"))); // not named as ours
}

TEST_F(VnReportManagerTest, TwoReportsOfOneKindInOneSecondKeepApart) {
  for (int i = 0; i < 3; ++i)
    FReports.Produce(TVnReportType::Statistics, false);
  EXPECT_EQ(QDir(FReports.Settings().Folder).entryList(QDir::Files).size(), 3);
  const QStringList names = {QStringLiteral("statistics_2026-12-13 09-00-00.xml"),
                             QStringLiteral("statistics_2026-12-13 09-00-00 (2).xml"),
                             QStringLiteral("SaveToTM_2026-12-13 09-00-00.xml")};
  for (const QString &name : names)
    EXPECT_TRUE(VnIsReportFileName(name)) << name.toStdString();
  for (const char *name : {"statistics_2026-12-13.xml", "mine.xml", "scan_2026-12-13 09-00-00.xml.bak"})
    EXPECT_FALSE(VnIsReportFileName(QLatin1String(name))) << name;
}

TEST_F(VnReportManagerTest, ExportsAreTheReportAsItIsInAFolderOfTheUsersOwn) {
  FReports.AddMessage(QStringLiteral("Done"), int(TVnEventType::Info));
  FReports.Produce(TVnReportType::TranslationValidation, false);
  const QString xml = FReports.Export(1);
  EXPECT_EQ(VnReadFile(xml), VnReadFile(FReports.LastFile())); // its bytes match its declaration: UTF-8
  EXPECT_TRUE(VnReadFile(xml).contains("encoding=\"UTF-8\""));
  struct stat folder {};
  ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(xml).absolutePath()).constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  // A link planted where the export goes is replaced, never written through.
  const QString victim = FDir.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(VnTestWriteBytes(victim, "keep"));
  QFile::remove(xml);
  ASSERT_TRUE(QFile::link(victim, xml));
  FReports.Export(1);
  EXPECT_EQ(VnReadFile(victim), QByteArray("keep"));
  EXPECT_FALSE(QFileInfo(xml).isSymLink());
}

TEST_F(VnReportManagerTest, EveryKindOfReportRendersWithItsStyle) {
  const struct {
    TVnReportType Type;
    const char *Title;
  } kinds[] = {
      {TVnReportType::Scan, "Scan report: summary"},
      {TVnReportType::Build, "Build report: summary"},
      {TVnReportType::Validation, "Validation report: summary"},
      {TVnReportType::Statistics, "Statistics report: summary"},
      {TVnReportType::TranslationValidation, "Translation Validation report: summary"},
  };
  for (const auto &kind : kinds) {
    FReports.AddTargetEvent(QStringLiteral("Working on %1"), QStringLiteral("a.rc"), int(TVnEventType::Error));
    FReports.AddValidation(QStringLiteral("Check <one>"), 3, false, QStringLiteral("Normal"), 1);
    FReports.Produce(kind.Type, true);
    const QString html = FReports.GetReportText(0);
    EXPECT_TRUE(html.contains(QLatin1String(kind.Title))) << kind.Title;
    EXPECT_FALSE(html.contains(QLatin1String("Check <one>"))) << kind.Title; // escaped where shown
    const QString summary = FReports.SummaryHtml();
    EXPECT_TRUE(summary.contains(TVnReportManager::DetailsAddress())) << kind.Title;
    EXPECT_FALSE(summary.contains(QLatin1String("vnz_details_begin"))) << kind.Title;
  }
}

} // namespace
