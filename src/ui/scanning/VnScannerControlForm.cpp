#include "ui/scanning/VnScannerControlForm.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandGuard.h"
#include "ui/scanning/VnLocalizedFileActions.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnShell.h"

#include "tools/VnApplyExcludes.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnEvents.h"
#include "core/VnMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 440;    // the labels' width: the window does not grow with a long path
constexpr int kCountInterval = 50; // how often the counters are refreshed while the run goes on

QLabel *NewLabel(const char *name, bool wrap = false) {
  auto *label = new QLabel;
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(wrap);
  if (wrap)
    label->setFixedWidth(kTextWidth);
  return label;
}

/// A count in its label, coloured when there is something to see.
void ShowCount(QLabel *label, const QString &format, int count, const QColor &positive) {
  label->setText(format.arg(count));
  QPalette palette; // no colour of its own: the window's
  if (count > 0)
    palette.setColor(QPalette::WindowText, positive);
  label->setPalette(palette);
}

} // namespace

TVnScannerControlForm::TVnScannerControlForm(TVnDataModule &data, const TVnScanBuildOptions &options,
                                             QWidget *parent)
    : QDialog(parent), FData(data), FRun(std::make_unique<TVnScanBuildRun>(data.Project(), options)),
      FDescription(NewLabel("Description", true)), FTarget(NewLabel("Target")),
      FError(NewLabel("Error", true)), FProgress(new QProgressBar), FErrors(NewLabel("Errors")),
      FWarnings(NewLabel("Warnings")), FDetails(NewLabel("Details")), FCloseSelf(new QCheckBox),
      FCancel(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("ScannerControlForm"));
  const bool build = options.Kind == TVnRunKind::Build;
  setWindowTitle(FRun->Caption());
  FDescription->setText(FRun->Description());
  FCloseSelf->setObjectName(QStringLiteral("CloseSelf"));
  FCloseSelf->setText(build ? QStringLiteral("Close this dialog when the build operation completes")
                            : QStringLiteral("C&lose this dialog when the scan operation completes"));
  FCloseSelf->setChecked(FData.Config().Dialogs().GetBool(TVnConfigBoolKey::ScannerDialogCloseSelf));
  FCancel->setObjectName(QStringLiteral("Cancel"));
  FCancel->setEnabled(false); // until the run started
  FCounters = MakeCountersPanel();
  BuildLayout();
  WireRun();
  FCountTimer.setInterval(kCountInterval);
  connect(&FCountTimer, &QTimer::timeout, this, &TVnScannerControlForm::RefreshCounters);
  connect(FCancel, &QPushButton::clicked, this, &TVnScannerControlForm::CancelOrClose);
  connect(FDetails, &QLabel::linkActivated, this, &TVnScannerControlForm::ShowDetails);
  connect(&FData, &TVnDataModule::ProgressChanged, this, [this] {
    if (!FRun->Finished())
      FProgress->setValue(FData.Progress().Percent());
  });
  RefreshCounters();
}

TVnScannerControlForm::~TVnScannerControlForm() {
  // The update ended below refreshes the views, which report progress: that
  // news must not reach this window, whose run is gone by then.
  disconnect(&FData, nullptr, this, nullptr);
  // Only a window torn down with its parent goes while the run goes on: the
  // scanner is asked to stop, and the project finishes the target alone.
  if (FRun->Running())
    FRun->Cancel();
  FRun.reset();
  if (!FUpdating)
    return;
  try {
    FData.Project().EndUpdate(true);
  } catch (const EVnError &e) {
    VnMessageDlg(e.Message(), TVnMsgType::Error);
  }
}

void TVnScannerControlForm::BuildLayout() {
  FTarget->setFixedWidth(kTextWidth);
  FError->setVisible(false);
  QPalette red = FError->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  FError->setPalette(red);
  FError->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FProgress->setObjectName(QStringLiteral("Progress"));
  FProgress->setRange(0, 100);
  FProgress->setValue(0);
  // Plain grey text until there is a report: a link looks clickable even
  // when disabled.
  FDetails->setText(QStringLiteral("Details..."));
  FDetails->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  FDetails->setEnabled(false);
  FCounters->setVisible(false);

  auto *counts = new QHBoxLayout;
  counts->addWidget(FErrors);
  counts->addSpacing(16);
  counts->addWidget(FWarnings);
  counts->addStretch(1);
  counts->addWidget(FDetails);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FCancel);

  auto *layout = new QVBoxLayout(this);
  // The window takes the size of what it shows: it shrinks while the row
  // counters are hidden and grows when an error is told.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(FDescription);
  layout->addWidget(FTarget);
  layout->addWidget(FError);
  layout->addWidget(FProgress);
  layout->addWidget(FCounters);
  layout->addLayout(counts);
  layout->addWidget(FCloseSelf);
  layout->addLayout(buttons);
}

