/*
 * Builds the modeless start-up dialog: buttons for a new project, an existing project and the
 * tutorials, a tab bar that chooses between recent and demo projects, one list for the chosen tab,
 * and an option to stop showing the dialog. Reload refills the list when the tab changes, when the
 * recent files change while the recent tab shows, and after removals. Opening an entry first
 * closes the current project, then opens the path through the data module. A failed open drops the
 * path from the recent files and may offer the project's backup.
 */
#include "ui/startup/VnStartupForm.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnShell.h"
#include "ui/startup/VnStartupEntries.h"
#include "ui/help/VnWebAddresses.h"

#include "config/VnConfiguration.h"
#include "core/VnFolders.h"
#include "core/VnMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

TVnStartupForm::TVnStartupForm(TVnDataModule &data, QWidget *parent)
    : QDialog(parent), FData(data), FTabs(new QTabBar), FList(new QTreeWidget),
      FDontShow(new QCheckBox(QStringLiteral("Don't show this startup dialog again"))) {
  setObjectName(QStringLiteral("StartupForm"));
  setWindowTitle(QStringLiteral("Welcome to vantriadesk"));
  setModal(false);
  resize(520, 380);

  FTabs->addTab(QStringLiteral("Recent Projects"));
  FTabs->addTab(QStringLiteral("Demo Projects"));
  FList->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Description"), QStringLiteral("Size")});
  FList->setRootIsDecorated(false);
  // These widths last only until the constructor's final Reload, where FitColumns sizes every
  // column to its contents.
  FList->setColumnWidth(0, 280);
  FList->setColumnWidth(1, 100);
  FList->setColumnWidth(2, 70);
  // The header is right-aligned to match the size cells that Reload aligns.
  FList->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  // With a custom policy, a right click emits customContextMenuRequested, which goes to
  // ShowContextMenu.
  FList->setContextMenuPolicy(Qt::CustomContextMenu);

  auto *newProject = new QPushButton(QStringLiteral("New Project..."));
  auto *openProject = new QPushButton(QStringLiteral("Open Project..."));
  auto *tutorials = new QPushButton(QStringLiteral("View Animated Tutorials"));
  // The New button takes the command's enabled state once, at construction; no connection updates
  // it later.
  newProject->setEnabled(FData.Commands().Action(QStringLiteral("aFileNew"))->isEnabled());
  // The box shows the opposite of the ShowStartup setting, and toggling it writes the opposite
  // back at once, with no OK needed.
  FDontShow->setChecked(!FData.Config().Dialogs().GetShowStartup());

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(newProject);
  buttons->addWidget(openProject);
  buttons->addStretch();
  buttons->addWidget(tutorials);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(FTabs);
  layout->addWidget(FList, 1);
  layout->addWidget(FDontShow);

  connect(newProject, &QPushButton::clicked, FData.Commands().Action(QStringLiteral("aFileNew")), &QAction::trigger);
  // The Open button calls the data module's FileOpen directly, not through the catalogue action.
  connect(openProject, &QPushButton::clicked, &FData, &TVnDataModule::FileOpen);
  connect(tutorials, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(QLatin1String(kVnAnimatedTutorialsAddress))); });
  connect(FDontShow, &QCheckBox::toggled, this, [this](bool dontShow) { FData.Config().Dialogs().SetShowStartup(!dontShow); });
  // A first start has no recent projects: the demos are the way in.
  if (FData.RecentFiles().isEmpty())
    FTabs->setCurrentIndex(tabDemo);
  // This is connected only after the first tab has been chosen, so switching to the demo tab on a
  // first start does not reload before the Reload that ends the constructor.
  connect(FTabs, &QTabBar::currentChanged, this, &TVnStartupForm::Reload);
  // The option decides between a single and a double click, whatever the
  // style's own idea of activation; Enter is handled in eventFilter.
  connect(FList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
    // Both click handlers are always connected; the setting decides, at each click, which of them
    // opens the entry.
    if (OpensOnSingleClick())
      OpenEntry(FList->indexOfTopLevelItem(item));
  });
  connect(FList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
    if (!OpensOnSingleClick())
      OpenEntry(FList->indexOfTopLevelItem(item));
  });
  FList->installEventFilter(this);
  connect(FList, &QWidget::customContextMenuRequested, this, &TVnStartupForm::ShowContextMenu);
  // Only the recent tab is built from the recent files, so a change to them leaves the demo tab as
  // it is.
  connect(&FData, &TVnDataModule::RecentFilesChanged, this, [this] {
    if (FTabs->currentIndex() == tabRecent)
      Reload();
  });
  Reload();
}

