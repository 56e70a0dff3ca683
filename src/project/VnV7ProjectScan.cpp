// The project's side of scanning and building: binding the current target's
// scanner, the requests it is sent, and taking back what it returns.

#include "project/VnV7Project.h"

#include "project/VnBuildValidation.h"
#include "project/VnReportSink.h"
#include "project/VnRowElement.h"
#include "project/VnScannerHost.h"

#include "com/VnComText.h"
#include "com/VnPluginRules.h"

#include "core/VnError.h"
#include "core/VnEvents.h"
#include "core/VnMessages.h"
#include "core/VnPaths.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cstring>

namespace {

constexpr int hcScannerFailed = 2021;

/// A document's text as the house writes it, without the byte order mark a
/// file carries.
QString DocumentText(const pugi::xml_document &doc) {
  // Scanners receive text that does not start with U+FEFF, even when the serializer emits it.
  QString text = QString::fromUtf8(VnXmlSerialize(doc));
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  return text;
}

// Text that parses to no root element, such as an empty string, raises an error here. `what` names
// the source in the message.
void ParseText(pugi::xml_document &doc, const QString &xml, const QString &what) {
  VnXmlLoad(doc, xml.toUtf8(), what);
  if (!doc.document_element())
    throw EVnError(QStringLiteral("%1 holds no XML document.").arg(what));
}

/// Whether a row stays out of a build: removed, or read-only.
bool LeftOutOfBuild(pugi::xml_node row) {
  // Only the exact kVnReadOnlyMark value of "readonly" leaves a row out; any other value keeps it
  // in.
  return VnIsRemovedRow(row) || VnXmlAttr(row, "readonly") == QLatin1String(kVnReadOnlyMark);
}

/// A build writes what each row's translations hold: an empty one takes its
/// test text when it has one, keeps its place when it carries a status, and
/// goes otherwise.
void PrepareBuildTranslations(pugi::xml_node row) {
  // `next` is taken before a removal, which would break the sibling walk. An empty translation
  // with test="abc" becomes the text "\"abc\"", quoted like stored translations. An empty one with
  // a status stays empty. Any other empty one is removed.
  for (pugi::xml_node lang = row.child("lang"), next; lang; lang = next) {
    next = lang.next_sibling("lang");
    if (!VnReadQuoted(lang).isEmpty())
      continue;
    if (lang.attribute("test")) {
      VnXmlSetText(lang, QLatin1Char('"') + VnXmlAttr(lang, "test") + QLatin1Char('"'));
      lang.remove_attribute("test");
    } else if (VnXmlAttr(lang, "status").isEmpty()) {
      row.remove_child(lang);
    }
  }
}

} // namespace

// Answers true on every path except a failure to create the scanner. Without a host, without
// targets, or with an uninstalled scanner, FScanner is left empty. On a failure the user is warned
// and the target is stored as disabled.
bool TVnV7Project::BindScannerOfCurrentTarget() {
  const int index = Targets().ItemIndex();
  if (Targets().Count() == 0 || index < 0 || !FScannerHost) {
    AttachScanner(QString());
    return true;
  }
  TVnTargetInfo info = GetTargetInfo(index);
  // A scanner that is not installed leaves the target editable, only not
  // scannable, buildable or configurable.
  if (!FScannerHost->HasScanner(info.Scanner)) {
    AttachScanner(QString());
    return true;
  }
  try {
    AttachScanner(info.Scanner);
    return true;
  } catch (const EVnError &) {
    const QString file = GetTargetFileName(index);
    VnMessageDlg(QStringLiteral("Error in processing \"%1\" target (type \"%2\").\nVantria can't open the project "
                                "file.\nPlease re-install Vantria.\nIf the problem persists, please contact "
                                "Vantria support.")
                     .arg(file, FScannerHost->FileKind(file)),
                 TVnMsgType::Warning, TVnMsgButton::OK, hcScannerFailed);
    info.Enabled = false;
    SetTargetInfo(index, info);
    return false;
  }
}

// The old scanner is released first, so a failed CreateScanner leaves FScanner empty rather than
// holding the previous target's scanner.
void TVnV7Project::AttachScanner(const QString &classId) {
  FScanner = TVnComPtr<IGeneralScanner>();
  if (!classId.isEmpty() && FScannerHost)
    FScanner = FScannerHost->CreateScanner(classId);
}

