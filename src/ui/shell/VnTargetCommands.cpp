/*
 * Carries out the File and Project menu commands that deal with targets: new projects (empty,
 * database or from a localization template), adding, editing, removing and revealing targets, scan
 * and build runs, starting the native file and opening the localized file's folder. Wire binds
 * each command name to its handler in the data module's command list. The new-project commands
 * first pass StartNew, which closes and clears the project, then add a target, edit its options,
 * scan and ask for languages. Dialogs use Parent as their parent. SelectLanguages and Open can
 * stand in for the languages dialog and the desktop open call.
 */
#include "ui/shell/VnTargetCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnCommandRules.h"
#include "ui/languages/VnLanguagesForm.h"
#include "ui/scanners/VnLocTemplates.h"
#include "ui/scanners/VnLocTemplatesForm.h"
#include "ui/scanners/VnScannerSelectForm.h"
#include "ui/scanning/VnRunScanBuild.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnShell.h"

#include "core/VnError.h"
#include "core/VnFileDialogs.h"
#include "core/VnMessages.h"
#include "core/VnXml.h"
#include "plugins/VnFileSniffer.h"
#include "plugins/VnScannerManager.h"
#include "plugins/VnTemplateScanners.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <utility>

namespace {

// EditTarget shows this when the project refuses to edit the current target's options.
const char *const kNoScannerForTarget =
    "This target requires a scanner that is not installed on this computer.\r\n"
    "You can edit the translations, but you cannot scan, build or edit target options.";

/// The open-dialog filter over every installed scanner kind: all supported
/// patterns first, then all files, then one entry per kind.
QString AddTargetFilter(const TVnFileSnifferODFilter &kinds) {
  // Every trailing separator is dropped; for example, Filters ending in "||" loses both
  // characters, so the filter string ends with the last real entry.
  QString perKind = kinds.Filters;
  while (perKind.endsWith(QLatin1Char('|')))
    perKind.chop(1); // the dialog reads a trailing separator as an empty entry
  // The combined patterns appear twice, once as the entry's visible text and once as its pattern;
  // "*.*" is handled the same way for all files.
  return QStringLiteral("All supported formats(%1)|%1|All files (%2)|%2|%3")
      .arg(kinds.AllPatterns, QStringLiteral("*.*"), perKind);
}

/// The template file `path` parsed; raises EVnError naming it when it is no XML.
QString ReadTemplate(const QString &path, pugi::xml_document &doc) {
  // Each failure raises EVnError naming the template: a file that cannot be opened, bytes that do
  // not parse (with the parser's own message appended), or XML with no root element.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EVnError(QStringLiteral("The localization template %1 cannot be read: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.readAll();
  try {
    VnXmlLoad(doc, bytes, path);
  } catch (const EVnError &e) {
    throw EVnError(QStringLiteral("The localization template %1 is not valid XML.\n\n%2").arg(path, e.Message()));
  }
  if (!doc.document_element())
    throw EVnError(QStringLiteral("The localization template %1 holds no settings.").arg(path));
  // The text is returned as read from the file, not written out again from the parsed document,
  // and becomes the target's scanner options.
  return QString::fromUtf8(bytes);
}

} // namespace

bool VnHasDbScanner(TVnScannerManager &scanners) {
  // A negative index from IndexOfClassID means the database scanner is not installed.
  return scanners.IndexOfClassID(QLatin1String(kVnDbScannerClassId)) >= 0;
}

void VnAddTargetState(TVnV7Project &project, bool dbScannerInstalled, TVnCommandState &state) {
  state.HasFileName = !project.FileName().isEmpty();
  state.ScannerBound = project.GetScannerIntf() != nullptr;
  state.LanguageActive = !project.GetActiveLanguage().isEmpty();
  const int current = project.Targets().ItemIndex();
  // When no target is current, or the index is beyond Count, the target fields of state are left
  // as the caller set them.
  state.TargetCurrent = current >= 0 && current < project.Targets().Count();
  if (state.TargetCurrent) {
    const TVnTargetInfo info = project.GetTargetInfo(current);
    state.TargetEnabled = info.Enabled;
    state.TargetHasScannerId = !info.Scanner.isEmpty();
    QString native;
    // File 0 is the native file that RunNative starts; NativeExists needs both a name and a
    // regular file under it.
    state.NativeExists = project.GetTranslatedFileName(0, native) && QFileInfo(native).isFile();
  }
  state.DbScannerInstalled = dbScannerInstalled;
}

