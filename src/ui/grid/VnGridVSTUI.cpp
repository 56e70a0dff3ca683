#include "ui/grid/VnGridVSTUI.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridRules.h"
#include "ui/grid/VnGridVST.h"
#include "ui/grid/VnProtectedText.h"

#include "config/VnConfiguration.h"
#include "project/VnV7Project.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>

namespace {

/// Fields one value can be written to for many selected rows at once.
bool IsMultiSelectField(TVnRowField field) {
  return field == rfMaxLength || field == rfReadOnly || field == rfTransStatus;
}

/// True when some text of `document` carries a format of its own (a fragment's).
bool HasCharFormats(const QTextDocument &document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      if (!it.fragment().charFormat().properties().isEmpty())
        return true;
  return false;
}

/// Removes every format of `editor`'s text, as no edit: undoing it would
/// strip a fragment's protection.
void ClearFormats(TVnRichEdit &editor) {
  QTextDocument *document = editor.document();
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  QTextCursor all(document);
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());
  document->setUndoRedoEnabled(undo);
}

void Enable(QWidget &control, bool enabled) {
  control.setEnabled(enabled);
  control.setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
}

} // namespace

TVnGridVSTUI::TVnGridVSTUI(TVnGridVST &grid, QObject *parent) : QObject(parent), FGrid(grid) {
  TVnV7Project &project = FGrid.Model().Project();
  FExpander.FindRow = [&project](const QString &context) { return project.FindRow(context, false); };
  FExpander.RowValue = [&project](int row, TVnRowField kind) { return project.GetRowValue(row, kind); };
  FGrid.SetUI(this);
  // Selecting more rows without moving the focus changes which editors may be used.
  connect(FGrid.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { FillEditors(); });
  connect(&FGrid, &TVnGridVST::RowSelected, this, [this] {
    FillEditors();
    // With simple navigation a row chosen in the grid or from the editor
    // goes straight to its translation, selected for typing over.
    TVnRichEdit *editor = TranslationEditor();
    const bool chosenHere = FGrid.hasFocus() || (editor && editor->hasFocus());
    if (editor && editor->isEnabled() && chosenHere && FGrid.Config().Grid().GetBool(TVnConfigBoolKey::SimpleNavigation)) {
      editor->setFocus();
      editor->selectAll();
    }
  });
  // Every write through the grid's model, ours included, shows in the editors.
  connect(&FGrid.Model(), &TVnGridModel::CellWritten, this, [this](int row) {
    if (row < 0 || row == FGrid.FocusedRow())
      FillEditors(FWriting);
  });
}

void TVnGridVSTUI::Bind(const TVnRowEditors &editors) {
  FNative.Editor = editors.Native;
  FTranslation.Editor = editors.Translation;
  FStatus = editors.TransStatus;
  FLines.clear();
  for (const TLineBinding &line : {TLineBinding{editors.RowComment, rfRowComment},
                                   TLineBinding{editors.TransComment, rfTransComment},
                                   TLineBinding{editors.MaxLength, rfMaxLength}}) {
    if (!line.Edit)
      continue;
    FLines.push_back(line);
    connect(line.Edit, &QLineEdit::textChanged, this,
            [this, field = line.Field](const QString &text) { WriteBack(field, text); });
  }
  if (FNative.Editor) {
    FNative.Editor->setReadOnly(true);
    FNative.Editor->setBackgroundRole(QPalette::Button);
    FNative.Editor->viewport()->installEventFilter(this); // clicks on expanded links
  }
  if (FTranslation.Editor) {
    TVnProtectedTextGuard::Install(*FTranslation.Editor);
    FTranslation.Editor->installEventFilter(this);             // keys that move between rows
    FTranslation.Editor->viewport()->installEventFilter(this); // Ctrl+clicks on expanded links
    connect(FTranslation.Editor, &TVnRichEdit::Change2, this, &TVnGridVSTUI::WriteTranslation);
  }
  for (const TTextBinding *binding : {&FNative, &FTranslation})
    if (binding->Editor)
      connect(binding->Editor, &TVnRichEdit::URLClick, this,
              [this, field = binding->Field](int position) { FollowLink(field, position); });
  if (FStatus)
    connect(FStatus, &QComboBox::currentIndexChanged, this, [this](int index) {
      WriteBack(rfTransStatus, VnTransStatusText(index < 0 ? TVnTransStatus::None : TVnTransStatus(index)));
    });
  FillEditors();
}

