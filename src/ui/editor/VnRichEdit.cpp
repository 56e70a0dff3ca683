/*
 * Makes a QTextEdit into a translation editor with its own whole-text undo, a cap on growth past a
 * maximum length, link hints and double-clickable links, and spell checking of each change. Every
 * change to the text reaches TextChanged through the textChanged signal. TextChanged compares the
 * raw text with FText, so a change of formats alone is ignored. Otherwise it either refuses the
 * change or records the text in FHistory and passes it to the spelling object. The document's own
 * undo stack is cleared after each accepted change, so it holds only the latest change, which
 * RefuseChange may take back. FLoading and FRestoring are set around program-made changes: the
 * first skips the length check, the second skips both the check and the recording.
 */
#include "ui/editor/VnRichEdit.h"

#include "ui/editor/VnEditorSpelling.h"
#include "ui/grid/VnProtectedText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace {

const QString kLinkHint = QStringLiteral("Double-click to open this link");
const QString kEditorHint = QStringLiteral("Write your translation here. Use CTRL+Z to undo. After translation move "
                                           "to row above with ALT+UP and to row below with ALT+DOWN");

/// Where `after` differs from `before` ends in `after`: the caret's place
/// once a history step has put `after` in.
int ChangeEnd(const QString &before, const QString &after) {
  // Counts the characters both texts share at the start. For example, "cat" to "cart" gives a
  // prefix of 2 ("ca").
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(before.size(), after.size());
  while (prefix < shorter && before[prefix] == after[prefix])
    ++prefix;
  qsizetype suffix = 0;
  // The bound shorter - prefix keeps the shared end from overlapping the shared start. For "cat"
  // to "cart", shorter - prefix is 1 and the last 't' matches, so suffix is 1 and the result is 4
  // - 1 = 3, after "car". For "aa" to "aaa", prefix 2 leaves no room for a suffix, so the result
  // is 3.
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  return int(after.size() - suffix);
}

/// Runs `change` on `document` as no edit of its own undo stack.
template <typename F> void WithoutUndo(QTextDocument &document, F change) {
  // Keeps the document's setting so that it is put back as it was after the change, whatever it
  // was before.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  change();
  document.setUndoRedoEnabled(undo);
}

} // namespace

TVnRichEdit::TVnRichEdit(QWidget *parent) : QTextEdit(parent) {
  // Spelling is attached before textChanged is connected, so FSpelling is never null when
  // TextChanged calls it.
  AttachSpelling(std::make_unique<TVnEditorSpelling>(*this, VnSpellChecker()));
  setAcceptRichText(false);
  setMouseTracking(true);
  // The document's own undo holds the last change only, to take back a change
  // the maximum length refuses with its formats; Undo and Redo are ours.
  document()->setUndoRedoEnabled(true);
  connect(this, &QTextEdit::textChanged, this, &TVnRichEdit::TextChanged);
  // Starts the history with a single snapshot, the text as last seen, so CanUndo is false until a
  // change is recorded.
  FHistory.Reset(FText);
}

void TVnRichEdit::AttachSpelling(std::unique_ptr<TVnEditorSpelling> spelling) {
  FSpelling = std::move(spelling);
  // Each spelling object's Finished is forwarded as this editor's SpellerFinished, so the owner
  // listens to the editor and never to the spelling object.
  connect(FSpelling.get(), &TVnEditorSpelling::Finished, this, &TVnRichEdit::SpellerFinished);
}

void TVnRichEdit::UseSpelling(TSpellCheckThread &checker, const QStringList &folders, const QString &ownWordsFile) {
  // The old spelling object goes before the new one is made, so two never act on the editor at the
  // same time.
  FSpelling.reset(); // takes its marks along
  AttachSpelling(std::make_unique<TVnEditorSpelling>(*this, checker, folders, ownWordsFile));
}

TVnRichEdit::~TVnRichEdit() {
  // The spelling parts are a child, but must go while this is still an editor.
  FSpelling.reset();
}

// The edit goes through a cursor rather than setPlainText, so TextChanged treats it like typing:
// the length guard applies and the history records one step.
void TVnRichEdit::ReplaceAllAsEdit(const QString &text) {
  if (isReadOnly() || !isEnabled())
    return;
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  setTextCursor(cursor);
}

QString TVnRichEdit::RawText() const { return document()->toRawText(); }

