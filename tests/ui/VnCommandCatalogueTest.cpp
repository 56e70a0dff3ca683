/*
 * Tests the command catalogue and its guard. TVnCommandList builds one QAction per named row of
 * VnCommandTable, and CreateMenus lays those actions out in a menu bar. VnCommandAvailable decides
 * from a TVnCommandState whether a named command may run, and ApplyRules applies that decision to
 * the list's actions. VnRunCommand, which also wraps handlers attached with OnTriggered, turns a
 * thrown exception into an error message box and a false result. The tests build the list first,
 * then call CreateMenus before reading Menu or Submenu, and change one state field at a time to
 * find the condition a command depends on.
 */
#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandGuard.h"
#include "ui/commands/VnCommandRules.h"

#include "core/VnError.h"
#include "core/VnScriptedMessageBoxes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <stdexcept>

namespace {

// Every shortcut must belong to one action only. The action count must also equal the number of
// table rows that are neither separators nor submenus, so a smaller count means two rows share a
// name.
TEST(VnCommandCatalogue, NamesAndShortcutsAreUnique) {
  TVnCommandList commands;
  QSet<QString> shortcuts;
  for (QAction *action : commands.Actions()) {
    for (const QKeySequence &shortcut : action->shortcuts()) {
      // Keys are compared in their text form, so two sequences that print alike count as the same
      // key.
      const QString keys = shortcut.toString();
      // Two commands on one key make Qt run neither.
      EXPECT_FALSE(shortcuts.contains(keys)) << keys.toStdString();
      shortcuts.insert(keys);
    }
  }
  // A command may have further keys; the first is the one shown.
  const QAction *toggle = commands.Action(QStringLiteral("aToggleBookmark3"));
  // aToggleBookmark3 carries two keys, and the order matters because the list is compared as a
  // whole: Alt+Shift+3 first, then Ctrl+Alt+Shift+3.
  EXPECT_EQ(toggle->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Alt+Shift+3")),
                                                      QKeySequence(QStringLiteral("Ctrl+Alt+Shift+3"))}));
  int named = 0;
  // Separator and submenu rows carry no action of their own. The negated mask adds 1 for each
  // other row and 0 for these.
  for (const TVnCommandSpec &spec : VnCommandTable())
    named += !(spec.Flags & (cfSeparator | cfSubmenu));
  EXPECT_EQ(commands.Actions().size(), named) << "a command name is used twice";
}

