#pragma once

// "Tip of the Day": a small dialog that shows one of the program's tips at a
// time, with Previous and Next going round the list.

#include <QDialog>
#include <QStringList>

class QLabel;

/// The tips, in the order Next shows them.
const QStringList &VnTips();

class TVnTipsForm : public QDialog {
  Q_OBJECT
public:
  /// Starts with tip `first` (taken modulo the number of tips); by default
  /// one that changes with the day, so that each day begins with another.
  explicit TVnTipsForm(QWidget *parent = nullptr, int first = -1);

  int Current() const { return FCurrent; }
  void ShowTip(int index);
  void Next() { ShowTip(FCurrent + 1); }
  void Previous() { ShowTip(FCurrent - 1); }

private:
  QLabel *FText;
  QLabel *FCounter;
  int FCurrent = 0;
};
