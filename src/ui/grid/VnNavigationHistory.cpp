/*
 * Holds the focused-row history as a list plus a current position, with -1 meaning empty. Record
 * drops the forward entries before appending, and Move only shifts the position. While recording
 * is switched off, a replayed entry adds nothing.
 */
#include "ui/grid/VnNavigationHistory.h"

void TVnNavigationHistory::Record(const TVnTreeNavigationItem &item) {
  if (!FRecording)
    return;
  Truncate();
  FItems.append(item);
  FPosition = int(FItems.size()) - 1;
}

void TVnNavigationHistory::Truncate() {
  if (FPosition + 1 < FItems.size())
    FItems.resize(FPosition + 1);
}

void TVnNavigationHistory::Clear() {
  FItems.clear();
  FPosition = -1;
}

const TVnTreeNavigationItem *TVnNavigationHistory::Move(int offset) {
  const int target = FPosition + offset;
  if (offset == 0 || target < 0 || target >= FItems.size())
    return nullptr;
  FPosition = target;
  return &FItems[target];
}

// std::max turns the empty history's -1 into 0, giving an empty list.
QList<TVnTreeNavigationItem> TVnNavigationHistory::BackList() const { return FItems.mid(0, std::max(FPosition, 0)); }

QList<TVnTreeNavigationItem> TVnNavigationHistory::ForwardList() const {
  QList<TVnTreeNavigationItem> list;
  for (int i = int(FItems.size()) - 1; i > FPosition; --i)
    list.append(FItems[i]);
  return list;
}
