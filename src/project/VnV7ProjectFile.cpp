// Reading and writing the project document: files, streams and the undo snapshot.

#include "project/VnV7Project.h"

#include "project/VnPackageArchive.h"
#include "project/VnProjectHistory.h"

#include "config/VnConfigEnvironment.h"
#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnMessages.h"
#include "core/VnSafeFile.h"
#include "core/VnVersion.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

// The backup sits beside the file and replaces only the last extension: "/p/a.b.v7p" gives
// "/p/a.b.~v7p".
QString VnProjectBackupName(const QString &fileName) {
  const QFileInfo info(fileName);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".~v7p"));
}

// Every field is read from the configuration here, so the struct's defaults (ProjectLogging off)
// apply only to projects that never receive these settings.
TVnProjectSettings VnProjectSettingsOf(TVnConfiguration &config) {
  TVnProjectSettings settings;
  settings.CreateBackups = config.Environment().GetBool(TVnConfigBoolKey::CreateBackups);
  settings.AllowClearRowStatus = config.Environment().GetBool(TVnConfigBoolKey::AllowClearRowStatus);
  settings.OverwriteTranslations = config.Translations().GetOverwriteTranslations();
  settings.BuildValidation = TVnValidationSettings::From(config.Validation());
  settings.ProjectLogging = config.Projects().GetBool(TVnConfigBoolKey::ProjectLogging);
  settings.DescriptionsPrompting = config.Dialogs().GetBool(TVnConfigBoolKey::DescriptionsPrompting);
  return settings;
}

// The text is parsed into a local document, so FDoc and the sections are replaced only after
// VnXmlLoad returns.
void TVnV7Project::LoadBytes(const QByteArray &bytes, const QString &sourceName) {
  pugi::xml_document parsed;
  VnXmlLoad(parsed, bytes, sourceName);
  InstallDocument(std::move(parsed));
}

// The document counter moves first, so a scan started on the old document is refused by ScanDone.
// The cached targets are dropped and the structure counter bumped before SelectAfterLoad reads the
// new document.
void TVnV7Project::InstallDocument(pugi::xml_document &&parsed) {
  FDoc = std::move(parsed);
  ++FDocuments;
  ForgetHistory(); // a snapshot of another document must never be restored into this one
  InvalidateActiveLanguage();
  Targets().DropTargets();
  StructureChanged();
  SelectAfterLoad();
}

// The whole device is read into memory, with progress, before parsing. The project's file name,
// when it has one, names the source in parse errors.
void TVnV7Project::LoadFromStream(QIODevice &stream) {
  Progress().SetStatus(QStringLiteral("Loading from file..."), 0);
  const QByteArray bytes = VnReadDevice(stream, [this](int percent) { Progress().SetPercent(percent); });
  LoadBytes(bytes, FFileName.isEmpty() ? QStringLiteral("stream") : FFileName);
}

// All selections happen inside one update scope, so the views hear once, at End. The validation
// excludes are read only after a target is current.
void TVnV7Project::SelectAfterLoad() {
  FOpened = true;
  TVnUpdateScope update(*this);
  Languages().SetItemIndex(0);
  Progress().SetStatus(QStringLiteral("Ready"), 100);
  if (Targets().Count() > 0)
    Targets().SetItemIndex(0);
  Progress().SetStatus(QStringLiteral("Ready"), 100);
  BuildValidationExcludes();
  const int count = Languages().Count();
  const auto stored = VnXmlParseInt(VnXmlAttr(Root().child("languages"), "active"));
  // The index stored by Serialize wins: active="2" with three languages selects the third. A
  // missing or non-numeric attribute gives 0, or -1 when there are no languages.
  Languages().SetItemIndex(stored.value_or(count > 0 ? 0 : -1));
  update.End(true);
  // Raised after the scope ends, so listeners see the final selection.
  LanguageChanged();
  if (OnAfterOpen)
    OnAfterOpen(*this);
}

// The active language index is stamped into the root so that reopening restores it. The buffer is
// sized from the last size plus an eighth (80000 bytes last time reserves 90000), and the new size
// is remembered.
QByteArray TVnV7Project::Serialize() {
  pugi::xml_node root = EnsureRoot();
  VnXmlSetAttr(root, "version", VnProgramVersion() + QStringLiteral(" lite"));
  VnXmlSetAttr(VnXmlEnsureChild(root, "languages"), "active", QString::number(Languages().ItemIndex()));
  QByteArray bytes = VnXmlSerialize(FDoc, FSizeHint + FSizeHint / 8);
  FSizeHint = bytes.size();
  return bytes;
}