void TVnGridVSTUI::SetShowTextPlaceholders(bool on) {
  FShowPlaceholders = on;
  FillEditors();
}

void TVnGridVSTUI::FillEditors() { FillEditors(std::nullopt); }

void TVnGridVSTUI::FillEditors(std::optional<TVnRowField> skip) {
  const int row = FGrid.FocusedRow();
  TVnV7Project &project = FGrid.Model().Project();
  const bool single = FGrid.SelectedRows().size() <= 1;
  const bool writable = row >= 0 && !project.IsReadOnly(row);
  const auto enabledFor = [&](TVnRowField field) { return writable && (single || IsMultiSelectField(field)); };
  QScopedValueRollback filling(FFilling, true);
  const QStringList nativeBreaks = row >= 0 ? VnLineBreaks(project.GetRowValue(row, rfNative)) : QStringList();
  for (TTextBinding *binding : {&FNative, &FTranslation})
    if (binding->Editor && skip != binding->Field)
      FillText(*binding, row, enabledFor(binding->Field), nativeBreaks);
  if (skip != rfTranslation)
    ResetHistoriesFor(row);
  if (FTranslation.Editor) {
    bool number = false;
    const int maxLength = row >= 0 ? project.GetRowValue(row, rfMaxLength).trimmed().toInt(&number) : -1;
    FTranslation.Editor->SetMaxLength(number && maxLength >= 0 ? maxLength : -1);
  }
  for (const TLineBinding &line : FLines) {
    if (skip == line.Field)
      continue;
    const QString text = row >= 0 ? project.GetRowValue(row, line.Field) : QString();
    if (line.Edit->text() != text)
      line.Edit->setText(text);
    Enable(*line.Edit, enabledFor(line.Field));
  }
  if (FStatus && skip != rfTransStatus) {
    const TVnTransStatus status = row >= 0 ? project.TransStatus(row) : TVnTransStatus::None;
    FStatus->setCurrentIndex(status == TVnTransStatus::Unknown ? -1 : int(status));
    Enable(*FStatus, enabledFor(rfTransStatus));
  }
}

void TVnGridVSTUI::ResetHistoriesFor(int row) {
  TVnV7Project &project = FGrid.Model().Project();
  const QChar separator(0x1f);
  const QString of = row < 0 ? QString()
                             : project.FileName() + separator + QString::number(row) + separator +
                                   project.GetRowValue(row, rfName) + separator + project.GetActiveLanguage();
  if (of == FHistoryOf)
    return;
  FHistoryOf = of;
  for (const TTextBinding *binding : {&FNative, &FTranslation})
    if (binding->Editor)
      binding->Editor->ResetHistory();
}

void TVnGridVSTUI::FillText(TTextBinding &binding, int row, bool enabled, const QStringList &nativeBreaks) {
  TVnRichEdit &editor = *binding.Editor;
  const QString stored = row >= 0 ? FGrid.Model().Project().GetRowValue(row, binding.Field) : QString();
  QString text = stored;
  QList<TVnExpandedFragment> fragments;
  if (row >= 0 && FShowPlaceholders)
    text = FExpander.Expand(text, binding.Field, &fragments);
  if (binding.Field == rfTranslation) {
    FShownMarkers.clear();
    for (const TVnExpandedFragment &fragment : fragments)
      FShownMarkers.append({fragment.Marker, text.mid(fragment.Start, fragment.Length)});
  }
  // Breaks go back as they were; new lines follow the text's own kind of
  // break, or the native text's while it has none.
  binding.Breaks = VnLineBreaks(text);
  const QStringList ownBreaks = VnLineBreaks(stored);
  const QStringList &styleFrom = ownBreaks.isEmpty() ? nativeBreaks : ownBreaks;
  const QString style = styleFrom.isEmpty() ? QString() : styleFrom.first();
  binding.BreakStyle =
      style == QLatin1String("\r\n") || style == QLatin1String("\r") ? style : QStringLiteral("\n");
  if (StoredText(binding) != text) {
    // A new text takes the caret's format, which may be a fragment's of the
    // previous row: start from a plain caret.
    editor.setTextCursor(QTextCursor(editor.document()));
    editor.setCurrentCharFormat(QTextCharFormat());
    editor.LoadText(VnTextForEditor(text));
  } else if (HasCharFormats(*editor.document())) {
    ClearFormats(editor); // the fragments are formatted anew: the old ones may sit elsewhere now
  }
  FormatFragments(binding, text, fragments);
  if (binding.Field != rfNative)
    Enable(editor, enabled);
}

