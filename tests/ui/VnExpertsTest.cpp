// The assisted-translation commands, the importers dialog and the experts
// pane, over the test importer and memory.

#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/experts/VnExpertsPane.h"
#include "ui/experts/VnImportersForm.h"
#include "ui/experts/VnLanguageExpertForm.h"
#include "ui/experts/VnStatisticExpertForm.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"
#include "ui/shell/VnTranslateCommands.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "core/VnLanguages.h"
#include "plugins/VnAssistedTranslation.h"
#include "plugins/VnImporterManager.h"
#include "quality/VnStatisticExpert.h"
#include "project/VnProjectTypes.h"

#include "VnTestControlHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <atomic>
#include <optional>

namespace {

/// One target "a.rc" whose native language is English, translated into
/// German (active) and French.
const QByteArray kEnglishProject =
    "<xml><targets><target><options><filename>a.rc</filename><encodings>"
    "<native_encoding><code>en</code></native_encoding><output_language_list>"
    "<language><code>de</code></language><language><code>fr</code></language></output_language_list>"
    "</encodings></options><stringdata><row name=\"r0\"><native>&quot;Hello&quot;</native></row>"
    "<row name=\"r1\"><native>&quot;Bye&quot;</native></row></stringdata></target></targets>"
    "<languages active=\"0\"><language>de</language><language>fr</language></languages></xml>";

// Three candidates whose best match, "Hallo" at 95, is neither first nor last, so taking the first
// would give "Tag" (70) and taking the last would give "Servus" (80).
const QString kCandidates = QStringLiteral(
    "<r><translations><t match=\"70\">Tag</t><t match=\"95\">Hallo</t><t match=\"80\">Servus</t></translations></r>");

// A fixture that registers the test importer and test memory plug-ins before each test, and whose
// helpers append entries to the data module's importer and memory managers. Each helper returns
// the entry's test control so the test can script that plug-in's answers and read back the
// arguments it was given.
class VnExpertsTest : public VnUiTest {
protected:
  void SetUp() override {
    VnRegisterServer(QStringLiteral(VN_TEST_IMPORTER_PLUGIN));
    VnRegisterServer(QStringLiteral(VN_TEST_TM_PLUGIN));
  }

  // Writes kEnglishProject to en.v7p and returns the path even when the write fails, since
  // EXPECT_TRUE records the failure without stopping the test.
  QString WriteEnglishProject() {
    const QString path = Path(QStringLiteral("en.v7p"));
    EXPECT_TRUE(VnTestWriteBytes(path, kEnglishProject));
    return path;
  }

  // Appends an importer entry, names it by the test importer's class id, creates its object and
  // only then sets Enabled. The returned control is what the test uses to script the importer's
  // answers.
  TVnComPtr<IVnTestControl> AddImporter(bool enabled) {
    TVnImporterConfig &entry = FData->ImporterManager().AddConfig();
    entry.ClassId = VnGuidText(CLSID_VnTestImporter);
    entry.CreateObject();
    entry.Enabled = enabled;
    return VnControlOf(entry.Importer());
  }

  // With live set, the new entry becomes the live memory: the entry just appended sits at
  // ConfigCount() - 1, so the first memory added gets index 0.
  TVnComPtr<IVnTestControl> AddMemory(bool live) {
    TVnTMManager &memories = FData->TMManager();
    TVnTMConfig &entry = memories.AddConfig();
    entry.ClassId = VnGuidText(CLSID_VnTestTM);
    entry.CreateObject();
    if (live)
      memories.SetLiveIndex(memories.ConfigCount() - 1);
    return VnControlOf(entry.Memory());
  }

  // Looks the action up by name in the data module's command catalogue.
  QAction *Command(const char *name) { return FData->Commands().Action(QLatin1String(name)); }

  /// Gives the Translate command a focused row's text and records what it
  /// puts into the editor.
  void CaptureTranslate(const QString &native) {
    TVnTranslateCommands &commands = FData->TranslateCommands();
    // Both hooks replace the real grid and editor: the native text is always the given string, and
    // each put is appended to FPut, so the tests compare FPut instead of reading an editor.
    commands.FocusedNativeText = [native]() -> std::optional<QString> { return native; };
    commands.PutTranslation = [this](const QString &text) { FPut << text; };
  }

