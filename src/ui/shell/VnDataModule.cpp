/*
 * Holds the program's project together with its plug-in managers, reports, grid validation,
 * recent-file list and command list. It passes project events and File commands to the window
 * through signals and replaceable function members. The constructor loads the configuration and
 * plug-ins, then WireProject hooks the project, progress and report callbacks, and WireCommands
 * connects the actions and the helpers for each area. UpdateCommands gathers a fresh state and
 * applies the enable rules. Open, save and close run inside VnRunCommand after FinishEdits, and a
 * save that fails keeps the project open. The destructor stops the assisted-translation worker
 * first, then stores recent files, importers and memories and saves the configuration.
 */
#include "ui/shell/VnDataModule.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandGuard.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/commands/VnDialogCommands.h"
#include "ui/filter/VnFilterSettings.h"
#include "ui/memory/VnMemoryCommands.h"
#include "ui/shell/VnClearCommands.h"
#include "ui/shell/VnProjectCommands.h"
#include "ui/shell/VnShell.h"
#include "ui/shell/VnTargetCommands.h"
#include "ui/shell/VnTranslateCommands.h"
#include "ui/shell/VnValidationQuery.h"
#include "ui/help/VnWebAddresses.h"
#include "ui/widgets/VnBusyCursor.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnFileDialogs.h"
#include "core/VnFolders.h"
#include "core/VnMessages.h"
#include "plugins/VnAssistedTranslation.h"
#include "plugins/VnConfiguredPlugins.h"
#include "project/VnClearRowStatus.h"
#include "project/VnTmxConversion.h"
#include "validation/VnConfigTestValidations.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <initializer_list>

