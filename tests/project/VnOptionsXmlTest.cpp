/*
 * Tests TOptionsXml, the options of one target. OptionsOf builds an options element the way a
 * scanner writes it (file name, output settings, language delimiter) and wraps it with a base
 * folder, "/proj" unless given, against which relative file names resolve. Most tests call
 * GetOutputFileName with a language, a flag for creating folders and optionally a given file,
 * across output types, file types and POSIX and Windows path forms. It must throw EVnError when
 * the name would be the source itself, when a relative name has no base folder, or when a folder
 * cannot be made. Other tests cover GetRunFileName, setting defaults, IsRelativePath and options
 * taken from a saved project.
 */
#include "project/VnOptionsXml.h"

#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One output case; Embedding and Delimiter have defaults so most cases give only the first six
// values, and Expected is left empty where the test builds its own checks.
struct TOutputCase {
  const char *FileName;
  const char *OutputType;
  const char *FileType;
  const char *OutputDirectory;
  const char *Language;
  const char *Expected;
  bool Embedding = false;
  const char *Delimiter = "";
};

// Options written as a scanner writes them.
TOptionsXml OptionsOf(const TOutputCase &c, const QString &baseFolder = QStringLiteral("/proj")) {
  pugi::xml_document doc;
  pugi::xml_node options = doc.append_child("options");
  VnXmlSetText(options.append_child("filename"), QString::fromUtf8(c.FileName));
  pugi::xml_node output = options.append_child("output_settings");
  VnXmlSetText(output.append_child("output_type"), QString::fromUtf8(c.OutputType));
  VnXmlSetText(output.append_child("file_type"), QString::fromUtf8(c.FileType));
  VnXmlSetText(output.append_child("output_directory"), QString::fromUtf8(c.OutputDirectory));
  VnXmlSetText(output.append_child("embedding"), VnXmlBoolText(c.Embedding));
  // Written even when empty; the bundle_name cases still expect "App_de", so an empty delimiter
  // acts as "_".
  VnXmlSetText(options.append_child("output_lang_delimiter"), QString::fromUtf8(c.Delimiter));
  return TOptionsXml(options, baseFolder);
}

