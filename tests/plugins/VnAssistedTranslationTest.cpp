// The assisted translation over the test importer and memory: the language
// pair, reconnecting, the memory switch, the machine-translation entry and
// the checks on the worker thread.

#include "plugins/VnAssistedTranslation.h"

#include "plugins/VnImporterManager.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"

#include "config/VnConfigValues.h"
#include "config/VnConfiguration.h"

#include "core/VnError.h"

#include "VnProjectFixture.h"
#include "VnTestControlHelpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kOneCandidate = QStringLiteral("<r><translations><t match=\"90\">Hallo</t></translations></r>");

class VnAssistedTranslationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The sample project's target languages are de, fr and it in that order, so index 0 is de and
    // "fr" is index 1 in the source-language table.
    VnLoadProjectText(FProject, kVnSampleProject); // native English; de, fr, it
    FProject.Targets().SetItemIndex(0);
    // Both plug-ins are registered before any object is created, because AddImporter and AddMemory
    // create their objects by class id.
    VnRegisterServer(QStringLiteral(VN_TEST_IMPORTER_PLUGIN));
    VnRegisterServer(QStringLiteral(VN_TEST_TM_PLUGIN));
    // The network check reads FNetwork, so a test switches machine translation's precondition by
    // assigning it, also from the worker thread.
    FAssisted.NetworkAvailable = [this] { return FNetwork.load(); };
  }

  // Appends an importer entry, creates its object at once and returns the test control of that
  // object, so the test can steer the very object the manager holds.
  TVnComPtr<IVnTestControl> AddImporter(bool enabled) {
    TVnImporterConfig &entry = FImporters.AddConfig();
    entry.ClassId = VnGuidText(CLSID_VnTestImporter);
    entry.CreateObject();
    entry.Enabled = enabled;
    return VnControlOf(entry.Importer());
  }

  /// A configured memory, live when asked.
  TVnComPtr<IVnTestControl> AddMemory(bool live) {
    // The memory goes to FMemories, a manager separate from the importers, so AddImporter after
    // AddMemory still yields importer entry 0.
    TVnTMConfig &entry = FMemories.AddConfig();
    entry.ClassId = VnGuidText(CLSID_VnTestTM);
    entry.CreateObject();
    // The new entry is the last one, so its index is ConfigCount() - 1.
    if (live)
      FMemories.SetLiveIndex(FMemories.ConfigCount() - 1);
    return VnControlOf(entry.Memory());
  }

  void SetOverride(bool on) {
    // Writes the switch straight into the configuration's translations section, where the assisted
    // translation reads it.
    VnConfigSetElementBool(FConfig.Translations().GetSectionNode(), "override_project_langs", on);
  }

  TVnV7Project FProject;
  TVnConfiguration FConfig;
  TVnImporterManager FImporters;
  TVnTMManager FMemories;
  std::atomic<bool> FNetwork{true};
  // Declared last because it takes references to the project, configuration and both managers;
  // members are built in declaration order, so those exist before it.
  TVnAssistedTranslation FAssisted{FProject, FConfig, FImporters, FMemories};
};

