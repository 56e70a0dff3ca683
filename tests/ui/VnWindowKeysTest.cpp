/*
 * Drives the shown main window with key clicks to test its keyboard handling. The tests cover row
 * moves from the grid and from the translation editor, Esc between the grid and the translation
 * area, and hidden commands reached by key only while enabled. They also cover Alt+F12 between
 * string and custom data in the tree, the message for a missing tutorial, and Ctrl+Tab through tab
 * pages. The fixture opens a 30-row project in an active window with row 5 focused, so each case
 * starts from a known row and focus.
 */
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"
#include "ui/shell/VnWindowKeys.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>

namespace {

class VnWindowKeysTest : public VnUiTest {
protected:
  void SetUp() override {
    // Start gives a data module whose configuration has prompting and project logging off, so
    // opening projects here never asks anything.
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->resize(1000, 700);
    FWindow->show();
    QByteArray rows;
    // Makes rows r0 to r29 with native texts "n0" to "n29", enough that Alt+PageDown from row 5
    // lands on row 25 inside the project.
    for (int row = 0; row < 30; ++row)
      rows += "<row name=\"r" + QByteArray::number(row) + "\"><native>&quot;n" + QByteArray::number(row) +
              "&quot;</native></row>";
    ASSERT_TRUE(FData->OpenProject(WriteRows(QStringLiteral("p.v7p"), rows)));
    FWindow->activateWindow();
    // Key clicks reach focused widgets only in the active window, so the tests wait until the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    Grid().FocusRow(5);
    Grid().setFocus();
  }
  void TearDown() override { FWindow.reset(); }

  TVnGridVST &Grid() const { return *FWindow->Grid(); }
  QWidget *Translation() const { return FWindow->findChild<QWidget *>(QStringLiteral("TranslationEdit")); }
  // The grid's current model row, the value the row keys move.
  int Line() const { return Grid().currentIndex().row(); }