void TVnRichEdit::LoadText(const QString &text) {
  // TextChanged runs inside setPlainText, while FLoading is still true, so the length guard lets a
  // long row text in. The rollback sets the flag back afterwards.
  QScopedValueRollback loading(FLoading, true);
  setPlainText(text);
}

void TVnRichEdit::TextChanged() {
  const QString text = RawText();
  if (text == FText)
    return; // formats changed, not the text
  // The check comes before FText is updated, so RefuseChange still finds the previous text in
  // FText.
  if (!FLoading && !FRestoring && GrowsPastMaxLength(text)) {
    RefuseChange();
    return;
  }
  FText = text;
  // Leaves the document's undo stack empty, so the next change becomes its only step, the one
  // RefuseChange can undo.
  document()->clearUndoRedoStacks();
  // Snapshots that Undo or Redo put back are not recorded again, and read-only editors keep no
  // history.
  if (!FRestoring && !isReadOnly())
    FHistory.Record(text);
  // Called after Record so that the flags reflect the newly recorded step.
  SetHistoryFlags();
  FSpelling->TextChanged(text);
  emit Change2();
}

bool TVnRichEdit::GrowsPastMaxLength(const QString &text) const {
  // Only growth counts. With a maximum of 10 and a current text of 12 characters, an 11-character
  // result is accepted (it shrinks), while 13 is refused. A negative maximum disables the check.
  return FMaxLength >= 0 && text.size() > FMaxLength && text.size() > FText.size();
}

void TVnRichEdit::RefuseChange() {
  if (document()->isUndoAvailable()) {
    // The document's undo fires textChanged again; TextChanged then finds the text equal to FText
    // and returns early.
    QTextEdit::undo(); // the change alone, formats and caret included
    document()->clearUndoRedoStacks();
  }
  // When no document undo was at hand, or it did not give back the same text, the plain text from
  // FText is set instead. This goes through Restore, so the length guard does not refuse it.
  if (RawText() != FText) // no undo at hand: the text as it was, without its formats
    Restore(FText);
  FSpelling->TextChanged(FText); // marks of the words the change touched come back
}

void TVnRichEdit::Undo() {
  if (!CanUndo() || isReadOnly() || !isEnabled())
    return;
  // FHistory steps back first, so that CanUndo and CanRedo already hold their new values when
  // Restore calls SetHistoryFlags.
  Restore(FHistory.Undo());
}

void TVnRichEdit::Redo() {
  if (!CanRedo() || isReadOnly() || !isEnabled())
    return;
  Restore(FHistory.Redo());
}

void TVnRichEdit::Restore(const QString &snapshot) {
  const QString before = RawText();
  {
    // With FRestoring set, the TextChanged call caused by setPlainText updates FText and the
    // spelling but neither checks the length nor records a new step.
    QScopedValueRollback restoring(FRestoring, true);
    WithoutUndo(*document(), [&] { setPlainText(snapshot); });
  }
  QTextCursor caret(document());
  // Puts the caret at the end of the changed stretch, not at the start of the text. It is clamped
  // to the snapshot's length.
  caret.setPosition(std::min(ChangeEnd(before, snapshot), int(snapshot.size())));
  setTextCursor(caret);
  // Needed even though TextChanged also updates the flags: when the snapshot equals the text
  // shown, TextChanged returns early and would not update them.
  SetHistoryFlags();
}

void TVnRichEdit::ResetHistory() {
  FText = RawText();
  FHistory.Reset(FText);
  // The document's undo must not reach back into the previous row's text.
  document()->clearUndoRedoStacks();
  SetHistoryFlags();
}

void TVnRichEdit::SetHistoryFlags() {
  // Emits HistoryChanged only when undo or redo availability actually flips, not on every change.
  if (FCouldUndo == CanUndo() && FCouldRedo == CanRedo())
    return;
  FCouldUndo = CanUndo();
  FCouldRedo = CanRedo();
  emit HistoryChanged();
}

void TVnRichEdit::FormatLink(int start, int end, const QString &target) {
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setAnchor(true);
  format.setAnchorHref(target);
  format.setForeground(QColor(0, 0, 238));
  format.setFontUnderline(true);
  // Being a format change only, this fires textChanged, but TextChanged returns early because the
  // raw text is unchanged. Kept out of the document's undo, it never becomes the change that
  // RefuseChange takes back.
  WithoutUndo(*document(), [&] { cursor.mergeCharFormat(format); });
}

