/*
 * Tests the filter bar's pure rules, the filter menu's check items against a bare filter state,
 * and the bar inside a main window showing a three-row project. The rule tests call free functions
 * with fixed inputs. The window tests build the form lazily through Window(), open a project
 * through FData, then drive the mode button, text box and debounce timer. They read the results
 * back from the grid model's filter state and row count. The settings tests write a side file next
 * to the project and check that opening loads it, saving writes it, and that a failure to read or
 * write becomes a warning.
 */
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/filter/VnFilterBar.h"
#include "ui/filter/VnFilterConfigForm.h"
#include "ui/filter/VnFilterMenu.h"
#include "ui/filter/VnFilterRules.h"
#include "ui/filter/VnFilterSettings.h"
#include "ui/grid/VnFilterConfig.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// --- The rules, without widgets ---------------------------------------------

TEST(VnFilterRules, TheModeButtonMovesToTheNextVisibleMode) {
  // Indexes 0, 1 and 2 are the context, native and translation modes, the same numbers the window
  // tests see as filtering columns.
  const std::array<bool, 3> all{true, true, true};
  const std::array<bool, 3> noContext{false, true, true}; // this program's layout
  const std::array<bool, 3> onlyNative{false, true, false};
  // Mode 2 with all modes visible wraps to 0. With context hidden, 2 goes back to 1, and a start
  // on hidden mode 0 still moves on to 1.
  const struct {
    int From;
    std::array<bool, 3> Visible;
    int To;
  } cases[] = {
      {0, all, 1},       {1, all, 2},       {2, all, 0},        {1, noContext, 2},
      {2, noContext, 1}, {0, noContext, 1}, {1, onlyNative, 1}, // nowhere else to go
  };
  // Visible[1] is true in every case, so the message prints only the two flags that tell the
  // layouts apart.
  for (const auto &c : cases)
    EXPECT_EQ(VnNextFilterMode(c.From, c.Visible), c.To)
        << c.From << " visible " << c.Visible[0] << c.Visible[2];
}

// With text length as the width, "ab" is 2 wide against the widest "abcd" at 4, so two blanks are
// appended; "abcd" is already the widest and gets none.
TEST(VnFilterRules, CaptionsArePaddedToTheWidestOne) {
  const QString captions[] = {QStringLiteral("ab"), QStringLiteral("abcd"), QStringLiteral("abc")};
  const auto length = [](const QString &text) { return int(text.size()); };
  EXPECT_EQ(VnPaddedFilterCaption(captions[0], captions, length), QStringLiteral("ab  "));
  EXPECT_EQ(VnPaddedFilterCaption(captions[1], captions, length), QStringLiteral("abcd"));
  // A font whose blank has no width cannot pad: the caption stays, the loop ends.
  const auto noBlank = [](const QString &text) { return int(text.trimmed().size()); };
  EXPECT_EQ(VnPaddedFilterCaption(captions[0], captions, noBlank), QStringLiteral("ab "));
}

// The middle dot stands for a blank, the not sign for a tab and the pilcrow for CR LF. Only native
// (1) and translation (2) with symbols shown convert them; context (0) or symbols off keep the
// typed text.
TEST(VnFilterRules, TypedSymbolsBecomeWhitespaceOnlyForTextColumnsWithSymbolsShown) {
  const QString typed = QStringLiteral("a\u00B7b\u00ACc\u00B6");
  const QString whitespace = QStringLiteral("a b\tc\r\n");
  const struct {
    int Column;
    bool Symbols;
    QString Filter;
  } cases[] = {
      {1, true, whitespace}, {2, true, whitespace}, {0, true, typed}, {1, false, typed}, {2, false, typed},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnFilterFromTypedText(typed, c.Column, c.Symbols), c.Filter) << c.Column << " " << c.Symbols;
}

