#pragma once

#include "plugins/VnBatchTranslateControlForm.h"

#include <QDialog>
#include <QList>

class QPushButton;
class TVnDataModule;

/// The batch translation window: it runs one batch (an engine created for the
/// run) as soon as it is shown, with a busy indicator and "Cancel", and closes
/// by itself: accepted when the run went to its end, rejected when the user
/// cancelled it or it failed (the error is shown first).
class TVnBatchTranslateLiteForm : public QDialog {
  Q_OBJECT
public:
  /// `rows`: rows of the project's current view, in the order they are
  /// translated (the grid's visible rows). `pivotIndex`: the assisted
  /// translation's source index.
  TVnBatchTranslateLiteForm(TVnDataModule &data, QList<int> rows, int pivotIndex, QWidget *parent = nullptr);
  ~TVnBatchTranslateLiteForm() override;

  /// What the run did; empty before it ran.
  const TVnBatchCounts &Counts() const { return FCounts; }
  QPushButton *CancelButton() const { return FCancel; }
  /// Called once per row while the run goes on, after pending events were
  /// let through (tests press Cancel here).
  std::function<void()> OnRow;

  /// Closing while the run goes on asks it to stop instead.
  void done(int result) override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Run();
  void RequestCancel();

  TVnDataModule &FData; // not owned
  QList<int> FRows;
  int FPivotIndex;
  bool FStarted = false;
  TVnBatchTranslateControlForm *FEngine = nullptr; // lives on Run's stack while it runs
  TVnBatchCounts FCounts;
  QPushButton *FCancel; // child
};
