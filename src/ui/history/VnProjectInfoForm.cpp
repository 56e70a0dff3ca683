/*
 * Shows and edits a project's history in a tabbed dialog over FInfo, a TVnProjectInfo made from
 * the project. Each button calls FInfo and then rebuilds the widget it touched from FInfo:
 * FillEvents for the event list, FillDates and then FillProgress for the snapshot dates. List rows
 * are therefore addressed by their index in FInfo's lists. UpdateButtons runs after each fill and
 * each selection change to enable only the actions that apply. Only accept hands the result back,
 * through FInfo.Apply with the description text; Cancel discards it. EditText is a replaceable
 * hook that defaults to the work-log dialog.
 */
#include "ui/history/VnProjectInfoForm.h"

#include "ui/history/VnInputWorkLogForm.h"
#include "ui/help/VnHelp.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared by the event and progress lists: a flat list with one selection at most. The widths apply
// to the columns in order, and a column without a width keeps its default.
QTreeWidget *NewProjectInfoList(const QStringList &columns, const QList<int> &widths, const char *name) {
  auto *list = new QTreeWidget;
  list->setObjectName(QLatin1String(name));
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHeaderLabels(columns);
  for (int column = 0; column < widths.size(); ++column)
    list->setColumnWidth(column, widths[column]);
  return list;
}

QPushButton *NewProjectInfoButton(const char *caption, const char *name) {
  auto *button = new QPushButton(QLatin1String(caption));
  button->setObjectName(QLatin1String(name));
  // Without auto-default, Enter on a page keeps going to the dialog's OK button even while one of
  // these buttons has focus.
  button->setAutoDefault(false);
  return button;
}

} // namespace

TVnProjectInfoForm::TVnProjectInfoForm(TVnV7Project &project, QWidget *parent)
    : QDialog(parent), FInfo(project), FPages(new QTabWidget) {
  setObjectName(QStringLiteral("ProjectInfoForm"));
  setWindowTitle(QStringLiteral("Project Info"));
  resize(520, 400);
  // The default answer comes from the work-log dialog, opened over this form.
  EditText = [this](const QString &text) { return VnPromptWorkLog(this, text); };

  // The Create functions set the widget fields, so they must run before the fills below, which use
  // those fields.
  FPages->addTab(CreateDescriptionPage(), QStringLiteral("&Description"));
  FPages->addTab(CreateEventPage(), QStringLiteral("Event &Log"));
  FPages->addTab(CreateProgressPage(), QStringLiteral("&Progress Log"));
  FPages->addTab(new QWidget, QStringLiteral("Statistics Log"));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  // OK goes to the overridden accept, so the description and the edited history are applied before
  // the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &TVnProjectInfoForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [this] { VnShowHelpKeyword(QStringLiteral("VnProjectInfoForm.htm"), this); });

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FPages, 1);
  layout->addWidget(buttons);

  // The description is read from FInfo only here and read back only in accept.
  FDescription->setPlainText(FInfo.Description());
  FillEvents();
  FillDates();
  FPages->setCurrentIndex(0);
}

QWidget *TVnProjectInfoForm::CreateDescriptionPage() {
  FDescription = new QPlainTextEdit;
  FDescription->setObjectName(QStringLiteral("DescriptionMemo"));
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(FDescription);
  return page;
}

QWidget *TVnProjectInfoForm::CreateEventPage() {
  FEvents = NewProjectInfoList({QStringLiteral("Event"), QStringLiteral("Date & Time"), QStringLiteral("Description")},
                        {77, 122, 242}, "Events");
  // A date and time has one fixed form: its column grows to show it whole
  // where the font is wider than the one its width was chosen for.
  const int dateWidth = FEvents->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88 88:88:88")) + 12;
  // std::max keeps the chosen 122 pixels where the font is narrower, and takes the measured width
  // only where it is wider.
  FEvents->setColumnWidth(1, std::max(FEvents->columnWidth(1), dateWidth));
  FClearEvent = NewProjectInfoButton("&Clear Event", "ClearEvent");
  FClearAllEvents = NewProjectInfoButton("Clear &All Events", "ClearAllEvents");
  FEditDescription = NewProjectInfoButton("&Edit Description", "EditDescription");
  connect(FEvents, &QTreeWidget::itemSelectionChanged, this, &TVnProjectInfoForm::UpdateButtons);
  connect(FEvents, &QTreeWidget::itemDoubleClicked, this, [this] { EditEvent(); });
  connect(FClearEvent, &QPushButton::clicked, this, &TVnProjectInfoForm::ClearEvent);
  connect(FClearAllEvents, &QPushButton::clicked, this, &TVnProjectInfoForm::ClearAllEvents);
  connect(FEditDescription, &QPushButton::clicked, this, &TVnProjectInfoForm::EditEvent);

  auto *page = new QWidget;
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FClearEvent);
  buttons->addWidget(FClearAllEvents);
  buttons->addStretch(1);
  buttons->addWidget(FEditDescription);
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(FEvents, 1);
  layout->addLayout(buttons);
  return page;
}

