/*
 * Tests how TVnConfiguration keeps settings in a file inside a temporary folder. They cover a full
 * save and load round trip and a byte-identical resave, defaults when no file exists, the backup
 * made on load and its file mode, and private modes for saved files. They also cover recovery from
 * truncated, foreign and unreadable files, a failed save, read-only loading and the environment
 * override of the location. Each test gets a fresh folder, file path and scripted message boxes,
 * and checks through Shown() which warnings the user was given. Customise and ExpectCustomised are
 * a pair: a setting added to one needs the matching value checked in the other.
 */
#include "config/VnConfiguration.h"

#include "core/VnScriptedMessageBoxes.h"
#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture is rebuilt for every test, so no file, backup or shown message carries over between
// tests.
class VnConfigurationFile : public ::testing::Test {
protected:
  QTemporaryDir FDir;
  // The initializer calls FDir, so FDir must stay declared above FFile; members are built in
  // declaration order, and swapping them would ask a folder not yet constructed for its path.
  QString FFile = FDir.filePath(QStringLiteral("vantriadesk.vno"));
  // Collects the message boxes the configuration shows during a test; the tests read them back
  // through Shown() to check how many warnings appeared and what they said.
  TVnScriptedMessageBoxes FMessages;

  // A configuration in which the user changed something of every kind.
  static void Customise(TVnConfiguration &config) {
    // Each bool key is set to the opposite of its default, so a value dropped on save or load
    // reads back as the default and fails the check.
    for (int i = 0; i < VnBoolKeyCount(); ++i) {
      const auto key = TVnConfigBoolKey(i);
      SectionOf(config, VnKeyInfo(key).Section).SetBool(key, !VnKeyInfo(key).Default);
    }
    for (int i = 0; i < VnIntKeyCount(); ++i) {
      const auto key = TVnConfigIntKey(i);
      // Each int key gets its own value, for example key 0 gets 40 and key 3 gets 43, so a value
      // written under the wrong key also shows.
      SectionOf(config, VnKeyInfo(key).Section).SetInt(key, 40 + i);
    }
    // Position and size are saved along with the Maximized state; the check only expects the state
    // back.
    config.Environment().SaveMainWindow({5, 6, 700, 500, TVnWindowState::Maximized});
    config.Environment().SetToolbarLeft(1, 33);
    // Ampersands, quotes and angle brackets here and below make the round trip depend on correct
    // XML escaping.
    config.Projects().SetRecentProjects({QStringLiteral("/a & b.v7p"), QStringLiteral("/c.v7p")});
    config.Projects().SetLastPath(TVnLastPath::Imported, QStringLiteral("/in \"quoted\""));
    config.Grid().SetColumnWidth(4, 77);
    config.Grid().SetColumnVisible(0, true);
    config.Grid().SetShowRemoved(false);
    TVnFont font;
    font.Name = QStringLiteral("Noto Sans");
    font.Underline = true;
    config.Grid().SetFont(font);
    config.Translations().SetFont(font);
    config.Translations().SetUseCountryNeutral(false);
    config.Dialogs().SetFindItems({QStringLiteral("one"), QStringLiteral("two <2>")});
    config.Dialogs().SetHideMenu(false);
    config.BatchLangCopy().SetSourceLang(QStringLiteral("de_DE"));
    config.SegmentRules().AddRule({3, QStringLiteral("<b> & \"c\""), true});
    config.SegmentRules().AddRule({1, QStringLiteral("CRLF"), false});
    // The first three save statuses are switched on and all later ones off, so a stored list that
    // shifted or lost entries would show.
    for (int status = 0; status < VnSaveStatusCount; ++status)
      config.TM().SetSaveStatus(status, status < 3);
    config.TM().SetLiveIndex(2);
    TVnConfigValidation &validation = config.Validation();
    for (int rule = 0; rule < VnValidationRuleCount; ++rule) {
      // Severity cycles 1, 2, 0 over the rules (rule 0 gives 1, rule 2 gives 0), and the time fix
      // of each rule is 100 plus its index.
      validation.SetSeverity(rule, (rule + 1) % 3);
      validation.SetTimeFix(rule, 100 + rule);
    }
    validation.SetErrorStatus(0);
    validation.SetNoErrorStatus(4);
    // A character outside ASCII checks that UTF-8 text survives the file.
    validation.AddCharSet(QStringLiteral("\u2122"));
    validation.AddCharSet(QStringLiteral("a & <b>"));
    // Only the second char set is checked, so a check flag saved against the wrong entry shows.
    validation.SetCharSetChecked(1, true);
    validation.SetEnableLengthCheck(false);
    validation.SetLengthCheckPercent(35);
  }

