#include "ui/shell/VnClipboardCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnClipboardRules.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnGridVSTUI.h"
#include "ui/grid/VnProtectedText.h"
#include "ui/shell/VnDataModule.h"
#include "ui/tree/VnTargetsVST.h"

#include "core/VnMessages.h"
#include "project/VnV7Project.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

using TTag = TVnClipboardTag;

constexpr int kBrokenLinksHelp = 2016;

const char *const kClipboardCommands[] = {"aEditCut",         "aEditCopy",       "aEditPaste",
                                          "aEditPasteNative", "aEditClear",      "aEditCopyLink",
                                          "aEditCopyRows",    "aEditPasteExcel", "aEditPasteSelected"};

QClipboard &Clipboard() {
  return *QGuiApplication::clipboard();
}

/// The text field that has the focus, when one does: a line, a plain or a
/// rich text editor.
QWidget *FocusedTextField() {
  QWidget *focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) ||
      qobject_cast<QPlainTextEdit *>(focus))
    return focus;
  return nullptr;
}

bool FieldIsReadOnly(const QWidget &field) {
  if (auto *line = qobject_cast<const QLineEdit *>(&field))
    return line->isReadOnly();
  if (auto *text = qobject_cast<const QTextEdit *>(&field))
    return text->isReadOnly();
  if (auto *plain = qobject_cast<const QPlainTextEdit *>(&field))
    return plain->isReadOnly();
  return true;
}

/// Deletes as the Delete key does, through the field's own key handling (and
/// so through whatever guards its protected text).
void PressDelete(QWidget &field) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&field, &press);
}

/// Cut, Copy, Paste and Clear in a multi-line field, rich or plain: pasted
/// text arrives as plain text, and a field that may not be written is only
/// copied from.
template <typename TEdit> void InTextEdit(TTag tag, TEdit &edit, bool writable) {
  switch (tag) {
  case TTag::Cut: writable ? edit.cut() : edit.copy(); break;
  case TTag::Copy: edit.copy(); break;
  case TTag::Paste:
    if (writable)
      edit.insertPlainText(Clipboard().text());
    break;
  default: PressDelete(edit);
  }
}

void InLine(TTag tag, QLineEdit &edit) {
  const bool writable = !edit.isReadOnly();
  switch (tag) {
  case TTag::Cut: writable ? edit.cut() : edit.copy(); break;
  case TTag::Copy: edit.copy(); break;
  case TTag::Paste:
    if (writable)
      edit.insert(Clipboard().text()); // one line: QLineEdit keeps what fits
    break;
  default:
    if (writable)
      edit.del();
  }
}

/// The broken-links warning, when a pasted translation of `row` holds another
/// number of links than its native text.
void WarnOfBrokenLinks(TVnV7Project &project, int row) {
  if (row < 0)
    return;
  if (VnLinkMarkerCount(project.GetRowValue(row, rfNative)) ==
      VnLinkMarkerCount(project.GetRowValue(row, rfTranslation)))
    return;
  VnMessageDlg(
      QStringLiteral("The pasted text has broken the link(s) of the translation.\r\n"
                     "You can restore the link(s) by choosing Links->Insert in translation window's popup "
                     "menu.\r\n"
                     "If you want to copy the native text to the translation, use \"paste native\" "
                     "(Ctrl+Alt+V) instead."),
      TVnMsgType::Warning, TVnMsgButton::OK | TVnMsgButton::Help, kBrokenLinksHelp);
}

/// The focused row's translation becomes its native text (Paste Native from a
/// text field), unless the row is read-only.
void PasteNativeIntoFocusedRow(TVnGridVST &grid) {
  const int row = grid.FocusedRow();
  TVnGridModel &model = grid.Model();
  if (row < 0 || model.IsReadOnly(row))
    return;
  model.Project().PerformHistory(4);
  model.WriteCell(row, rfTranslation, model.Project().GetRowValue(row, rfNative));
}