QString VnTemplateScannerClass(const QString &scanner, TVnScannerManager &scanners) {
  // The same choice the templates dialog makes when it offers the template.
  const int index = VnTemplateScannerIndex(scanner, VnInstalledBaseNames(scanners));
  // An empty class id means no installed scanner matches, which NewFromTemplateFile turns into an
  // error.
  return index >= 0 ? scanners.GetClassID(index) : QString();
}

// The data module is the QObject parent, so these commands are deleted with it; Open starts as
// OpenWithShell and can be replaced.
TVnTargetCommands::TVnTargetCommands(TVnDataModule &data) : QObject(&data), Open(OpenWithShell), FData(data) {}

void TVnTargetCommands::Wire() {
  TVnCommandList &commands = FData.Commands();
  using K = TVnRunKind;
  using A = TVnAfterAction;
  // The scan and build commands differ only in the TVnScanBuildOptions they pass to ScanBuild.
  const std::pair<const char *, std::function<void()>> handlers[] = {
      {"aFileNew", [this] { FileNew(); }},
      {"aFileNewDB", [this] { FileNewDb(); }},
      {"aFileNewTemplate", [this] { FileNewTemplate(); }},
      {"aProjectTargetAdd", [this] { AddTargets(); }},
      {"aProjectTargetEdit", [this] { EditTarget(); }},
      {"aProjectTargetRemove", [this] { RemoveTarget(); }},
      {"aProjectShowTargets", [this] { ShowAllTargets(); }},
      {"aProjectScan", [this] { ScanBuild({K::Scan, false, false, A::None}); }},
      {"aProjectBuild", [this] { ScanBuild({K::Build, false, false, A::None}); }},
      {"aProjectScanAll", [this] { ScanBuild({K::Scan, true, false, A::None}); }},
      {"aProjectBuildAll", [this] { ScanBuild({K::Build, true, true, A::None}); }},
      {"aProjectBuildAllActLang", [this] { ScanBuild({K::Build, true, false, A::None}); }},
      {"aProjectRunTranslated", [this] { ScanBuild({K::Build, false, false, A::RunTranslated}); }},
      {"aProjectCopyTarget", [this] { ScanBuild({K::Build, false, false, A::CopyLocalized}); }},
      {"aProjectRunNative", [this] { RunNative(); }},
      {"aProjectTargetFolder", [this] { OpenTargetFolder(); }},
  };
  // Passing this as the context ties each connection to the lifetime of these commands.
  for (const auto &handler : handlers)
    commands.OnTriggered(QLatin1String(handler.first), this, handler.second);
}

bool TVnTargetCommands::StartNew() {
  // When FileClose reports false, the open project is neither cleared nor replaced and the
  // new-project command stops.
  if (!FData.FileClose())
    return false;
  FData.Project().Clear();
  return true;
}

void TVnTargetCommands::FileNew() {
  if (!StartNew())
    return;
  // Languages are asked for only when at least one target was added.
  if (AddTargets())
    LanguagesAfterNew();
}

void TVnTargetCommands::LanguagesAfterNew() {
  TVnV7Project &project = FData.Project();
  {
    // The languages dialog runs inside an update scope closed with End(false); afterwards
    // LanguageChanged tells the views, and the command states are recomputed.
    TVnUpdateScope update(project);
    ShowLanguages();
    update.End(false);
  }
  project.LanguageChanged();
  FData.UpdateCommands();
}