  static void ExpectCustomised(TVnConfiguration &config) {
    for (int i = 0; i < VnBoolKeyCount(); ++i) {
      const auto key = TVnConfigBoolKey(i);
      EXPECT_EQ(SectionOf(config, VnKeyInfo(key).Section).GetBool(key), !VnKeyInfo(key).Default)
          << VnKeyInfo(key).Name;
    }
    for (int i = 0; i < VnIntKeyCount(); ++i) {
      const auto key = TVnConfigIntKey(i);
      EXPECT_EQ(SectionOf(config, VnKeyInfo(key).Section).GetInt(key), 40 + i) << VnKeyInfo(key).Name;
    }
    // With an empty geometry passed in, the test expects zero position and size while the saved
    // Maximized state comes back.
    EXPECT_EQ(config.Environment().RestoreMainWindow({}),
              (TVnWindowGeometry{0, 0, 0, 0, TVnWindowState::Maximized}));
    EXPECT_EQ(config.Environment().GetToolbarLeft(1, 0), 33);
    EXPECT_EQ(config.Projects().GetRecentProjects(),
              QStringList({QStringLiteral("/a & b.v7p"), QStringLiteral("/c.v7p")}));
    EXPECT_EQ(config.Projects().GetLastPath(TVnLastPath::Imported), QStringLiteral("/in \"quoted\""));
    EXPECT_EQ(config.Grid().GetColumnWidth(4, 0), 77);
    EXPECT_TRUE(config.Grid().GetColumnVisible(0));
    EXPECT_FALSE(config.Grid().GetShowRemoved());
    ASSERT_TRUE(config.Grid().GetFont().has_value());
    EXPECT_EQ(config.Grid().GetFont()->Name, QStringLiteral("Noto Sans"));
    EXPECT_TRUE(config.Translations().GetFont()->Underline);
    EXPECT_FALSE(config.Translations().GetUseCountryNeutral());
    EXPECT_EQ(config.Dialogs().GetFindItems(), QStringList({QStringLiteral("one"), QStringLiteral("two <2>")}));
    EXPECT_FALSE(config.Dialogs().GetHideMenu());
    EXPECT_EQ(config.BatchLangCopy().GetSourceLang(), QStringLiteral("de_DE"));
    ASSERT_EQ(config.SegmentRules().RuleCount(), 2);
    EXPECT_EQ(config.SegmentRules().GetRule(0), (TVnSegmentRule{3, QStringLiteral("<b> & \"c\""), true}));
    EXPECT_EQ(config.SegmentRules().GetRule(1), (TVnSegmentRule{1, QStringLiteral("CRLF"), false}));
    for (int status = 0; status < VnSaveStatusCount; ++status)
      EXPECT_EQ(config.TM().GetSaveStatus(status), status < 3) << status;
    EXPECT_EQ(config.TM().GetLiveIndex(), 2);
    TVnConfigValidation &validation = config.Validation();
    for (int rule = 0; rule < VnValidationRuleCount; ++rule) {
      EXPECT_EQ(validation.GetSeverity(rule), (rule + 1) % 3) << rule;
      EXPECT_EQ(validation.GetTimeFix(rule), 100 + rule) << rule;
    }
    EXPECT_EQ(validation.GetErrorStatus(), 0);
    EXPECT_EQ(validation.GetNoErrorStatus(), 4);
    ASSERT_EQ(validation.CharSetCount(), 2);
    EXPECT_EQ(validation.CharSetText(0), QStringLiteral("\u2122"));
    // The first char set was never checked in Customise, so it must read back unchecked.
    EXPECT_FALSE(validation.CharSetChecked(0));
    EXPECT_EQ(validation.CharSetText(1), QStringLiteral("a & <b>"));
    EXPECT_TRUE(validation.CharSetChecked(1));
    EXPECT_FALSE(validation.GetEnableLengthCheck());
    EXPECT_EQ(validation.GetLengthCheckPercent(), 35);
  }