// Without a current target, or when the target has no options, the answer is an empty "options"
// element.
QString TVnV7Project::GetScannerOptions() {
  pugi::xml_document doc;
  if (pugi::xml_node options = CurrentTargetElement().child("options"))
    doc.append_copy(options);
  else
    doc.append_child("options");
  return DocumentText(doc);
}

// The text is parsed before the target check, so invalid XML raises an error even without a
// target. The copy goes right after the old options (or first, when there are none) and is renamed
// "options", whatever its root was called, so the options keep their position.
void TVnV7Project::SetScannerOptions(const QString &xml) {
  pugi::xml_document doc;
  ParseText(doc, xml, QStringLiteral("The scanner's options"));
  pugi::xml_node target = CurrentTargetElement();
  if (!target)
    return;
  pugi::xml_node old = target.child("options");
  pugi::xml_node copy = old ? target.insert_copy_after(doc.document_element(), old)
                            : target.prepend_copy(doc.document_element());
  copy.set_name("options");
  if (old)
    target.remove_child(old);
}

// Leaves the name as stored when there is no "filename" or the project has no file yet.
void TVnV7Project::MakeFileNameAbsolute(pugi::xml_node options) {
  pugi::xml_node name = options.child("filename");
  if (!name || ProjectFolder().isEmpty())
    return;
  VnXmlSetText(name, VnResolveStoredPath(VnXmlText(name), ProjectFolder()));
}

// Without a current target the request still carries an empty "options" element.
QString TVnV7Project::GetScanXml() {
  pugi::xml_document doc;
  pugi::xml_node scan = doc.append_child("scan");
  pugi::xml_node target = CurrentTargetElement();
  pugi::xml_node options = target.child("options") ? scan.append_copy(target.child("options"))
                                                     : scan.append_child("options");
  MakeFileNameAbsolute(options);
  return DocumentText(doc);
}

// Only a copy is changed. A failed validation sets FAborting, so ScanBuildAborted answers true,
// and the empty result tells Build there is nothing to start.
QString TVnV7Project::GetBuildXml() {
  const int index = Targets().ItemIndex();
  pugi::xml_node target = CurrentTargetElement();
  if (!target)
    return {};
  pugi::xml_document doc;
  pugi::xml_node copy = doc.append_copy(target);
  MakeFileNameAbsolute(copy.child("options"));
  pugi::xml_node data = copy.child("stringdata");
  for (pugi::xml_node row = data.first_child(), next; row; row = next) {
    next = row.next_sibling();
    if (LeftOutOfBuild(row))
      data.remove_child(row);
    else
      PrepareBuildTranslations(row);
  }
  if (!ValidateBuildData(*this, index, doc, FSettings.BuildValidation).Passed) {
    if (FReportSink)
      FReportSink->AddMessage(QStringLiteral("Build aborted: a fatal validation issue stands in the way."),
                              int(TVnEventType::Error));
    FAborting = true;
    return {};
  }
  return DocumentText(doc);
}

TVnScanMergeResult TVnV7Project::MergeScanResult(const QString &xml) { return MergeInto(Targets().ItemIndex(), xml); }

// `target` is the index taken when the scan started. An index that no longer exists raises an
// error.
TVnScanMergeResult TVnV7Project::MergeInto(int target, const QString &xml) {
  pugi::xml_node element = Targets().Item(target);
  if (!element)
    throw EVnError(QStringLiteral("The scanned target is no longer in the project."));
  pugi::xml_document result;
  ParseText(result, xml, QStringLiteral("The scan result"));
  TVnScanMergeRules rules;
  rules.AllowClearRowStatus = FSettings.AllowClearRowStatus;
  rules.Overwrite = FSettings.OverwriteTranslations;
  // The merge rules receive today's date as a short date in the system locale.
  rules.Today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  pugi::xml_node data = VnXmlEnsureChild(element, "stringdata");
  const TVnScanMergeResult merged = VnMergeScanRows(data, result.document_element(), rules, &Progress());
  // Bumped unconditionally because the merge may add or remove rows, and the row indexes must be
  // rebuilt.
  StructureChanged();
  // Each duplicate name gets its own warning. Nameless rows are reported once, as a count.
  for (const QString &name : merged.Duplicates)
    if (FReportSink)
      FReportSink->AddMessage(QStringLiteral("The scanner returned the row \"%1\" twice; the second was left out.")
                                  .arg(name),
                              int(TVnEventType::Warning));
  if (merged.Nameless > 0 && FReportSink)
    FReportSink->AddMessage(QStringLiteral("The scanner returned %1 row(s) without a name; they were left out.")
                                .arg(merged.Nameless),
                            int(TVnEventType::Warning));
  if (OnScanMerged)
    OnScanMerged(*this, merged);
  // Marked modified only when the merge says it changed something, but the views are always
  // refreshed.
  if (merged.Modified)
    SetModified(true);
  Update(TVnUpdateKind::Content, false); // the views count and show the rows anew
  return merged;
}

