#pragma once

#include "project/VnProjectInfo.h"

#include <QDialog>

#include <functional>
#include <optional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TVnV7Project;

/// Project Info: the project's description, its event log and the
/// translation progress of its snapshots. Everything is edited on a copy of
/// the history (TVnProjectInfo); OK puts it into the project.
class TVnProjectInfoForm : public QDialog {
  Q_OBJECT
public:
  explicit TVnProjectInfoForm(TVnV7Project &project, QWidget *parent = nullptr);

  /// Asks for an event's new description (the work-log dialog unless a
  /// test puts its own answer here); nothing when the user cancels.
  std::function<std::optional<QString>(const QString &text)> EditText;

  void accept() override;

  QTabWidget *Pages() const { return FPages; }
  QPlainTextEdit *DescriptionMemo() const { return FDescription; }
  QTreeWidget *Events() const { return FEvents; }
  QListWidget *Dates() const { return FDates; }
  QTreeWidget *Progress() const { return FProgress; }
  QPushButton *ClearEventButton() const { return FClearEvent; }
  QPushButton *ClearAllEventsButton() const { return FClearAllEvents; }
  QPushButton *EditDescriptionButton() const { return FEditDescription; }
  QPushButton *ClearDateButton() const { return FClearDate; }
  QPushButton *ClearAllDatesButton() const { return FClearAllDates; }
  QPushButton *CopyButton() const { return FCopy; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *CreateDescriptionPage();
  QWidget *CreateEventPage();
  QWidget *CreateProgressPage();
  void FillEvents();
  void FillDates();
  void FillProgress();
  void UpdateButtons();
  int SelectedEvent() const;
  void ClearEvent();
  void ClearAllEvents();
  void EditEvent();
  void ClearDate();
  void ClearAllDates();
  void CopyTable();

  TVnProjectInfo FInfo;
  QTabWidget *FPages = nullptr;
  QPlainTextEdit *FDescription = nullptr;
  QTreeWidget *FEvents = nullptr;
  QPushButton *FClearEvent = nullptr;
  QPushButton *FClearAllEvents = nullptr;
  QPushButton *FEditDescription = nullptr;
  QListWidget *FDates = nullptr;
  QTreeWidget *FProgress = nullptr;
  QPushButton *FClearDate = nullptr;
  QPushButton *FClearAllDates = nullptr;
  QPushButton *FCopy = nullptr;
};