// Uses a fresh config and an empty command list, so each expected value below is the whole state
// after one click, not a change on top of other flags.
TEST(VnFilterMenu, EachItemSetsItsPartOfTheState) {
  TVnCommandList commands;
  TVnFilterConfig config;
  TVnFilterMenu menu(commands, config);
  const struct {
    const char *Caption;
    bool CheckedAtStart;
    // For the bit items and the "Show Rows with Read-only State" item, the state is the inverse of
    // the check mark. Unchecking "New" sets bit 0b0001 and unchecking "Unused" sets 0b1000.
    std::function<bool(const TVnFilterConfig &)> Set; // true once the item is clicked once
  } cases[] = {
      {"New", true, [](const auto &c) { return c.RowFilterInt() == 0b0001; }},
      {"Unused", true, [](const auto &c) { return c.RowFilterInt() == 0b1000; }},
      {"Fuzzy", true, [](const auto &c) { return c.TranslationFilterInt() == 0b00001; }},
      {"Ready", true, [](const auto &c) { return c.TranslationFilterInt() == 0b10000; }},
      {"Show Only Rows with Capitals Letters, Whitespace and Punctuation", false,
       [](const auto &c) { return c.CapsFilter(); }},
      {"Show Rows with Read-only State", true, [](const auto &c) { return c.ReadOnlyFilter(); }},
      {"Show Only Rows with Comment", false, [](const auto &c) { return c.CommentedRowsFilter(); }},
      {"Show Only Rows with the Same Native Text and Different Translations", false,
       [](const auto &c) { return c.SameNativeFilter(); }},
      {"Show Only Rows with Fatal Validation Errors", false,
       [](const auto &c) { return c.ValidationErrorsFilter(); }},
      {"Show Only Rows with Normal Validation Errors", false,
       [](const auto &c) { return c.ValidationWarnsFilter(); }},
  };
  // 4 row-state items, 5 translation-state items and 6 "Show..." items.
  EXPECT_EQ(menu.CheckItems().size(), 4 + 5 + 6);
  for (const auto &c : cases) {
    QAction *item = menu.CheckItem(QLatin1String(c.Caption));
    ASSERT_NE(item, nullptr) << c.Caption;
    EXPECT_EQ(item->isChecked(), c.CheckedAtStart) << c.Caption;
    EXPECT_FALSE(item->isVisible() && item->parent() == &menu) << c.Caption << ": hidden in this layout";
    // The exact-value checks in Set (0b0001, not just a bit test) also prove that a click touches
    // no other part of the state.
    item->trigger(); // clicked: the check mark turns, then the state follows it
    EXPECT_NE(item->isChecked(), c.CheckedAtStart) << c.Caption;
    EXPECT_TRUE(c.Set(config)) << c.Caption;
    // The second click must restore both the check mark and the state, so a flag that only ever
    // sets would fail here.
    item->trigger();
    EXPECT_EQ(item->isChecked(), c.CheckedAtStart) << c.Caption;
    EXPECT_FALSE(c.Set(config)) << c.Caption;
  }
  // The three modes come first and stay visible; everything after them is hidden.
  const QList<QAction *> top = menu.actions();
  ASSERT_GE(top.size(), 4);
  // The menu holds the command list's own action, so its check mark and the View menu's stay in
  // step.
  EXPECT_EQ(top[1], commands.Action(QStringLiteral("aViewFilterNative")));
  for (int i = 3; i < top.size(); ++i)
    EXPECT_FALSE(top[i]->isVisible()) << top[i]->text().toStdString();
}

// --- The bar in the main window ----------------------------------------------

class VnFilterWindow : public VnUiTest {
protected:
  /// A project of three rows: "Hello", "World", "Help me" (translated "Hilfe mir").
  QString WriteThreeRows(const char *name) {
    // Only "b.three" has a translation, and the row names give two contexts, "a." and "b.", for
    // the context filter test.
    return WriteRows(QLatin1String(name), "<row name=\"a.one\"><native>&quot;Hello&quot;</native></row>"
                                          "<row name=\"a.two\"><native>&quot;World&quot;</native></row>"
                                          "<row name=\"b.three\"><native>&quot;Help me&quot;</native>"
                                          "<lang id=\"de\">&quot;Hilfe mir&quot;</lang></row>");
  }

