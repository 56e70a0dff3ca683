#pragma once

#include <QDialog>

class QCheckBox;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TVnDataModule;

/// The start-up dialog: recent and demo projects to open, and the way to a new
/// project. Modeless; shown while no project is open.
class TVnStartupForm : public QDialog {
  Q_OBJECT
public:
  enum TTab { tabRecent, tabDemo };

  TVnStartupForm(TVnDataModule &data, QWidget *parent = nullptr);

  /// Fills the list for the current tab.
  void Reload();
  void SetTab(TTab tab);
  QTreeWidget *List() const { return FList; }
  /// Opens the list entry at `row`, offering the backup when the file is
  /// damaged. True when a project is open afterwards.
  bool OpenEntry(int row);
  /// Removes entries from the list and from the Reopen list.
  void RemoveEntry(int row);
  void RemoveDeletedEntries();
  void RemoveAllEntries();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  // Whether a single click on an entry opens it, as set in Options; otherwise
  // a double click does, and Enter opens the current entry either way. Read at
  // each click, so a change in Options counts even while this dialog is up.
  bool OpensOnSingleClick() const;
  QString EntryPath(int row) const;
  /// Sizes the columns to what they hold, widening the dialog when shown.
  void FitColumns();
  /// Widens the dialog to the columns' width, within the screen.
  void FitWidth();
  bool OpenPath(const QString &path);
  void ShowContextMenu(const QPoint &position);

  TVnDataModule &FData; // not owned
  QTabBar *FTabs;
  QTreeWidget *FList;
  QCheckBox *FDontShow;
};
