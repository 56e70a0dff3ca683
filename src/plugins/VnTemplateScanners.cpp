#include "plugins/VnTemplateScanners.h"

#include "plugins/VnPluginManager.h"

QStringList VnInstalledBaseNames(const TVnPluginManager &manager) {
  QStringList names;
  for (int i = 0; i < manager.Count(); ++i)
    names.append(manager.BaseName(i));
  return names;
}

bool VnIsTemplateUsable(const QString &scanner, const QStringList &installedBaseNames) {
  if (scanner.isEmpty())
    return false;
  for (const QString &name : installedBaseNames)
    if (name.startsWith(scanner, Qt::CaseInsensitive))
      return true;
  return false;
}
