/*
 * Drives the main window TMainForm over the data module that the VnUiTest fixture's Start()
 * creates. Projects are written to the fixture's temporary folder, opened through the data module,
 * and then changed through the grid, the tree, the editors and the command catalogue. Message
 * boxes are answered in advance through FMessages. Checks read back both the widgets and the
 * project's stored values, so each test shows a user action reaching the data or the saved file. A
 * window must be destroyed before its data module, which the fixture's member order and
 * ShowProject keep.
 */
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"
#include "ui/startup/VnStartPage.h"
#include "ui/startup/VnStartupForm.h"
#include "ui/shell/VnValidationQuery.h"

#include "core/VnEvents.h"
#include "core/VnVersion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWidgetAction>

#include <iterator>

namespace {

// Adds FWindow for tests that open a project through ShowProject; tests that build a TMainForm on
// the stack need nothing from the fixture but Start().
class VnMainFormWindow : public VnUiTest {
protected:
  /// The program's window, shown, with the project file `path` opened as
  /// the Open command opens it.
  TMainForm &ShowProject(const QString &path) {
    FWindow.reset(); // a window never outlives its data module
    // Stop ends the previous data module so that Start builds a fresh one. Each ShowProject call
    // therefore begins with a new window over new data, which the loop in the closing-during-edit
    // test relies on.
    Stop();
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->show();
    // EXPECT rather than ASSERT because the function must return the window; a failed open still
    // hands it back.
    EXPECT_TRUE(FData->OpenProject(path)) << path.toStdString();
    return *FWindow;
  }

  /// Opens the in-place editor of a grid cell and types `text` there, the
  /// edit left open; false when no editor opened.
  static bool TypeIntoCell(TVnGridVST &grid, int line, TVnRowField field, const QString &text) {
    // The cell is made current before edit() opens it. setText changes only the editor, so the
    // value stays uncommitted until something ends the edit, which is the state the callers test.
    const QModelIndex cell = grid.Model().index(line, field);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(cell));
    if (editor)
      editor->setText(text);
    return editor != nullptr;
  }

  std::unique_ptr<TMainForm> FWindow; // goes before the data module it shows
};

// The relative name is resolved against the current folder while the window is built, so the
// folder can be restored right after show(). The stored file name, the first recent file and the
// only Reopen entry are all the absolute path. No startup dialog appears because a project opened.
TEST_F(VnMainFormWindow, ARelativePathOnTheCommandLineOpensUnderItsAbsolutePath) {
  const QString path = WriteProject(QStringLiteral("cmd.v7p"));
  const QString saved = QDir::currentPath();
  QDir::setCurrent(FDir.path());
  TVnDataModule &data = Start();
  TMainForm window(data, {QStringLiteral("cmd.v7p")});
  window.show();
  QDir::setCurrent(saved);
  EXPECT_EQ(data.Project().FileName(), path);
  EXPECT_EQ(data.RecentFiles().first(), path);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("cmd.v7p - ") + VnProgramName());
  EXPECT_EQ(window.StartupForm(), nullptr);
  EXPECT_EQ(window.CurrentPage(), TMainForm::pgRows);
  QMenu *reopen = data.Commands().Submenu(QStringLiteral("mReopen"));
  ASSERT_EQ(reopen->actions().size(), 1);
  EXPECT_EQ(reopen->actions()[0]->text(), path);
}

// A command-line file that does not exist opens nothing, shows no message box and still keeps the
// startup dialog away; the title is the bare program name.
TEST_F(VnMainFormWindow, AMissingFileOnTheCommandLineShowsNeitherProjectNorStartupDialog) {
  TVnDataModule &data = Start();
  TMainForm window(data, {Path(QStringLiteral("nowhere.v7p"))});
  window.show();
  EXPECT_FALSE(data.Project().Opened());
  EXPECT_EQ(window.StartupForm(), nullptr);
  EXPECT_EQ(window.windowTitle(), VnProgramName());
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

// The startup dialog hides when a project opens and shows again once it is closed.
TEST_F(VnMainFormWindow, WithoutParametersTheStartupDialogShowsUntilAProjectOpens) {
  TVnDataModule &data = Start();
  TMainForm window(data);
  window.show();
  ASSERT_NE(window.StartupForm(), nullptr);
  EXPECT_TRUE(window.StartupForm()->isVisible());
  ASSERT_TRUE(data.OpenProject(WriteProject(QStringLiteral("p.v7p"))));
  EXPECT_FALSE(window.StartupForm()->isVisible());
  data.FileClose();
  EXPECT_TRUE(window.StartupForm()->isVisible());
}

// The first target has enabled="False" and is active on opening, giving the disabled-target page,
// and the second has no rows, giving the empty-target page. Index 1 is deleted before index 0 so
// that 0 still names the first target; with both gone the no-targets page shows.
TEST_F(VnMainFormWindow, PagesTellWhyThereAreNoRows) {
  TVnDataModule &data = Start();
  TMainForm window(data);
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("t.v7p")),
                               "<xml><targets><target enabled=\"False\"><options/></target><target><options/></target>"
                               "</targets></xml>"));
  ASSERT_TRUE(data.OpenProject(Path(QStringLiteral("t.v7p"))));
  EXPECT_EQ(window.CurrentPage(), TMainForm::pgDisabledTarget);
  data.Project().Targets().SetItemIndex(1);
  EXPECT_EQ(window.CurrentPage(), TMainForm::pgEmptyTarget);
  data.Project().Targets().Delete(1);
  data.Project().Targets().Delete(0);
  EXPECT_EQ(window.CurrentPage(), TMainForm::pgNoTargets);
}

// The comment edit makes the project modified, so closing asks to save. Cancel makes close()
// return false and keeps the window; No closes without saving, and the project is closed along
// with the window.
TEST_F(VnMainFormWindow, ClosingTheWindowRunsCloseAndHonoursCancel) {
  TMainForm &window = ShowProject(WriteProject(QStringLiteral("p.v7p")));
  TVnDataModule &data = *FData;
  data.Project().SetRowValue(0, rfRowComment, QStringLiteral("edited"));
  FMessages.Answer(TVnMsgButton::Cancel);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  FMessages.Answer(TVnMsgButton::No);
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(data.Project().Opened());
}

} // namespace

#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridVSTUI.h"
#include "ui/tree/VnTargetsModel.h"
#include "ui/tree/VnTargetsVST.h"

#include "config/VnConfiguration.h"
#include "core/VnFolders.h"
#include "core/VnSafeFile.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace {

