#pragma once

#include "ui/scanners/VnScannerSelection.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;

/// "Select Scanner": proposes a scanner kind for a file and lets the user
/// choose among the installed ones. The choices and questions come from
/// TVnScannerSelection; this window only shows them.
class TVnScannerSelectForm : public QDialog {
  Q_OBJECT
public:
  /// Opens mail messages; answers false when no mail program could start.
  using TMailOpener = std::function<bool(const QUrl &)>;

  /// `iconFolder` defaults to "icons/" of the shared application folder.
  TVnScannerSelectForm(TVnFileSniffer &sniffer, QString fileName, QWidget *parent = nullptr,
                       const QString &iconFolder = {});

  /// Asks what has to be asked about the file, then shows the window; Rejected
  /// without showing it when the file is refused or the user declines.
  int Execute();
  /// The class id of the chosen kind once accepted.
  const QString &ClassId() const { return FClassId; }

  TVnScannerSelection &Selection() { return FSelection; }
  QTreeWidget *List() const { return FList; }
  QPushButton *OkButton() const;
  QPushButton *FeedbackButton() const { return FFeedback; }
  void SetMailOpener(TMailOpener opener) { FMailOpener = std::move(opener); }
  /// Fills the window after a successful TVnScannerSelection::Open.
  void ShowSelection();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void FillList();
  void UpdateOk();
  void ElideFileName();
  void SendFeedback();

  QString FFileName;
  TVnScannerSelection FSelection;
  QString FClassId;
  TMailOpener FMailOpener;
  QLabel *FMessage;
  QLabel *FFile;
  QTreeWidget *FList;
  QDialogButtonBox *FButtons;
  QPushButton *FFeedback;
};
