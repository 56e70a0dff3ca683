#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TVnConfigDialogs;

/// "Build": tells how the build went and offers what may follow it: starting
/// the localised program, or copying the localised file to paste it
/// elsewhere. Both need the localised file to exist. The user may ask not to
/// be shown the window again ("post_build").
class TVnPostBuildForm : public QDialog {
  Q_OBJECT
public:
  /// `localizedFile` is the file the build wrote; `runFile` the one started
  /// to run the translation (often the same).
  TVnPostBuildForm(TVnConfigDialogs &dialogs, bool succeeded, QString localizedFile, QString runFile,
                   QWidget *parent = nullptr);

  QLabel *Message() const { return FMessage; }
  QPushButton *RunButton() const { return FRun; }
  QPushButton *CopyButton() const { return FCopy; }
  QPushButton *CloseButton() const { return FClose; }
  QCheckBox *DontShowCheck() const { return FDontShow; }

  /// Keeps the check box's answer, however the window closes.
  void done(int result) override;

private:
  TVnConfigDialogs &FDialogs; // not owned
  QString FLocalizedFile;
  QString FRunFile;
  // Owned by the window, as its children.
  QLabel *FMessage;
  QPushButton *FRun;
  QPushButton *FCopy;
  QPushButton *FClose;
  QCheckBox *FDontShow;
};