QWidget *TVnScannerControlForm::MakeCountersPanel() {
  auto *panel = new QWidget;
  panel->setObjectName(QStringLiteral("Counters"));
  auto *grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  const char *const captions[] = {"New rows:", "Changed rows:", "Removed rows:", "Total rows:"};
  for (int i = 0; i < 4; ++i) {
    FCounterValues[i] = new QLabel(QStringLiteral("0"));
    // Two pairs a line: new and changed, removed and total.
    grid->addWidget(new QLabel(QLatin1String(captions[i])), i / 2, (i % 2) * 2);
    grid->addWidget(FCounterValues[i], i / 2, (i % 2) * 2 + 1);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return panel;
}

void TVnScannerControlForm::WireRun() {
  FRun->OnTarget = [this](const QString &text) { ShowTarget(text); };
  FRun->OnAfterAction = [](TVnAfterAction action, const QString &file) {
    if (action == TVnAfterAction::RunTranslated)
      OpenWithShell(file);
    else
      VnCopyFileToClipboard(file);
  };
  // A scan's rows pass the exclusion rules before the report counts them:
  // all targets after scanning all, else the one scanned (current again by now).
  FRun->OnApplyExcludes = [this] {
    ShowTarget(QStringLiteral("Applying excludes"));
    int deleted = 0;
    VnRunCommand([&] {
      TVnExcludeCounts counts;
      ApplyExcludes(FData.Project(), FRun->Options().AllTargets, counts);
      deleted = counts.Deleted();
    });
    return deleted;
  };
  // The report takes the run's events away: they are counted one last time.
  FRun->OnBeforeReport = [this] { RefreshCounters(); };
  FRun->OnFinished = [this] { ShowCompletion(); };
}

bool TVnScannerControlForm::BuildFinished() const {
  return FRun->Finished() && FRun->Options().Kind == TVnRunKind::Build && !FRun->Aborted();
}

void TVnScannerControlForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (FUpdating)
    return;
  FUpdating = true;
  FData.Project().BeginUpdate();
  // Started from the event loop, so that the window is painted first.
  QTimer::singleShot(0, this, &TVnScannerControlForm::Start);
}

void TVnScannerControlForm::Start() {
  if (FRun->Finished() || FRun->Running())
    return;
  setCursor(Qt::BusyCursor);
  FCountTimer.start();
  FRun->Start();
  if (!FRun->Finished())
    FCancel->setEnabled(true);
}

void TVnScannerControlForm::CancelOrClose() {
  if (FRun->Finished()) {
    accept();
    return;
  }
  FCancel->setEnabled(false);
  setWindowTitle(FRun->Options().Kind == TVnRunKind::Build ? QStringLiteral("Cancelling Build...")
                                                           : QStringLiteral("Cancelling Scan..."));
  repaint();
  FRun->Cancel();
}

void TVnScannerControlForm::ShowTarget(const QString &text) {
  FTarget->setToolTip(text);
  FTarget->setText(FTarget->fontMetrics().elidedText(text, Qt::ElideMiddle, FTarget->width()));
}

void TVnScannerControlForm::RefreshCounters() {
  const TVnReportManager &reports = FData.Reports();
  ShowCount(FErrors, QStringLiteral("%1 error(s)"), reports.CountGeneralEvents(TVnEventType::Error), Qt::red);
  ShowCount(FWarnings, QStringLiteral("%1 warning(s)"), reports.CountGeneralEvents(TVnEventType::Warning),
            Qt::darkBlue);
  const TVnScanMergeResult &rows = FRun->Counters();
  const int values[] = {rows.New, rows.Changed, rows.Removed, rows.Total};
  bool counted = false;
  for (int i = 0; i < 4; ++i) {
    FCounterValues[i]->setText(QString::number(values[i]));
    counted = counted || values[i] != 0;
  }
  if (counted && FRun->Options().Kind == TVnRunKind::Scan)
    FCounters->setVisible(true);
}

void TVnScannerControlForm::ShowCompletion() {
  FCountTimer.stop();
  unsetCursor();
  const bool build = FRun->Options().Kind == TVnRunKind::Build;
  FTarget->setToolTip(QString());
  FTarget->setText(build ? QStringLiteral("Build completed") : QStringLiteral("Scan completed"));
  QStringList errors;
  for (const QString &error : {FData.Project().ScanBuildError(), FRun->ReportError()})
    if (!error.isEmpty())
      errors << error;
  FError->setText(errors.join(QLatin1Char('\n')));
  FError->setVisible(!errors.isEmpty());
  if (!build)
    FCounters->setVisible(true);
  setWindowTitle(FRun->Caption());
  // The project's progress went back to 0 with "Ready": a run that went
  // through shows a full bar.
  if (!FRun->Aborted() && !FRun->Failed())
    FProgress->setValue(100);
  if (FData.Reports().HasReport()) {
    FDetails->setText(QStringLiteral("<a href=\"details\">Details...</a>"));
    FDetails->setEnabled(true);
  }
  FCancel->setText(QStringLiteral("Close"));
  FCancel->setEnabled(true);
  FCancel->setDefault(true);
  if (FCloseSelf->isChecked() || FRun->Aborted())
    accept();
}

void TVnScannerControlForm::ShowDetails() {
  // The whole report, as the log pane's link shows it.
  FData.Commands().Action(QStringLiteral("aReportShowHtml"))->trigger();
}

void TVnScannerControlForm::done(int result) {
  if (!FRun->Finished())
    return;
  FData.Config().Dialogs().SetBool(TVnConfigBoolKey::ScannerDialogCloseSelf, FCloseSelf->isChecked());
  QDialog::done(result);
}

void TVnScannerControlForm::closeEvent(QCloseEvent *event) {
  if (!FRun->Finished()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

#include "moc_VnScannerControlForm.cpp"
