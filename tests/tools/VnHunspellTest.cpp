/*
 * Tests the Hunspell-based speller and the personal word list. The speller's dictionaries come
 * from the system Hunspell folder and from .aff/.dic pairs that a fixture writes into a temporary
 * folder in different encodings. THunspell takes an ordered list of folders and lists the pairs it
 * can load. Either SelectDictionary or SelectLanguage must load one before IsMisspelled or Suggest
 * report anything. The tests check that words are converted to each dictionary's own encoding and
 * that broken or unreadable pairs are skipped.
 */
#include "tools/VnHunspell.h"
#include "tools/VnPersonalWords.h"
#include "tools/VnSpellLanguage.h"

#include "core/VnError.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests that use this folder expect an en_US dictionary to be installed there.
const QString kSystemDictionaries = QStringLiteral("/usr/share/hunspell/");

// Each case lists names in the order they are tried. An empty code gives none, a hyphen becomes an
// underscore, and a code with a region or suffix falls back to its two-letter language.
TEST(VnSpellLanguage, CompletesABareLanguageWithItsFirstCountryThenTriesTwoLetters) {
  const struct {
    const char *code;
    QStringList candidates;
  } cases[] = {
      {"", {}},
      {"en", {"en_US", "en"}},
      {"de", {"de_DE", "de"}},
      {"pt_BR", {"pt_BR", "pt"}},
      {"sr_RS.lat", {"sr_RS.lat", "sr"}},
      {"de-AT", {"de_AT", "de"}}, // a language code's form of the dictionary's name
      {"qq", {"qq"}}, // the table knows no country for it
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnSpellCodeCandidates(QString::fromLatin1(c.code)), c.candidates) << c.code;
}

// Before any selection, IsMisspelled accepts every word. A failed selection leaves no engine
// loaded.
TEST(VnHunspell, ChecksWordsAgainstTheSystemEnglishDictionary) {
  THunspell speller({kSystemDictionaries});
  ASSERT_GE(speller.DictionaryCount(), 1);
  EXPECT_FALSE(speller.IsMisspelled(QStringLiteral("helo"))) << "nothing is misspelled before a dictionary is loaded";
  EXPECT_FALSE(speller.SelectDictionary(QStringLiteral("xx_YY")));
  EXPECT_FALSE(speller.HasEngine());
  // SelectLanguage returns the dictionary it picked, here the first candidate for "en".
  EXPECT_EQ(speller.SelectLanguage(QStringLiteral("en")), QStringLiteral("en_US"));
  // Both apostrophe forms are accepted. Hebrew letters, a letter outside the Basic Multilingual
  // Plane, and words of 300 or 100000 characters are all reported misspelt.
  const struct {
    QString word;
    bool misspelled;
  } cases[] = {
      {QStringLiteral("hello"), false},
      {QStringLiteral("helo"), true},
      {QStringLiteral("don't"), false},
      {QStringLiteral("don\u2019t"), false},
      {QStringLiteral("I"), false},
      {QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), true},
      {QStringLiteral("\U0001D400bc"), true},
      {QString(300, QLatin1Char('a')), true},
      {QString(100000, QLatin1Char('e')), true},
  };
  // left(20) keeps the failure message short for the very long words.
  for (const auto &c : cases)
    EXPECT_EQ(speller.IsMisspelled(c.word), c.misspelled) << c.word.left(20).toStdString();
}

// Writes .aff/.dic pairs into a temporary folder that is deleted along with the fixture.
class VnHunspellFiles : public ::testing::Test {
protected:
  // A null array skips that half of the pair, while an empty literal still writes an empty file. A
  // failing ASSERT here returns only from Write, not from the test.
  void Write(const char *name, const QByteArray &aff, const QByteArray &dic) {
    const QString base = FDir.filePath(QString::fromLatin1(name));
    if (!aff.isNull()) {
      ASSERT_TRUE(VnTestWriteBytes(base + QStringLiteral(".aff"), aff));
    }
    if (!dic.isNull()) {
      ASSERT_TRUE(VnTestWriteBytes(base + QStringLiteral(".dic"), dic));
    }
  }
  QTemporaryDir FDir;
};

