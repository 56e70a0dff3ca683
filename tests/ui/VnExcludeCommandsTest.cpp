/*
 * Tests excluding rows. It covers the grid row menu's Exclude submenu, the tree's exclude menu,
 * the exclude manager dialog, and saving and loading rule files. Rules are <exclude> elements in
 * the project's exclude section. RulesOf flattens them and RowNames lists the string rows left, so
 * each step can be checked against both. With apply-immediately on, adding a rule removes matching
 * rows at once. Undo, given through the grid's focus, restores the rows and removes the rule.
 * VnExcludeManagerFormTest drives the dialog on its own over preset rules. The dialog edits a copy
 * (Copy()), and the project changes only on OK.
 */
#include "VnGridProjectFixture.h"
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/exclude/VnExcludeCommands.h"
#include "ui/exclude/VnExcludeManagerForm.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridRowMenu.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "tools/VnExcludeRules.h"

#include "core/VnXml.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Two targets; "Grp.*" is a group of the first; "one" and "ONE" differ by case.
const QByteArray kExcludeTargets =
    VnTestTargetXml("a.rc",
                    {{"A1", "one"}, {"Grp.R1", "in group"}, {"Grp.R2", "also in group"}, {"A2", "two"}},
                    {{"C1", "one"}}) +
    VnTestTargetXml("sub/b.rc", {{"B1", "ONE"}, {"B2", "bee"}});

// The project's rules as "type:global:filename:wildcard:text".
QString RulesOf(TVnV7Project &project) {
  QStringList rules;
  // For example, a global native rule with text "bee" and no file or wildcard gives
  // "native:True:::bee".
  for (pugi::xml_node rule : project.Sections(QStringLiteral("exclude")).Container().children("exclude"))
    rules << VnXmlAttr(rule, "type") + ':' + VnXmlAttr(rule, "global") + ':' + VnXmlAttr(rule, "filename") +
                 ':' + VnXmlAttr(rule, "wildcard") + ':' + VnXmlText(rule);
  return rules.join(' ');
}

// Every string row's name, all targets, in document order.
QString RowNames(TVnV7Project &project) {
  // Gives "A1 Grp.R1 Grp.R2 A2 B1 B2" for the untouched project. C1 is not a string row, so it
  // never appears.
  QStringList rows;
  for (pugi::xml_node target : project.Root().child("targets").children("target"))
    for (pugi::xml_node row : target.child("stringdata").children("row"))
      rows << VnXmlAttr(row, "name");
  return rows.join(' ');
}

class VnExcludeWindow : public VnUiTest {
protected:
  // Writes p.v7p with both targets, German as the active language, and `extra` (for instance an
  // excludes section) at the end of the root.
  TMainForm &ShowProject(const QByteArray &extra = {}) {
    const QString path = Path(QStringLiteral("p.v7p"));
    EXPECT_TRUE(
        VnTestWriteBytes(path, "<xml><targets>" + kExcludeTargets +
                                   "</targets><languages active=\"0\"><language>de</language></languages>" +
                                   extra + "</xml>"));
    // Each call builds a new window, so loops reset FWindow and call Stop before calling this
    // again.
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->show();
    EXPECT_TRUE(FData->OpenProject(path));
    return *FWindow;
  }
  /// Makes target `target` current through the tree (-1: all targets).
  void ShowTarget(int target) {
    TVnTargetsVST &tree = *FWindow->Tree();
    tree.setCurrentIndex(tree.Model().TargetIndex(target));
  }
  /// Focuses the grid line of the row named `name`.
  void FocusRow(const QString &name) {
    TVnGridVST &grid = *FWindow->Grid();
    // Grid lines are mapped to project rows through ProjectRow, and the name is read from the
    // project row.
    for (int line = 0; line < grid.Model().rowCount(); ++line)
      if (FData->Project().GetRowValue(grid.Model().ProjectRow(line), rfName) == name) {
        grid.FocusRow(line);
        return;
      }
    ADD_FAILURE() << "no line for " << name.toStdString();
  }
  /// Undo as the user gives it: the grid has the focus, so the project's history answers.
  void Undo() {
    // Focusing the grid in the active window routes the undo command to the project's history.
    // UpdateCommands refreshes availability before it is checked.
    QApplication::setActiveWindow(FWindow.get());
    FWindow->Grid()->setFocus();
    FData->UpdateCommands();
    ASSERT_TRUE(FData->Commands().Available(QStringLiteral("aEditUndo")));
    FData->Commands().Action(QStringLiteral("aEditUndo"))->trigger();
  }
  QMenu *ExcludeMenu() { return FWindow->RowMenu()->findChild<QMenu *>(QStringLiteral("ExcludeMenu")); }
  // Finds a submenu item by object name and records a failure when there is none.
  QAction *MenuItem(const char *name) {
    for (QAction *action : ExcludeMenu()->actions())
      if (action->objectName() == QLatin1String(name))
        return action;
    ADD_FAILURE() << "no item " << name;
    return nullptr;
  }

