/*
 * Shows the page seen while no project is open: buttons for a new project, for opening one and for
 * the demo project, beside a list of recent projects. The New button triggers the data module's
 * aFileNew action and follows its enabled state. Open calls FileOpen, and Demo opens the first
 * demo project found. Reload rebuilds the list from the data module's recent files whenever they
 * change and each time the page is shown. A click or Enter on an entry passes its row to
 * OpenRecent, which reopens the full path stored in that item.
 */
#include "ui/shell/VnStartPage.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnStartupEntries.h"

#include "core/VnFolders.h"
#include "core/VnVersion.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// When the icon theme has no icon of that name, the button shows only its caption.
QPushButton *CommandButton(const QString &caption, const char *icon) {
  auto *button = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), caption);
  button->setAutoDefault(true); // Enter presses the focused button
  return button;
}

} // namespace

// The buttons and the list are made in the initializer list, because the layout code and setBuddy
// below need them to exist already.
TVnStartPage::TVnStartPage(TVnDataModule &data, QWidget *parent)
    : QWidget(parent), FData(data), FNew(CommandButton(QStringLiteral("&New Project..."), "document-new")),
      FOpen(CommandButton(QStringLiteral("&Open Project..."), "document-open")),
      FDemo(CommandButton(QStringLiteral("Open the &Demo Project"), "folder-documents")), FRecent(new QTreeWidget) {
  setObjectName(QStringLiteral("StartPage"));
  auto *title = new QLabel(QStringLiteral("<h2>%1</h2>").arg(VnProgramName()));
  auto *hint = new QLabel(QStringLiteral("Open a project to translate, or make a new one from the files to localise."));
  hint->setWordWrap(true);
  auto *recentLabel = new QLabel(QStringLiteral("&Recent projects:"));
  // With the "&R" in the label, Alt+R moves the focus to the recent list.
  recentLabel->setBuddy(FRecent);

  FRecent->setObjectName(QStringLiteral("RecentProjects"));
  FRecent->setHeaderLabels({QStringLiteral("Project"), QStringLiteral("Folder"), QStringLiteral("Changed")});
  FRecent->setRootIsDecorated(false);
  FRecent->setUniformRowHeights(true);
  // Without a stretched last section, the columns keep the widths that Reload gives them with
  // resizeColumnToContents.
  FRecent->header()->setStretchLastSection(false);
  FRecent->setTextElideMode(Qt::ElideMiddle);

  auto *buttons = new QVBoxLayout;
  for (QPushButton *button : {FNew, FOpen, FDemo})
    buttons->addWidget(button);
  buttons->addStretch();
  auto *columns = new QHBoxLayout;
  columns->addLayout(buttons);
  auto *recent = new QVBoxLayout;
  recent->addWidget(recentLabel);
  recent->addWidget(FRecent, 1);
  columns->addLayout(recent, 1);
  // A column of moderate width in the middle of the window reads better than
  // a list stretched across a wide screen.
  auto *content = new QWidget;
  content->setMaximumWidth(1000);
  auto *inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(title);
  inner->addWidget(hint);
  inner->addSpacing(12);
  inner->addLayout(columns, 1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(32, 24, 32, 24);
  layout->addStretch();
  // The content takes the spare width up to its 1000-pixel maximum; the stretches on either side
  // share what is left, which keeps the column centred.
  layout->addWidget(content, 100);
  layout->addStretch();
  // Tab moves through the three buttons from top to bottom and then into the list.
  setTabOrder(FNew, FOpen);
  setTabOrder(FOpen, FDemo);
  setTabOrder(FDemo, FRecent);

  QAction *newProject = FData.Commands().Action(QStringLiteral("aFileNew"));
  connect(FNew, &QPushButton::clicked, newProject, &QAction::trigger);
  // Keeps the New button enabled exactly when the aFileNew action is; Reload copies the same state
  // again.
  connect(newProject, &QAction::changed, this, [this, newProject] { FNew->setEnabled(newProject->isEnabled()); });
  connect(FOpen, &QPushButton::clicked, &FData, &TVnDataModule::FileOpen);
  connect(FDemo, &QPushButton::clicked, this, &TVnStartPage::OpenDemo);
  // One click opens, as on a web page; Enter opens the current entry.
  connect(FRecent, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem *item) { OpenRecent(FRecent->indexOfTopLevelItem(item)); });
  connect(FRecent, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem *item) { OpenRecent(FRecent->indexOfTopLevelItem(item)); });
  // A change to the recent files rebuilds the list at once, even while the page is hidden.
  connect(&FData, &TVnDataModule::RecentFilesChanged, this, &TVnStartPage::Reload);
  Reload();
}

void TVnStartPage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  Reload(); // dates and missing files may have changed while a project was open
}

void TVnStartPage::Reload() {
  FNew->setEnabled(FData.Commands().Action(QStringLiteral("aFileNew"))->isEnabled());
  // The demo button is enabled only when the demo folder yields at least one entry, which is the
  // entry OpenDemo opens.
  FDemo->setEnabled(!VnDemoProjectEntries(VnDemoProjectsFolder()).isEmpty());
  FRecent->clear();
  for (const TVnStartupEntry &entry : VnRecentProjectEntries(FData.RecentFiles())) {
    const QFileInfo info(entry.Path);
    // The three columns are the file name, its folder and the entry's description, under the
    // headers Project, Folder and Changed.
    auto *item = new QTreeWidgetItem(FRecent, {info.fileName(), info.absolutePath(), entry.Description});
    // The full path, not the displayed file name, is kept in column 0's user data for OpenRecent
    // to pass to FileReopen.
    item->setData(0, Qt::UserRole, entry.Path);
    item->setToolTip(0, entry.Path);
    item->setToolTip(1, info.absolutePath());
    // Missing projects stay in the list but are drawn in the palette's disabled text colour.
    if (!entry.Exists)
      item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
  }
  for (int column = 0; column < FRecent->columnCount(); ++column)
    FRecent->resizeColumnToContents(column);
  // Selecting the first entry gives the list a current item, so Enter opens it without a prior
  // click.
  if (FRecent->topLevelItemCount() > 0)
    FRecent->setCurrentItem(FRecent->topLevelItem(0));
}

void TVnStartPage::OpenRecent(int row) {
  // topLevelItem returns null for a row out of range, such as -1 from indexOfTopLevelItem, and the
  // call then does nothing.
  QTreeWidgetItem *item = FRecent->topLevelItem(row);
  if (!item)
    return;
  // Reopen says so and takes a missing file off the list.
  FData.FileReopen(item->data(0, Qt::UserRole).toString());
}

void TVnStartPage::OpenDemo() {
  // The entries are read again rather than taken from Reload, so an emptied demo folder leads to
  // no call at all.
  const QList<TVnStartupEntry> demos = VnDemoProjectEntries(VnDemoProjectsFolder());
  if (!demos.isEmpty())
    FData.OpenProject(demos.first().Path);
}

#include "moc_VnStartPage.cpp"
