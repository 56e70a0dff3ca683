#include "ui/shell/VnShell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A file manager as the desktop offers one on the session bus: it notes the
// items it is asked to show.
class TFileManager : public QDBusVirtualObject {
public:
  QString introspect(const QString &) const override { return {}; }
  bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
    if (message.member() != QLatin1String("ShowItems"))
      return false;
    Shown = message.arguments().value(0).toStringList();
    connection.send(message.createReply());
    return true;
  }
  QStringList Shown;
};

// A session bus of the test's own, with two connections to it: the file
// manager's and the program's.
class VnShellBus : public ::testing::Test {
protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
      GTEST_SKIP() << "dbus-daemon is not installed";
    FBus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--address=unix:dir=") + FFolder.path()});
    ASSERT_TRUE(FBus.waitForReadyRead(5000)) << "the bus did not start";
    const QString address = QString::fromUtf8(FBus.readLine()).trimmed();
    FService = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
    FProgram = QDBusConnection::connectToBus(address, QStringLiteral("program"));
    ASSERT_TRUE(FService.isConnected() && FProgram.isConnected());
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    FBus.kill();
    FBus.waitForFinished();
  }

  QTemporaryDir FFolder;
  QProcess FBus;
  QDBusConnection FService{QString()};
  QDBusConnection FProgram{QString()};
};

TEST_F(VnShellBus, ShowInFolderAsksTheFileManagerToSelectTheFile) {
  TFileManager manager;
  ASSERT_TRUE(FService.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
  ASSERT_TRUE(FService.registerService(QStringLiteral("org.freedesktop.FileManager1")));
  // A name with a space, as project folders often have: the file manager takes URIs.
  const QString file = FFolder.filePath(QStringLiteral("my project.v7p"));
  EXPECT_TRUE(VnShowInFolder(file, FProgram));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.Shown.isEmpty(); }, 5000));
  EXPECT_EQ(manager.Shown, QStringList{QStringLiteral("file://") + FFolder.path() + QStringLiteral("/my%20project.v7p")});
  FService.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
}

} // namespace
