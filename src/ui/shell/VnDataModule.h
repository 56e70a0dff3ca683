#pragma once

#include "core/VnProgress.h"
#include "plugins/VnImporterManager.h"
#include "plugins/VnInstalledScanners.h"
#include "plugins/VnScannerManager.h"
#include "project/VnV7Project.h"
#include "quality/VnReportManager.h"
#include "ui/grid/VnGridValidation.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class TVnAssistedTranslation;
class TVnCommandList;
class TVnDialogCommands;
class TVnConfiguration;
class TVnMemoryCommands;
class TVnTargetCommands;
class TVnTranslateCommands;
struct TVnCommandState;

/// The program's main data module: it owns the project, the progress sink, the
/// timer and the command list, and carries out the project file commands. It
/// holds no window, so the commands run in tests without one.
class TVnDataModule : public QObject {
  Q_OBJECT
public:
  /// Loads `config` (not owned) and the recent-project list from it.
  explicit TVnDataModule(TVnConfiguration &config, QObject *parent = nullptr);
  /// Stores the recent-project list and saves the configuration; a failure is
  /// reported, never thrown.
  ~TVnDataModule() override;

  TVnV7Project &Project() { return FProject; }
  TVnProgress &Progress() { return FProgress; }
  /// The report manager: what long operations report, as report files.
  TVnReportManager &Reports() { return FReports; }
  QTimer &Timer() { return FTimer; }
  TVnCommandList &Commands() { return *FCommands; }
  /// The dialog commands, whose dialogs the features register.
  TVnDialogCommands &Dialogs() { return *FDialogs; }
  TVnConfiguration &Config() { return FConfig; }
  /// The commands that create projects and work on targets.
  TVnTargetCommands &TargetCommands() { return *FTargetCommands; }
  /// The commands that bring translations from memories and importers.
  TVnTranslateCommands &TranslateCommands() { return *FTranslateCommands; }
  /// The assisted translation: the language pair of importer and memory
  /// queries and the checks of the focused row. Code that calls the importer
  /// or memory manager holds its TVnPluginCallLock meanwhile.
  TVnAssistedTranslation &AssistedTranslation() { return *FAssisted; }
  /// After the importers' or the memory's state changed: the memory switch's
  /// caption, the commands and the assisted-translation pane follow.
  void NotifyTranslationSources();
  /// Batch translation and saving translations to the memory.
  TVnMemoryCommands &MemoryCommands() { return *FMemoryCommands; }
  /// The program's validation context as the grid judges rows with it.
  TVnGridValidation &GridValidation() { return FGridValidation; }

  // The plug-in managers, searching the plug-ins folder once at start-up.
  TVnScannerManager &ScannerManager() { return FScannerManager; }
  TVnImporterManager &ImporterManager() { return FImporterManager; }
  TVnExporterManager &ExporterManager() { return FExporterManager; }
  TVnTMManager &TMManager() { return FTMManager; }
  TVnEditorManager &EditorManager() { return FEditorManager; }

  /// The Reopen list, most recent first.
  const QStringList &RecentFiles() const { return FRecent; }
  /// Puts a path at the top of the Reopen list.
  void AddRecentFile(const QString &path);
  void RemoveRecentFile(const QString &path);
  void SetRecentFiles(const QStringList &paths);

  /// Set by Close; Open, Reopen and New go on only when it is set.
  bool LastCloseSucceeded() const { return FLastCloseSucceeded; }

  // The project file commands. Each runs inside the command guard: a failure
  // is shown and ends the command, the project staying open and modified.
  /// Opens a project file and puts it on top of the Reopen list; an error box
  /// reports a failure. True when the project is open.
  bool OpenProject(const QString &path);
  void FileOpen();
  void FileReopen(const QString &path);
  /// True when the project was written (or had nothing to write). After a
  /// write, rows with status "removed" are offered to the memory and deleted,
  /// which marks the project modified again; a failed or cancelled save
  /// keeps them and asks nothing.
  bool FileSave();
  bool FileSaveAs();
  /// Before the save question, a modified project's translations are offered
  /// to the live memory.
  bool FileClose();

  /// Takes over the settings the data module's parts depend on (the reports'
  /// folder and file limit, the validation settings); after Options changed them.
  void ReadSettings();

