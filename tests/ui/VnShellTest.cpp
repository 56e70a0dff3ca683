#include "ui/shell/VnShell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A file manager as the desktop offers one on the session bus: it notes the
// items it is asked to show. It answers from a thread of its own, since the
// program waits for the answer.
class TFileManager : public QDBusVirtualObject {
public:
  QString introspect(const QString &) const override { return {}; }
  bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
    if (message.member() != QLatin1String("ShowItems"))
      return false;
    {
      QMutexLocker lock(&FMutex);
      FShown = message.arguments().value(0).toStringList();
    }
    connection.send(message.createReply());
    return true;
  }
  QStringList Shown() {
    QMutexLocker lock(&FMutex);
    return FShown;
  }

private:
  QMutex FMutex;
  QStringList FShown;
};

TEST(VnShell, ShowInFolderAsksTheFileManagerToSelectTheFile) {
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (daemon.isEmpty())
    GTEST_SKIP() << "dbus-daemon is not installed";
  QTemporaryDir folder;
  QProcess bus;
  bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                     QStringLiteral("--address=unix:dir=") + folder.path()});
  ASSERT_TRUE(bus.waitForReadyRead(5000)) << "the bus did not start";
  const QString address = QString::fromUtf8(bus.readLine()).trimmed();

  QThread thread;
  thread.start();
  TFileManager manager;
  manager.moveToThread(&thread);
  QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
  ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
  ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

  const QString file = folder.filePath(QStringLiteral("p.v7p"));
  QDBusConnection program = QDBusConnection::connectToBus(address, QStringLiteral("program"));
  EXPECT_TRUE(VnShowInFolder(file, program));
  EXPECT_EQ(manager.Shown(), QStringList{QUrl::fromLocalFile(file).toString()});

  service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
  QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
  QDBusConnection::disconnectFromBus(QStringLiteral("program"));
  thread.quit();
  thread.wait();
  bus.kill();
  bus.waitForFinished();
}

} // namespace