// Worked rules from the cases. bundle_name puts delimiter and language before the extension
// (App.exe to App_de.exe). subdirectory adds the output folder, then a language folder
// (/src/out/de). resource turns .exe into .dll. file_extension replaces the extension with the
// language (App.de). multi_lingual uses a "multilingual" folder instead of the language. Of the
// two embedded file_extension cases, only the resource one with "\" lands in "emb". Backslashes in
// an output folder count as separators, so "..\out\loc" from /src gives /out/loc.
TEST(VnOptionsXml, OutputFileNames) {
  const TOutputCase cases[] = {
      // Paths of this system.
      {"/src/App.exe", "bundle_name", "localized", "", "de", "/src/App_de.exe"},
      {"/src/App.exe", "subdirectory", "localized", "out", "de", "/src/out/de/App.exe"},
      {"/src/App.exe", "subdirectory", "resource", "", "de", "/src/de/App.dll"},
      {"/src/App.exe", "bundle_name", "resource", "", "de", "/src/App_de.dll"},
      {"/src/App.exe", "file_extension", "resource", "\\", "de", "/src/emb/App.de", true},
      {"/src/App.exe", "file_extension", "localized", "", "de", "/src/App.de", true},
      {"/src/App.exe", "subdir_and_extension", "multi_lingual", "", "de", "/src/multilingual/App.de"},
      {"/src/App.exe", "subdir_and_extension", "localized", "", "de", "/src/de/App.de"},
      {"/src/App.exe", "foo", "bar", "", "de", "/src/de/App.exe"}, // unknown names read as the first value
      {"/src/App.exe", "bundle_name", "localized", "", "sr_RS.lat", "/src/App-sr_RS.lat.exe", false, "-"},
      {"/src.v1/App", "bundle_name", "localized", "", "de", "/src.v1/App_de"}, // a dot in a folder is no extension
      {"/src/App.exe", "subdirectory", "localized", "/build", "de", "/build/de/App.exe"},
      {"/src/App.exe", "subdirectory", "localized", "..\\out\\loc", "de", "/out/loc/de/App.exe"},
      {"/src/App.exe", "subdirectory", "localized", "D:\\loc", "de", "D:\\loc\\de\\App.exe"},
      // A relative file name belongs to the project folder.
      {"bin\\App.exe", "subdirectory", "localized", "out", "de", "/proj/bin/out/de/App.exe"},
      // Windows-made absolute paths stay in their own form.
      {"C:\\src\\App.exe", "bundle_name", "localized", "", "de", "C:\\src\\App_de.exe"},
      {"C:\\src\\App.exe", "subdirectory", "localized", "out", "de", "C:\\src\\out\\de\\App.exe"},
      {"C:\\src\\App.exe", "subdirectory", "resource", "", "de", "C:\\src\\de\\App.dll"},
      {"C:\\src\\App.exe", "file_extension", "resource", "\\", "de", "C:\\src\\emb\\App.de", true},
      {"C:\\src\\App.exe", "subdir_and_extension", "multi_lingual", "", "de", "C:\\src\\multilingual\\App.de"},
      {"C:\\src\\App.exe", "subdirectory", "localized", "out/loc", "de", "C:\\src\\out\\loc\\de\\App.exe"},
      {"c:/src/App.exe", "bundle_name", "localized", "", "de", "c:/src/App_de.exe"},
      {"\\\\server\\share\\App.exe", "subdirectory", "localized", "", "de", "\\\\server\\share\\de\\App.exe"},
  };
  // Windows-form results keep the source's separators: "C:\src" gives backslashes, "c:/src" keeps
  // forward slashes, and a UNC path keeps its leading double backslash.
  for (const TOutputCase &c : cases) {
    TOptionsXml options = OptionsOf(c);
    try {
      // The false argument means no folders are made, so none of these paths need exist.
      EXPECT_EQ(options.GetOutputFileName(QString::fromUtf8(c.Language), false), QString::fromUtf8(c.Expected))
          << c.FileName << " " << c.OutputType << " " << c.FileType << " " << c.OutputDirectory;
    } catch (const EVnError &e) {
      // Caught per case so one throwing case is reported and the loop goes on.
      ADD_FAILURE() << c.FileName << " " << c.OutputType << ": " << e.what();
    }
    // "\" stands for no output directory and is rewritten so.
    if (QString::fromUtf8(c.OutputDirectory) == QLatin1String("\\")) {
      // Checked after GetOutputFileName, by which time the "\" has been read back as an empty
      // directory.
      EXPECT_EQ(options.OutputDirectory(), QString());
    }
  }
}

// With an output folder, a given file keeps its place relative to the target's folder:
// /src/sub/App.res.dll under /src becomes out/sub, and only the last extension is split off,
// giving App.res_de.dll. A relative given file resolves against /proj, outside /src, so, like
// /elsewhere, only its file name is kept.
TEST(VnOptionsXml, AGivenFileKeepsItsPlaceBelowTheTargetFolder) {
  TOptionsXml options = OptionsOf({"/src/App.exe", "bundle_name", "localized", "out", "", ""});
  EXPECT_EQ(options.GetOutputFileName(QStringLiteral("de"), false, QStringLiteral("/src/sub/App.res.dll")),
            QStringLiteral("/src/out/sub/App.res_de.dll"));
  EXPECT_EQ(options.GetOutputFileName(QStringLiteral("de"), false, QStringLiteral("sub\\x.dll")),
            QStringLiteral("/src/out/x_de.dll")); // below the project folder, not the target's
  EXPECT_EQ(options.GetOutputFileName(QStringLiteral("de"), false, QStringLiteral("/elsewhere/y.dll")),
            QStringLiteral("/src/out/y_de.dll"));
  // Without an output folder it stays beside its own file, where it cannot
  // take the place of a file of the same name beside the target.
  TOptionsXml beside = OptionsOf({"/src/App.exe", "bundle_name", "localized", "", "", ""});
  EXPECT_EQ(beside.GetOutputFileName(QStringLiteral("de"), false, QStringLiteral("/src/sub/x.dll")),
            QStringLiteral("/src/sub/x_de.dll"));
  TOptionsXml subdirectory = OptionsOf({"/src/App.exe", "subdirectory", "localized", "", "", ""});
  // With subdirectory output but no language and no output folder, the given file would map onto
  // itself, so an error is expected.
  EXPECT_THROW(subdirectory.GetOutputFileName(QString(), false, QStringLiteral("/src/sub/x.dll")), EVnError);
}

