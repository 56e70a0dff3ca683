/*
 * Tests TMX conversion in both directions. ExportTmx writes the project's rows as TMX units; the
 * file is read back with VnTmxReadFile and flattened by TmxUnits into strings that can be
 * compared. ImportTmx writes a project file from a TMX file, which is then opened into a
 * TVnV7Project and flattened by TmxRows and TmxProjectLanguages. Each test gets its own temporary
 * folder, so the fixed names m.tmx, out.tmx and m.v7p never meet across tests. A round trip checks
 * that export followed by import keeps every text. Unreadable input must throw an EVnError naming
 * the file and must write no project.
 */
#include "project/VnTmxConversion.h"

#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnTmx.h"
#include "core/VnXml.h"

#include "VnProjectFixture.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each unit as "lang=text|lang=text".
QStringList TmxUnits(const TVnTmxDocument &tmx) {
  QStringList units;
  // Variants keep the document's order, so the expected strings also fix which language comes
  // first; a unit with native "Close" and an empty German text gives "en=Close|de=".
  for (const TVnTmxUnit &unit : tmx.Units) {
    QStringList variants;
    for (const TVnTmxVariant &variant : unit.Variants)
      variants << variant.Language + QLatin1Char('=') + variant.Text;
    units << variants.join(QLatin1Char('|'));
  }
  return units;
}

// Each string row of each target as "name status native [code=text ...]".
QStringList TmxRows(TVnV7Project &project) {
  QStringList rows;
  // Rows of all targets are joined in target order, and only rows directly under stringdata are
  // seen.
  for (pugi::xml_node target : project.Root().child("targets").children("target"))
    for (pugi::xml_node row : target.child("stringdata").children("row")) {
      // A row without a status yields an empty field, so such a line holds two spaces in a row;
      // native and lang texts are read without their surrounding stored quotes.
      QString line = VnXmlAttr(row, "name") + QLatin1Char(' ') + VnXmlAttr(row, "status") + QLatin1Char(' ') +
                     VnReadQuoted(row.child("native"));
      for (pugi::xml_node lang : row.children("lang"))
        line += QLatin1Char(' ') + VnXmlAttr(lang, "id") + QLatin1Char('=') + VnReadQuoted(lang);
      rows << line;
    }
  return rows;
}

QStringList TmxProjectLanguages(TVnV7Project &project) {
  QStringList codes;
  // Codes come in index order, and the import tests expect index 0 to be the active language.
  for (int i = 0; i < project.Languages().Count(); ++i)
    codes << project.GetLanguage(i);
  return codes;
}

class VnTmxConversionTest : public ::testing::Test {
protected:
  QString Path(const char *name) const { return FDir.filePath(QLatin1String(name)); }

  /// Imports TMX text written to "m.tmx" into a project loaded back from its file.
  void Import(const QByteArray &tmx, TVnV7Project &project) {
    ASSERT_TRUE(VnTestWriteBytes(Path("m.tmx"), tmx));
    const QString out = ImportTmx(Path("m.tmx"), Path("m.v7p"));
    ASSERT_EQ(out, Path("m.v7p"));
    ASSERT_TRUE(project.Open(out));
  }

  // Each fixture instance creates a fresh folder, and QTemporaryDir removes it with its contents
  // when the fixture is destroyed.
  QTemporaryDir FDir;
};