TEST_F(VnHunspellFiles, WordsReachTheDictionaryInItsOwnEncoding) {
  // "na?ve" is a word of the Latin-1 dictionary: a word that only converts
  // with a substitute must not match it.
  Write("la_TN", "SET ISO8859-1\n", "3\ncaf\xE9\nna\xEFve\nna?ve\n");
  // The cases expect the same Unicode word to match both Cyrillic dictionaries, so lookups go
  // through each dictionary's declared encoding.
  Write("ru_CP", "SET microsoft-cp1251\n", "1\n\xEC\xE8\xF0\n");
  Write("ru_KO", "SET KOI8-R\n", "1\n\xCD\xC9\xD2\n");
  Write("no_SE", "", "1\nfjord\n"); // no SET line: Latin-1
  THunspell speller({FDir.path()});
  ASSERT_EQ(speller.DictionaryCount(), 4);
  // The euro sign and the Hebrew letter have no Latin-1 form, so those words must stay misspelt
  // rather than match through a substitute character.
  const struct {
    const char *dictionary;
    QString word;
    bool misspelled;
  } cases[] = {
      {"la_TN", QStringLiteral("caf\u00E9"), false},
      {"la_TN", QStringLiteral("na\u00EFve"), false},
      {"la_TN", QStringLiteral("cafe"), true},
      {"la_TN", QStringLiteral("na\u20ACve"), true},
      {"la_TN", QStringLiteral("na\u05E9ve"), true},
      {"ru_CP", QStringLiteral("\u043C\u0438\u0440"), false},
      {"ru_CP", QStringLiteral("\u043C\u0438\u0440\u0430"), true},
      {"ru_KO", QStringLiteral("\u043C\u0438\u0440"), false},
      {"no_SE", QStringLiteral("fjord"), false},
      {"no_SE", QStringLiteral("fj\u00F8rd"), true},
  };
  for (const auto &c : cases) {
    // Each case selects its dictionary first, which also tests switching between loaded
    // dictionaries.
    ASSERT_TRUE(speller.SelectDictionary(QString::fromLatin1(c.dictionary))) << c.dictionary;
    EXPECT_EQ(speller.IsMisspelled(c.word), c.misspelled) << c.dictionary << " " << c.word.toStdString();
  }
}

TEST_F(VnHunspellFiles, SkipsPairsThatCannotBeLoaded) {
  Write("ok_OK", "SET UTF-8\n", "1\nfine\n");
  Write("no_AFF", QByteArray(), "1\nword\n");
  Write("no_DIC", "SET UTF-8\n", QByteArray());
  // The word list has no leading count line.
  Write("no_CNT", "SET UTF-8\n", "word\nother\n");
  Write("bad_SET", "SET EBCDIC-NOWHERE\n", "1\nword\n");
  Write("empty", "", "");
  Write("unread", "SET UTF-8\n", "1\nword\n");
  // Removing every permission except owner write makes the .dic unreadable for an ordinary user.
  ASSERT_TRUE(QFile::setPermissions(FDir.filePath(QStringLiteral("unread.dic")), QFileDevice::WriteOwner));
  // A root user can still open it, in which case that pair loads and two dictionaries are expected
  // instead of one.
  const bool rootReadsAll = QFile(FDir.filePath(QStringLiteral("unread.dic"))).open(QIODevice::ReadOnly);

  // A folder that does not exist is ignored.
  THunspell speller({FDir.path(), FDir.filePath(QStringLiteral("missing"))});
  EXPECT_EQ(speller.DictionaryCount(), rootReadsAll ? 2 : 1) << speller.Dictionaries().join(' ').toStdString();
  EXPECT_TRUE(speller.SelectDictionary(QStringLiteral("OK_ok"))) << "names compare without regard to case";
  EXPECT_TRUE(speller.IsMisspelled(QStringLiteral("fien")));
  EXPECT_FALSE(speller.IsMisspelled(QStringLiteral("fine")));
  // Selecting a pair that was not listed fails and also drops the dictionary that was loaded
  // before.
  EXPECT_FALSE(speller.SelectDictionary(QStringLiteral("no_CNT")));
  EXPECT_FALSE(speller.HasEngine());

  // A pair removed after it was listed is not loaded.
  ASSERT_TRUE(QFile::remove(FDir.filePath(QStringLiteral("ok_OK.aff"))));
  // Selecting ok_OK again fails once its .aff is gone, so the earlier successful load is not
  // reused.
  EXPECT_FALSE(speller.SelectDictionary(QStringLiteral("ok_OK")));
}

