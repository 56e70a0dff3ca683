// The Find text / Replace text dialog in the program's window, over a small
// project of two targets: where searches start, how matches the grid cannot
// show are found and replaced in their own rows, the buttons' rules, the
// messages, and Replace All's run and its undo. The matching rules belong to
// the row search's own tests.

#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/find/VnFindCommands.h"
#include "ui/find/VnFindTextForm.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "VnGridProjectFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <ostream>

// Places print as (target, row) in failures.
void PrintTo(const TVnRowPlace &place, std::ostream *out) {
  *out << '(' << place.Target << ", " << place.Row << ')';
}

namespace {

using TMode = TVnFindTextForm::TMode;

// Two targets; "cat" is in a0, a2, a3 (removed), b0 and b2 (read-only), in
// native texts and (as "Katze") in their translations.
QByteArray FindTestTargets() {
  return VnTestTargetXml("a.rc", {{"a0", "One cat", "Eine Katze"},
                                  {"a1", "Dog", "Hund"},
                                  {"a2", "Two cats", "Zwei Katzen"},
                                  {"a3", "Old cat", "Alte Katze", "status=\"removed\""}}) +
         VnTestTargetXml("b.rc", {{"b0", "Cat food", "Katzenfutter"},
                                  {"b1", "Bird", "Vogel"},
                                  {"b2", "Locked cat", "Gesperrte Katze", "readonly=\"yes\""}});
}

class VnFindTextFormTest : public VnUiTest {
protected:
  /// The window over a project of `targets`, target 0 current.
  TMainForm &
  ShowProject(const QByteArray &targets = FindTestTargets(),
              const QByteArray &languages = "<languages active=\"0\"><language>de</language></languages>") {
    const QString path = Path(QStringLiteral("find.v7p"));
    EXPECT_TRUE(VnTestWriteBytes(path, "<xml><targets>" + targets + "</targets>" + languages + "</xml>"));
    FWindow.reset();
    Stop();
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->show();
    EXPECT_TRUE(FData->OpenProject(path));
    FMessagesBefore = FMessages.Shown().size();
    return *FWindow;
  }

  TVnGridVST &Grid() { return *FWindow->Grid(); }
  QAction *Command(const char *name) { return FData->Commands().Action(QLatin1String(name)); }

  /// Opens the dialog as its command does and returns it.
  TVnFindTextForm &Open(TMode mode) {
    Command(mode == TMode::Find ? "aEditSearch" : "aEditReplace")->trigger();
    auto *form = FWindow->findChild<TVnFindTextForm *>();
    EXPECT_NE(form, nullptr);
    return *form;
  }
  const TVnFindTextForm::TControls &Controls() { return FWindow->findChild<TVnFindTextForm *>()->Controls(); }
  /// Types the dialog's texts and chooses its direction.
  void Fill(const QString &find, TVnFindDirection direction, const QString &replace = {}) {
    Controls().FindBox->setEditText(find);
    Controls().ReplaceBox->setEditText(replace);
    Controls().Direction->setCurrentIndex(int(direction));
  }

  /// Focuses a row of the current target in the grid (-1: no row focused),
  /// on the native-text column.
  void Focus(int row) {
    if (row < 0) {
      Grid().selectionModel()->clear();
      return;
    }
    const int line = Grid().Model().PositionOfRow(row);
    ASSERT_GE(line, 0) << row;
    Grid().setCurrentIndex(Grid().Model().index(line, rfNative));
  }
  /// The grid's focused row as (target, row); invalid when none.
  TVnRowPlace Focused() {
    const int row = Grid().FocusedRow();
    return row < 0 ? TVnRowPlace{} : TVnRowPlace{FData->Project().Targets().ItemIndex(), row};
  }
  QString Translation(int target, int row) {
    return FData->Project().Targets().GetTarget(target).GetRowValue(row, rfTranslation);
  }
  /// The messages shown since the project was opened.
  QList<TVnMessage> Messages() const { return FMessages.Shown().mid(FMessagesBefore); }
  QStringList ShownTexts() const {
    QStringList texts;
    for (const TVnMessage &message : Messages())
      texts.append(message.Text);
    return texts;
  }

