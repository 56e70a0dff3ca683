#pragma once

#include "project/VnCustomProject.h"
#include "project/VnOptionsXml.h"
#include "project/VnProjectIntegrity.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7ProjectTarget.h"
#include "project/VnV7TargetSection.h"
#include "project/VnValidationExcludes.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
class TVnConfigEnvironment;
class TVnReportSink;

/// What the project takes from its caller's settings.
struct TVnProjectSettings {
  /// Saving keeps the previous file as a backup (".~v7p").
  bool CreateBackups = true;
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

  const TVnProjectSettings &Settings() const { return FSettings; }
  void SetSettings(const TVnProjectSettings &settings) { FSettings = settings; }
  /// Where scans, builds and validations report what happened (not owned;
  /// null while nobody listens, as in the command-line tool).
  TVnReportSink *ReportSink() const { return FReportSink; }
  void SetReportSink(TVnReportSink *sink) { FReportSink = sink; }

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
  void StructureChanged() { ++FStructure; }
  /// Bumped whenever a row's name (context) is written: searches by name
  /// rebuild their index when it moves.
  quint64 NamesCounter() const { return FNames; }

  // Targets and languages.
  TVnTargetInfo GetTargetInfo(int index);
  void SetTargetInfo(int index, const TVnTargetInfo &info);
  TVnTargetInfo GetCurrentTargetInfo(const TVnTargetInfo &unchanged = {});
  /// The target's file name, made absolute against the project file's folder.
  QString GetTargetFileName(int index);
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
  int FindRow(const QString &text, bool prefix);
  // The stored encodings of a row's marks, read and written as what they mean.
  bool IsReadOnly(int row);
  void SetReadOnly(int row, bool readOnly);
  TVnRowStatus RowStatus(int row);
  TVnTransStatus TransStatus(int row);
  /// Deletes the active language's translation of a row; true when there was one.
  bool RemoveTranslation(int row);
  /// Deletes every row whose status is "removed".
  void RemoveRemovedRows();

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
  /// Runs when a target becomes current, before the views hear of it.
  virtual void BindScannerOfCurrentTarget() {}
  /// Drops the bound scanner object and, for a non-empty class id, creates
  /// and keeps the scanner of that class.
  virtual void AttachScanner(const QString &classId) {}
  /// Run by Save before writing, and by Open after loading.
  virtual void AddHistoryOnSave() {}
  virtual void AddHistoryOnOpen() {}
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
  QByteArray Serialize();
  void LoadBytes(const QByteArray &bytes, const QString &sourceName);
  /// Makes a parsed document the project's and selects its first items.
  void InstallDocument(pugi::xml_document &&parsed);
  void SelectAfterLoad();
  void WriteFile();
  /// Save's work; false when the file could not be written (reported).
  bool SaveFile();

  pugi::xml_document FDoc;
  TVnProjectSettings FSettings;
  TVnReportSink *FReportSink = nullptr; // not owned
  std::map<QString, std::unique_ptr<TVnV7ProjectSection>> FSections;
  TVnV7TargetSection *FTargets;     // owned by FSections
  TVnV7LanguageSection *FLanguages; // owned by FSections
  quint64 FStructure = 1;
  quint64 FNames = 0;
  QByteArray FSnapshot;
  bool FHasSnapshot = false;
  bool FUndoOffered = false;
  qsizetype FSizeHint = 0; // size of the file last read or written
  bool FActiveValid = false;
  QString FActiveCode;
  std::string FActiveId;
  std::vector<TVnValidationExclude> FValidationExcludes;
  quint64 FExcludesVersion = 1; // bumped by ExcludesChanged
  quint64 FExcludesReadAt = 0;  // the version FValidationExcludes was read at
};

/// The backup name of a project file: its extension replaced by ".~v7p".
QString VnProjectBackupName(const QString &fileName);
/// The project settings the user chose in the configuration's environment section.
TVnProjectSettings VnProjectSettingsOf(TVnConfigEnvironment &environment);