void TVnGridVSTUI::FormatFragments(TTextBinding &binding, const QString &text,
                                   const QList<TVnExpandedFragment> &fragments) {
  binding.Links.clear();
  if (fragments.isEmpty())
    return;
  // Formatting is no edit: undoing it would strip a fragment's protection.
  QTextDocument *document = binding.Editor->document();
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  for (const TVnExpandedFragment &fragment : fragments) {
    // Positions count the stored text; the editor holds "\n" for "\r\n".
    const int start = int(VnTextForEditor(text.left(fragment.Start)).size());
    const int end = int(VnTextForEditor(text.left(fragment.Start + fragment.Length)).size());
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (fragment.Link) {
      binding.Links.append({start, end, fragment.Context});
      binding.Editor->FormatLink(start, end, fragment.Context);
      continue;
    }
    QTextCharFormat format;
    format.setForeground(QColor(128, 0, 0));
    cursor.mergeCharFormat(format);
    VnProtectText(cursor);
  }
  document->setUndoRedoEnabled(undo);
}

QString TVnGridVSTUI::StoredText(const TTextBinding &binding) const {
  // The raw text keeps no-break spaces that plain text would turn into spaces.
  return VnTextFromEditor(binding.Editor->document()->toRawText(), binding.Breaks, binding.BreakStyle);
}

void TVnGridVSTUI::WriteTranslation() {
  if (FFilling || FGrid.FocusedRow() < 0)
    return;
  QString text = StoredText(FTranslation);
  FTranslation.Breaks = VnLineBreaks(text); // the editor's lines from now on
  if (FShowPlaceholders) {
    const QString native = FGrid.Model().Project().GetRowValue(FGrid.FocusedRow(), rfNative);
    bool readOnlyKept = true;
    text = TVnMarkerExpander::Restore(text, FShownMarkers, FExpander.ShownMarkers(native, rfNative), &readOnlyKept);
    // Some way round the guards changed a read-only fragment: its marker
    // would be lost, so the stored text stays and the editor shows it again,
    // later: the editor may still be in the middle of the change (a drop).
    if (!readOnlyKept) {
      QTimer::singleShot(0, this, [this] { FillEditors(); });
      return;
    }
  }
  WriteBack(rfTranslation, text);
  // A history step gives back the text alone: its fragments are formatted anew.
  if (FTranslation.Editor->IsRestoringHistory())
    FillEditors();
}

void TVnGridVSTUI::WriteBack(TVnRowField field, const QString &text) {
  const int focused = FGrid.FocusedRow();
  if (FFilling || focused < 0)
    return;
  const QList<int> selected = FGrid.SelectedRows();
  const QList<int> rows = IsMultiSelectField(field) && selected.size() > 1 ? selected : QList<int>{focused};
  QScopedValueRollback<std::optional<TVnRowField>> writing(FWriting, field);
  // The model tells the views, these editors among them.
  VnRunCommand([&] { FGrid.Model().WriteCells(rows, field, text); });
}

