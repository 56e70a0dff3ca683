// vantria translate: batch translation of every row from a TMX memory and
// importers, the project saved with a backup and the counts printed.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "plugins/VnBatchTranslateControlForm.h"
#include "plugins/VnImporterManager.h"
#include "plugins/VnPluginManager.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "project/VnV7Project.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

const char *const kTranslateUsage =
    "translate FILE [--memory FILE.tmx] [--importer PROGID [--importer-config STRING]]... [--lang CODE] [--target N]";
const QString kTmxMemory = QStringLiteral("TmxStore.TM");

/// The class a ProgID names, registering the plug-ins of the manager's folder
/// when it is unknown or its library has moved.
CLSID ClassOfProgId(TVnPluginManager &manager, const QString &progId) {
  CLSID clsid{};
  if (SUCCEEDED(VnCLSIDFromProgID(progId, &clsid)) && IsClassRegistered(VnGuidText(clsid)))
    return clsid;
  for (int i = 0; i < manager.Count(); ++i) {
    try {
      RegisterServer(manager.FilePath(i));
    } catch (const EVnError &) {
      // A broken plug-in beside the one asked for does not matter here.
    }
  }
  if (FAILED(VnCLSIDFromProgID(progId, &clsid)) || !IsClassRegistered(VnGuidText(clsid)))
    throw EVnUsage(QStringLiteral("No installed plug-in serves \"%1\" (plug-ins folder: %2).")
                       .arg(progId, manager.Folder()));
  return clsid;
}

/// Makes the TMX file the live memory, set up for the project's pair.
void OpenMemory(TVnTMManager &memories, const QString &file, const QString &source, const QString &target) {
  // The plug-in takes a missing file for a new memory; here it is a mistake.
  if (!QFileInfo(file).isFile())
    throw EVnUsage(QStringLiteral("The memory \"%1\" does not exist.").arg(file));
  TVnTMConfig &entry = memories.AddConfig();
  entry.ClassId = VnGuidText(ClassOfProgId(memories, kTmxMemory));
  entry.CreateObject();
  const QString path = QFileInfo(file).absoluteFilePath();
  const int setup = entry.Setup(path, source, target, true);
  if (setup < 0)
    throw EVnUsage(QStringLiteral("The memory \"%1\" cannot be used: %2").arg(file, entry.GetText(setup)));
  if (entry.Open() < 0)
    throw EVnUsage(QStringLiteral("The memory \"%1\" cannot be opened.").arg(file));
  memories.SetLiveIndex(memories.ConfigCount() - 1);
}

/// Connects the importers in the order given; one without a configuration
/// is set up with an empty one.
void ConnectImporters(const QStringList &args, TVnImporterManager &importers,
                      const QString &source, const QString &target) {
  // Each --importer-config belongs to the --importer before it.
  QStringList progIds, configurations;
  for (qsizetype i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--importer")) {
      progIds.append(args[++i]);
      configurations.append(QString());
    } else if (args[i] == QLatin1String("--importer-config")) {
      if (progIds.isEmpty())
        throw EVnUsage(QStringLiteral("--importer-config must follow the --importer it configures."));
      configurations.last() = args[++i];
    }
  }
  importers.SetSilent(true);
  for (qsizetype i = 0; i < progIds.size(); ++i) {
    TVnImporterConfig &entry = importers.AddConfig();
    entry.ClassId = VnGuidText(ClassOfProgId(importers, progIds[i]));
    entry.CreateObject();
    const int setup = entry.Setup(configurations[i], source, target, true);
    if (setup != 0)
      throw EVnUsage(QStringLiteral("The importer \"%1\" cannot be used: %2").arg(progIds[i], entry.GetText(setup)));
    importers.SetEnabled(entry, true);
    if (!entry.Enabled)
      throw EVnUsage(QStringLiteral("The importer \"%1\" could not be connected.").arg(progIds[i]));
  }
}

} // namespace

int VnCliTranslate(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config) {
  const TVnCliArgs parsed(args, {},
                          {QStringLiteral("--memory"), QStringLiteral("--importer"),
                           QStringLiteral("--importer-config"), QStringLiteral("--lang"), QStringLiteral("--target")});
  const QString fileName = parsed.Expect(1, kTranslateUsage).first();
  if (!parsed.HasValue(QStringLiteral("--memory")) && !parsed.HasValue(QStringLiteral("--importer")))
    throw EVnUsage(QStringLiteral("Give a memory (--memory FILE.tmx) or an importer (--importer PROGID)."));
  TVnV7Project project;
  project.SetSettings(VnProjectSettingsOf(config));
  VnCliOpen(project, fileName);
  VnCliSelectTarget(parsed, project, true);
  VnCliSelectLanguage(parsed, project);
  const QString source = project.GetProjectNativeLanguage();
  const QString target = project.GetActiveLanguage();
  if (target.isEmpty())
    throw EVnUsage(QStringLiteral("The project \"%1\" has no language to translate into.").arg(project.FileName()));

  TVnTMManager memories;
  memories.SetFolder(QString());
  TVnImporterManager importers;
  importers.SetFolder(QString());
  if (parsed.HasValue(QStringLiteral("--memory")))
    OpenMemory(memories, parsed.Value(QStringLiteral("--memory")), source, target);
  ConnectImporters(args, importers, source, target);

  QList<int> rows;
  rows.reserve(project.RowCount());
  for (int row = 0; row < project.RowCount(); ++row)
    rows.append(row);
  TVnBatchTranslateControlForm batch(project, memories, importers, VnBatchOptionsFrom(config, -1));
  const TVnBatchCounts counts = batch.TranslateRows(rows);
  if (memories.LiveIndex() >= 0)
    memories.Configs(memories.LiveIndex()).Close(0);

  QString backup;
  if (project.Modified())
    backup = VnCliSaveWithBackup(project);
  out << QStringLiteral("%1 rows, %2 asked, %3 with candidates, %4 translated\n")
             .arg(counts.Rows)
             .arg(counts.Asked)
             .arg(counts.Found)
             .arg(counts.Filled);
  if (!backup.isEmpty())
    err << "Saved; the previous file is kept as " << backup << Qt::endl;
  return ecSuccess;
}