void TVnV7Project::ApplyReturnedOptions(const QString &xml) { StoreReturnedOptions(Targets().ItemIndex(), xml); }

// Accepts either an "options" root or a root holding an "options" child.
void TVnV7Project::StoreReturnedOptions(int target, const QString &xml) {
  pugi::xml_node element = Targets().Item(target);
  if (!element)
    return;
  pugi::xml_document doc;
  ParseText(doc, xml, QStringLiteral("The scanner's options"));
  pugi::xml_node root = doc.document_element();
  pugi::xml_node options = std::strcmp(root.name(), "options") == 0 ? root : root.child("options");
  if (!options)
    throw EVnError(QStringLiteral("The scanner returned no options."));
  // The scanner was sent the absolute file name; the project keeps its own form.
  pugi::xml_node sentName = options.child("filename");
  pugi::xml_node storedName = element.child("options").child("filename");
  // When the scanner returned exactly the resolved form of the stored name, the stored form (for
  // example a relative one) is put back.
  if (sentName && storedName &&
      VnXmlText(sentName) == VnResolveStoredPath(VnXmlText(storedName), ProjectFolder()))
    VnXmlSetText(sentName, VnXmlText(storedName));
  pugi::xml_node old = element.child("options");
  pugi::xml_node copy = old ? element.insert_copy_after(options, old) : element.prepend_copy(options);
  if (old) {
    // A copy identical to the old options is discarded, so an unchanged return does not mark the
    // project modified.
    if (VnXmlSameNode(old, copy)) {
      element.remove_child(copy);
      return;
    }
    element.remove_child(old);
  }
  SetModified(true);
}

// OnBeforeScan runs before the checks, so a scan that cannot start still gets OnBeforeScan and
// then OnScanDone(false). FScanDocument records the document so that ScanDone can refuse a result
// when the document was replaced. A busy worker raises an error, which the catch turns into
// OnScanDone(false) before rethrowing.
void TVnV7Project::Scan() {
  FAborting = FAbortedByUser = false;
  FScanBuildError.clear();
  if (OnBeforeScan)
    OnBeforeScan(*this);
  const int index = Targets().ItemIndex();
  const TVnTargetInfo info = index >= 0 ? GetTargetInfo(index) : TVnTargetInfo{};
  try {
    if (index < 0 || !info.Enabled || !info.Visible || !FScanner) {
      if (OnScanDone)
        OnScanDone(false);
      return;
    }
    Progress().SetStatus(QStringLiteral("Scanning..."), 0);
    FPlugin.Request = GetScanXml().toUtf8();
    FPlugin.Scanner = FScanner;
    FScanTarget = index;
    FScanDocument = FDocuments;
    FLastStatus.clear();
    if (!FPlugin.StartScan())
      throw EVnError(QStringLiteral("A scan or build is still running."));
    FPoll.start();
  } catch (...) {
    if (OnScanDone)
      OnScanDone(false);
    throw;
  }
}

// Unlike Scan, OnBeforeScan fires only once a request exists, and a busy worker is reported
// through ScanBuildError rather than raised. An empty `languages` builds the active language.
void TVnV7Project::Build(const QString &languages) {
  FAborting = FAbortedByUser = false;
  FScanBuildError.clear();
  const int index = Targets().ItemIndex();
  const TVnTargetInfo info = index >= 0 ? GetTargetInfo(index) : TVnTargetInfo{};
  QString request;
  if (index >= 0 && info.Enabled && info.Visible && FScanner) {
    Progress().SetStatus(QStringLiteral("Building..."), 0);
    request = GetBuildXml();
  }
  if (request.isEmpty()) {
    if (OnScanDone)
      OnScanDone(true);
    return;
  }
  if (OnBeforeScan)
    OnBeforeScan(*this);
  FPlugin.Request = request.toUtf8();
  FPlugin.Scanner = FScanner;
  FScanTarget = index;
  FLastStatus.clear();
  if (!FPlugin.StartBuild(languages.isEmpty() ? GetActiveLanguage() : languages)) {
    FScanBuildError = QStringLiteral("A scan or build is still running.");
    if (OnScanDone)
      OnScanDone(true);
    return;
  }
  FPoll.start();
}

