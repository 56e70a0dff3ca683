/*
 * Tests how the generator's command line is read: three positional arguments (targets, rows per
 * target, project file) with options allowed before, between or after them. The first test runs
 * each argument list through VnParseGenerateProjectArgs and compares every parsed field with the
 * case's values. The second feeds lists the parser must refuse and checks that no result comes
 * back and that the error text contains the expected fragment.
 */
#include "VnGenerateProjectArgs.h"

#include <gtest/gtest.h>

namespace {

// Without --languages the shape gets de, fr, ru, ja; a count of 2 gives the first two codes and 6
// gives those four plus it and es, so in these cases the count picks the first N codes of the
// generator's list.
TEST(VnGenerateProjectArgs, ReadsPositionalArgumentsAndOptionsInAnyOrder) {
  const struct {
    QStringList Args;
    int Targets, Rows;
    const char *ProjectFile;
    bool Dotted;
    QStringList Languages;
    const char *PoFolder;
    // The default member initializer lets the first cases leave Translations out; only --complete
    // and --untranslated change it.
    TVnGeneratedTranslations Translations = TVnGeneratedTranslations::Varied;
  } cases[] = {
      {{"10", "100", "p.v7p"}, 10, 100, "p.v7p", false, {"de", "fr", "ru", "ja"}, ""},
      {{"10", "100", "p.v7p", "--dotted"}, 10, 100, "p.v7p", true, {"de", "fr", "ru", "ja"}, ""},
      {{"--languages", "2", "1", "5", "out/p.v7p"}, 1, 5, "out/p.v7p", false, {"de", "fr"}, ""},
      {{"1", "5", "p.v7p", "--complete"}, 1, 5, "p.v7p", false, {"de", "fr", "ru", "ja"}, "",
       TVnGeneratedTranslations::Complete},
      {{"--untranslated", "1", "5", "p.v7p"}, 1, 5, "p.v7p", false, {"de", "fr", "ru", "ja"}, "",
       TVnGeneratedTranslations::None},
      {{"1", "--po", "po dir", "5", "p.v7p", "--languages", "6"},
       1,
       5,
       "p.v7p",
       false,
       {"de", "fr", "ru", "ja", "it", "es"},
       "po dir"},
  };
  // Each case parses on its own, with a fresh error string, so one case's message cannot leak into
  // the next.
  for (const auto &c : cases) {
    QString error;
    const auto args = VnParseGenerateProjectArgs(c.Args, error);
    // An assertion rather than an expectation, because args is dereferenced below; the message
    // shows the arguments and the parser's reason.
    ASSERT_TRUE(args) << c.Args.join(' ').toStdString() << ": " << error.toStdString();
    EXPECT_EQ(args->Shape.Targets, c.Targets);
    EXPECT_EQ(args->Shape.RowsPerTarget, c.Rows);
    EXPECT_EQ(args->ProjectFile, QString::fromUtf8(c.ProjectFile));
    EXPECT_EQ(args->Shape.DottedContexts, c.Dotted);
    EXPECT_EQ(args->Shape.Languages, c.Languages);
    EXPECT_EQ(args->PoFolder, QString::fromUtf8(c.PoFolder));
    EXPECT_EQ(args->Shape.Translations, c.Translations);
  }
}

TEST(VnGenerateProjectArgs, RefusesWhatItCannotReadAndSaysWhy) {
  // all is the number of languages the generator knows, so all + 1 is the first count past the
  // accepted range and must give the "from 1 to" error, just as 0 does.
  const int all = int(VnGeneratedLanguages().size());
  const struct {
    QStringList Args;
    const char *Error;
  } cases[] = {
      {{}, "got 0 arguments"},
      {{"1", "2"}, "got 2 arguments"},
      {{"1", "2", "p.v7p", "extra"}, "got 4 arguments"},
      {{"x", "2", "p.v7p"}, "positive numbers"},
      {{"1", "0", "p.v7p"}, "positive numbers"},
      {{"1", "2", "p.v7p", "--languages"}, "--languages needs a value"},
      {{"1", "2", "p.v7p", "--po"}, "--po needs a value"},
      {{"1", "2", "p.v7p", "--po", ""}, "--po needs a value"},
      {{"1", "2", "p.v7p", "--languages", "0"}, "from 1 to"},
      {{"1", "2", "p.v7p", "--languages", QString::number(all + 1)}, "from 1 to"},
      {{"1", "2", "p.v7p", "--languages", "two"}, "not \"two\""},
      {{"1", "2", "p.v7p", "--flat"}, "unknown option --flat"},
  };
  // An empty --po value counts as a missing value, and a non-number for --languages is quoted back
  // in the message.
  for (const auto &c : cases) {
    QString error;
    EXPECT_FALSE(VnParseGenerateProjectArgs(c.Args, error)) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.Error))) << error.toStdString();
  }
}

} // namespace
