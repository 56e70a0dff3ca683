#pragma once

// The translation editor's own undo: whole-text snapshots, one per change,
// so that undo and redo give back exactly what was shown, markers included.
// A snapshot per keystroke of a long text adds up quickly, so the history
// keeps its snapshots within a budget of characters and lets the oldest go.

#include <QString>

#include <deque>

class TVnTextHistory {
public:
  /// `budget`: the characters all snapshots may hold together; the current
  /// text is always kept, whatever its length.
  explicit TVnTextHistory(qsizetype budget = 4 * 1024 * 1024) : FBudget(budget) {}

  /// The text changed: it becomes the newest snapshot (unless it equals the
  /// newest one), and what could be redone is forgotten.
  void Record(const QString &text);
  /// Forgets both directions and starts again from `text` (a new row).
  void Reset(const QString &text);

  /// More than one snapshot: the one before the current text.
  bool CanUndo() const { return FUndo.size() > 1; }
  bool CanRedo() const { return !FRedo.empty(); }
  /// Steps back and answers the text to show; the current text when there is
  /// nothing to undo.
  QString Undo();
  /// Steps forward again after Undo and answers the text to show; the current
  /// text when there is nothing to redo.
  QString Redo();

  /// The characters the snapshots hold (for tests and the budget).
  qsizetype Size() const { return FSize; }
  std::size_t UndoCount() const { return FUndo.size(); }

private:
  QString Current() const { return FUndo.empty() ? QString() : FUndo.back(); }
  void Trim();

  qsizetype FBudget;
  qsizetype FSize = 0;
  std::deque<QString> FUndo; // oldest first; the last is the text shown
  std::deque<QString> FRedo; // the next to redo first
};
