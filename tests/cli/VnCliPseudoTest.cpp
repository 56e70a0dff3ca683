// vantria pseudo over a project with read-only, translated and untranslated rows.

#include "cli/VnCliMain.h"

#include "VnCliFixture.h"

#include "project/VnV7Project.h"

#include "VnTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// a0 is read-only, a1 already has a German translation, a2 carries a %s placeholder, and b0 sits
// in a second target. Per language, the four rows show what each mode skips and what it writes.
const QByteArray kPseudoProject = R"(<xml><targets>
<target><options><filename>a.rc</filename></options><stringdata>
  <row name="a0" readonly="yes"><native>&quot;Locked&quot;</native></row>
  <row name="a1"><native>&quot;Open&quot;</native><lang id="de">&quot;Offen&quot;</lang></row>
  <row name="a2"><native>&quot;Save %s&quot;</native></row>
</stringdata></target>
<target><options><filename>b.rc</filename></options><stringdata>
  <row name="b0"><native>&quot;Quit&quot;</native></row>
</stringdata></target>
</targets><languages active="0"><language>de</language><language>fr</language></languages></xml>)";

class VnCliPseudoTest : public VnCliFixture {
protected:
  void SetUp() override { ASSERT_TRUE(VnTestWriteBytes(File(), kPseudoProject)); }
  QString File() const { return Path("p.v7p"); }
  // The saved test translations in `language`, every target's rows in order.
  QStringList SavedTests(const QString &language) {
    // Opens the saved file afresh, so the result reflects only what the command wrote to disk.
    TVnV7Project project;
    EXPECT_TRUE(project.Open(File()));
    // Makes the wanted language active. With no match, the language the file opened with stays
    // active.
    for (int i = 0; i < project.Languages().Count(); ++i)
      if (project.GetLanguage(i) == language)
        project.Languages().SetItemIndex(i);
    // -1 selects all targets, so RowCount and the row indexes run over a0, a1, a2 and b0 in that
    // order.
    project.Targets().SetItemIndex(-1);
    QStringList tests;
    for (int row = 0; row < project.RowCount(); ++row)
      tests << project.GetRowValue(row, rfTestTranslation);
    return tests;
  }
};

// The cases share one file and never rewrite it. fr stays apart from de, pseudo overwrites what
// minimum wrote in de, and remove then empties every German test translation.
TEST_F(VnCliPseudoTest, EachModeWritesTheRowsWithoutARealTranslationAndSaves) {
  // In cover mode, fr has no real translation for a1, so "Open" (four characters) becomes "****".
  // "Save %s" has seven characters, giving seven stars followed by the placeholder. In minimum
  // mode for de, a1 is skipped because it already has a German translation.
  const struct {
    QStringList args;
    const char *language;
    QStringList tests;
  } cases[] = {
      {{"--mode", "cover", "--char", "*", "--lang", "fr"}, "fr", {"", "****", "*******%s", "****"}},
      {{"--mode", "minimum", "--string", "M", "--lang", "de"}, "de", {"", "", "M%s", "M"}},
      // The placeholder is written back at its place in the native text,
      // which the brace has moved on by one.
      {{"--mode", "pseudo", "--upper", "--braces", "--no-expand", "--codepage", "fullwidth ascii (uff00)",
        "--lang", "de"},
       "de",
       {"", "", u"{ＳＡＶＥ%sＳ}"_qs, u"{ＱＵＩＴ}"_qs}},
      {{"--mode", "remove", "--lang", "de"}, "de", {"", "", "", ""}},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(Run(QStringList{"pseudo", File()} + c.args), ecSuccess) << FErr.toStdString();
    EXPECT_EQ(SavedTests(QLatin1String(c.language)), c.tests) << c.args.join(' ').toStdString();
    // Each saving run leaves the backup p.~v7p beside the project.
    EXPECT_TRUE(QFileInfo::exists(Path("p.~v7p")));
  }
}

TEST_F(VnCliPseudoTest, ASeedRepeatsARandomSimulation) {
  QStringList results;
  for (int run = 0; run < 2; ++run) {
    // Rewriting the project before each run lets both runs start from the same rows, so equal
    // results can come from the seed alone.
    ASSERT_TRUE(VnTestWriteBytes(File(), kPseudoProject));
    ASSERT_EQ(Run({"pseudo", File(), "--mode", "pseudo", "--codepage", "Cyrillic", "--seed", "5", "--lang", "de"}),
              ecSuccess);
    results << SavedTests(QStringLiteral("de")).join(QLatin1Char('|'));
  }
  EXPECT_EQ(results[0], results[1]);
  // Four empty test translations joined by '|' give "|||", so a different result proves the run
  // wrote something.
  EXPECT_NE(results[0], QStringLiteral("|||"));
}

TEST_F(VnCliPseudoTest, BadSettingsChangeNothing) {
  // A non-numeric maximum, an unknown code page, simulation or mode, a language the project lacks,
  // and no --lang at all.
  const QStringList cases[] = {
      {"--mode", "pseudo", "--max", "ten", "--lang", "de"},
      {"--mode", "pseudo", "--codepage", "Klingon", "--lang", "de"},
      {"--mode", "pseudo", "--simulation", "Leet", "--lang", "de"},
      {"--mode", "sideways", "--lang", "de"},
      {"--mode", "cover", "--lang", "it"},
      {"--mode", "cover"},
  };
  for (const QStringList &args : cases) {
    EXPECT_EQ(Run(QStringList{"pseudo", File()} + args), ecUsage) << args.join(' ').toStdString();
    // The file must stay byte-identical after every refusal, so each one has to happen before
    // anything is written.
    EXPECT_EQ(VnTestReadBytes(File()), kPseudoProject);
  }
}

} // namespace