  std::unique_ptr<TMainForm> FWindow;
};

TEST_F(VnExcludeWindow, TheRowMenuOffersExcludeByNativeTextApplyImmediatelyAndFiles) {
  ShowProject();
  QMenu *menu = ExcludeMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("Exclude"));
  QStringList items;
  for (QAction *action : menu->actions())
    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(items.join('|'),
            QStringLiteral("Exclude by Native Text|-|Apply Excludes Immediately|-|Save...|Load..."));
  EXPECT_TRUE(MenuItem("ApplyExcludesImmediately")->isChecked());
  EXPECT_TRUE(FData->Commands().Available(QStringLiteral("aProjectExclude")));
  EXPECT_TRUE(FData->Commands().Available(QStringLiteral("aProjectExcludeLoad")));
}

TEST_F(VnExcludeWindow, ExcludeByNativeTextRemovesTheRowsAndUndoBringsThemBack) {
  const struct {
    // Target 0 is a.rc and target 1 is b.rc.
    int target;         // the current one (-1: all targets)
    const char *select; // the row focused
    const char *rules;
    const char *rows;
  } cases[] = {
      // A target is current: the rule names its file; rows of other files stay.
      {0, "A1", "native:False:a.rc::one", "Grp.R1 Grp.R2 A2 B1 B2"},
      {1, "B1", "native:False:b.rc::ONE", "A1 Grp.R1 Grp.R2 A2 B2"},
      // No target current: the rule is global and takes both texts.
      {-1, "A1", "native:True:::one", "Grp.R1 Grp.R2 A2 B2"},
  };
  for (const auto &c : cases) {
    ShowProject();
    TVnV7Project &project = FData->Project();
    ShowTarget(c.target);
    FocusRow(QLatin1String(c.select));
    const QString before = RowNames(project);
    MenuItem("ExcludeByNative")->trigger();
    EXPECT_EQ(RulesOf(project), QLatin1String(c.rules)) << c.select;
    EXPECT_EQ(RowNames(project), QLatin1String(c.rows)) << c.select;
    // Focus moves to a remaining line when the focused row is removed.
    EXPECT_TRUE(FWindow->Grid()->FocusedRow() >= 0) << "a line keeps the focus";
    Undo();
    EXPECT_EQ(RowNames(project), before) << c.select;
    EXPECT_EQ(RulesOf(project), QString()) << c.select;
    // The window is destroyed before Stop so that the next case starts over.
    FWindow.reset();
    Stop();
  }
}

TEST_F(VnExcludeWindow, RulesWaitWhileApplyImmediatelyIsOffAndCheckingItAppliesThem) {
  ShowProject();
  TVnV7Project &project = FData->Project();
  ShowTarget(0);
  MenuItem("ApplyExcludesImmediately")->setChecked(false);
  FocusRow(QStringLiteral("A2"));
  // With apply-immediately off, the rule is recorded but A2 stays.
  FWindow->Excludes().ExcludeRows(TVnGridExclude::ByNative);
  EXPECT_EQ(RulesOf(project), QStringLiteral("native:False:a.rc::two"));
  EXPECT_TRUE(RowNames(project).contains(QLatin1String("A2"))) << RowNames(project).toStdString();
  // Turning the setting back on applies the waiting rule.
  MenuItem("ApplyExcludesImmediately")->setChecked(true);
  EXPECT_FALSE(RowNames(project).contains(QLatin1String("A2")));
  Undo();
  EXPECT_TRUE(RowNames(project).contains(QLatin1String("A2")));
}

