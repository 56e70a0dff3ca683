/*
 * Tests the project-languages dialog TVnLanguagesForm against a sample project whose targets are
 * de, fr and it. Each test builds the form over FProject and drives it as a user would. A tree
 * node made current feeds AddSelected, the Add button and drops from the tree, while the current
 * row of the target list feeds RemoveSelected, drops on the tree and the Enter key. A removal asks
 * a Yes/No question whose answer is set beforehand through FMessages. The form edits its own list
 * and writes it, with the chosen native language, to the project only on accept.
 */
#include "VnUiFixture.h"

#include "ui/languages/VnLanguagesForm.h"

#include "core/VnCustomLanguages.h"
#include "core/VnLanguages.h"

#include "VnProjectFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Gives every test a freshly loaded sample project. Custom language entries are reached through
// VnCustomLanguages() rather than held by the test object, so TearDown empties them; otherwise
// names added by one test would show in the tree of the next.
class VnLanguagesDialog : public VnUiTest {
protected:
  void SetUp() override {
    VnInstallLanguageTable();
    VnLoadProjectText(FProject, kVnSampleProject); // de, fr, it; the first target's native language is "en"
  }
  void TearDown() override { VnCustomLanguages().SetEntries({}); }

  // Selects the tree node showing `text` (searched at every level).
  static void SelectNode(TVnLanguagesForm &form, const QString &text) {
    // MatchRecursive also finds child nodes, such as a locale under its language. The first match
    // becomes the current item, which is what AddSelected and the Add button's state read. An
    // ASSERT failure here ends only this helper, so the test goes on with whatever node was
    // current.
    const auto found = form.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    form.Tree()->setCurrentItem(found.first());
  }

  // Collects the display texts of the target list from top to bottom, the same order TargetCodes()
  // reports.
  static QStringList ListTexts(TVnLanguagesForm &form) {
    QStringList texts;
    for (int i = 0; i < form.Targets()->count(); ++i)
      texts.append(form.Targets()->item(i)->text());
    return texts;
  }

  TVnV7Project FProject;
};

// A fresh form mirrors the project: its codes in project order, each shown under its display name,
// the first target's native language in the box, and a tree holding more than 50 top-level
// languages. OK is enabled because the list is not empty.
TEST_F(VnLanguagesDialog, ShowsTheProjectsLanguagesAndNativeLanguage) {
  TVnLanguagesForm form(FProject);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Project Languages"));
  EXPECT_EQ(form.TargetCodes(), QStringList({"de", "fr", "it"}));
  EXPECT_EQ(ListTexts(form), QStringList({DisplayNameOfCode("de"), DisplayNameOfCode("fr"), DisplayNameOfCode("it")}));
  EXPECT_EQ(form.NativeBox()->currentText(), DisplayNameOfCode("en"));
  EXPECT_GT(form.Tree()->topLevelItemCount(), 50);
  EXPECT_TRUE(form.OkButton()->isEnabled());
}

// de is already listed, so Add is disabled, and calling AddSelected directly still leaves three
// codes; ja is new and is appended at the end. The first removal is answered No, so four codes
// remain and only the question itself is checked. Four Yes answers then empty the list, which
// disables OK; accept() leaves the result at 0 and the project keeps its three languages.
TEST_F(VnLanguagesDialog, AddingIsRefusedForListedLanguagesAndRemovingAsks) {
  TVnLanguagesForm form(FProject);
  SelectNode(form, DisplayNameOfCode("de"));
  EXPECT_FALSE(form.AddButton()->isEnabled());
  form.AddSelected();
  EXPECT_EQ(form.TargetCodes().size(), 3) << "a listed language is not added twice";

  SelectNode(form, DisplayNameOfCode("ja"));
  EXPECT_TRUE(form.AddButton()->isEnabled());
  form.AddSelected();
  EXPECT_EQ(form.TargetCodes().last(), QStringLiteral("ja"));

  form.Targets()->setCurrentRow(0);
  FMessages.Answer(TVnMsgButton::No);
  form.RemoveSelected();
  EXPECT_EQ(form.TargetCodes().size(), 4);
  EXPECT_EQ(FMessages.Shown().last().Text,
            QStringLiteral("You are about to remove a language. All translations of the language will be deleted\r\n"
                           "Press \"Yes\" to remove language"));
  EXPECT_EQ(FMessages.Shown().last().Caption, QStringLiteral("Delete language"));
  EXPECT_EQ(FMessages.Shown().last().Buttons, TVnMsgButton::Yes | TVnMsgButton::No);
  // Each pass removes whichever row is current after the previous removal; four passes cover de,
  // fr, it and ja.
  for (int i = 0; i < 4; ++i) {
    FMessages.Answer(TVnMsgButton::Yes);
    form.RemoveSelected();
  }
  EXPECT_TRUE(form.TargetCodes().isEmpty());
  EXPECT_FALSE(form.OkButton()->isEnabled());
  form.accept(); // only Cancel can close it now
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(FProject.Languages().Count(), 3);
}