QWidget *TVnProjectInfoForm::CreateProgressPage() {
  FDates = new QListWidget;
  FDates->setObjectName(QStringLiteral("Dates"));
  FDates->setSelectionMode(QAbstractItemView::SingleSelection);
  // The filter lets Delete on the date list clear the selected date; see eventFilter.
  FDates->installEventFilter(this);
  FProgress = NewProjectInfoList({QStringLiteral("Language"), QStringLiteral("Translated")}, {140, 70}, "Progress");
  FProgress->setSelectionMode(QAbstractItemView::NoSelection);
  FClearDate = NewProjectInfoButton("&Clear Date", "ClearDate");
  FClearAllDates = NewProjectInfoButton("Clear &All", "ClearAllDates");
  FCopy = NewProjectInfoButton("Copy", "Copy");
  // The progress table follows the selected date, and Clear Date is enabled or disabled to match.
  connect(FDates, &QListWidget::itemSelectionChanged, this, [this] {
    FillProgress();
    UpdateButtons();
  });
  connect(FClearDate, &QPushButton::clicked, this, &TVnProjectInfoForm::ClearDate);
  connect(FClearAllDates, &QPushButton::clicked, this, &TVnProjectInfoForm::ClearAllDates);
  connect(FCopy, &QPushButton::clicked, this, &TVnProjectInfoForm::CopyTable);

  auto *label = new QLabel(QStringLiteral("&Select date for translation progress:"));
  label->setBuddy(FDates);
  auto *page = new QWidget;
  auto *layout = new QGridLayout(page);
  layout->addWidget(label, 0, 0, 1, 2);
  layout->addWidget(FDates, 1, 0);
  layout->addWidget(FProgress, 1, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FClearDate);
  buttons->addWidget(FClearAllDates);
  buttons->addStretch(1);
  buttons->addWidget(FCopy);
  layout->addLayout(buttons, 2, 0, 1, 2);
  return page;
}

void TVnProjectInfoForm::FillEvents() {
  FEvents->clear();
  // A description of several lines shows on its one line; editing it shows it whole.
  for (const TVnEventLine &line : FInfo.EventLines())
    new QTreeWidgetItem(FEvents, {line.Event, line.DateTime, line.Description.simplified()});
  // The cleared list has no selection, so Clear Event and Edit Description are disabled until a
  // row is picked again.
  UpdateButtons();
}

void TVnProjectInfoForm::FillDates() {
  FDates->clear();
  // The refilled list has no selection, so the FillProgress call below empties the progress table.
  FDates->addItems(FInfo.Dates());
  FillProgress();
  UpdateButtons();
}

void TVnProjectInfoForm::FillProgress() {
  FProgress->clear();
  const QList<QListWidgetItem *> selected = FDates->selectedItems();
  if (selected.isEmpty())
    return;
  // The selected row's index doubles as the date's index in FInfo, because the rows were added in
  // the order of FInfo.Dates.
  for (const TVnProgressLine &line : FInfo.Progress(FDates->row(selected.first())))
    new QTreeWidgetItem(FProgress, {line.Language, line.Translated});
}

void TVnProjectInfoForm::UpdateButtons() {
  const bool eventSelected = SelectedEvent() >= 0;
  FClearEvent->setEnabled(eventSelected);
  FEditDescription->setEnabled(eventSelected);
  // Clear All Events depends only on whether any event is left, not on the selection.
  FClearAllEvents->setEnabled(FEvents->topLevelItemCount() > 0);
  FClearDate->setEnabled(!FDates->selectedItems().isEmpty());
}

int TVnProjectInfoForm::SelectedEvent() const {
  const QList<QTreeWidgetItem *> selected = FEvents->selectedItems();
  // -1 means no event is selected; any other value indexes FInfo.EventLines.
  return selected.isEmpty() ? -1 : FEvents->indexOfTopLevelItem(selected.first());
}

void TVnProjectInfoForm::ClearEvent() {
  FInfo.ClearEvent(SelectedEvent());
  // The list is rebuilt from FInfo, so the rows after the removed one move up by one index.
  FillEvents();
}

void TVnProjectInfoForm::ClearAllEvents() {
  FInfo.ClearAllEvents();
  FillEvents();
}

void TVnProjectInfoForm::EditEvent() {
  const int line = SelectedEvent();
  if (line < 0)
    return;
  // The full description is taken from FInfo rather than from the row, so a multi-line text is
  // edited with its line breaks.
  const std::optional<QString> text = EditText(FInfo.EventLines()[line].Description);
  // A cancelled edit leaves FInfo and the list untouched.
  if (!text)
    return;
  FInfo.SetEventDescription(line, *text);
  FillEvents();
  // FillEvents dropped the selection; selecting the same index again also fires
  // itemSelectionChanged, which enables the buttons once more.
  FEvents->setCurrentItem(FEvents->topLevelItem(line)); // the edited line stays in view
}

void TVnProjectInfoForm::ClearDate() {
  const QList<QListWidgetItem *> selected = FDates->selectedItems();
  if (selected.isEmpty())
    return;
  // Passes the date's index in FInfo; FillDates then rebuilds the list with no date selected.
  FInfo.ClearDate(FDates->row(selected.first()));
  FillDates();
}

void TVnProjectInfoForm::ClearAllDates() {
  FInfo.ClearAllDates();
  FillDates();
}

// FInfo builds the copied text; the dialog only places it on the clipboard.
void TVnProjectInfoForm::CopyTable() { QGuiApplication::clipboard()->setText(FInfo.CopyTable()); }

bool TVnProjectInfoForm::eventFilter(QObject *watched, QEvent *event) {
  if (watched == FDates && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && FClearDate->isEnabled()) {
    ClearDate();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TVnProjectInfoForm::accept() {
  // FInfo receives the memo's text before the base accept closes the dialog, so the description
  // typed on the first page is kept.
  FInfo.Apply(FDescription->toPlainText());
  QDialog::accept();
}

#include "moc_VnProjectInfoForm.cpp"