TEST_F(VnExcludeWindow, TheGridItemsOfTheTableAddTheirRules) {
  const struct {
    TVnGridExclude item;
    const char *rules;
  } cases[] = {
      {TVnGridExclude::ByContext, "context:False:a.rc::A2"},
      {TVnGridExclude::Validation, "validation:False:a.rc::A2"},
      {TVnGridExclude::GlobalByContext, "context:True:a.rc::A2"},
      {TVnGridExclude::GlobalByNative, "native:True:a.rc::two"},
      {TVnGridExclude::GlobalValidation, "validation:True:a.rc::A2"},
  };
  for (const auto &c : cases) {
    ShowProject();
    ShowTarget(0);
    // Rows are left in place, since each case checks only the rule added.
    FWindow->Excludes().SetApplyImmediately(false);
    FocusRow(QStringLiteral("A2"));
    FWindow->Excludes().ExcludeRows(c.item);
    EXPECT_EQ(RulesOf(FData->Project()), QLatin1String(c.rules));
    FWindow.reset();
    Stop();
  }
}

TEST_F(VnExcludeWindow, TheTreeExcludesTheSelectedGroupInItsFileOrEverywhere) {
  for (const bool global : {false, true}) {
    ShowProject();
    TVnV7Project &project = FData->Project();
    TVnTargetsVST &tree = *FWindow->Tree();
    ShowTarget(0);
    QMenu &menu = FWindow->Excludes().TreeMenu();
    // aboutToShow is emitted by hand so the menu updates its items without popping up.
    emit menu.aboutToShow();
    EXPECT_FALSE(menu.findChild<QAction *>(QStringLiteral("ExcludeTree"))->isEnabled())
        << "a target has no group";
    // Target a.rc > String data > Grp
    const QModelIndex strings = tree.Model().index(0, 0, tree.Model().TargetIndex(0));
    QModelIndex group;
    for (int i = 0; i < tree.Model().rowCount(strings); ++i)
      if (tree.Model().data(tree.Model().index(i, 0, strings), Qt::DisplayRole).toString() ==
          QLatin1String("Grp"))
        group = tree.Model().index(i, 0, strings);
    ASSERT_TRUE(group.isValid());
    tree.setCurrentIndex(group);
    emit menu.aboutToShow();
    QAction *item = menu.findChild<QAction *>(QLatin1String(global ? "GlobalExcludeTree" : "ExcludeTree"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    // The group becomes a wildcard context rule, Grp.*, which removes both Grp rows.
    EXPECT_EQ(RulesOf(project), global ? QStringLiteral("context:True:a.rc:true:Grp.*")
                                       : QStringLiteral("context:False:a.rc:true:Grp.*"));
    EXPECT_EQ(RowNames(project), QStringLiteral("A1 A2 B1 B2"));
    // The tree's figures follow: its nodes were rebuilt from the rows left.
    int translated = 0, total = 0;
    ASSERT_TRUE(tree.Model().Counts(tree.Model().TargetIndex(0), translated, total));
    // Only A1 and A2 remain in a.rc, so its node counts 2.
    EXPECT_EQ(total, 2);
    Undo();
    EXPECT_EQ(RowNames(project), QStringLiteral("A1 Grp.R1 Grp.R2 A2 B1 B2"));
    FWindow.reset();
    Stop();
  }
}

TEST_F(VnExcludeWindow, SaveAndLoadGoThroughTheFileDialogs) {
  ShowProject(
      R"(<excludes emptynative="True"><exclude type="native" global="True">bee</exclude></excludes>)");
  TVnV7Project &project = FData->Project();
  const QString saved = Path(QStringLiteral("rules.vn7excludes"));
  FDialogs.Answer({saved});
  FData->Commands().Action(QStringLiteral("aProjectExcludeSave"))->trigger();
  ASSERT_EQ(FDialogs.Asked().size(), 1);
  EXPECT_EQ(FDialogs.Asked()[0].Filter,
            QStringLiteral("Vantria exclude settings (*.vn7excludes)|*.vn7excludes"));
  EXPECT_EQ(FDialogs.Asked()[0].DefaultExt, QStringLiteral("vn7excludes"));
  pugi::xml_document file;
  VnXmlLoadFile(file, saved);
  // The saved file's root matches the project's exclude section.
  EXPECT_TRUE(
      VnXmlSameNode(file.document_element(), project.Sections(QStringLiteral("exclude")).Container()));

  // A "contexts" file: each context becomes a global rule as it stands.
  const QString contexts = Path(QStringLiteral("c.vni"));
  ASSERT_TRUE(VnTestWriteBytes(contexts, "<contexts><c>a.rc.Grp.R1</c><c>A1</c></contexts>"));
  FDialogs.Answer({contexts});
  FData->Commands().Action(QStringLiteral("aProjectExcludeLoad"))->trigger();
  EXPECT_EQ(FDialogs.Asked().last().Filter,
            QStringLiteral("Vantria exclude settings (*.vn7excludes; *.vni)|*.vn7excludes;*.vni"));
  EXPECT_EQ(RulesOf(project),
            QStringLiteral("native:True:::bee context:True:::a.rc.Grp.R1 context:True:::A1"));
  EXPECT_EQ(RowNames(project), QStringLiteral("Grp.R1 Grp.R2 A2 B1"));

  // A file that is no XML is told; rules and rows stay.
  const QString bad = Path(QStringLiteral("bad.vni"));
  // An unclosed element, which cannot be parsed.
  ASSERT_TRUE(VnTestWriteBytes(bad, "<excludes>"));
  const QString rules = RulesOf(project), rows = RowNames(project);
  FDialogs.Answer({bad});
  FData->Commands().Action(QStringLiteral("aProjectExcludeLoad"))->trigger();
  ASSERT_FALSE(FMessages.Shown().isEmpty());
  EXPECT_EQ(FMessages.Shown().last().Type, TVnMsgType::Error);
  EXPECT_TRUE(FMessages.Shown().last().Text.contains(bad)) << FMessages.Shown().last().Text.toStdString();
  EXPECT_EQ(RulesOf(project), rules);
  EXPECT_EQ(RowNames(project), rows);
  // Undo still takes the good load back, not the failed one.
  Undo();
  // Undoing the good load brings back both A1 and B2.
  EXPECT_EQ(RowNames(project), QStringLiteral("A1 Grp.R1 Grp.R2 A2 B1 B2"));
}

TEST_F(VnExcludeWindow, TheDialogsOkAppliesItsRulesAndUndoRestores) {
  ShowProject();
  TVnV7Project &project = FData->Project();
  ShowTarget(0);
  // The flag is cleared first, so Modified afterwards shows that OK set it.
  project.SetModified(false);
  // The dialog adds a wildcard for the current file, then OK.
  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<TVnExcludeManagerForm *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->AddRule(true);
    form->findChild<QLineEdit *>(QStringLiteral("StringEdit"))->setText(QStringLiteral("*group"));
    form->accept();
  });
  FData->Commands().Action(QStringLiteral("aProjectExclude"))->trigger();
  // A wildcard rule for the current file a.rc; *group matches the native texts of both Grp rows.
  EXPECT_EQ(RulesOf(project), QStringLiteral("native:False:a.rc:true:*group"));
  EXPECT_EQ(RowNames(project), QStringLiteral("A1 A2 B1 B2"));
  EXPECT_TRUE(project.Modified());
  Undo();
  EXPECT_EQ(RowNames(project), QStringLiteral("A1 Grp.R1 Grp.R2 A2 B1 B2"));

  // Cancel changes nothing.
  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<TVnExcludeManagerForm *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->findChild<QCheckBox *>(QStringLiteral("EmptyNative"))->setChecked(true);
    form->reject();
  });
  FData->Commands().Action(QStringLiteral("aProjectExclude"))->trigger();
  // A rejected dialog leaves the project without the emptynative flag checked inside the dialog.
  EXPECT_FALSE(project.Sections(QStringLiteral("exclude")).Container().attribute("emptynative"));
}