// Each case maps back onto its source: no language and no folder; ".." with language "src"
// climbing from /x/src back into it; and the Windows case, where "SRC" still matches "src". The
// error message must name the source file.
TEST(VnOptionsXml, ANameThatIsTheSourceItselfIsAnError) {
  const TOutputCase cases[] = {
      {"/src/App.exe", "subdirectory", "localized", "", "", ""},
      {"/src/App.exe", "file_extension", "localized", "", "", ""},
      {"/src/App.exe", "subdir_and_extension", "localized", "\\", "", ""},
      {"/x/src/App.exe", "subdirectory", "localized", "..", "src", ""},
      {"C:\\src\\App.exe", "subdirectory", "localized", "", "", ""},
      {"C:\\x\\src\\App.exe", "subdirectory", "localized", "..\\", "SRC", ""}, // Windows ignores case
  };
  for (const TOutputCase &c : cases) {
    TOptionsXml options = OptionsOf(c);
    try {
      const QString name = options.GetOutputFileName(QString::fromUtf8(c.Language), false);
      ADD_FAILURE() << c.FileName << " " << c.OutputType << " gave " << name.toStdString();
    } catch (const EVnError &e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.FileName))) << e.what();
    }
  }
  // A given file is a source too.
  TOptionsXml options = OptionsOf({"/src/App.exe", "subdirectory", "localized", "", "", ""});
  // /src/b.dll with no language and no folder would be written over itself.
  EXPECT_THROW(options.GetOutputFileName(QString(), false, QStringLiteral("/src/b.dll")), EVnError);
  // Without a language a bundle name still differs from its source.
  TOptionsXml bundle = OptionsOf({"/src/App.exe", "bundle_name", "localized", "", "", ""});
  // An empty language still adds the delimiter, giving App_.exe, which differs from the source, so
  // no error.
  EXPECT_EQ(bundle.GetOutputFileName(QString(), false), QStringLiteral("/src/App_.exe"));
}

// "out" is a symbolic link to the target's own folder, so out/App.exe, the result without a
// language, is the source reached through the link and must throw. With "de" the name is returned
// as written, not resolved through the link.
TEST(VnOptionsXml, AnOutputFolderLinkedToTheSourceFolderIsNoEscape) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("App.exe"));
  ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
  ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("out"))));
  const QByteArray file = target.toUtf8();
  TOptionsXml options = OptionsOf({file.constData(), "subdirectory", "localized", "out", "", ""});
  EXPECT_THROW(options.GetOutputFileName(QString(), false), EVnError);
  EXPECT_EQ(options.GetOutputFileName(QStringLiteral("de"), false), dir.filePath(QStringLiteral("out/de/App.exe")));
}

