#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class QTabWidget;
class TVnFilterMenu;

/// "Filter Configuration": the filter menu's items that this layout hides,
/// as a check list. OK clicks every item whose check mark the user changed,
/// so the menu's own effect sets the filter; Cancel changes nothing.
class TVnFilterConfigForm : public QDialog {
  Q_OBJECT
public:
  /// The help keyword of the dialog's topic.
  static constexpr const char *kHelpKeyword = "VnFilterConfigForm.htm";

  /// `menu` (not owned) holds the items and outlives the dialog.
  explicit TVnFilterConfigForm(TVnFilterMenu &menu, QWidget *parent = nullptr);

  /// Shows the dialog's help topic; replaceable for tests.
  std::function<void()> ShowHelp;

  QTabWidget *Tabs() const { return FTabs; }
  /// The check list of the "Other" tab.
  QListWidget *CheckList() const { return FList; }

  void accept() override;

private:
  TVnFilterMenu &FMenu; // not owned
  QTabWidget *FTabs = nullptr;
  QListWidget *FList = nullptr;
};