// The dialog on its own, over a project of two targets, a.rc current.
class VnExcludeManagerFormTest : public VnUiTest {
protected:
  void SetUp() override {
    VnLoadProjectText(FProject,
                      "<xml><targets>" + kExcludeTargets +
                          "</targets><languages active=\"0\"><language>de</language></languages>"
                          "<excludes internalplaceholders=\"True\" userset=\"True\" printable=\"ab\" "
                          "unprintable=\"#9#13\">"
                          "<exclude type=\"native\" global=\"True\" filename=\"\">zeta</exclude>"
                          "<exclude type=\"native\" global=\"False\" filename=\"A.RC\">Alpha</exclude>"
                          "<exclude type=\"native\" global=\"False\" filename=\"gone.rc\">beta</exclude>"
                          "<exclude type=\"native\" wildcard=\"true\" global=\"True\">w*</exclude>"
                          "<exclude type=\"context\" global=\"True\">ctx</exclude>"
                          "</excludes></xml>");
    // Makes a.rc the current target, which new rules take as their file.
    FProject.Targets().SetItemIndex(0);
  }
  static QStringList Column(QTreeWidget &list, int column) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      texts << list.topLevelItem(i)->text(column);
    return texts;
  }
  TVnV7Project FProject;
};

TEST_F(VnExcludeManagerFormTest, ShowsTheSystemWideRulesAndWritesEachChangeAtOnce) {
  TVnExcludeManagerForm form(FProject);
  auto box = [&](const char *name) { return form.findChild<QCheckBox *>(QLatin1String(name)); };
  auto *unprintable = form.findChild<QListWidget *>(QStringLiteral("Unprintable"));
  auto *printable = form.findChild<QLineEdit *>(QStringLiteral("Printable"));
  EXPECT_FALSE(box("EmptyNative")->isChecked());
  // The dialog's checkboxes and fields start from the section's attributes.
  EXPECT_TRUE(box("Placeholders")->isChecked());
  EXPECT_TRUE(box("AllowSpace")->isEnabled());
  EXPECT_TRUE(box("UserSet")->isChecked());
  EXPECT_EQ(printable->text(), QStringLiteral("ab"));
  QStringList checked;
  for (int i = 0; i < unprintable->count(); ++i)
    if (unprintable->item(i)->checkState() == Qt::Checked)
      checked << unprintable->item(i)->text();
  EXPECT_EQ(checked, QStringList({"Tab character", "Carriage Return character (CR)"}));

  box("Placeholders")->setChecked(false);
  // AllowSpace is enabled only while Placeholders is checked.
  EXPECT_FALSE(box("AllowSpace")->isEnabled());
  EXPECT_EQ(VnXmlAttr(form.Copy(), "internalplaceholders"), QStringLiteral("False"));
  unprintable->item(0)->setCheckState(Qt::Checked); // the blank, first in list order
  // The checked codes are written in list order, so the first item's code comes before #9#13.
  EXPECT_EQ(VnXmlAttr(form.Copy(), "unprintable"), QStringLiteral("#32#9#13"));
  printable->setText(QStringLiteral("xyz"));
  // setText alone does not write the printable set; editingFinished is what stores it.
  emit printable->editingFinished();
  EXPECT_EQ(VnXmlAttr(form.Copy(), "printable"), QStringLiteral("xyz"));
  // Without "userset" the set is kept as it was, and the controls are off.
  box("UserSet")->setChecked(false);
  EXPECT_FALSE(printable->isEnabled());
  unprintable->item(4)->setCheckState(Qt::Checked);
  // With UserSet off, checking another item leaves the stored set unchanged.
  EXPECT_EQ(VnXmlAttr(form.Copy(), "unprintable"), QStringLiteral("#32#9#13"));
  // The project's own rules change only on OK.
  EXPECT_EQ(VnXmlAttr(FProject.Sections(QStringLiteral("exclude")).Container(), "userset"),
            QStringLiteral("True"));
}