// CreateMenus fills the bar, and the checks that follow read the menus it built, in bar order and
// then item by item.
TEST(VnCommandCatalogue, BuildsTheSevenMenusInOrder) {
  TVnCommandList commands;
  QMenuBar bar;
  commands.CreateMenus(&bar);
  QStringList captions;
  for (QAction *menu : bar.actions())
    captions.append(menu->text());
  // Captions keep their & mnemonic markers, so the exact text, marker included, is part of what is
  // checked.
  EXPECT_EQ(captions, QStringList({"&File", "&Edit", "&View", "&Project", "&Advanced", "&Tools", "&Help"}));

  QStringList file;
  for (QAction *item : commands.Menu(TVnMenu::File)->actions())
    file.append(item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(file, QStringList({"&New...", "New &DB...", "New From &Template...", "&Open...", "&Reopen", "-", "&Save",
                               "Save &As...", "&Close", "-", "Import...", "Export...", "Exchange...", "-", "E&xit"}));
  // This compares pointers, so the Tools menu must hold the catalogue's own action object at index
  // 1.
  EXPECT_EQ(commands.Menu(TVnMenu::Tools)->actions().at(1), commands.Action(QStringLiteral("aToolsSwitchTM")));
  EXPECT_FALSE(commands.Action(QStringLiteral("aFileNewDB"))->isVisible());
  EXPECT_EQ(commands.Action(QStringLiteral("aFileSaveAs"))->shortcut(), QKeySequence(Qt::Key_F12));
  // Submenu looks up a submenu by its own name (mClear). A command placed inside it, such as
  // aProjectClearNew, gives null.
  EXPECT_EQ(commands.Submenu(QStringLiteral("aProjectClearNew")), nullptr);
  ASSERT_NE(commands.Submenu(QStringLiteral("mClear")), nullptr);
  EXPECT_EQ(commands.Submenu(QStringLiteral("mClear"))->actions().size(), 4);
}

// A menu item with a caption of its own is an action separate from the command. Triggering it must
// run the command exactly once, and disabling the command must disable the item too.
TEST(VnCommandCatalogue, MenuItemsWithTheirOwnCaptionRunTheCommand) {
  TVnCommandList commands;
  QMenuBar bar;
  commands.CreateMenus(&bar);
  QAction *item = nullptr;
  // The caption is matched by prefix because the item's text may go on after these words. If
  // several items match, the last one is kept.
  for (QAction *candidate : commands.Menu(TVnMenu::Edit)->actions())
    if (candidate->text().startsWith(QStringLiteral("Paste Native Text")))
      item = candidate;
  ASSERT_NE(item, nullptr);
  int runs = 0;
  QObject::connect(commands.Action(QStringLiteral("aEditPasteNative")), &QAction::triggered, [&] { ++runs; });
  item->trigger();
  EXPECT_EQ(runs, 1);
  commands.Action(QStringLiteral("aEditPasteNative"))->setEnabled(false);
  EXPECT_FALSE(item->isEnabled());
}

// Five states, each built from the one before it: closed, open, modified, on a focused row with
// targets and history, and that same grid with no targets left.
TEST(VnCommandRules, EachCommandIsAvailableWhereItsWorkMakesSense) {
  TVnCommandState closed;
  // Setting every bit means no dialog command fails for lack of its dialog, so only the other
  // conditions decide.
  closed.DialogsReady = ~0u; // every dialog command has its dialog
  TVnCommandState open = closed;
  open.Opened = true;
  TVnCommandState modified = open;
  modified.Modified = true;
  TVnCommandState onRow = open;
  onRow.HasTargets = true;
  onRow.RowFocused = true;
  onRow.CanGoBack = true;
  onRow.CanGoForward = true;
  TVnCommandState empty = onRow; // a grid left from before, in a project without targets
  empty.HasTargets = false;
  // Each row gives a command's expected availability in the states closed, open, modified, onRow
  // and empty, in that order.
  const struct {
    const char *Command;
    bool Closed, Open, Modified, OnRow, Empty;
  } cases[] = {
      {"aFileOpen", true, true, true, true, true},
      {"aFileExit", true, true, true, true, true},
      {"aFileSave", false, false, true, false, false},
      {"aFileSaveAs", false, true, true, true, true},
      {"aFileClose", false, true, true, true, true},
      {"aProjectLang", false, true, true, true, true},
      {"aToggleRowStatus", false, false, false, true, false},
      {"aNavigateBack", false, false, false, true, false},
      {"aNavigateForward", false, false, false, true, false},
      {"aToolsOptions", true, true, true, true, true},
      {"aViewLog", true, true, true, true, true},
      {"aFileNew", true, true, true, true, true},
      {"aBatchTranslation", false, false, false, true, false},
      {"aProjectLiteTranslate", false, false, false, true, false},
      {"aExpertSuggestion1", false, false, false, true, false},
      {"aToolsTM", true, true, true, true, true},
      {"aToolsSwitchTM", true, true, true, true, true},
      {"aViewExperts", true, true, true, true, true},
      {"aViewFiltering", false, true, true, true, true},
      {"aViewFilterNative", true, true, true, true, true}, // the filter state outlives a project
      {"aViewFilter", true, true, true, true, true},
      {"aProjectSaveToTM", false, false, false, false, false}, // no memory live in any of these
      {"aProjectScan", false, false, false, false, false},    // no scanner bound in any of these
  };
  for (const auto &c : cases) {
    const QString name = QLatin1String(c.Command);
    EXPECT_EQ(VnCommandAvailable(name, closed), c.Closed) << c.Command;
    EXPECT_EQ(VnCommandAvailable(name, open), c.Open) << c.Command;
    EXPECT_EQ(VnCommandAvailable(name, modified), c.Modified) << c.Command;
    EXPECT_EQ(VnCommandAvailable(name, onRow), c.OnRow) << c.Command;
    EXPECT_EQ(VnCommandAvailable(name, empty), c.Empty) << c.Command;
  }
  // Find and Replace need rows in the grid; Find Next also the dialog's readiness.
  TVnCommandState withRows = open;
  withRows.GridHasRows = true;
  EXPECT_TRUE(VnCommandAvailable(QStringLiteral("aEditSearch"), withRows));
  EXPECT_TRUE(VnCommandAvailable(QStringLiteral("aEditReplace"), withRows));
  // onRow focuses a row but leaves GridHasRows false, so Search stays off there.
  EXPECT_FALSE(VnCommandAvailable(QStringLiteral("aEditSearch"), onRow));
  // Find Next needs FindNextReady as well as rows. It turns on only once that flag is set below.
  EXPECT_FALSE(VnCommandAvailable(QStringLiteral("aEditFindNext"), withRows));
  withRows.FindNextReady = true;
  EXPECT_TRUE(VnCommandAvailable(QStringLiteral("aEditFindNext"), withRows));
  TVnCommandState withMemory = open;
  withMemory.MemoryLive = true;
  EXPECT_TRUE(VnCommandAvailable(QStringLiteral("aProjectSaveToTM"), withMemory));
  // A live memory is not enough on its own: clearing Opened disables Save to TM again.
  withMemory.Opened = false;
  EXPECT_FALSE(VnCommandAvailable(QStringLiteral("aProjectSaveToTM"), withMemory));
  // The list applies the table to its actions, and every rule names a command.
  TVnCommandList commands;
  // In the modified state Save is enabled, while row status stays off because no row is focused.
  commands.ApplyRules(modified);
  EXPECT_TRUE(commands.Action(QStringLiteral("aFileSave"))->isEnabled());
  EXPECT_FALSE(commands.Action(QStringLiteral("aToggleRowStatus"))->isEnabled());
  // Actions() is looked up by the rule's name, so a rule whose name matches no action fails here.
  for (const TVnCommandRule &rule : VnCommandRules())
    EXPECT_TRUE(commands.Actions().contains(QLatin1String(rule.Name))) << rule.Name;
}

// Starting from a state that allows all sixteen listed commands, each case changes one field and
// names exactly the commands that must turn off. Every other command must stay on.
TEST(VnCommandRules, ScanAndBuildNeedABoundScannerAnEnabledCurrentTargetAndBuildALanguage) {
  // One state that allows everything; each case takes one condition away.
  TVnCommandState all;
  all.Opened = all.HasTargets = all.HasFileName = all.ScannerBound = all.LanguageActive = true;
  all.TargetCurrent = all.TargetEnabled = all.TargetHasScannerId = all.NativeExists = true;
  all.DbScannerInstalled = true;
  const struct {
    const char *Without;
    // A pointer to member lets one table pick which field to change. A null pointer leaves the
    // full state as it is, which gives the baseline case.
    bool TVnCommandState::*Field;
    bool Value;
    const char *Disabled; // the commands that state disables, the others staying enabled
  } cases[] = {
      {"nothing", nullptr, false, ""},
      {"an active language", &TVnCommandState::LanguageActive, false,
       "aProjectBuild aProjectBuildAll aProjectBuildAllActLang aProjectTargetFolder aProjectCopyTarget "
       "aProjectRunTranslated"},
      {"a bound scanner", &TVnCommandState::ScannerBound, false,
       "aProjectScan aProjectBuild aProjectTargetFolder aProjectCopyTarget aProjectRunTranslated"},
      {"an enabled target", &TVnCommandState::TargetEnabled, false,
       "aProjectScan aProjectBuild aProjectTargetFolder aProjectCopyTarget aProjectRunTranslated"},
      {"a current target", &TVnCommandState::TargetCurrent, false,
       "aProjectScan aProjectBuild aProjectTargetFolder aProjectCopyTarget aProjectRunTranslated "
       "aProjectTargetEdit aProjectTargetRemove"},
      {"targets", &TVnCommandState::HasTargets, false, "aProjectScanAll aProjectBuildAll aProjectBuildAllActLang"},
      {"a native file", &TVnCommandState::NativeExists, false, "aProjectRunNative"},
      {"a project file name", &TVnCommandState::HasFileName, false, "aProjectTargetAdd"},
      {"a target's scanner class", &TVnCommandState::TargetHasScannerId, false, "aProjectTargetRemove"},
      {"the database scanner", &TVnCommandState::DbScannerInstalled, false, "aFileNewDB"},
      {"a single selected target", &TVnCommandState::SeveralTargetsSelected, true, "aProjectTargetEdit"},
  };
  const QStringList commands = QStringLiteral(
      "aFileNew aFileNewTemplate aFileNewDB aProjectScan aProjectBuild aProjectScanAll aProjectBuildAll "
      "aProjectBuildAllActLang aProjectTargetFolder aProjectCopyTarget aProjectRunTranslated aProjectRunNative "
      "aProjectTargetAdd aProjectTargetEdit aProjectTargetRemove aProjectShowTargets").split(QLatin1Char(' '));
  for (const auto &c : cases) {
    TVnCommandState state = all;
    if (c.Field)
      state.*c.Field = c.Value;
    // SkipEmptyParts turns the empty string of the baseline case into an empty list, meaning
    // nothing is disabled.
    const QStringList disabled = QString::fromLatin1(c.Disabled).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &command : commands)
      EXPECT_EQ(VnCommandAvailable(command, state), !disabled.contains(command))
          << "without " << c.Without << ": " << command.toStdString();
  }
}

