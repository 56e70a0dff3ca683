#pragma once

// A real self-hosted translation server for tests: Apertium APy with its
// English-Spanish pair, started on a free loopback port in a process group of
// its own (so that stopping it stops the translation pipelines it starts) and
// stopped when the object goes.

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

class TVnApertiumServer {
public:
  static constexpr char Binary[] = "/usr/bin/apertium-apy";
  static constexpr char Modes[] = "/usr/share/apertium/modes";

  /// Whether the server and its English-Spanish pair are installed.
  static bool Installed() {
    return QFileInfo::exists(QLatin1String(Binary)) && QFileInfo::exists(QStringLiteral("%1/eng-spa.mode").arg(Modes));
  }

  /// Starts the server and waits, a minute at the most, until `ready`
  /// answers true for its address; false when it never did.
  bool Start(const std::function<bool(const QString &endpoint)> &ready) {
    FEndpoint = QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort());
    FProcess = std::make_unique<QProcess>();
    FProcess->setChildProcessModifier([] { setsid(); });
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess->setStandardOutputFile(QProcess::nullDevice());
    FProcess->start(QLatin1String(Binary), {QStringLiteral("-p"), FEndpoint.section(u':', 2), QLatin1String(Modes)});
    if (!FProcess->waitForStarted(10000))
      return false;
    // The server reads its modes first; it is ready once it translates.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && Running()) {
      if (ready(FEndpoint))
        return true;
      QThread::msleep(250);
    }
    return false;
  }

  ~TVnApertiumServer() {
    if (!FProcess)
      return;
    if (FProcess->processId() > 0)
      kill(-static_cast<pid_t>(FProcess->processId()), SIGTERM);
    if (!FProcess->waitForFinished(5000)) {
      FProcess->kill();
      FProcess->waitForFinished(5000);
    }
  }

  const QString &Endpoint() const { return FEndpoint; }
  bool Running() const { return FProcess && FProcess->state() == QProcess::Running; }

private:
  // A port nobody listens on now.
  static int FreeLoopbackPort() {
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

  std::unique_ptr<QProcess> FProcess;
  QString FEndpoint;
};