/// Step one: the command in the focused text field or the target tree; false
/// when neither has the focus. `pastedIn` receives the field pasted into.
bool RunInField(TTag tag, TVnGridVST &grid, TVnTargetsVST &tree, QWidget *&pastedIn) {
  if (tag > TTag::Clear)
    return false;
  if (QApplication::focusWidget() == &tree) {
    if ((tag == TTag::Cut || tag == TTag::Copy) && tree.currentIndex().isValid())
      Clipboard().setText(tree.currentIndex().data(Qt::DisplayRole).toString()); // the tree edits nothing
    return true;
  }
  QWidget *field = FocusedTextField();
  if (!field)
    return false;
  if (tag == TTag::PasteNative) {
    PasteNativeIntoFocusedRow(grid);
    return true;
  }
  if (tag == TTag::Paste && FieldIsReadOnly(*field))
    return true;
  // Nothing cuts, pastes over or deletes a protected fragment of rich text.
  if (auto *rich = qobject_cast<QTextEdit *>(field))
    InTextEdit(tag, *rich, !rich->isReadOnly() && !VnSelectionTouchesProtectedText(*rich));
  else if (auto *line = qobject_cast<QLineEdit *>(field))
    InLine(tag, *line);
  else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
    InTextEdit(tag, *plain, !plain->isReadOnly());
  if (tag == TTag::Paste)
    pastedIn = field;
  return true;
}

/// The project rows of the selected lines, in grid order.
QList<int> SelectedInGridOrder(TVnGridVST &grid) {
  QList<int> positions;
  if (grid.selectionModel())
    for (const QModelIndex &index : grid.selectionModel()->selectedRows())
      positions.append(index.row());
  std::sort(positions.begin(), positions.end());
  QList<int> rows;
  rows.reserve(positions.size());
  for (int position : positions)
    rows.append(grid.Model().ProjectRow(position));
  return rows;
}

/// The columns the grid shows, left to right.
QList<int> ShownColumns(const TVnGridVST &grid) {
  QList<int> columns;
  const QHeaderView &header = *grid.header();
  for (int visual = 0; visual < header.count(); ++visual) {
    const int column = header.logicalIndex(visual);
    if (!grid.isColumnHidden(column))
      columns.append(column);
  }
  return columns;
}

/// The columns Cut may empty: those an edit in the grid may change. The
/// others (context, native text, statuses) are only copied.
bool CutEmpties(int column) {
  return column == rfTranslation || column == rfRowComment || column == rfTransComment ||
         column == rfMaxLength;
}

QList<int> WritableRows(TVnGridModel &model, const QList<int> &rows) {
  QList<int> writable;
  writable.reserve(rows.size());
  for (int row : rows)
    if (!model.IsReadOnly(row))
      writable.append(row);
  return writable;
}

/// Cut, Copy and Copy Selected Rows of the selected rows.
void CopyRows(TTag tag, TVnGridVST &grid) {
  TVnGridModel &model = grid.Model();
  TVnV7Project &project = model.Project();
  const QList<int> rows = SelectedInGridOrder(grid);
  const int column = grid.currentIndex().isValid() ? grid.currentIndex().column() : rfTranslation;
  const TVnRowField field = VnFieldOfColumn(column);
  const QList<int> columns = tag == TTag::CopyRows ? ShownColumns(grid) : QList<int>{};
  const TVnLinkLookup lookup = VnProjectLinkLookup(project);
  Clipboard().clear();
  QString text;
  QStringList cells;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (i > 0)
      text += VnClipboardRowBreak();
    if (tag == TTag::CopyRows) {
      cells.clear();
      for (int shown : columns)
        cells.append(project.GetRowValue(rows[i], VnFieldOfColumn(shown)));
      VnAppendRowCells(text, cells);
    } else {
      text += VnCopiedCellText(project.GetRowValue(rows[i], field), field, lookup);
    }
  }
  Clipboard().setText(text);
  if (tag == TTag::Cut && CutEmpties(column)) {
    project.PerformHistory(4);
    model.WriteCells(WritableRows(model, rows), field, QString());
  }
}