namespace {

// Pairs of "description|pattern" joined by '|'. A chosen filter's index counts pairs from 1.
const char *const kOpenFilter =
    "Vantria 7 projects (*.v7p)|*.v7p|Vantria 7 exchange projects (*.v7x)|*.v7x|"
    "Vantria 5 & 6 projects (*.vpr)|*.vpr|All Vantria files (*.v7p;*.v7x;*.vpr)|*.v7p;*.v7x;*.vpr|"
    "Tmx-files (*.tmx)|*.tmx";
const char *const kSaveFilter = "Vantria 7 projects (*.v7p)|*.v7p|Tmx-files (*.tmx)|*.tmx";
// The second pair of kSaveFilter, "Tmx-files": FilterIndex 1 is .v7p and 2 is .tmx.
constexpr int kTmxSaveFilter = 2;

// This is a case-insensitive test of the whole path, including the dot. For example, "A.TMX"
// matches ".tmx" but "footmx" does not.
bool HasExtension(const QString &path, const char *extension) {
  return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// Only the last suffix is dropped, so "/p/a.b.v7p" gives "/p/a.b". A path with no suffix is
// returned as it is.
QString WithoutExtension(const QString &path) {
  const QFileInfo info(path);
  return info.suffix().isEmpty() ? path : info.path() + QLatin1Char('/') + info.completeBaseName();
}

// For example, "/p/game.exe" gives "/p/game.v7p", and "/p/game" gives "/p/game.v7p" too.
QString WithExtension(const QString &path, const QString &extension) {
  return WithoutExtension(path) + QLatin1Char('.') + extension;
}

} // namespace

TVnDataModule::TVnDataModule(TVnConfiguration &config, QObject *parent)
    : QObject(parent), FConfig(config), FProject(&FProgress),
      FGridValidation(FProject, TVnConfigTestValidations::Default()), FReports(&FProject),
      FAssisted(std::make_unique<TVnAssistedTranslation>(FProject, FConfig, FImporterManager, FTMManager)),
      FCommands(new TVnCommandList(this)), FDialogs(new TVnDialogCommands(*FCommands, this)), FTargetCommands(new TVnTargetCommands(*this)),
      FTranslateCommands(new TVnTranslateCommands(*this)), FMemoryCommands(new TVnMemoryCommands(*this)) {
  FTimer.setInterval(1);
  // The configuration is loaded first because the importer and memory lists and the recent
  // projects below are read from it.
  FConfig.LoadConfiguration();
  // The database-scanner flag is recomputed after each scan of the scanner folder, and
  // UpdateCommands passes it to the target state.
  FScannerManager.OnAfterScanFolder = [this](TVnPluginManager &) {
    FDbScannerInstalled = VnHasDbScanner(FScannerManager);
  };
  for (TVnPluginManager *manager : std::initializer_list<TVnPluginManager *>{
           &FScannerManager, &FImporterManager, &FExporterManager, &FTMManager, &FEditorManager})
    manager->SetFolder(QString());
  VnLoadImporters(FConfig.Importers(), FImporterManager);
  VnLoadMemories(FConfig.TM(), FTMManager);
  // The recent list is kept in FRecent and written back to the configuration only in the
  // destructor.
  FRecent = FConfig.Projects().GetRecentProjects();
  VnEnsureDemoProjects();
  VnEnsureUserTemplates();
  FCommands->Action(QStringLiteral("aBatchTranslation"))->setText(QStringLiteral("Batch Translate"));
  // These defaults can be replaced by assigning the members. When exporting, the TMX export asks
  // whether removed rows go into it.
  SaveAsTmx = [this](const QString &path) { ExportTmx(FProject, path, [this] { return AskSaveRemovedRows(); }); };
  ConvertTmxToProject = [](const QString &tmxPath) { return ImportTmx(tmxPath); };
  WireProject();
  // Both wirings run before the first UpdateCommands, so the rules see every callback and action
  // in place.
  WireCommands();
  connect(FDialogs, &TVnDialogCommands::DialogsChanged, this, &TVnDataModule::UpdateCommands);
  UpdateCommands();
}

void TVnDataModule::ReadSettings() {
  FReports.SetSettings(VnReportSettingsOf(FConfig));
  FGridValidation.Engine().SetSettings(TVnValidationSettings::From(FConfig.Validation()));
  // The engine gets its settings first, and SettingsChanged then lets the grid validation act on
  // them.
  FGridValidation.SettingsChanged();
}

TVnDataModule::~TVnDataModule() {
  // The worker ends before the plug-in entries it asks are stored and freed.
  FAssisted.reset();
  FConfig.Projects().SetRecentProjects(FRecent);
  VnSaveImporters(FConfig.Importers(), FImporterManager);
  VnSaveMemories(FConfig.TM(), FTMManager);
  // A failed save is shown rather than thrown, so the destructor completes.
  try {
    FConfig.SaveConfiguration();
  } catch (const EVnError &e) {
    VnMessageDlg(e.Message(), TVnMsgType::Error);
  }
}

void TVnDataModule::WireProject() {
  // OnUpdate follows a change of target or language, while OnChanged follows edits. Each refreshes
  // command states before its signal.
  FProject.OnUpdate = [this](TVnCustomProject &) {
    // The current target or language may have changed: the engine follows.
    FGridValidation.ApplyCurrentContext();
    UpdateCommands();
    emit ProjectUpdated();
  };
  FProject.OnChanged = [this](TVnCustomProject &) {
    UpdateCommands();
    emit Refresh();
  };
  FProgress.OnProgress = [this](TVnProgress &) { emit ProgressChanged(); };
  FProject.OnLanguageChanged = [this](TVnCustomProject &) { emit LanguageChanged(); };
  FProject.OnAfterOpen = [this](TVnCustomProject &) { emit ProjectOpened(); };
  FProject.OnChangedClose = [this](TVnCustomProject &) { return AskSaveChanges(); };
  // The user's answer goes back through the nativeIfFatal out-parameter. The configured
  // NativeIfFatal value and ShowRow are passed to the query.
  FProject.OnValidationQuery = [this](TVnV7Project &, int check, bool &nativeIfFatal, int row) {
    nativeIfFatal = VnAnswerValidationQuery(
        check, row, FConfig.Validation().GetBool(TVnConfigBoolKey::NativeIfFatal), ShowRow);
  };
  FProject.SetReportSink(&FReports);
  FProject.SetScannerHost(&FInstalledScanners);
  ReadSettings();
  // The report commands become enabled as soon as a report exists.
  FReports.OnReportCreated = [this](TVnReportManager &) {
    UpdateCommands();
    emit ReportCreated();
  };
}

void TVnDataModule::WireCommands() {
  // Every command from the list first commits the editing in progress, so it works on the
  // project's current values.
  FCommands->BeforeCommand = [this] { FinishEdits(); };
  FCommands->OnTriggered(QStringLiteral("aFileOpen"), this, [this] { FileOpen(); });
  FCommands->OnTriggered(QStringLiteral("aFileSave"), this, [this] { FileSave(); });
  FCommands->OnTriggered(QStringLiteral("aFileSaveAs"), this, [this] { FileSaveAs(); });
  FCommands->OnTriggered(QStringLiteral("aFileClose"), this, [this] { FileClose(); });
  // The exported file is opened with the system's handler for its type.
  FCommands->OnTriggered(QStringLiteral("aReportShowHtml"), this,
                         [this] { OpenWithShell(FReports.Export(0)); });
  FCommands->OnTriggered(QStringLiteral("aReportShowXml"), this,
                         [this] { OpenWithShell(FReports.Export(1)); });
  // The helpers connect their own actions to the same command list.
  FTargetCommands->Wire();
  FMemoryCommands->Wire();
  FTranslateCommands->Wire();
  VnWireClearCommands(*this);
  VnWireProjectCommands(*this);
  // A change of translation sources updates the switch command's caption, the command states and
  // the window.
  FAssisted->OnSourcesChanged = [this] { NotifyTranslationSources(); };
}

void TVnDataModule::NotifyTranslationSources() {
  FTranslateCommands->UpdateSwitchCaption();
  UpdateCommands();
  emit TranslationSourcesChanged();
}

// The state is built from scratch each time. AddViewState, when set, adds the window's part before
// the rules are applied.
void TVnDataModule::UpdateCommands() {
  TVnCommandState state;
  state.Opened = FProject.Opened();
  state.Modified = FProject.Modified();
  state.HasTargets = !FProject.IsEmpty();
  state.HasReport = FReports.HasReport();
  state.MemoryLive = FTMManager.LiveIndex() >= 0;
  state.DialogsReady = FDialogs->ReadyMask();
  VnAddTargetState(FProject, FDbScannerInstalled, state);
  if (AddViewState)
    AddViewState(state);
  FCommands->ApplyRules(state);
}

void TVnDataModule::FinishEdits() {
  if (FinishEditing)
    FinishEditing();
}

// Removing before prepending keeps each path once, most recent first. For example, ["b","a"] plus
// "a" gives ["a","b"]. The list has no length limit here.
void TVnDataModule::AddRecentFile(const QString &path) {
  FRecent.removeAll(path);
  FRecent.prepend(path);
  emit RecentFilesChanged();
}

// The signal is sent only when something was actually removed.
void TVnDataModule::RemoveRecentFile(const QString &path) {
  if (FRecent.removeAll(path) > 0)
    emit RecentFilesChanged();
}

void TVnDataModule::SetRecentFiles(const QStringList &paths) {
  FRecent = paths;
  emit RecentFilesChanged();
}

// Yes saves, No closes without saving, and any other answer, such as Cancel, keeps the project
// open. An unnamed project is saved through Save As.
TVnCloseAnswer TVnDataModule::AskSaveChanges() {
  const QString name = QFileInfo(FProject.FileName()).fileName();
  const TVnMsgButton answer =
      VnMessageDlg(QStringLiteral("Save changes to project %1?").arg(name), TVnMsgType::Confirmation,
                   TVnMsgButton::Yes | TVnMsgButton::No | TVnMsgButton::Cancel);
  if (answer == TVnMsgButton::No)
    return TVnCloseAnswer::Close;
  if (answer != TVnMsgButton::Yes)
    return TVnCloseAnswer::Cancel;
  // A save that fails (it is reported) or whose dialog is cancelled must not
  // lose the changes: the project stays open.
  const bool saved = FProject.FileName().isEmpty() ? FileSaveAs() : FileSave();
  return saved ? TVnCloseAnswer::Close : TVnCloseAnswer::Cancel;
}

void TVnDataModule::ReportOpenFailure(const QString &path, const QString &reason) {
  VnMessageDlg(QStringLiteral("The project file %1 cannot be opened.\n\n%2").arg(path, reason),
               TVnMsgType::Error, TVnMsgButton::OK | TVnMsgButton::Help, hcCannotOpenProject);
}

// After an exception, opened stays false. std::bad_alloc is passed on to VnRunCommand, while other
// errors are shown with the path. The recent list gets the project's FileName, not the requested
// path.
bool TVnDataModule::OpenProject(const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  bool opened = false;
  VnRunCommand([&] {
    FinishEdits();
    try {
      TVnBusyCursor busy;
      FProject.SetSettings(VnProjectSettingsOf(FConfig)); // the open is logged as the user chose
      opened = FProject.Open(absolute);
    } catch (const EVnError &e) {
      ReportOpenFailure(absolute, e.Message());
    } catch (const std::bad_alloc &) {
      throw; // the guard says what ran out
    } catch (const std::exception &e) {
      ReportOpenFailure(absolute, QString::fromLocal8Bit(e.what()));
    }
    if (opened) {
      AddRecentFile(FProject.FileName());
      LoadViewSettingsBeside();
    }
  });
  return opened;
}

void TVnDataModule::LoadViewSettingsBeside() {
  const QString path = VnFilterSettingsPath(FProject.FileName());
  // With no loader set, or no settings file beside the project, the filters are left as they are.
  if (!LoadViewSettings || !QFileInfo::exists(path))
    return;
  // The project is open and fine; only its view state is lost. Told, so that
  // the user knows why the filters are not the ones saved.
  try {
    LoadViewSettings(path);
  } catch (const EVnError &e) {
    VnMessageDlg(QStringLiteral("The filter settings cannot be read. The filters stay as they are.\n\n%1")
                     .arg(e.Message()),
                 TVnMsgType::Warning);
  }
}

void TVnDataModule::SaveViewSettingsBeside() {
  if (!SaveViewSettings)
    return;
  // The project file is written: failing to store the filters beside it must
  // not make that save read as failed.
  try {
    SaveViewSettings(VnFilterSettingsPath(FProject.FileName()));
  } catch (const EVnError &e) {
    VnMessageDlg(QStringLiteral("The project was saved, but its filter settings were not.\n\n%1").arg(e.Message()),
                 TVnMsgType::Warning);
  }
}

void TVnDataModule::FileOpen() {
  VnRunCommand([this] { OpenFromDialog(); });
}

void TVnDataModule::OpenFromDialog() {
  // The current project is closed first; a cancelled or failed close stops the open.
  if (!FileClose())
    return;
  TVnFileDialogRequest request;
  request.Title = QStringLiteral("Open project file");
  request.Filter = QLatin1String(kOpenFilter);
  request.DefaultExt = QStringLiteral("v7p");
  const TVnFileDialogResult chosen = VnFileDialogs().Open(request);
  if (!chosen.Accepted())
    return;
  const QString path = chosen.Files.first();
  // A .vpr project cannot be opened; the user is offered the upgrade instructions instead.
  if (HasExtension(path, ".vpr")) {
    const TVnMsgButton answer = VnMessageDlg(
        QStringLiteral("This project is created with an old version of Vantria. It can't be opened directly. "
                       "Click \"Yes\" to open upgrade instructions, or \"No\" to close this dialog."),
        TVnMsgType::Information, TVnMsgButton::Yes | TVnMsgButton::No, hcOldProjectVersion);
    if (answer == TVnMsgButton::Yes)
      QDesktopServices::openUrl(QUrl(QLatin1String(kVnUpgradeInstructionsAddress)));
    return;
  }
  if (HasExtension(path, ".tmx")) {
    TVnBusyCursor busy;
    const QString converted = ConvertTmxToProject(path);
    // An empty result means no project came from the conversion, so nothing is opened.
    if (!converted.isEmpty())
      OpenProject(converted);
    return;
  }
  OpenProject(path);
}

void TVnDataModule::FileReopen(const QString &path) {
  VnRunCommand([this, path] { ReopenPath(path); });
}

void TVnDataModule::ReopenPath(const QString &path) {
  if (!FileClose())
    return;
  const QFileInfo info(path);
  // A missing or unreadable file is dropped from the recent list before the user is told.
  if (!info.exists() || !info.isReadable()) {
    RemoveRecentFile(path);
    VnMessageDlg(QStringLiteral("Project file %1 no more exists").arg(path), TVnMsgType::Error,
                 TVnMsgButton::OK, hcProjectMissing);
    return;
  }
  OpenProject(path);
}

bool TVnDataModule::FileSave() {
  bool saved = false;
  VnRunCommand([this, &saved] { saved = SaveToFile(); });
  // Apart from the save: the file is written even when storing fails.
  if (saved)
    VnRunCommand([this] { HandleRemovedRows(); });
  // Also after a failure: the caption and status bar show what is true now.
  emit Refresh();
  return saved;
}

bool TVnDataModule::SaveToFile() {
  FinishEdits();
  const QString fileName = FProject.FileName();
  // An unnamed project, or one named .tmx, goes through the dialog, so Save never writes project
  // data to a .tmx path.
  if (fileName.isEmpty() || HasExtension(fileName, ".tmx"))
    return SaveToChosenFile();
  TVnBusyCursor busy;
  FProject.SetSettings(VnProjectSettingsOf(FConfig));
  FProject.Save();
  // Success is judged by Modified after Save, so a write that leaves the project modified counts
  // as a failure.
  const bool saved = !FProject.Modified();
  if (saved)
    SaveViewSettingsBeside();
  return saved;
}

bool TVnDataModule::FileSaveAs() {
  bool saved = false;
  VnRunCommand([this, &saved] { saved = SaveToChosenFile(); });
  if (saved)
    VnRunCommand([this] { HandleRemovedRows(); });
  UpdateCommands();
  emit Refresh();
  return saved;
}

bool TVnDataModule::SaveToChosenFile() {
  FinishEdits();
  TVnFileDialogRequest request;
  request.Title = QStringLiteral("Save project as");
  request.Filter = QLatin1String(kSaveFilter);
  request.DefaultExt = QStringLiteral("v7p");
  request.ConfirmOverwrite = true;
  request.MustExist = false;
  // The suggested name is the current file without its suffix, then the target's file name with
  // .v7p, then "Untitled.v7p". For example, target "/bin/app.exe" gives "/bin/app.v7p". max(0,
  // ...) uses the first target when none is current.
  request.FileName = FProject.FileName().isEmpty() ? QString() : WithoutExtension(FProject.FileName());
  if (request.FileName.isEmpty()) {
    const QString target = FProject.IsEmpty()
                               ? QString()
                               : FProject.GetTargetFileName(std::max(0, FProject.Targets().ItemIndex()));
    request.FileName =
        target.isEmpty() ? QStringLiteral("Untitled.v7p") : WithExtension(target, QStringLiteral("v7p"));
  }
  const TVnFileDialogResult chosen = VnFileDialogs().Save(request);
  bool saved = false;
  if (chosen.Accepted()) {
    const bool tmx = chosen.FilterIndex == kTmxSaveFilter;
    // The suffix follows the chosen filter, not the typed name. For example, "x.tmx" chosen with
    // filter 1 becomes "x.v7p".
    const QString path = WithExtension(QFileInfo(chosen.Files.first()).absoluteFilePath(),
                                       tmx ? QStringLiteral("tmx") : QStringLiteral("v7p"));
    if (tmx) {
      TVnBusyCursor busy;
      // The TMX branch leaves saved false, because the project keeps its name, so no removed rows
      // are handled afterwards.
      SaveAsTmx(path);
    } else {
      TVnBusyCursor busy;
      FProject.SetSettings(VnProjectSettingsOf(FConfig));
      FProject.SaveAs(path);
      // A failed write keeps the old name (and the old state of Modified).
      saved = !FProject.Modified() && FProject.FileName() == path;
      if (saved) {
        AddRecentFile(path);
        SaveViewSettingsBeside();
      }
    }
  }
  return saved;
}

bool TVnDataModule::AskSaveRemovedRows() {
  // True only for Yes; No, Help or closing the box count as false.
  return VnMessageDlg(QStringLiteral("Do you want to save removed rows to tmx?"), TVnMsgType::Confirmation,
                      TVnMsgButton::Yes | TVnMsgButton::No | TVnMsgButton::Help,
                      hcSaveRemovedRows) == TVnMsgButton::Yes;
}

void TVnDataModule::HandleRemovedRows() {
  // When no rows are marked removed, the user is not asked anything.
  if (VnCountRemovedRows(FProject) == 0)
    return;
  // A store that fails raises and keeps the rows: the file holds them, and
  // the next save offers them again.
  if (AskSaveRemovedRows())
    FMemoryCommands->SaveRemovedRowsToMemory();
  // Deleted whatever the answer: the project is modified again, the saved
  // file still holds them.
  FProject.RemoveRemovedRows();
}

bool TVnDataModule::FileClose() {
  // A close that fails keeps the project open, as a cancelled one does.
  FLastCloseSucceeded = false;
  // If this work throws, FLastCloseSucceeded stays false from the reset above, so the caller
  // treats the project as still open.
  VnRunCommand([this] {
    FinishEdits();
    // Before CloseQuery, a modified project's rows go to the translation memory. CloseQuery may
    // then ask, through OnChangedClose, whether to save.
    if (FProject.Modified())
      FMemoryCommands->SaveToMemory(true);
    FLastCloseSucceeded = FProject.CloseQuery();
  });
  // Command states and the window are refreshed whether or not the close succeeded.
  UpdateCommands();
  emit Refresh();
  return FLastCloseSucceeded;
}

#include "moc_VnDataModule.cpp"
