// vantria translate: what it refuses, and a generated project filled from a
// memory that another project's translations were stored in.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "plugins/VnImporterManager.h"
#include "plugins/VnSaveToMemory.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "config/VnConfiguration.h"
#include "core/VnFolders.h"
#include "core/VnSafeFile.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "VnApertiumServer.h"
#include "VnProjectGenerator.h"
#include "VnTestSupport.h"
#include "VnWebTranslator.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The helper writes generated projects into the fixture's folder through Path.
class VnCliTranslate : public VnCliFixture {
protected:
  /// A generated project of 2 targets of 30 rows in German.
  QString Generated(const char *name, TVnGeneratedTranslations translations) {
    // Two targets of 30 rows make the 60 rows that the other tests count.
    TVnGeneratedProjectShape shape{2, 30};
    shape.Languages = {QStringLiteral("de")};
    shape.Translations = translations;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(VnTestWriteBytes(Path(name), VnGenerateProject(shape)));
    return Path(name);
  }
};

// Every bad command line must end with ecUsage and an error text that holds the given fragment,
// and none may change the project file.
TEST_F(VnCliTranslate, RefusesWhatItCannotUse) {
  const QString project = Generated("p.v7p", TVnGeneratedTranslations::None);
  // A project with a language but no targets gives the "has no targets" case.
  ASSERT_TRUE(VnTestWriteBytes(Path("empty.v7p"), "<xml><languages><language>de</language></languages></xml>"));
  const struct {
    QStringList Args;
    const char *InErr;
  } cases[] = {
      {{"translate"}, "Usage: vantria translate FILE"},
      {{"translate", project}, "Give a memory (--memory FILE.tmx) or an importer"},
      {{"translate", project, "--memory", Path("none.tmx")}, "does not exist"},
      {{"translate", project, "--importer", "Nobody.Importer"}, "No installed plug-in serves \"Nobody.Importer\""},
      {{"translate", project, "--importer-config", "x", "--importer", "Nobody.Importer"},
       "--importer-config must follow the --importer"},
      {{"translate", project, "--importer", "Nobody.Importer", "--lang", "fr"}, "\"fr\" is not a language"},
      {{"translate", project, "--importer", "Nobody.Importer", "--target", "5"}, "has no target 5"},
      {{"translate", Path("empty.v7p"), "--importer", "Nobody.Importer"}, "has no targets"},
      {{"translate", Path("missing.v7p"), "--importer", "Nobody.Importer"}, "missing.v7p"},
  };
  // The bytes are taken before any run so the check after the loop can show that no case wrote to
  // the project.
  const QByteArray before = VnReadFile(project);
  for (const auto &c : cases) {
    // The joined arguments label the case that failed.
    EXPECT_EQ(Run(c.Args), ecUsage) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(FErr.contains(QString::fromUtf8(c.InErr))) << FErr.toStdString();
  }
  EXPECT_EQ(VnReadFile(project), before); // nothing was written
}

/// Stores every translation of `projectFile` in a new TMX memory `memoryFile`
/// through the memory plug-in, as Save Translations to Memory does.
void FillMemory(const QString &projectFile, const QString &memoryFile) {
  TVnV7Project project;
  // A failed ASSERT here returns only from FillMemory, which is why the caller checks HasFailure
  // afterwards.
  ASSERT_TRUE(project.Open(projectFile));
  // Registering the memory plug-in lets TmxStore.TM resolve to a CLSID.
  VnRegisterServer(QDir(VnPluginsFolder()).filePath(QStringLiteral("TmxStoreTM.so")));
  CLSID clsid{};
  ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("TmxStore.TM"), &clsid), S_OK);
  TVnTMManager memories;
  // This is the only config added, and SetLiveIndex(0) below selects it.
  TVnTMConfig &memory = memories.AddConfig();
  memory.ClassId = VnGuidText(clsid);
  memory.CreateObject();
  // The memory file is set up in the project's native language; Setup must return 0 and Open must
  // not be negative.
  ASSERT_EQ(memory.Setup(memoryFile, project.GetProjectNativeLanguage(), QString(), true), 0);
  ASSERT_GE(memory.Open(), 0);
  memories.SetLiveIndex(0);
  TVnSaveToMemory save(project, memories);
  // Reports are written beside the memory file, in the test's folder.
  save.ReportFolder = QFileInfo(memoryFile).path();
  const TVnSaveToMemoryResult result = save.SaveTranslations();
  EXPECT_FALSE(result.Problems);
  // 60 is 2 targets of 30 rows, so every row was stored.
  EXPECT_EQ(result.Stored, 60);
  // The memory is closed before the CLI run opens the same file.
  memory.Close(1);
}

/// Native text -> the translation the memory keeps for it: the last one
/// stored, as a later store replaces an earlier one of the same text.
QHash<QString, QString> LastTranslations(const QString &projectFile) {
  TVnV7Project project;
  EXPECT_TRUE(project.Open(projectFile));
  // With index -1, RowCount and GetRowValue span the rows of all targets; the other test asserts
  // 60 rows after the same call.
  project.Targets().SetItemIndex(-1);
  QHash<QString, QString> last;
  // QHash::insert overwrites a key that is already present, so when rows share a native text the
  // one read last wins.
  for (int row = 0; row < project.RowCount(); ++row)
    last.insert(project.GetRowValue(row, rfNative), project.GetRowValue(row, rfTranslation));
  return last;
}