  // Everything the Translate command put into the editor since the test last cleared it.
  QStringList FPut;
};

// Table-driven: each case restarts the data module, rebuilds the importer and memory entries,
// triggers Translate once, and then checks which message, if any, was shown and what reached the
// editor.
TEST_F(VnExpertsTest, TranslateAsksForWhatIsMissingElseTakesTheBestCandidate) {
  struct TCase {
    const char *Name;
    bool NativeLanguage;
    bool Memory;      // live, answering kCandidates
    bool Importer;    // entry 0 enabled, answering one candidate
    int HelpContext;  // of the message shown; 0 none
    const char *Put;  // into the editor; empty none
  } const cases[] = {
      {"no source language", false, true, true, hcTranslateNeedsSourceLanguage, ""},
      {"nothing to ask", true, false, false, hcTranslateNeedsMemory, ""},
      {"memory: the best, not the last", true, true, true, 0, "Hallo"},
      {"importer", true, false, true, 0, "Maschine"},
  };
  // Each case gets a fresh data module through Stop() and Start(), but FMessages keeps counting
  // across the cases.
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Stop();
    TVnDataModule &data = Start();
    // Without NativeLanguage the fixture's plain project is opened instead of the English one, so
    // Translate has no source language to ask with.
    ASSERT_TRUE(data.OpenProject(c.NativeLanguage ? WriteEnglishProject() : WriteProject(QStringLiteral("p.v7p"))));
    // The entries of the case before come back from the configuration.
    while (data.ImporterManager().ConfigCount() > 0)
      data.ImporterManager().DeleteConfig(0);
    while (data.TMManager().ConfigCount() > 0)
      data.TMManager().DeleteConfig(0);
    // Only a live memory is consulted here, and it answers the lookup with kCandidates.
    if (c.Memory)
      VnAnswerText(AddMemory(true).Get(), opTMLookup, kCandidates);
    // An importer entry is always added, and only its Enabled flag differs between cases. So in
    // "nothing to ask" a disabled importer and no memory yield hcTranslateNeedsMemory, while in
    // the third case the memory's "Hallo" wins even though an enabled importer would answer
    // "Maschine".
    const auto importer = AddImporter(c.Importer);
    VnAnswerText(importer.Get(), opImpTranslate, QStringLiteral("<r><translations><t>Maschine</t></translations></r>"));
    FPut.clear();
    CaptureTranslate(QStringLiteral("Hello"));
    // The count before the trigger, so the check after it is relative to the messages of the
    // earlier cases.
    const qsizetype shown = FMessages.Shown().size();
    // The Cancel answer is queued before the trigger so that the modal message returns at once,
    // and no follow-up dialog opens as OK would.
    if (c.HelpContext)
      FMessages.Answer(TVnMsgButton::Cancel);
    Command("aProjectLiteTranslate")->trigger();
    if (c.HelpContext) {
      ASSERT_EQ(FMessages.Shown().size(), shown + 1);
      EXPECT_EQ(FMessages.Shown().last().HelpContext, c.HelpContext);
      EXPECT_EQ(FMessages.Shown().last().Buttons, TVnMsgButton::OK | TVnMsgButton::Cancel);
    } else {
      EXPECT_EQ(FMessages.Shown().size(), shown);
    }
    // *c.Put is the first character, so an empty Put expects nothing at all to have been put.
    EXPECT_EQ(FPut, *c.Put ? QStringList{QLatin1String(c.Put)} : QStringList());
  }
  // The first message of the whole test comes from the first case, because every case before it…
  // only the first case shows a message before any other, so index 0 is the source-language
  // prompt.
  EXPECT_EQ(FMessages.Shown()[0].Text,
            QStringLiteral("To use Translation Memory you need to define the source language. Press OK to do it now "
                           "or select Project -> Edit target..., if you do it later."));
}