  std::unique_ptr<TMainForm> FWindow;
};

TEST_F(VnWindowKeysTest, RowKeysMoveFromTheGridAndFromTheTranslationEditorOnce) {
  const struct {
    bool FromEditor;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Moved;
  } cases[] = {
      {false, Qt::Key_Down, Qt::AltModifier, 1},
      {false, Qt::Key_Up, Qt::AltModifier, -1},
      {false, Qt::Key_Down, Qt::ControlModifier, 1},
      {false, Qt::Key_Up, Qt::ControlModifier, -1},
      {false, Qt::Key_PageDown, Qt::AltModifier, 20},
      {false, Qt::Key_PageUp, Qt::AltModifier, -5}, // kept in the grid
      {true, Qt::Key_Down, Qt::ControlModifier, 1},
      {true, Qt::Key_Up, Qt::ControlModifier, -1},
      {true, Qt::Key_Down, Qt::AltModifier, 1},
      {true, Qt::Key_PageDown, Qt::AltModifier, 20},
  };
  for (const auto &c : cases) {
    // Each case restarts at row 5 so that Moved is measured from the same line.
    Grid().FocusRow(5);
    QWidget *target = c.FromEditor ? Translation() : static_cast<QWidget *>(&Grid());
    target->setFocus();
    ASSERT_TRUE(target->hasFocus());
    // One click must move by exactly Moved, so a key that both the editor and the grid acted on
    // would show up as a double move.
    QTest::keyClick(target, c.Key, c.Modifiers);
    EXPECT_EQ(Line(), 5 + c.Moved) << "key " << c.Key << " from " << (c.FromEditor ? "editor" : "grid");
  }
}

TEST_F(VnWindowKeysTest, EscMovesBetweenTheGridAndTheTranslationArea) {
  // Esc from the grid focuses TranslationEdit, and Esc from there returns to the grid.
  QTest::keyClick(&Grid(), Qt::Key_Escape);
  EXPECT_TRUE(Translation()->hasFocus());
  QTest::keyClick(Translation(), Qt::Key_Escape);
  EXPECT_TRUE(Grid().hasFocus());
  // Another field of the translation area goes back to the grid too.
  QWidget *comment = FWindow->findChild<QWidget *>(QStringLiteral("RowCommentEdit"));
  comment->setFocus();
  QTest::keyClick(comment, Qt::Key_Escape);
  EXPECT_TRUE(Grid().hasFocus());
}

TEST_F(VnWindowKeysTest, AHiddenCommandRunsFromItsKeyOnlyWhileEnabled) {
  TVnCommandList &commands = FData->Commands();
  const struct {
    const char *Command;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Runs; // in this project, which has a target and an active language
  } cases[] = {
      {"aProjectScanAll", Qt::Key_F7, Qt::ControlModifier, true},
      {"aProjectBuildAll", Qt::Key_F8, Qt::ControlModifier, true},
      {"aProjectValidate", Qt::Key_F6, Qt::NoModifier, true},
      {"aProjectValidateCorrect", Qt::Key_F6, Qt::ControlModifier, true},
      {"aBatchCopy", Qt::Key_F11, Qt::NoModifier, false},
  };
  for (const auto &c : cases) {
    QAction *command = commands.Action(QLatin1String(c.Command));
    // Each command is hidden, yet an object of its name is among the window's children, and the
    // key still reaches it.
    ASSERT_FALSE(command->isVisible()) << c.Command;
    EXPECT_NE(FWindow->findChild<QObject *>(QLatin1String(c.Command)), nullptr) << c.Command;
    EXPECT_EQ(commands.Available(QLatin1String(c.Command)), c.Runs) << c.Command;
    // Only whether the command runs matters here, not a scan or build.
    QObject::disconnect(command, &QAction::triggered, nullptr, nullptr);
    int runs = 0;
    const auto counting = QObject::connect(command, &QAction::triggered, [&] { ++runs; });
    QTest::keyClick(&Grid(), c.Key, c.Modifiers);
    QObject::disconnect(counting);
    EXPECT_EQ(runs, c.Runs ? 1 : 0) << c.Command;
  }
  // Without targets Scan All is not available and its key does nothing.
  TVnCommandState noTargets;
  noTargets.Opened = true;
  commands.ApplyRules(noTargets);
  QAction *scanAll = commands.Action(QStringLiteral("aProjectScanAll"));
  int runs = 0;
  QObject::connect(scanAll, &QAction::triggered, [&] { ++runs; });
  QTest::keyClick(&Grid(), Qt::Key_F7, Qt::ControlModifier);
  EXPECT_EQ(runs, 0);
}

TEST_F(VnWindowKeysTest, AltF12SwitchesTheTreeBetweenTheStringAndCustomDataOfTheFocusedRow) {
  const QString path = Path(QStringLiteral("groups.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(
      path, "<xml><targets><target><options><filename>a.rc</filename></options><stringdata>"
            "<row name=\"Dlg.Button1\"><native>&quot;OK&quot;</native></row></stringdata><customdata>"
            "<row name=\"Dlg.Button1\"><native>&quot;x&quot;</native></row></customdata></target></targets>"
            "<languages active=\"0\"><language>de</language></languages></xml>"));
  ASSERT_TRUE(FData->OpenProject(path));
  TVnTargetsVST &tree = *FWindow->Tree();
  // Focuses the string data node "Dlg" and its row Dlg.Button1. Alt+F12 must then reach the custom
  // data node {0, 2, "Dlg.Button1"} of the same row.
  tree.FocusNode({0, 1, QStringLiteral("Dlg")});
  Grid().FocusRow(0);
  Grid().setFocus();
  QTest::keyClick(&Grid(), Qt::Key_F12, Qt::AltModifier);
  EXPECT_EQ(tree.Model().NodeRef(tree.currentIndex()), (TVnTreeNodeRef{0, 2, QStringLiteral("Dlg.Button1")}));
  // Back from a custom data group: its node of the string data.
  tree.FocusNode({0, 2, QStringLiteral("Dlg")});
  Grid().setFocus();
  QTest::keyClick(&Grid(), Qt::Key_F12, Qt::AltModifier);
  EXPECT_EQ(tree.Model().NodeRef(tree.currentIndex()), (TVnTreeNodeRef{0, 1, QStringLiteral("Dlg")}));
}

TEST_F(VnWindowKeysTest, TheTutorialSaysWhenItIsNotInstalled) {
  // The test relies on the tutorial file being absent, so that triggering the command shows the
  // message.
  ASSERT_FALSE(QFileInfo::exists(VnTutorialFileName()));
  FData->Commands().Action(QStringLiteral("aHelpTutorial"))->trigger();
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown().first().Text, QStringLiteral("The tutorial is not installed."));
}

// NextPage works from a widget inside a QTabWidget and moves that control to its next page,
// wrapping from the last page to the first. A null widget does nothing.
TEST(VnWindowKeys, CtrlTabShowsTheNextPageOfTheNearestTabControl) {
  QTabWidget pages;
  auto *first = new QWidget;
  pages.addTab(first, QStringLiteral("1"));
  pages.addTab(new QWidget, QStringLiteral("2"));
  TVnWindowKeys::NextPage(first);
  EXPECT_EQ(pages.currentIndex(), 1);
  TVnWindowKeys::NextPage(first);
  EXPECT_EQ(pages.currentIndex(), 0); // wraps
  TVnWindowKeys::NextPage(nullptr);   // no focus: nothing to do
}

} // namespace