// The flags stay set, so PollScanBuild repeats the Abort until the worker ends. The report is told
// even when nothing was running.
void TVnV7Project::AbortScanBuild(bool byUser) {
  FAborting = true;
  FAbortedByUser = byUser;
  if (FPlugin.Running() && FPlugin.Scanner)
    FPlugin.Scanner->Abort();
  if (FReportSink)
    byUser ? FReportSink->Cancelled() : FReportSink->Aborted();
}

// The status is XML text; text that does not parse is ignored. A percentage of 150 shows 100 and
// -5 shows 0; a non-number leaves the progress alone.
void TVnV7Project::PollScanBuild() {
  if (!FPlugin.Running() || !FPlugin.Scanner)
    return;
  // A scanner may only start listening once its work began: a stop asked
  // for before then is asked again until it ends.
  if (FAborting)
    FPlugin.Scanner->Abort();
  TVnVariant status;
  if (FAILED(FPlugin.Scanner->GetStatus(status.Receive())))
    return; // a scanner that cannot tell how far it got is still working
  pugi::xml_document doc;
  if (!doc.load_string(VnVariantText(status.Value()).toStdString().c_str()))
    return;
  const pugi::xml_node root = doc.document_element();
  bool number = false;
  const int percent = VnXmlText(root.child("percentage")).trimmed().toInt(&number);
  if (number)
    Progress().SetPercent(std::clamp(percent, 0, 100));
  // A message the scanner gives with its status reaches the report once.
  const QString message = VnXmlText(root.child("message")).trimmed();
  // FLastStatus is cleared at each start, so only changes of message are reported; repeats are
  // not.
  if (!message.isEmpty() && message != FLastStatus && FReportSink)
    FReportSink->AddMessage(message, int(TVnEventType::Info));
  if (!message.isEmpty())
    FLastStatus = message;
}

// The first problem of an operation is kept as ScanBuildError; later ones are only reported.
void TVnV7Project::ReportProblem(const QString &text) {
  if (FScanBuildError.isEmpty())
    FScanBuildError = text;
  if (FReportSink)
    FReportSink->AddMessage(text, int(TVnEventType::Error));
}

// The log is first read as an event log; an EVnError means it is not one.
void TVnV7Project::ReportLog(const QByteArray &log) {
  if (!FReportSink || log.trimmed().isEmpty())
    return;
  const QString text = QString::fromUtf8(log);
  try {
    FReportSink->AddEventsFromText(text, TVnReportType::General);
  } catch (const EVnError &) {
    // Not an event log: the scanner's words go to the report as they are.
    FReportSink->AddMessage(text.trimmed(), int(TVnEventType::Info));
  }
}

// Checked in order: a replaced document, then a worker error (ignored after a user abort), then
// the returned options. The worker's Request, when not blank, is stored as the options before the
// result is merged. A user abort skips the merge. The log is always reported and OnScanDone comes
// last.
void TVnV7Project::ScanDone() {
  FPoll.stop();
  const int target = FScanTarget;
  if (FScanDocument != FDocuments) {
    // The project was closed or replaced meanwhile: its target is gone.
    ReportProblem(QStringLiteral("The project changed while its target was scanned; the scan was not taken in."));
  } else if (!FPlugin.Error.isEmpty()) {
    // A scanner stopped by the user may answer with a failure: that is no fault.
    if (!FAbortedByUser)
      ReportProblem(FPlugin.Error);
  } else {
    try {
      if (!FPlugin.Request.trimmed().isEmpty())
        StoreReturnedOptions(target, QString::fromUtf8(FPlugin.Request));
    } catch (const EVnError &e) {
      ReportProblem(QStringLiteral("The options the scanner returned cannot be stored: %1").arg(e.Message()));
    }
    if (FAbortedByUser) {
      if (FReportSink)
        FReportSink->AddMessage(QStringLiteral("Scan aborted by user"), int(TVnEventType::Warning));
    } else if (!FPlugin.Result.isEmpty()) {
      try {
        MergeInto(target, QString::fromUtf8(FPlugin.Result));
      } catch (const EVnError &e) {
        ReportProblem(QStringLiteral("The scan of the target cannot be taken in: %1").arg(e.Message()));
      }
    }
  }
  ReportLog(FPlugin.Log);
  Progress().SetStatus(QStringLiteral("Ready"), 0);
  if (OnScanDone)
    OnScanDone(false);
}

