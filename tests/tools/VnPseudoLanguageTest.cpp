/*
 * Tests the pseudo-translator and its application to a project. Transform changes a text by mode
 * and settings, including seeded random code-page simulations. Repair puts a native text's
 * placeholders and markers back into a result. Language simulations are parsed from XML, and
 * VnApplyPseudoLanguage writes test translations into the rows of a loaded project. Settings start
 * from Plain, and With or CodePage switch on only what a case needs.
 */
#include "tools/VnPseudoApply.h"
#include "tools/VnPseudoLanguage.h"

#include "project/VnV7Project.h"

#include "VnProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// Nothing but what a case asks for: no simulation, no expansion.
TVnPseudoSettings Plain(TVnPseudoMode mode = TVnPseudoMode::Pseudo) {
  TVnPseudoSettings settings;
  settings.Mode = mode;
  settings.Simulate = false;
  settings.Expand = false;
  return settings;
}

// The lambda edits a copy of the Plain settings, so each case names only the fields it changes.
TVnPseudoSettings With(std::function<void(TVnPseudoSettings &)> change, TVnPseudoMode mode = TVnPseudoMode::Pseudo) {
  TVnPseudoSettings settings = Plain(mode);
  change(settings);
  return settings;
}

// Switches simulation on with the given code page and nothing else.
TVnPseudoSettings CodePage(TVnCodePageSimulation simulation) {
  return With([simulation](TVnPseudoSettings &s) {
    s.Simulate = true;
    s.CodePage = simulation;
  });
}

// A marker the translator must leave whole; it is used by the marker, cut and repair cases.
const QString kMarker = QStringLiteral("{[vnz.link]:Row1}");

TEST(VnPseudoTranslator, TransformsTextsByModeAndSetting) {
  const QString sixty(60, QLatin1Char('x'));
  // Alternate case goes by character index with spaces counted: even indexes are upper ("ThIs iS A
  // SaMpLe"), and UpperCase inverts the pattern. Cover turns each of the sample's 16 characters
  // into a dot.
  const struct {
    const char *name;
    TVnPseudoSettings settings;
    QString input, output;
  } cases[] = {
      {"cover", Plain(TVnPseudoMode::Cover), kVnPseudoSample, QString(16, QLatin1Char('.'))},
      {"cover without a character", With([](auto &s) { s.CoverCharacter.clear(); }, TVnPseudoMode::Cover),
       kVnPseudoSample, QString()},
      {"minimum: the first character", Plain(TVnPseudoMode::Minimum), kVnPseudoSample, "T"},
      {"minimum: a string", With([](auto &s) { s.MinimumFirstCharacter = false; }, TVnPseudoMode::Minimum),
       kVnPseudoSample, "X"},
      {"remove", Plain(TVnPseudoMode::Remove), kVnPseudoSample, QString()},
      {"alternate case", With([](auto &s) { s.AlternateCase = true; }), kVnPseudoSample, "ThIs iS A SaMpLe"},
      {"alternate and upper case", With([](auto &s) { s.AlternateCase = s.UpperCase = true; }), kVnPseudoSample,
       "tHiS Is a sAmPlE"},
      {"upper case", With([](auto &s) { s.UpperCase = true; }), kVnPseudoSample, "THIS IS A SAMPLE"},
      {"diacritics by position", With([](auto &s) { s.Diacritics = true; }), "axxauei", u"àxxáùêï"_qs},
      {"fullwidth leaves spaces", CodePage(TVnCodePageSimulation::Fullwidth), "A b~", u"Ａ ｂ～"_qs},
      {"fullwidth of the chosen case", With([](auto &s) {
         s.Simulate = true;
         s.UpperCase = true;
         s.CodePage = TVnCodePageSimulation::Fullwidth;
       }),
       "ab", u"ＡＢ"_qs},
      {"hiragana: letters by their place", CodePage(TVnCodePageSimulation::Hiragana), "aB!", u"\u3040\u3041!"_qs},
      {"enclosed alpha", CodePage(TVnCodePageSimulation::EnclosedAlpha), "aZ1", u"\u24D0\u24CF1"_qs},
      {"control characters stay", CodePage(TVnCodePageSimulation::Hangul), "a\tb", u"\uAC00\t\uAC01"_qs},
      {"markers stay", With([](auto &s) {
         s.UpperCase = true;
         s.Simulate = true;
         s.CodePage = TVnCodePageSimulation::Greek;
       }),
       kMarker, kMarker},
      {"expansion of a short text", With([](auto &s) { s.Expand = true; }), "abcd", "abcd________X"},
      {"expansion of a long text", With([](auto &s) { s.Expand = true; }), sixty,
       sixty + QString(12, QLatin1Char('_')) + QLatin1Char('X')},
      {"expansion of nothing", With([](auto &s) { s.Expand = true; }), "", "X"},
      {"braces, prefix and suffix", With([](auto &s) {
         s.Braces = true;
         s.Prefix = QStringLiteral("[");
         s.Suffix = QStringLiteral("]");
       }),
       "abc", "[{abc}]"},
      {"maximum length", With([](auto &s) { s.MaxLength = 3; }), "abcdef", "abc"},
      {"a cut never splits a surrogate pair", With([](auto &s) { s.MaxLength = 2; }), u"a😀b"_qs, "a"},
      {"a cut never splits a marker", With([](auto &s) { s.MaxLength = 6; }), "ab" + kMarker, "ab"},
      {"language simulation in order, empty finds left out", With([](auto &s) {
         s.Simulate = s.UseLanguageSimulation = true;
         s.Language.Pairs = {{"a", "4"}, {"", "never"}, {"4m", "AM"}};
       }),
       "a sample", "4 sAMple"},
  };
  for (const auto &c : cases) {
    TVnPseudoTranslator translator(c.settings, 7);
    EXPECT_EQ(translator.Transform(c.input), c.output) << c.name;
  }
}