// Trying to open a memory that fails leaves the switch off with an error. A successful open turns
// it on and enables Save to TM, and a third trigger turns it off again without showing a new
// message.
TEST_F(VnExpertsTest, TheMemorySwitchSaysOnOnlyWhenTheMemoryOpened) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteEnglishProject()));
  QAction *switchTM = Command("aToolsSwitchTM");
  EXPECT_EQ(switchTM->text(), QStringLiteral("Enable Translation Memory"));
  // The memory is configured but not live, so the switch starts out offering to enable it.
  const auto memory = AddMemory(false);
  VnAnswerText(memory.Get(), opTMGetText, QStringLiteral("mine.tmx"));
  // A negative Open answer makes the switch fail: the caption, the live index of -1 and the
  // disabled Save to TM all stay as they were, and one error message is shown.
  VnAnswerInt(memory.Get(), opTMOpen, -3);
  switchTM->trigger();
  EXPECT_EQ(switchTM->text(), QStringLiteral("Enable Translation Memory"));
  EXPECT_EQ(data.TMManager().LiveIndex(), -1);
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].Type, TVnMsgType::Error);
  EXPECT_FALSE(Command("aProjectSaveToTM")->isEnabled());

  // An Open answer of 0 counts as success, so the same trigger now makes the memory live.
  VnAnswerInt(memory.Get(), opTMOpen, 0);
  switchTM->trigger();
  EXPECT_EQ(switchTM->text(), QStringLiteral("Disable Translation Memory"));
  // The Setup arguments join the file name from opTMGetText, the project's native "en", the active
  // target "de" and a final 1.
  EXPECT_EQ(VnLastArguments(memory.Get(), opTMSetup), QStringLiteral("mine.tmx|en|de|1"));
  EXPECT_TRUE(Command("aProjectSaveToTM")->isEnabled());
  switchTM->trigger();
  EXPECT_EQ(switchTM->text(), QStringLiteral("Enable Translation Memory"));
  EXPECT_EQ(data.TMManager().LiveIndex(), -1);
  EXPECT_EQ(FMessages.Shown().size(), 1);
}

