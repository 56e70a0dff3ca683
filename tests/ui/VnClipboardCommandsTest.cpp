/*
 * Drives the main window's clipboard commands through the command catalogue. These cover copying
 * rows and cells with link and read-only markers expanded, cut, and paste with read-only rows and
 * broken-link warnings. They also cover pasting from Excel and to selected rows, pasting with no
 * active language, text fields taking the commands, and the row context menu.
 * VnClipboardWindow.Show builds a new window, activates it, opens a project written from the given
 * rows and focuses the grid's first line. Run then refreshes the command states with
 * UpdateCommands and triggers an action the way a menu click does, so the test sees each command's
 * enabled state.
 */
#include "ui/shell/VnClipboardCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/filter/VnFilterBar.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridRowMenu.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridVSTUI.h"
#include "ui/languages/VnLanguagesForm.h"
#include "ui/shell/VnMainForm.h"

#include "config/VnConfiguration.h"
#include "project/VnV7Project.h"

#include "VnGridProjectFixture.h"
#include "VnUiFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The first line of the warning shown when pasted text loses the links of the native text.
const char *const kBrokenLinks = "The pasted text has broken the link(s) of the translation.\r\n";

// Fixture that reopens a new window and project for each Show.
class VnClipboardWindow : public VnUiTest {
protected:
  /// The window over a project of `rows` (languages as WriteRows takes
  /// them), active, with the grid focused on its first line.
  TMainForm &Show(const QByteArray &rows, const char *languages = "<language>de</language>") {
    // The old window is destroyed before its data module stops.
    FWindow.reset();
    Stop();
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
    // With an empty `languages` argument the project has no active language, which the
    // paste-language test relies on.
    EXPECT_TRUE(FData->OpenProject(WriteRows(QStringLiteral("clip.v7p"), rows, languages)));
    Grid().setFocus();
    Grid().FocusRow(0);
    return *FWindow;
  }
  TVnGridVST &Grid() { return *FWindow->Grid(); }
  TVnV7Project &Project() { return FData->Project(); }
  QString Translation(int row) { return Project().GetRowValue(row, rfTranslation); }
  /// Selects the lines `first` to `last`, the focus on `first` in `column`.
  void Select(int first, int last, int column = rfTranslation) {
    TVnGridModel &model = Grid().Model();
    // ClearAndSelect makes `first` the current line and the only selection. The next call then
    // adds whole rows up to `last`.
    Grid().selectionModel()->setCurrentIndex(model.index(first, column),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Grid().selectionModel()->select(QItemSelection(model.index(first, 0), model.index(last, 0)),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  /// Runs a command from the catalogue as the menu does, checking it is enabled.
  void Run(const char *name) {
    // Command states follow focus and selection, so they are refreshed before the enabled check.
    FData->UpdateCommands();
    QAction *action = FData->Commands().Action(QLatin1String(name));
    // A disabled command is reported but still triggered, so later checks show its effect.
    EXPECT_TRUE(action->isEnabled()) << name;
    action->trigger();
  }
  static void SetClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
  static QString ClipboardText() { return QGuiApplication::clipboard()->text(); }
  // Collects the texts of all shown messages in order.
  QStringList WarningsShown() const {
    QStringList texts;
    for (const TVnMessage &message : FMessages.Shown())
      texts << message.Text;
    return texts;
  }

  std::unique_ptr<TMainForm> FWindow; // goes before the data module it shows
};

TEST_F(VnClipboardWindow, CopySelectedRowsGivesTabTerminatedCellsOfTheShownColumns) {
  Show(VnTestRowsXml({{"r1", "One", "Eins"}, {"r2", "Two", "Zwei\u00B7"}, {"r3", "Three", "Drei"}}));
  TVnGridVST &grid = Grid();
  // Only Name, Native and Translation stay visible, so copied rows hold only those cells.
  for (int column = 0; column < grid.Model().columnCount(); ++column)
    grid.SetColumnShown(column, column == rfName || column == rfNative || column == rfTranslation);
  // Translation is moved to the front, so the copy must follow the shown order: "Eins", "r1",
  // "One".
  grid.header()->moveSection(grid.header()->visualIndex(rfTranslation), 0); // shown order, not model order
  SetClipboard(QStringLiteral("old"));
  Select(0, 1);
  Run("aEditCopyRows");
  // Each cell ends in a tab and rows are joined by CRLF, with no break after the last row.
  EXPECT_EQ(ClipboardText(), QStringLiteral("Eins\tr1\tOne\t\r\nZwei\u00B7\tr2\tTwo\t"));
}

TEST_F(VnClipboardWindow, CopyExpandsMarkersAndCutEmptiesOnlyWhatTheGridEdits) {
  Show(VnTestRowsXml(
      {{"Button10", "Ten", "Zehn"},
       {"Button1", "One", ""},
       {"r", "Go {[vnz.link]:Button1}", "Los {[vnz.link]:Button1} {[vnz.readonly]:4869} \u00B7\u00B6"},
       {"ro", "Fixed", "Fest", "readonly=\"yes\""}}));
  // Even with unprintable characters painted as symbols, the copied text holds the real
  // characters.
  FConfig->Grid().SetBool(TVnConfigBoolKey::UnprintableChars, true); // painted symbols are no text
  // The grid rereads its options so that the change takes effect.
  Grid().ReadOptions();
  Select(2, 3);
  Run("aEditCopy");
  // The link to Button1 expands to its native "One" because Button1 has no translation. The
  // read-only marker expands to its text, and the read-only row copies as stored.
  EXPECT_EQ(ClipboardText(), QStringLiteral("Los One Hi \u00B7\u00B6\r\nFest"));
  // Copying must leave nothing to undo.
  EXPECT_FALSE(Project().GetHistoryStatus(0)); // copying changes nothing to undo

  Select(2, 3, rfNative);
  Run("aEditCut"); // the native text is copied, never emptied
  EXPECT_EQ(ClipboardText(), QStringLiteral("Go One\r\nFixed"));
  EXPECT_EQ(Project().GetRowValue(2, rfNative), QStringLiteral("Go {[vnz.link]:Button1}"));

  // Cutting translations empties row 2 but leaves read-only row 3 as it is.
  Select(2, 3);
  Run("aEditCut");
  EXPECT_EQ(Translation(2), QString());
  EXPECT_EQ(Translation(3), QStringLiteral("Fest")); // read-only
  // Undo is run with the grid focused, since the commands act on the focused widget.
  Grid().setFocus();
  Run("aEditUndo");
  EXPECT_EQ(Translation(2), QStringLiteral("Los {[vnz.link]:Button1} {[vnz.readonly]:4869} \u00B7\u00B6"));

  // Copy Link on row 1 gives a link marker naming that row's name.
  Select(1, 1, rfName);
  Run("aEditCopyLink");
  EXPECT_EQ(ClipboardText(), QStringLiteral("{[vnz.link]:Button1}"));
}

TEST_F(VnClipboardWindow, PasteNeverWritesAReadOnlyRowAndWarnsOfBrokenLinks) {
  Show(VnTestRowsXml({{"ro", "Fixed", "Fest", "readonly=\"yes\""},
                      {"b", "Go {[vnz.link]:ro}", "Los {[vnz.link]:ro}"},
                      {"c", "Plain", ""}}));
  SetClipboard(QStringLiteral("pasted"));
  // Row 0 is read-only, so the paste writes nothing and warns of nothing.
  Run("aEditPaste");
  EXPECT_EQ(Translation(0), QStringLiteral("Fest"));
  EXPECT_TRUE(FMessages.Shown().isEmpty());

  Grid().FocusRow(2);
  Run("aEditPaste");
  EXPECT_EQ(Translation(2), QStringLiteral("pasted"));
  EXPECT_TRUE(FMessages.Shown().isEmpty()); // no links on either side

  Grid().FocusRow(1);
  // Row 1's native text has a link that "pasted" lacks, so exactly one warning is shown, with help
  // context 2016.
  Run("aEditPaste");
  EXPECT_EQ(Translation(1), QStringLiteral("pasted"));
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_TRUE(FMessages.Shown()[0].Text.startsWith(QLatin1String(kBrokenLinks)));
  EXPECT_EQ(FMessages.Shown()[0].HelpContext, 2016);
  EXPECT_EQ(FMessages.Shown()[0].Type, TVnMsgType::Warning);

  // Paste Native from the grid puts the native text back, links and all.
  Run("aEditPasteNative");
  // Paste Native copies the native text with its link marker into the translation.
  EXPECT_EQ(Translation(1), QStringLiteral("Go {[vnz.link]:ro}"));
  Select(0, 2);
  // Clear over rows 0 to 2 empties both writable rows but skips read-only row 0.
  Run("aEditClear");
  EXPECT_EQ(Translation(0), QStringLiteral("Fest"));
  EXPECT_EQ(Translation(1), QString());
  EXPECT_EQ(Translation(2), QString());
}

TEST_F(VnClipboardWindow, WithoutAnActiveLanguagePastingAsksForLanguages) {
  // The empty language list leaves the project with no active language.
  Show(VnTestRowsXml({{"a", "A"}}), "");
  int asked = 0;
  QTimer closer;
  // Polls every 5 ms for the languages dialog as the active modal widget, counts it and rejects
  // it, so no paste ever writes.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto *form = qobject_cast<TVnLanguagesForm *>(QApplication::activeModalWidget())) {
      ++asked;
      form->reject();
    }
  });
  closer.start(5);
  SetClipboard(QStringLiteral("x"));
  for (const char *name : {"aEditPaste", "aEditPasteNative"}) {
    Grid().setFocus();
    Run(name);
  }
  // Each paste command asked once, and rejecting the dialog showed no message.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(FMessages.Shown().isEmpty());
}

