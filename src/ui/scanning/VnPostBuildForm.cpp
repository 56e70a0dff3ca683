/*
 * Builds the post-build dialog. Run and Copy are enabled only when the localised file exists on
 * disk. Each of them acts, then accepts. Close rejects. Every way of closing passes through done,
 * which stores the inverse of the "do not show" check box as the post-build setting.
 */
#include "ui/scanning/VnPostBuildForm.h"

#include "ui/scanning/VnLocalizedFileActions.h"
#include "ui/shell/VnShell.h"

#include "config/VnConfigDialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVnPostBuildForm::TVnPostBuildForm(TVnConfigDialogs &dialogs, bool succeeded, QString localizedFile,
                                   QString runFile, QWidget *parent)
    : QDialog(parent), FDialogs(dialogs), FLocalizedFile(std::move(localizedFile)),
      FRunFile(std::move(runFile)),
      FMessage(new QLabel(succeeded ? QStringLiteral("Build successful") : QStringLiteral("Build failed"))),
      FRun(new QPushButton(QStringLiteral("Run Translated"))),
      FCopy(new QPushButton(QStringLiteral("Copy the Localized &File to Clipboard"))),
      FClose(new QPushButton(QStringLiteral("Close"))),
      FDontShow(new QCheckBox(QStringLiteral("Do not show this message again"))) {
  setObjectName(QStringLiteral("PostBuildForm"));
  setWindowTitle(QStringLiteral("Build"));
  FMessage->setObjectName(QStringLiteral("Message"));
  QFont bold = FMessage->font();
  bold.setBold(true);
  FMessage->setFont(bold);
  // Nothing to start or copy when the build left no localised file.
  const bool present = !FLocalizedFile.isEmpty() && QFileInfo(FLocalizedFile).isFile();
  FRun->setEnabled(present);
  FCopy->setEnabled(present);
  FRun->setToolTip(FRunFile);
  FCopy->setToolTip(FLocalizedFile);
  // The setting says whether to show the window, so the check box holds its inverse.
  FDontShow->setChecked(!FDialogs.GetPostBuild());
  // Enter presses Close, so a keystroke cannot start or copy anything by accident.
  FClose->setDefault(true);

  auto *actions = new QVBoxLayout;
  actions->addWidget(FRun);
  actions->addWidget(FCopy);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FDontShow);
  bottom->addStretch(1);
  bottom->addWidget(FClose);
  auto *layout = new QVBoxLayout(this);
  // The window keeps the size its contents need.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(FMessage);
  layout->addLayout(actions);
  layout->addSpacing(8);
  layout->addLayout(bottom);

  connect(FRun, &QPushButton::clicked, this, [this] {
    OpenWithShell(FRunFile);
    accept();
  });
  connect(FCopy, &QPushButton::clicked, this, [this] {
    VnCopyFileToClipboard(FLocalizedFile);
    accept();
  });
  connect(FClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TVnPostBuildForm::done(int result) {
  // Stored again inverted. This runs for accept, reject and Escape alike.
  FDialogs.SetPostBuild(!FDontShow->isChecked());
  QDialog::done(result);
}

#include "moc_VnPostBuildForm.cpp"
