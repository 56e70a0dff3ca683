/*
 * Tests TVnCustomLanguages, a store of language codes with names chosen by the user, kept in an
 * XML file. The tests cover loading in document order, including entries nested below the root,
 * and rejecting broken or foreign files. They also cover the code rules Add enforces, rename and
 * remove, a save and reload, where the program-wide store lives, and DisplayNameOfCode preferring
 * store names to built-in ones. Each fixture test uses a settings subfolder of a fresh temporary
 * folder, so the folder Load creates can be seen.
 */
#include "core/VnCustomLanguages.h"

#include "core/VnError.h"
#include "core/VnLanguages.h"
#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class VnCustomLanguagesTest : public ::testing::Test {
protected:
  QTemporaryDir FDir;
  // The settings subfolder does not exist when a test starts unless the test makes it.
  QString FileName() const { return FDir.path() + QStringLiteral("/settings/customlangs.xml"); }
};

TEST_F(VnCustomLanguagesTest, MissingFileGivesAnEmptyStoreAndItsFolder) {
  TVnCustomLanguages store(FileName());
  store.Load();
  EXPECT_TRUE(store.Entries().isEmpty());
  // Loading a missing file creates its folder but not the file itself.
  EXPECT_TRUE(QFileInfo(FDir.path() + QStringLiteral("/settings")).isDir());
  EXPECT_FALSE(QFileInfo::exists(FileName()));
}

TEST_F(VnCustomLanguagesTest, LoadsEntriesInOrderAndKeepsRepeatedCodes) {
  ASSERT_TRUE(QDir().mkpath(FDir.path() + QStringLiteral("/settings")));
  // Two entries share the code xx, and one sits inside a group element below the root.
  ASSERT_TRUE(VnTestWriteBytes(FileName(), "<?xml version=\"1.0\"?>\n<custom_languages>\n"
                                           "  <xx name=\"First &amp; best\" code=\"xx\"/>\n"
                                           "  <xx name=\"Klingon\" code=\"xx_YY.zz\"/>\n"
                                           "  <xx name=\"Second\" code=\"xx\"/>\n"
                                           "  <group><qq name=\"Nested\" code=\"qq_QQ\"/></group>\n"
                                           "</custom_languages>\n"));
  TVnCustomLanguages store(FileName());
  store.Load();
  const QList<TVnCustomLanguage> entries = store.Entries();
  // All four entries are kept, the repeated code and the nested entry included, in document order.
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[0], (TVnCustomLanguage{QStringLiteral("xx"), QStringLiteral("First & best")}));
  EXPECT_EQ(entries[2], (TVnCustomLanguage{QStringLiteral("xx"), QStringLiteral("Second")}));
  // For a repeated code the first entry wins.
  EXPECT_EQ(store.NameOf(QStringLiteral("xx")), QStringLiteral("First & best"));
  EXPECT_EQ(store.NameOf(QStringLiteral("xx_YY.zz")), QStringLiteral("Klingon"));
  EXPECT_EQ(store.NameOf(QStringLiteral("qq_QQ")), QStringLiteral("Nested")); // searched below the root too
  // Codes match only in full: xx_YY finds nothing, though xx_YY.zz is stored.
  EXPECT_EQ(store.NameOf(QStringLiteral("xx_YY")), QString());
  EXPECT_EQ(store.NameOf(QString()), QString());
}

TEST_F(VnCustomLanguagesTest, RejectsAFileThatIsNotAStore) {
  ASSERT_TRUE(QDir().mkpath(FDir.path() + QStringLiteral("/settings")));
  ASSERT_TRUE(VnTestWriteBytes(FileName(), "<custom_languages><xx name="));
  TVnCustomLanguages store(FileName());
  // A truncated file throws an XML error, while a well-formed file with another root throws the
  // general error.
  EXPECT_THROW(store.Load(), EVnXmlError);
  ASSERT_TRUE(VnTestWriteBytes(FileName(), "<project><xx name=\"Not mine\" code=\"xx\"/></project>"));
  EXPECT_THROW(store.Load(), EVnError);
  // The store stays usable and empty; saving it must not keep the foreign root.
  EXPECT_EQ(store.NameOf(QStringLiteral("xx")), QString());
  // After a failed load the store starts empty, and entries from the foreign file are not kept.
  store.Add(QStringLiteral("xx"), QStringLiteral("Mine"));
  EXPECT_EQ(store.Entries(), (QList<TVnCustomLanguage>{{QStringLiteral("xx"), QStringLiteral("Mine")}}));
}

