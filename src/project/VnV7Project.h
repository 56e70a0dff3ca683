#pragma once

#include "project/VnCustomProject.h"
#include "project/VnOptionsXml.h"
#include "project/VnPluginThread.h"
#include "project/VnProjectIntegrity.h"
#include "project/VnScanMerge.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7ProjectTarget.h"
#include "project/VnV7TargetSection.h"
#include "project/VnValidationExcludes.h"

#include "validation/VnValidationSettings.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class TVnBookmarks;
class TVnConfiguration;
class TVnReportSink;
class TVnScannerHost;

/// What the project takes from its caller's settings.
struct TVnProjectSettings {
  /// Saving keeps the previous file as a backup (".~v7p").
  bool CreateBackups = true;
  /// A rescan makes rows whose native text stayed the same "active" again.
  bool AllowClearRowStatus = false;
  /// What a rescan does with the translations the scanner returns.
  TVnOverwriteTranslations OverwriteTranslations = TVnOverwriteTranslations::OnlyEmpty;
  /// The checks a build's translations pass first (their Fatal ones).
  TVnValidationSettings BuildValidation = TVnValidationSettings::Defaults();
  /// Opens and saves leave "log" and "stats" entries in the project's
  /// history. Off unless the caller turns it on from its configuration
  /// (where it is on by default): a project nobody configured, as in tests
  /// and tools, changes no file by being opened.
  bool ProjectLogging = false;
  /// A save asks for a description of the work (through OnWorkLogPrompt).
  bool DescriptionsPrompting = true;
};

/// The project document: an XML document edited in place. Rows are never
/// copied into objects; every read and write goes to the elements.
class TVnV7Project : public TVnCustomProject {
public:
  explicit TVnV7Project(TVnProgress *progress = nullptr);
  ~TVnV7Project() override;

  /// Raised once by the build's validation (ValidateBuildData) at its first
  /// fatal issue: `check` failed on `row` of the current view (-1 when that
  /// view does not show the row). The host sets `nativeIfFatal` to go on,
  /// building the native text for every failing translation, or leaves it
  /// false to stop the build there.
  std::function<void(TVnV7Project &sender, int check, bool &nativeIfFatal, int row)> OnValidationQuery;

  /// A scan or build of a target is about to start.
  std::function<void(TVnV7Project &sender)> OnBeforeScan;
  /// A scan (false) or build (true) ended, or could not start.
  std::function<void(bool isBuild)> OnScanDone;
  /// Asked by a logged save when descriptions are prompted for: the user's
  /// description of the work done, or nothing when the prompt was skipped.
  /// Unset (no prompt) in the command-line tool and in tests.
  std::function<std::optional<QString>()> OnWorkLogPrompt;
  /// A merge took a scan into the target: its counts.
  std::function<void(TVnV7Project &sender, const TVnScanMergeResult &merge)> OnScanMerged;

  const TVnProjectSettings &Settings() const { return FSettings; }
  void SetSettings(const TVnProjectSettings &settings) { FSettings = settings; }
  /// Where scans, builds and validations report what happened (not owned;
  /// null while nobody listens, as in the command-line tool).
  TVnReportSink *ReportSink() const { return FReportSink; }
  void SetReportSink(TVnReportSink *sink) { FReportSink = sink; }

  /// Where the installed scanners are found (not owned; null: none is).
  TVnScannerHost *ScannerHost() const { return FScannerHost; }
  void SetScannerHost(TVnScannerHost *host) { FScannerHost = host; }

  pugi::xml_document &Document() { return FDoc; }
  pugi::xml_node Root() { return FDoc.document_element(); }
  /// The root element, created ("xml") when the document has none.
  pugi::xml_node EnsureRoot();

  /// The section of items named `name` ("target", "language", "exclude",
  /// "info"), created on first use.
  TVnV7ProjectSection &Sections(const QString &name);
  // The two sections every cell read needs, kept at hand.
  TVnV7TargetSection &Targets() { return *FTargets; }
  TVnV7LanguageSection &Languages() { return *FLanguages; }
  /// The current target's element; null when none is current.
  pugi::xml_node CurrentTargetElement();

