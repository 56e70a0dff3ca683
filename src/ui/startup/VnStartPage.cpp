/*
 * Builds the page the main window shows while no project is open: buttons for a new project, an
 * existing project or the demo project, beside a list of recent projects. The constructor creates
 * the widgets, then lays them out, wires them and fills the list, in that order. Connect relies on
 * the widgets already existing, and Reload relies on the columns that CreateLayout sets up. The
 * New and Open buttons trigger the catalogue's commands and follow their enabled state. The list
 * is rebuilt from the data module's recent files whenever they change and each time the page is
 * shown. Opening a project is left to the data module.
 */
#include "ui/startup/VnStartPage.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/shell/VnDataModule.h"
#include "ui/startup/VnStartupEntries.h"

#include "core/VnFolders.h"
#include "core/VnVersion.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Creates an unparented button. It gets its parent once CreateLayout puts it in a layout that is
// installed on the page.
QPushButton *Button(const QString &caption, const QIcon &icon) {
  auto *button = new QPushButton(icon, caption);
  button->setAutoDefault(true); // Enter presses the focused button
  return button;
}

} // namespace

// The New and Open buttons take their icons from the catalogue's "aFileNew" and "aFileOpen"
// actions, whose results are used without a check, so both actions must exist. The demo button
// asks the icon theme instead.
TVnStartPage::TVnStartPage(TVnDataModule &data, QWidget *parent)
    : QWidget(parent), FData(data),
      FNew(Button(QStringLiteral("&New Project..."), data.Commands().Action(QStringLiteral("aFileNew"))->icon())),
      FOpen(Button(QStringLiteral("&Open Project..."), data.Commands().Action(QStringLiteral("aFileOpen"))->icon())),
      FDemo(Button(QStringLiteral("Open the &Demo Project"), QIcon::fromTheme(QStringLiteral("folder-documents")))),
      FRecent(new QTreeWidget) {
  setObjectName(QStringLiteral("StartPage"));
  // The order matters: the buddy and the tab order set in CreateLayout refer to these widgets, and
  // Reload resizes the columns that CreateLayout has given the list.
  CreateLayout();
  Connect();
  Reload();
}

void TVnStartPage::CreateLayout() {
  auto *title = new QLabel(QStringLiteral("<h2>%1</h2>").arg(VnProgramName()));
  auto *hint = new QLabel(QStringLiteral("Open a project to translate, or make a new one from the files to localise."));
  hint->setWordWrap(true);
  auto *recentLabel = new QLabel(QStringLiteral("&Recent projects:"));
  // The buddy makes the label's Alt+R shortcut move focus into the recent list.
  recentLabel->setBuddy(FRecent);

  FRecent->setObjectName(QStringLiteral("RecentProjects"));
  FRecent->setHeaderLabels({QStringLiteral("Project"), QStringLiteral("Folder"), QStringLiteral("Changed")});
  FRecent->setRootIsDecorated(false);
  FRecent->setUniformRowHeights(true);
  // Columns keep the widths Reload gives them from their contents. Text that does not fit is
  // elided in the middle, so both the start and the end of a long folder path stay visible.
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
  // A stretch factor of 1 gives the recent list all the spare width, while the button column keeps
  // its natural width.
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
  // Against the two stretches' factor of 0, the content takes the space first. Once it reaches its
  // maximum of 1000 pixels, the stretches share the rest equally and keep the content centred.
  layout->addWidget(content, 100);
  layout->addStretch();
  // The tab order follows the visual order: the three buttons from top to bottom, then the list.
  setTabOrder(FNew, FOpen);
  setTabOrder(FOpen, FDemo);
  setTabOrder(FDemo, FRecent);
}

