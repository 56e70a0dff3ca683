/*
 * Drives the project tree view and the grid view together over one project, after VnConnectViews
 * has linked them. Choosing a tree node sets the project's current target and the grid model's
 * context prefix. Target changes made on the project flow back to both views. The tests also cover
 * switching between data groups, toggling target flags and the progress column option. They also
 * check grid keyboard handling through TVnGridVSTUI with a bound translation editor.
 */
#include "ui/tree/VnTargetsVST.h"

#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridVSTUI.h"
#include "ui/shell/VnViewWiring.h"
#include "ui/tree/VnTargetsModel.h"

#include "config/VnConfiguration.h"

#include "VnGridProjectFixture.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class VnTargetsVSTTest : public ::testing::Test {
protected:
  void SetUp() override {
    VnLoadTestProject(FProject, VnTestTargetXml("a.rc",
                                                {{"Dlg.Button1", "OK"}, {"Dlg.Label", "Name"}, {"Main.Title", "T"}},
                                                {{"Dlg.Button1.Data", "d"}, {"Other.X", "x"}}) +
                                    VnTestTargetXml("b.rc", {{"Dlg.Other", "o"}}));
    VnConnectViews(FTree, FGrid);
    FGridModel.RefreshView();
    FTreeModel.RefreshView();
  }

  // Members are built in declaration order: the temporary directory holds the configuration file,
  // the project exists before the models that read it, and the models exist before the views built
  // over them.
  QTemporaryDir FDir;
  TVnConfiguration FConfig{FDir.filePath(QStringLiteral("c.vno"))};
  TVnV7Project FProject;
  TVnGridModel FGridModel{FProject};
  TVnTargetsModel FTreeModel{FProject};
  TVnGridVST FGrid{FGridModel, FConfig};
  TVnTargetsVST FTree{FTreeModel, FConfig};
};

TEST_F(VnTargetsVSTTest, ChoosingNodesNarrowsTheGridAndSwitchesTargets) {
  // Before any choice the current tree node is a string-data node.
  EXPECT_EQ(FTreeModel.Kind(FTree.currentIndex()), TVnTargetsModel::nkStringData);
  FTree.FocusNode({0, 1, "Dlg"});
  EXPECT_EQ(FGridModel.ContextPrefix(), QStringLiteral("Dlg"));
  // "Dlg" narrows a.rc's three strings to Dlg.Button1 and Dlg.Label; b.rc's target node drops the
  // prefix and leaves its one string; "All strings" sets target -1 and shows 3 + 1 rows.
  EXPECT_EQ(FGridModel.rowCount(), 2);
  FTree.FocusNode({1, 0, ""});
  EXPECT_EQ(FProject.Targets().ItemIndex(), 1);
  EXPECT_EQ(FGridModel.ContextPrefix(), QString());
  EXPECT_EQ(FGridModel.rowCount(), 1);
  FTree.FocusNode({-1, 0, ""});
  EXPECT_EQ(FProject.Targets().ItemIndex(), -1);
  EXPECT_EQ(FGridModel.rowCount(), 4);
  // A change of target made elsewhere moves the tree's focus along.
  FProject.Targets().SetItemIndex(0);
  EXPECT_EQ(FTreeModel.TargetOf(FTree.currentIndex()), 0);

  // ... and the grid with it: a group chosen before no longer narrows it.
  FTree.FocusNode({0, 1, "Main"});
  ASSERT_EQ(FGridModel.rowCount(), 1);
  FProject.Targets().SetItemIndex(1);
  EXPECT_EQ(FGridModel.ContextPrefix(), QString());
  EXPECT_EQ(FGridModel.rowCount(), 1);
  FTree.FocusNode({0, 1, "Main"});
  // Loading another project also clears the "Main" prefix, so both of c.rc's rows show.
  VnLoadTestProject(FProject, VnTestTargetXml("c.rc", {{"Dlg.A", "a"}, {"Dlg.B", "b"}})); // another project
  EXPECT_EQ(FGridModel.ContextPrefix(), QString());
  EXPECT_EQ(FGridModel.rowCount(), 2);
}

// Trace: from string-data "Dlg" with Dlg.Button1 focused, the switch lands on custom data's
// "Dlg.Button1". From custom "Other.X" string data has no match, so the call returns false. From
// custom "Dlg" it lands on string data's "Dlg".
TEST_F(VnTargetsVSTTest, SwitchDataGroupFindsTheMatchingNodeOfTheOtherGroup) {
  FTree.FocusNode({0, 1, "Dlg"});
  FGrid.FocusRow(0); // "Dlg.Button1"
  const QString focused = FProject.GetRowValue(FGrid.FocusedRow(), rfName);
  ASSERT_TRUE(FTree.SwitchDataGroup(focused));
  EXPECT_EQ(FTreeModel.NodeRef(FTree.currentIndex()), (TVnTreeNodeRef{0, 2, "Dlg.Button1"}));
  FTree.FocusNode({0, 2, "Other.X"});
  EXPECT_FALSE(FTree.SwitchDataGroup(focused)); // string data has no group "Other.X"
  FTree.FocusNode({0, 2, "Dlg"});
  ASSERT_TRUE(FTree.SwitchDataGroup(focused));
  EXPECT_EQ(FTreeModel.NodeRef(FTree.currentIndex()), (TVnTreeNodeRef{0, 1, "Dlg"}));
}