// The model testers are attached before the project opens, so they check every reset and insertion
// that the opening and the target switch cause, and the run stops at the first inconsistency.
// Choosing TargetIndex(-1), All strings, sets the targets' item index to -1 and shows 28 rows with
// 2 removed.
TEST_F(VnMainFormWindow, TheGridAndTreeShowTheDemoProject) {
  TVnDataModule &data = Start();
  TMainForm window(data);
  QAbstractItemModelTester gridTester(&window.Grid()->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester treeTester(&window.Tree()->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_TRUE(data.OpenProject(SharedApplicationFolder() + QStringLiteral("demo/Sample Editor.v7p")));
  TVnGridModel &model = window.Grid()->Model();
  EXPECT_EQ(model.rowCount(), 21); // and one removed row, never shown
  EXPECT_EQ(model.RemovedCount(), 1);
  // Cells hold the stored text; symbols for tabs are painted, never stored.
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("&New\tCtrl+N"));
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Translation (German)"));
  // Choosing "All strings" in the tree shows every target's rows.
  TVnTargetsModel &tree = window.Tree()->Model();
  window.Tree()->setCurrentIndex(tree.TargetIndex(-1));
  EXPECT_EQ(data.Project().Targets().ItemIndex(), -1);
  EXPECT_EQ(model.rowCount(), 28);
  EXPECT_EQ(model.RemovedCount(), 2);
}

TEST_F(VnMainFormWindow, ATranslationTypedForAGridRowReachesTheSavedFile) {
  const QString path = WriteProject(QStringLiteral("edit.v7p"), "Collection");
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  TVnGridVST &grid = *window.Grid();
  grid.FocusRow(0);
  TVnRichEdit *editor = grid.UI()->TranslationEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isEnabled());
  // Whitespace symbols on: the grid paints them, the text keeps what was typed,
  // a real middle dot and a no-break space among it.
  data.Config().Grid().SetBool(TVnConfigBoolKey::UnprintableChars, true);
  grid.ReadOptions();
  TVnTargetsModel &tree = window.Tree()->Model();
  // Column 1 of a target's tree row counts the rows that have a translation out of the target's
  // one row, so the change from 0 of 1 to 1 of 1 shows that keys typed into the grid reached the
  // translation.
  const QModelIndex target = tree.TargetIndex(0);
  EXPECT_EQ(tree.data(target.siblingAtColumn(1), Qt::DisplayRole).toString(), QStringLiteral("0 of 1"));
  grid.setFocus();
  QTest::keyClicks(&grid, QStringLiteral("Coll"));
  EXPECT_EQ(tree.data(target.siblingAtColumn(1), Qt::DisplayRole).toString(), QStringLiteral("1 of 1"));
  // Backspace in the grid reaches the translation too.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Backspace);
  EXPECT_EQ(data.Project().GetRowValue(0, rfTranslation), QStringLiteral("Col"));
  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText(QStringLiteral("\u00B7lecci\u00F3\u00A0nova"));
  // The inserted text is stored exactly as typed, although whitespace symbols are being shown; the
  // row's status then reads translated.
  EXPECT_EQ(data.Project().GetRowValue(0, rfTranslation), QStringLiteral("Col\u00B7lecci\u00F3\u00A0nova"));
  EXPECT_EQ(data.Project().GetRowValue(0, rfTransStatus), QStringLiteral("translated"));
  auto *status = window.findChild<QComboBox *>(QStringLiteral("StatusCombo"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->currentText(), QStringLiteral("Translated"));
  status->setCurrentIndex(status->findText(QStringLiteral("QAed")));
  EXPECT_EQ(data.Project().GetRowValue(0, rfTransStatus), QStringLiteral("qaed"));
  // The saved file holds the translation in its quotes and the status chosen in the combo, stored
  // as qaed.
  ASSERT_TRUE(data.FileSave());
  const QString saved = QString::fromUtf8(VnReadFile(path));
  EXPECT_TRUE(saved.contains(QStringLiteral("&quot;Col\u00B7lecci\u00F3\u00A0nova&quot;"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("status=\"qaed\""))) << saved.toStdString();
}

// Row 2 is added to the selection while row 0 keeps the focus, so the translation editor turns
// disabled. The width box stays enabled and writes 12 to both selected rows, not to row 1. In the
// focus history 0, 1, 2, 0, Navigate(-2) steps back over 2 to 1 and Navigate(1) goes forward to 2.
// That leaves one forward entry, the last 0, so Forward is enabled.
TEST_F(VnMainFormWindow, SeveralSelectedRowsShareTheMaximumWidthButNotTheTranslation) {
  const QString path = WriteRows(QStringLiteral("multi.v7p"), "<row name=\"a\"><native>&quot;A&quot;</native></row>"
                                                                "<row name=\"b\"><native>&quot;B&quot;</native></row>"
                                                                "<row name=\"c\"><native>&quot;C&quot;</native></row>");
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  TVnGridVST &grid = *window.Grid();
  grid.FocusRow(0);
  EXPECT_TRUE(grid.UI()->TranslationEditor()->isEnabled());
  // A second row selected without moving the focus: the translation is for one row only.
  grid.selectionModel()->select(grid.model()->index(2, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_FALSE(grid.UI()->TranslationEditor()->isEnabled());
  auto *width = window.findChild<QLineEdit *>(QStringLiteral("MaxWidthEdit"));
  ASSERT_TRUE(width->isEnabled());
  width->setText(QStringLiteral("12"));
  EXPECT_EQ(data.Project().GetRowValue(0, rfMaxLength), QStringLiteral("12"));
  EXPECT_EQ(data.Project().GetRowValue(1, rfMaxLength), QString());
  EXPECT_EQ(data.Project().GetRowValue(2, rfMaxLength), QStringLiteral("12"));
  // Ctrl+R advances the row status of both; Back and Forward walk the focus history.
  data.Commands().Action(QStringLiteral("aToggleRowStatus"))->trigger();
  EXPECT_EQ(data.Project().GetRowValue(2, rfRowStatus), QStringLiteral("new"));
  grid.FocusRow(1);
  grid.FocusRow(2);
  grid.FocusRow(0);
  grid.Navigate(-2);
  EXPECT_EQ(grid.FocusedRow(), 1);
  grid.Navigate(1);
  EXPECT_EQ(grid.FocusedRow(), 2);
  EXPECT_EQ(grid.History().ForwardList().size(), 1);
  EXPECT_TRUE(data.Commands().Action(QStringLiteral("aNavigateForward"))->isEnabled());
}

// The context prefix x leaves y.c, row 2, out of the view, as PositionOfRow confirms. A fatal
// validation query for row 2 clears the flag passed by reference, focuses row 2, selects only it,
// and shows a box with the row's help context. Row 7 does not exist, so the box carries the
// target's help context and the focus stays on row 2.
TEST_F(VnMainFormWindow, AFatalIssueOfABuildSelectsItsRowEvenOutsideTheShownGroup) {
  const QString path = WriteRows(QStringLiteral("fatal.v7p"), "<row name=\"x.a\"><native>&quot;A&quot;</native></row>"
                                                                "<row name=\"x.b\"><native>&quot;B&quot;</native></row>"
                                                                "<row name=\"y.c\"><native>&quot;C&quot;</native></row>");
  TMainForm &window = ShowProject(path);
  TVnGridVST &grid = *window.Grid();
  grid.Model().SetContextPrefix(QStringLiteral("x"));
  ASSERT_LT(grid.Model().PositionOfRow(2), 0);
  grid.FocusRow(0);
  bool nativeIfFatal = true;
  FData->Project().OnValidationQuery(FData->Project(), 1, nativeIfFatal, 2);
  EXPECT_FALSE(nativeIfFatal);
  EXPECT_EQ(grid.FocusedRow(), 2);
  EXPECT_EQ(grid.SelectedRows(), QList<int>{2});
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].HelpContext, hcFatalIssueOnRow);
  // A row the current view does not have names the target instead.
  FData->Project().OnValidationQuery(FData->Project(), 1, nativeIfFatal, 7);
  EXPECT_EQ(FMessages.Shown().last().HelpContext, hcFatalIssueInTarget);
  EXPECT_EQ(grid.FocusedRow(), 2);
}

// The de translation holds a real tab, so with whitespace symbols on, Copy from the translation
// cell still puts the stored text with its tab on the clipboard. Column kFixedColumns + 1 belongs
// to fr here; showing it and making one of its cells current switches the active language to fr.
// That renames the translation header and keeps the focused row.
TEST_F(VnMainFormWindow, PreviewColumnsSwitchTheLanguageAndCopyTakesTheStoredText) {
  const QString path = WriteRows(QStringLiteral("langs.v7p"),
                                 "<row name=\"a\"><native>&quot;A b&quot;</native>"
                                 "<lang id=\"de\">&quot;A\tde&quot;</lang><lang id=\"fr\">&quot;A fr&quot;</lang></row>",
                                 "<language>de</language><language>fr</language>");
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  TVnGridVST &grid = *window.Grid();
  data.Config().Grid().SetBool(TVnConfigBoolKey::UnprintableChars, true);
  grid.ReadOptions();
  grid.setCurrentIndex(grid.model()->index(0, rfTranslation));
  QTest::keySequence(&grid, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\tde"));
  grid.SetColumnShown(TVnGridModel::kFixedColumns + 1, true);
  grid.setCurrentIndex(grid.model()->index(0, TVnGridModel::kFixedColumns + 1));
  EXPECT_EQ(data.Project().GetActiveLanguage(), QStringLiteral("fr"));
  EXPECT_EQ(grid.model()->headerData(rfTranslation, Qt::Horizontal).toString(), QStringLiteral("Translation (French)"));
  EXPECT_EQ(grid.FocusedRow(), 0);
}

// Link b shows row b's native text and the read-only placeholder shows its fragment, each between
// <vnz> tags. Both editors reach 19 characters before the fragment: the 14 of <vnz>Bee</vnz> plus
// " and " or " und ". Position 22 therefore falls inside it and has the fragment's dark red. With
// placeholders off, the native editor shows the stored markers. FollowLink at native position 3,
// inside the link, focuses row b, while 16, past the link, finds none.
TEST_F(VnMainFormWindow, EditorsExpandMarkersFollowLinksAndWriteTheMarkersBack) {
  const QString path =
      WriteRows(QStringLiteral("links.v7p"),
                "<row name=\"a\"><native>&quot;{[vnz.link]:b} and {[vnz.readonly]:4869}&quot;</native>"
                "<lang id=\"de\">&quot;{[vnz.link]:b} und {[vnz.readonly]:4869}&quot;</lang></row>"
                "<row name=\"b\"><native>&quot;Bee&quot;</native></row>");
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  TVnGridVST &grid = *window.Grid();
  grid.FocusRow(0);
  auto *native = window.findChild<QTextEdit *>(QStringLiteral("NativeEdit"));
  auto *translation = window.findChild<QTextEdit *>(QStringLiteral("TranslationEdit"));
  EXPECT_EQ(native->toPlainText(), QStringLiteral("<vnz>Bee</vnz> and <vnz>Hi</vnz>"));
  EXPECT_EQ(translation->toPlainText(), QStringLiteral("<vnz>Bee</vnz> und <vnz>Hi</vnz>"));
  QTextCursor readOnly(native->document());
  readOnly.setPosition(22);
  EXPECT_EQ(readOnly.charFormat().foreground().color(), QColor(128, 0, 0));
  // Typing keeps the markers: the fragments go back as the native text's markers.
  translation->moveCursor(QTextCursor::End);
  translation->insertPlainText(QStringLiteral("!"));
  EXPECT_EQ(data.Project().GetRowValue(0, rfTranslation), QStringLiteral("{[vnz.link]:b} und {[vnz.readonly]:4869}!"));
  // The read-only fragment (positions 19 to 32) cannot be changed from the keyboard.
  const auto keyAt = [&](int position, Qt::Key key, const QString &selectTo = {}) {
    // selectTo is a position written as text; left empty, no selection is made and the key acts at
    // the caret alone.
    QTextCursor cursor = translation->textCursor();
    cursor.setPosition(position);
    if (!selectTo.isEmpty())
      cursor.setPosition(selectTo.toInt(), QTextCursor::KeepAnchor);
    translation->setTextCursor(cursor);
    QTest::keyClick(translation, key);
    return data.Project().GetRowValue(0, rfTranslation);
  };
  const QString unchanged = QStringLiteral("{[vnz.link]:b} und {[vnz.readonly]:4869}!");
  EXPECT_EQ(keyAt(32, Qt::Key_Backspace), unchanged);
  EXPECT_EQ(keyAt(19, Qt::Key_Delete), unchanged);
  EXPECT_EQ(keyAt(25, Qt::Key_X), unchanged);
  EXPECT_EQ(keyAt(15, Qt::Key_X, QStringLiteral("22")), unchanged); // a selection reaching into it
  EXPECT_EQ(keyAt(19, Qt::Key_X), QStringLiteral("{[vnz.link]:b} und x{[vnz.readonly]:4869}!")); // at its edge
  // After the x typed at 19 the fragment spans 20 to 33 and the ! sits at 33, so Backspace at 34
  // removes only the !.
  EXPECT_EQ(keyAt(34, Qt::Key_Backspace).toStdString(), "{[vnz.link]:b} und x{[vnz.readonly]:4869}") << translation->toPlainText().toStdString();
  // Without placeholders the editors show the markers themselves.
  data.Commands().Action(QStringLiteral("aViewTextPlaceholders"))->setChecked(false);
  EXPECT_EQ(native->toPlainText(), QStringLiteral("{[vnz.link]:b} and {[vnz.readonly]:4869}"));
  data.Commands().Action(QStringLiteral("aViewTextPlaceholders"))->setChecked(true);
  EXPECT_FALSE(grid.UI()->FollowLink(rfNative, 16));
  EXPECT_TRUE(grid.UI()->FollowLink(rfNative, 3));
  EXPECT_EQ(grid.FocusedRow(), 1);
  // A double click on a link of the translation follows it too.
  grid.FocusRow(0);
  QTextCursor onLink(translation->document());
  onLink.setPosition(3);
  QTest::mouseDClick(translation->viewport(), Qt::LeftButton, {}, translation->cursorRect(onLink).center());
  EXPECT_EQ(grid.FocusedRow(), 1);
}

// With the focus in the editor, Undo and Redo use the editor's own history, where typing ! and
// pasting ?x are two steps. After each undo or redo the fragment is still shown, coloured and
// protected. Focusing another row and coming back clears that history. From the grid, Undo is the
// project's and reverts a SetRowValue, and the editor then shows the restored text. Spelling uses
// en_US for the active language en, and unchecking it turns checking off both in the editor and in
// the stored settings.
TEST_F(VnMainFormWindow, MarkersSurviveTypingPastingUndoAndRedoAndTheCommandsFollowTheFocus) {
  const QString path =
      WriteRows(QStringLiteral("undo.v7p"),
                "<row name=\"a\"><native>&quot;{[vnz.link]:b} and {[vnz.readonly]:4869}&quot;</native>"
                "<lang id=\"en\">&quot;{[vnz.link]:b} und {[vnz.readonly]:4869}&quot;</lang></row>"
                "<row name=\"b\"><native>&quot;Bee&quot;</native></row>",
                "<language>en</language>");
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  TVnGridVST &grid = *window.Grid();
  grid.FocusRow(0);
  TVnRichEdit &translation = *grid.UI()->TranslationEditor();
  QAction *undo = data.Commands().Action(QStringLiteral("aEditUndo"));
  QAction *redo = data.Commands().Action(QStringLiteral("aEditRedo"));
  const auto stored = [&] { return data.Project().GetRowValue(0, rfTranslation).toStdString(); };
  // Tries Backspace at 32, the fragment's end, then checks that the 13 characters from 19 are
  // still the whole fragment and still dark red.
  const auto fragmentIsProtected = [&] {
    QTextCursor end(translation.document());
    end.setPosition(32);
    translation.setTextCursor(end);
    QTest::keyClick(&translation, Qt::Key_Backspace); // refused inside the fragment
    QTextCursor inside(translation.document());
    inside.setPosition(25);
    return translation.toPlainText().mid(19, 13) == QLatin1String("<vnz>Hi</vnz>") &&
           inside.charFormat().foreground().color() == QColor(128, 0, 0);
  };
  const std::string original = "{[vnz.link]:b} und {[vnz.readonly]:4869}";
  EXPECT_FALSE(undo->isEnabled());
  translation.setFocus();
  translation.moveCursor(QTextCursor::End);
  QTest::keyClicks(&translation, QStringLiteral("!"));
  QApplication::clipboard()->setText(QStringLiteral("?x"));
  QTest::keyClick(&translation, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(stored(), original + "!?x");
  EXPECT_TRUE(undo->isEnabled());
  undo->trigger(); // the grid has not the focus: the editor's history
  EXPECT_EQ(stored(), original + "!");
  EXPECT_TRUE(fragmentIsProtected());
  EXPECT_TRUE(redo->isEnabled());
  redo->trigger();
  EXPECT_EQ(stored(), original + "!?x");
  QTest::keyClick(&translation, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&translation, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(stored(), original);
  EXPECT_TRUE(fragmentIsProtected());
  EXPECT_FALSE(undo->isEnabled());

  // The row's maximum length holds typing to it; another row starts a new history.
  data.Project().SetRowValue(0, rfMaxLength, QStringLiteral("33"));
  grid.FocusRow(1);
  grid.FocusRow(0);
  EXPECT_FALSE(translation.CanUndo());
  translation.moveCursor(QTextCursor::End);
  // The editor shows 32 characters here (14 for the link, 5 for " und ", 13 for the fragment), so
  // under a maximum of 33 only the ! of "!?" fits. The stored text is already 40 characters long,
  // so the limit counts what the editor shows.
  QTest::keyClicks(&translation, QStringLiteral("!?"));
  EXPECT_EQ(stored(), original + "!");

  // From the grid, Undo and Redo are the project's.
  data.Project().PerformHistory(4);
  data.Project().SetRowValue(0, rfTranslation, QStringLiteral("changed"));
  window.activateWindow();
  // The grid can take the focus only in an active window; without it the editor would still own
  // Undo.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  grid.setFocus();
  ASSERT_TRUE(grid.hasFocus());
  EXPECT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(stored(), original + "!");
  EXPECT_EQ(translation.toPlainText().toStdString(), "<vnz>Bee</vnz> und <vnz>Hi</vnz>!");

  // Spelling follows the active language and its switch is remembered.
  QAction *spelling = data.Commands().Action(QStringLiteral("aToolsSpellCheck"));
  EXPECT_TRUE(spelling->isEnabled());
  EXPECT_TRUE(spelling->isChecked());
  EXPECT_EQ(translation.SpellLanguage(), QStringLiteral("en_US"));
  EXPECT_TRUE(translation.SpellCheck());
  spelling->setChecked(false);
  EXPECT_FALSE(translation.SpellCheck());
  EXPECT_FALSE(data.Config().Environment().GetBool(TVnConfigBoolKey::SpellCheck));
}

// Rows for the editor tests: the contexts r0.. hold the texts under test,
// "x" and "y" are link targets.
QByteArray EditorRows(int rows) {
  // Row i is named r followed by i; x and y follow at indexes rows and rows + 1, with native texts
  // Ex and Why, so links to x and y resolve.
  QByteArray xml;
  for (int i = 0; i < rows; ++i)
    xml += "<row name=\"r" + QByteArray::number(i) + "\"><native>&quot;n&quot;</native></row>";
  return xml + "<row name=\"x\"><native>&quot;Ex&quot;</native></row><row name=\"y\"><native>&quot;Why&quot;</native></row>";
}

// Each case gets its own row. Its native text and translation are set straight in the project, and
// typing at the end of the focused row's translation must store the expected text.
TEST_F(VnMainFormWindow, TypingInTheTranslationKeepsItsOwnMarkersAndLineBreaks) {
  const struct {
    const char *Native, *Translation, *Typed, *Stored;
  } cases[] = {
      // An unexpanded link before a read-only fragment took its marker.
      {"{[vnz.link]:Gone} {[vnz.readonly]:4869}", "{[vnz.link]:Gone} {[vnz.readonly]:4869}", "!",
       "{[vnz.link]:Gone} {[vnz.readonly]:4869}!"},
      // Placeholders the other way round than in the native text.
      {"{[vnz.link]:x} of {[vnz.link]:y}", "{[vnz.link]:y} von {[vnz.link]:x}", "!", "{[vnz.link]:y} von {[vnz.link]:x}!"},
      // A marker of the translation alone.
      {"plain", "{[vnz.readonly]:4869} c", "!", "{[vnz.readonly]:4869} c!"},
      // Line breaks: the translation's own stay, a lone CR stays one; new
      // lines follow the translation, or the native text while it has none.
      {"l1\r\nl2", "z1\nz2", "!", "z1\nz2!"},
      {"l1\r\nl2", "z1\nz2", "\nz3", "z1\nz2\nz3"},
      {"n", "a\rb\r\nc", "!", "a\rb\r\nc!"},
      {"l1\r\nl2", "", "t\nu", "t\r\nu"},
  };
  const int rows = int(std::size(cases));
  const QString path = WriteRows(QStringLiteral("own.v7p"), EditorRows(rows));
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  for (int i = 0; i < rows; ++i) {
    data.Project().SetRowValue(i, rfNative, QString::fromUtf8(cases[i].Native));
    data.Project().SetRowValue(i, rfTranslation, QString::fromUtf8(cases[i].Translation));
  }
  // The values above were set directly in the project, so the editors are filled again before any
  // typing.
  window.Grid()->UI()->FillEditors();
  auto *translation = window.findChild<QTextEdit *>(QStringLiteral("TranslationEdit"));
  for (int i = 0; i < rows; ++i) {
    window.Grid()->FocusRow(i);
    translation->moveCursor(QTextCursor::End);
    translation->insertPlainText(QString::fromUtf8(cases[i].Typed));
    EXPECT_EQ(data.Project().GetRowValue(i, rfTranslation).toStdString(), cases[i].Stored) << cases[i].Translation;
  }
}

// Row 0 stores a read-only placeholder, row 1 plain text, and row 2 the fragment's shown text as
// literal text. Leaving row 0 with a selection reaching into the fragment must not carry its dark
// red to row 1 or row 2, and Backspace must still edit row 1. In row 0 the fragment spans 3 to 16,
// so the selection 1 to 6 reaches into it. The context menu then offers copy but neither cut nor
// delete.
TEST_F(VnMainFormWindow, ReadOnlyFragmentsWithstandTheMouseAndNoFormatPassesToTheNextRow) {
  const QString path = WriteRows(QStringLiteral("ro.v7p"), EditorRows(3));
  TMainForm &window = ShowProject(path);
  TVnDataModule &data = *FData;
  const QString stored = QStringLiteral("ab {[vnz.readonly]:4869}");
  data.Project().SetRowValue(0, rfTranslation, stored);
  data.Project().SetRowValue(1, rfTranslation, QStringLiteral("plain"));
  data.Project().SetRowValue(2, rfTranslation, QStringLiteral("ab <vnz>Hi</vnz>")); // shows as row 0 does
  TVnGridVST &grid = *window.Grid();
  grid.FocusRow(0);
  grid.UI()->FillEditors();
  auto *translation = window.findChild<QTextEdit *>(QStringLiteral("TranslationEdit"));
  ASSERT_EQ(translation->toPlainText(), QStringLiteral("ab <vnz>Hi</vnz>"));
  const auto select = [&](int from, int to) {
    QTextCursor cursor = translation->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    translation->setTextCursor(cursor);
  };
  const auto pointAt = [&](int position) {
    QTextCursor cursor(translation->document());
    cursor.setPosition(position);
    return translation->cursorRect(cursor).center();
  };
  // A selection ending inside the fragment leaves its format at the caret:
  // the next row must not take it over.
  select(1, 6);
  grid.FocusRow(1);
  ASSERT_EQ(translation->toPlainText(), QStringLiteral("plain"));
  QTextCursor inside(translation->document());
  inside.setPosition(3);
  EXPECT_NE(inside.charFormat().foreground().color(), QColor(128, 0, 0));
  translation->moveCursor(QTextCursor::End);
  QTest::keyClick(translation, Qt::Key_Backspace);
  EXPECT_EQ(data.Project().GetRowValue(1, rfTranslation), QStringLiteral("plai"));
  // A row whose text shows the same keeps none of the fragment formats either.
  grid.FocusRow(0);
  grid.FocusRow(2);
  ASSERT_EQ(translation->toPlainText(), QStringLiteral("ab <vnz>Hi</vnz>"));
  inside.setPosition(6);
  EXPECT_NE(inside.charFormat().foreground().color(), QColor(128, 0, 0));
  grid.FocusRow(0);

  // A right-click goes to the viewport: its menu must not cut into the fragment.
  select(1, 6);
  QStringList enabled;
  // Fires once the menu is up, records the enabled actions that have an object name, and closes
  // the popup so the test is not left waiting on it.
  QTimer::singleShot(0, [&] {
    if (QWidget *popup = QApplication::activePopupWidget()) {
      for (QAction *action : popup->actions())
        if (action->isEnabled() && !action->objectName().isEmpty())
          enabled << action->objectName();
      popup->close();
    }
  });
  // The click lands at character 4, inside the selected part of the fragment.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, pointAt(4), translation->viewport()->mapToGlobal(pointAt(4)));
  QCoreApplication::sendEvent(translation->viewport(), &rightClick);
  QCoreApplication::processEvents(); // a menu that only pops up
  EXPECT_TRUE(enabled.contains(QStringLiteral("edit-copy"))) << enabled.join(' ').toStdString();
  EXPECT_FALSE(enabled.contains(QStringLiteral("edit-cut"))) << enabled.join(' ').toStdString();
  EXPECT_FALSE(enabled.contains(QStringLiteral("edit-delete"))) << enabled.join(' ').toStdString();
  // Text dropped into the fragment is refused; next to it, taken.
  const auto drop = [&](int position) {
    QMimeData mime;
    mime.setText(QStringLiteral("zz"));
    const QPoint at = pointAt(position);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(translation->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(translation->viewport(), &move);
    QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(translation->viewport(), &event);
    return translation->toPlainText();
  };
  // Position 8 is inside the fragment, which spans 3 to 16, so the drop is refused; position 1
  // lies between a and b, where zz is inserted and stored with the placeholder kept.
  EXPECT_EQ(drop(8), QStringLiteral("ab <vnz>Hi</vnz>"));
  EXPECT_EQ(drop(1), QStringLiteral("azzb <vnz>Hi</vnz>"));
  EXPECT_EQ(data.Project().GetRowValue(0, rfTranslation), QStringLiteral("azzb {[vnz.readonly]:4869}"));
  // Should a fragment go some other way, the stored text stays and the editor shows it again.
  QTextCursor behind(translation->document());
  // Position 5 is where the fragment now starts, after azzb and the space, so this removal through
  // the document rather than the keyboard takes the whole fragment; the stored text stays and the
  // editor redraws it once the event loop runs.
  behind.setPosition(5);
  behind.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  behind.removeSelectedText();
  EXPECT_EQ(data.Project().GetRowValue(0, rfTranslation), QStringLiteral("azzb {[vnz.readonly]:4869}"));
  QCoreApplication::processEvents();
  EXPECT_EQ(translation->toPlainText(), QStringLiteral("azzb <vnz>Hi</vnz>"));

}

// With the comment cell's editor still open, RefreshView must write its value to the project
// before redrawing, or the typed text would be lost.
TEST_F(VnMainFormWindow, AnOpenGridEditorIsWrittenBeforeARefresh) {
  TMainForm &window = ShowProject(WriteRows(QStringLiteral("edit.v7p"), EditorRows(1)));
  TVnDataModule &data = *FData;
  TVnGridVST &grid = *window.Grid();
  ASSERT_TRUE(TypeIntoCell(grid, 0, rfRowComment, QStringLiteral("typed")));
  grid.Model().RefreshView();
  EXPECT_EQ(data.Project().GetRowValue(0, rfRowComment), QStringLiteral("typed"));
}

// A file standing in place of the removed folder means saving cannot create the project file
// again. Save, Close answered Yes and closing the window answered Yes each report the same
// failure. Both closes stop, the project stays open and modified with its edit, and the title
// still names the file.
TEST_F(VnMainFormWindow, ASaveIntoAFolderThatIsGoneIsReportedAndLosesNothing) {
  ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("drive")));
  TMainForm &window = ShowProject(WriteProject(QStringLiteral("drive/p.v7p")));
  TVnV7Project &project = FData->Project();
  project.SetRowValue(0, rfTranslation, QStringLiteral("Hallo"));
  // The drive is gone and a file stands where its folder was: the folder cannot be made again.
  ASSERT_TRUE(QDir(Path(QStringLiteral("drive"))).removeRecursively());
  ASSERT_TRUE(VnTestWriteBytes(Path(QStringLiteral("drive")), "not a folder"));
  const QString failure = QStringLiteral("File \"%1\" could not be created.").arg(project.FileName());
  // Returns an empty string while no box has been shown, so a missing message fails the comparison
  // instead of reading last() from an empty list.
  const auto shownLast = [&] { return FMessages.Shown().isEmpty() ? QString() : FMessages.Shown().last().Text; };

  FData->Commands().Action(QStringLiteral("aFileSave"))->trigger(); // Ctrl+S
  EXPECT_EQ(shownLast(), failure);
  // Yes to the save question of Close and of closing the window: the save fails again.
  FMessages.Answer(TVnMsgButton::Yes);
  FData->Commands().Action(QStringLiteral("aFileClose"))->trigger();
  EXPECT_EQ(shownLast(), failure);
  FMessages.Answer(TVnMsgButton::Yes);
  EXPECT_FALSE(window.close());
  EXPECT_EQ(shownLast(), failure);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(project.Opened());
  EXPECT_TRUE(project.Modified());
  EXPECT_EQ(project.GetRowValue(0, rfTranslation), QStringLiteral("Hallo"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("p.v7p - ") + VnProgramName());
}

// Each way starts from a fresh window and data module and types row 0's translation into an open
// grid editor. The edit is written to the project before the save question, so exactly one more
// box asks to save, and Cancel leaves the project open with the typed text stored.
TEST_F(VnMainFormWindow, ClosingDuringAGridEditKeepsTheTypedTextAndAsksToSave) {
  const std::pair<const char *, std::function<void(TMainForm &)>> ways[] = {
      {"Close", [this](TMainForm &) { FData->Commands().Action(QStringLiteral("aFileClose"))->trigger(); }},
      {"Open", [this](TMainForm &) { FData->Commands().Action(QStringLiteral("aFileOpen"))->trigger(); }},
      {"the window", [](TMainForm &window) { EXPECT_FALSE(window.close()); }},
  };
  for (const auto &[way, close] : ways) {
    TMainForm &window = ShowProject(WriteProject(QStringLiteral("grid.v7p")));
    ASSERT_TRUE(TypeIntoCell(*window.Grid(), 0, rfTranslation, QStringLiteral("typed"))) << way;
    // Counted first so that each way is checked for exactly one new box.
    const qsizetype shown = FMessages.Shown().size();
    FMessages.Answer(TVnMsgButton::Cancel);
    close(window);
    ASSERT_EQ(FMessages.Shown().size(), shown + 1) << way;
    EXPECT_EQ(FMessages.Shown().last().Text, QStringLiteral("Save changes to project grid.v7p?")) << way;
    EXPECT_TRUE(FData->Project().Opened()) << way;
    EXPECT_EQ(FData->Project().GetRowValue(0, rfTranslation), QStringLiteral("typed")) << way;
  }
}

// The editor's value goes to de, the language active when the edit began, and not to fr, chosen
// while it was open; fr stays empty and the project is modified.
TEST_F(VnMainFormWindow, AnEditOpenWhenAnotherLanguageIsChosenGoesToItsOwnLanguage) {
  TMainForm &window = ShowProject(WriteRows(QStringLiteral("two.v7p"), "<row name=\"a\"><native>&quot;A&quot;</native></row>",
                                            "<language>de</language><language>fr</language>"));
  ASSERT_TRUE(TypeIntoCell(*window.Grid(), 0, rfTranslation, QStringLiteral("typed")));
  // A menu takes no focus from the editor: the command finishes the edit first.
  QMenu *languages = FData->Commands().Submenu(QStringLiteral("mActiveLanguage"));
  ASSERT_EQ(languages->actions().size(), 2);
  languages->actions()[1]->trigger();
  TVnV7Project &project = FData->Project();
  EXPECT_EQ(project.GetActiveLanguage(), QStringLiteral("fr"));
  EXPECT_EQ(project.GetRowValue(0, VnLanguageField(0)), QStringLiteral("typed"));
  EXPECT_EQ(project.GetRowValue(0, VnLanguageField(1)), QString());
  EXPECT_TRUE(project.Modified());
}

// Focusing a group node sets the grid's context prefix and makes the view's first row current.
// Main's first row is Title, so the native editor shows Title after the loop, and focusing Dlg
// again shows its first row, Ay.
TEST_F(VnMainFormWindow, ChoosingAGroupInTheTreeFocusesItsFirstRow) {
  TMainForm &window = ShowProject(WriteRows(QStringLiteral("groups.v7p"),
                                            "<row name=\"Dlg.A\"><native>&quot;Ay&quot;</native></row>"
                                            "<row name=\"Dlg.B\"><native>&quot;Bee&quot;</native></row>"
                                            "<row name=\"Main.Title\"><native>&quot;Title&quot;</native></row>"));
  TVnGridVST &grid = *window.Grid();
  auto *native = window.findChild<QTextEdit *>(QStringLiteral("NativeEdit"));
  grid.FocusRow(2);
  ASSERT_EQ(native->toPlainText(), QStringLiteral("Title"));
  for (const char *group : {"Dlg", "Main"}) {
    window.Tree()->FocusNode({0, 1, QLatin1String(group)});
    EXPECT_EQ(grid.Model().ContextPrefix(), QLatin1String(group));
    EXPECT_EQ(grid.currentIndex().row(), 0) << group;
  }
  EXPECT_EQ(native->toPlainText(), QStringLiteral("Title"));
  window.Tree()->FocusNode({0, 1, QStringLiteral("Dlg")});
  EXPECT_EQ(native->toPlainText(), QStringLiteral("Ay"));
}

// Under the sanitizers this also shows that no news of the data module reaches
// the window once its destructor began.
TEST_F(VnMainFormWindow, DestroyingTheWindowWithAProjectOpenCountsNothing) {
  TMainForm &window = ShowProject(WriteProject(QStringLiteral("p.v7p")));
  window.Grid()->FocusRow(0);
  // A translation makes the tree's figures due again; closing must not count them.
  ASSERT_TRUE(window.Grid()->Model().WriteCell(0, rfTranslation, QStringLiteral("Hallo")));
  // Created after WriteCell, so the progress signals of the translation itself are not counted.
  QSignalSpy progress(FData.get(), &TVnDataModule::ProgressChanged);
  // News of the data module while the window's widgets go (the project
  // changes as the grid is destroyed) must not reach the window any more.
  QObject::connect(window.Grid(), &QObject::destroyed, FData.get(), [this] {
    FData->Project().SetModified(true);
    FData->Progress().SetStatus(QStringLiteral("Going"), 50);
  });
  FWindow.reset();
  EXPECT_EQ(progress.count(), 1); // only the news sent on purpose
}

// With no icon theme set, each toolbar command must still draw a 22-pixel icon. Its tool tip must
// begin with its text stripped of & and "...", as Open's "Open (Ctrl+O)" shows. Separators and
// widget actions are skipped, at least 10 commands must be found, and only the bar named
// BeginnerToolbar shows text under its icons.
TEST_F(VnMainFormWindow, EveryToolBarCommandShowsAnIconAndSaysWhatItDoes) {
  QIcon::setThemeName(QString()); // no desktop theme, whatever the machine running the test has
  TMainForm &window = ShowProject(WriteProject(QStringLiteral("p.v7p")));
  const QList<QToolBar *> bars = window.findChildren<QToolBar *>();
  ASSERT_FALSE(bars.isEmpty());
  int commands = 0;
  for (QToolBar *bar : bars) {
    for (QAction *action : bar->actions()) {
      // Widgets on a bar (the filter's button and box) are not commands.
      if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
        continue;
      ++commands;
      EXPECT_FALSE(action->icon().pixmap(22, 22).isNull()) << action->objectName().toStdString();
      EXPECT_TRUE(action->toolTip().startsWith(action->text().remove(QLatin1Char('&')).remove(QStringLiteral("..."))))
          << action->objectName().toStdString();
    }
    // The beginner's bar names its steps; the others leave that to the tool tips.
    EXPECT_EQ(bar->toolButtonStyle(), bar->objectName() == QLatin1String("BeginnerToolbar")
                                          ? Qt::ToolButtonTextUnderIcon
                                          : Qt::ToolButtonIconOnly)
        << bar->objectName().toStdString();
  }
  EXPECT_GE(commands, 10);
  EXPECT_EQ(FData->Commands().Action(QStringLiteral("aFileOpen"))->toolTip(), QStringLiteral("Open (Ctrl+O)"));
}

// With the startup dialog turned off in the settings, the window shows the start page instead.
// After the demo and then p.v7p are opened and closed, the recent list holds p.v7p first, with its
// folder and a change time, and the demo second. Clicking the demo's row opens it and makes it the
// most recent, so after Close row 1 is p.v7p, and Enter there opens that project.
TEST_F(VnMainFormWindow, WithNoProjectOpenTheStartPageLeadsToOne) {
  TVnDataModule &data = Start();
  data.Config().Dialogs().SetShowStartup(false);
  FWindow = std::make_unique<TMainForm>(data);
  FWindow->show();
  TVnStartPage &page = *FWindow->StartPage();
  ASSERT_TRUE(page.isVisible());
  EXPECT_EQ(page.RecentList()->topLevelItemCount(), 0);
  // The demo project, then after Close the start page again, now with it among the recent ones.
  page.DemoButton()->click();
  ASSERT_TRUE(data.Project().Opened());
  EXPECT_FALSE(page.isVisible());
  const QString demo = data.Project().FileName();
  const QString path = WriteProject(QStringLiteral("p.v7p"));
  ASSERT_TRUE(data.OpenProject(path));
  ASSERT_TRUE(data.FileClose());
  ASSERT_TRUE(page.isVisible());
  QTreeWidget &recent = *page.RecentList();
  ASSERT_EQ(recent.topLevelItemCount(), 2);
  EXPECT_EQ(recent.topLevelItem(0)->text(0), QStringLiteral("p.v7p"));
  EXPECT_EQ(recent.topLevelItem(0)->text(1), FDir.path());
  EXPECT_FALSE(recent.topLevelItem(0)->text(2).isEmpty()); // when it was changed
  // One click opens a project; from the keyboard, Enter on the current entry.
  QTest::mouseClick(recent.viewport(), Qt::LeftButton, {}, recent.visualItemRect(recent.topLevelItem(1)).center());
  EXPECT_EQ(data.Project().FileName(), demo);
  ASSERT_TRUE(data.FileClose());
  recent.setFocus();
  recent.setCurrentItem(recent.topLevelItem(1));
  QTest::keyClick(&recent, Qt::Key_Return);
  EXPECT_EQ(data.Project().FileName(), path);
}

// For each report kind, one target event and one validation are recorded between the two time
// stamps and the report is produced. The pane then shows only the summary, after the event loop
// has run, with a link to the details address, and the HTML and XML commands become enabled. A
// styles folder that does not exist puts a message naming it in place of the summary, yet the XML
// report is still available.
TEST_F(VnMainFormWindow, TheLogPaneShowsTheSummaryOfEachReportAndOffersTheWholeOne) {
  TMainForm &window = ShowProject(WriteProject(QStringLiteral("p.v7p")));
  auto *log = window.findChild<QTextBrowser *>(QStringLiteral("Log"));
  ASSERT_NE(log, nullptr);
  QAction *html = FData->Commands().Action(QStringLiteral("aReportShowHtml"));
  QAction *xml = FData->Commands().Action(QStringLiteral("aReportShowXml"));
  EXPECT_FALSE(html->isEnabled()); // no report yet
  TVnReportManager &reports = FData->Reports();
  const struct {
    TVnReportType Type;
    const char *Title;
  } kinds[] = {{TVnReportType::Scan, "Scan report: summary"}, {TVnReportType::Validation, "Validation report: summary"}};
  for (const auto &kind : kinds) {
    reports.StampTime(true);
    reports.AddTargetEvent(QStringLiteral("Scanning %1..."), QStringLiteral("a.rc"), int(TVnEventType::Error));
    reports.AddValidation(QStringLiteral("Placeholders"), 12, false, QStringLiteral("Fatal"), 5);
    reports.StampTime(false);
    reports.Produce(kind.Type, true);
    // Shown once the operation that made the report is back in the event loop.
    EXPECT_FALSE(log->toPlainText().contains(QLatin1String(kind.Title))) << kind.Title;
    QCoreApplication::processEvents();
    EXPECT_TRUE(log->toPlainText().contains(QLatin1String(kind.Title))) << kind.Title;
    // The details stay out of the pane; one link asks for them.
    EXPECT_FALSE(log->toPlainText().contains(QStringLiteral("Scanning a.rc..."))) << kind.Title;
    EXPECT_TRUE(log->toHtml().contains(TVnReportManager::DetailsAddress())) << kind.Title;
    EXPECT_TRUE(html->isEnabled() && xml->isEnabled()) << kind.Title;
  }
  // The pane finds the styles' images although it ignores the page's base address.
  const QVariant sign = log->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("failed.svg")));
  EXPECT_FALSE(sign.value<QImage>().isNull()) << sign.typeName();
  EXPECT_FALSE(log->openLinks()); // the link runs the command, the pane never navigates
  EXPECT_EQ(log->contextMenuPolicy(), Qt::CustomContextMenu);

  // Without its styles the pane says why, in place of the summary; no box stops the operation.
  TVnReportSettings settings = reports.Settings();
  settings.Styles = FDir.filePath(QStringLiteral("no styles/"));
  reports.SetSettings(settings);
  reports.Produce(TVnReportType::Scan, true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(log->toPlainText().startsWith(
      QStringLiteral("The report summary cannot be shown: Required report template not found: ") + settings.Styles))
      << log->toPlainText().toStdString();
  EXPECT_TRUE(xml->isEnabled()); // the report itself was written
}

// The choices are made on a window that is closed and destroyed at the end of the block, and a
// second window over the same data module must read them back. The context column action shows the
// name column, the row-status column is shown directly, the comment column stays hidden, and the
// name column keeps its 140 pixels.
TEST_F(VnMainFormWindow, ColumnChoicesAndWidthsOutliveTheWindow) {
  TVnDataModule &data = Start();
  {
    TMainForm window(data);
    window.show();
    ASSERT_TRUE(data.OpenProject(WriteProject(QStringLiteral("cols.v7p"))));
    data.Commands().Action(QStringLiteral("aViewContextColumn"))->setChecked(true);
    window.Grid()->header()->resizeSection(rfName, 140);
    window.Grid()->SetColumnShown(rfRowStatus, true);
    window.close();
  }
  TMainForm again(data);
  EXPECT_TRUE(again.Grid()->ColumnShown(rfName));
  EXPECT_TRUE(again.Grid()->ColumnShown(rfRowStatus));
  EXPECT_FALSE(again.Grid()->ColumnShown(rfRowComment));
  EXPECT_EQ(again.Grid()->header()->sectionSize(rfName), 140);
}

// Before anything is stored the grid uses the application font. ReadViewOptions applies the stored
// settings to the open views: the grid takes the 14-point grid font, the translation editor the
// bold 17-point editor font, and the grid model the length check at 35 percent.
TEST_F(VnMainFormWindow, TheStoredFontsAndLengthCheckReachTheViewsAgainAfterOptions) {
  TVnDataModule &data = Start();
  TMainForm window(data);
  auto *translation = window.findChild<QTextEdit *>(QStringLiteral("TranslationEdit"));
  ASSERT_NE(translation, nullptr);
  EXPECT_EQ(window.Grid()->font(), QApplication::font()); // nothing stored: the program's font

  TVnFont grid;
  grid.Name = QStringLiteral("DejaVu Serif");
  grid.Size = 14;
  TVnFont editors = grid;
  editors.Size = 17;
  editors.Bold = true;
  data.Config().Grid().SetFont(grid);
  data.Config().Translations().SetFont(editors);
  data.Config().Validation().SetEnableLengthCheck(true);
  data.Config().Validation().SetLengthCheckPercent(35);
  window.ReadViewOptions(); // what OK in the Options dialog runs
  EXPECT_EQ(window.Grid()->font().pointSize(), 14);
  EXPECT_EQ(window.Grid()->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(translation->font().pointSize(), 17);
  EXPECT_TRUE(translation->font().bold());
  EXPECT_TRUE(window.Grid()->Model().LengthCheck().Enabled);
  EXPECT_EQ(window.Grid()->Model().LengthCheck().Percent, 35);
}

} // namespace

#include "ui/widgets/VnWidgetText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// WindowText gives a line edit's text, a text edit's plain text, a button's caption with its &
// kept, a plain widget's window title, and an empty string for a null widget.
TEST(VnWidgetText, TheTextAWidgetShows) {
  QLineEdit line(QStringLiteral("typed"));
  QTextEdit area;
  area.setPlainText(QStringLiteral("first\nsecond"));
  QPushButton button(QStringLiteral("&OK"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Title"));
  EXPECT_EQ(WindowText(&line), QStringLiteral("typed"));
  EXPECT_EQ(WindowText(&area), QStringLiteral("first\nsecond"));
  EXPECT_EQ(WindowText(&button), QStringLiteral("&OK"));
  EXPECT_EQ(WindowText(&window), QStringLiteral("Title"));
  EXPECT_EQ(WindowText(nullptr), QString());
}

} // namespace