bool TVnGridVSTUI::FollowLink(TVnRowField field, int position) {
  const TTextBinding *binding = field == rfNative ? &FNative : field == rfTranslation ? &FTranslation : nullptr;
  if (!binding)
    return false;
  for (const TShownLink &link : binding->Links) {
    if (position < link.Start || position >= link.End)
      continue;
    TVnGridModel &model = FGrid.Model();
    const int row = model.Project().FindRow(link.Context, false);
    if (row < 0)
      return false;
    // A row outside the shown group is brought into view with the whole target.
    if (model.PositionOfRow(row) < 0)
      model.SetContextPrefix(QString());
    FGrid.FocusRow(model.PositionOfRow(row));
    return true;
  }
  return false;
}

bool TVnGridVSTUI::NavigationKey(QKeyEvent *key, bool perform) {
  const bool ctrl = key->modifiers() == Qt::ControlModifier;
  const bool alt = key->modifiers() == Qt::AltModifier;
  const bool plain = key->modifiers() == Qt::NoModifier;
  const bool simple = FGrid.Config().Grid().GetBool(TVnConfigBoolKey::SimpleNavigation);
  switch (key->key()) {
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    if (!ctrl)
      return false;
    if (perform)
      FGrid.MoveFocus(key->key() == Qt::Key_PageUp ? -20 : 20);
    return true;
  case Qt::Key_Home:
  case Qt::Key_End:
    if (!ctrl)
      return false;
    if (perform)
      FGrid.FocusRow(key->key() == Qt::Key_Home ? 0 : FGrid.Model().rowCount() - 1);
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
    if (!ctrl && !alt && !(plain && simple))
      return false;
    if (perform)
      FGrid.MoveFocus(key->key() == Qt::Key_Up ? -1 : 1);
    return true;
  default:
    return false;
  }
}

bool TVnGridVSTUI::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && watched == FTranslation.Editor)
    return NavigationKey(static_cast<QKeyEvent *>(event));
  // The window's row keys (Alt or Ctrl with Up and Down) would take these
  // keys first: claiming them makes them reach the editor as key presses.
  if (event->type() == QEvent::ShortcutOverride && watched == FTranslation.Editor &&
      NavigationKey(static_cast<QKeyEvent *>(event), false)) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::MouseButtonRelease)
    return false;
  auto *mouse = static_cast<QMouseEvent *>(event);
  for (const TTextBinding *binding : {&FNative, &FTranslation}) {
    TVnRichEdit *editor = binding->Editor;
    // In the translation editor a click places the caret; Ctrl+click follows.
    const bool follow = binding->Field == rfNative || (mouse->modifiers() & Qt::ControlModifier);
    if (editor && watched == editor->viewport() && mouse->button() == Qt::LeftButton && follow &&
        !editor->textCursor().hasSelection())
      FollowLink(binding->Field, editor->cursorForPosition(mouse->position().toPoint()).position());
  }
  return false;
}

TVnRichEdit *TVnGridVSTUI::FocusTranslationAtEnd() {
  TVnRichEdit *editor = TranslationEditor();
  if (!editor || !editor->isEnabled() || !editor->isVisible())
    return nullptr;
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  return editor;
}

bool TVnGridVSTUI::ForwardKeyToTranslation(const QKeyEvent &key) {
  TVnRichEdit *editor = FocusTranslationAtEnd();
  if (!editor)
    return false;
  QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), ushort(key.count()));
  QCoreApplication::sendEvent(editor, &copy);
  return true;
}

bool TVnGridVSTUI::TypeIntoTranslation(const QString &text) {
  TVnRichEdit *editor = FocusTranslationAtEnd();
  if (!editor)
    return false;
  editor->insertPlainText(text);
  return true;
}

void TVnGridVSTUI::RestoreMissingPlaceholders() {
  const int row = FGrid.FocusedRow();
  TVnRichEdit *editor = TranslationEditor();
  if (row < 0 || !editor)
    return;
  const QString appended = FExpander.MissingLinkedTexts(FGrid.Model().Project().GetRowValue(row, rfNative));
  if (appended.isEmpty())
    return;
  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText(appended);
}

#include "moc_VnGridVSTUI.cpp"