TEST_F(VnAssistedTranslationTest, SourceIndexTiesTheSourceToAProjectLanguage) {
  struct TCase {
    const char *Code;
    bool Override;
    bool Neutral;
    int Index;
    const char *Stored; // the source afterwards
    const char *Effective;
  } const cases[] = {
      {"fr", false, true, 1, "fr", "fr"},
      {"FR", false, false, 1, "FR", "FR"},
      {"fr-CA", false, true, 1, "fr-CA", "fr"},
      {"fr-CA", false, false, -11, "en", "en"}, // no language matches: the target's native one
      {"", false, true, -11, "en", "en"},
      {"es", false, true, -11, "en", "en"},
      {"fr", true, true, -1, "fr", "fr"},
      {"es", true, true, -1, "es", "es"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Code);
    SetOverride(c.Override);
    FConfig.Translations().SetUseCountryNeutral(c.Neutral);
    FAssisted.SetSourceLanguage(QLatin1String(c.Code));
    EXPECT_EQ(FAssisted.SourceIndex(), c.Index);
    EXPECT_EQ(FAssisted.SourceLanguage(), QLatin1String(c.Stored));
    EXPECT_EQ(FAssisted.SourceCode(), QLatin1String(c.Effective));
    EXPECT_EQ(FConfig.Translations().GetImportersSourceLang(), QLatin1String(c.Stored));
  }
  // TargetCode follows the country-neutral switch at each call: "de-AT" as set, "de" when neutral.
  FAssisted.SetTargetLanguage(QStringLiteral("de-AT"));
  FConfig.Translations().SetUseCountryNeutral(false);
  EXPECT_EQ(FAssisted.TargetCode(), QStringLiteral("de-AT"));
  FConfig.Translations().SetUseCountryNeutral(true);
  EXPECT_EQ(FAssisted.TargetCode(), QStringLiteral("de"));
}

TEST_F(VnAssistedTranslationTest, ReconnectKeepsAnImporterEnabledOnlyWhenSetupAnsweredZero) {
  struct TCase {
    const char *Name;
    bool Enabled;
    int Setup;
    bool EndsEnabled;
  } const cases[] = {
      {"enabled, set up", true, 0, true},
      {"enabled, pair not supported", true, -4, false}, // although Enable alone keeps -4
      {"enabled, bad configuration", true, -3, false},
      {"disabled, set up", false, 0, false},
  };
  // The pair reaches Setup as "en|de", as the expected arguments show, with the country part
  // dropped.
  FAssisted.SetSourceLanguage(QStringLiteral("en-US"));
  FAssisted.SetTargetLanguage(QStringLiteral("de-DE"));
  std::vector<TVnComPtr<IVnTestControl>> controls;
  for (const TCase &c : cases) {
    controls.push_back(AddImporter(c.Enabled));
    // Every importer answers -4 to Enable, so only Setup's answer decides which entry stays
    // enabled.
    VnAnswerInt(controls.back().Get(), opImpSetup, c.Setup);
    VnAnswerInt(controls.back().Get(), opImpEnable, -4);
    // The GetText answer "glossary" is what reaches Setup as its configuration text.
    VnAnswerText(controls.back().Get(), opImpGetText, QStringLiteral("glossary"));
  }
  int notified = 0;
  FAssisted.OnSourcesChanged = [&] { ++notified; };
  FAssisted.ReconnectImporters();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Name);
    EXPECT_EQ(FImporters.Configs(int(i)).Enabled, cases[i].EndsEnabled);
    // Every entry, disabled ones included, is set up with the same arguments, ending in silent 1.
    EXPECT_EQ(VnLastArguments(controls[i].Get(), opImpSetup), QStringLiteral("glossary|en|de|1"));
  }
  EXPECT_FALSE(FImporters.Silent());
  // One notification for the whole reconnect, not one per importer.
  EXPECT_EQ(notified, 1);

  // A failing Setup is raised; the importer ends disconnected and the switch off.
  FImporters.Configs(0).Enabled = true;
  // Kind 1 makes Setup throw an ordinary exception, which surfaces as EVnError; afterwards entry 0
  // is off and the manager's silent flag is cleared again.
  controls[0]->SetThrow(opImpSetup, 1);
  EXPECT_THROW(FAssisted.ReconnectImporters(), EVnError);
  EXPECT_FALSE(FImporters.Configs(0).Enabled);
  EXPECT_FALSE(FImporters.Silent());
}

