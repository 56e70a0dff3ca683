#pragma once

// Protected ranges of a rich text editor: read-only fragments that the
// translator sees but must not change, because writing the translation back
// turns each whole fragment into the marker it came from.

#include <QObject>

class QEvent;
class QKeyEvent;
class QMenu;
class QTextCharFormat;
class QTextCursor;
class QTextEdit;

/// Keeps the protected fragments of a rich text editor as they are, whatever
/// the way in: keys that would change one are swallowed, drops and
/// middle-click pastes into one are refused, and a selection holding one
/// cannot be dragged away. New text typed next to a fragment starts plain.
/// The editor's own context menu goes through VnDisableProtectedCommands,
/// and its own history gives back whole texts, fragments included.
class TVnProtectedTextGuard : public QObject {
public:
  /// Guards `editor` (and its viewport) for as long as it lives.
  static void Install(QTextEdit &editor);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit TVnProtectedTextGuard(QTextEdit &editor);
  bool RefuseDrop(QEvent *event);
  bool RefuseMouse(QEvent *event);

  QTextEdit &FEditor;     // the parent
  QObject *FViewport;     // the editor's viewport, as it was installed on
  bool FHoldDrag = false; // the mouse went down on a selection holding protected text
};

/// Disables the commands of `editor`'s context menu that would cut, paste
/// over or delete a protected character at its selection.
void VnDisableProtectedCommands(const QTextEdit &editor, QMenu &menu);
/// Whether text of `format` is a fragment's (protected or a link): program
/// text, not the translator's.
bool VnIsFragmentFormat(const QTextCharFormat &format);
/// Marks the cursor's selection as protected (the mark travels with the text).
void VnProtectText(QTextCursor &selection);
/// Text typed next to a fragment would take over its format and so become
/// protected or part of the link itself: new text in `editor` always starts plain.
void VnTypeUnprotected(QTextEdit &editor);
/// True when the key would change a protected character of `editor`: typing
/// or pasting strictly inside a fragment, deleting or cutting any part of one.
bool VnKeyChangesProtectedText(const QTextEdit &editor, const QKeyEvent &key);
/// True when cutting, deleting or pasting at the editor's selection would
/// change a protected character; the context menu offers those commands only
/// when it would not.
bool VnSelectionTouchesProtectedText(const QTextEdit &editor);
/// True when text inserted at `position` of `editor` (a drop, a middle-click
/// paste) would land strictly inside a protected fragment.
bool VnInsertChangesProtectedText(const QTextEdit &editor, int position);
/// True when the editor's selection holds a protected character, so moving it
/// away by dragging would cut a fragment.
bool VnSelectionHoldsProtectedText(const QTextEdit &editor);