TEST_F(VnClipboardWindow, PasteFromExcelFillsShownRowsAndAReadOnlyRowUsesUpItsLine) {
  Show(VnTestRowsXml({{"a", "A", "a0"},
                      {"b", "B", "b0"},
                      {"c", "C", "c0", "readonly=\"yes\""},
                      {"d", "D", "d0"},
                      {"e", "E", "e0"}}));
  Grid().FocusRow(1);
  // The clipboard holds three lines: "one", a quoted cell of two lines with doubled quotes, and
  // "three", followed by a closing CRLF.
  SetClipboard(QStringLiteral("one\r\n\"two\r\n\"\"lines\"\"\"\r\nthree\r\n"));
  Run("aEditPasteExcel");
  // From focused row 1: row 1 gets "one", and read-only row 2 uses up the quoted line without
  // being written. Row 3 gets "three", and nothing reaches row 4.
  const QStringList expected{"a0", "one", "c0", "three", "e0"}; // the last break fills no further row
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(Translation(row), expected[row]) << row;
  // One undo restores row 1's earlier "b0".
  Run("aEditUndo");
  EXPECT_EQ(Translation(1), QStringLiteral("b0"));
}

TEST_F(VnClipboardWindow, PasteToSelectedRowsTellsTheViewsOnceAndSkipsReadOnlyRows) {
  QByteArray rows;
  // 200 rows with native text and no translation. Row 7 is read-only.
  for (int i = 0; i < 200; ++i)
    rows += QStringLiteral("<row name=\"r%1\" %2><native>&quot;n&quot;</native></row>")
                .arg(i)
                .arg(QLatin1String(i == 7 ? "readonly=\"yes\"" : ""))
                .toUtf8();
  Show(rows);
  TVnGridModel &model = Grid().Model();
  Select(0, model.rowCount() - 1);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy written(&model, &TVnGridModel::CellWritten);
  SetClipboard(QStringLiteral("all"));
  Run("aEditPasteSelected");
  // The whole paste tells the views with one dataChanged and one CellWritten, not one per row.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(written.count(), 1);
  EXPECT_EQ(Translation(0), QStringLiteral("all"));
  EXPECT_EQ(Translation(199), QStringLiteral("all"));
  // Read-only row 7 keeps its empty translation.
  EXPECT_EQ(Translation(7), QString());
}