TEST_F(VnAssistedTranslationTest, CheckFindsTheMemoryFirstThenMachineTranslation) {
  struct TCase {
    const char *Name;
    bool Memory;       // a live memory answering one candidate
    bool Network;
    bool FirstEnabled; // importer entry 0, answering one candidate
    int Image;
    int Suggestions;
  } const cases[] = {
      {"nothing configured", false, true, false, 0, 0},
      {"no network", false, false, true, 0, 0},
      {"first importer disabled", false, true, false, 0, 0},
      {"machine translation", false, true, true, 9, 1},
      {"memory wins", true, true, true, 1, 1},
  };
  // Ten slots so hints can be indexed by ImageIndex directly; only 0, 1 and 9 occur.
  const char *hints[10] = {};
  hints[0] = "No translations found.";
  hints[1] = "Translate using translation in the TMX Translation Memory.";
  hints[9] = "Machine-translate the string.";
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from empty managers, so the importer added below is always entry 0.
    while (FImporters.ConfigCount() > 0)
      FImporters.DeleteConfig(0);
    while (FMemories.ConfigCount() > 0)
      FMemories.DeleteConfig(0);
    FNetwork = c.Network;
    const auto importer = AddImporter(c.FirstEnabled);
    // The importer always has a candidate ready; whether it is asked depends only on the case's
    // memory, network and enabled switch.
    VnAnswerText(importer.Get(), opImpTranslate, QStringLiteral("<r><translations><t>Maschine</t></translations></r>"));
    if (c.Memory)
      VnAnswerText(AddMemory(true).Get(), opTMLookup, kOneCandidate);
    const TVnTranslationCheck check = FAssisted.CheckText(QStringLiteral("Hello"));
    EXPECT_EQ(check.ImageIndex, c.Image);
    EXPECT_EQ(check.Hint, QLatin1String(hints[c.Image]));
    EXPECT_EQ(check.Suggestions.size(), c.Suggestions);
    EXPECT_TRUE(check.Error.isEmpty());
    // Machine translation is asked only when the memory had nothing.
    EXPECT_EQ(VnCalls(importer.Get(), opImpTranslate), c.Image == 9 ? 1 : 0);
  }
  // The last case's live memory is still configured, so this check repeats "memory wins" and
  // inspects the suggestion: text, match 90 and the memory's file name as its source.
  const TVnTranslationCheck memory = FAssisted.CheckText(QStringLiteral("Hello"));
  ASSERT_EQ(memory.Suggestions.size(), 1);
  EXPECT_EQ(memory.Suggestions[0],
            (TVnSuggestion{QStringLiteral("Hallo"), 90, QFileInfo(QStringLiteral(VN_TEST_TM_PLUGIN)).fileName()}));

  // While the memories' all-enabled switch is off (a Replace All runs), the memory is not asked.
  const TVnComPtr<IVnTestControl> live = VnControlOf(FMemories.Configs(0).Memory());
  // The call count before the switch, so any lookup made while the switch is off would show as a
  // difference.
  const auto asked = VnCalls(live.Get(), opTMLookup);
  FMemories.SetAllEnabled(false);
  EXPECT_NE(FAssisted.CheckText(QStringLiteral("Hello")).ImageIndex, 1);
  EXPECT_EQ(VnCalls(live.Get(), opTMLookup), asked);
  FMemories.SetAllEnabled(true);

  // An unreadable answer is an error naming it, and nothing is found.
  VnAnswerText(VnControlOf(FMemories.Configs(0).Memory()).Get(), opTMLookup, QStringLiteral("<r><translations>"));
  const TVnTranslationCheck broken = FAssisted.CheckText(QStringLiteral("Hello"));
  EXPECT_EQ(broken.ImageIndex, 0);
  EXPECT_TRUE(broken.Suggestions.isEmpty());
  EXPECT_TRUE(broken.Error.endsWith(QStringLiteral("TM returned the following data: \"<r><translations>\"")));
}

