/*
 * Builds the statistics pane: two pages in a stacked widget, chosen from the View menu. Each page
 * is made of fixed-row, two-column lists, and ShowFigures fills their value column from the
 * TVnStatisticExpert the form owns. The expert counts; the form decides when. showEvent asks for a
 * full refresh. RowChanged shows the focused row's figures at once and, when the expert needs a
 * count, starts a single-shot timer, so that a run of row changes ends in one count. RowChanged
 * does nothing before the pane has first been shown or while it is hidden. GenerateReport makes
 * the HTML report separately, through TVnStatistic.
 */
#include "ui/experts/VnStatisticExpertForm.h"

#include "ui/commands/VnCommandGuard.h"
#include "ui/help/VnHelp.h"
#include "ui/widgets/VnBusyCursor.h"

#include "core/VnLanguages.h"
#include "project/VnV7Project.h"
#include "quality/VnStatistic.h"
#include "quality/VnStatisticExpert.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The help page of the pane.
constexpr const char *kStatisticHelpKeyword = "VnStatisticExpertForm.htm";

/// A two-column list of fixed labels whose values the pane fills in.
QTreeWidget *StatisticList(const char *name, const QString &property, const QString &value,
                           std::initializer_list<const char *> labels) {
  auto *list = new QTreeWidget;
  list->setObjectName(QLatin1String(name));
  list->setHeaderLabels({property, value});
  list->setRootIsDecorated(false);
  // With no selection and no focus, the lists only display values.
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list->header()->setStretchLastSection(false);
  for (const char *label : labels) {
    // Each label gets a row reading 0 until ShowFigures runs. Rows keep the order of `labels`, and
    // SetValues relies on that order.
    auto *item = new QTreeWidgetItem(list, {QLatin1String(label), QStringLiteral("0")});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
  // As tall as its rows: the lists stack without scroll bars of their own.
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int rows = int(labels.size());
  // The height is the header, plus rows times the first row's height, plus both frames, plus 2
  // pixels. For example, a 20-pixel header, five 18-pixel rows and 1-pixel frames give 20+90+2+2 =
  // 114.
  list->setFixedHeight(list->header()->sizeHint().height() + rows * list->sizeHintForRow(0) + 2 * list->frameWidth() + 2);
  return list;
}

QGroupBox *StatisticBox(const QString &title, QTreeWidget *list) {
  auto *box = new QGroupBox(title);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(list);
  return box;
}

// Values go to rows in order. Values past the last row are skipped because topLevelItem returns
// null, and rows without a value keep their old text.
void SetValues(QTreeWidget *list, std::initializer_list<QString> values) {
  int row = 0;
  for (const QString &value : values)
    if (QTreeWidgetItem *item = list->topLevelItem(row++))
      item->setText(1, value);
}

QString Number(int value) { return QString::number(value); }

} // namespace

TVnStatisticExpertForm::TVnStatisticExpertForm(TVnV7Project &project, TVnReportManager &reports, QWidget *parent)
    : QWidget(parent), FProject(project), FReports(reports), FExpert(std::make_unique<TVnStatisticExpert>(project)) {
  setObjectName(QStringLiteral("StatisticExpert"));
  // Single-shot, and RowChanged's start() restarts it, so only the last of several row changes
  // within kCountDelayMs (300 ms) leads to a count. The lambda still counts only while the pane is
  // visible, and redraws only when the expert returns true.
  FCountTimer = new QTimer(this);
  FCountTimer->setSingleShot(true);
  FCountTimer->setInterval(kCountDelayMs);
  connect(FCountTimer, &QTimer::timeout, this, [this] {
    if (isVisible() && FExpert->RowChanged(FocusedRow ? FocusedRow() : -1))
      ShowFigures();
  });

  // The "View:" button switches the pages, whose tabs are never shown.
  FViewButton = new QPushButton(QStringLiteral("View:"));
  FViewButton->setObjectName(QStringLiteral("View"));
  auto *menu = new QMenu(FViewButton);
  auto *views = new QActionGroup(menu);
  const char *captions[] = {"Translation Progress", "Row Statistics"};
  // The action group keeps the two views exclusive. Each action's index is both its TView and its
  // page index.
  for (int v = 0; v < 2; ++v) {
    FViews[v] = menu->addAction(QLatin1String(captions[v]));
    FViews[v]->setCheckable(true);
    views->addAction(FViews[v]);
    connect(FViews[v], &QAction::triggered, this, [this, v] { SetView(TView(v)); });
  }
  FViewButton->setMenu(menu);

  FReport = new QPushButton(QStringLiteral("Generate HTML Report"));
  FReport->setObjectName(QStringLiteral("GenerateReport"));
  connect(FReport, &QPushButton::clicked, this, &TVnStatisticExpertForm::GenerateReport);
  auto *help = new QToolButton;
  help->setObjectName(QStringLiteral("Help"));
  help->setText(QStringLiteral("Help"));
  help->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
  help->setToolTip(QStringLiteral("Help"));
  connect(help, &QToolButton::clicked, this,
          [this] { VnShowHelpKeyword(QLatin1String(kStatisticHelpKeyword), this); });

  auto *tools = new QHBoxLayout;
  tools->addWidget(FViewButton);
  tools->addStretch(1);
  tools->addWidget(FReport);
  tools->addWidget(help);

  const QString property = QStringLiteral("Property");
  const QString count = QStringLiteral("Count");
  FNative = StatisticList("Native", property, count, {"String count", "Word count", "Char count"});
  FLanguage = StatisticList("Language", property, count,
                            {"Translated strings", "Translated words", "Untranslated strings", "Untranslated words",
                             "Translation progress"});
  FRows = StatisticList("RowStatistics", QStringLiteral("Row Status"), count,
                        {"New", "Unused", "Changed", "Active", "Read-only"});
  FCurrentRow = StatisticList("CurrentRow", property, QStringLiteral("Value"), {"Native length", "Translation length"});
  // The language box is kept so that ShowFigures can retitle it after the active language; its
  // title starts empty.
  FLanguageBox = StatisticBox(QString(), FLanguage);

  FPages = new QStackedWidget;
  auto *progress = new QWidget;
  auto *progressLayout = new QVBoxLayout(progress);
  progressLayout->setContentsMargins(0, 0, 0, 0);
  progressLayout->addWidget(StatisticBox(QStringLiteral("Native:"), FNative));
  progressLayout->addWidget(FLanguageBox);
  progressLayout->addStretch(1);
  auto *rows = new QWidget;
  auto *rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->addWidget(StatisticBox(QStringLiteral("Row statistics:"), FRows));
  rowsLayout->addWidget(StatisticBox(QStringLiteral("Current row:"), FCurrentRow));
  rowsLayout->addStretch(1);
  // Pages are added in TView order, so View() and SetView can use the enum value as the page
  // index.
  FPages->addWidget(progress);
  FPages->addWidget(rows);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(FPages, 1);
  // This runs only after FPages and FViews exist. ShowFigures then shows the expert's figures as
  // they stand, before any refresh.
  SetView(vTranslationProgress);
  ShowFigures();
}

