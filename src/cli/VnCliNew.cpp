// vantria new: a project made from source files in one go, as File > New
// makes it in the window: one target per file with the scanner proposed for
// it, the project languages, a scan, and a single save once all is done.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "plugins/VnFileSniffer.h"
#include "plugins/VnInstalledScanners.h"
#include "plugins/VnScanBuildRun.h"
#include "plugins/VnScannerManager.h"
#include "plugins/VnTemplateScanners.h"
#include "quality/VnReportManager.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnXml.h"
#include "project/VnV7Project.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <pugixml.hpp>

#include <optional>
#include <sstream>

namespace {

const char *const kNewUsage =
    "new OUT.v7p SOURCE... --native CODE --lang CODE... [--scanner NAME] [--template FILE] [--no-scan]";

/// Refuses what is not a regular file the tool can read, naming it: a folder
/// or a device would make a target no scanner can read (a device may never end).
void CheckInputFile(const QString &path, const QString &what) {
  const QFileInfo info(path);
  if (!info.exists())
    throw EVnUsage(QStringLiteral("The %1 \"%2\" does not exist.").arg(what, path));
  if (info.isDir())
    throw EVnUsage(QStringLiteral("The %1 \"%2\" is a folder, not a file.").arg(what, path));
  if (!info.isFile())
    throw EVnUsage(QStringLiteral("The %1 \"%2\" is not a regular file.").arg(what, path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EVnUsage(QStringLiteral("The %1 \"%2\" cannot be read.").arg(what, path));
}

/// The scanner kind named on the command line, as the scanner selection
/// matches it: by name regardless of case ("po", "PO Scanner").
TVnSnifferInfo NamedScanner(TVnFileSniffer &sniffer, const QString &name) {
  TVnSnifferInfo kind = TVnFileSniffer::FindKind(name.trimmed());
  const QString suffix = QStringLiteral(" scanner");
  if (kind.Name.isEmpty() && name.trimmed().endsWith(suffix, Qt::CaseInsensitive))
    kind = TVnFileSniffer::FindKind(name.trimmed().chopped(suffix.size()));
  if (kind.Name.isEmpty())
    throw EVnUsage(QStringLiteral("No scanner is named \"%1\".").arg(name));
  if (!sniffer.IsInstalled(kind.ClassId))
    throw EVnUsage(QStringLiteral("The %1 scanner (\"%2\") is not installed.").arg(kind.Name, name));
  return kind;
}

/// The scanner proposed for `source`, which must be installed. A file the
/// window would ask about (packed) or refuse (MUI) is refused here: nobody
/// can be asked, and --scanner says what to use instead.
TVnSnifferInfo ProposedScanner(TVnFileSniffer &sniffer, const QString &source) {
  TVnSnifferInfo info;
  bool installed = false;
  try {
    installed = sniffer.Sniff(source, info);
  } catch (const EVnError &e) {
    throw EVnUsage(e.Message());
  }
  if (info.Flag == sfMui)
    throw EVnUsage(
        QStringLiteral("\"%1\" carries MUI resources; add its language-neutral file instead.").arg(source));
  if (info.Flag == sfPacked)
    throw EVnUsage(
        QStringLiteral("\"%1\" looks packed; name its scanner with --scanner to add it anyway.").arg(source));
  if (!installed)
    throw EVnUsage(info.Name.isEmpty()
                       ? QStringLiteral("No installed scanner fits \"%1\".").arg(source)
                       : QStringLiteral("No installed scanner fits \"%1\": it needs the %2 scanner.")
                             .arg(source, info.Name));
  return info;
}

/// A localisation template: the scanner it is made for and its root, as UTF-8
/// text, which becomes every target's options.
struct TVnNewTemplate {
  QString Path;
  QString Scanner;
  QString Xml;
};

/// Reads a template, which must be XML and be made for an installed scanner.
TVnNewTemplate ReadTemplate(const QString &path, const TVnScannerManager &scanners) {
  CheckInputFile(path, QStringLiteral("template"));
  pugi::xml_document doc;
  try {
    VnXmlLoadFile(doc, path);
  } catch (const EVnError &e) {
    throw EVnUsage(QStringLiteral("The template \"%1\" is not readable XML: %2").arg(path, e.Message()));
  }
  const pugi::xml_node root = doc.document_element();
  const QString scanner = VnXmlAttr(root, "scanner");
  if (!VnIsTemplateUsable(scanner, VnInstalledBaseNames(scanners)))
    throw EVnUsage(
        scanner.isEmpty()
            ? QStringLiteral("The template \"%1\" names no scanner.").arg(path)
            : QStringLiteral("The template \"%1\" is made for the %2 scanner, which is not installed.")
                  .arg(path, scanner));
  std::ostringstream text;
  root.print(text, "", pugi::format_raw, pugi::encoding_utf8);
  return {path, scanner, QString::fromStdString(text.str())};
}

/// Whether a template's scanner ("PO", "POScanner") is the scanner kind
/// `kindName`: options made for one scanner mean nothing to another.
bool TemplateIsFor(const TVnNewTemplate &templ, const QString &kindName) {
  // Matched as the templates dialog matches installed scanners: by prefix.
  const QString name = VnTemplateScannerName(templ.Scanner);
  return !name.isEmpty() && kindName.startsWith(name, Qt::CaseInsensitive);
}

/// What the command line asks for, checked before anything is made.
struct TVnNewRequest {
  QString Out;
  QStringList Sources;
  QString Native;
  QStringList Languages;
  std::optional<QString> Scanner;
  std::optional<QString> Template;
  bool Scan = true;
};

TVnNewRequest ParseNew(const QStringList &args) {
  const TVnCliArgs parsed(args, {QStringLiteral("--no-scan")},
                          {QStringLiteral("--native"), QStringLiteral("--lang"), QStringLiteral("--scanner"),
                           QStringLiteral("--template")});
  TVnNewRequest request;
  const QStringList &positional = parsed.Positional();
  if (positional.size() < 2 || !parsed.HasValue(QStringLiteral("--native")) ||
      !parsed.HasValue(QStringLiteral("--lang")))
    throw EVnUsage(QStringLiteral("Usage: vantria %1").arg(QLatin1String(kNewUsage)));
  request.Out = positional.first();
  request.Sources = positional.mid(1);
  request.Native = parsed.Value(QStringLiteral("--native")).trimmed();
  for (const QString &code : parsed.Values(QStringLiteral("--lang")))
    if (!code.trimmed().isEmpty() && !request.Languages.contains(code.trimmed()))
      request.Languages.append(code.trimmed());
  if (request.Native.isEmpty() || request.Languages.isEmpty())
    throw EVnUsage(QStringLiteral("--native and --lang need a language code."));
  if (parsed.HasValue(QStringLiteral("--scanner")))
    request.Scanner = parsed.Value(QStringLiteral("--scanner"));
  if (parsed.HasValue(QStringLiteral("--template")))
    request.Template = parsed.Value(QStringLiteral("--template"));
  request.Scan = !parsed.Has(QStringLiteral("--no-scan"));
  return request;
}

/// Refuses an existing project file: a new project never replaces one.
void CheckOutFree(const QString &out) {
  if (QFileInfo(out).exists() || QFileInfo(out).isSymLink())
    throw EVnUsage(QStringLiteral("\"%1\" already exists; a new project does not replace it.").arg(out));
}

/// Adds one target per distinct file; a file given again (however spelt) is
/// reported and stays one target.
void AddTargets(TVnV7Project &project, TVnFileSniffer &sniffer, const TVnNewRequest &request,
                const std::optional<TVnNewTemplate> &templ, QTextStream &out, QTextStream &err) {
  std::optional<TVnSnifferInfo> named;
  if (request.Scanner)
    named = NamedScanner(sniffer, *request.Scanner);
  for (const QString &source : request.Sources) {
    CheckInputFile(source, QStringLiteral("source"));
    const QString path = QFileInfo(source).absoluteFilePath();
    const int existing = project.FindTargetFile(path);
    if (existing >= 0) {
      err << "vantria: \"" << source << "\" is the file of target " << existing
          << " already; it stays one target." << Qt::endl;
      continue;
    }
    const TVnSnifferInfo kind = named ? *named : ProposedScanner(sniffer, source);
    if (templ && !TemplateIsFor(*templ, kind.Name))
      throw EVnUsage(
          QStringLiteral("The template \"%1\" is made for the %2 scanner, not for the %3 scanner of \"%4\".")
              .arg(templ->Path, templ->Scanner, kind.Name, source));
    const int index = project.AddTargetFile(path, kind.ClassId);
    if (templ)
      project.SetScannerOptions(templ->Xml);
    // The template's options name no file of ours and no native language:
    // both are set after it.
    TVnTargetInfo info = project.GetTargetInfo(index);
    info.FileName = path;
    info.NativeLanguage = request.Native;
    project.SetTargetInfo(index, info);
    out << "Target " << index << ": " << path << "\n";
  }
}

/// Scans every target; false when a scan failed.
bool ScanAll(TVnV7Project &project, QTextStream &out, QTextStream &err) {
  TVnScanBuildOptions options;
  options.Kind = TVnRunKind::Scan;
  options.AllTargets = true;
  TVnScanBuildRun run(project, options);
  VnCliWaitForRun(run, project, err);
  if (!project.ScanBuildError().isEmpty())
    err << "vantria: " << project.ScanBuildError() << Qt::endl;
  out << VnCliRunOutcome(run) << "\n"
      << QStringLiteral("%1 new, %2 changed, %3 removed, %4 rows scanned\n")
             .arg(run.Counters().New)
             .arg(run.Counters().Changed)
             .arg(run.Counters().Removed)
             .arg(run.Counters().Total);
  return !run.Failed() && !run.Aborted();
}

} // namespace

int VnCliNew(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config) {
  const TVnNewRequest request = ParseNew(args);
  const QString outPath = QFileInfo(request.Out).absoluteFilePath();
  CheckOutFree(request.Out);

  TVnScannerManager scanners;
  scanners.SetFolder(QString());
  std::optional<TVnNewTemplate> templ;
  if (request.Template)
    templ = ReadTemplate(*request.Template, scanners);
  TVnInstalledScanners host(scanners);
  TVnFileSniffer sniffer(scanners);
  TVnV7Project project;
  TVnReportManager reports(&project);
  reports.SetSettings(VnReportSettingsOf(config));
  TVnProjectSettings settings = VnProjectSettingsOf(config);
  settings.CreateBackups = false; // there is no earlier file to keep
  project.SetSettings(settings);
  project.SetScannerHost(&host);
  project.SetReportSink(&reports);

  AddTargets(project, sniffer, request, templ, out, err);
  for (int l = 0; l < request.Languages.size(); ++l)
    project.SetLanguage(l, request.Languages[l]);
  project.Languages().SetItemIndex(0);
  project.Targets().SetItemIndex(0);

  const bool scanned = !request.Scan || ScanAll(project, out, err);
  // Checked again: the file may have appeared while the scan ran.
  CheckOutFree(request.Out);
  project.SaveAs(outPath);
  if (project.FileName() != outPath)
    throw EVnUsage(QStringLiteral("The project \"%1\" could not be written.").arg(request.Out));
  out << "Saved " << outPath << "\n";
  if (reports.HasReport())
    out << "Report: " << reports.LastFile() << "\n";
  return scanned ? ecSuccess : ecCheckFoundErrors;
}
