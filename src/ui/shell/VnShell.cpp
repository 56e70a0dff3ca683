/*
 * Opens files and folders with the desktop's default handler, and shows a file selected in its
 * folder through the freedesktop FileManager1 service on D-Bus. VnShowInFolder first asks the bus
 * whether a file manager runs or can be started. When none can, it falls back to OpenWithShell on
 * the folder. Otherwise it sends ShowItems without waiting, and a watcher reopens the folder
 * through OpenWithShell only if the call comes back as an error.
 */
#include "ui/shell/VnShell.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {

const QString kFileManager = QStringLiteral("org.freedesktop.FileManager1");

// A file manager that runs, or that the bus starts when asked.
bool FileManagerOn(const QDBusConnection &bus) {
  // A bus that is not connected has no interface to ask, so the check stops there and reports no
  // file manager.
  const QDBusConnectionInterface *names = bus.isConnected() ? bus.interface() : nullptr;
  if (!names)
    return false;
  if (names->isServiceRegistered(kFileManager))
    return true;
  // A service the bus can start on demand counts as available; an invalid reply counts as not
  // startable.
  const QDBusReply<QStringList> startable = names->activatableServiceNames();
  return startable.isValid() && startable.value().contains(kFileManager);
}

} // namespace

bool OpenWithShell(const QString &fileName) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
  QGuiApplication::restoreOverrideCursor();
  return opened;
}

bool VnShowInFolder(const QString &fileName) { return VnShowInFolder(fileName, QDBusConnection::sessionBus()); }

bool VnShowInFolder(const QString &fileName, const QDBusConnection &bus) {
  const QFileInfo file(fileName);
  const QString folder = file.absolutePath();
  if (!FileManagerOn(bus))
    return OpenWithShell(folder);
  QDBusMessage call = QDBusMessage::createMethodCall(kFileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                                                     kFileManager, QStringLiteral("ShowItems"));
  // ShowItems takes a list of URIs and a startup id: the file's absolute path becomes one fully
  // encoded file URL, and the startup id is left empty.
  call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
  // Not waited for: a file manager that starts slowly still shows the file,
  // and only one that says it cannot leaves the folder to the desktop.
  auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
  // The folder is captured by value because VnShowInFolder has returned long before the answer
  // comes; the watcher deletes itself after it has handled the answer.
  QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [folder](QDBusPendingCallWatcher *watcher) {
    if (watcher->isError())
      OpenWithShell(folder);
    watcher->deleteLater();
  });
  // True here means only that the request was sent, not that the file manager has shown the file.
  return true;
}