// Six cumulative states, so for each group of commands the first true column shows the condition
// it starts to need.
TEST(VnCommandRules, TheProjectCommandsFollowTheAvailabilityTable) {
  // Columns: the states; each adds to the one before it, the last adds the
  // live memory and spelling, so a command needing more shows where it starts.
  TVnCommandState states[6];
  states[1].Opened = true;
  states[2] = states[1];
  states[2].Modified = true;
  states[3] = states[2];
  states[3].HasTargets = true;
  states[4] = states[3];
  states[4].GridHasRows = states[4].RowFocused = true;
  states[5] = states[4];
  states[5].MemoryLive = states[5].SpellingOffered = true;
  const struct {
    const char *Commands; // space-separated, one availability for all of them
    // An empty initializer leaves every element of the std::array false, which encodes "never
    // available".
    std::array<bool, 6> Enabled; // closed, open, modified, targets, rows, memory
  } cases[] = {
      {"aFileSave", {false, false, true, true, true, true}},
      {"aFileSaveAs aFileClose aProjectLang aProjectShowTargets aViewFiltering aProjectClearNew aProjectClearChanged "
       "aProjectClearRemoved aProjectClearAll aProjectCheck aProjectValidate aProjectValidateCorrect "
       "aProjectExcludeSave aProjectExcludeLoad",
       {false, true, true, true, true, true}},
      {"aProjectSaveToTM", {false, false, false, false, false, true}},
      {"aEditSearch aEditReplace aRowPrevious aRowNext aGridPageUp aGridPageDown",
       {false, false, false, false, true, true}},
      {"aToolsSpellCheck", {false, false, false, false, false, true}},
      {"aSwitchDataGroup", {false, false, false, true, true, true}},
      {"aFocusSwitch", {false, true, true, true, true, true}},
      {"aCtrlTab aHelpTutorial", {true, true, true, true, true, true}},
      // Disable/Enable Target and Hide Target are never available.
      {"aProjectEnabled aProjectVisible", {}},
      // Dialog commands whose dialog was not registered, and commands whose
      // work is not in this program yet, stay disabled.
      {"aFileImport aFileExport aFileExchange aProjectInfo aToolsOptions aToolsImporters aToolsTM aViewFilter "
       "aProjectQualityValidation aProjectExclude "
       "aViewTranslationsWindow aBatchCopy aEditNextUntranslated aHelpTip "
       "aAdvancedClearChanged aAdvancedClearEqual aAdvancedClearEmpty aAdvancedPopulate aAdvancedEmptyFuzzy",
       {}},
  };
  // Every command of a row is checked in all six states, and a failure names both the command and
  // the state index.
  for (const auto &c : cases)
    for (const QString &command : QString::fromLatin1(c.Commands).split(QLatin1Char(' ')))
      for (std::size_t state = 0; state < std::size(states); ++state)
        EXPECT_EQ(VnCommandAvailable(command, states[state]), c.Enabled[state])
            << command.toStdString() << " in state " << state;
  // Pseudo Language needs a language (and, hidden without a key, is never reached).
  TVnCommandState withLanguage = states[1];
  withLanguage.LanguageActive = true;
  EXPECT_TRUE(VnCommandAvailable(QStringLiteral("aProjectPseudoLang"), withLanguage));
}