// The Translation Memories command finds the store plug-in in the memory folder, sets up the entry
// that is already configured and makes it live. Because of that, the switch caption changes
// without the switch itself being triggered.
TEST_F(VnExpertsTest, TranslationMemoriesSetsUpTheStoreAndTheSwitchFollows) {
  TVnDataModule &data = Start();
  ASSERT_TRUE(data.OpenProject(WriteEnglishProject()));
  const QString folder = Path(QStringLiteral("tm"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // The test memory plug-in is copied under the store's file name so that the folder holds the
  // library the command looks for.
  ASSERT_TRUE(QFile::copy(QStringLiteral(VN_TEST_TM_PLUGIN), folder + QStringLiteral("/TmxStoreTM.so")));
  data.TMManager().SetFolder(folder);
  const auto memory = AddMemory(false); // the store's entry, configured before
  VnAnswerText(memory.Get(), opTMGetText, QStringLiteral("mine.tmx"));
  Command("aToolsTM")->trigger();
  EXPECT_EQ(data.TMManager().LiveIndex(), 0);
  // The final field is 0 here, where the switch passed 1 for the same file and pair.
  EXPECT_EQ(VnLastArguments(memory.Get(), opTMSetup), QStringLiteral("mine.tmx|en|de|0")); // its dialog may show
  EXPECT_EQ(Command("aToolsSwitchTM")->text(), QStringLiteral("Disable Translation Memory"));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

// Adds an importers folder and two small readers over the manager and the form's list.
class VnImportersFormTest : public VnExpertsTest {
protected:
  /// An importers folder holding the test importer and a file that names no
  /// registered class.
  void UseImportersFolder() {
    const QString folder = Path(QStringLiteral("importers"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VN_TEST_IMPORTER_PLUGIN), folder + QStringLiteral("/TestImporter.so")));
    // Not a loadable library, yet the form's add menu still lists it as "Broken". Adding it must
    // fail without leaving an entry behind.
    ASSERT_TRUE(VnTestWriteBytes(folder + QStringLiteral("/BrokenImporter.so"), "not a library"));
    FData->ImporterManager().SetFolder(folder);
  }

  // Linear search by base name that returns -1 when no file matches; the result goes straight to
  // the form's AddImporter.
  int FileNamed(const QString &base) {
    TVnImporterManager &importers = FData->ImporterManager();
    for (int i = 0; i < importers.Count(); ++i)
      if (importers.BaseName(i) == base)
        return i;
    return -1;
  }

  // Each row's text, plus " [x]" when it is checked, so that a single list comparison covers both
  // the captions and the check states.
  static QStringList Items(const QListWidget &list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
      items << list.item(i)->text() + (list.item(i)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
    return items;
  }
};

// Every button and list change in the form is checked on the manager right away, with no OK step
// in between.
TEST_F(VnImportersFormTest, AddConfigureMoveConnectAndRemoveActOnTheManagerAtOnce) {
  TVnDataModule &data = Start();
  UseImportersFolder();
  TVnImporterManager &importers = data.ImporterManager();
  TVnAssistedTranslation &assisted = data.AssistedTranslation();
  // No project is open, so the pane's pair is just a target of "de". That is why the Setup
  // arguments later start with two empty fields.
  assisted.SetTargetLanguage(QStringLiteral("de"));
  const auto first = AddImporter(false);
  // The caption "Test: glossary.csv" is taken from this answer's filename element. The item is
  // unchecked because the entry was added disabled.
  VnAnswerText(first.Get(), opImpGetText,
               QStringLiteral("<?xml version=\"1.0\"?><options><filename>glossary.csv</filename></options>"));
  TVnImportersForm form(assisted, data.Config());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Assisted Translation Expert Options"));
  EXPECT_EQ(form.Pages()->tabText(0), QStringLiteral("Configured Importers"));
  EXPECT_EQ(form.Pages()->tabText(1), QStringLiteral("Advanced Options"));
  EXPECT_EQ(Items(*form.List()), QStringList{QStringLiteral("Test: glossary.csv")});
  EXPECT_FALSE(form.Button(QStringLiteral("Configure"))->isEnabled()); // nothing selected
  EXPECT_TRUE(form.Button(QStringLiteral("Enable All"))->isEnabled());
  QStringList menu;
  for (QAction *item : form.AddMenu()->actions())
    menu << item->text();
  // Sorted before comparing, so the test does not depend on the order the folder is listed in.
  menu.sort();
  EXPECT_EQ(menu, QStringList({QStringLiteral("Broken"), QStringLiteral("Test")}));

  // A plug-in whose object cannot be made leaves no entry behind.
  form.AddImporter(FileNamed(QStringLiteral("Broken")));
  EXPECT_EQ(importers.ConfigCount(), 1);
  EXPECT_EQ(form.List()->count(), 1);
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].Type, TVnMsgType::Error);

  // Added, then configured at once: Setup with the pane's pair, connected on success.
  form.AddImporter(FileNamed(QStringLiteral("Test")));
  ASSERT_EQ(importers.ConfigCount(), 2);
  const auto second = VnControlOf(importers.Configs(1).Importer());
  // An empty file name and an empty source language come first, followed by the target "de" and 0.
  EXPECT_EQ(VnLastArguments(second.Get(), opImpSetup), QStringLiteral("||de|0"));
  EXPECT_TRUE(importers.Configs(1).Enabled);
  EXPECT_EQ(form.List()->currentRow(), 1);
  EXPECT_EQ(Items(*form.List()), QStringList({QStringLiteral("Test: glossary.csv"),
                                               QStringLiteral("Test: <not configured> [x]")}));

  // A negative Setup changes nothing.
  VnAnswerInt(first.Get(), opImpSetup, -1);
  form.List()->setCurrentRow(0);
  form.ConfigureSelected();
  EXPECT_FALSE(importers.Configs(0).Enabled);

  // Moves the selected row down by one: the first importer moves to index 1 and the selection
  // follows it.
  form.MoveSelected(1);
  EXPECT_EQ(VnControlOf(importers.Configs(1).Importer()).Get(), first.Get());
  EXPECT_EQ(form.List()->currentRow(), 1);
  form.MoveSelected(1); // at the end: nothing
  EXPECT_EQ(VnControlOf(importers.Configs(1).Importer()).Get(), first.Get());

  // Checking an item connects it; Enable All and Disable All reach every entry.
  form.List()->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(importers.Configs(1).Enabled);
  // After the move, the list follows the manager's order, so row 0 is now the unconfigured entry
  // and row 1 is the glossary one.
  form.Button(QStringLiteral("Disable All"))->click();
  EXPECT_FALSE(importers.Configs(0).Enabled || importers.Configs(1).Enabled);
  EXPECT_EQ(Items(*form.List()), QStringList({QStringLiteral("Test: <not configured>"),
                                               QStringLiteral("Test: glossary.csv")}));
  form.Button(QStringLiteral("Enable All"))->click();
  EXPECT_TRUE(importers.Configs(0).Enabled && importers.Configs(1).Enabled);

  // Removes the current row 1, after which the selection falls back to row 0. Once the list is
  // empty, Remove and Enable All are disabled.
  form.Button(QStringLiteral("Remove"))->click();
  EXPECT_EQ(importers.ConfigCount(), 1);
  EXPECT_EQ(form.List()->currentRow(), 0);
  form.Button(QStringLiteral("Remove"))->click();
  EXPECT_EQ(importers.ConfigCount(), 0);
  EXPECT_FALSE(form.Button(QStringLiteral("Remove"))->isEnabled());
  EXPECT_FALSE(form.Button(QStringLiteral("Enable All"))->isEnabled());
  // The only message of the whole test is the one for the broken plug-in.
  EXPECT_EQ(FMessages.Shown().size(), 1);
}

// The advanced-options combos and the check box are written to the Importers section only when
// Close is clicked. Keys the user did not touch keep their stored values.
TEST_F(VnImportersFormTest, AdvancedOptionsAreStoredWhenTheDialogCloses) {
  TVnDataModule &data = Start();
  TVnConfigImporters &section = data.Config().Importers();
  // Stored before the form is built, so the row-comments combo opens on the item at index 2.
  section.SetInt(TVnConfigIntKey::RowCommentsPriority, 2);
  {
    TVnImportersForm form(data.AssistedTranslation(), data.Config());
    EXPECT_EQ(form.RowCommentsCombo()->currentText(), QStringLiteral("Append to existing comment"));
    EXPECT_EQ(form.OrderCombo()->currentText(), QStringLiteral("by match % (best matches first)"));
    EXPECT_TRUE(form.UpdateInfoCheck()->isHidden());
    EXPECT_TRUE(form.Link()->text().contains(QStringLiteral("Read more about available importers...")));
    form.OrderCombo()->setCurrentIndex(1);
    form.TransCommentsCombo()->setCurrentIndex(0);
    form.UpdateInfoCheck()->setChecked(true);
    form.Button(QStringLiteral("Close"))->click();
  }
  // 1 comes from the order combo, 2 is the untouched row-comments value and 0 is the
  // translation-comments choice.
  EXPECT_EQ(section.GetInt(TVnConfigIntKey::TransPriority), 1);
  EXPECT_EQ(section.GetInt(TVnConfigIntKey::RowCommentsPriority), 2);
  EXPECT_EQ(section.GetInt(TVnConfigIntKey::TransCommentsPriority), 0);
  EXPECT_TRUE(section.GetBool(TVnConfigBoolKey::UpdateInfo));
}

// Shows a main window over a fresh data module and lets the tests switch network availability
// through FNetwork.
class VnExpertsPaneTest : public VnExpertsTest {
protected:
  TMainForm &ShowWindow() {
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->show();
    // The hook reads FNetwork on every call, so a test can turn the network off or on between two
    // refreshes without rebuilding anything.
    FData->AssistedTranslation().NetworkAvailable = [this] { return FNetwork.load(); };
    return *FWindow;
  }

  /// Waits for the worker's answer to reach the pane.
  void Settle() {
    // Waits up to 5000 ms for the assisted-translation worker to go idle and fails the test if it
    // does not. Processing events afterwards delivers the worker's queued answer to the pane.
    ASSERT_TRUE(FData->AssistedTranslation().WaitIdle(5000));
    QApplication::processEvents();
  }

  // Atomic, because the test writes it while the assisted-translation worker may be reading it
  // through the hook.
  std::atomic<bool> FNetwork{true};
  std::unique_ptr<TMainForm> FWindow; // goes before the data module it shows
};

// The pane stays hidden until aViewExperts is checked, takes its language pair from the opened
// project, and asks the importer about the focused row.
TEST_F(VnExpertsPaneTest, ThePaneIsHiddenAtStartAndFollowsTheLanguagesAndTheFocusedRow) {
  TMainForm &window = ShowWindow();
  TVnExpertsPane *pane = window.Experts();
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->isVisible());
  QAction *view = Command("aViewExperts");
  EXPECT_FALSE(view->isChecked());
  view->setChecked(true);
  EXPECT_TRUE(pane->isVisible());
  TVnLanguageExpertForm *expert = pane->LanguageExpert();
  EXPECT_EQ(expert->SourceLabel()->text(), QStringLiteral("<language not defined>"));

  // The importer is enabled before the project opens, so opening the project sets it up with
  // "|en|de|1".
  const auto importer = AddImporter(true);
  VnAnswerText(importer.Get(), opImpTranslate, kCandidates);
  ASSERT_TRUE(FData->OpenProject(WriteEnglishProject()));
  TVnAssistedTranslation &assisted = FData->AssistedTranslation();
  EXPECT_EQ(assisted.SourceLanguage(), QStringLiteral("en"));
  EXPECT_EQ(assisted.TargetLanguage(), QStringLiteral("de"));
  EXPECT_EQ(expert->TargetLabel()->text(), DisplayNameOfCode(QStringLiteral("de")) + QStringLiteral(" (de)"));
  EXPECT_EQ(VnLastArguments(importer.Get(), opImpSetup), QStringLiteral("|en|de|1"));

  window.Grid()->FocusRow(0);
  Settle();
  EXPECT_EQ(expert->PaneText(), QStringLiteral("Hello"));
  QAction *translate = Command("aProjectLiteTranslate");
  // Index 9 with suggestions, against 0 when nothing is found below.
  EXPECT_EQ(expert->ImageIndex(), 9);
  EXPECT_EQ(translate->statusTip(), QStringLiteral("Machine-translate the string."));
  ASSERT_EQ(expert->SuggestionList()->topLevelItemCount(), 3);
  // The 95% entry sits at index 1, so the list keeps the answer's order. That is why suggestion 2
  // is "Hallo".
  EXPECT_EQ(expert->SuggestionList()->topLevelItem(1)->text(1), QStringLiteral("95%"));

  // Ctrl+2 takes the second suggestion into the editor, and so into the row.
  Command("aExpertSuggestion2")->trigger();
  auto *editor = window.findChild<TVnRichEdit *>(QStringLiteral("TranslationEdit"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("Hallo"));
  EXPECT_EQ(FData->Project().GetRowValue(window.Grid()->FocusedRow(), rfTranslation), QStringLiteral("Hallo"));

  // Without network, or with the first importer disabled, nothing is found.
  FNetwork = false;
  expert->RefreshPane();
  Settle();
  EXPECT_EQ(expert->ImageIndex(), 0);
  EXPECT_EQ(translate->statusTip(), QStringLiteral("No translations found."));
  FNetwork = true;
  // Disconnecting disables the one entry, so the refresh that follows finds nothing.
  expert->DisconnectAllButton()->click();
  Settle();
  EXPECT_FALSE(FData->ImporterManager().Configs(0).Enabled);
  EXPECT_EQ(expert->ImageIndex(), 0);
  EXPECT_EQ(expert->SuggestionList()->topLevelItemCount(), 0);
  EXPECT_EQ(expert->ConnectAllButton()->toolTip(), QStringLiteral("Connect all translation sources"));
  EXPECT_EQ(expert->DisconnectAllButton()->toolTip(), QStringLiteral("Disconnect all translation sources"));

  // A focused French column asks the experts about French.
  window.Grid()->setCurrentIndex(window.Grid()->model()->index(0, TVnGridModel::kFixedColumns + 1));
  // Column kFixedColumns + 1 is the second output language, "fr", while the source stays "en".
  EXPECT_EQ(assisted.TargetLanguage(), QStringLiteral("fr"));
  EXPECT_EQ(assisted.SourceLanguage(), QStringLiteral("en"));
  // Lets the worker finish the French request before the window and data module are torn down.
  Settle();
}

// The list's rows as "label=value".
QStringList StatisticValues(QTreeWidget *list) {
  QStringList values;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    values << list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1);
  return values;
}

