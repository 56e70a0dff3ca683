/*
 * Checks the project generator by loading the project text it writes into TVnV7Project. The
 * language table is checked against the code-page tables, then stored encodings, the number and
 * names of targets and rows, and the Complete and None translation modes are read back through the
 * project's views.
 */
#include "VnProjectGenerator.h"

#include "project/VnV7Project.h"

#include "core/VnCodePages.h"
#include "core/VnLanguages.h"

#include "VnProjectFixture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The code page the language table gives a code.
int CodePageOfLanguage(const QString &code) {
  // The code is split into its parts and looked up in the code-page table; 0 means the table does
  // not know it, as the check below relies on.
  const TVnLanguageCodeParts parts = ParseLanguageCode(code);
  return CodePageOf(parts.Language, parts.Script, parts.Country, parts.Variant);
}

TEST(VnProjectGenerator, LanguagesAreKnownCodesWithTheirOwnCodePages) {
  // The default shape uses these four languages.
  EXPECT_EQ(TVnGeneratedProjectShape().Languages, QStringList({"de", "fr", "ru", "ja"}));
  QSet<QString> seen;
  // Each generated language must appear once, be in the language table, and have an encoding name
  // that maps to the same code page as its code; VnGeneratedLanguageEncoding must give that same
  // name.
  for (const TVnGeneratedLanguage &language : VnGeneratedLanguages()) {
    const QString code = QString::fromLatin1(language.Code);
    EXPECT_FALSE(seen.contains(code)) << language.Code;
    seen.insert(code);
    const int codePage = CodePageOfLanguage(code);
    EXPECT_NE(codePage, 0) << language.Code << " is not in the language table";
    EXPECT_EQ(CodePageOfName(QString::fromLatin1(language.Encoding)), codePage) << language.Code;
    EXPECT_EQ(VnGeneratedLanguageEncoding(code), QLatin1String(language.Encoding));
  }
  // Asking for more codes than exist gives the whole list, not 100 entries.
  EXPECT_EQ(VnGeneratedLanguageCodes(100).size(), qsizetype(VnGeneratedLanguages().size()));
}

TEST(VnProjectGenerator, ProjectsStoreEncodingsAsCodePageNames) {
  // Two targets of three rows in the first eight languages.
  TVnGeneratedProjectShape shape{2, 3, VnGeneratedLanguageCodes(8)};
  TVnV7Project project;
  VnLoadProjectText(project, VnGenerateProject(shape));
  for (int language = 0; language < shape.Languages.size(); ++language) {
    project.Languages().SetItemIndex(language);
    // The second target is read in each language: its native encoding is windows-1252, and its
    // translated encoding is a name whose code page matches the language's code.
    const TVnTargetInfo info = project.GetTargetInfo(1);
    EXPECT_EQ(info.NativeEncoding, QStringLiteral("windows-1252"));
    EXPECT_EQ(CodePageOfName(info.TranslatedEncoding), CodePageOfLanguage(shape.Languages[language]))
        << shape.Languages[language].toStdString();
  }
}

TEST(VnProjectGenerator, EveryTargetIsWrittenWithItsRows) {
  // {3, 0} checks that targets without rows are still written.
  const struct { int Targets, Rows; } cases[] = {{1, 1}, {3, 7}, {3, 0}};
  for (const auto &c : cases) {
    TVnV7Project project;
    VnLoadProjectText(project, VnGenerateProject({c.Targets, c.Rows}));
    ASSERT_EQ(project.Targets().Count(), c.Targets) << c.Targets << "x" << c.Rows;
    for (int target = 0; target < c.Targets; ++target) {
      project.Targets().SetItemIndex(target);
      EXPECT_EQ(project.RowCount(), c.Rows);
      if (c.Rows > 0) {
        // The last row's name follows IDS_<target>_<row>; for target 2 with 7 rows it is IDS_2_6.
        EXPECT_EQ(project.GetRowValue(c.Rows - 1, rfName),
                  QStringLiteral("IDS_%1_%2").arg(target).arg(c.Rows - 1));
      }
    }
  }
}

TEST(VnProjectGenerator, CompleteAndUntranslatedProjectsHoldTheSameTranslatableRows) {
  // One shape of one target and 40 rows, generated twice with only the translation mode changed.
  TVnGeneratedProjectShape shape{1, 40};
  shape.Translations = TVnGeneratedTranslations::Complete;
  TVnV7Project complete;
  VnLoadProjectText(complete, VnGenerateProject(shape));
  shape.Translations = TVnGeneratedTranslations::None;
  TVnV7Project untranslated;
  VnLoadProjectText(untranslated, VnGenerateProject(shape));
  for (TVnV7Project *project : {&complete, &untranslated})
    project->Targets().SetItemIndex(0);
  ASSERT_EQ(complete.RowCount(), 40);
  ASSERT_EQ(untranslated.RowCount(), 40);
  for (int language = 0; language < complete.Languages().Count(); ++language) {
    complete.Languages().SetItemIndex(language);
    untranslated.Languages().SetItemIndex(language);
    // Natives match between the two projects, Complete fills every translation and None leaves
    // every one empty, and neither mode marks rows read-only, changed or fuzzy.
    for (int row = 0; row < 40; ++row) {
      EXPECT_EQ(complete.GetRowValue(row, rfNative), untranslated.GetRowValue(row, rfNative)) << row;
      EXPECT_FALSE(complete.GetRowValue(row, rfTranslation).isEmpty()) << row;
      EXPECT_TRUE(untranslated.GetRowValue(row, rfTranslation).isEmpty()) << row;
      for (TVnV7Project *project : {&complete, &untranslated}) {
        EXPECT_FALSE(project->IsReadOnly(row)) << row;
        EXPECT_EQ(project->RowStatus(row), TVnRowStatus::None) << row;
        EXPECT_EQ(project->TransStatus(row), TVnTransStatus::None) << row;
      }
    }
  }
}

} // namespace