  // Finds the section whose ElementName equals the section name of a key, using qstrcmp on the C
  // strings. The list has to hold every section accessor; a key whose section is not listed throws
  // std::logic_error and fails the test loudly instead of setting a value nowhere.
  static TVnConfigSection &SectionOf(TVnConfiguration &config, const char *name) {
    for (TVnConfigSection *s : std::initializer_list<TVnConfigSection *>{
             &config.Environment(), &config.Tree(), &config.Projects(), &config.Grid(),
             &config.Importers(), &config.Translations(), &config.Dialogs(), &config.TM(),
             &config.ProjectCheck(), &config.Validation(), &config.Productivity(),
             &config.BatchLangCopy(), &config.BatchTranslation()})
      if (qstrcmp(s->ElementName(), name) == 0)
        return *s;
    throw std::logic_error(name);
  }
};

// The first configuration lives in its own block, so it is destroyed before the file is read again
// by a second object.
TEST_F(VnConfigurationFile, EverySettingSurvivesSaveAndLoad) {
  {
    TVnConfiguration config(FFile);
    config.LoadConfiguration();
    Customise(config);
    config.SaveConfiguration();
  }
  TVnConfiguration reloaded(FFile);
  reloaded.LoadConfiguration();
  ExpectCustomised(reloaded);

  // Loading and saving again changes no byte.
  const QByteArray saved = VnTestReadBytes(FFile);
  // Saving what was just loaded has to give the same bytes, so loading adds nothing and saving is
  // stable.
  reloaded.SaveConfiguration();
  EXPECT_EQ(VnTestReadBytes(FFile), saved);
  // The file is expected to begin with a UTF-8 byte order mark and an XML declaration, use CRLF
  // line ends and have options as its root.
  EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<options>\r\n"));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST_F(VnConfigurationFile, NoFileMeansDefaultsAndTheSaveHoldsWhatWasRead) {
  TVnConfiguration config(FFile);
  config.LoadConfiguration();
  EXPECT_TRUE(config.Dialogs().GetBool(TVnConfigBoolKey::Tips));
  EXPECT_TRUE(config.Dialogs().GetShowStartup());
  EXPECT_FALSE(config.Tree().GetFont().has_value());
  // With no settings file there is nothing to back up, so no backup file may appear.
  EXPECT_FALSE(QFileInfo::exists(config.BackupFileName()));

  // The file sits in folders that do not exist yet; saving is expected to create them.
  const QString nested = FDir.filePath(QStringLiteral("new/folder/vantriadesk.vno"));
  TVnConfiguration elsewhere(nested);
  elsewhere.LoadConfiguration();
  // The value is only read, never set, yet the saved file is expected to hold the tips element.
  elsewhere.Dialogs().GetBool(TVnConfigBoolKey::Tips);
  elsewhere.SaveConfiguration(); // creates the folder

  pugi::xml_document saved;
  VnXmlLoadFile(saved, nested);
  EXPECT_TRUE(saved.child("options").child("dialogs").child("tips"));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST_F(VnConfigurationFile, LoadingKeepsABackupOfTheFileThatParsed) {
  // A stale backup is present first, so the check proves that loading replaces it with a copy of
  // the file that parsed.
  ASSERT_TRUE(VnTestWriteBytes(FFile + QStringLiteral(".bak"), "<options><stale/></options>"));
  ASSERT_TRUE(VnTestWriteBytes(FFile, "<options><dialogs><tips>False</tips></dialogs></options>"));
  TVnConfiguration config(FFile);
  config.LoadConfiguration();
  EXPECT_FALSE(config.Dialogs().GetBool(TVnConfigBoolKey::Tips));
  EXPECT_EQ(VnTestReadBytes(config.BackupFileName()), VnTestReadBytes(FFile));
}

TEST_F(VnConfigurationFile, TheBackupIsAsPrivateAsTheSettings) {
  // The backup starts at mode 0644 and is expected to end up with whatever mode the settings file
  // has, tried for 0600 and 0640.
  for (const mode_t mode : {mode_t(0600), mode_t(0640)}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(VnTestWriteBytes(FFile + QStringLiteral(".bak"), "<options><stale/></options>"));
    ASSERT_TRUE(VnTestSetFileMode(FFile + QStringLiteral(".bak"), 0644));
    ASSERT_TRUE(VnTestWriteBytes(FFile, "<options><dialogs><tips>False</tips></dialogs></options>"));
    ASSERT_TRUE(VnTestSetFileMode(FFile, mode));
    TVnConfiguration config(FFile);
    config.LoadConfiguration();
    EXPECT_EQ(VnTestReadBytes(config.BackupFileName()), VnTestReadBytes(FFile));
    EXPECT_EQ(VnTestFileMode(config.BackupFileName()), mode);
  }
}

TEST_F(VnConfigurationFile, SavedSettingsAreReadableByTheirOwnerOnly) {
  // Plug-ins keep obscured credentials there: a new file and one that was
  // readable by others alike end up private.
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "existing, 0644" : "new");
    // Removes the file left by the previous pass so the new-file case really starts without one.
    QFile::remove(FFile);
    if (existed) {
      ASSERT_TRUE(VnTestWriteBytes(FFile, "<options/>"));
      ASSERT_TRUE(VnTestSetFileMode(FFile, 0644));
    }
    TVnConfiguration config(FFile);
    config.LoadConfiguration();
    config.SaveConfiguration();
    // Whether the file was new or was readable by others, after saving only its owner may read and
    // write it.
    EXPECT_EQ(VnTestFileMode(FFile), mode_t(0600));
  }
}