void TVnStartPage::Connect() {
  // The buttons run the commands of the same names, guarded as the menus run them.
  for (const auto &entry : {std::pair{FNew, "aFileNew"}, std::pair{FOpen, "aFileOpen"}}) {
    QPushButton *button = entry.first;
    QAction *command = FData.Commands().Action(QLatin1String(entry.second));
    connect(button, &QPushButton::clicked, command, &QAction::trigger);
    // QAction::changed fires on any change to the action, including its enabled state, so the
    // button stays disabled whenever the command is. It does not fire for the state the action
    // already has, which is why Reload also sets the buttons' enabled state directly.
    connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
  }
  // The demo button has no command behind it; it opens the project through OpenDemo.
  connect(FDemo, &QPushButton::clicked, this, &TVnStartPage::OpenDemo);
  // One click opens, as on a web page; Enter opens the current entry. (Not
  // "activated": styles that activate on one click would open twice.)
  connect(FRecent, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem *item) { OpenRecent(FRecent->indexOfTopLevelItem(item)); });
  // The filter sees key presses before the list does; eventFilter takes Return and Enter there.
  FRecent->installEventFilter(this);
  // Any change to the recent files, made anywhere, refills the list.
  connect(&FData, &TVnDataModule::RecentFilesChanged, this, &TVnStartPage::Reload);
}

// Return and Enter in the recent list open the current entry and are consumed. When there is no
// current item, OpenRecent gets a row with no item and returns without opening anything. All other
// events go to the base handler.
bool TVnStartPage::eventFilter(QObject *watched, QEvent *event) {
  if (watched == FRecent && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenRecent(FRecent->indexOfTopLevelItem(FRecent->currentItem()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TVnStartPage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  Reload(); // dates and missing files may have changed while a project was open
}

// Rebuilds the whole list from scratch. Each row holds the file name, the absolute folder and the
// entry's description, which is either the change date or "(file not found)".
void TVnStartPage::Reload() {
  FNew->setEnabled(FData.Commands().Action(QStringLiteral("aFileNew"))->isEnabled());
  FOpen->setEnabled(FData.Commands().Action(QStringLiteral("aFileOpen"))->isEnabled());
  // The demo button is enabled only if the demo folder holds at least one ".v7p" file. The folder
  // is read again on every reload.
  FDemo->setEnabled(!VnDemoProjectEntries(VnDemoProjectsFolder()).isEmpty());
  FRecent->clear();
  for (const TVnStartupEntry &entry : VnRecentProjectEntries(FData.RecentFiles())) {
    const QFileInfo info(entry.Path);
    auto *item = new QTreeWidgetItem(FRecent, {info.fileName(), info.absolutePath(), entry.Description});
    // The full path is kept under Qt::UserRole; OpenRecent reads it back from there instead of
    // rebuilding it from the columns.
    item->setData(0, Qt::UserRole, entry.Path);
    item->setToolTip(0, entry.Path);
    item->setToolTip(1, info.absolutePath());
    // Missing files stay in the list, but their name is drawn in the palette's disabled text
    // colour.
    if (!entry.Exists)
      item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
  }
  for (int column = 0; column < FRecent->columnCount(); ++column)
    FRecent->resizeColumnToContents(column);
  // Making the first row current lets Enter open it without a click.
  if (FRecent->topLevelItemCount() > 0)
    FRecent->setCurrentItem(FRecent->topLevelItem(0));
}

// A row out of range, including -1, has no item, so nothing is opened.
void TVnStartPage::OpenRecent(int row) {
  QTreeWidgetItem *item = FRecent->topLevelItem(row);
  if (!item)
    return;
  // Reopen says so and takes a missing file off the list.
  FData.FileReopen(item->data(0, Qt::UserRole).toString());
}

// Opens the first ".v7p" file in name order. VnDemoProjectEntries sorts the folder by name and
// gives absolute paths.
void TVnStartPage::OpenDemo() {
  const QList<TVnStartupEntry> demos = VnDemoProjectEntries(VnDemoProjectsFolder());
  if (!demos.isEmpty())
    FData.OpenProject(demos.first().Path);
}

#include "moc_VnStartPage.cpp"
