#pragma once

// "Assisted Translation Expert Options": the configured importers (add,
// configure, connect, order, remove) and how their answers are used. Every
// change acts on the importer manager at once; the dialog keeps nothing but
// the selection.

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabWidget;
class TVnAssistedTranslation;
class TVnConfiguration;
class TVnImporterManager;

class TVnImportersForm : public QDialog {
  Q_OBJECT
public:
  /// `assisted` (not owned) gives the importers and the pair their Setup
  /// gets; `config` (not owned) holds the options of the second page.
  TVnImportersForm(TVnAssistedTranslation &assisted, TVnConfiguration &config, QWidget *parent = nullptr);

  /// Shows the dialog's help topic; replaceable for tests.
  std::function<void()> ShowHelp;

  QTabWidget *Pages() const { return FPages; }
  QListWidget *List() const { return FList; }
  QMenu *AddMenu() const { return FAddMenu; }
  QPushButton *Button(const QString &name) const;
  QComboBox *OrderCombo() const { return FOrder; }
  QComboBox *RowCommentsCombo() const { return FRowComments; }
  QComboBox *TransCommentsCombo() const { return FTransComments; }
  QCheckBox *UpdateInfoCheck() const { return FUpdateInfo; }
  QLabel *Link() const { return FLink; }

  /// Adds an entry for importer file `file` of the manager's list, then
  /// configures it. An entry whose plug-in object cannot be made is removed
  /// again and the error shown.
  void AddImporter(int file);
  /// Sets up the selected entry, letting the plug-in show its dialog; a
  /// result of 0 or more connects it.
  void ConfigureSelected();
  void RemoveSelected();
  /// Moves the selected entry one place up (-1) or down (1).
  void MoveSelected(int step);
  void SetAllConnected(bool connected);

  /// Stores the options of the second page whichever way the dialog closes.
  void done(int result) override;

private:
  QWidget *MakeImportersPage();
  QWidget *MakeOptionsPage();
  void FillAddMenu();
  /// Refills the list from the manager, keeping the selected index.
  void Refill();
  QString ItemText(int entry);
  void UpdateButtons();
  void ItemChanged(QListWidgetItem *item);
  void LoadOptions();
  void StoreOptions();

  TVnAssistedTranslation &FAssisted; // not owned
  TVnImporterManager &FImporters;    // not owned
  TVnConfiguration &FConfig;         // not owned
  QTabWidget *FPages = nullptr;
  QListWidget *FList = nullptr;
  QMenu *FAddMenu = nullptr;
  QComboBox *FOrder = nullptr;
  QComboBox *FRowComments = nullptr;
  QComboBox *FTransComments = nullptr;
  QCheckBox *FUpdateInfo = nullptr;
  QLabel *FLink = nullptr;
  bool FFilling = false;
};