TEST_F(VnConfigurationFile, BrokenFileIsSetAsideAndTheBackupUsed) {
  {
    TVnConfiguration good(FFile);
    good.LoadConfiguration();
    good.Dialogs().SetInt(TVnConfigIntKey::LastTip, 12);
    good.SaveConfiguration();
    // The second load copies the file just saved into the backup, which the broken-file case below
    // needs.
    good.LoadConfiguration(); // makes the backup
  }
  const QByteArray whole = VnTestReadBytes(FFile);
  // Half the bytes of a valid file make an XML document that no longer parses.
  const QByteArray truncated = whole.left(whole.size() / 2);
  ASSERT_TRUE(VnTestWriteBytes(FFile, truncated));

  TVnConfiguration config(FFile);
  config.LoadConfiguration();
  EXPECT_EQ(config.Dialogs().GetInt(TVnConfigIntKey::LastTip), 12);
  // The broken file is moved aside under a .broken name, so nothing remains under the settings
  // path itself.
  EXPECT_EQ(VnTestReadBytes(FFile + QStringLiteral(".broken")), truncated);
  EXPECT_FALSE(QFileInfo::exists(FFile));
  // Exactly one warning, naming both the moved-aside file and the backup that was used.
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].Type, TVnMsgType::Warning);
  EXPECT_TRUE(FMessages.Shown()[0].Text.contains(FFile + QStringLiteral(".broken")));
  EXPECT_TRUE(FMessages.Shown()[0].Text.contains(config.BackupFileName()));

  // Told once: the next start finds no broken file and says nothing.
  config.SaveConfiguration();
  // After the save above, the next start finds a good file and no broken one, so the count of
  // shown messages stays at one.
  TVnConfiguration next(FFile);
  next.LoadConfiguration();
  EXPECT_EQ(next.Dialogs().GetInt(TVnConfigIntKey::LastTip), 12);
  EXPECT_EQ(FMessages.Shown().size(), 1);
}

