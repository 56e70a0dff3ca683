#include "ui/scanners/VnLocTemplates.h"

#include "ui/shell/VnWebAddresses.h"

#include "plugins/VnPluginManager.h"

#include "core/VnError.h"
#include "core/VnFolders.h"
#include "core/VnXml.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

// The template of one file; failures to read it become its description.
TVnLocTemplate ReadLocTemplate(const QFileInfo &file, const QStringList &installedBaseNames) {
  TVnLocTemplate entry{file.fileName(), file.absoluteFilePath(), {}, {}, false};
  pugi::xml_document doc;
  try {
    VnXmlLoadFile(doc, entry.Path);
  } catch (const EVnError &e) {
    entry.Description = e.Message();
    return entry;
  }
  const pugi::xml_node root = doc.document_element();
  entry.Scanner = VnXmlAttr(root, "scanner");
  entry.Description = VnXmlAttr(root, "description");
  if (entry.Description.isEmpty())
    entry.Description = QStringLiteral("%1 scanner; no additional info").arg(entry.Scanner);
  entry.Usable = VnIsTemplateUsable(entry.Scanner, installedBaseNames);
  return entry;
}

} // namespace

QString VnLocTemplatesFolder() { return UserDocumentsFolder() + QStringLiteral("templates/"); }

QStringList VnInstalledBaseNames(const TVnPluginManager &manager) {
  QStringList names;
  for (int i = 0; i < manager.Count(); ++i)
    names.append(manager.BaseName(i));
  return names;
}

int VnTemplateScannerIndex(const QString &scanner, const QStringList &installedBaseNames) {
  QString name = scanner;
  const QLatin1String ending("Scanner");
  if (name.endsWith(ending, Qt::CaseInsensitive))
    name.chop(ending.size());
  if (name.isEmpty())
    return -1;
  for (qsizetype i = 0; i < installedBaseNames.size(); ++i)
    if (installedBaseNames[i].startsWith(name, Qt::CaseInsensitive))
      return int(i);
  return -1;
}

bool VnIsTemplateUsable(const QString &scanner, const QStringList &installedBaseNames) {
  return VnTemplateScannerIndex(scanner, installedBaseNames) >= 0;
}

std::vector<TVnLocTemplate> VnReadLocTemplates(const QString &folder, const QStringList &installedBaseNames) {
  std::vector<TVnLocTemplate> templates;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*.scannersettings")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &file : files)
    if (file.isFile()) // a link to a pipe or device would block or read forever
      templates.push_back(ReadLocTemplate(file, installedBaseNames));
  return templates;
}

TVnMessage VnUnsupportedScannerMessage(const QString &scanner) {
  TVnMessage message;
  message.Type = TVnMsgType::Warning;
  message.Caption = QStringLiteral("Unsupported scanner");
  message.Text = QStringLiteral("You need a %1 scanner plug-in to create a project. "
                                "Please contact our sales team at %2 to obtain it.")
                     .arg(scanner, QLatin1String(kVnSalesContactAddress));
  return message;
}