  std::unique_ptr<TMainForm> FWindow; // goes before the data module it shows
  qsizetype FMessagesBefore = 0;
};

TEST_F(VnFindTextFormTest, SearchesStartWhereTheGridStandsAndGoOnAfterTheirMatch) {
  const TVnFindDirection all = TVnFindDirection::All, down = TVnFindDirection::Down,
                         up = TVnFindDirection::Up;
  const struct {
    const char *Name;
    TVnFindDirection Direction;
    int Focus;       // row of target 0; -1 none
    bool FindBefore; // Find once, then Find Next: the search goes on from its match
    TVnRowPlace Expected;
  } cases[] = {
      {"down from the focused row", down, 1, false, {0, 2}},
      {"down takes the focused row itself", down, 2, false, {0, 2}},
      {"down on the last found row goes past it", down, 1, true, {0, 3}},
      {"down without a focused row starts at row 0", down, -1, false, {0, 0}},
      {"up begins above the focused row", up, 2, false, {0, 0}},
      {"up on the last found row goes above it", up, -1, true, {0, 2}},
      {"up without a focused row starts at the last row", up, -1, false, {0, 3}},
      {"all starts at the first row whatever is focused", all, 2, false, {0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    ShowProject();
    Focus(c.Focus);
    TVnFindTextForm &form = Open(TMode::Find);
    Fill(QStringLiteral("cat"), c.Direction);
    if (c.FindBefore) {
      Controls().Find->click();
      form.FindNextClicked();
    } else {
      Controls().Find->click();
    }
    EXPECT_EQ(form.LastFound(), c.Expected);
    EXPECT_TRUE(Messages().isEmpty());
  }
}

TEST_F(VnFindTextFormTest, AMatchInAnotherTargetSwitchesTheTreeAndFocusesItsRowAlone) {
  TMainForm &window = ShowProject();
  Focus(2);
  TVnFindTextForm &form = Open(TMode::Find);
  Fill(QStringLiteral("food"), TVnFindDirection::Down);
  Controls().Find->click();
  EXPECT_EQ(form.LastFound(), (TVnRowPlace{1, 0}));
  EXPECT_EQ(FData->Project().Targets().ItemIndex(), 1);
  EXPECT_EQ(window.Tree()->Model().TargetOf(window.Tree()->currentIndex()), 1);
  EXPECT_EQ(Focused(), (TVnRowPlace{1, 0}));
  EXPECT_EQ(Grid().SelectedRows(), QList<int>{0});
  // The focused column stays, so a find in one column goes on in it.
  EXPECT_EQ(Grid().currentIndex().column(), int(rfNative));
  EXPECT_FALSE(Controls().Status->isVisible());
}

TEST_F(VnFindTextFormTest, InTheAllTargetsViewSearchesStartInTheTargetOfTheFocusedRow) {
  const struct {
    TVnFindDirection Direction;
    TVnRowPlace Expected;
  } cases[] = {{TVnFindDirection::Down, {1, 2}}, {TVnFindDirection::Up, {1, 0}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Direction));
    TMainForm &window = ShowProject();
    window.Tree()->FocusNode({-1, 0, {}}); // "All strings"
    ASSERT_EQ(FData->Project().Targets().ItemIndex(), -1);
    const int b1 = FData->Project().Targets().CurrentViewRow(1, 1);
    Grid().setCurrentIndex(Grid().Model().index(Grid().Model().PositionOfRow(b1), rfNative));
    TVnFindTextForm &form = Open(TMode::Find);
    Fill(QStringLiteral("cat"), c.Direction);
    Controls().Find->click();
    EXPECT_EQ(form.LastFound(), c.Expected);
    // The view stays; its line of the match is focused.
    EXPECT_EQ(FData->Project().Targets().ItemIndex(), -1);
    EXPECT_EQ(Grid().FocusedRow(),
              FData->Project().Targets().CurrentViewRow(c.Expected.Target, c.Expected.Row));
  }
}

TEST_F(VnFindTextFormTest, RemovedRowsAreFoundUnlessTheGridOptionHidesThem) {
  for (const bool showRemoved : {true, false}) {
    SCOPED_TRACE(showRemoved);
    ShowProject();
    FData->Config().Grid().SetShowRemoved(showRemoved);
    Focus(2);
    TVnFindTextForm &form = Open(TMode::Find);
    Fill(QStringLiteral("old"), TVnFindDirection::Down);
    Controls().Find->click();
    EXPECT_EQ(form.LastFound(), (showRemoved ? TVnRowPlace{0, 3} : TVnRowPlace{}));
    EXPECT_EQ(ShownTexts(), showRemoved ? QStringList{} : QStringList{QStringLiteral("String not found!")});
    if (!showRemoved) {
      EXPECT_EQ(Messages().first().HelpContext, 2028);
    }
    // The grid cannot show a removed row: it stays, and the dialog says where the match is.
    EXPECT_EQ(Focused(), (TVnRowPlace{0, 2}));
    EXPECT_EQ(Controls().Status->text().contains(QLatin1String("\"a3\"")), showRemoved);
  }
}

TEST_F(VnFindTextFormTest, FindNextGoesOnPastAMatchTheGridDoesNotShow) {
  ShowProject();
  Focus(2);
  TVnFindTextForm &form = Open(TMode::Find);
  Fill(QStringLiteral("cat"), TVnFindDirection::Down);
  Controls().Find->click();
  EXPECT_EQ(form.LastFound(), (TVnRowPlace{0, 2}));
  const TVnRowPlace expected[] = {{0, 3}, {1, 0}, {1, 2}};
  for (const TVnRowPlace &place : expected) {
    Command("aEditFindNext")->trigger();
    EXPECT_EQ(form.LastFound(), place);
  }
  EXPECT_EQ(Focused(), (TVnRowPlace{1, 2}));
  Command("aEditFindNext")->trigger();
  EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("String not found!")});
  EXPECT_FALSE(form.LastFound().Valid());
  EXPECT_FALSE(Command("aEditFindNext")->isEnabled());
}