TEST_F(VnExcludeManagerFormTest, ListsTheNativeRulesByKindWithTheirTargetsGreyedWhenOrphans) {
  TVnExcludeManagerForm form(FProject);
  // There is only a native tab; the context rule gets no list.
  EXPECT_EQ(form.findChild<QTabBar *>(QStringLiteral("RuleTabs"))->count(), 1);
  EXPECT_EQ(form.findChild<QTabBar *>(QStringLiteral("RuleTabs"))->tabText(0),
            QStringLiteral("Excludes by Native"));
  QTreeWidget &strings = form.List(false);
  EXPECT_EQ(Column(strings, 0), QStringList({"zeta", "Alpha", "beta"}));
  // Global rules show <all targets>. A.RC is shown as the target's own name, a.rc, and gone.rc
  // matches no target.
  EXPECT_EQ(Column(strings, 1), QStringList({"<all targets>", "a.rc", "gone.rc"}));
  EXPECT_EQ(Column(form.List(true), 0), QStringList({"w*"}));
  const QColor grey = form.palette().color(QPalette::Disabled, QPalette::Text);
  // The orphan's text takes the palette's disabled text colour.
  EXPECT_EQ(strings.topLevelItem(2)->foreground(0).color(), grey);
  EXPECT_NE(strings.topLevelItem(1)->foreground(0).color(), grey);

  // The filter keeps rules holding its text, with regard to case.
  form.findChild<QLineEdit *>(QStringLiteral("StringsFilter"))->setText(QStringLiteral("eta"));
  // "eta" keeps zeta and beta, while "ALPHA" keeps nothing, since the filter regards case.
  EXPECT_EQ(Column(strings, 0), QStringList({"zeta", "beta"}));
  form.findChild<QLineEdit *>(QStringLiteral("StringsFilter"))->setText(QStringLiteral("ALPHA"));
  EXPECT_EQ(Column(strings, 0), QStringList());
  form.findChild<QLineEdit *>(QStringLiteral("StringsFilter"))->clear();

  // Header clicks: ascending, descending, document order.
  form.CycleSort(false, 0);
  EXPECT_EQ(Column(strings, 0), QStringList({"Alpha", "beta", "zeta"}));
  form.CycleSort(false, 0);
  EXPECT_EQ(Column(strings, 0), QStringList({"zeta", "beta", "Alpha"}));
  form.CycleSort(false, 0);
  EXPECT_EQ(Column(strings, 0), QStringList({"zeta", "Alpha", "beta"}));
  form.CycleSort(false, 1);
  // On the target column, ascending order happens to match document order.
  EXPECT_EQ(Column(strings, 1), QStringList({"<all targets>", "a.rc", "gone.rc"}));
}

