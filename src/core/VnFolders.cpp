/*
 * Computes the program's folders, each ending in a slash, from environment variables, Qt's
 * standard locations or the program's own folder, and seeds the user's documents folder with the
 * shipped templates and demo projects.
 */
#include "core/VnFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString WithSlash(QString path) {
  // Appending only when missing keeps a path given with a trailing slash from gaining a second
  // one.
  if (!path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}

/// $`variable` when set, else `installed` (relative to the program's folder)
/// when that exists, else the folder of a build tree.
QString ProgramFolder(const char *variable, const char *installed, const char *buildTree) {
  const QString env = qEnvironmentVariable(variable);
  if (!env.isEmpty())
    return WithSlash(env);
  // applicationDirPath needs an application object; without one, the build-tree folder is used.
  if (QCoreApplication::instance()) {
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(installed);
    // cleanPath folds the "..", so for a program in /opt/vn/bin the result is
    // /opt/vn/share/vantria/.
    if (QDir(path).exists())
      return WithSlash(QDir::cleanPath(path));
  }
  return WithSlash(QString::fromUtf8(buildTree));
}

} // namespace

QString UserDocumentsFolder() {
  const QString env = qEnvironmentVariable("VANTRIA_DOCUMENTS");
  if (!env.isEmpty())
    return WithSlash(env);
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                   QStringLiteral("/Vantria"));
}

QString SharedApplicationFolder() {
  return ProgramFolder("VANTRIA_DATA", "../share/vantria", VN_SOURCE_DATA_DIR);
}

QString VnWritableSharedDataFolder() {
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString VnPluginsFolder() {
  return ProgramFolder("VANTRIA_PLUGINS", "../lib/vantria/plugins", VN_BUILD_PLUGINS_DIR);
}

QString VnDemoProjectsFolder() {
  return UserDocumentsFolder() + QStringLiteral("Demo/");
}

QString VnUserTemplatesFolder() { return UserDocumentsFolder() + QStringLiteral("templates/"); }

void VnEnsureUserTemplates() {
  const QDir source(SharedApplicationFolder() + QStringLiteral("templates"));
  const QString target = VnUserTemplatesFolder();
  if (!source.exists() || !QDir().mkpath(target))
    return;
  // Only plain files are copied, not subfolders, and each missing one separately, so a template
  // shipped later still reaches a user who already has others.
  for (const QFileInfo &file : source.entryInfoList(QDir::Files))
    if (!QFileInfo::exists(target + file.fileName()))
      QFile::copy(file.absoluteFilePath(), target + file.fileName());
}

void VnEnsureDemoProjects() {
  const QDir source(SharedApplicationFolder() + QStringLiteral("demo"));
  const QString target = VnDemoProjectsFolder();
  // The target is tested before mkpath creates it, so demos are copied only into a folder that did
  // not exist; a user who deletes the folder gets fresh copies on the next call.
  if (!source.exists() || QDir(target).exists() || !QDir().mkpath(target))
    return;
  for (const QFileInfo &file : source.entryInfoList(QDir::Files))
    QFile::copy(file.absoluteFilePath(), target + file.fileName());
}