  // The form is created on first use over the fixture's data module, or over Start()'s if none
  // exists yet. Tests call Bar() before OpenProject so the bar is there to react to the opening.
  TMainForm &Window() {
    if (!FWindow) {
      FWindow = std::make_unique<TMainForm>(FData ? *FData : Start());
      FWindow->show();
    }
    return *FWindow;
  }
  TVnFilterBar &Bar() { return *Window().FilterBar(); }
  // The grid model's filter config is the object that settings files load into and the bar writes
  // to.
  TVnFilterConfig &State() { return Window().Grid()->Model().FilterConfig(); }
  int Rows() { return Window().Grid()->Model().rowCount(); }
  // Sends the timer its own timer event, which makes the QTimer time out at once instead of after
  // its interval. The assert first rules out passing by firing a timer nothing started.
  void FireFilterTimer() {
    QTimer *timer = Bar().FilterTimer();
    ASSERT_TRUE(timer->isActive());
    QTimerEvent fired(timer->timerId());
    QCoreApplication::sendEvent(timer, &fired);
  }

  void TearDown() override { FWindow.reset(); }

  std::unique_ptr<TMainForm> FWindow; // goes before the data module it shows
};

// Without a project the bar is hidden and its toggle disabled. Opening a project shows and enables
// both, and the toggle then hides and shows the bar.
TEST_F(VnFilterWindow, TheBarShowsWithAProjectAndStartsFilteringNativeText) {
  TVnFilterBar &bar = Bar();
  QAction *toggle = FData->Commands().Action(QStringLiteral("aViewFiltering"));
  EXPECT_TRUE(bar.isHidden());
  EXPECT_FALSE(toggle->isEnabled());
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("p.v7p")));
  EXPECT_TRUE(bar.isVisible());
  EXPECT_TRUE(toggle->isEnabled());
  toggle->trigger();
  EXPECT_FALSE(bar.isVisible());
  toggle->trigger();
  EXPECT_TRUE(bar.isVisible());

  EXPECT_EQ(State().FilteringColumn(), 1);
  EXPECT_TRUE(FData->Commands().Action(QStringLiteral("aViewFilterNative"))->isChecked());
  // startsWith because the caption carries padding blanks.
  EXPECT_TRUE(bar.ModeButton()->text().startsWith(QStringLiteral("Filter by Native Text")));
  // MenuButtonPopup splits the button: its main part cycles modes and its arrow opens the filter
  // menu.
  EXPECT_EQ(bar.ModeButton()->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(bar.ModeButton()->menu(), bar.FilterMenu());
}

// The widest caption includes the hidden context mode's, so the width stays the same whichever
// mode is shown.
TEST_F(VnFilterWindow, AClickOnTheModeButtonCyclesTheVisibleModesAndKeepsItsWidth) {
  TVnFilterBar &bar = Bar();
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("p.v7p")));
  const QFontMetrics metrics(Window().font());
  int widest = 0;
  for (const char *caption : {"Filter by Context", "Filter by Native Text", "Filter by Translation"})
    widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(caption)));
  // The context mode's command is hidden in this layout: native <-> translation.
  const struct {
    int Column;
    const char *Command, *Caption;
  } steps[] = {{2, "aViewFilterTranslation", "Filter by Translation"},
               {1, "aViewFilterNative", "Filter by Native Text"},
               {2, "aViewFilterTranslation", "Filter by Translation"}};
  for (const auto &step : steps) {
    // A click at x = 5 lands on the main part of the button, away from the menu arrow, so it
    // cycles instead of opening the menu.
    QTest::mouseClick(bar.ModeButton(), Qt::LeftButton, {}, QPoint(5, bar.ModeButton()->height() / 2));
    EXPECT_EQ(State().FilteringColumn(), step.Column);
    EXPECT_TRUE(FData->Commands().Action(QLatin1String(step.Command))->isChecked()) << step.Command;
    const QString caption = bar.ModeButton()->text();
    EXPECT_EQ(caption.trimmed(), QLatin1String(step.Caption));
    // Padding must reach the widest caption. If a blank was added, dropping one must fall below
    // it, so no blank beyond the needed one is added.
    EXPECT_GE(metrics.horizontalAdvance(caption), widest) << step.Caption;
    if (caption.endsWith(QLatin1Char(' '))) {
      EXPECT_LT(metrics.horizontalAdvance(caption.chopped(1)), widest)
          << step.Caption << ": one blank too many";
    }
  }
  // The View menu's commands do the same, the hidden context mode included.
  FData->Commands().Action(QStringLiteral("aViewFilterContext"))->trigger();
  // Triggering the context command checks it and unchecks translation, since the mode commands
  // exclude one another.
  EXPECT_EQ(State().FilteringColumn(), 0);
  EXPECT_FALSE(FData->Commands().Action(QStringLiteral("aViewFilterTranslation"))->isChecked());
  // Cycling from the hidden context mode goes to native, as in the rule case {0, noContext, 1}.
  QTest::mouseClick(bar.ModeButton(), Qt::LeftButton, {}, QPoint(5, bar.ModeButton()->height() / 2));
  EXPECT_EQ(State().FilteringColumn(), 1);
}