  /// Recomputes which commands are available, from the project's state and
  /// what the window adds (AddViewState).
  void UpdateCommands();
  /// Set by the window: adds the state of its views (the grid's focused row,
  /// the row history) to what commands depend on.
  std::function<void(TVnCommandState &state)> AddViewState;
  /// Set by the window: writes edits still open in its views (an in-place
  /// grid edit) to the project. Run before the project is closed, replaced
  /// or saved, so that nothing typed is lost and the save question is asked.
  std::function<void()> FinishEditing;
  /// Set by the window: focuses and selects row `row` of the current view in
  /// the grid, answering whether the grid shows it. A build's validation
  /// shows the row of a fatal issue through it (VnAnswerValidationQuery).
  std::function<bool(int row)> ShowRow;

  /// Set by the window: reads the view state kept beside the project (the
  /// filter settings file at `path`). Run after a project was opened, only
  /// when that file exists; a failure is a warning, the project stays open.
  std::function<void(const QString &path)> LoadViewSettings;
  /// Set by the window: writes that view state to `path`. Run after every
  /// successful save of the project file (not a TMX export); a failure is a
  /// warning and the save still counts as done.
  std::function<void(const QString &path)> SaveViewSettings;

  /// Saving as TMX (the removed-rows question asked at the first removed
  /// row) and opening a TMX file, which converts it into a new project file
  /// of the temporary folder first; tests may replace them.
  std::function<void(const QString &path)> SaveAsTmx;
  std::function<QString(const QString &tmxPath)> ConvertTmxToProject;

  /// After a build the user did not cancel: offers to save the project's
  /// translations to the translation memory, asking first (the memory
  /// commands install it).
  std::function<void()> AskSaveTranslationsToMemory;

signals:
  /// The project's content or its current target or language changed: views re-read it.
  void ProjectUpdated();
  /// The file state changed (name, modified): the caption and status bar refresh.
  void Refresh();
  /// The progress text or percentage changed.
  void ProgressChanged();
  void RecentFilesChanged();
  void LanguageChanged();
  void ProjectOpened();
  /// A report was written: the log pane shows its summary.
  void ReportCreated();
  /// The importers or the memory changed state: the pane checks again.
  void TranslationSourcesChanged();

private:
  void WireProject();
  void WireCommands();
  void FinishEdits();
  // The commands' work, run inside their guards.
  void OpenFromDialog();
  void ReopenPath(const QString &path);
  bool SaveToFile();
  bool SaveToChosenFile();
  /// After a save that wrote the project file: offers the rows the scans
  /// found removed to the memory, then deletes them.
  void HandleRemovedRows();
  TVnCloseAnswer AskSaveChanges();
  void LoadViewSettingsBeside();
  void SaveViewSettingsBeside();
  void ReportOpenFailure(const QString &path, const QString &reason);
  /// "Do you want to save removed rows to tmx?": true on Yes.
  bool AskSaveRemovedRows();

  TVnConfiguration &FConfig; // not owned
  TVnScannerManager FScannerManager;
  TVnImporterManager FImporterManager;
  TVnExporterManager FExporterManager;
  TVnTMManager FTMManager;
  TVnEditorManager FEditorManager;
  TVnInstalledScanners FInstalledScanners{FScannerManager}; // the project's way to them
  TVnProgress FProgress;
  TVnV7Project FProject;
  TVnGridValidation FGridValidation;
  TVnReportManager FReports;
  // After the managers and the project it uses, so that it ends before them.
  std::unique_ptr<TVnAssistedTranslation> FAssisted;
  QTimer FTimer;
  TVnCommandList *FCommands; // owned as a child
  TVnDialogCommands *FDialogs; // owned as a child
  TVnTargetCommands *FTargetCommands; // owned as a child
  TVnTranslateCommands *FTranslateCommands; // owned as a child
  TVnMemoryCommands *FMemoryCommands; // owned as a child
  QStringList FRecent;
  bool FLastCloseSucceeded = true;
  bool FDbScannerInstalled = false; // found by the last search of the scanners folder
};

/// Help context numbers of the project file commands' messages.
enum TVnHelpContext {
  hcProjectMissing = 2001,
  hcOldProjectVersion = 2014,
  hcSaveRemovedRows = 2020,
  hcCannotOpenProject = 2023,
};