// There is no document check: a build brings nothing back into the project. Here OnScanDone fires
// before the status is reset.
void TVnV7Project::BuildDone() {
  FPoll.stop();
  if (!FPlugin.Error.isEmpty() && !FAbortedByUser)
    ReportProblem(FPlugin.Error);
  ReportLog(FPlugin.Log);
  if (OnScanDone)
    OnScanDone(true);
  Progress().SetStatus(QStringLiteral("Ready"), 0);
}

// Answers false without a host, without a bound scanner, or when the scanner is not installed;
// otherwise true, even when the returned options are invalid. The scanner sees the absolute file
// name, encoded for its version. An empty or unchanged return stores nothing.
bool TVnV7Project::EditTargetOptions() {
  const QString classId = GetScanner();
  if (!FScannerHost || !FScanner || !FScannerHost->HasScanner(classId))
    return false;
  const QString version = FScannerHost->ScannerVersion(classId);
  pugi::xml_document doc;
  ParseText(doc, GetScannerOptions(), QStringLiteral("The target's options"));
  MakeFileNameAbsolute(doc.document_element());
  const QString sent = DocumentText(doc);
  TVnVariant options;
  options.SetBstr(VnPluginText(sent, version).Detach());
  VnCheckPluginCall(FScanner->EditOptions(options.Get()), FScannerHost->ScannerFile(classId), "EditOptions");
  const QString returned = VnVariantTextByVersion(options.Value(), version);
  if (returned == sent || returned.isEmpty())
    return true;
  try {
    StoreReturnedOptions(Targets().ItemIndex(), returned);
  } catch (const EVnError &) {
    VnMessageDlg(QStringLiteral("The scanner returned invalid data"), TVnMsgType::Error);
  }
  return true;
}

// The kind is checked before the target, so an invalid kind raises an error even without a current
// target.
bool TVnV7Project::GetTranslatedFileName(int kind, QString &path) {
  const int index = Targets().ItemIndex();
  if (kind < 0 || kind > 2)
    throw EVnError(QStringLiteral("Internal error in TVnCustomProject.GetTranslatedFileName"));
  if (index < 0 || index >= Targets().Count())
    return false;
  if (kind == 0)
    path = GetTargetFileName(index);
  else if (kind == 1)
    path = GetTargetOptions(index).GetOutputFileName(GetActiveLanguage(), false);
  else
    path = GetTargetOptions(index).GetRunFileName(GetActiveLanguage());
  return true;
}

namespace {

/// A file as itself: absolute, links resolved where it exists.
QString SameFileKey(const QString &path) {
  // A missing file has no canonical path, so its cleaned absolute path is used instead:
  // "/p/a/../b.rc" and "/p/b.rc" still compare equal.
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

// Answers the first target whose file compares equal.
int TVnV7Project::FindTargetFile(const QString &path) {
  const QString key = SameFileKey(VnResolveStoredPath(path, ProjectFolder()));
  for (int index = 0; index < Targets().Count(); ++index)
    if (SameFileKey(GetTargetFileName(index)) == key)
      return index;
  return -1;
}

// On failure the scope is left without End, and the new target is deleted. Setting each language
// to its own code registers every language with every target, including the new one.
int TVnV7Project::AddTargetFile(const QString &path, const QString &classId) {
  TVnUpdateScope update(*this);
  const int index = Targets().Add(path);
  try {
    Targets().SetItemIndex(index);
    SetScanner(classId);
  } catch (...) {
    // A scanner that cannot be made leaves no target behind.
    Targets().Delete(index);
    throw;
  }
  for (int language = 0; language < Languages().Count(); ++language)
    SetLanguage(language, GetLanguage(language));
  update.End(true);
  return index;
}
