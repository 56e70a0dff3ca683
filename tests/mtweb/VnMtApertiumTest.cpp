// The web client against a real self-hosted translation server (Apertium
// APy with its English-Spanish pair), started on a free loopback port for
// these tests and stopped after them. Skipped when it is not installed.

#include "VnWebTranslator.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char ApyBinary[] = "/usr/bin/apertium-apy";
constexpr char ApyModes[] = "/usr/share/apertium/modes";

// A port nobody listens on now.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

class VnMtApertiumTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!QFileInfo::exists(ApyBinary) || !QFileInfo::exists(QStringLiteral("%1/eng-spa.mode").arg(ApyModes)))
      return;
    qunsetenv("VANTRIA_MT_ENDPOINT");
    Service = {TVnMtServiceKind::SelfHosted, QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort())};
    Server = new QProcess;
    // Its own process group, so that stopping it also stops the translation
    // pipelines it starts.
    Server->setChildProcessModifier([] { setsid(); });
    Server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Server->setStandardOutputFile(QProcess::nullDevice());
    Server->start(ApyBinary, {"-p", Service.Endpoint.section(u':', 2), ApyModes});
    Server->waitForStarted(10000);
    // The server reads its modes first; the test answers once it translates.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && Server->state() != QProcess::NotRunning && !TestConnection(Service, {}))
      QThread::msleep(250);
  }

  static void TearDownTestSuite() {
    if (!Server)
      return;
    if (Server->processId() > 0)
      kill(-static_cast<pid_t>(Server->processId()), SIGTERM);
    if (!Server->waitForFinished(5000))
      Server->kill(), Server->waitForFinished(5000);
    delete Server;
    Server = nullptr;
  }

  void SetUp() override {
    if (!Server)
      GTEST_SKIP() << "apertium-apy and apertium-eng-spa are not installed";
    ASSERT_EQ(Server->state(), QProcess::Running) << "the translation server ended";
  }

  static inline QProcess *Server = nullptr; // owned
  static inline TVnMtService Service;
};

TEST_F(VnMtApertiumTest, TranslatesKeepingSpecifiersApostrophesAndHotkeys) {
  EXPECT_TRUE(TestConnection(Service, {}));
  const struct {
    QString Cleaned, Uncleaned;
    QStringList Kept;
  } cases[] = {
      {"Delete %d files?", "Delete %d files?", {"%d"}},
      {"The file's name is %s and its size is %-8.2f",
       "The file's name is %s and its size is %-8.2f",
       {"'", "%s", "%-8.2f"}},
      {"Save the file", "&Save the file", {"&"}},
      {"Open the %s file", "&Open the %s file", {"%s", "&"}},
  };
  for (const auto &c : cases) {
    const QString translation = TranslateText(Service, "en_US", "es_ES", c.Cleaned, c.Uncleaned, {});
    ASSERT_FALSE(translation.isEmpty()) << qPrintable(c.Cleaned);
    EXPECT_NE(translation, c.Cleaned);
    EXPECT_NE(translation, c.Uncleaned);
    for (const QString &kept : c.Kept)
      EXPECT_EQ(translation.count(kept), c.Uncleaned.count(kept))
          << qPrintable(translation) << " " << qPrintable(kept);
    EXPECT_FALSE(translation.contains(u'*')) << qPrintable(translation);
    std::cout << qPrintable(c.Uncleaned) << " -> " << qPrintable(translation) << "\n";
  }
  // Not a pair of this server: nothing, without waiting for anything.
  EXPECT_EQ(TranslateText(Service, "en", "fi", "Delete the file", "Delete the file", {}), "");
}

} // namespace