void TVnTargetCommands::ShowLanguages() {
  // When SelectLanguages is set, it replaces the modal languages dialog entirely.
  if (SelectLanguages)
    return SelectLanguages();
  TVnLanguagesForm form(FData.Project(), Parent);
  form.exec();
}

void TVnTargetCommands::FileNewDb() {
  if (!StartNew())
    return;
  // A database target has no file, so it is added with an empty path and the database scanner's
  // class id; here the scan comes before the languages, unlike the template path.
  FData.Project().AddTargetFile(QString(), QLatin1String(kVnDbScannerClassId));
  FData.UpdateCommands();
  EditTarget();
  ScanBuild({TVnRunKind::Scan, false, false, TVnAfterAction::None});
  ShowLanguages();
}

void TVnTargetCommands::FileNewTemplate() {
  if (!StartNew())
    return;
  QString chosen;
  {
    TVnLocTemplatesForm form(VnInstalledBaseNames(FData.ScannerManager()), Parent);
    // The dialog lives only in this block, so it is gone before the target is made and scanned.
    if (form.exec() == QDialog::Accepted)
      chosen = form.SelectedPath();
  }
  // Cancelling the dialog leaves the new, empty project as it is.
  if (chosen.isEmpty())
    return;
  // An EVnError from the template stops the command here, before options, languages or scan.
  NewFromTemplateFile(chosen);
  FData.UpdateCommands();
  EditTarget();
  ShowLanguages();
  ScanBuild({TVnRunKind::Scan, false, false, TVnAfterAction::None});
}

void TVnTargetCommands::NewFromTemplateFile(const QString &path) {
  // Everything is checked before the target is made, so that a template
  // that cannot be used leaves the new project empty.
  pugi::xml_document doc;
  const QString xml = ReadTemplate(path, doc);
  const pugi::xml_node root = doc.document_element();
  const QString scanner = VnXmlAttr(root, "scanner");
  const QString classId = VnTemplateScannerClass(scanner, FData.ScannerManager());
  // This check comes before AddTargetFile, so a missing scanner leaves the project without a
  // target.
  if (classId.isEmpty())
    throw EVnError(QStringLiteral("The localization template %1 needs the scanner \"%2\", which is not installed.")
                       .arg(path, scanner));
  TVnV7Project &project = FData.Project();
  TVnUpdateScope update(project);
  // From here on, any exception deletes the new target again and is then rethrown.
  const int index = project.AddTargetFile(QString(), classId);
  try {
    project.SetScannerOptions(xml);
    project.SetScanner(classId); // binds the scanner to the template's options
    // An empty language list takes the template's output language codes in order, skipping empty
    // codes; for example, codes "de", "", "fr" become languages 0 and 1.
    if (project.Languages().Count() == 0) {
      int next = 0;
      for (pugi::xml_node language : root.child("encodings").child("output_language_list").children("language")) {
        const QString code = VnXmlText(language.child("code"));
        if (!code.isEmpty())
          project.SetLanguage(next++, code);
      }
    } else {
      // Languages already present are each set again to their own code, now that the scanner is
      // bound.
      for (int language = 0; language < project.Languages().Count(); ++language)
        project.SetLanguage(language, project.GetLanguage(language));
    }
    // The first language becomes the active one whenever any exist.
    if (project.Languages().Count() > 0)
      project.Languages().SetItemIndex(0);
  } catch (...) {
    project.Targets().Delete(index);
    throw;
  }
  // End(true) is reached only when the whole template was applied.
  update.End(true);
}

bool TVnTargetCommands::AddTargets() {
  TVnFileSniffer sniffer(FData.ScannerManager());
  TVnFileSnifferODFilter kinds;
  sniffer.BuildFilter(kinds);
  // When no installed scanner supplies a pattern, the command fails with an error naming the
  // scanner folder.
  if (kinds.AllPatterns.isEmpty())
    throw EVnError(
        QStringLiteral("Scanners not found in folder \"%1\". Cannot proceed").arg(FData.ScannerManager().Folder()));
  TVnFileDialogRequest request;
  request.Title = QStringLiteral("Add files to localize");
  request.Filter = AddTargetFilter(kinds);
  request.FilterIndex = 1;
  request.MultiSelect = true;
  const TVnFileDialogResult chosen = VnFileDialogs().Open(request);
  bool added = false;
  // AddTarget is called before the "||", so each chosen file gets its own dialog even after an
  // earlier success.
  for (const QString &file : chosen.Files)
    added = AddTarget(file) || added;
  return added;
}

