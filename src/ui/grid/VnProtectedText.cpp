#include "ui/grid/VnProtectedText.h"

#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>


namespace {

constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;

bool CharIsProtected(QTextDocument *document, int position) {
  if (position < 0 || position >= document->characterCount() - 1)
    return false;
  QTextCursor cursor(document);
  cursor.setPosition(position + 1); // charFormat() describes the character before the cursor
  return cursor.charFormat().boolProperty(kProtectedProperty);
}

bool AnyProtected(QTextDocument *document, int from, int to) {
  for (int position = from; position < to; ++position)
    if (CharIsProtected(document, position))
      return true;
  return false;
}

bool ChangesText(const QKeyEvent &key) {
  if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut))
    return true;
  switch (key.key()) {
  case Qt::Key_Backspace:
  case Qt::Key_Delete:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return true;
  default:
    return !key.text().isEmpty() && key.text().at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  }
}

} // namespace

void VnProtectText(QTextCursor &selection) {
  QTextCharFormat format;
  format.setProperty(kProtectedProperty, true);
  selection.mergeCharFormat(format);
}

bool VnIsFragmentFormat(const QTextCharFormat &format) {
  return format.boolProperty(kProtectedProperty) || format.isAnchor();
}

void VnTypeUnprotected(QTextEdit &editor) {
  QObject::connect(&editor, &QTextEdit::currentCharFormatChanged, &editor, [&editor](const QTextCharFormat &format) {
    // With a selection the format would be applied to the selected text itself.
    if (VnIsFragmentFormat(format) && !editor.textCursor().hasSelection())
      editor.setCurrentCharFormat(QTextCharFormat());
  });
}

bool VnSelectionTouchesProtectedText(const QTextEdit &editor) {
  QTextDocument *document = editor.document();
  const QTextCursor cursor = editor.textCursor();
  const int at = cursor.selectionStart();
  // Replacing a selection deletes it: no part of it may be protected; inserting
  // at a fragment's edge is fine, inside it is not.
  return AnyProtected(document, at, cursor.selectionEnd()) ||
         (CharIsProtected(document, at - 1) && CharIsProtected(document, at));
}

bool VnKeyChangesProtectedText(const QTextEdit &editor, const QKeyEvent &key) {
  if (editor.isReadOnly() || !ChangesText(key))
    return false;
  QTextDocument *document = editor.document();
  const QTextCursor cursor = editor.textCursor();
  const int at = cursor.selectionStart();
  if (cursor.hasSelection())
    return VnSelectionTouchesProtectedText(editor);
  if (key.key() == Qt::Key_Backspace)
    return CharIsProtected(document, at - 1);
  if (key.key() == Qt::Key_Delete)
    return CharIsProtected(document, at);
  return VnSelectionTouchesProtectedText(editor);
}

bool VnInsertChangesProtectedText(const QTextEdit &editor, int position) {
  return CharIsProtected(editor.document(), position - 1) && CharIsProtected(editor.document(), position);
}

bool VnSelectionHoldsProtectedText(const QTextEdit &editor) {
  const QTextCursor cursor = editor.textCursor();
  return AnyProtected(editor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

void TVnProtectedTextGuard::Install(QTextEdit &editor) {
  auto *guard = new TVnProtectedTextGuard(editor);
  // The keyboard and the menu key reach the editor; the mouse, right-clicks
  // and drops its viewport.
  editor.installEventFilter(guard);
  editor.viewport()->installEventFilter(guard);
  VnTypeUnprotected(editor);
}

TVnProtectedTextGuard::TVnProtectedTextGuard(QTextEdit &editor)
    : QObject(&editor), FEditor(editor), FViewport(editor.viewport()) {}

bool TVnProtectedTextGuard::eventFilter(QObject *watched, QEvent *event) {
  // Compared by address only: while the editor is destroyed its viewport
  // still hears of it, and the editor is no editor any more.
  const bool onEditor = watched == &FEditor;
  if (!onEditor && watched != FViewport)
    return false;
  switch (event->type()) {
  case QEvent::KeyPress:
    return onEditor && VnKeyChangesProtectedText(FEditor, *static_cast<QKeyEvent *>(event));
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return !onEditor && RefuseDrop(event);
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseMove:
    return !onEditor && RefuseMouse(event);
  default:
    return false;
  }
}

bool TVnProtectedTextGuard::RefuseDrop(QEvent *event) {
  auto *drop = static_cast<QDropEvent *>(event);
  const bool fromHere = drop->source() == &FEditor || drop->source() == FEditor.viewport();
  // Moving a selection that holds protected text would cut it out of its place.
  bool refused = fromHere && VnSelectionHoldsProtectedText(FEditor) && drop->dropAction() == Qt::MoveAction;
  if (event->type() != QEvent::DragEnter)
    refused = refused ||
              VnInsertChangesProtectedText(FEditor, FEditor.cursorForPosition(drop->position().toPoint()).position());
  if (refused)
    drop->ignore();
  return refused;
}

bool TVnProtectedTextGuard::RefuseMouse(QEvent *event) {
  auto *mouse = static_cast<QMouseEvent *>(event);
  const auto clicked = [&] { return FEditor.cursorForPosition(mouse->position().toPoint()).position(); };
  // A middle click pastes the selection where it was clicked.
  if (mouse->button() == Qt::MiddleButton)
    return VnInsertChangesProtectedText(FEditor, clicked());
  if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    // Pressed on a selection, the mouse starts dragging it away, which may
    // move it: no drag for a selection that holds protected text.
    const QTextCursor cursor = FEditor.textCursor();
    const int at = clicked();
    FHoldDrag = cursor.hasSelection() && at >= cursor.selectionStart() && at <= cursor.selectionEnd() &&
                VnSelectionHoldsProtectedText(FEditor);
  } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
    FHoldDrag = false;
  }
  return event->type() == QEvent::MouseMove && FHoldDrag && (mouse->buttons() & Qt::LeftButton);
}

void VnDisableProtectedCommands(const QTextEdit &editor, QMenu &menu) {
  if (!VnSelectionTouchesProtectedText(editor))
    return;
  for (QAction *action : menu.actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-paste") ||
        name == QLatin1String("edit-delete"))
      action->setEnabled(false);
  }
}
