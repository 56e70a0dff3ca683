#pragma once

// Whether an installed scanner can take a localisation template: the
// templates dialog and the command-line tool decide it the same way.

#include <QString>
#include <QStringList>

class TVnPluginManager;

/// The base names of the installed plug-ins of a manager (see BaseName).
QStringList VnInstalledBaseNames(const TVnPluginManager &manager);
/// The scanner a template names, without a trailing "Scanner": templates name
/// it either way ("PO", "POScanner"), while base names never end in it.
QString VnTemplateScannerName(const QString &scanner);
/// The first installed scanner whose base name begins with the template's
/// scanner name (see VnTemplateScannerName), regardless of case; -1 when
/// none does. A template naming no scanner fits none: any scanner's name
/// begins with the empty name, yet none is known to read the template.
int VnTemplateScannerIndex(const QString &scanner, const QStringList &installedBaseNames);
/// True when VnTemplateScannerIndex finds a scanner for the template.
bool VnIsTemplateUsable(const QString &scanner, const QStringList &installedBaseNames);