// currentChanged fires only when the index actually changes. The explicit Reload also refreshes
// the list when the tab was already current.
void TVnStartupForm::SetTab(TTab tab) {
  FTabs->setCurrentIndex(tab);
  Reload();
}

// Replaces every item with the entries for the shown tab. Recent entries describe themselves by
// date; demo entries by their description file.
void TVnStartupForm::Reload() {
  const bool recent = FTabs->currentIndex() == tabRecent;
  const QList<TVnStartupEntry> entries =
      recent ? VnRecentProjectEntries(FData.RecentFiles()) : VnDemoProjectEntries(VnDemoProjectsFolder());
  FList->clear();
  for (const TVnStartupEntry &entry : entries) {
    // The name says which project; the folder is in its tool tip.
    auto *item = new QTreeWidgetItem(FList, {QFileInfo(entry.Path).fileName(), entry.Description, entry.Size});
    // EntryPath reads the full path back from Qt::UserRole.
    item->setData(0, Qt::UserRole, entry.Path);
    item->setToolTip(0, QFileInfo(entry.Path).absolutePath());
    item->setToolTip(1, entry.Description);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  FitColumns();
  if (FList->topLevelItemCount() > 0)
    FList->setCurrentItem(FList->topLevelItem(0));
}

bool TVnStartupForm::OpensOnSingleClick() const {
  return FData.Config().Dialogs().GetStartupSingleClick();
}

// Other keys return false, so the list handles them as usual. Return and Enter are consumed even
// without a current item, so they go no further than the list.
bool TVnStartupForm::eventFilter(QObject *watched, QEvent *event) {
  if (watched != FList || event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent *>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter)
    return false;
  // Enter opens the current entry in either mode.
  if (QTreeWidgetItem *item = FList->currentItem())
    OpenEntry(FList->indexOfTopLevelItem(item));
  return true;
}

// The dialog is widened only while it is visible; before that, showEvent does the widening once
// the layout has given the viewport its size.
void TVnStartupForm::FitColumns() {
  for (int column = 0; column < FList->columnCount(); ++column)
    FList->resizeColumnToContents(column);
  if (isVisible())
    FitWidth();
}

// Adds the width outside the list's viewport to the columns' total. For example, columns of 570
// pixels in a 520-pixel dialog with a 480-pixel viewport give a frame of 40. Since 610 > 520, the
// width becomes the smaller of 618 and the limit. The dialog is never narrowed.
void TVnStartupForm::FitWidth() {
  int wanted = 0;
  for (int column = 0; column < FList->columnCount(); ++column)
    wanted += FList->columnWidth(column);
  // Wide enough for what it lists, within the screen. Measured once laid out:
  // before that the list's viewport has no real size.
  const int frame = width() - FList->viewport()->width();
  // The limit is nine tenths of the screen's available width, or 1200 pixels when the dialog has
  // no screen.
  const int limit = screen() ? screen()->availableGeometry().width() * 9 / 10 : 1200;
  if (wanted + frame > width())
    resize(std::min(wanted + frame + 8, limit), height());
}

void TVnStartupForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FitWidth();
}

