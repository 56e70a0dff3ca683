#pragma once

// The main window's text editors: a rich text editor with its own
// whole-text history, a guard on the focused row's maximum length, hints,
// double-clickable links and spell checking of what is typed.

#include "ui/editor/VnTextHistory.h"

#include <QTextEdit>

#include <functional>
#include <memory>

class QMenu;
class TSpellCheckThread;
class TVnEditorSpelling;

/// A link shown in the editor: its range and what it refers to.
struct TVnEditorLink {
  int Start = 0, End = 0;
  QString Target;
};

class TVnRichEdit : public QTextEdit {
  Q_OBJECT
public:
  explicit TVnRichEdit(QWidget *parent = nullptr);
  ~TVnRichEdit() override;

  /// Puts a text of the program's in (a row's text): the maximum length does
  /// not refuse it, and it is a step of the history unless ResetHistory follows.
  void LoadText(const QString &text);
  /// The text as the document holds it: no-break spaces kept, a paragraph
  /// separator (U+2029) between lines.
  QString RawText() const;
  /// Replaces the whole text as one edit, as typing over it would: undoable,
  /// and its owner writes it to the row. Nothing happens while the editor is
  /// read-only or disabled.
  void ReplaceAllAsEdit(const QString &text);

  /// Whole-text snapshots: undo and redo give back exactly what was shown.
  void Undo();
  void Redo();
  bool CanUndo() const { return FHistory.CanUndo(); }
  bool CanRedo() const { return FHistory.CanRedo(); }
  /// Starts the history again from the text shown (a new row).
  void ResetHistory();
  /// True while Undo or Redo puts a snapshot in: the text is back, its
  /// formats are not (the owner formats it anew).
  bool IsRestoringHistory() const { return FRestoring; }

  /// The most characters typing may leave in the editor; below 0, no limit.
  /// A text already longer may still be shortened: only growth past the
  /// limit is refused.
  void SetMaxLength(int length) { FMaxLength = length; }
  int MaxLength() const { return FMaxLength; }

  /// Marks `start`..`end` as a link to `target`, as no edit.
  void FormatLink(int start, int end, const QString &target);
  /// The link at `position`; none when the character there is no link's.
  std::optional<TVnEditorLink> LinkAt(int position) const;

  /// The language to check spelling in (a code such as "de" or "en_US").
  void SetSpellLanguage(const QString &code);
  /// The dictionary the text is checked with; empty when none fits.
  QString SpellLanguage() const;
  void SetSpellCheck(bool on);
  bool SpellCheck() const;
  /// Whether a check of the current text is still to come.
  bool IsSpellRunning() const;
  /// Whether any dictionary is at hand at all.
  bool HasDictionaries() const;
  TVnEditorSpelling &Spelling() { return *FSpelling; }
  /// Checks with `checker` over the dictionaries of `folders`, adding words
  /// to the list at `ownWordsFile`, instead of the program's (the language
  /// and the switch start again).
  void UseSpelling(TSpellCheckThread &checker, const QStringList &folders, const QString &ownWordsFile);

  /// Adds the owner's items to the context menu before it shows (the
  /// translation editor's "Links").
  std::function<void(QMenu &menu)> ExtendContextMenu;

signals:
  /// The text changed, by typing, a paste, undo or redo, or the program.
  void Change2();
  /// Undo or redo became possible or impossible.
  void HistoryChanged();
  /// A check of the text ended and its marks are shown.
  void SpellerFinished();
  /// A link was double-clicked: `position` in the editor, `text` the link's.
  void URLClick(int position, const QString &text);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  void TextChanged();
  void AttachSpelling(std::unique_ptr<TVnEditorSpelling> spelling);
  /// Whether the change to `text` grows it past the maximum length.
  bool GrowsPastMaxLength(const QString &text) const;
  void RefuseChange();
  void Restore(const QString &snapshot);
  void SetHistoryFlags();
  QString HintAt(const QPoint &point) const;

  TVnTextHistory FHistory;
  QString FText; // the text as last seen, to tell edits from format changes
  std::unique_ptr<TVnEditorSpelling> FSpelling;
  int FMaxLength = -1;
  bool FLoading = false;
  bool FRestoring = false;
  bool FCouldUndo = false, FCouldRedo = false;
};