TEST(VnPseudoTranslator, RandomSimulationsReplaceEveryCharacterRepeatablyBySeed) {
  const QString text = QStringLiteral("Hi there, 42!");
  for (const auto simulation : {TVnCodePageSimulation::Arabic, TVnCodePageSimulation::Cyrillic,
                                TVnCodePageSimulation::Greek, TVnCodePageSimulation::Hebrew}) {
    // Two translators built with the same value produce the same output.
    TVnPseudoTranslator first(CodePage(simulation), 11), second(CodePage(simulation), 11);
    const QString result = first.Transform(text);
    EXPECT_EQ(result, second.Transform(text));
    // Each character, spaces and punctuation included, becomes exactly one code unit.
    ASSERT_EQ(result.size(), text.size());
    // Indexing by int(simulation) assumes these four simulations have the values 0 to 3 in this
    // order; base and range give each one's allowed block.
    const char16_t base = QStringLiteral("\u0621\u0410\u0391\u05D0")[int(simulation)].unicode();
    const int range[] = {26, 33, 25, 26};
    for (QChar c : result) // spaces and punctuation too
      EXPECT_TRUE(c.unicode() >= base && c.unicode() < base + range[int(simulation)])
          << VnCodePageSimulationName(simulation).toStdString();
  }
}

TEST(VnPseudoTranslator, RepairPutsBackMarkersAndPlaceholders) {
  // "Copy {0} now" has {0} at index 5, so it overwrites result characters 5 to 7 and the length
  // stays 12. In "ab %s" the placeholder at index 3 lies beyond the two dots, so it is appended.
  // The marker at index 2 after a one-character result gets one space of padding. A Minimum result
  // that cut "{0}" to "{" is completed.
  const struct {
    const char *name;
    TVnPseudoMode mode;
    QString native, result, repaired;
  } cases[] = {
      {"minimum with a leading placeholder", TVnPseudoMode::Minimum, "{0} files", "{", "{0}"},
      {"a placeholder written over its place", TVnPseudoMode::Pseudo, "Copy {0} now", "xxxxxxxxxxxx",
       "xxxxx{0}xxxx"},
      {"a placeholder beyond the end appended", TVnPseudoMode::Cover, "ab %s", "..", "..%s"},
      {"one that is there stays", TVnPseudoMode::Pseudo, "%d of %s", "%d xx %s", "%d xx %s"},
      {"a marker padded to its place", TVnPseudoMode::Cover, "ab" + kMarker, "x", "x " + kMarker},
  };
  for (const auto &c : cases) {
    TVnPseudoTranslator translator(Plain(c.mode), 1);
    EXPECT_EQ(translator.Repair(c.native, c.result), c.repaired) << c.name;
  }
}