// A short write counts as a failure and raises with the device's error text.
void TVnV7Project::SaveToStream(QIODevice &stream) {
  const QByteArray bytes = Serialize();
  if (stream.write(bytes) != bytes.size())
    throw EVnError(QStringLiteral("The project could not be written: %1").arg(stream.errorString()));
  Progress().SetStatus(QStringLiteral("Ready"), 100);
}

// A ".v7x" package is extracted first and its project file is opened instead. CloseQuery runs only
// after a successful parse, so the user is asked to save only when the new file is readable. A
// project without targets is replaced without asking.
bool TVnV7Project::Open(const QString &path) {
  QString fileName = QFileInfo(path).absoluteFilePath();
  if (fileName.endsWith(QLatin1String(".v7x"), Qt::CaseInsensitive)) {
    fileName = VnExtractPackage(fileName);
    if (fileName.isEmpty())
      return false; // the user kept the files and cancelled
  }

  // Read and parse before anything changes: a failed open leaves the project as it was.
  Progress().SetStatus(QStringLiteral("Loading from file..."), 0);
  pugi::xml_document parsed;
  VnXmlLoadFile(parsed, fileName, [this](int percent) { Progress().SetPercent(percent); });
  FSizeHint = QFileInfo(fileName).size();

  if (Targets().Count() > 0 && !CloseQuery())
    return false;
  FFileName = fileName;
  InstallDocument(std::move(parsed));
  // When logging is on, this appends an entry and marks the project modified, because the document
  // now differs from its file.
  AddHistoryOnOpen();
  return true;
}

// The backup is taken before the new bytes are written, and only when an earlier file exists.
void TVnV7Project::WriteFile() {
  if (QFileInfo::exists(FFileName) && FSettings.CreateBackups) {
    try {
      VnBackupFile(FFileName, VnProjectBackupName(FFileName));
    } catch (const EVnError &) {
      // A missing backup must not stop the save itself.
    }
  }
  VnWriteFile(FFileName, Serialize());
}

// The result is dropped: a failure has already been shown by WriteWithReport, and the project
// stays modified.
void TVnV7Project::Save() { SaveFile(); }

void TVnV7Project::AddHistoryOnOpen() {
  if (!FSettings.ProjectLogging)
    return;
  VnAppendLogEntry(VnEnsureInfos(EnsureRoot()), QStringLiteral("O"), QDateTime::currentDateTime());
  SetModified(true);
}

void TVnV7Project::AddHistoryOnSave() {
  // Cleared even when logging is off, so TakeBackSaveHistory never removes entries added by an
  // earlier save.
  FSaveHistory.clear();
  if (!FSettings.ProjectLogging)
    return;
  const pugi::xml_node infos = VnEnsureInfos(EnsureRoot());
  const pugi::xml_node log = VnAppendLogEntry(infos, QStringLiteral("S"), QDateTime::currentDateTime());
  FSaveHistory.push_back(log);
  // The prompt runs only when prompting is on and a handler is set. An empty answer leaves the log
  // entry without text.
  if (FSettings.DescriptionsPrompting && OnWorkLogPrompt) {
    if (const std::optional<QString> text = OnWorkLogPrompt())
      VnXmlSetText(log, *text);
  }
  // An unmodified save adds only the log entry. The stats entry takes every project language, in
  // order.
  if (!Modified())
    return;
  QStringList codes;
  for (int i = 0; i < Languages().Count(); ++i)
    codes << GetLanguage(i);
  FSaveHistory.push_back(VnAppendStatsEntry(infos, VnHistorySnapshotOf(Root(), codes), QDateTime::currentDateTime()));
}

void TVnV7Project::TakeBackSaveHistory() {
  for (const pugi::xml_node entry : FSaveHistory)
    entry.parent().remove_child(entry);
  FSaveHistory.clear();
}

// Entries are taken back both on an exception (which is rethrown) and on a failed write. The base
// Save runs only after success. OnAfterSave fires whenever no exception escapes.
bool TVnV7Project::SaveFile() {
  bool written = false;
  try {
    AddHistoryOnSave();
    written = WriteWithReport();
  } catch (...) {
    TakeBackSaveHistory();
    throw;
  }
  if (written) {
    FSaveHistory.clear();
    TVnCustomProject::Save();
  } else {
    TakeBackSaveHistory(); // the project stays modified: nothing it holds is lost
  }
  if (OnAfterSave)
    OnAfterSave(*this);
  return written;
}

