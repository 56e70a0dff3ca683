#pragma once

// Localisation templates: "*.scannersettings" files whose root becomes a new
// project's first target options. What the templates dialog lists, without
// widgets.

#include "core/VnMessages.h"

#include <QString>
#include <QStringList>

#include <vector>

class TVnPluginManager;

/// One template file as the dialog lists it.
struct TVnLocTemplate {
  /// The file name without folder, and the full path.
  QString FileName;
  QString Path;
  /// The root's "scanner" attribute: the scanner the template is made for.
  QString Scanner;
  /// The description shown: the root's "description", a stand-in naming the
  /// scanner when that is empty, or why the file cannot be read.
  QString Description;
  /// An installed scanner can take the template.
  bool Usable = false;
};

/// The folder the templates are kept in: "templates/" of the user's documents folder.
QString VnLocTemplatesFolder();
/// The base names of the installed plug-ins of a manager (see BaseName).
QStringList VnInstalledBaseNames(const TVnPluginManager &manager);
/// The first installed scanner whose base name begins with `scanner`
/// without its "Scanner" ending ("PoScanner" and "po" both name "Po"),
/// regardless of case; -1 when none does. A template naming no scanner fits
/// none: any scanner's name begins with the empty name, yet none is known to
/// read the template.
int VnTemplateScannerIndex(const QString &scanner, const QStringList &installedBaseNames);
/// True when VnTemplateScannerIndex finds a scanner for the template.
bool VnIsTemplateUsable(const QString &scanner, const QStringList &installedBaseNames);
/// Every "*.scannersettings" file of `folder`, by file name regardless of case. A file that is
/// not readable XML is listed as unusable, with the reason as its description.
std::vector<TVnLocTemplate> VnReadLocTemplates(const QString &folder, const QStringList &installedBaseNames);
/// The warning shown when the user picks a template no installed scanner can take.
TVnMessage VnUnsupportedScannerMessage(const QString &scanner);
