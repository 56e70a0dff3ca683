#pragma once

// The statistics pane: a tab of the experts pane with the translation
// progress of the active language and the rows by status, refreshed when it
// is shown, when the language changes and as rows are focused.

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class TVnReportManager;
class TVnStatisticExpert;
class TVnV7Project;

class TVnStatisticExpertForm : public QWidget {
  Q_OBJECT
public:
  /// The pane's views, in the order of the "View:" menu.
  enum TView { vTranslationProgress = 0, vRowStatistics = 1 };

  /// `project` and `reports` are not owned.
  TVnStatisticExpertForm(TVnV7Project &project, TVnReportManager &reports, QWidget *parent = nullptr);
  ~TVnStatisticExpertForm() override;

  /// The focused row of the current view, -1 for none. Set by the window.
  std::function<int()> FocusedRow;
  /// Opens a finished report; the window installs the system's viewer.
  std::function<void(const QString &htmlFile)> OpenReport;

  /// Refreshes the current row's figures and, with `full`, every other.
  void RefreshStatistics(bool full);
  /// A new row was focused: refreshes as the pane's rules say, once the
  /// pane has been shown. The focused row's figures show at once; when the
  /// project changed, the rest are counted a moment later (kCountDelayMs),
  /// once for a run of row changes, so that moving on after an edit never
  /// waits for a count of the whole project.
  void RowChanged();
  static constexpr int kCountDelayMs = 300;
  /// Whether a count of the whole project waits for its moment.
  bool CountPending() const;
  /// Makes the statistics report of the active language and opens it.
  void GenerateReport();

  TView View() const;
  void SetView(TView view);

  const TVnStatisticExpert &Expert() const { return *FExpert; }
  QPushButton *ViewButton() const { return FViewButton; }
  QPushButton *ReportButton() const { return FReport; }
  QTreeWidget *NativeList() const { return FNative; }
  QTreeWidget *LanguageList() const { return FLanguage; }
  QGroupBox *LanguageBox() const { return FLanguageBox; }
  QTreeWidget *RowList() const { return FRows; }
  QTreeWidget *CurrentRowList() const { return FCurrentRow; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ShowFigures();

  TVnV7Project &FProject;      // not owned
  TVnReportManager &FReports;  // not owned
  std::unique_ptr<TVnStatisticExpert> FExpert;
  bool FShown = false;
  QTimer *FCountTimer = nullptr;
  QPushButton *FViewButton = nullptr;
  QAction *FViews[2] = {};
  QPushButton *FReport = nullptr;
  QStackedWidget *FPages = nullptr;
  QTreeWidget *FNative = nullptr;
  QGroupBox *FLanguageBox = nullptr;
  QTreeWidget *FLanguage = nullptr;
  QTreeWidget *FRows = nullptr;
  QTreeWidget *FCurrentRow = nullptr;
};