TEST_F(VnClipboardWindow, TextFieldsTakeTheCommandsThemselves) {
  TMainForm &window = Show(VnTestRowsXml({{"a", "Go {[vnz.link]:b}", ""}, {"b", "B", "Bee"}}));
  // A paste into the filter box stays there: no row changes, no warning.
  QLineEdit &box = *window.FilterBar()->FilterBox();
  // A wide window keeps the filter box on a visible tool bar, so it can take focus.
  window.resize(2000, 800); // room for every tool bar in one line
  QCoreApplication::processEvents();
  box.setFocus();
  ASSERT_TRUE(box.hasFocus());
  SetClipboard(QStringLiteral("filter"));
  // With the box focused, the paste goes into it and no row changes.
  Run("aEditPaste");
  EXPECT_EQ(box.text(), QStringLiteral("filter"));
  EXPECT_EQ(Translation(0), QString());
  box.selectAll();
  // Clear empties the box's selected text.
  Run("aEditClear");
  EXPECT_EQ(box.text(), QString());

  // Rich text arrives in the translation editor as plain text, and a paste
  // that leaves out the native text's links is warned of.
  box.setText(QString());
  Grid().FocusRow(0);
  TVnRichEdit &translation = *window.GridUI()->TranslationEditor();
  translation.setFocus();
  // After setMimeData the clipboard owns the data, so the test does not delete it.
  auto *rich = new QMimeData;
  rich->setHtml(QStringLiteral("<b>bold</b>"));
  rich->setText(QStringLiteral("bold"));
  QGuiApplication::clipboard()->setMimeData(rich);
  Run("aEditPaste");
  // Only the plain text arrives, so the markup does not reach the translation.
  EXPECT_EQ(Translation(0), QStringLiteral("bold"));
  // The native text of row 0 has a link that "bold" lacks, so one warning is shown.
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].HelpContext, 2016);
  // Paste Native from the editor puts the row's native text in, links and all.
  translation.setFocus();
  Run("aEditPasteNative");
  EXPECT_EQ(Translation(0), QStringLiteral("Go {[vnz.link]:b}"));
  // Pasting the native text keeps its links, so no second warning is added.
  EXPECT_EQ(FMessages.Shown().size(), 1);
}