// The statistics tab counts the whole project when it is shown. Row changes then schedule a single
// deferred recount, while the current-row lengths update on every focus change.
TEST_F(VnExpertsPaneTest, TheStatisticsTabCountsWhenShownAndFollowsTheFocusedRow) {
  TMainForm &window = ShowWindow();
  Command("aViewExperts")->setChecked(true);
  TVnStatisticExpertForm *statistics = window.Experts()->StatisticExpert();
  ASSERT_NE(statistics, nullptr);
  auto *tabs = window.Experts()->findChild<QTabWidget *>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(tabs->indexOf(statistics)), QStringLiteral("Statistics"));
  // Nothing counted yet: every value "0", the progress "0%".
  EXPECT_EQ(StatisticValues(statistics->LanguageList()),
            QStringList({"Translated strings=0", "Translated words=0", "Untranslated strings=0",
                         "Untranslated words=0", "Translation progress=0%"}));

  // r0 has "Hello world" (2 words, 11 characters) translated as "Hallo Welt" (10 characters), and
  // r1 has "Bye" (1 word) untranslated. So 1 of the 2 strings is translated, which gives 50%.
  ASSERT_TRUE(FData->OpenProject(WriteRows(QStringLiteral("s.v7p"),
                                           "<row name=\"r0\" status=\"new\"><native>&quot;Hello world&quot;</native>"
                                           "<lang id=\"de\" status=\"translated\">&quot;Hallo Welt&quot;</lang></row>"
                                           "<row name=\"r1\"><native>&quot;Bye&quot;</native></row>",
                                           "<language>de</language><language>fr</language>")));
  window.Grid()->FocusRow(0);
  tabs->setCurrentWidget(statistics); // shown: counted in full
  QApplication::processEvents();
  EXPECT_EQ(StatisticValues(statistics->NativeList()),
            QStringList({"String count=2", "Word count=3", "Char count=18"}));
  EXPECT_EQ(StatisticValues(statistics->LanguageList()),
            QStringList({"Translated strings=1", "Translated words=2", "Untranslated strings=1",
                         "Untranslated words=1", "Translation progress=50%"}));
  EXPECT_EQ(statistics->LanguageBox()->title(), DisplayNameOfCode(QStringLiteral("de")) + QLatin1Char(':'));
  EXPECT_EQ(StatisticValues(statistics->CurrentRowList()),
            QStringList({"Native length=11", "Translation length=10"}));

  // The View button switches the hidden pages.
  EXPECT_EQ(statistics->View(), TVnStatisticExpertForm::vTranslationProgress);
  const QList<QAction *> views = statistics->ViewButton()->menu()->actions();
  ASSERT_EQ(views.size(), 2);
  EXPECT_EQ(views[1]->text(), QStringLiteral("Row Statistics"));
  // Selects the second view. r0 is the only row marked new.
  views[1]->trigger();
  EXPECT_EQ(statistics->View(), TVnStatisticExpertForm::vRowStatistics);
  EXPECT_EQ(StatisticValues(statistics->RowList()),
            QStringList({"New=1", "Unused=0", "Changed=0", "Active=1", "Read-only=0"}));

  // A translation written, then other rows focused: the focused row shows
  // at once, the rest is counted again a moment later, once.
  const int counts = statistics->Expert().Counts();
  // Row 1 gets the 7-character "Tschüss", which makes both German rows translated.
  FData->Project().SetRowValue(1, rfTranslation, QStringLiteral("Tschüss"));
  window.Grid()->FocusRow(1);
  QApplication::processEvents();
  EXPECT_EQ(StatisticValues(statistics->CurrentRowList()), QStringList({"Native length=3", "Translation length=7"}));
  // The focused row updates at once, but the whole-project count is only scheduled, which
  // CountPending reports.
  EXPECT_EQ(statistics->Expert().Counts(), counts);
  EXPECT_TRUE(statistics->CountPending());
  window.Grid()->FocusRow(0);
  QApplication::processEvents();
  // Waits up to 5 s for the single deferred recount. Afterwards both rows count as translated, so
  // the progress is 100%.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !statistics->CountPending(); }, 5000));
  EXPECT_EQ(statistics->Expert().Counts(), counts + 1);
  EXPECT_EQ(statistics->LanguageList()->topLevelItem(4)->text(1), QStringLiteral("100%"));
  // Focusing a row again without a new edit schedules no further count.
  window.Grid()->FocusRow(1);
  QApplication::processEvents();
  EXPECT_FALSE(statistics->CountPending()); // nothing changed since
  EXPECT_EQ(statistics->Expert().Counts(), counts + 1);

  // Another language: counted for it.
  FData->Project().Languages().SetItemIndex(1);
  FData->Project().LanguageChanged();
  QApplication::processEvents();
  EXPECT_EQ(statistics->LanguageBox()->title(), DisplayNameOfCode(QStringLiteral("fr")) + QLatin1Char(':'));
  EXPECT_EQ(statistics->LanguageList()->topLevelItem(4)->text(1), QStringLiteral("0%"));
}

