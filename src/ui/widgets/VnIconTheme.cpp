#include "ui/widgets/VnIconTheme.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Where the desktop keeps icon themes. Some platforms (a virtual screen
// without a desktop) tell Qt none of them.
void SearchTheDesktopsIconFolders() {
  QStringList paths = QIcon::themeSearchPaths();
  QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                  QStandardPaths::LocateDirectory);
  folders.prepend(QDir::homePath() + QStringLiteral("/.icons"));
  for (const QString &folder : folders)
    if (!paths.contains(folder) && QDir(folder).exists())
      paths.append(folder);
  QIcon::setThemeSearchPaths(paths);
}

bool ThemeInstalled(const QString &theme) {
  for (const QString &folder : QIcon::themeSearchPaths())
    if (QDir(folder).exists(theme + QStringLiteral("/index.theme")))
      return true;
  return false;
}

// The theme this program chose, so that a later call may choose again (the
// palette may have turned dark) while a desktop's own choice is kept.
QString &OurChoice() {
  static QString choice;
  return choice;
}

} // namespace

void VnUseIconTheme() {
  SearchTheDesktopsIconFolders();
  const QString fallback = QStringLiteral("Adwaita");
  QIcon::setFallbackThemeName(fallback);
  // "hicolor" is what Qt names when nothing chose a theme: it has no icons of commands.
  const QString current = QIcon::themeName();
  if (!current.isEmpty() && current != QLatin1String("hicolor") && current != OurChoice())
    return;
  // Light icons on a dark window, dark ones on a light window.
  const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
  QString theme = dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
  if (!ThemeInstalled(theme))
    theme = fallback;
  OurChoice() = theme;
  QIcon::setThemeName(theme);
}