TEST_F(VnClipboardWindow, ARightClickOnARowFocusesItAndShowsTheClipboardCommands) {
  TMainForm &window = Show(VnTestRowsXml({{"a", "A"}, {"b", "B"}}));
  TVnGridVST &grid = Grid();
  // The window and the grid share one row menu.
  ASSERT_EQ(window.RowMenu(), grid.RowMenu());
  const QPoint at = grid.visualRect(grid.Model().index(1, rfNative)).center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
  // sendEvent delivers the right click at once, at the centre of row 1's native cell.
  QApplication::sendEvent(grid.viewport(), &click);
  // The right-clicked row becomes the focused row before the menu shows.
  EXPECT_EQ(grid.FocusedRow(), 1);
  ASSERT_TRUE(window.RowMenu()->isVisible());
  QStringList captions;
  for (QAction *item : window.RowMenu()->actions())
    captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(captions, QStringList({"Cut", "Copy", "Paste", "Paste Native", "Clear", "-", "Copy Link To Row",
                                   "Copy Selected Rows", "Paste From Excel", "Paste to Selected Rows", "-",
                                   "Bookmarks", "-", "Exclude"}));
  for (QAction *item : window.RowMenu()->actions())
    EXPECT_TRUE(item->isSeparator() || item->isEnabled()) << item->text().toStdString();
  // The menu is hidden so that the next test does not inherit it.
  window.RowMenu()->hide();
}

} // namespace