  /// Bumped by every insertion or deletion of rows or targets; row indexes are
  /// rebuilt when it changes. Code that edits the document directly calls
  /// StructureChanged after adding or removing rows.
  quint64 StructureCounter() const { return FStructure; }
  /// Bumped whenever another document replaces this one (open, undo, clear).
  quint64 DocumentCounter() const { return FDocuments; }
  /// The numbered bookmarks of the document.
  TVnBookmarks &Bookmarks() { return *FBookmarks; }
  void StructureChanged() { ++FStructure; }
  /// Bumped whenever a row's name (context) is written: searches by name
  /// rebuild their index when it moves.
  quint64 NamesCounter() const { return FNames; }
  /// Moves whenever the document's content may have changed: a row or
  /// translation written (SetModified), rows inserted or deleted, another
  /// document installed, a content update. Counts taken from the document
  /// are redone only when it moved.
  quint64 ContentCounter() const { return ChangeCounter() + FStructure + FDocuments; }

  // Targets and languages.
  TVnTargetInfo GetTargetInfo(int index);
  void SetTargetInfo(int index, const TVnTargetInfo &info);
  TVnTargetInfo GetCurrentTargetInfo(const TVnTargetInfo &unchanged = {});
  /// The target's file name, made absolute against the project file's folder.
  QString GetTargetFileName(int index);
  /// The target whose file is `path`, compared as the files themselves
  /// (absolute, links resolved, relative names against the project's
  /// folder), not as stored text; -1 when none is.
  int FindTargetFile(const QString &path);
  /// Adds `path` as a target scanned by `classId`, makes it current (which
  /// binds its scanner) and registers every project language with it.
  /// Answers its index.
  int AddTargetFile(const QString &path, const QString &classId);
  /// A copy of the target's options whose relative paths resolve against the
  /// project file's folder: it names the files a build of the target writes.
  TOptionsXml GetTargetOptions(int index);
  QString GetLanguage(int index);
  /// Sets (or appends) a project language and registers it with every target.
  void SetLanguage(int index, const QString &code);
  QString GetActiveLanguage();
  /// The active language code as stored in "lang" elements' "id".
  const std::string &ActiveLanguageId();
  /// The native language of the first target; empty without targets.
  QString GetProjectNativeLanguage();

  // Rows of the current target view.
  int RowCount();
  int RowCountAll();
  QString GetRowValue(int row, TVnRowField field);
  void SetRowValue(int row, TVnRowField field, const QString &text) override;
  /// Writes a field of string row `row` of target `target` as SetRowValue
  /// does, whichever view is current (nothing is told to the views).
  void SetTargetRowValue(int target, int row, TVnRowField field, const QString &text);
  int FindRow(const QString &text, bool prefix);
  // The stored encodings of a row's marks, read and written as what they mean.
  bool IsReadOnly(int row);
  void SetReadOnly(int row, bool readOnly);
  TVnRowStatus RowStatus(int row);
  TVnTransStatus TransStatus(int row);
  /// Deletes the active language's translation of a row; true when there was one.
  bool RemoveTranslation(int row);
  /// Deletes every row whose status is "removed" (all targets, all row
  /// lists); answers how many went.
  int RemoveRemovedRows();

  // Files.
  /// Opens a project file or an exchange package. On failure the project is
  /// left as it was and the error names the file. False when the user
  /// cancelled (the save question of the open project, or the extraction of
  /// a package over existing files).
  bool Open(const QString &path);
  void LoadFromStream(QIODevice &stream);
  void SaveToStream(QIODevice &stream);
  void Save() override;
  void SaveAs(const QString &path);
  void Clear() override;
  bool CloseQuery() override;
  bool IsEmpty() override;

  /// Repairs known defects of project files and describes them in `report`;
  /// true when nothing was found.
  bool CheckIntegrity(QString &report, const TVnIntegrityOptions &options);

  // Undo and redo: one snapshot of the whole document.
  void PerformHistory(int kind) override;
  bool GetHistoryStatus(int kind) const;