// The current folder is moved elsewhere to show that relative names resolve against the base
// folder "/proj" and not the process's folder; it is set back at the end.
TEST(VnOptionsXml, RelativeFileNamesNeverResolveAgainstTheCurrentFolder) {
  QTemporaryDir elsewhere;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  const TOutputCase c{"App.exe", "subdirectory", "localized", "out", "de", ""};
  EXPECT_EQ(OptionsOf(c).GetOutputFileName(QStringLiteral("de"), false), QStringLiteral("/proj/out/de/App.exe"));
  EXPECT_EQ(OptionsOf(c).GetRunFileName(QStringLiteral("de")), QStringLiteral("/proj/out/de/App.exe"));
  // A project not saved yet has no folder: there is no right answer.
  try {
    // An empty base folder means an unsaved project; the error must quote the file name.
    OptionsOf(c, QString()).GetOutputFileName(QStringLiteral("de"), false);
    ADD_FAILURE();
  } catch (const EVnError &e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"App.exe\""))) << e.what();
  }
  ASSERT_TRUE(QDir::setCurrent(previous));
}

TEST(VnOptionsXml, FoldersAreCreatedOnlyWhereTheyCanBe) {
  QTemporaryDir dir;
  const QByteArray src = (dir.path() + QStringLiteral("/src/App.exe")).toUtf8();
  TOptionsXml options = OptionsOf({src.constData(), "subdirectory", "localized", "out\\loc", "", ""});
  // true creates the folders: "out\loc" is read with backslashes as separators, and the de folder
  // exists afterwards.
  const QString name = options.GetOutputFileName(QStringLiteral("de"), true);
  EXPECT_EQ(name, dir.path() + QStringLiteral("/src/out/loc/de/App.exe"));
  EXPECT_TRUE(QFileInfo(name).dir().exists());

  // A file where a folder should be: the failure is reported, not ignored.
  ASSERT_TRUE(VnTestWriteBytes(dir.path() + QStringLiteral("/src/out/loc/fr"), "x"));
  // A plain file at out/loc/fr blocks the fr folder, and the failure must raise rather than return
  // a name.
  EXPECT_THROW(options.GetOutputFileName(QStringLiteral("fr"), true), EVnError);

  // A Windows path cannot be reached: nothing is made in the current folder.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  TOptionsXml windows = OptionsOf({"C:\\src\\App.exe", "subdirectory", "localized", "", "", ""});
  // Creating folders for a Windows path on this system must throw. Without creation the name is
  // still returned, and the listing below shows nothing was made in the current folder besides
  // src.
  EXPECT_THROW(windows.GetOutputFileName(QStringLiteral("de"), true), EVnError);
  EXPECT_EQ(windows.GetOutputFileName(QStringLiteral("de"), false), QStringLiteral("C:\\src\\de\\App.exe"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("src")});
  ASSERT_TRUE(QDir::setCurrent(previous));
}

// The run file is the target itself for the resource file type and for options with a netversion
// child, even with subdirectory output; a bundle-name localized build runs its localized file.
TEST(VnOptionsXml, TheRunFileOfALibraryOrSatelliteBuildIsTheTargetItself) {
  EXPECT_EQ(OptionsOf({"bin/App.exe", "subdirectory", "resource", "", "", ""}).GetRunFileName(QStringLiteral("de")),
            QStringLiteral("/proj/bin/App.exe"));
  EXPECT_EQ(OptionsOf({"/src/App.exe", "bundle_name", "localized", "", "", ""}).GetRunFileName(QStringLiteral("de")),
            QStringLiteral("/src/App_de.exe"));
  pugi::xml_document doc = VnTestParse("<options><filename>C:\\src\\App.exe</filename><netversion>4</netversion>"
                                       "<output_settings><output_type>subdirectory</output_type></output_settings>"
                                       "</options>");
  // Built without a base folder, which the absolute Windows file name does not need.
  EXPECT_EQ(TOptionsXml(doc.document_element()).GetRunFileName(QStringLiteral("de")),
            QStringLiteral("C:\\src\\App.exe"));
}

