/*
 * Runs the modal dialog where the user picks the scanner kind for one file. The constructor builds
 * the widgets and fills the list once from the selection's choices, because the rows do not depend
 * on the file. Execute then lets the selection sniff the file and ask its questions, and only then
 * places the message, the file name and the proposed row, and shows the window. Each change of the
 * current row goes through UpdateOk. UpdateOk allows OK only on installed kinds and keeps FClassId
 * equal to the chosen kind's class id, which ClassId() returns after acceptance.
 */
#include "ui/scanners/VnScannerSelectForm.h"

#include "core/VnFolders.h"
#include "core/VnMessages.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Used when the caller passes no icon folder. The result ends in "/", so the selection can append
// "<class id>.ico" directly.
QString DefaultIconFolder() {
  return SharedApplicationFolder() + QStringLiteral("icons/");
}

} // namespace

TVnScannerSelectForm::TVnScannerSelectForm(TVnFileSniffer &sniffer, QString fileName, QWidget *parent,
                                           const QString &iconFolder)
    : QDialog(parent), FFileName(std::move(fileName)),
      FSelection(sniffer, iconFolder.isEmpty() ? DefaultIconFolder() : iconFolder),
      FMailOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); }), FMessage(new QLabel),
      FFile(new QLabel), FList(new QTreeWidget),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)),
      FFeedback(new QPushButton(QStringLiteral("Send Feedback..."))) {
  setObjectName(QStringLiteral("ScannerSelectForm"));
  setWindowTitle(QStringLiteral("Select Scanner"));
  resize(520, 460);

  FMessage->setObjectName(QStringLiteral("Message"));
  FMessage->setWordWrap(true);
  FFile->setObjectName(QStringLiteral("FileName"));
  FFile->setMinimumWidth(100);
  FList->setObjectName(QStringLiteral("Scanners"));
  FList->setColumnCount(2);
  FList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Supported Formats")});
  FList->setRootIsDecorated(false);
  FList->setUniformRowHeights(true);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  FList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FFeedback->setObjectName(QStringLiteral("SendFeedback"));
  FFeedback->setToolTip(QStringLiteral("Send feedback to the Vantria team, if scanner selection is unsatisfactory"));
  // With HelpRole the button is kept apart from OK and Cancel, and clicking it never accepts or
  // rejects the dialog.
  FButtons->addButton(FFeedback, QDialogButtonBox::HelpRole);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FMessage);
  layout->addWidget(FFile);
  // A stretch factor of 1 gives the list all extra height when the dialog grows.
  layout->addWidget(FList, 1);
  layout->addWidget(FButtons);

  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FFeedback, &QPushButton::clicked, this, &TVnScannerSelectForm::SendFeedback);
  // OK's state and FClassId are decided again on every change of the current row.
  connect(FList, &QTreeWidget::currentItemChanged, this, &TVnScannerSelectForm::UpdateOk);
  // A double click accepts only when OK is enabled, so a grey, uninstalled row cannot be chosen
  // this way.
  connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (OkButton()->isEnabled())
      accept();
  });
  FillList();
}

QPushButton *TVnScannerSelectForm::OkButton() const {
  return FButtons->button(QDialogButtonBox::Ok);
}

void TVnScannerSelectForm::FillList() {
  // Kinds without an installed scanner stay visible, in the grey of disabled
  // text, so the user sees what could be installed.
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  // Rows are appended in the order of Choices(), so a row index is also an index into Choices().
  // UpdateOk and ShowSelection rely on this.
  for (const TVnScannerChoice &choice : FSelection.Choices()) {
    auto *item = new QTreeWidgetItem(FList, {choice.Caption, choice.Formats});
    if (!choice.IconFile.isEmpty())
      item->setIcon(0, QIcon(choice.IconFile));
    if (!choice.Installed)
      for (int column = 0; column < 2; ++column)
        item->setForeground(column, grey);
  }
}

void TVnScannerSelectForm::ShowSelection() {
  FMessage->setText(FSelection.Message());
  ElideFileName();
  // Proposed() is 0 when no kind matched. With an empty list, topLevelItem returns null, nothing
  // becomes current and OK stays disabled.
  QTreeWidgetItem *item = FList->topLevelItem(FSelection.Proposed());
  FList->setCurrentItem(item);
  FList->scrollToItem(item);
  // Called directly, because setCurrentItem emits no change when the proposed item is already
  // current.
  UpdateOk();
}

int TVnScannerSelectForm::Execute() {
  // Open has already shown its own message or question, so a refused file ends here without the
  // window appearing.
  if (!FSelection.Open(FFileName))
    return Rejected;
  ShowSelection();
  return exec();
}

void TVnScannerSelectForm::UpdateOk() {
  // With no current item the row is -1, which CanAccept refuses.
  const int row = FList->currentItem() ? FList->indexOfTopLevelItem(FList->currentItem()) : -1;
  const bool can = FSelection.CanAccept(row);
  OkButton()->setEnabled(can);
  // A grey row chooses nothing: the class of a row chosen before must not stay.
  FClassId = can ? FSelection.Choices()[row].ClassId : QString();
}

void TVnScannerSelectForm::ElideFileName() {
  FFile->setToolTip(FFileName);
  // Elides to the label's present width; the tooltip keeps the full path. A long path becomes its
  // start and end with an ellipsis between them.
  FFile->setText(FFile->fontMetrics().elidedText(FFileName, Qt::ElideMiddle, FFile->width()));
}

void TVnScannerSelectForm::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  // The label's width follows the dialog, so the file name is elided again on each resize.
  ElideFileName();
}

void TVnScannerSelectForm::SendFeedback() {
  // FeedbackMail builds the mailto URL; only a failure to open it is reported to the user.
  if (!FMailOpener(TVnScannerSelection::FeedbackMail()))
    VnMessageDlg(QStringLiteral("Failed to send email. Try to send manually"), TVnMsgType::Error);
}

#include "moc_VnScannerSelectForm.cpp"