// Each time the Translate menu is about to show, it checks the network. Without a network, machine
// translation stays disabled and no importer entry is created.
TEST_F(VnExpertsPaneTest, TheTranslateMenuOffersMachineTranslationOnlyWithNetwork) {
  TMainForm &window = ShowWindow();
  ASSERT_TRUE(FData->OpenProject(WriteEnglishProject()));
  TVnAssistedTranslation &assisted = FData->AssistedTranslation();
  // The machine-translation importer is created from this prog id when the menu is about to show.
  assisted.MachineTranslationProgId = QStringLiteral("TestImporter.Importer");
  QMenu *menu = window.Experts()->TranslateMenu();
  QStringList captions;
  // Separators become "-" so the whole menu can be compared as one list.
  for (QAction *item : menu->actions())
    captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(captions, QStringList({QStringLiteral("Batch Translate"), QStringLiteral("-"),
                                   QStringLiteral("Translation Memories..."), QStringLiteral("Enable Translation Memory"),
                                   QStringLiteral("-"), QStringLiteral("Enable Machine Translation")}));
  QAction *machine = Command("aToggleMachineTranslation");

  FNetwork = false;
  emit menu->aboutToShow();
  EXPECT_FALSE(machine->isEnabled());
  EXPECT_EQ(FData->ImporterManager().ConfigCount(), 0);

  FNetwork = true;
  // With the network on, showing the menu creates one importer entry and enables the toggle.
  emit menu->aboutToShow();
  EXPECT_TRUE(machine->isEnabled());
  ASSERT_EQ(FData->ImporterManager().ConfigCount(), 1);
  // Set up at once with the pane's pair, so that it can answer before any language change.
  EXPECT_EQ(VnLastArguments(VnControlOf(FData->ImporterManager().Configs(0).Importer()).Get(), opImpSetup),
            QStringLiteral("|en|de|1"));
  // The toggle enables the created entry and flips its caption to offer disabling.
  machine->trigger();
  EXPECT_TRUE(FData->ImporterManager().Configs(0).Enabled);
  EXPECT_EQ(machine->text(), QStringLiteral("Disable Machine Translation"));
  // Lets the worker finish before teardown.
  Settle();
}

} // namespace