TEST_F(VnTmxConversionTest, ExportWritesEveryRowOfEveryTargetAndAsksOnceForRemovedRows) {
  // includeRemoved is what the callback answers. Answering false drops the sample's two removed
  // rows (Gone and Four) and counts them in RemovedLeftOut, so seven units become five.
  const struct {
    bool includeRemoved;
    QStringList units;
    int leftOut;
  } cases[] = {
      {true,
       {"en=Open & go|de=\u00d6ffnen|fr=Ouvrir", "en=Close|de=", "en=Gone|de=Weg", "en=Custom", "en=Hidden",
        "en=Three", "en=Four"},
       0},
      {false, {"en=Open & go|de=\u00d6ffnen|fr=Ouvrir", "en=Close|de=", "en=Custom", "en=Hidden", "en=Three"}, 2},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, kVnSampleProject);
    int asked = 0;
    // The callback counts its calls: it must be asked exactly once per export, even though the
    // sample holds two removed rows.
    const TVnTmxExportResult result = ExportTmx(project, Path("out.tmx"), [&] {
      ++asked;
      return c.includeRemoved;
    });
    const TVnTmxDocument tmx = VnTmxReadFile(Path("out.tmx"));
    EXPECT_EQ(TmxUnits(tmx), c.units);
    EXPECT_EQ(result.Units, c.units.size());
    EXPECT_EQ(result.RemovedLeftOut, c.leftOut);
    EXPECT_EQ(asked, 1);
    // No single source language is named in the header; srclang is written as *all*.
    EXPECT_EQ(tmx.SourceLanguage(), QStringLiteral("*all*"));
    // Exporting writes a separate file; the project is not marked modified and does not take on
    // the TMX name.
    EXPECT_FALSE(project.Modified());
    EXPECT_TRUE(project.FileName().isEmpty()); // the project keeps its own name
  }
}

TEST_F(VnTmxConversionTest, ExportTakesOnlyTextsAndKeepsThemWhole) {
  TVnV7Project project;
  // Row a has a comment, a lang without an id and an empty fr lang that carries only a status; row
  // b has unquoted native text; row c has no native text at all.
  VnLoadProjectText(project, R"(<xml><targets><target><options><filename>a.rc</filename><encodings>
      <native_encoding><code>en</code></native_encoding></encodings></options><stringdata>
      <row name="a"><native>&quot;Fish &amp;amp; chips&#13;&#10;now&quot;</native><comment>not a text</comment>
        <lang id="de_CH">&quot;Fisch&quot;</lang><lang>&quot;no language&quot;</lang><lang id="fr" status="auto"/></row>
      <row name="b"><native>unquoted</native></row>
      <row name="c"><comment>nothing to translate</comment></row>
    </stringdata></target></targets></xml>)");
  ExportTmx(project, Path("out.tmx"), {});
  // Only native and lang texts become variants. The comment, the lang without an id, the empty fr
  // and row c yield nothing. The &amp;amp; is decoded once by the XML parser, so a literal &amp;
  // stays in the text, and CR LF stays inside the segment. The code de_CH is written as de-CH, and
  // unquoted text is taken as it is.
  EXPECT_EQ(TmxUnits(VnTmxReadFile(Path("out.tmx"))),
            (QStringList{"en=Fish &amp; chips\r\nnow|de-CH=Fisch", "en=unquoted"}));
}