TVnStatisticExpertForm::~TVnStatisticExpertForm() = default;

TVnStatisticExpertForm::TView TVnStatisticExpertForm::View() const { return TView(FPages->currentIndex()); }

void TVnStatisticExpertForm::SetView(TView view) {
  // The matching action is checked as well, since calls from code do not go through the menu. The
  // caption names the view, for example "View: Row Statistics".
  FPages->setCurrentIndex(int(view));
  FViews[int(view)]->setChecked(true);
  FViewButton->setText(QStringLiteral("View: ") + FViews[int(view)]->text());
}

void TVnStatisticExpertForm::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // FShown opens RowChanged. The full refresh here also covers any count the timer was still
  // waiting for.
  FShown = true;
  RefreshStatistics(true);
}

void TVnStatisticExpertForm::RefreshStatistics(bool full) {
  // A full refresh counts everything now, so a pending delayed count would only repeat it.
  if (full)
    FCountTimer->stop(); // counted now
  const int row = FocusedRow ? FocusedRow() : -1;
  TVnBusyCursor busy;
  // The lists are redrawn only when the expert's Refresh returns true.
  if (FExpert->Refresh(row, full))
    ShowFigures();
}

void TVnStatisticExpertForm::RowChanged() {
  // Figures nobody sees wait until the pane is shown, which counts them anew.
  if (!FShown || !isVisible())
    return;
  // The focused row is refreshed without a full count (`false`). Whether the whole project needs
  // counting is left to NeedsCount, and the timer delays that count.
  if (FExpert->Refresh(FocusedRow ? FocusedRow() : -1, false))
    ShowFigures();
  if (FExpert->NeedsCount())
    FCountTimer->start();
}

bool TVnStatisticExpertForm::CountPending() const { return FCountTimer->isActive(); }

void TVnStatisticExpertForm::ShowFigures() {
  const TVnStatisticExpertFigures &f = FExpert->Figures();
  const QString language = FProject.GetActiveLanguage();
  // An empty active language gives the plain title "Language:"; otherwise the title is the display
  // name of the code followed by a colon.
  FLanguageBox->setTitle((language.isEmpty() ? QStringLiteral("Language") : DisplayNameOfCode(language)) +
                         QLatin1Char(':'));
  SetValues(FNative, {Number(f.StringCount), Number(f.WordCount), Number(f.CharCount)});
  // Values must follow the label order given in the constructor; Progress is passed as text
  // already.
  SetValues(FLanguage, {Number(f.TranslatedStrings), Number(f.TranslatedWords), Number(f.UntranslatedStrings),
                        Number(f.UntranslatedWords), f.Progress});
  SetValues(FRows, {Number(f.New), Number(f.Unused), Number(f.Changed), Number(f.Active), Number(f.ReadOnly)});
  SetValues(FCurrentRow, {Number(f.NativeLength), Number(f.TranslationLength)});
}

void TVnStatisticExpertForm::GenerateReport() {
  // The report covers only the active language and reaches OpenReport through the statistic's
  // OnShowReport. The whole run sits inside VnRunCommand under a busy cursor.
  VnRunCommand([this] {
    TVnBusyCursor busy;
    TVnStatistic statistic(FProject, &FReports);
    statistic.SetLanguages({FProject.GetActiveLanguage()});
    statistic.OnShowReport = OpenReport;
    statistic.MakeStatisticsReport(QStringLiteral("standard"), true);
  });
}

#include "moc_VnStatisticExpertForm.cpp"
