/*
 * Lists the localisation templates of a folder. Each "*.scannersettings" file, sorted by name
 * regardless of case, becomes one TVnLocTemplate read from its XML root, and a file that fails to
 * load stays listed with the error as its description.
 */
#include "ui/scanners/VnLocTemplates.h"

#include "ui/help/VnWebAddresses.h"


#include "core/VnError.h"
#include "core/VnFolders.h"
#include "core/VnXml.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

// The template of one file; failures to read it become its description.
TVnLocTemplate ReadLocTemplate(const QFileInfo &file, const QStringList &installedBaseNames) {
  // Usable starts false, so an unreadable file is listed but never usable.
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
  // An empty description falls back to naming the scanner, e.g. scanner "Po" gives "Po scanner; no
  // additional info".
  if (entry.Description.isEmpty())
    entry.Description = QStringLiteral("%1 scanner; no additional info").arg(entry.Scanner);
  entry.Usable = VnIsTemplateUsable(entry.Scanner, installedBaseNames);
  return entry;
}

} // namespace

QString VnLocTemplatesFolder() { return VnUserTemplatesFolder(); }

std::vector<TVnLocTemplate> VnReadLocTemplates(const QString &folder, const QStringList &installedBaseNames) {
  std::vector<TVnLocTemplate> templates;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*.scannersettings")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &file : files)
    if (file.isFile()) // a link to a pipe or device would block or read forever
      templates.push_back(ReadLocTemplate(file, installedBaseNames));
  return templates;
}

// Only the type, caption and text are set; the buttons and help context keep TVnMessage's
// defaults.
TVnMessage VnUnsupportedScannerMessage(const QString &scanner) {
  TVnMessage message;
  message.Type = TVnMsgType::Warning;
  message.Caption = QStringLiteral("Unsupported scanner");
  message.Text = QStringLiteral("You need a %1 scanner plug-in to create a project. "
                                "Please contact our sales team at %2 to obtain it.")
                     .arg(scanner, QLatin1String(kVnSalesContactAddress));
  return message;
}