TEST_F(VnFilterWindow, TheTextFiltersOnlyWhenTheTimerFires) {
  TVnFilterBar &bar = Bar();
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("p.v7p")));
  ASSERT_EQ(Rows(), 3);
  // Each key press restarts a single-shot timer of 400 ms, and only its timeout writes the filter
  // into the state.
  QTest::keyClicks(bar.FilterBox(), QStringLiteral("hel"));
  EXPECT_TRUE(bar.FilterTimer()->isActive());
  EXPECT_TRUE(bar.FilterTimer()->isSingleShot());
  EXPECT_EQ(bar.FilterTimer()->interval(), 400);
  EXPECT_EQ(State().Filter(), QString()); // not on every key press
  EXPECT_EQ(Rows(), 3);
  FireFilterTimer();
  EXPECT_FALSE(bar.FilterTimer()->isActive());
  EXPECT_EQ(State().Filter(), QStringLiteral("hel"));
  // "hel" matches "Hello" despite the capital H, so the match ignores case.
  EXPECT_EQ(Rows(), 2); // "Hello", "Help me"

  // With whitespace shown as symbols, a typed or pasted symbol stands for its blank.
  FConfig->Grid().SetBool(TVnConfigBoolKey::UnprintableChars, true);
  // setText starts the timer as typing does; FireFilterTimer asserts this.
  bar.FilterBox()->setText(QStringLiteral("p\u00B7me"));
  FireFilterTimer();
  // "p me" is found only in "Help me", so one row is left.
  EXPECT_EQ(State().Filter(), QStringLiteral("p me"));
  EXPECT_EQ(Rows(), 1);
  // Filtering by context, the text is taken as typed.
  FData->Commands().Action(QStringLiteral("aViewFilterContext"))->trigger();
  bar.FilterBox()->setText(QStringLiteral("a.\u00B7"));
  FireFilterTimer();
  // The context filter keeps the middle dot, even with symbols shown.
  EXPECT_EQ(State().Filter(), QStringLiteral("a.\u00B7"));
}

TEST_F(VnFilterWindow, DeleteDeletesInTheBoxThoughTheClearCommandHasTheKey) {
  TVnFilterBar &bar = Bar();
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("p.v7p")));
  QAction *clear = FData->Commands().Action(QStringLiteral("aEditClear"));
  // The clear command is bound to Delete, so the key would go to the command unless the box keeps
  // it.
  ASSERT_EQ(clear->shortcut(), QKeySequence(Qt::Key_Delete));
  QSignalSpy cleared(clear, &QAction::triggered);
  QApplication::setActiveWindow(&Window()); // window shortcuts need the active window
  bar.FilterBox()->setFocus();
  bar.FilterBox()->setText(QStringLiteral("abc"));
  // With the cursor after "a", Delete removes "b": "abc" becomes "ac".
  bar.FilterBox()->setCursorPosition(1);
  // Enabled after the focus moved (which updates the command states), so
  // that the shortcut would take the key.
  clear->setEnabled(true);
  QTest::keyClick(bar.FilterBox(), Qt::Key_Delete);
  EXPECT_EQ(bar.FilterBox()->text(), QStringLiteral("ac"));
  EXPECT_EQ(cleared.count(), 0);
  // Elsewhere the command has the key: the check above is not idle.
  bar.ModeButton()->setFocus();
  clear->setEnabled(true);
  QTest::keyClick(bar.ModeButton(), Qt::Key_Delete);
  EXPECT_EQ(cleared.count(), 1);
}

