/*
 * Matches the scanner a template names against the base names of the installed plug-ins, ignoring
 * case and a trailing "Scanner".
 */
#include "plugins/VnTemplateScanners.h"

#include "plugins/VnPluginManager.h"

QStringList VnInstalledBaseNames(const TVnPluginManager &manager) {
  QStringList names;
  for (int i = 0; i < manager.Count(); ++i)
    names.append(manager.BaseName(i));
  return names;
}

QString VnTemplateScannerName(const QString &scanner) {
  const QString suffix = QStringLiteral("Scanner");
  const QString name = scanner.trimmed();
  // " POScanner " trims to "POScanner", then loses the suffix and gives "PO". "Scanner" alone
  // gives the empty name.
  return name.endsWith(suffix, Qt::CaseInsensitive) ? name.chopped(suffix.size()).trimmed() : name;
}

int VnTemplateScannerIndex(const QString &scanner, const QStringList &installedBaseNames) {
  const QString wanted = VnTemplateScannerName(scanner);
  if (wanted.isEmpty())
    return -1;
  for (qsizetype i = 0; i < installedBaseNames.size(); ++i)
    if (installedBaseNames[i].startsWith(wanted, Qt::CaseInsensitive))
      return int(i);
  return -1;
}

bool VnIsTemplateUsable(const QString &scanner, const QStringList &installedBaseNames) {
  return VnTemplateScannerIndex(scanner, installedBaseNames) >= 0;
}