// Any std::exception from WriteFile becomes a dialog and a false result. Other exceptions
// propagate to SaveFile.
bool TVnV7Project::WriteWithReport() {
  Progress().SetStatus(QStringLiteral("Saving to file..."), 0);
  if (!QDir().mkpath(QFileInfo(FFileName).absolutePath())) {
    Progress().SetStatus(QStringLiteral("Ready"), 100); // no save goes on
    throw EVnError(QStringLiteral("File \"%1\" could not be created.").arg(FFileName));
  }
  bool written = false;
  try {
    WriteFile();
    written = true;
  } catch (const std::exception &e) { // EVnError, or memory running out while writing
    // The old file is untouched; the project stays modified so nothing is lost.
    VnMessageDlg(QStringLiteral("File %1 could not be saved. Please check that the file is not read only "
                                "and that you have the necessary permissions.\n\n%2")
                     .arg(FFileName, QString::fromUtf8(e.what())),
                 TVnMsgType::Error);
  }
  Progress().SetStatus(QStringLiteral("Ready"), 100);
  return written;
}

void TVnV7Project::SaveAs(const QString &path) {
  // A project that could not be written under the new name keeps its old
  // one: the caption and the next Save name the file the project is in.
  const QString previous = FFileName;
  // Made absolute so that the folder creation and the backup name do not depend on the process's
  // current folder.
  FFileName = QFileInfo(path).absoluteFilePath();
  bool written = false;
  try {
    written = SaveFile();
  } catch (...) {
    FFileName = previous;
    throw;
  }
  if (!written)
    FFileName = previous;
}

// The counter moves first so that a running scan is refused. The root element itself is kept; only
// its children go. The selections are reset inside one update scope before the base Clear.
void TVnV7Project::Clear() {
  ++FDocuments;
  FFileName.clear();
  InvalidateActiveLanguage();
  pugi::xml_node root = EnsureRoot();
  while (root.first_child())
    root.remove_child(root.first_child());
  Targets().DropTargets();
  StructureChanged();
  ForgetHistory();
  TVnUpdateScope update(*this);
  Targets().SetItemIndex(-1);
  Languages().SetItemIndex(-1);
  update.End(true);
  TVnCustomProject::Clear();
}

// The project counts as not opened while the base class asks. It counts as opened again only when
// the user cancelled.
bool TVnV7Project::CloseQuery() {
  FOpened = false;
  const bool closed = TVnCustomProject::CloseQuery();
  FOpened = !closed;
  return closed;
}

// The language index is taken beforehand, because reloading selects the index stored in the
// snapshot. With three languages, on index 2 and a snapshot taken at 0, the line after the switch
// selects 2 again.
void TVnV7Project::PerformHistory(int kind) {
  const int language = Languages().ItemIndex();
  switch (kind) {
  case 4:
    FSnapshot = Serialize();
    FHasSnapshot = true;
    FUndoOffered = true;
    break;
  case 0:
  case 1: {
    if (!FHasSnapshot)
      return;
    // LoadBytes calls ForgetHistory, so the snapshot is taken out before it, and the fields are
    // set again afterwards. The bytes of the document being replaced become the new snapshot.
    // After kind 0 only kind 1 is offered, and after kind 1 only kind 0.
    QByteArray current = Serialize();
    LoadBytes(std::exchange(FSnapshot, {}), FFileName);
    FSnapshot = std::move(current);
    FHasSnapshot = true;
    FUndoOffered = kind == 1;
    // The document differs from the file now: closing must ask to save it.
    SetModified(true);
    break;
  }
  default:
    TVnCustomProject::PerformHistory(kind);
  }
  if (language >= 0 && language < Languages().Count() && language != Languages().ItemIndex())
    Languages().SetItemIndex(language);
}

void TVnV7Project::ForgetHistory() {
  FSnapshot.clear();
  FHasSnapshot = false;
  FUndoOffered = false;
}

// Any kind other than 0 or 1 raises an error. The result is true only while a snapshot exists and
// its side is the one offered.
bool TVnV7Project::GetHistoryStatus(int kind) const {
  if (kind != 0 && kind != 1)
    throw EVnError(QStringLiteral("Invalid param in TVnV7Project.GetHistoryStatus"));
  return FHasSnapshot && (kind == 0 ? FUndoOffered : !FUndoOffered);
}