TEST_F(VnConfigurationFile, BrokenFileWithoutUsableBackupGivesDefaultsNotAHalfReadDocument) {
  // Runs once with no backup at all and once with a backup that is itself truncated.
  for (bool brokenBackup : {false, true}) {
    QFile::remove(FFile + QStringLiteral(".bak"));
    if (brokenBackup) {
      ASSERT_TRUE(VnTestWriteBytes(FFile + QStringLiteral(".bak"), "<options><dialogs>"));
    }
    // Parsing stops after the setting; it must not be taken from the broken file.
    ASSERT_TRUE(VnTestWriteBytes(FFile, "<options><dialogs><last_tip>12</last_tip></dialogs><grid"));
    TVnConfiguration config(FFile);
    config.LoadConfiguration();
    // The value from the broken file must not be kept; -1 is the default of this key.
    EXPECT_EQ(config.Dialogs().GetInt(TVnConfigIntKey::LastTip), -1) << brokenBackup;
    ASSERT_FALSE(FMessages.Shown().isEmpty());
    EXPECT_TRUE(FMessages.Shown().last().Text.contains(QStringLiteral("Default settings are used.")));
    // The document falls back to a fresh one with an options root instead of the half-parsed tree.
    EXPECT_STREQ(config.Document().document_element().name(), "options");
  }
}

TEST_F(VnConfigurationFile, SaveFailureNamesTheFileAndKeepsTheOldOne) {
  TVnConfiguration config(FFile);
  // No load happens before saving here; the first save just creates the file.
  config.Dialogs().SetInt(TVnConfigIntKey::LastTip, 3);
  config.SaveConfiguration();
  const QByteArray before = VnTestReadBytes(FFile);

  // A disk that fills up half way: writes beyond a few bytes fail.
  config.Dialogs().SetFindItems(QStringList(50, QStringLiteral("a longer find history entry")));
  {
    // The limit applies only inside this block, so the file can be read back normally afterwards.
    TVnFileSizeLimit full(64);
    try {
      config.SaveConfiguration();
      // Reached only if the save did not throw.
      ADD_FAILURE() << "saved on a full disk";
    } catch (const EVnError &e) {
      EXPECT_TRUE(e.Message().contains(FFile)) << e.what();
    }
  }
  // After the failed save, the file still holds what the first save wrote.
  EXPECT_EQ(VnTestReadBytes(FFile), before);
}

TEST_F(VnConfigurationFile, UnreadableFileIsLeftAloneAndNotSavedOver) {
  // Making a folder at the settings path gives a path that exists but cannot be read as a file.
  QDir().mkpath(FFile); // exists, but cannot be read as a file
  ASSERT_TRUE(VnTestWriteBytes(FFile + QStringLiteral(".bak"),
                               "<options><dialogs><last_tip>5</last_tip></dialogs></options>"));
  TVnConfiguration config(FFile);
  config.LoadConfiguration();
  EXPECT_EQ(config.Dialogs().GetInt(TVnConfigIntKey::LastTip), 5);
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_TRUE(FMessages.Shown()[0].Text.contains(QStringLiteral("will not be saved")));
  // Saving must not throw, and it must leave the folder in place; the settings are not written
  // there.
  EXPECT_NO_THROW(config.SaveConfiguration());
  EXPECT_TRUE(QFileInfo(FFile).isDir());
  // An unreadable path is not moved aside the way a broken file is.
  EXPECT_FALSE(QFileInfo::exists(FFile + QStringLiteral(".broken")));
}