TEST_F(VnHunspellFiles, TheUsersFolderComesFirst) {
  QDir(FDir.path()).mkdir(QStringLiteral("user"));
  Write("user/en_US", "SET UTF-8\n", "1\ncolour\n");
  // The user folder is listed first, so its one-word en_US shadows the system en_US; "color" being
  // misspelt shows which one was loaded.
  THunspell speller({FDir.filePath(QStringLiteral("user")), kSystemDictionaries});
  ASSERT_EQ(speller.SelectLanguage(QStringLiteral("en_US")), QStringLiteral("en_US"));
  EXPECT_FALSE(speller.IsMisspelled(QStringLiteral("colour")));
  EXPECT_TRUE(speller.IsMisspelled(QStringLiteral("color")));
}

} // namespace

namespace {

TEST_F(VnHunspellFiles, SuggestsInTheDictionarysOwnEncoding) {
  // The TRY line offers é as a letter to try, which lets "cafe" be corrected to "café", returned
  // as Unicode.
  Write("la_TN", "SET ISO8859-1\nTRY \xE9\n", "1\ncaf\xE9\n");
  THunspell speller({FDir.path(), kSystemDictionaries});
  EXPECT_EQ(speller.Suggest(QStringLiteral("cafe")), QStringList()) << "nothing is loaded yet";
  ASSERT_TRUE(speller.SelectDictionary(QStringLiteral("la_TN")));
  EXPECT_EQ(speller.Suggest(QStringLiteral("cafe")), QStringList{QStringLiteral("caf\u00E9")});
  // ŝ has no Latin-1 form, so no suggestion is made at all.
  EXPECT_EQ(speller.Suggest(QStringLiteral("caf\u015D")), QStringList()) << "no Latin-1 form";
  ASSERT_EQ(speller.SelectLanguage(QStringLiteral("en")), QStringLiteral("en_US"));
  EXPECT_TRUE(speller.Suggest(QStringLiteral("helo")).contains(QStringLiteral("hello")));
  // A 5000-character word gets no suggestions.
  EXPECT_EQ(speller.Suggest(QString(5000, QLatin1Char('x'))), QStringList());
}

TEST_F(VnHunspellFiles, OwnWordsAreGoodInEveryDictionaryAndKeptInOneList) {
  Write("la_TN", "SET ISO8859-1\n", "1\ncaf\xE9\n");
  THunspell speller({FDir.path(), kSystemDictionaries});
  speller.AddWords({QStringLiteral("Vantriax"), QStringLiteral("\u043C\u0438\u0440")});
  // Words added before a dictionary is loaded reach every one loaded later;
  // one the dictionary's encoding cannot hold stays misspelt there.
  for (const char *dictionary : {"la_TN", "en_US"}) {
    ASSERT_TRUE(speller.SelectDictionary(QString::fromLatin1(dictionary)));
    EXPECT_FALSE(speller.IsMisspelled(QStringLiteral("Vantriax"))) << dictionary;
  }
  // en_US, the last dictionary the loop selected, accepts the Cyrillic own word.
  EXPECT_FALSE(speller.IsMisspelled(QStringLiteral("\u043C\u0438\u0440")));
  ASSERT_TRUE(speller.SelectDictionary(QStringLiteral("la_TN")));
  // Latin-1 cannot hold it, so it is misspelt again in la_TN.
  EXPECT_TRUE(speller.IsMisspelled(QStringLiteral("\u043C\u0438\u0440")));

  // The list on disk: a word once, blank lines ignored, bad words refused.
  const QString list = FDir.filePath(QStringLiteral("own/personal-words.txt"));
  // The "own" folder does not exist yet; the reads below show that adding a word creates the list
  // there.
  EXPECT_TRUE(VnReadPersonalWords(list).isEmpty());
  VnAddPersonalWord(list, QStringLiteral("Vantriax"));
  // The padded duplicate is trimmed and not stored a second time.
  VnAddPersonalWord(list, QStringLiteral(" Vantriax "));
  VnAddPersonalWord(list, QStringLiteral("\u00E9t\u00E9"));
  EXPECT_EQ(VnReadPersonalWords(list), (QStringList{QStringLiteral("Vantriax"), QStringLiteral("\u00E9t\u00E9")}));
  // Words containing a line break, or made only of blanks, throw EVnError.
  EXPECT_THROW(VnAddPersonalWord(list, QStringLiteral("two\nlines")), EVnError);
  EXPECT_THROW(VnAddPersonalWord(list, QStringLiteral("  ")), EVnError);
  // A list that cannot be written says so and stays as it was.
  ASSERT_TRUE(VnTestWriteBytes(FDir.filePath(QStringLiteral("file")), "x"));
  EXPECT_THROW(VnAddPersonalWord(FDir.filePath(QStringLiteral("file/words.txt")), QStringLiteral("a")), EVnError);
}

} // namespace