std::optional<TVnEditorLink> TVnRichEdit::LinkAt(int position) const {
  const QTextBlock block = document()->findBlock(position);
  // Walks the fragments of the block holding the position. A fragment is a run of text with one
  // format.
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const int start = fragment.position(), end = start + fragment.length();
    // A fragment covers start up to but not including end: a fragment at 5 of length 4 contains
    // positions 5 to 8, not 9.
    if (position >= start && position < end && fragment.charFormat().isAnchor())
      return TVnEditorLink{start, end, fragment.charFormat().anchorHref()};
  }
  return std::nullopt;
}

void TVnRichEdit::SetSpellLanguage(const QString &code) { FSpelling->SetLanguage(code); }
QString TVnRichEdit::SpellLanguage() const { return FSpelling->Language(); }
void TVnRichEdit::SetSpellCheck(bool on) { FSpelling->SetOn(on); }
bool TVnRichEdit::SpellCheck() const { return FSpelling->On(); }
bool TVnRichEdit::IsSpellRunning() const { return FSpelling->IsRunning(); }
bool TVnRichEdit::HasDictionaries() const { return FSpelling->HasDictionaries(); }

void TVnRichEdit::keyPressEvent(QKeyEvent *event) {
  // The control's own undo would step through pieces of one change; ours
  // gives back whole texts.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    // Both shortcuts are routed to the whole-text history and accepted, so QTextEdit never sees
    // them.
    event->matches(QKeySequence::Undo) ? Undo() : Redo();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void TVnRichEdit::mouseDoubleClickEvent(QMouseEvent *event) {
  const int position = cursorForPosition(event->position().toPoint()).position();
  // Only a left double-click can open a link. Any other button, or a position that is not on a
  // link, gets QTextEdit's default handling.
  const std::optional<TVnEditorLink> link = event->button() == Qt::LeftButton ? LinkAt(position) : std::nullopt;
  if (!link) {
    QTextEdit::mouseDoubleClickEvent(event);
    return;
  }
  QTextCursor selection(document());
  selection.setPosition(link->Start);
  selection.setPosition(link->End, QTextCursor::KeepAnchor);
  // Selects the whole link before emitting, so the owner gets the link's full text even if the
  // click was in its middle.
  setTextCursor(selection);
  event->accept();
  emit URLClick(position, selection.selectedText());
}

void TVnRichEdit::contextMenuEvent(QContextMenuEvent *event) {
  const QPoint at = event->pos();
  // The menu from createStandardContextMenu belongs to the caller, and the unique_ptr deletes it
  // once exec returns.
  std::unique_ptr<QMenu> menu(createStandardContextMenu(at));
  // The standard entries would use the control's own undo: ours replace them.
  for (QAction *action : menu->actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
      const bool undo = name == QLatin1String("edit-undo");
      action->setEnabled(!isReadOnly() && (undo ? CanUndo() : CanRedo()));
      // Disconnects every receiver of triggered, including QTextEdit's own undo, before connecting
      // the history's Undo or Redo.
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, [this, undo] { undo ? Undo() : Redo(); });
    }
  }
  VnDisableProtectedCommands(*this, *menu);
  // Uses the position under the click, which can differ from the caret, so spelling suggestions
  // refer to the word clicked on.
  FSpelling->AddMenuActions(*menu, cursorForPosition(at).position());
  if (ExtendContextMenu)
    ExtendContextMenu(*menu);
  // exec blocks until the menu closes, so the menu is still alive when its action runs.
  menu->exec(event->globalPos());
}

QString TVnRichEdit::HintAt(const QPoint &point) const {
  if (LinkAt(cursorForPosition(point).position()))
    return kLinkHint;
  // A link's hint is shown even in a read-only editor; the editing hint is shown only when the
  // editor can be edited.
  return isReadOnly() ? QString() : kEditorHint;
}

bool TVnRichEdit::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const QString hint = HintAt(help->pos());
    // An empty hint hides any tooltip still shown.
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, viewport());
    // Handling the tooltip event here keeps QTextEdit from showing tooltips of its own.
    return true;
  }
  return QTextEdit::viewportEvent(event);
}
