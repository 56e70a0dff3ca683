/*
 * Tests how exclude rules move between files and a TVnV7Project. Rules saved from one project load
 * into another, where they are applied at once and counted. The root element of a loaded file
 * decides its kind and whether its rules replace the project's rules or are added after them. A
 * load that throws leaves the saved project bytes and the modified flag as they were. Loading also
 * renews the validation excludes. VnConvertExcludeContext turns a row context into a rule text, a
 * file name and a global flag, judged against the target file names.
 */
#include "tools/VnExcludeFiles.h"

#include "tools/VnExcludeRules.h"

#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnSafeFile.h"
#include "core/VnXml.h"

#include "VnExcludeFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class VnExcludeFilesTest : public ::testing::Test {
protected:
  // Writes the bytes into the temporary folder and returns the full path. The tests reuse one
  // name, so each call replaces the previous file.
  QString Write(const char *name, const QByteArray &bytes) {
    const QString path = FDir.filePath(QLatin1String(name));
    VnWriteFile(path, bytes);
    return path;
  }
  // The rules of the project as "type:global:filename:text", in order.
  static QString Rules(TVnV7Project &project) {
    // Each rule is joined as type, filename and text, with no global flag. In the expected strings
    // a global rule shows "/" as its filename.
    QStringList rules;
    for (const TVnExcludeInfo &rule :
         VnReadExcludeInfos(project.Sections(QStringLiteral("exclude")).Container()))
      rules << rule.Type + QLatin1Char(':') + rule.FileName + QLatin1Char(':') + rule.Text;
    return rules.join(QLatin1Char(' '));
  }
  QTemporaryDir FDir;
};

// The source holds both system-wide settings and two rules. Because the load copies the whole
// exclude section, the two containers must end up equal node for node.
TEST_F(VnExcludeFilesTest, SavedRulesLoadBackIntoAnotherProject) {
  TVnV7Project source;
  VnLoadExcludeProject(
      source, R"(<excludes emptynative="True" userset="True" printable="&lt;a&gt;" unprintable="#32#9">
      <exclude type="native" global="True" filename="">Open &amp; close</exclude>
      <exclude type="context" wildcard="true" global="False" filename="one.rc">Menu.*</exclude></excludes>)");
  const QString path = FDir.filePath(QStringLiteral("rules.vn7excludes"));
  VnSaveExcludeFile(source.Sections(QStringLiteral("exclude")).Container(), path);

  TVnV7Project target;
  VnLoadExcludeProject(target, "");
  const TVnExcludeLoadResult result = VnLoadProjectExcludes(target, path);
  EXPECT_EQ(result.Kind, TVnExcludeFileKind::Excludes);
  EXPECT_EQ(result.Added, 2);
  EXPECT_TRUE(VnXmlSameNode(target.Sections(QStringLiteral("exclude")).Container(),
                            source.Sections(QStringLiteral("exclude")).Container()));
  // Applied at once: the empty row, the two Menu rows (one.rc) and blank-only rows.
  EXPECT_EQ(result.Counts.Deleted(), 5);
  EXPECT_TRUE(target.Modified());
}

// The root name is matched without regard to case, as "Excludes" and "CONTEXTS" show. An
// "excludes" root replaces the existing "keep" rule. A fields or contexts list adds a global rule
// for each child's text, whatever the child's element name, and skips children without text. Any
// other root adds nothing and removes nothing.
TEST_F(VnExcludeFilesTest, EachRootAddsItsKindOfRules) {
  const struct {
    const char *file;
    TVnExcludeFileKind kind;
    const char *rules;
    int skipped;
  } cases[] = {
      // An "excludes" root replaces the rules, leaving out items without text or type.
      {R"(<Excludes emptynative="True"><exclude type="native">x</exclude><exclude type="native"/>)"
       R"(<exclude>y</exclude></Excludes>)",
       TVnExcludeFileKind::Excludes, "native::x", 2},
      // Lists add global rules after the ones there, taken as they stand.
      {R"(<fields><field>Open</field><f/><f>Dlg.1</f></fields>)", TVnExcludeFileKind::Fields,
       "context::keep native:/:Open native:/:Dlg.1", 1},
      {R"(<CONTEXTS><c>app.exe.Strings.12.Name</c></CONTEXTS>)", TVnExcludeFileKind::Contexts,
       "context::keep context:/:app.exe.Strings.12.Name", 0},
      {R"(<rules><exclude type="native">x</exclude></rules>)", TVnExcludeFileKind::Other, "context::keep", 0},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadExcludeProject(project,
                         R"(<excludes><exclude type="context" filename="">keep</exclude></excludes>)");
    const TVnExcludeLoadResult result = VnLoadProjectExcludes(project, Write("r.vni", c.file));
    EXPECT_EQ(result.Kind, c.kind) << c.file;
    EXPECT_EQ(Rules(project), QLatin1String(c.rules)) << c.file;
    EXPECT_EQ(result.Skipped, c.skipped) << c.file;
  }
}