TEST_F(VnAssistedTranslationTest, BestTranslationTakesTheHighestMatchNotTheLast) {
  const auto memory = AddMemory(true);
  // The candidates are out of order on purpose: 70, 95, 80 must give "b", the highest, not "c",
  // the last.
  VnAnswerText(memory.Get(), opTMLookup,
               QStringLiteral("<r><translations><t match=\"70\">a</t><t match=\"95\">b</t><t match=\"80\">c</t>"
                              "</translations></r>"));
  const std::optional<TVnImporterCallbackData> best = FAssisted.BestTranslation(QStringLiteral("x"));
  ASSERT_TRUE(best);
  EXPECT_EQ(best->Translation, QStringLiteral("b"));

  // Without memory candidates the importers answer, only while entry 0 is on.
  VnAnswerText(memory.Get(), opTMLookup, QStringLiteral("<r><translations/></r>"));
  // The memory now answers an empty list, and the importer, entry 0 and disabled, has one
  // candidate: the result is empty until the entry is enabled.
  const auto importer = AddImporter(false);
  VnAnswerText(importer.Get(), opImpTranslate, kOneCandidate);
  EXPECT_FALSE(FAssisted.BestTranslation(QStringLiteral("x")));
  FImporters.Configs(0).Enabled = true;
  ASSERT_TRUE(FAssisted.BestTranslation(QStringLiteral("x")));
  EXPECT_EQ(FAssisted.BestTranslation(QStringLiteral("x"))->Translation, QStringLiteral("Hallo"));
}

TEST_F(VnAssistedTranslationTest, MemorySwitchIsOnOnlyWhenTheMemoryOpened) {
  EXPECT_FALSE(FAssisted.SwitchMemoryOn()); // none configured
  const auto memory = AddMemory(false);
  // The GetText answer becomes the configuration text Setup receives, "mine.tmx" in the arguments
  // below.
  VnAnswerText(memory.Get(), opTMGetText, QStringLiteral("mine.tmx"));
  // Open answering -3 means it did not open: the switch stays off and the caption offers to
  // enable.
  VnAnswerInt(memory.Get(), opTMOpen, -3);
  EXPECT_FALSE(FAssisted.SwitchMemoryOn());
  EXPECT_FALSE(FAssisted.MemoryLive());
  EXPECT_EQ(TVnAssistedTranslation::MemorySwitchCaption(FAssisted.MemoryLive()),
            QStringLiteral("Enable Translation Memory"));

  VnAnswerInt(memory.Get(), opTMOpen, 0);
  EXPECT_TRUE(FAssisted.SwitchMemoryOn());
  // The memory was added with live off; switching on makes entry 0 live.
  EXPECT_EQ(FMemories.LiveIndex(), 0);
  EXPECT_EQ(VnLastArguments(memory.Get(), opTMSetup), QStringLiteral("mine.tmx|en|de|1"));

  // Reopening for the pane's pair; a memory that no longer opens is off.
  FAssisted.SetSourceLanguage(QStringLiteral("fr"));
  FAssisted.SetTargetLanguage(QStringLiteral("it"));
  // Reopening closes once and sets up again with the pair now chosen, fr to it.
  EXPECT_TRUE(FAssisted.ReopenMemory());
  EXPECT_EQ(VnLastArguments(memory.Get(), opTMSetup), QStringLiteral("mine.tmx|fr|it|1"));
  EXPECT_EQ(VnCalls(memory.Get(), opTMClose), 1);
  // Open now fails with -1, so ReconnectMemory reports false and the memory is no longer live.
  VnAnswerInt(memory.Get(), opTMOpen, -1);
  EXPECT_FALSE(FAssisted.ReconnectMemory());
  EXPECT_FALSE(FAssisted.MemoryLive());

  VnAnswerInt(memory.Get(), opTMOpen, 0);
  ASSERT_TRUE(FAssisted.SwitchMemoryOn());
  FAssisted.SwitchMemoryOff();
  EXPECT_FALSE(FAssisted.MemoryLive());
}