// VnRunCommand returns false when the command throws and shows an error box. The box holds the
// exception's text, or a fixed message for bad_alloc. A clean run returns true.
TEST(VnCommandGuard, AFailingCommandIsShownAndEndsAlone) {
  // Collects the message boxes shown during the test, so their text and type can be checked.
  TVnScriptedMessageBoxes messages;
  const struct {
    std::function<void()> Command;
    const char *Shown;
  } cases[] = {
      {[] { throw EVnError(QStringLiteral("File \"x\" could not be created.")); }, "File \"x\" could not be created."},
      {[] { throw std::runtime_error("disk gone"); }, "disk gone"},
      {[] { throw std::bad_alloc(); }, "There is not enough memory to finish this command."},
  };
  for (const auto &c : cases) {
    // A failure ends only that command: the loop goes on, and each later case still runs and adds
    // its own message.
    EXPECT_FALSE(VnRunCommand(c.Command)) << c.Shown;
    ASSERT_FALSE(messages.Shown().isEmpty());
    EXPECT_EQ(messages.Shown().last().Text, QString::fromUtf8(c.Shown));
    EXPECT_EQ(messages.Shown().last().Type, TVnMsgType::Error);
  }
  int runs = 0;
  EXPECT_TRUE(VnRunCommand([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  // The successful run adds no message, so the count stays at the three errors.
  EXPECT_EQ(messages.Shown().size(), 3);

  // A command triggered by its menu item, tool button or key is guarded the same way.
  TVnCommandList commands;
  // A throwing handler attached through OnTriggered goes through the same guard. The action is
  // enabled first because QAction::trigger does nothing on a disabled action.
  commands.OnTriggered(QStringLiteral("aFileSave"), &commands, [] { throw EVnError(QStringLiteral("no room")); });
  commands.Action(QStringLiteral("aFileSave"))->setEnabled(true);
  commands.Action(QStringLiteral("aFileSave"))->trigger();
  EXPECT_EQ(messages.Shown().last().Text, QStringLiteral("no room"));
}

} // namespace
