/*
 * Keeps whole-text snapshots in two deques: the last undo entry is the text shown, and redo holds
 * what Undo stepped past. FSize counts the characters of both, and Trim drops the oldest undo
 * entries past the budget, always keeping the one shown.
 */
#include "ui/editor/VnTextHistory.h"

void TVnTextHistory::Record(const QString &text) {
  // A new change forgets every redo, so their characters leave FSize.
  for (const QString &redo : FRedo)
    FSize -= redo.size();
  FRedo.clear();
  if (!FUndo.empty() && FUndo.back() == text)
    return;
  FUndo.push_back(text);
  FSize += text.size();
  Trim();
}

void TVnTextHistory::Reset(const QString &text) {
  FUndo.clear();
  FRedo.clear();
  FUndo.push_back(text);
  FSize = text.size();
}

QString TVnTextHistory::Undo() {
  if (!CanUndo())
    return Current();
  FRedo.push_front(std::move(FUndo.back()));
  FUndo.pop_back();
  return FUndo.back();
}

QString TVnTextHistory::Redo() {
  if (!CanRedo())
    return Current();
  FUndo.push_back(std::move(FRedo.front()));
  FRedo.pop_front();
  return FUndo.back();
}

void TVnTextHistory::Trim() {
  // The oldest snapshots go first; the text shown always stays.
  while (FSize > FBudget && FUndo.size() > 1) {
    FSize -= FUndo.front().size();
    FUndo.pop_front();
  }
}