TEST_F(VnConfigurationFile, ADocumentOfAnotherKindIsNotTakenForSettings) {
  ASSERT_TRUE(VnTestWriteBytes(FFile + QStringLiteral(".bak"), "<options><dialogs><last_tip>5</last_tip></dialogs></options>"));
  // Well-formed XML with the wrong root, and with a key that would otherwise read as 9.
  ASSERT_TRUE(VnTestWriteBytes(FFile, "<xml><targets/><dialogs><last_tip>9</last_tip></dialogs></xml>"));
  TVnConfiguration config(FFile);
  config.LoadConfiguration();
  EXPECT_EQ(config.Dialogs().GetInt(TVnConfigIntKey::LastTip), 5);
  EXPECT_STREQ(config.Document().document_element().name(), "options");
  EXPECT_TRUE(QFileInfo::exists(FFile + QStringLiteral(".broken")));
  // The backup still holds the old settings and is not overwritten by the foreign document.
  EXPECT_TRUE(VnTestReadBytes(FFile + QStringLiteral(".bak")).contains("<last_tip>5</last_tip>"));
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_TRUE(FMessages.Shown()[0].Text.contains(QStringLiteral("its root element is \"xml\"")));
}

TEST_F(VnConfigurationFile, AKeyReadFromTheWrongSectionIsAnError) {
  TVnConfiguration config(FFile);
  // Reading a key through a section other than its own raises an assertion error, and so does
  // writing one.
  EXPECT_THROW(config.Grid().GetBool(TVnConfigBoolKey::Tips), EVnAssertion);
  EXPECT_THROW(config.Dialogs().SetInt(TVnConfigIntKey::MaxReportFiles, 1), EVnAssertion);
  // The failed read left no tips element behind in the grid section.
  EXPECT_FALSE(config.Grid().GetSectionNode().child("tips"));
}

TEST_F(VnConfigurationFile, ReadOnlyLoadingTouchesNoFile) {
  ASSERT_TRUE(VnTestWriteBytes(FFile, "<options><dialogs><last_tip>4</last_tip></dialogs></options>"));
  TVnConfiguration config(FFile);
  config.LoadConfigurationReadOnly();
  EXPECT_EQ(config.Dialogs().GetInt(TVnConfigIntKey::LastTip), 4);
  config.Dialogs().SetInt(TVnConfigIntKey::LastTip, 9);
  // A read-only load makes saving do nothing, so the file keeps its original bytes and no backup
  // is made.
  config.SaveConfiguration();
  EXPECT_EQ(VnTestReadBytes(FFile), QByteArray("<options><dialogs><last_tip>4</last_tip></dialogs></options>"));
  EXPECT_FALSE(QFileInfo::exists(config.BackupFileName()));

  // A broken file in read-only mode gives defaults, and it is neither moved aside nor reported.
  ASSERT_TRUE(VnTestWriteBytes(FFile, "<options><dial"));
  config.LoadConfigurationReadOnly();
  EXPECT_EQ(config.Dialogs().GetInt(TVnConfigIntKey::LastTip), -1);
  EXPECT_FALSE(QFileInfo::exists(FFile + QStringLiteral(".broken")));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST(VnConfigLocation, EnvironmentOverridesTheLocation) {
  // Keeps the outer value so it can be put back after the test.
  const QByteArray saved = qgetenv("VANTRIA_CONFIG");
  qputenv("VANTRIA_CONFIG", "/tmp/elsewhere/settings.vno");
  EXPECT_EQ(VnDefaultConfigFileName(), QStringLiteral("/tmp/elsewhere/settings.vno"));
  qunsetenv("VANTRIA_CONFIG");
  // Without the variable, the default path is expected to end in the vantria folder and the
  // vantriadesk.vno file name.
  EXPECT_TRUE(VnDefaultConfigFileName().endsWith(QStringLiteral("/vantria/vantriadesk.vno")));
  qputenv("VANTRIA_CONFIG", saved);
}

} // namespace