// Stored values are read regardless of case ("Bundle_Name", "MULTI_LINGUAL"), ".net" maps to
// DotNet and "yes" to true. A missing delimiter reads as "_". The native encoding comes from
// encodings/native_encoding/encoding.
TEST(VnOptionsXml, SettingsReadWithTheirDefaults) {
  // A template's root, whatever its name, becomes "options"; the scanner's
  // own settings stay as they are.
  pugi::xml_document doc = VnTestParse(
      "<template scanner=\"Resource\"><properties><p name=\"x\"/></properties>"
      "<encodings><native_encoding><encoding>unicode</encoding></native_encoding></encodings>"
      "<output_settings><output_type>Bundle_Name</output_type><output_coding>.net</output_coding>"
      "<file_type>MULTI_LINGUAL</file_type><embedding>yes</embedding></output_settings></template>");
  TOptionsXml options(doc.document_element());
  EXPECT_STREQ(options.Root().name(), "options");
  EXPECT_TRUE(options.Root().child("properties").child("p"));
  EXPECT_EQ(options.NativeEncoding(), QStringLiteral("unicode"));
  EXPECT_EQ(options.OutputType(), TVnOutputType::BundleName);
  EXPECT_EQ(options.OutputCoding(), TVnOutputCoding::DotNet);
  EXPECT_EQ(options.FileType(), TVnOutputFileType::MultiLingual);
  EXPECT_TRUE(options.Embedding());
  EXPECT_EQ(options.LangDelimiter(), QStringLiteral("_"));

  // A default-built object already has an "options" root and reads every setting at its default.
  TOptionsXml fresh;
  EXPECT_STREQ(fresh.Root().name(), "options");
  EXPECT_EQ(fresh.OutputType(), TVnOutputType::Subdirectory);
  EXPECT_EQ(fresh.OutputCoding(), TVnOutputCoding::Iso);
  EXPECT_EQ(fresh.FileType(), TVnOutputFileType::Localized);
  EXPECT_FALSE(fresh.Embedding());
  // Characters special to XML must come back unchanged from the stored text.
  fresh.SetOutputDirectory(QStringLiteral("out & <loc>"));
  EXPECT_EQ(fresh.OutputDirectory(), QStringLiteral("out & <loc>"));
  // The IME list has 9 entries; IndexOf looks up a key and DisplayName takes an index.
  EXPECT_EQ(fresh.ImeList().Count(), 9);
  EXPECT_EQ(fresh.ImeList().IndexOf(u"imSHanguel"), 4);
  EXPECT_EQ(fresh.ImeList().DisplayName(4), QStringLiteral("Hangul half"));
  EXPECT_EQ(fresh.ImeList().DisplayName(8), QStringLiteral("Chinese"));
}

// Empty counts as relative, and so does a leading backslash without a drive. POSIX absolute paths,
// drive-letter paths and UNC paths are absolute.
TEST(VnOptionsXml, RelativePathsInStoredForm) {
  const struct {
    const char *Path;
    bool Relative;
  } cases[] = {{"", true}, {"a", true}, {"bin\\App.exe", true}, {"\\App.exe", true},
               {"/src/App.exe", false}, {"C:\\App.exe", false}, {"\\\\server\\s", false}};
  for (const auto &c : cases)
    EXPECT_EQ(TOptionsXml::IsRelativePath(QString::fromUtf8(c.Path)), c.Relative) << c.Path;
}

// After SaveAs the project's folder is the temporary folder, so target 0's relative file name
// resolves there. Target 2's absolute "/abs" path ignores it, and index 9 has no target and
// throws.
TEST(VnOptionsXml, AProjectNamesItsTargetsFilesFromItsOwnFolder) {
  QTemporaryDir dir;
  TVnV7Project project;
  VnLoadProjectText(project, kVnSampleProject);
  project.SaveAs(dir.path() + QStringLiteral("/p.v7p"));
  EXPECT_EQ(project.GetTargetOptions(0).GetOutputFileName(QStringLiteral("de"), false),
            dir.path() + QStringLiteral("/de/one.rc"));
  EXPECT_EQ(project.GetTargetOptions(2).GetRunFileName(QStringLiteral("fr")), QStringLiteral("/abs/fr/three.txt"));
  EXPECT_THROW(project.GetTargetOptions(9), EVnError);
}

} // namespace