TEST_F(VnTmxConversionTest, ImportMakesARowPerUnitAndTheLanguagesInOrderOfFirstAppearance) {
  // The third case, worked through: srclang en-US makes the en-US variant "Hello" the native text
  // and also keeps it as the en_US translation. A unit lacking that variant falls back to its unit
  // name as native text. With srclang *all* or no srclang, the first variant is native and its
  // code is the native language. With a srclang that matches no variant, such as x, every variant
  // is a translation and the native language is empty.
  const struct {
    const char *name;
    const char *header; // attributes of "header"
    const char *body;
    QStringList rows;      // the units' rows; eleven removed rows follow
    QStringList languages; // the first is active
    const char *native;    // the target's native language
  } cases[] = {
      {"no source language: the first variant is the native text", "srclang=\"*all*\"",
       "<tu><tuv xml:lang=\"en\"><seg>Open</seg></tuv><tuv xml:lang=\"de\"><seg>\u00d6ffnen</seg></tuv></tu>"
       "<tu><tuv xml:lang=\"en\"><seg>Close</seg></tuv><tuv xml:lang=\"fr-FR\"><seg>Fermer</seg></tuv></tu>",
       {"m.tmx.tu[0] new Open de=\u00d6ffnen", "m.tmx.tu[1] new Close fr_FR=Fermer"},
       {"de", "fr_FR"},
       "en"},
      {"a header without srclang", "", "<tu><tuv xml:lang=\"en\"><seg>A</seg></tuv></tu>",
       {"m.tmx.tu[0] new A"}, {}, "en"},
      {"a source language: its variant is the native text and a translation", "srclang=\"en-US\"",
       "<tu><tuv xml:lang=\"de\"><seg>Hallo</seg></tuv><tuv xml:lang=\"en-US\"><seg>Hello</seg></tuv></tu>"
       "<tu><tuv xml:lang=\"de\"><seg>Nur</seg></tuv></tu>",
       {"m.tmx.tu[0] new Hello de=Hallo en_US=Hello", "m.tmx.tu[1] new m.tmx.tu[1] de=Nur"},
       {"de", "en_US"},
       "en_US"},
      {"whole codes: de after de_CH", "srclang=\"x\"",
       "<tu><tuv xml:lang=\"de-CH\"><seg>a</seg></tuv><tuv xml:lang=\"de\"><seg>b</seg></tuv></tu>",
       {"m.tmx.tu[0] new m.tmx.tu[0] de_CH=a de=b"}, {"de_CH", "de"}, ""},
      {"codes in place, props and notes skipped, the segment found by name, an old lang", "srclang=\"x\"",
       "<tu><prop type=\"p\">skip</prop><tuv lang=\"de\"><note>skip</note><seg>Klick <bpt i=\"1\">&lt;b&gt;</bpt>"
       "hier<ept i=\"1\">&lt;/b&gt;</ept> <ph>%s</ph> <hi>jetzt</hi></seg></tuv></tu>",
       {"m.tmx.tu[0] new m.tmx.tu[0] de=Klick <b>hier</b> %s jetzt"}, {"de"}, ""},
      {"an empty segment and a unit without variants", "srclang=\"x\"",
       "<tu><tuv xml:lang=\"de\"><seg/></tuv></tu><tu/>",
       {"m.tmx.tu[0] new m.tmx.tu[0] de=", "m.tmx.tu[1] new m.tmx.tu[1]"}, {"de"}, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TVnV7Project project;
    // Each case is wrapped in the same envelope: a tmx root with version 1.4, a header carrying
    // the case's attributes, and a body.
    Import(QByteArray("<tmx version=\"1.4\"><header ") + c.header + "/><body>" + c.body + "</body></tmx>", project);
    const QStringList rows = TmxRows(project);
    // The removed rows continue the unit numbering: two units give removed rows tu[2] through
    // tu[12].
    ASSERT_EQ(rows.size(), c.rows.size() + 11);
    EXPECT_EQ(rows.mid(0, c.rows.size()).join(QLatin1Char('\n')).toStdString(), c.rows.join(QLatin1Char('\n')).toStdString());
    const int first = int(c.rows.size());
    EXPECT_EQ(rows[first], QStringLiteral("m.tmx.tu[%1] removed m.tmx.tu[%1]").arg(first));
    EXPECT_EQ(rows.last(), QStringLiteral("m.tmx.tu[%1] removed m.tmx.tu[%1]").arg(first + 10));
    EXPECT_EQ(TmxProjectLanguages(project), c.languages);
    // When no languages exist, value(0) gives an empty string, and that is the active language
    // expected then.
    EXPECT_EQ(project.GetActiveLanguage(), c.languages.value(0));
    // The target takes only the TMX file's name, without its folder.
    EXPECT_EQ(project.GetTargetInfo(0).FileName, QStringLiteral("m.tmx"));
    EXPECT_EQ(project.GetTargetInfo(0).NativeLanguage, QLatin1String(c.native));
  }
}

TEST_F(VnTmxConversionTest, ARoundTripKeepsEveryNativeTextAndTranslation) {
  TVnV7Project original;
  VnLoadProjectText(original, kVnSampleProject);
  // Answering true keeps the removed rows, so all seven rows are written.
  ExportTmx(original, Path("out.tmx"), [] { return true; });
  TVnV7Project converted;
  ASSERT_TRUE(converted.Open(ImportTmx(Path("out.tmx"), Path("back.v7p"))));
  // Each exported row comes back in order, custom data rows as string rows.
  const QStringList rows = TmxRows(converted);
  const QStringList expected = {"out.tmx.tu[0] new Open & go de=\u00d6ffnen fr=Ouvrir",
                                "out.tmx.tu[1] new Close de=",
                                "out.tmx.tu[2] new Gone de=Weg",
                                "out.tmx.tu[3] new Custom",
                                "out.tmx.tu[4] new Hidden",
                                "out.tmx.tu[5] new Three",
                                "out.tmx.tu[6] new Four"};
  // Only the leading rows are compared, because the import appends its removed rows after them.
  EXPECT_EQ(rows.mid(0, expected.size()), expected);
  // The native language comes back as en, because the first variant of each exported unit is the
  // native text and srclang is *all*.
  EXPECT_EQ(TmxProjectLanguages(converted), (QStringList{"de", "fr"}));
  EXPECT_EQ(converted.GetTargetInfo(0).NativeLanguage, QStringLiteral("en"));
}

TEST_F(VnTmxConversionTest, AConversionIntoTheTemporaryFolderLeavesOnlyTheProject) {
  ASSERT_TRUE(VnTestWriteBytes(Path("m.tmx"), "<tmx><body><tu><tuv xml:lang=\"de\"><seg>a</seg></tuv></tu></body></tmx>"));
  // This snapshot of the vn7* entries in the system temporary folder lets the test see exactly
  // what one import adds there.
  const QStringList before = QDir::temp().entryList({QStringLiteral("vn7*")});
  // With no output path, the project is written into the system temporary folder.
  const QString converted = ImportTmx(Path("m.tmx"));
  ASSERT_FALSE(converted.isEmpty());
  EXPECT_TRUE(converted.endsWith(QLatin1String(".tmx")));
  EXPECT_EQ(QFileInfo(converted).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  QStringList added = QDir::temp().entryList({QStringLiteral("vn7*")});
  for (const QString &name : before)
    added.removeAll(name);
  // Exactly one vn7* entry is added, and it is the returned project, so nothing else made by the
  // conversion is left behind.
  EXPECT_EQ(added, QStringList{QFileInfo(converted).fileName()});
  TVnV7Project project;
  EXPECT_TRUE(project.Open(converted));
  // The file lies outside FDir, so the test removes it itself.
  QFile::remove(converted);
}

TEST_F(VnTmxConversionTest, UnreadableFilesAreRefusedNamingTheFileAndWriteNothing) {
  // Each case is refused. This includes a well-formed file that defines internal entities, a tuv
  // with no language attribute and a root other than tmx.
  const struct {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"not XML", "this is not a memory"},
      {"truncated", "<tmx><body><tu><tuv xml:lang=\"de\"><seg>a</se"},
      {"binary", QByteArray("\x00\x01\xff\xfe\x00<tmx>", 10)},
      {"internal entities",
       "<!DOCTYPE tmx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
       "<tmx><body><tu><tuv xml:lang=\"de\"><seg>&b;</seg></tuv></tu></body></tmx>"},
      {"a variant without a language", "<tmx><body><tu><tuv><seg>a</seg></tuv></tu></body></tmx>"},
      {"another root", "<xml/>"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(VnTestWriteBytes(Path("bad.tmx"), c.bytes));
    try {
      ImportTmx(Path("bad.tmx"), Path("bad.v7p"));
      // Reaching this line means no exception was thrown, which is recorded as a failure.
      ADD_FAILURE() << "no error";
    } catch (const EVnError &e) {
      EXPECT_TRUE(e.Message().contains(Path("bad.tmx"))) << e.Message().toStdString();
    }
    // This check runs whether or not an exception was thrown, so a project file left behind by a
    // failed import also fails the case.
    EXPECT_FALSE(QFileInfo::exists(Path("bad.v7p")));
  }
}

} // namespace