// The settings are written beside the project before it opens, each one away from its default, so
// any that the opening leaves out shows.
TEST_F(VnFilterWindow, OpeningLoadsTheSettingsFileAndBringsTheMenuIntoLine) {
  const QString path = WriteThreeRows("p.v7p");
  TVnFilterConfig stored;
  stored.SetFilter(QStringLiteral("hel"));
  stored.SetFilteringColumn(2);
  stored.SetReadOnlyFilter(true);
  stored.SetRowFilterInt(0b0010);
  stored.SetSameNativeFilter(true);
  SaveFilterSettings(stored, VnFilterSettingsPath(path));

  TVnFilterBar &bar = Bar();
  ASSERT_TRUE(FData->OpenProject(path));
  EXPECT_EQ(State().Filter(), QStringLiteral("hel"));
  EXPECT_EQ(State().FilteringColumn(), 2);
  EXPECT_TRUE(State().ReadOnlyFilter());
  EXPECT_EQ(State().RowFilterInt(), 0b0010);
  EXPECT_TRUE(State().SameNativeFilter());
  // The box, the modes and the check marks say what the state says.
  EXPECT_EQ(bar.FilterBox()->text(), QStringLiteral("hel"));
  // Putting the loaded text in the box did not start the debounce, so the state cannot be applied
  // again or changed by it.
  EXPECT_FALSE(bar.FilterTimer()->isActive()); // nothing left to apply
  EXPECT_TRUE(FData->Commands().Action(QStringLiteral("aViewFilterTranslation"))->isChecked());
  EXPECT_TRUE(bar.ModeButton()->text().startsWith(QStringLiteral("Filter by Translation")));
  TVnFilterMenu &menu = *bar.FilterMenu();
  // Read-only filter true shows as unchecked, and bit 0b0010 shows as "Active" unchecked while
  // "New" stays checked.
  EXPECT_FALSE(menu.CheckItem(QStringLiteral("Show Rows with Read-only State"))->isChecked());
  EXPECT_FALSE(menu.CheckItem(QStringLiteral("Active"))->isChecked());
  EXPECT_TRUE(menu.CheckItem(QStringLiteral("New"))->isChecked());
  EXPECT_TRUE(
      menu.CheckItem(QStringLiteral("Show Only Rows with the Same Native Text and Different Translations"))
          ->isChecked());
  EXPECT_EQ(Rows(), 0); // no translation holds "hel"
  EXPECT_TRUE(FMessages.Shown().isEmpty());

  // Opening the menu brings it into line again, after a change made elsewhere;
  // text still waiting for the timer becomes the filter rather than being lost.
  State().SetCapsFilter(true);
  bar.FilterBox()->setText(QStringLiteral("Hilfe"));
  emit menu.aboutToShow();
  EXPECT_TRUE(
      menu.CheckItem(QStringLiteral("Show Only Rows with Capitals Letters, Whitespace and Punctuation"))
          ->isChecked());
  EXPECT_EQ(State().Filter(), QStringLiteral("Hilfe"));
  EXPECT_EQ(bar.FilterBox()->text(), QStringLiteral("Hilfe"));
  EXPECT_TRUE(State().CapsFilter());
}