/// Paste From Excel: the clipboard's lines fill the shown rows from the focused one on.
void PasteLines(TVnGridVST &grid) {
  TVnGridModel &model = grid.Model();
  const int from = grid.currentIndex().isValid() ? grid.currentIndex().row() : -1;
  if (from < 0)
    return;
  const QStringList lines = VnSplitPastedLines(Clipboard().text());
  QList<int> rows;
  for (int position = from; position < model.rowCount() && rows.size() < lines.size(); ++position)
    rows.append(model.ProjectRow(position));
  QList<QPair<int, QString>> texts;
  for (const TVnRowText &write :
       VnPastedLineWrites(lines, rows, [&model](int row) { return model.IsReadOnly(row); }))
    texts.append({write.Row, write.Text});
  model.Project().PerformHistory(4);
  model.WriteCells(texts, rfTranslation);
}

/// Step two: the command on the grid's rows.
void RunInGrid(TTag tag, TVnDataModule &data, TVnGridVST &grid) {
  TVnGridModel &model = grid.Model();
  TVnV7Project &project = model.Project();
  if ((tag == TTag::Paste || tag == TTag::PasteNative) && project.GetActiveLanguage().isEmpty()) {
    data.Commands().Action(QStringLiteral("aProjectLang"))->trigger();
    return;
  }
  const int focused = grid.FocusedRow();
  switch (tag) {
  case TTag::Paste:
    // A read-only row keeps its translation, as with every other paste.
    if (focused < 0 || model.IsReadOnly(focused))
      return;
    project.PerformHistory(4);
    model.WriteCell(focused, rfTranslation, Clipboard().text());
    WarnOfBrokenLinks(project, focused);
    return;
  case TTag::CopyLink:
    if (focused >= 0)
      Clipboard().setText(QStringLiteral("{[vnz.link]:") + project.GetRowValue(focused, rfName) +
                          QLatin1Char('}'));
    return;
  case TTag::PasteExcel: PasteLines(grid); return;
  case TTag::Cut:
  case TTag::Copy:
  case TTag::CopyRows: CopyRows(tag, grid); return;
  default: break;
  }
  const QList<int> rows = WritableRows(model, SelectedInGridOrder(grid));
  project.PerformHistory(4);
  if (tag == TTag::PasteNative) {
    QList<QPair<int, QString>> texts;
    texts.reserve(rows.size());
    for (int row : rows)
      texts.append({row, project.GetRowValue(row, rfNative)});
    model.WriteCells(texts, rfTranslation);
  } else {
    model.WriteCells(rows, rfTranslation, tag == TTag::Clear ? QString() : Clipboard().text());
  }
}

} // namespace

void VnRunClipboardCommand(TVnClipboardTag tag, TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui,
                           TVnTargetsVST &tree) {
  if (tag == TTag::PasteNative && data.Project().GetActiveLanguage().isEmpty()) {
    data.Commands().Action(QStringLiteral("aProjectLang"))->trigger();
    return;
  }
  QWidget *pastedIn = nullptr;
  if (RunInField(tag, grid, tree, pastedIn)) {
    // A paste into the filter box is the filter's business alone.
    if (pastedIn && pastedIn->objectName() == QLatin1String("FilterBox"))
      return;
    if (pastedIn && pastedIn == ui.TranslationEditor())
      WarnOfBrokenLinks(data.Project(), grid.FocusedRow());
  } else if (grid.hasFocus()) {
    RunInGrid(tag, data, grid);
  }
  data.UpdateCommands();
}

void VnConnectClipboardCommands(TVnDataModule &data, TVnGridVST &grid, TVnGridVSTUI &ui,
                                TVnTargetsVST &tree) {
  TVnCommandList &commands = data.Commands();
  for (int tag = 0; tag < int(std::size(kClipboardCommands)); ++tag)
    commands.OnTriggered(QLatin1String(kClipboardCommands[tag]), &grid, [&data, &grid, &ui, &tree, tag] {
      VnRunClipboardCommand(TVnClipboardTag(tag), data, grid, ui, tree);
    });
}

void VnAddClipboardState(TVnCommandState &state, const TVnTargetsVST &tree) {
  QWidget *field = FocusedTextField();
  state.TextFieldFocused = field || QApplication::focusWidget() == &tree;
  state.TextFieldWritable = field && !FieldIsReadOnly(*field);
}