TEST_F(VnFindTextFormTest, ReplaceWritesTheRowItFoundNotTheFocusedOne) {
  ShowProject();
  // The grid shows a1 alone.
  TVnFilterConfig &filter = Grid().Model().FilterConfig();
  filter.SetFilteringColumn(rfNative);
  filter.SetFilter(QStringLiteral("Dog"));
  ASSERT_EQ(Grid().Model().rowCount(), 1);
  Focus(1);
  Open(TMode::Replace);
  Fill(QStringLiteral("Katze"), TVnFindDirection::Down, QStringLiteral("Mieze"));
  const struct {
    TVnRowPlace Place;
    const char *Translation;
  } steps[] = {{{0, 2}, "Zwei Miezen"}, {{0, 3}, "Alte Mieze"}, {{1, 0}, "Miezenfutter"}};
  for (const auto &step : steps) {
    Controls().Find->click();
    EXPECT_EQ(Translation(step.Place.Target, step.Place.Row), QLatin1String(step.Translation));
  }
  EXPECT_EQ(Translation(0, 1), QStringLiteral("Hund"));
  EXPECT_EQ(Translation(0, 0), QStringLiteral("Eine Katze")); // above the start
  // The read-only row is found, not changed; after it nothing is left.
  Controls().Find->click();
  EXPECT_EQ(Translation(1, 2), QStringLiteral("Gesperrte Katze"));
  EXPECT_TRUE(Controls().Status->text().contains(QLatin1String("read-only")));
  EXPECT_TRUE(Messages().isEmpty());
  Controls().Find->click();
  EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("String not found!")});
  EXPECT_TRUE(FWindow->findChild<TVnFindTextForm *>()->isVisible()); // Replace keeps the dialog open
  EXPECT_EQ(Controls().ReplaceBox->itemText(0), QStringLiteral("Mieze"));
  EXPECT_EQ(Controls().FindBox->itemText(0), QStringLiteral("Katze"));
}

TEST_F(VnFindTextFormTest, AnEditOpenInTheGridReachesTheProjectBeforeAReplacement) {
  ShowProject();
  Open(TMode::Replace);
  Fill(QStringLiteral("Katzen"), TVnFindDirection::Down, QStringLiteral("Hunde"));
  // With the dialog open, the user edits a translation in the grid.
  const QModelIndex cell = Grid().Model().index(Grid().Model().PositionOfRow(2), rfTranslation);
  Grid().setCurrentIndex(cell);
  Grid().edit(cell);
  auto *editor = qobject_cast<QLineEdit *>(Grid().indexWidget(cell));
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Zwei Katzen!"));
  Controls().Find->click();
  Grid().FinishEdit(); // the editor, had it stayed open, would write now
  EXPECT_EQ(Translation(0, 2), QStringLiteral("Zwei Hunde!"));
}