TEST_F(VnExcludeManagerFormTest, AddEditRemoveClearAndTheTargetsPopUp) {
  TVnExcludeManagerForm form(FProject);
  QTreeWidget &wildcards = form.List(true);
  auto *edit = form.findChild<QLineEdit *>(QStringLiteral("StringEdit"));
  form.AddRule(true);
  // A new wildcard rule starts with the placeholder text, is local, and names the current file.
  EXPECT_EQ(edit->text(), QStringLiteral("New excluded string"));
  ASSERT_EQ(wildcards.topLevelItemCount(), 2);
  EXPECT_EQ(Column(wildcards, 1).last(), QStringLiteral("a.rc"));
  pugi::xml_node added = form.Copy().last_child();
  EXPECT_EQ(VnXmlAttr(added, "wildcard"), QStringLiteral("true"));
  EXPECT_EQ(VnXmlAttr(added, "global"), QStringLiteral("False"));
  EXPECT_EQ(VnXmlAttr(added, "filename"), QStringLiteral("a.rc"));
  edit->setText(QStringLiteral("x?y"));
  EXPECT_EQ(VnXmlText(added), QStringLiteral("x?y"));
  EXPECT_EQ(wildcards.currentItem()->text(0), QStringLiteral("x?y"));
  // Typing the placeholder text again does not overwrite the rule's text.
  edit->setText(QStringLiteral("New excluded string")); // that text itself is not written
  EXPECT_EQ(VnXmlText(added), QStringLiteral("x?y"));

  // The pop-up's items: all targets, or the files again.
  wildcards.selectAll();
  form.SetSelectedGlobal(true, true);
  EXPECT_EQ(Column(wildcards, 1), QStringList({"<all targets>", "<all targets>"}));
  form.SetSelectedGlobal(true, false);
  // Going back to files gives the new rule a.rc, while w*, which had no file, is left blank.
  EXPECT_EQ(Column(wildcards, 1), QStringList({"", "a.rc"}));

  // Remove selects the item before the first removed one.
  QTreeWidget &strings = form.List(false);
  strings.setCurrentItem(strings.topLevelItem(2), 0, QItemSelectionModel::ClearAndSelect);
  // Removing beta, the third item, selects the item before it, Alpha.
  form.RemoveRules(false);
  EXPECT_EQ(Column(strings, 0), QStringList({"zeta", "Alpha"}));
  EXPECT_EQ(strings.currentItem()->text(0), QStringLiteral("Alpha"));
  // Clear takes the list's rules only: the wildcards and the context rule stay.
  form.ClearRules(false);
  EXPECT_EQ(strings.topLevelItemCount(), 0);
  EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("ClearStrings"))->isEnabled());
  EXPECT_EQ(wildcards.topLevelItemCount(), 2);
  // The two wildcards and the context rule remain: 3 rules.
  EXPECT_EQ(VnReadExcludeInfos(form.Copy()).size(), 3u);
}

