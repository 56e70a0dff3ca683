// Saving a project's translations to the memory: which rows are stored with
// which pair, the report, and what the project looks like afterwards.

#include "plugins/VnSaveToMemory.h"

#include "plugins/VnImporterManager.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "core/VnSafeFile.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "VnProjectFixture.h"
#include "VnTestControlHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Loads the sample project and registers the test memory, then gives one configuration that class
// and creates its object, makes that configuration live and keeps the object's control interface
// to steer and inspect it.
struct TSaveFixture {
  TVnV7Project Project;
  TVnTMManager Memories;
  TVnComPtr<IVnTestControl> Memory;
  QTemporaryDir Reports;

  TSaveFixture() {
    VnLoadProjectText(Project, kVnSampleProject);
    VnRegisterServer(QStringLiteral(VN_TEST_TM_PLUGIN));
    TVnTMConfig &memory = Memories.AddConfig();
    memory.ClassId = VnGuidText(CLSID_VnTestTM);
    memory.CreateObject();
    Memories.SetLiveIndex(0);
    Memory = VnControlOf(memory.Memory());
  }
  // Each call builds a fresh saver writing its report into the fixture's temporary folder.
  TVnSaveToMemoryResult Save(bool removedRows) {
    TVnSaveToMemory save(Project, Memories);
    save.ReportFolder = Reports.path();
    return removedRows ? save.SaveRemovedRows() : save.SaveTranslations();
  }
};

TEST(VnSaveToMemory, StoresEveryTranslatedRowThatIsNotRemovedInEveryLanguage) {
  TSaveFixture f;
  // A non-default target and language are chosen so the end of the test can check that saving
  // restores them.
  f.Project.Targets().SetItemIndex(2);
  f.Project.Languages().SetItemIndex(1);
  const TVnSaveToMemoryResult result = f.Save(false);
  // de: r0 "Öffnen" (r1's pseudo text standing in for its empty translation
  // and removed r2 are left out);
  // fr: r0 "Ouvrir"; it: nothing.
  EXPECT_EQ(result.Stored, 2);
  EXPECT_FALSE(result.Problems);
  EXPECT_EQ(VnCalls(f.Memory.Get(), opTMStore), 2);
  // Setup records "configuration|source|target|flag", so fields 1 to 2 are "source|target"; "en|"
  // means source "en" and an empty target.
  EXPECT_EQ(VnLastArguments(f.Memory.Get(), opTMSetup).section(QLatin1Char('|'), 1, 2), QStringLiteral("en|"));
  EXPECT_EQ(f.Project.Targets().ItemIndex(), 2);
  EXPECT_EQ(f.Project.Languages().ItemIndex(), 1);

  const QString report = QString::fromUtf8(VnReadFile(result.ReportFile));
  EXPECT_TRUE(result.ReportFile.contains(QStringLiteral("SaveToTM_")));
  EXPECT_TRUE(report.contains(QStringLiteral("<TVnReport>")));
  EXPECT_TRUE(report.contains(QStringLiteral(R"(<tp source="en" target="de" savestatus="Ok">)")));
  // The report may write the translation quoted or unquoted; either is accepted.
  EXPECT_TRUE(report.contains(QStringLiteral("<translation>\"Ouvrir\"</translation>")) ||
              report.contains(QStringLiteral("<translation>Ouvrir</translation>")));
}

TEST(VnSaveToMemory, RemovedRowsOfTheActiveLanguageOnly) {
  TSaveFixture f;
  const TVnSaveToMemoryResult result = f.Save(true);
  EXPECT_EQ(result.Stored, 1); // r2 "Weg" in de; t1 has no translation
  EXPECT_TRUE(QString::fromUtf8(VnReadFile(result.ReportFile)).contains(QStringLiteral("Weg")));
}

TEST(VnSaveToMemory, AFailingMemoryIsReportedAndLeavesTheSelectionAsItWas) {
  // Two ways a store can fail: the call throws inside the plug-in, or it answers the refusal code
  // -3.
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "Store throws" : "Store refuses");
    TSaveFixture f;
    f.Project.Targets().SetItemIndex(0);
    if (throws)
      f.Memory->SetThrow(opTMStore, 1);
    else
      VnAnswerInt(f.Memory.Get(), opTMStore, -3);
    const TVnSaveToMemoryResult result = f.Save(false);
    EXPECT_EQ(result.Stored, 0);
    EXPECT_TRUE(result.Problems);
    EXPECT_EQ(f.Project.Targets().ItemIndex(), 0);
    EXPECT_EQ(f.Project.Languages().ItemIndex(), 0);
    // The project must leave its updating state even after a failed save.
    EXPECT_FALSE(f.Project.Updating());
    EXPECT_TRUE(QString::fromUtf8(VnReadFile(result.ReportFile)).contains(QStringLiteral("savestatus=\"Failure\"")));
  }
}

TEST(VnSaveToMemory, RunsInTheSameSecondKeepTheirOwnReports) {
  QTemporaryDir folder;
  const QString stamp = QStringLiteral("2026-12-13 10-00-00");
  // The stamp is passed in so both calls use the same second; writing the first file takes its
  // name, so the second call gets " (2)".
  const QString first = TVnSaveToMemory::ReportFileName(folder.path(), stamp);
  VnWriteFile(first, "x");
  const QString second = TVnSaveToMemory::ReportFileName(folder.path(), stamp);
  EXPECT_NE(first, second);
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("SaveToTM_2026-12-13 10-00-00.xml"));
  EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("SaveToTM_2026-12-13 10-00-00 (2).xml"));
}

} // namespace