TEST_F(VnCustomLanguagesTest, AddRenameRemoveAndSaveRoundTrip) {
  TVnCustomLanguages store(FileName());
  store.Load();
  // Quotes and angle brackets in names check that the saved XML escapes them.
  store.Add(QStringLiteral("xx"), QStringLiteral("Elvish \"Quenya\""));
  store.Add(QStringLiteral("xx_YY"), QStringLiteral("Elvish <Sindarin>"));
  store.Add(QStringLiteral("qq_QQ.ab"), QStringLiteral("Other"));
  store.Rename(QStringLiteral("xx_YY"), QStringLiteral("Sindarin"));
  // Remove returns true when the code was there and false when it no longer is.
  EXPECT_TRUE(store.Remove(QStringLiteral("qq_QQ.ab")));
  EXPECT_FALSE(store.Remove(QStringLiteral("qq_QQ.ab")));
  store.Save();

  const QByteArray bytes = VnTestReadBytes(FileName());
  // A saved file starts with a UTF-8 byte order mark before the XML declaration.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("<xx name=\"Elvish &quot;Quenya&quot;\" code=\"xx\""));

  TVnCustomLanguages reread(FileName());
  reread.Load();
  // After reloading, the order of adding and the new name given by Rename are both kept.
  EXPECT_EQ(reread.Entries(),
            (QList<TVnCustomLanguage>{{QStringLiteral("xx"), QStringLiteral("Elvish \"Quenya\"")},
                                      {QStringLiteral("xx_YY"), QStringLiteral("Sindarin")}}));
}

TEST_F(VnCustomLanguagesTest, AddRefusesMalformedAndRepeatedCodesAndTakesBuiltInOnes) {
  TVnCustomLanguages store(FileName());
  store.Load();
  store.Add(QStringLiteral("xx"), QStringLiteral("Mine"));
  // Examples of refused codes: a single letter, a lowercase region, a three-letter suffix,
  // uppercase letters and the empty code; xx is refused because it was just added.
  const struct {
    const char *Code;
    const char *MessagePart; // the message names the reason
  } refused[] = {
      {"xx", "already exists"},     {"x", "not a valid"},  {"xx_yy", "not a valid"},
      {"xx_YY.lat", "not a valid"}, {"XX", "not a valid"}, {"", "not a valid"},
  };
  for (const auto &c : refused) {
    try {
      store.Add(QLatin1String(c.Code), QStringLiteral("Another"));
      ADD_FAILURE() << c.Code << " was accepted";
    } catch (const EVnError &error) {
      EXPECT_TRUE(error.Message().contains(QLatin1String(c.MessagePart))) << error.what();
    }
  }
  // A name of spaces only is refused as well.
  EXPECT_THROW(store.Add(QStringLiteral("qq"), QStringLiteral("  ")), EVnError);
  // Renaming a code that is not in the store throws.
  EXPECT_THROW(store.Rename(QStringLiteral("zz"), QStringLiteral("Nobody")), EVnError);
  // None of the refused calls added an entry.
  EXPECT_EQ(store.Entries().size(), 1);
  // Codes the program knows give their language a name of the user's own.
  for (const char *code : {"de", "de_DE", "pt_BR", "en_GB"}) {
    // Codes the program already knows are accepted and then found under the user's own name.
    EXPECT_NO_THROW(store.Add(QLatin1String(code), QStringLiteral("Own"))) << code;
    EXPECT_EQ(store.NameOf(QLatin1String(code)), QStringLiteral("Own")) << code;
  }
}

TEST_F(VnCustomLanguagesTest, ProgramStoreLivesInTheWritableSharedDataFolder) {
  const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  EXPECT_EQ(VnCustomLanguagesFile(), appData + QStringLiteral("/settings/customlangs.xml"));
  // The program-wide store reports the same path as VnCustomLanguagesFile.
  EXPECT_EQ(VnCustomLanguages().FileName(), VnCustomLanguagesFile());
}

TEST_F(VnCustomLanguagesTest, DisplayNameOfCodeAsksTheProgramStoreFirst) {
  TVnCustomLanguages &store = VnCustomLanguages();
  // The program-wide store is shared by all tests, so its entries are kept here and put back at
  // the end.
  const QList<TVnCustomLanguage> saved = store.Entries();
  store.SetEntries({{QStringLiteral("xx_YY.zz"), QStringLiteral("Custom")},
                    {QStringLiteral("xx"), QStringLiteral("Bare")},
                    {QStringLiteral("de_CH"), QStringLiteral("Swiss")}});
  EXPECT_EQ(DisplayNameOfCode(QStringLiteral("xx_YY.zz")), QStringLiteral("Custom"));
  EXPECT_EQ(DisplayNameOfCode(QStringLiteral("xx")), QStringLiteral("Bare"));
  // A store entry is expected to win over the built-in name of the same code.
  EXPECT_EQ(DisplayNameOfCode(QStringLiteral("de_CH")), QStringLiteral("Swiss")) << "before the built-in name";
  // A code missing from the store falls back to its built-in name.
  EXPECT_EQ(DisplayNameOfCode(QStringLiteral("de")), QStringLiteral("German"));
  store.SetEntries(saved);
  // With the test entries gone, the unknown code is shown as its language code followed by the
  // region in parentheses.
  EXPECT_EQ(DisplayNameOfCode(QStringLiteral("xx_YY.zz")), QStringLiteral("xx (YY)"));
}

} // namespace
