#include "ui/shell/VnShell.h"

#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

bool OpenWithShell(const QString &fileName) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
  QGuiApplication::restoreOverrideCursor();
  return opened;
}

bool VnShowInFolder(const QString &fileName, QDBusConnection bus) {
  const QString service = QStringLiteral("org.freedesktop.FileManager1");
  if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service)) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       service, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toString()} << QString();
    // A file manager that takes long is left to it; one that refuses is not asked again.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ErrorMessage)
      return true;
  }
  return OpenWithShell(QFileInfo(fileName).absolutePath());
}