  /// The class id of the current target's scanner; empty when none is current.
  virtual QString GetScanner();
  /// Stores the current target's scanner class id and binds that scanner.
  virtual void SetScanner(const QString &classId);

  // Scanning and building the current target.
  /// The current target's scanner object; null when none is bound.
  IGeneralScanner *GetScannerIntf() const { return FScanner.Get(); }
  /// The current target's options as XML text; SetScannerOptions replaces
  /// them by the root of `xml` (raises EVnError when it is no XML).
  QString GetScannerOptions();
  void SetScannerOptions(const QString &xml);
  /// The scan request: "scan" holding a copy of the target's options, its
  /// file name made absolute against the project's folder.
  QString GetScanXml();
  /// The build request: the target without the rows a build leaves out,
  /// checked by the build validation first; empty when a fatal issue stopped it.
  QString GetBuildXml();
  /// Merges a scan result (XML text) into the current target. Raises
  /// EVnError when it is no XML.
  TVnScanMergeResult MergeScanResult(const QString &xml);
  /// Stores options a scanner returned (their root, or its "options" child)
  /// as the current target's. Raises EVnError when they are no XML.
  void ApplyReturnedOptions(const QString &xml);
  /// Starts scanning the current target on a worker; OnScanDone(false) when
  /// it ends or cannot start.
  void Scan();
  /// Starts building the current target for `languages` (the active
  /// language when empty); OnScanDone(true) when it ends or cannot start.
  void Build(const QString &languages);
  /// Asks the scanner to stop; `byUser` tells the report it was cancelled
  /// by the user rather than aborted.
  void AbortScanBuild(bool byUser);
  bool ScanBuildRunning() const { return FPlugin.Running(); }
  /// The last operation was stopped (by the user or a fatal issue).
  bool ScanBuildAborted() const { return FAborting; }
  /// What made the last scan or build fail; empty when it did not.
  const QString &ScanBuildError() const { return FScanBuildError; }
  /// Asks the running scanner how far it got (the poll timer does this).
  void PollScanBuild();
  /// Shows the scanner's options dialog for the current target and stores
  /// what it returns; false when the target's scanner is not installed.
  bool EditTargetOptions();
  /// The native (0), localised (1) or run (2) file of the current target;
  /// false, `path` unchanged, without a current target.
  bool GetTranslatedFileName(int kind, QString &path);
  /// False when a validation exclude exempts the row of the current view:
  /// one whose name matches the row's name and that is global or names the
  /// file of the target holding the row. Asked for every row a validation
  /// looks at, it walks a list read from the document only after changes.
  virtual bool IsRowValidated(int row);
  /// The same answer for a string row element of any target, shown or not
  /// (a build validates targets other than the current one).
  bool IsRowElementValidated(pugi::xml_node element);
  /// The validation excludes may have changed: they are read anew before
  /// IsRowValidated next needs them. The exclude section calls it for every
  /// item added or removed, and every Update does; code that edits "exclude"
  /// elements directly and sends no Update calls it itself.
  void ExcludesChanged() { ++FExcludesVersion; }

  // News from the sections; other code changes the sections instead.
  /// A target was added: the project counts as opened.
  void TargetAdded() { FOpened = true; }
  /// The current target changed: its scanner is bound and the views hear of it.
  void CurrentTargetChanged();
  /// The active language changed: its code is read anew and, when
  /// `announced`, the views hear of it.
  void ActiveLanguageChanged(bool announced);

protected:
  void ReloadViews() override;
  bool HasTargets() override { return Targets().Count() > 0; }