TEST_F(VnFindTextFormTest, ReplaceAllAsksFirstThenCountsTheChangedRowsAndSkipsReadOnlyOnes) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    ShowProject();
    FData->ImporterManager().SetAllEnabled(true);
    TVnFindTextForm &form = Open(TMode::Replace);
    Fill(QStringLiteral("Katze"), TVnFindDirection::All, QStringLiteral("Mieze"));
    FMessages.Answer(yes ? TVnMsgButton::Yes : TVnMsgButton::No);
    Controls().FindNext->click();
    ASSERT_FALSE(Messages().isEmpty());
    const TVnMessage question = Messages().first();
    EXPECT_EQ(
        question.Text,
        QStringLiteral("Do you want to replace all ocurrences of string \"Katze\" with string \"Mieze\"?"));
    EXPECT_EQ(question.Caption, QStringLiteral("Replace All"));
    EXPECT_EQ(question.Buttons, TVnMsgButton::Yes | TVnMsgButton::No);
    const QStringList after[] = {{"Eine Mieze", "Hund", "Zwei Miezen", "Alte Mieze"},
                                 {"Miezenfutter", "Vogel", "Gesperrte Katze"}};
    const QStringList before[] = {{"Eine Katze", "Hund", "Zwei Katzen", "Alte Katze"},
                                  {"Katzenfutter", "Vogel", "Gesperrte Katze"}};
    for (int target = 0; target < 2; ++target)
      for (int row = 0; row < after[target].size(); ++row)
        EXPECT_EQ(Translation(target, row), (yes ? after : before)[target][row]) << target << row;
    EXPECT_EQ(FData->Project().Modified(), yes);
    EXPECT_EQ(FData->Project().GetHistoryStatus(0), yes);
    if (!yes) {
      EXPECT_EQ(Messages().size(), 1);
      EXPECT_TRUE(form.isVisible());
      continue;
    }
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[1].Text, QStringLiteral("Search finished, 4 strings replaced."));
    EXPECT_EQ(Messages()[1].Caption, QStringLiteral("Replace text"));
    EXPECT_FALSE(form.isVisible());
    // Everything Replace All held is given back.
    EXPECT_TRUE(FData->ImporterManager().AllEnabled());
    EXPECT_TRUE(FData->TMManager().AllEnabled());
    EXPECT_TRUE(Controls().FindBox->isEnabled());
    EXPECT_TRUE(Controls().FindNext->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST_F(VnFindTextFormTest, CancelStopsReplaceAllAndKeepsTheRowsAlreadyReplaced) {
  ShowProject();
  TVnFindTextForm &form = Open(TMode::Replace);
  form.YieldIntervalMs = 0; // the window's events run before every row
  Fill(QStringLiteral("Katze"), TVnFindDirection::All, QStringLiteral("Mieze"));
  FMessages.Answer(TVnMsgButton::Yes);
  // Cancel is pressed at the third row the run reads: after a0 was replaced.
  std::function<void(int)> pressLater = [&](int rows) {
    QTimer::singleShot(0, &form, [&, rows] {
      if (rows > 1)
        pressLater(rows - 1);
      else
        Controls().Cancel->click();
    });
  };
  pressLater(3);
  Controls().FindNext->click();
  EXPECT_EQ(Translation(0, 0), QStringLiteral("Eine Mieze"));
  EXPECT_EQ(Translation(0, 2), QStringLiteral("Zwei Katzen"));
  EXPECT_EQ(Translation(1, 0), QStringLiteral("Katzenfutter"));
  EXPECT_EQ(ShownTexts().mid(1), QStringList{QStringLiteral("Search finished, 1 strings replaced.")});
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(FData->ImporterManager().AllEnabled());
  EXPECT_TRUE(Controls().Find->isEnabled());
}

TEST_F(VnFindTextFormTest, ReplaceAllGivesEverythingBackWhenAWriteFails) {
  // A translation stored without a language id is read while no language is
  // active; writing it back then fails.
  ShowProject("<target><options><filename>a.rc</filename></options><stringdata><row name=\"a0\">"
              "<native>&quot;Cat&quot;</native><lang>&quot;Katze&quot;</lang></row></stringdata></target>",
              "<languages/>");
  TVnFindTextForm &form = Open(TMode::Replace);
  Fill(QStringLiteral("Katze"), TVnFindDirection::All, QStringLiteral("Mieze"));
  FMessages.Answer(TVnMsgButton::Yes);
  Controls().FindNext->click();
  ASSERT_EQ(Messages().size(), 2);
  EXPECT_EQ(Messages()[1].Type, TVnMsgType::Error);
  EXPECT_TRUE(Messages()[1].Text.contains(QLatin1String("No project language is active")));
  EXPECT_TRUE(FData->ImporterManager().AllEnabled());
  EXPECT_TRUE(FData->TMManager().AllEnabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  for (QWidget *control : std::initializer_list<QWidget *>{
           Controls().FindBox, Controls().ReplaceBox, Controls().Find, Controls().FindNext, Controls().Help,
           Controls().CaseSensitive, Controls().Direction})
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  // The window takes input again.
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                    Grid().visualRect(Grid().Model().index(0, rfNative)).center());
  EXPECT_EQ(Grid().FocusedRow(), 0);
  EXPECT_TRUE(form.isVisible()); // the failure ended the run before its close
}

TEST_F(VnFindTextFormTest, TheSameTextForFindAndReplaceIsRefused) {
  const struct {
    bool CaseSensitive;
    bool ReplaceAll;
    bool Refused;
  } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.CaseSensitive << c.ReplaceAll);
    ShowProject();
    Focus(0);
    Open(TMode::Replace);
    Fill(QStringLiteral("Katze"), TVnFindDirection::Down, QStringLiteral("katze"));
    Controls().CaseSensitive->setChecked(c.CaseSensitive);
    (c.ReplaceAll ? Controls().FindNext : Controls().Find)->click();
    if (c.Refused) {
      ASSERT_EQ(Messages().size(), 1);
      EXPECT_EQ(Messages()[0].Text, QStringLiteral("Text for find is the same as text for replace!"));
      EXPECT_EQ(Messages()[0].Caption, QStringLiteral("Error"));
      EXPECT_EQ(Messages()[0].Type, TVnMsgType::Warning);
    }
    EXPECT_EQ(Translation(0, 0), c.Refused ? QStringLiteral("Eine Katze") : QStringLiteral("Eine katze"));
    EXPECT_EQ(FData->Project().Modified(), !c.Refused);
  }
}