bool TVnTargetCommands::AddTarget(const QString &file) {
  TVnV7Project &project = FData.Project();
  // Compared as files, not as text: "./a.po" and "a.po" are one target.
  if (project.FindTargetFile(file) >= 0) {
    VnMessageDlg(QStringLiteral("The file is already in the project"), TVnMsgType::Warning, TVnMsgButton::OK,
                 hcFileAlreadyInProject);
    return false;
  }
  bool added = false;
  {
    // The scope is closed with End(true) whether or not the scanner dialog was accepted; the
    // command update and the scan come after it is closed.
    TVnUpdateScope update(project);
    TVnFileSniffer sniffer(FData.ScannerManager());
    TVnScannerSelectForm form(sniffer, file, Parent);
    if (form.Execute() == QDialog::Accepted) {
      project.AddTargetFile(file, form.ClassId());
      added = true;
    }
    update.End(true);
  }
  FData.UpdateCommands();
  if (added)
    ScanBuild({TVnRunKind::Scan, false, false, TVnAfterAction::None});
  return added;
}

void TVnTargetCommands::EditTarget() {
  // When the options can be edited, both ProjectUpdated and Refresh are emitted; otherwise the
  // no-scanner message is shown.
  if (FData.Project().EditTargetOptions()) {
    emit FData.ProjectUpdated();
    emit FData.Refresh();
  } else {
    VnMessageDlg(QLatin1String(kNoScannerForTarget), TVnMsgType::Error, TVnMsgButton::OK, 0,
                 QStringLiteral("Error"));
  }
}

void TVnTargetCommands::RemoveTarget() {
  TVnV7TargetSection &targets = FData.Project().Targets();
  // With no current target nothing is removed, and the removal is not confirmed.
  if (targets.ItemIndex() >= 0)
    targets.Delete(targets.ItemIndex());
}

void TVnTargetCommands::ShowAllTargets() {
  TVnV7Project &project = FData.Project();
  // Every target is made visible, and then a single Content update refreshes the views.
  for (int i = 0; i < project.Targets().Count(); ++i) {
    TVnTargetInfo info = project.GetTargetInfo(i);
    info.Visible = true;
    project.SetTargetInfo(i, info);
  }
  project.Update(TVnUpdateKind::Content, false);
}

void TVnTargetCommands::ScanBuild(const TVnScanBuildOptions &options) {
  ::RunScanBuild(FData, options, Parent);
}

void TVnTargetCommands::RunNative() {
  QString native;
  // When the project yields no name for file 0, the command ends without a message.
  if (!FData.Project().GetTranslatedFileName(0, native))
    return;
  // Never silent: the user asked for this file and must learn why nothing started.
  if (!QFileInfo(native).isFile() || !Open(native))
    VnMessageDlg(QStringLiteral("The file %1 cannot be started.").arg(QDir::toNativeSeparators(native)),
                 TVnMsgType::Error);
}

void TVnTargetCommands::OpenTargetFolder() {
  QString localized;
  // File 1 is the localized file; the folder opened is the one that contains it.
  if (!FData.Project().GetTranslatedFileName(1, localized))
    return;
  const QString folder = QFileInfo(localized).absolutePath();
  // The same message covers both a folder that does not exist and an Open call that reports
  // failure.
  if (!QFileInfo(folder).isDir() || !Open(folder))
    VnMessageDlg(QStringLiteral("The folder %1 cannot be opened.").arg(QDir::toNativeSeparators(folder)),
                 TVnMsgType::Error);
}

#include "moc_VnTargetCommands.cpp"