  // Seams where the scanner binding, the history and validation plug in.
  /// Runs when a target becomes current, before the views hear of it;
  /// false when the target's scanner failed and the target was disabled.
  virtual bool BindScannerOfCurrentTarget();
  /// Drops the bound scanner object and, for a non-empty class id, creates
  /// and keeps the scanner of that class (raises EVnError when it cannot).
  virtual void AttachScanner(const QString &classId);
  /// Run by Save before writing: the "log" entry (with the prompted
  /// description) and, for a modified project, the "stats" entry, both
  /// remembered so that a save that fails can take them back.
  void AddHistoryOnSave();
  /// Run by Open after loading: the "log" entry of the open, which makes the
  /// project modified.
  void AddHistoryOnOpen();
  /// Reads the document's validation excludes into the list IsRowValidated
  /// walks. Run when a document is loaded, once the targets and languages
  /// are selected, and again whenever the excludes changed since.
  virtual void BuildValidationExcludes();

private:
  TVnV7ProjectTarget &CurrentView();
  /// The folder of the project file; empty while the project has none.
  QString ProjectFolder() const;
  /// Reads the validation excludes when they changed since they were last read.
  void EnsureValidationExcludes();
  void ForgetHistory();
  int CheckRowQuotes();
  int CheckOldSerbian();
  int CheckScannerLanguages();
  /// The active language changed or may have: the cached code is read anew.
  void InvalidateActiveLanguage() { FActiveValid = false; }
  void WriteTranslationField(pugi::xml_node row, TVnRowField field, const QString &text);
  void WriteRowField(pugi::xml_node element, TVnRowField field, const QString &text);
  QByteArray Serialize();
  /// A copy of `options` whose "filename" is absolute: scanners never
  /// depend on the process's current folder.
  void MakeFileNameAbsolute(pugi::xml_node options);
  /// Stores options returned for target `target`, giving "filename" back
  /// its stored form when the scanner kept the absolute one it was sent.
  void StoreReturnedOptions(int target, const QString &xml);
  TVnScanMergeResult MergeInto(int target, const QString &xml);
  void ScanDone();
  void BuildDone();
  /// Hands a scanner's log to the report sink.
  void ReportLog(const QByteArray &log);
  void ReportProblem(const QString &text);
  void LoadBytes(const QByteArray &bytes, const QString &sourceName);
  /// Makes a parsed document the project's and selects its first items.
  void InstallDocument(pugi::xml_document &&parsed);
  void SelectAfterLoad();
  void WriteFile();
  /// Save's work; false when the file could not be written (reported).
  bool SaveFile();
  /// Writes the file, reporting a failure to write it; false then. Raises
  /// EVnError when its folder cannot be made.
  bool WriteWithReport();
  /// Removes the entries the current save added: a save that did not write
  /// the file must not leave them for the next one, stamped with this time.
  void TakeBackSaveHistory();

  pugi::xml_document FDoc;
  TVnProjectSettings FSettings;
  TVnReportSink *FReportSink = nullptr; // not owned
  TVnScannerHost *FScannerHost = nullptr; // not owned
  TVnComPtr<IGeneralScanner> FScanner;    // the current target's
  TVnPluginThread FPlugin;
  QTimer FPoll;
  int FScanTarget = -1; // the target the running operation works on
  quint64 FDocuments = 0;   // bumped whenever another document replaces this one
  quint64 FScanDocument = 0; // the document the running operation works on
  bool FAborting = false;
  bool FAbortedByUser = false;
  QString FScanBuildError;
  QString FLastStatus; // the last status message reported
  std::map<QString, std::unique_ptr<TVnV7ProjectSection>> FSections;
  TVnV7TargetSection *FTargets;     // owned by FSections
  TVnV7LanguageSection *FLanguages; // owned by FSections
  std::unique_ptr<TVnBookmarks> FBookmarks;
  quint64 FStructure = 1;
  quint64 FNames = 0;
  QByteArray FSnapshot;
  bool FHasSnapshot = false;
  bool FUndoOffered = false;
  qsizetype FSizeHint = 0; // size of the file last read or written
  std::vector<pugi::xml_node> FSaveHistory; // the entries the running save added
  bool FActiveValid = false;
  QString FActiveCode;
  std::string FActiveId;
  std::vector<TVnValidationExclude> FValidationExcludes;
  quint64 FExcludesVersion = 1; // bumped by ExcludesChanged
  quint64 FExcludesReadAt = 0;  // the version FValidationExcludes was read at
};

/// The backup name of a project file: its extension replaced by ".~v7p".
QString VnProjectBackupName(const QString &fileName);
/// The project settings the user chose in the configuration.
TVnProjectSettings VnProjectSettingsOf(TVnConfiguration &config);