TEST_F(VnFindTextFormTest, ButtonsAndTheFindNextCommandFollowTheTextsOptionsAndMode) {
  ShowProject();
  Focus(0);
  EXPECT_TRUE(Command("aEditSearch")->isEnabled());
  EXPECT_TRUE(Command("aEditReplace")->isEnabled());
  EXPECT_FALSE(Command("aEditFindNext")->isEnabled());
  TVnFindTextForm &form = Open(TMode::Find);
  const auto &c = Controls();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Find text"));
  EXPECT_FALSE(c.ReplaceBox->isVisible());
  EXPECT_TRUE(c.AllColumns->isVisible());
  EXPECT_TRUE(c.AllColumns->isChecked());
  const auto state = [&] {
    return std::make_tuple(c.Find->isEnabled(), c.FindNext->isEnabled(),
                           Command("aEditFindNext")->isEnabled());
  };
  using S = std::tuple<bool, bool, bool>;
  EXPECT_EQ(state(), S(false, false, false)); // no text
  Fill(QStringLiteral("cat"), TVnFindDirection::Down);
  EXPECT_EQ(state(), S(true, false, false)); // nothing found yet
  c.Find->click();
  EXPECT_EQ(state(), S(true, true, true));
  c.WholeWord->setChecked(true); // an option change forgets the match
  EXPECT_EQ(state(), S(true, false, false));
  c.WholeString->setChecked(true);
  EXPECT_FALSE(c.WholeWord->isChecked()); // the two exclude each other
  c.WholeString->setChecked(false);
  c.Incremental->setChecked(true);
  EXPECT_EQ(state(), S(false, false, false));
  c.Incremental->setChecked(false);

  // Replace mode: both texts are needed, and Find Next is not the command's.
  Open(TMode::Replace);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Replace text"));
  EXPECT_EQ(c.Find->text(), QStringLiteral("Replace"));
  EXPECT_EQ(c.FindNext->text(), QStringLiteral("Replace All"));
  EXPECT_TRUE(c.ReplaceBox->isVisible());
  EXPECT_FALSE(c.AllColumns->isVisible());
  EXPECT_FALSE(c.AllColumns->isChecked());
  Fill(QStringLiteral("cat"), TVnFindDirection::Down, QString());
  EXPECT_EQ(state(), S(false, false, false));
  c.ReplaceBox->setEditText(QStringLiteral("dog"));
  EXPECT_EQ(state(), S(true, true, false));

  // Without rows in the grid there is nothing to find.
  Grid().Model().FilterConfig().SetFilter(QStringLiteral("nothing like this"));
  EXPECT_FALSE(Command("aEditSearch")->isEnabled());
  EXPECT_FALSE(Command("aEditReplace")->isEnabled());
}

