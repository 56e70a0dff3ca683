// vantria export-tmx and import-tmx, and what other tools make of the files.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "core/VnTmx.h"
#include "project/VnV7Project.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class VnCliTmxTest : public VnCliFixture {
protected:
  // ASSERT inside SetUp stops the test when the sample project can't be written, so no command
  // ever runs against a missing p.v7p.
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(Path("p.v7p"), kVnSampleProject)); }

  /// Runs a program to its end within a minute; its standard output.
  static QString RunTool(const QString &program, const QStringList &args) {
    QProcess process;
    process.start(program, args);
    // EXPECT is used rather than ASSERT because fatal gtest assertions only work in functions
    // returning void; a timeout or a non-zero exit is still recorded, and whatever output was read
    // is returned.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }
};

// With no switch or with --no-removed the export writes 5 units and reports 2 removed rows left
// out; --removed writes all 7 (5 + 2) and prints no such note.
TEST_F(VnCliTmxTest, ExportWritesRemovedRowsOnlyWhenAskedTo) {
  const struct {
    QStringList switches;
    int units;
    const char *out;
  } cases[] = {
      {{}, 5, "5 translation units written to %1\n2 removed rows left out (--removed writes them too)\n"},
      {{"--no-removed"}, 5, "5 translation units written to %1\n2 removed rows left out (--removed writes them too)\n"},
      {{"--removed"}, 7, "7 translation units written to %1\n"},
  };
  for (const auto &c : cases) {
    // The switches go after the two paths, and each case overwrites the same out.tmx.
    ASSERT_EQ(Run(QStringList{"export-tmx", Path("p.v7p"), Path("out.tmx")} + c.switches), ecSuccess) << FErr.toStdString();
    EXPECT_EQ(FOut, QString::fromLatin1(c.out).arg(Path("out.tmx")));
    // Reading the file back checks that the unit count in the message matches what was really
    // written.
    EXPECT_EQ(VnTmxReadFile(Path("out.tmx")).Units.size(), c.units);
  }
  // Giving both switches at once is a usage error, not a case where the last one wins.
  EXPECT_EQ(Run({"export-tmx", Path("p.v7p"), Path("out.tmx"), "--removed", "--no-removed"}), ecUsage);
}

TEST_F(VnCliTmxTest, ImportMakesANewProjectAndNeverReplacesOne) {
  // --removed makes all 7 units reach the import.
  ASSERT_EQ(Run({"export-tmx", Path("p.v7p"), Path("out.tmx"), "--removed"}), ecSuccess);
  ASSERT_EQ(Run({"import-tmx", Path("out.tmx"), Path("back.v7p")}), ecSuccess) << FErr.toStdString();
  EXPECT_EQ(FOut, QStringLiteral("18 rows written to %1; native language: en; languages: de, fr\n")
                      .arg(Path("back.v7p")));
  const QByteArray before = VnTestReadBytes(Path("back.v7p"));
  // A second import onto the existing back.v7p is refused, and the byte comparison on the next
  // line shows the file was left untouched.
  EXPECT_EQ(Run({"import-tmx", Path("out.tmx"), Path("back.v7p")}), ecUsage);
  EXPECT_EQ(VnTestReadBytes(Path("back.v7p")), before);
  // A missing input is a usage error whose message names the file, and no project is created.
  EXPECT_EQ(Run({"import-tmx", Path("missing.tmx"), Path("new.v7p")}), ecUsage);
  EXPECT_TRUE(FErr.contains(Path("missing.tmx"))) << FErr.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("new.v7p")));
}

// Translate Toolkit reads our export, and our import reads its po2tmx output.
TEST_F(VnCliTmxTest, TranslateToolkitAndThisProgramReadEachOthersFiles) {
  const QString po2tmx = QStandardPaths::findExecutable(QStringLiteral("po2tmx"));
  // The test is skipped rather than failed when po2tmx or python3 is absent.
  if (po2tmx.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
    GTEST_SKIP() << "translate-toolkit is not installed";
  ASSERT_EQ(Run({"export-tmx", Path("p.v7p"), Path("out.tmx")}), ecSuccess);
  // The script prints source|target for each unit, with an empty target after the bar when a unit
  // has no translation.
  const QString read = RunTool(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), QStringLiteral("import sys\n"
                                                                     "from translate.storage import tmx\n"
                                                                     "for u in tmx.tmxfile.parsefile(sys.argv[1]).units:\n"
                                                                     "    print(u.source + '|' + (u.target or ''))\n"),
                                Path("out.tmx")});
  // Only 5 units appear because removed rows were not exported, and "&" comes back as a plain
  // character.
  EXPECT_EQ(read, QStringLiteral("Open & go|\u00d6ffnen\nClose|\nCustom|\nHidden|\nThree|\n"));

  // The literal is split after \xc3\x96 because otherwise the following "ff" would be read as more
  // hex digits of the escape.
  ASSERT_TRUE(VnTestWriteBytes(Path("x.po"), "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                             "msgid \"Open\"\nmsgstr \"\xc3\x96" "ffnen\"\n\n"
                                             "msgid \"Fish & chips\"\nmsgstr \"Fisch\"\n"));
  // Only the exit code of po2tmx is checked; its standard output is discarded.
  RunTool(po2tmx, {QStringLiteral("-l"), QStringLiteral("de"), QStringLiteral("-i"), Path("x.po"),
                   QStringLiteral("-o"), Path("x.tmx")});
  ASSERT_EQ(Run({"import-tmx", Path("x.tmx"), Path("x.v7p")}), ecSuccess) << FErr.toStdString();
  TVnV7Project project;
  ASSERT_TRUE(project.Open(Path("x.v7p")));
  // Selecting item 1 makes de the active language, and the next line asserts this.
  project.Languages().SetItemIndex(1);
  ASSERT_EQ(project.GetActiveLanguage(), QStringLiteral("de"));
  // Row 0 is "Open", so the PO header entry did not become a row.
  EXPECT_EQ(project.GetRowValue(0, rfNative), QStringLiteral("Open"));
  EXPECT_EQ(project.GetRowValue(0, rfTranslation), QStringLiteral("\u00d6ffnen"));
  EXPECT_EQ(project.GetRowValue(1, rfNative), QStringLiteral("Fish & chips"));
  EXPECT_EQ(project.GetRowValue(1, rfTranslation), QStringLiteral("Fisch"));
}

} // namespace