TEST_F(VnCliTranslate, FillsAProjectFromTheMemoryAnotherProjectWasSavedTo) {
  const QString complete = Generated("complete.v7p", TVnGeneratedTranslations::Complete);
  const QString untranslated = Generated("untranslated.v7p", TVnGeneratedTranslations::None);
  FillMemory(complete, Path("memory.tmx"));
  // FillMemory's ASSERTs only return from FillMemory, so the test stops here on any failure inside
  // it.
  if (HasFailure())
    return;

  ASSERT_EQ(Run({"translate", untranslated, "--memory", Path("memory.tmx")}), ecSuccess) << FErr.toStdString();
  // The counts are rows, rows asked, rows that got candidates and rows filled; in an empty project
  // all 60 go through.
  EXPECT_EQ(FOut, QStringLiteral("60 rows, 60 asked, 60 with candidates, 60 translated\n"));
  // The run must leave a file named untranslated.~v7p beside the project.
  EXPECT_TRUE(QFileInfo::exists(Path("untranslated.~v7p"))) << FErr.toStdString();

  const QHash<QString, QString> expected = LastTranslations(complete);
  TVnV7Project result;
  ASSERT_TRUE(result.Open(untranslated));
  result.Targets().SetItemIndex(-1);
  ASSERT_EQ(result.RowCount(), 60);
  for (int row = 0; row < 60; ++row) {
    // value() gives an empty string for a native text that is absent, so such a row would have to
    // stay empty.
    EXPECT_EQ(result.GetRowValue(row, rfTranslation), expected.value(result.GetRowValue(row, rfNative))) << row;
    EXPECT_EQ(result.GetRowValue(row, rfTransStatus), QStringLiteral("auto")) << row;
  }

  // A second run finds nothing left to translate and leaves the file alone.
  const QByteArray translated = VnReadFile(untranslated);
  // Every row now has a translation, so none is asked and the file's bytes stay as they were.
  ASSERT_EQ(Run({"translate", untranslated, "--memory", Path("memory.tmx")}), ecSuccess);
  EXPECT_EQ(FOut, QStringLiteral("60 rows, 0 asked, 0 with candidates, 0 translated\n"));
  EXPECT_EQ(VnReadFile(untranslated), translated);
}

// English texts with a format specifier, an apostrophe and hotkeys, to be
// translated into Spanish.
const char *kEnglishRows = R"(<?xml version="1.0" encoding="UTF-8"?>
<xml version="1.0.0.0">
  <targets>
    <target>
      <options><filename>ui.txt</filename>
        <encodings><native_encoding><code>en_US</code></native_encoding></encodings></options>
      <stringdata>
        <row name="r0"><native>&quot;Delete %d files?&quot;</native></row>
        <row name="r1"><native>&quot;The file's name is %s&quot;</native></row>
        <row name="r2"><native>&quot;&amp;Open the %s file&quot;</native></row>
      </stringdata>
    </target>
  </targets>
  <languages active="0"><language>es_ES</language></languages>
</xml>
)";

TEST_F(VnCliTranslate, FillsAProjectFromTheMachineTranslationServer) {
  // Without the local Apertium tools the test is skipped rather than failed.
  if (!TVnApertiumServer::Installed())
    GTEST_SKIP() << "apertium-apy and apertium-eng-spa are not installed";
  // Removes any VANTRIA_MT_ENDPOINT inherited from the environment before the server starts and
  // the CLI runs.
  qunsetenv("VANTRIA_MT_ENDPOINT");
  TVnApertiumServer server;
  // Start takes a check that it calls with the endpoint; here the check tests a self-hosted
  // connection to it.
  ASSERT_TRUE(server.Start([](const QString &endpoint) {
    return TestConnection({TVnMtServiceKind::SelfHosted, endpoint}, {});
  }));
  ASSERT_TRUE(VnTestWriteBytes(Path("en.v7p"), kEnglishRows));
  // The importer configuration names the self-hosted service, with the running server's endpoint
  // put in for %1.
  const QString options = QStringLiteral(R"(<?xml version="1.0"?><options><service>selfhosted</service>)"
                                         R"(<endpoint>%1</endpoint></options>)")
                              .arg(server.Endpoint());
  // --importer-config comes after --importer, the order the refusal test requires.
  ASSERT_EQ(Run({"translate", Path("en.v7p"), "--importer", "MtWebImporter.Importer", "--importer-config", options}),
            ecSuccess)
      << FErr.toStdString();
  EXPECT_EQ(FOut, QStringLiteral("3 rows, 3 asked, 3 with candidates, 3 translated\n"));

  TVnV7Project project;
  ASSERT_TRUE(project.Open(Path("en.v7p")));
  const struct {
    const char *Kept[2];
  } rows[] = {{{"%d", "?"}}, {{"%s", ""}}, {{"%s", "&"}}};
  for (int row = 0; row < 3; ++row) {
    const QString translation = project.GetRowValue(row, rfTranslation);
    // A translation equal to its native text would mean the server gave nothing back.
    EXPECT_NE(translation, project.GetRowValue(row, rfNative)) << row;
    for (const char *kept : rows[row].Kept)
      EXPECT_TRUE(translation.contains(QLatin1String(kept))) << row << " " << translation.toStdString();
    EXPECT_EQ(project.GetRowValue(row, rfTransStatus), QStringLiteral("fuzzy")) << row; // the importer's match is 80
  }
}

} // namespace