// Opening a project with no settings file keeps the current filter and creates no file; only
// saving writes one.
TEST_F(VnFilterWindow, AProjectWithoutSettingsKeepsTheFilterAndSavingStoresIt) {
  Window();
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("a.v7p")));
  State().SetFilter(QStringLiteral("wor"));
  State().SetCapsFilter(true);
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("b.v7p")));
  EXPECT_EQ(State().Filter(), QStringLiteral("wor"));
  EXPECT_TRUE(State().CapsFilter());
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("b.v7d"))));

  // The edit makes the project modified so that FileSave has something to write.
  FData->Project().SetRowValue(0, rfTranslation, QStringLiteral("Hallo"));
  ASSERT_TRUE(FData->FileSave());
  TVnFilterConfig read;
  LoadFilterSettings(read, Path(QStringLiteral("b.v7d")));
  EXPECT_EQ(read.Filter(), QStringLiteral("wor"));
  EXPECT_TRUE(read.CapsFilter());

  // Save As writes the settings beside the new name.
  FDialogs.Answer({Path(QStringLiteral("c.v7p"))});
  ASSERT_TRUE(FData->FileSaveAs());
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("c.v7d"))));
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST_F(VnFilterWindow, SettingsThatCannotBeWrittenOrReadAreAWarningAndTheProjectIsFine) {
  Window();
  const QString path = WriteThreeRows("p.v7p");
  // A folder named like the settings file can be neither read nor replaced by a file.
  ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("p.v7d"))); // in the way of the file
  ASSERT_TRUE(FData->OpenProject(path));
  ASSERT_EQ(FMessages.Shown().size(), 1); // a folder cannot be read as settings
  EXPECT_EQ(FMessages.Shown()[0].Type, TVnMsgType::Warning);
  EXPECT_TRUE(FData->Project().Opened());

  FData->Project().SetRowValue(0, rfTranslation, QStringLiteral("Hallo"));
  // The settings failure only warns: the project file is still saved and the modified flag
  // cleared.
  EXPECT_TRUE(FData->FileSave());
  EXPECT_FALSE(FData->Project().Modified());
  EXPECT_TRUE(VnTestReadBytes(path).contains("Hallo"));
  ASSERT_EQ(FMessages.Shown().size(), 2);
  EXPECT_EQ(FMessages.Shown()[1].Type, TVnMsgType::Warning);
  // The warning names the settings path, not the project path.
  EXPECT_TRUE(FMessages.Shown()[1].Text.contains(QStringLiteral("p.v7d")))
      << FMessages.Shown()[1].Text.toStdString();

  // A file that is not XML: the project opens with the filters as they were.
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("q.v7d")), "not xml at all"));
  State().SetFilter(QStringLiteral("kept"));
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("q.v7p")));
  EXPECT_EQ(State().Filter(), QStringLiteral("kept"));
  EXPECT_EQ(FMessages.Shown().size(), 3);
}

// The first pass rejects and the second accepts. Both make the same edits, so only accepting
// changes the state.
TEST_F(VnFilterWindow, TheConfigurationDialogAppliesOnOkOnly) {
  TVnFilterBar &bar = Bar();
  ASSERT_TRUE(FData->OpenProject(WriteThreeRows("p.v7p")));
  for (const bool ok : {false, true}) {
    TVnFilterConfigForm form(*bar.FilterMenu(), &Window());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Filter Configuration"));
    // Only the two "Other" items show in the list; the row and translation items are not offered
    // here.
    ASSERT_EQ(form.Tabs()->count(), 1);
    EXPECT_EQ(form.Tabs()->tabText(0), QStringLiteral("Other"));
    QListWidget *list = form.CheckList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Show Rows with Read-only State"));
    // Checked because the read-only filter is false, the same inversion as in the menu.
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->text(),
              QStringLiteral("Show Only Rows with the Same Native Text and Different Translations"));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    // Checking and then unchecking again leaves the item as it was, so same native stays false on
    // both passes.
    list->item(1)->setCheckState(Qt::Unchecked); // changed back: nothing to click
    int helped = 0;
    form.ShowHelp = [&] { ++helped; };
    for (QPushButton *button : form.findChildren<QPushButton *>())
      if (button->text() == QLatin1String("Help"))
        button->click();
    EXPECT_EQ(helped, 1);
    // 0 is the result before accept or reject; Help only calls ShowHelp.
    EXPECT_EQ(form.result(), 0); // Help neither accepts nor rejects
    ok ? form.accept() : form.reject();
    EXPECT_EQ(State().ReadOnlyFilter(), ok) << ok;
    EXPECT_FALSE(State().SameNativeFilter()) << ok;
  }
  // The last pass accepted, so the menu now shows the read-only filter as set.
  EXPECT_FALSE(bar.FilterMenu()->CheckItem(QStringLiteral("Show Rows with Read-only State"))->isChecked());

  // The command runs the dialog modally.
  QString shown;
  // Queued before the trigger, it runs inside the dialog's modal event loop. It records the
  // dialog's name and rejects it so that the trigger returns.
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<TVnFilterConfigForm *>(QApplication::activeModalWidget());
    if (!form)
      return;
    shown = form->objectName();
    form->reject();
  });
  FData->Commands().Action(QStringLiteral("aViewFilter"))->trigger();
  EXPECT_EQ(shown, QStringLiteral("FilterConfigForm"));
}

} // namespace