TEST_F(VnExcludeManagerFormTest, LoadingConvertsContextsAndAsksBeforeReplacingEverything) {
  const QString contexts = Path(QStringLiteral("c.vni"));
  ASSERT_TRUE(VnTestWriteBytes(contexts, "<contexts><c>C:\\x\\A.rc.Strings.12.Name</c><c>app.exe.Dlg.OK</c>"
                                         "<c/></contexts>"));
  const QString excludes = Path(QStringLiteral("e.vn7excludes"));
  ASSERT_TRUE(VnTestWriteBytes(excludes,
                               "<excludes emptynative=\"True\"><exclude type=\"native\">only</exclude>"
                               "</excludes>"));
  TVnExcludeManagerForm form(FProject);
  FDialogs.Answer({contexts});
  form.LoadFile();
  const std::vector<TVnExcludeInfo> rules = VnReadExcludeInfos(form.Copy());
  // The 5 preset rules plus the two converted contexts make 7.
  ASSERT_EQ(rules.size(), 7u);
  EXPECT_EQ(rules[5].Text, QStringLiteral("String.Name"));
  // The context's path is dropped, and A.rc is matched to the target a.rc.
  EXPECT_EQ(rules[5].FileName, QStringLiteral("a.rc"));
  EXPECT_EQ(rules[6].Text, QStringLiteral("Dlg.OK"));
  // app.exe is not a target, so its context becomes a global rule.
  EXPECT_TRUE(rules[6].Global());

  // "excludes": No keeps the copy, Yes replaces it.
  FDialogs.Answer({excludes});
  FMessages.Answer(TVnMsgButton::No);
  form.LoadFile();
  ASSERT_FALSE(FMessages.Shown().isEmpty());
  EXPECT_EQ(FMessages.Shown().last().Text,
            QStringLiteral("Loading excludes from file will clear all existing project excludes.\r\n"
                           "Do you want to continue?"));
  EXPECT_EQ(FMessages.Shown().last().HelpContext, 2024);
  EXPECT_EQ(VnReadExcludeInfos(form.Copy()).size(), 7u);
  FDialogs.Answer({excludes});
  FMessages.Answer(TVnMsgButton::Yes);
  form.LoadFile();
  // Yes replaces every rule with the file's single rule and takes on its emptynative flag.
  EXPECT_EQ(VnReadExcludeInfos(form.Copy()).size(), 1u);
  EXPECT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("EmptyNative"))->isChecked());
  EXPECT_EQ(Column(form.List(false), 0), QStringList({"only"}));
}

} // namespace