TEST(VnLanguageSimulations, UsableSimulationsAreReadFromAnyDepth) {
  // Simulations are found at any nesting depth, and each one is kept even when its icon is
  // rejected.
  const QList<TVnLanguageSimulation> read = VnParseLanguageSimulations(
      R"(<x><group><languagesimulation name="Leet" hint="h" icon="0a0B">
           <r find="a" replace="4"/><r find="" replace="loop"/><r find="e" replace="3"/></languagesimulation></group>
         <languagesimulation name="Odd icon" icon="abc"/><languagesimulation name="Bad icon" icon="zz"/></x>)");
  ASSERT_EQ(read.size(), 3);
  // The caption lists the pairs but leaves out the one with an empty find.
  EXPECT_EQ(read[0].Caption(), QStringLiteral("Leet (a-4, e-3)"));
  // The icon is hex read without regard to case. An odd length or non-hex digits give an empty
  // icon.
  EXPECT_EQ(read[0].Icon, QByteArray("\x0a\x0b"));
  EXPECT_TRUE(read[1].Icon.isEmpty());
  EXPECT_TRUE(read[2].Icon.isEmpty());
  // Bad XML and a missing file both give an empty list.
  EXPECT_TRUE(VnParseLanguageSimulations("not xml <").isEmpty());
  EXPECT_TRUE(VnReadLanguageSimulations(QStringLiteral("/nonexistent/languagesimulation.xml")).isEmpty());
}

TEST(VnPseudoApply, WritesTestTranslationsOnlyWhereNoRealTranslationStands) {
  // The rows are a read-only row, one with a real translation and an old test text, one with an
  // empty translation and a placeholder, and one with no language entry.
  const QByteArray xml = R"(<xml><targets><target><options><filename>a.rc</filename></options><stringdata>
      <row name="ro" readonly="yes"><native>&quot;Locked&quot;</native></row>
      <row name="real"><native>&quot;Open&quot;</native><lang id="de" test="old">&quot;Offen&quot;</lang></row>
      <row name="test"><native>&quot;Close {0}&quot;</native><lang id="de" test="old">&quot;&quot;</lang></row>
      <row name="none"><native>&quot;Quit&quot;</native></row>
    </stringdata></target></targets><languages active="0"><language>de</language></languages></xml>)";
  // Only the last two rows receive output. In Remove mode the real row's old test text is cleared
  // too, yet only the read-only row counts as skipped, so written and skipped together cover three
  // of the four rows.
  const struct {
    TVnPseudoMode mode;
    QStringList tests; // the test translation of each row afterwards
    int written, skipped;
  } cases[] = {
      {TVnPseudoMode::Cover, {"", "old", ".........{0}", "...."}, 2, 2},
      {TVnPseudoMode::Minimum, {"", "old", "C{0}", "Q"}, 2, 2},
      {TVnPseudoMode::Remove, {"", "", "", ""}, 2, 1},
  };
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, xml);
    // Selects the first target so that RowCount and GetRowValue read its rows.
    project.Targets().SetItemIndex(0);
    TVnPseudoTranslator translator(Plain(c.mode), 3);
    const TVnPseudoResult result = VnApplyPseudoLanguage(project, translator);
    QStringList tests;
    for (int row = 0; row < project.RowCount(); ++row)
      tests << project.GetRowValue(row, rfTestTranslation);
    EXPECT_EQ(tests, c.tests) << int(c.mode);
    EXPECT_EQ(result.RowsWritten, c.written) << int(c.mode);
    EXPECT_EQ(result.RowsSkipped, c.skipped) << int(c.mode);
    // The project must end modified and not left inside an update.
    EXPECT_TRUE(project.Modified());
    EXPECT_FALSE(project.Updating());
  }
}

} // namespace
