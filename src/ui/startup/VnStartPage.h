#pragma once

#include <QWidget>

class QPushButton;
class QTreeWidget;
class TVnDataModule;

/// What the main window shows while no project is open: the recent projects
/// with their folders and dates (a click opens one), and the ways to a new,
/// an existing or the demo project. Every part is reachable by keyboard.
class TVnStartPage : public QWidget {
  Q_OBJECT
public:
  explicit TVnStartPage(TVnDataModule &data, QWidget *parent = nullptr);

  /// Lists the recent projects anew and enables the buttons.
  void Reload();
  QTreeWidget *RecentList() const { return FRecent; }
  QPushButton *DemoButton() const { return FDemo; }

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateLayout();
  void Connect();
  void OpenRecent(int row);
  void OpenDemo();

  TVnDataModule &FData; // not owned
  QPushButton *FNew;
  QPushButton *FOpen;
  QPushButton *FDemo;
  QTreeWidget *FRecent;
};