TEST_F(VnExcludeFilesTest, AFailedLoadChangesNeitherRulesNorRows) {
  // These three inputs all fail: text that is not XML, unfinished XML and an empty file. For each
  // one the project is saved to memory before and after the failed load, and the two byte arrays
  // must match.
  for (const char *bytes : {"not xml at all", "<excludes><exclude>", ""}) {
    TVnV7Project project;
    VnLoadExcludeProject(project, R"(<excludes emptynative="True"/>)");
    project.SetModified(false);
    const QByteArray before = [&] {
      QByteArray out;
      QBuffer buffer(&out);
      buffer.open(QIODevice::WriteOnly);
      project.SaveToStream(buffer);
      return out;
    }();
    EXPECT_THROW(VnLoadProjectExcludes(project, Write("bad.vni", bytes)), EVnError) << bytes;
    QByteArray after;
    QBuffer buffer(&after);
    buffer.open(QIODevice::WriteOnly);
    project.SaveToStream(buffer);
    EXPECT_EQ(after, before) << bytes;
    EXPECT_FALSE(project.Modified()) << bytes;
  }
  TVnV7Project project;
  // A file that does not exist throws as well.
  EXPECT_THROW(VnLoadProjectExcludes(project, FDir.filePath(QStringLiteral("missing.vni"))), EVnError);
}

TEST_F(VnExcludeFilesTest, LoadingRulesRenewsTheValidationExcludes) {
  TVnV7Project project;
  VnLoadExcludeProject(project,
                       R"(<excludes><exclude type="validation" global="True">s-open</exclude></excludes>)");
  project.Targets().SetItemIndex(0);
  const int row = project.FindRow(QStringLiteral("s-open"), false);
  EXPECT_FALSE(project.IsRowValidated(row));
  // Loading an excludes file with no rules replaces the validation rule. The row counts as
  // validated again without any further call, and it is looked up afresh.
  VnLoadProjectExcludes(project, Write("none.vn7excludes", "<excludes/>"));
  EXPECT_TRUE(project.IsRowValidated(project.FindRow(QStringLiteral("s-open"), false)));
}

// The targets include an empty name, which never matches. A context that starts with a target's
// file name, after any folder part and without regard to case, gives a per-file rule whose text is
// the rest after the name and one separator. "Strings.<number>." collapses to "String.". Any other
// context gives a global rule, as the cases show.
TEST(VnExcludeContext, TheDialogConvertsContextsByTargetFile) {
  const QStringList targets = {QString(), "one.rc", "app.exe"};
  const struct {
    const char *context;
    const char *text;
    const char *fileName;
    bool global;
  } cases[] = {
      // A target's file name: the rest after the name and the character after it.
      {"C:\\Work\\App.exe.Dialog.1.Caption", "Dialog.1.Caption", "app.exe", false},
      {"one.rc:Menu.File", "Menu.File", "one.rc", false},
      {"App.EXE.Strings.123.Name", "String.Name", "app.exe", false},
      {"app.exe", "", "app.exe", false},
      // No target's name: global, without the first two segments.
      {"lib.dll.Strings.4567.Title", "String.Title", "", true},
      {"lib.dll.Dialog.Caption", "Dialog.Caption", "", true},
      {"a.b", "b", "", true},
      {"plain", "plain", "", true},
      // "Strings." without a further dot stays.
      {"x.y.Strings.12", "Strings.12", "", true},
  };
  for (const auto &c : cases) {
    const TVnConvertedContext converted = VnConvertExcludeContext(QString::fromUtf8(c.context), targets);
    EXPECT_EQ(converted.Text, QString::fromUtf8(c.text)) << c.context;
    EXPECT_EQ(converted.FileName, QString::fromUtf8(c.fileName)) << c.context;
    EXPECT_EQ(converted.Global, c.global) << c.context;
  }
}

} // namespace