// DroppedOnTargets takes the widget a drop came from: from the tree it adds the tree's current
// language, and from the list itself it is a reorder that adds nothing. A drop from the list onto
// the tree removes the list's current row after a Yes, here the ja just added. The Return key on
// the list removes its current row the same way, fr at row 1.
TEST_F(VnLanguagesDialog, DropsAndTheEnterKeyAddAndRemove) {
  TVnLanguagesForm form(FProject);
  SelectNode(form, DisplayNameOfCode("ja"));
  form.DroppedOnTargets(form.Tree());
  EXPECT_EQ(form.TargetCodes().last(), QStringLiteral("ja"));
  form.DroppedOnTargets(form.Targets()); // a move within the list adds nothing
  EXPECT_EQ(form.TargetCodes().size(), 4);

  FMessages.Answer(TVnMsgButton::Yes);
  form.DroppedOnTree(form.Targets());
  EXPECT_EQ(form.TargetCodes(), QStringList({"de", "fr", "it"}));

  form.Targets()->setCurrentRow(1);
  FMessages.Answer(TVnMsgButton::Yes);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(form.Targets(), &enter);
  EXPECT_EQ(form.TargetCodes(), QStringList({"de", "it"}));
}

// Removes de and adds ja, then picks en_GB in the native box by its item data, the code, rather
// than by its text. The ASSERT stops the test if the box has no en_GB entry. Only accept() copies
// the list to the project: fr moves to index 0, ja lands at index 2, the count stays 3, target 0's
// native language becomes en_GB and the project is marked modified.
TEST_F(VnLanguagesDialog, OkAppliesTheChoiceToTheProject) {
  TVnLanguagesForm form(FProject);
  SelectNode(form, DisplayNameOfCode("ja"));
  form.AddSelected();
  form.Targets()->setCurrentRow(0);
  FMessages.Answer(TVnMsgButton::Yes);
  form.RemoveSelected(); // de
  form.NativeBox()->setCurrentIndex(form.NativeBox()->findData(QStringLiteral("en_GB")));
  ASSERT_GE(form.NativeBox()->currentIndex(), 0);
  form.accept();
  EXPECT_EQ(FProject.GetLanguage(0), QStringLiteral("fr"));
  EXPECT_EQ(FProject.Languages().Count(), 3);
  EXPECT_EQ(FProject.GetLanguage(2), QStringLiteral("ja"));
  EXPECT_EQ(FProject.GetTargetInfo(0).NativeLanguage, QStringLiteral("en_GB"));
  EXPECT_TRUE(FProject.Modified());
}

// A custom code unknown to the language table gets a top-level node under its custom name.
// findItems without MatchRecursive searches top-level nodes only, so exactly one such node is
// expected. Adding it shows the custom name in the list and stores the custom code.
TEST_F(VnLanguagesDialog, ACustomLanguageShowsUnderItsOwnName) {
  VnCustomLanguages().Add(QStringLiteral("xx_YY"), QStringLiteral("Example"));
  TVnLanguagesForm form(FProject);
  const auto nodes = form.Tree()->findItems(QStringLiteral("Example"), Qt::MatchExactly);
  ASSERT_EQ(nodes.size(), 1);
  form.Tree()->setCurrentItem(nodes.first());
  form.AddSelected();
  EXPECT_EQ(ListTexts(form).last(), QStringLiteral("Example"));
  EXPECT_EQ(form.TargetCodes().last(), QStringLiteral("xx_YY"));
}

// de and de_CH are given custom names. The top-level Deutsch node carries code de, and no
// top-level node is named German. Swiss is a top-level node for de_CH and also a child under
// Deutsch with the same code, and the native box finds Swiss with de_CH as its data. The project's
// existing de is listed under the custom name too.
TEST_F(VnLanguagesDialog, ABuiltInCodeWithACustomNameShowsThatNameOnce) {
  VnCustomLanguages().SetEntries({{QStringLiteral("de_CH"), QStringLiteral("Swiss")},
                                  {QStringLiteral("de"), QStringLiteral("Deutsch")}});
  TVnLanguagesForm form(FProject);
  // Reads the code each node keeps under Qt::UserRole in column 0, so the checks compare codes and
  // not only names.
  auto codesOf = [](const QList<QTreeWidgetItem *> &nodes) {
    QStringList codes;
    for (const QTreeWidgetItem *node : nodes)
      codes << node->data(0, Qt::UserRole).toString();
    return codes;
  };
  // The system language "de" and its Swiss locale go by the custom names, and
  // the custom entries add no second node with the same name and code.
  EXPECT_EQ(codesOf(form.Tree()->findItems(QStringLiteral("Deutsch"), Qt::MatchExactly)), QStringList{"de"});
  EXPECT_TRUE(form.Tree()->findItems(QStringLiteral("German"), Qt::MatchExactly).isEmpty());
  EXPECT_EQ(codesOf(form.Tree()->findItems(QStringLiteral("Swiss"), Qt::MatchExactly)), QStringList{"de_CH"});
  QTreeWidgetItem *german = form.Tree()->findItems(QStringLiteral("Deutsch"), Qt::MatchExactly).first();
  QList<QTreeWidgetItem *> swissChildren;
  for (int i = 0; i < german->childCount(); ++i)
    if (german->child(i)->text(0) == QStringLiteral("Swiss"))
      swissChildren << german->child(i);
  EXPECT_EQ(codesOf(swissChildren), QStringList{"de_CH"});
  EXPECT_EQ(form.NativeBox()->itemData(form.NativeBox()->findText(QStringLiteral("Swiss"))).toString(),
            QStringLiteral("de_CH"));

  form.Tree()->setCurrentItem(swissChildren.first());
  form.AddSelected();
  EXPECT_EQ(ListTexts(form).last(), QStringLiteral("Swiss"));
  EXPECT_EQ(form.TargetCodes().last(), QStringLiteral("de_CH"));
  EXPECT_EQ(ListTexts(form).first(), QStringLiteral("Deutsch")) << "the project's own de";
}

} // namespace