QString TVnStartupForm::EntryPath(int row) const {
  QTreeWidgetItem *item = FList->topLevelItem(row);
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// True only when the file exists and the project opens. A missing file shows an error and gives
// false.
bool TVnStartupForm::OpenPath(const QString &path) {
  if (QFileInfo(path).isFile())
    return FData.OpenProject(path); // reports why it could not
  VnMessageDlg(QStringLiteral("Project file %1 no more exists").arg(path), TVnMsgType::Error, TVnMsgButton::OK,
               hcProjectMissing);
  return false;
}

// An empty path (no item at that row) or a refused close stops here, so the current project is
// replaced only after it has closed.
bool TVnStartupForm::OpenEntry(int row) {
  QString path = EntryPath(row);
  if (path.isEmpty() || !FData.FileClose())
    return false;
  // A bare name refers to the demo projects folder.
  if (QFileInfo(path).isRelative())
    path = QDir(VnDemoProjectsFolder()).filePath(path);
  if (OpenPath(path))
    return true;
  // RemoveRecentFile is called after any failure, whichever tab is shown.
  FData.RemoveRecentFile(path);
  // The demo list is not built from the recent files, so a failing demo row is deleted from the
  // list directly.
  if (FTabs->currentIndex() == tabDemo)
    delete FList->topLevelItem(row);
  // The backup is offered only when a file exists under VnProjectBackupName's name; otherwise the
  // open just fails.
  const QString backup = VnProjectBackupName(path);
  if (!QFileInfo(backup).isFile())
    return false;
  const TVnMsgButton answer = VnMessageDlg(
      QStringLiteral("Project file is corrupted. Project backup found in %1. Open project from the backup file?").arg(backup),
      TVnMsgType::Error, TVnMsgButton::Yes | TVnMsgButton::No, 0, QStringLiteral("Error opening"));
  // A "No" answer gives false without trying the backup.
  return answer == TVnMsgButton::Yes && OpenPath(backup);
}

// For a row with no item, topLevelItem gives null and the delete does nothing.
void TVnStartupForm::RemoveEntry(int row) {
  FData.RemoveRecentFile(EntryPath(row));
  delete FList->topLevelItem(row);
}

// Uses the same existence test as the list, a regular file at the path, then reloads whichever tab
// is shown.
void TVnStartupForm::RemoveDeletedEntries() {
  for (const TVnStartupEntry &entry : VnRecentProjectEntries(FData.RecentFiles()))
    if (!entry.Exists)
      FData.RemoveRecentFile(entry.Path);
  Reload();
}

void TVnStartupForm::RemoveAllEntries() {
  FData.SetRecentFiles({});
  Reload();
}

// itemAt gives null over empty space, so the row is -1. The Open, Open Folder and Remove actions
// then stay disabled, while the two bulk removals stay available. Each action captures the row
// when the menu is built.
void TVnStartupForm::ShowContextMenu(const QPoint &position) {
  const int row = FList->indexOfTopLevelItem(FList->itemAt(position));
  QMenu menu(this);
  QAction *open = menu.addAction(QStringLiteral("Open"), this, [this, row] { OpenEntry(row); });
  QAction *folder = menu.addAction(QStringLiteral("Open Folder"), this,
                                   [this, row] { VnShowInFolder(EntryPath(row)); });
  menu.addSeparator();
  QAction *remove = menu.addAction(QStringLiteral("Remove from List"), this, [this, row] { RemoveEntry(row); });
  menu.addAction(QStringLiteral("Remove Deleted Projects from List"), this, &TVnStartupForm::RemoveDeletedEntries);
  menu.addAction(QStringLiteral("Remove All Projects from List"), this, &TVnStartupForm::RemoveAllEntries);
  for (QAction *action : {open, folder, remove})
    action->setEnabled(row >= 0);
  // The position arrives in viewport coordinates, which is why both itemAt and the mapping to the
  // screen use the viewport. exec blocks until the menu closes.
  menu.exec(FList->viewport()->mapToGlobal(position));
}

#include "moc_VnStartupForm.cpp"