TEST_F(VnAssistedTranslationTest, MachineTranslationEntryIsAddedSetUpAndToggled) {
  FAssisted.MachineTranslationProgId = QStringLiteral("TestImporter.Importer");
  FAssisted.SetSourceLanguage(QStringLiteral("en"));
  FAssisted.SetTargetLanguage(QStringLiteral("de"));

  // Without network nothing is added, not even an entry.
  FNetwork = false;
  EXPECT_FALSE(FAssisted.PrepareMachineTranslation());
  EXPECT_EQ(FImporters.ConfigCount(), 0);

  FNetwork = true;
  FAssisted.MachineTranslationProgId = QStringLiteral("Nowhere.Importer");
  // A ProgID that names no registered class adds no entry either.
  EXPECT_FALSE(FAssisted.PrepareMachineTranslation());
  EXPECT_EQ(FImporters.ConfigCount(), 0); // no entry without its object

  FAssisted.MachineTranslationProgId = QStringLiteral("TestImporter.Importer");
  EXPECT_TRUE(FAssisted.PrepareMachineTranslation());
  ASSERT_EQ(FImporters.ConfigCount(), 1);
  const auto control = VnControlOf(FImporters.Configs(0).Importer());
  EXPECT_FALSE(FImporters.Configs(0).Enabled);
  // Set up at once, silently, with the pair.
  EXPECT_EQ(VnLastArguments(control.Get(), opImpSetup), QStringLiteral("|en|de|1"));
  EXPECT_FALSE(FImporters.Silent());
  EXPECT_EQ(FAssisted.MachineTranslationCaption(), QStringLiteral("Enable Machine Translation"));

  // A second call finds the existing entry and adds none.
  EXPECT_TRUE(FAssisted.PrepareMachineTranslation()); // adds nothing more
  EXPECT_EQ(FImporters.ConfigCount(), 1);
  FAssisted.ToggleMachineTranslation();
  EXPECT_TRUE(FAssisted.MachineTranslationOn());
  EXPECT_EQ(FAssisted.MachineTranslationCaption(), QStringLiteral("Disable Machine Translation"));
  FAssisted.ToggleMachineTranslation();
  EXPECT_FALSE(FAssisted.MachineTranslationOn());
}

TEST_F(VnAssistedTranslationTest, TheWorkerAnswersOnlyTheNewestRequest) {
  const auto importer = AddImporter(true);
  VnAnswerText(importer.Get(), opImpTranslate, kOneCandidate);
  // One step of 300 ms, long enough for the main thread's lock to be seen waiting.
  importer->SetDelay(opImpTranslate, 1, 300);
  QStringList answered;
  FAssisted.OnChecked = [&](const TVnTranslationCheck &check) { answered << check.Text; };

  FAssisted.RequestCheck(QStringLiteral("first"));
  QElapsedTimer held;
  held.start();
  // Polls for at most 5 s until the worker has entered Translate, so the lock below is taken while
  // a call is in flight.
  while (VnCalls(importer.Get(), opImpTranslate) == 0 && held.elapsed() < 5000)
    QThread::msleep(1); // until the worker is inside the importer
  held.start();
  {
    // The main thread's lock waits for the call in flight: never two at once.
    TVnPluginCallLock lock(FAssisted);
    // The lock could only be taken once the 300 ms call ended, hence at least 100 ms.
    EXPECT_GE(held.elapsed(), 100);
    EXPECT_EQ(VnCalls(importer.Get(), opImpTranslate), 1);
  }
  FAssisted.RequestCheck(QStringLiteral("second"));
  // Only the newest waiting request is kept, so at most first, second and third reach the
  // importer, hence three calls or fewer.
  FAssisted.RequestCheck(QStringLiteral("third")); // replaces "second" while it waits
  ASSERT_TRUE(FAssisted.WaitIdle(5000));
  // Answers reach OnChecked through the event loop, so events are processed before the list is
  // compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(answered, QStringList{QStringLiteral("third")}); // "first" came back too late
  EXPECT_LE(VnCalls(importer.Get(), opImpTranslate), 3);
  EXPECT_EQ(VnLastArguments(importer.Get(), opImpTranslate), QStringLiteral("third||0"));

  // A request made while no row is focused any more is dropped on arrival.
  FAssisted.RequestCheck(QStringLiteral("fourth"));
  // Cancelling after the request means its answer, if any, is discarded and answered stays
  // unchanged.
  FAssisted.CancelChecks();
  ASSERT_TRUE(FAssisted.WaitIdle(5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(answered, QStringList{QStringLiteral("third")});
}

} // namespace
