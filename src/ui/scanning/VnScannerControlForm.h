#pragma once

#include "plugins/VnScanBuildRun.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TVnDataModule;

/// The scan and build window: runs one scan or build (TVnScanBuildRun) over
/// the project and shows how it goes: the target under way, the errors and
/// warnings reported so far, the rows a scan counted, then the outcome. The
/// run starts once the window is shown, and the window cannot close until the
/// run ended. The project's views wait while it is open (an update).
class TVnScannerControlForm : public QDialog {
  Q_OBJECT
public:
  TVnScannerControlForm(TVnDataModule &data, const TVnScanBuildOptions &options, QWidget *parent = nullptr);
  /// Stops a run still under way, gives the project its callbacks back and
  /// ends the update, so the views show what the run changed.
  ~TVnScannerControlForm() override;

  TVnScanBuildRun &Run() { return *FRun; }
  /// The run ended: the window may close.
  bool Finished() const { return FRun->Finished(); }
  /// A build ended that the user did not cancel: what follows a build is due.
  bool BuildFinished() const;

  QLabel *TargetLabel() const { return FTarget; }
  /// What made the run fail, when the scanner or the report said.
  QLabel *ErrorLabel() const { return FError; }
  QLabel *DescriptionLabel() const { return FDescription; }
  QLabel *ErrorCount() const { return FErrors; }
  QLabel *WarningCount() const { return FWarnings; }
  /// The panel of the rows a scan counted; hidden until a scan counted some.
  QWidget *CountersPanel() const { return FCounters; }
  /// The value of a row counter: 0 new, 1 changed, 2 removed, 3 total.
  QLabel *CounterValue(int which) const { return FCounterValues[which]; }
  QLabel *DetailsLink() const { return FDetails; }
  QCheckBox *CloseCheck() const { return FCloseSelf; }
  QPushButton *CancelButton() const { return FCancel; }
  QProgressBar *ProgressBar() const { return FProgress; }

  /// Closing is refused while the run goes on; the close check box's state is
  /// kept in the configuration.
  void done(int result) override;

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void BuildLayout();
  QWidget *MakeCountersPanel();
  void WireRun();
  void Start();
  void CancelOrClose();
  void ShowTarget(const QString &text);
  void RefreshCounters();
  void ShowCompletion();
  void ShowDetails();

  TVnDataModule &FData; // not owned
  std::unique_ptr<TVnScanBuildRun> FRun;
  // The controls below are owned by the window, as its children.
  QTimer FCountTimer;
  bool FUpdating = false;
  QLabel *FDescription;
  QLabel *FTarget;
  QLabel *FError;
  QProgressBar *FProgress;
  QWidget *FCounters = nullptr;
  QLabel *FCounterValues[4] = {};
  QLabel *FErrors;
  QLabel *FWarnings;
  QLabel *FDetails;
  QCheckBox *FCloseSelf;
  QPushButton *FCancel;
};
