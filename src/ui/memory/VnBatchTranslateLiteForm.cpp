#include "ui/memory/VnBatchTranslateLiteForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/shell/VnDataModule.h"

#include "config/VnConfiguration.h"
#include "project/VnCustomProject.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TVnBatchTranslateLiteForm::TVnBatchTranslateLiteForm(TVnDataModule &data, QList<int> rows, int pivotIndex,
                                                     QWidget *parent)
    : QDialog(parent), FData(data), FRows(std::move(rows)), FPivotIndex(pivotIndex),
      FCancel(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("BatchTranslateLiteForm"));
  setWindowTitle(QStringLiteral("Batch translation"));
  auto *text = new QLabel(QStringLiteral("Batch translation in progress..."));
  // A busy bar: the run asks a source per row and cannot tell how long each takes.
  auto *busy = new QProgressBar;
  busy->setObjectName(QStringLiteral("WaitProgress"));
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setMinimumWidth(320);
  FCancel->setObjectName(QStringLiteral("Cancel"));
  connect(FCancel, &QPushButton::clicked, this, &TVnBatchTranslateLiteForm::RequestCancel);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(busy);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

TVnBatchTranslateLiteForm::~TVnBatchTranslateLiteForm() = default;

void TVnBatchTranslateLiteForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (FStarted)
    return;
  FStarted = true;
  // Once the window is on screen: the run lets events through per row.
  QMetaObject::invokeMethod(this, &TVnBatchTranslateLiteForm::Run, Qt::QueuedConnection);
}

void TVnBatchTranslateLiteForm::Run() {
  TVnV7Project &project = FData.Project();
  TVnBatchTranslateControlForm engine(project, FData.TMManager(), FData.ImporterManager(),
                                      VnBatchOptionsFrom(FData.Config(), FPivotIndex), &FData.Progress());
  FEngine = &engine;
  engine.OnRow = [this] {
    QCoreApplication::processEvents();
    if (OnRow)
      OnRow();
  };
  // The views catch up once, at the end: also with the rows written before an error.
  TVnUpdateScope update(project);
  const bool ran = VnRunCommand([&] { FCounts = engine.TranslateRows(FRows); });
  update.End(true);
  FEngine = nullptr;
  QDialog::done(ran && !FCounts.Cancelled ? Accepted : Rejected);
}

void TVnBatchTranslateLiteForm::RequestCancel() {
  if (FEngine)
    FEngine->RequestCancel();
  else
    QDialog::done(Rejected);
}

void TVnBatchTranslateLiteForm::done(int result) {
  if (FEngine) {
    FEngine->RequestCancel(); // the run closes the window when it stopped
    return;
  }
  QDialog::done(result);
}

#include "moc_VnBatchTranslateLiteForm.cpp"