TEST_F(VnFindTextFormTest, TypingDuringAnIncrementalSearchStopsItAndSearchesTheNewTextAfter) {
  ShowProject();
  Focus(0);
  TVnFindTextForm &form = Open(TMode::Find);
  form.YieldIntervalMs = 0; // the window's events run before every row
  Fill(QString(), TVnFindDirection::All);
  Controls().Incremental->setChecked(true);
  // "Gesperrte" is in the last row of the last target only; the key arrives
  // while that search walks the first target.
  int typed = 0;
  QTimer::singleShot(0, &form, [&] {
    ++typed;
    Controls().FindBox->setEditText(QStringLiteral("Hund"));
  });
  Controls().FindBox->setEditText(QStringLiteral("Gesperrte"));
  EXPECT_EQ(typed, 1);
  EXPECT_EQ(Controls().FindBox->currentText(), QStringLiteral("Hund"));
  EXPECT_EQ(form.LastFound(), (TVnRowPlace{0, 1}));
  EXPECT_EQ(FData->Project().Targets().ItemIndex(), 0);
  EXPECT_EQ(Focused(), (TVnRowPlace{0, 1}));
  EXPECT_TRUE(Messages().isEmpty()); // incremental search shows no message
  EXPECT_FALSE(Controls().Find->isEnabled());
  EXPECT_TRUE(Controls().FindNext->isEnabled());
  // Typing on keeps the match the text still has.
  Controls().FindBox->setEditText(QStringLiteral("Hun"));
  EXPECT_EQ(form.LastFound(), (TVnRowPlace{0, 1}));
}

TEST_F(VnFindTextFormTest, HistoriesComeFromTheConfigurationAndGoBackAtTheClose) {
  ShowProject();
  FData->Config().Dialogs().SetFindItems({QStringLiteral("Dog"), QStringLiteral("Bird")});
  FData->Config().Dialogs().SetReplaceItems({QStringLiteral("Hund")});
  TVnFindTextForm &form = Open(TMode::Find);
  EXPECT_EQ(Controls().FindBox->currentText(), QStringLiteral("Dog"));
  Fill(QStringLiteral("cat"), TVnFindDirection::All);
  Controls().Find->click(); // closes
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(FData->Config().Dialogs().GetFindItems(),
            (QStringList{QStringLiteral("cat"), QStringLiteral("Dog"), QStringLiteral("Bird")}));
  // A history already holding the text (in any case) keeps its order.
  Open(TMode::Find);
  Fill(QStringLiteral("BIRD"), TVnFindDirection::All);
  Controls().Find->click();
  EXPECT_EQ(FData->Config().Dialogs().GetFindItems().size(), 3);
  // The replace history, not shown in find mode, is not lost.
  EXPECT_EQ(FData->Config().Dialogs().GetReplaceItems(), QStringList{QStringLiteral("Hund")});
  // Escape closes the dialog, which stores both histories.
  Open(TMode::Replace);
  Fill(QStringLiteral("Vogel"), TVnFindDirection::Down, QStringLiteral("Hahn"));
  Controls().Find->click(); // Replace keeps the dialog open
  FData->Config().Dialogs().SetReplaceItems({});
  QTest::keyClick(Controls().FindBox, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(FData->Config().Dialogs().GetReplaceItems(),
            (QStringList{QStringLiteral("Hahn"), QStringLiteral("Hund")}));
}

TEST_F(VnFindTextFormTest, UndoTakesBackAReplacement) {
  TMainForm &window = ShowProject();
  Focus(0);
  TVnFindTextForm &form = Open(TMode::Find);
  Fill(QStringLiteral("Zwei"), TVnFindDirection::Down);
  Controls().Find->click();
  EXPECT_EQ(Focused(), (TVnRowPlace{0, 2}));
  Open(TMode::Replace);
  Fill(QStringLiteral("Katzen"), TVnFindDirection::Down, QStringLiteral("Hunde"));
  Controls().Find->click();
  EXPECT_EQ(Translation(0, 2), QStringLiteral("Zwei Hunde"));
  // The grid shows the new text, and so does the translation editor.
  EXPECT_EQ(
      Grid().Model().data(Grid().Model().index(Grid().currentIndex().row(), rfTranslation), Qt::DisplayRole),
      QStringLiteral("Zwei Hunde"));
  form.close();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Grid().setFocus();
  ASSERT_TRUE(Grid().hasFocus());
  QAction *undo = Command("aEditUndo");
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(Translation(0, 2), QStringLiteral("Zwei Katzen"));
}

} // namespace