TEST_F(VnTargetsVSTTest, TargetFlagsToggleForTheSelectedTarget) {
  QSignalSpy changed(&FTree, &TVnTargetsVST::ViewChanged);
  FTree.FocusNode({1, 0, ""});
  // Clearing after FocusNode leaves only the signals caused by the toggles.
  changed.clear();
  // Flag 1 toggles Enabled of the current target and flag 2 its Visible; b.rc is made current
  // again before the second toggle so both act on the same target.
  FTree.ToggleTargetFlags(1);
  EXPECT_FALSE(FProject.GetTargetInfo(1).Enabled);
  EXPECT_EQ(FTreeModel.rowCount(FTreeModel.TargetIndex(1)), 0);
  EXPECT_EQ(changed.count(), 1);
  FTree.setCurrentIndex(FTreeModel.TargetIndex(1));
  FTree.ToggleTargetFlags(2);
  EXPECT_FALSE(FProject.GetTargetInfo(1).Visible);
  EXPECT_TRUE(FTree.isRowHidden(1, QModelIndex()));
  EXPECT_EQ(changed.count(), 1); // visibility alone changes no view
}

TEST_F(VnTargetsVSTTest, ProgressColumnShowsWithItsHeaderAndStaysSo) {
  // Hiding the progress column hides the header too and writes false to the tree options;
  // ReadOptions then takes the stored true back.
  FTree.ShowProgress(false);
  EXPECT_TRUE(FTree.isHeaderHidden());
  EXPECT_FALSE(FConfig.Tree().GetBool(TVnConfigBoolKey::ShowProgress));
  FConfig.Tree().SetBool(TVnConfigBoolKey::ShowProgress, true);
  FTree.ReadOptions();
  EXPECT_TRUE(FTree.ProgressShown());
  FTree.ShowProgress(true);
  EXPECT_TRUE(FTree.ProgressShown());
  EXPECT_FALSE(FTree.isHeaderHidden());
}

TEST_F(VnTargetsVSTTest, GridKeysSortingAndTypingWithoutALanguage) {
  TVnGridVSTUI ui(FGrid);
  TVnRichEdit translation;
  ui.Bind({.Translation = &translation});
  FTree.FocusNode({0, 1, ""});
  FGrid.FocusRow(1);
  // Ctrl+End from row 1 moves to the last row and the selection follows; Ctrl+Home goes back to
  // the first.
  QTest::keyClick(&FGrid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(FGrid.currentIndex().row(), 2);
  EXPECT_EQ(FGrid.SelectedRows(), QList<int>{2});
  QTest::keyClick(&FGrid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(FGrid.currentIndex().row(), 0);
  // Header double-clicks: ascending, descending, project order.
  const QStringList orders[] = {{"Dlg.Button1", "Dlg.Label", "Main.Title"},
                                {"Main.Title", "Dlg.Label", "Dlg.Button1"},
                                {"Dlg.Button1", "Dlg.Label", "Main.Title"}};
  for (const QStringList &order : orders) {
    // Each double-click on the name header advances the cycle of ascending, descending and project
    // order; after the third, SortColumn is -1.
    emit FGrid.header()->sectionDoubleClicked(rfName);
    QStringList shown;
    for (int i = 0; i < FGridModel.rowCount(); ++i)
      shown << FGridModel.index(i, rfName).data().toString();
    EXPECT_EQ(shown, order);
  }
  EXPECT_EQ(FGridModel.SortColumn(), -1);
  // With no active language typing asks for one instead of editing.
  int asked = 0;
  FGrid.OnLanguageRequest = [&] { ++asked; };
  // Index 1 goes before index 0 so the second call still names an existing language.
  FProject.Languages().Delete(1);
  FProject.Languages().Delete(0);
  FGrid.FocusRow(0);
  // With no language left the key calls OnLanguageRequest once and the editor stays empty.
  QTest::keyClicks(&FGrid, QStringLiteral("x"));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(translation.toPlainText().isEmpty());
}

TEST_F(VnTargetsVSTTest, TheTranslationEditorMovesBetweenRows) {
  TVnGridVSTUI ui(FGrid);
  TVnRichEdit translation;
  ui.Bind({.Translation = &translation});
  FTree.FocusNode({0, 1, ""});
  FGrid.FocusRow(0);
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Simple;
    int Row;
  } cases[] = {
      {Qt::Key_PageDown, Qt::ControlModifier, false, 2}, {Qt::Key_PageUp, Qt::ControlModifier, false, 0},
      {Qt::Key_End, Qt::ControlModifier, false, 2},      {Qt::Key_Home, Qt::ControlModifier, false, 0},
      {Qt::Key_Down, Qt::ControlModifier, false, 1},     {Qt::Key_Down, Qt::NoModifier, false, 1},
      {Qt::Key_Down, Qt::NoModifier, true, 2},           {Qt::Key_Up, Qt::NoModifier, true, 1},
      {Qt::Key_Down, Qt::AltModifier, false, 2},         {Qt::Key_Up, Qt::AltModifier, false, 1},
  };
  // Cases run in sequence, each from the row the previous one left. Ctrl with PageDown or End
  // reaches the last row, Ctrl with PageUp or Home the first, and Ctrl+Down moves one row. Plain
  // Down moves only while SimpleNavigation is on, and Alt with Up or Down moves either way.
  for (const auto &c : cases) {
    FConfig.Grid().SetBool(TVnConfigBoolKey::SimpleNavigation, c.Simple);
    QTest::keyClick(&translation, c.Key, c.Modifiers);
    EXPECT_EQ(FGrid.currentIndex().row(), c.Row) << c.Key;
  }
}

} // namespace
