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
  return name.endsWith(suffix, Qt::CaseInsensitive) ? name.chopped(suffix.size()).trimmed() : name;
}

bool VnIsTemplateUsable(const QString &scanner, const QStringList &installedBaseNames) {
  const QString wanted = VnTemplateScannerName(scanner);
  if (wanted.isEmpty())
    return false;
  for (const QString &name : installedBaseNames)
    if (name.startsWith(wanted, Qt::CaseInsensitive))
      return true;
  return false;
}
