#pragma once

// A small HTTP server on 127.0.0.1 for the web client's tests: it answers
// one connection at a time on its own thread with whatever the test's
// handler says, and records what it was asked.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

/// What the server was asked.
struct TVnLoopbackRequest {
  /// The request target as sent ("/translate?q=..." or, through a proxy, an
  /// absolute address).
  QString Target;
  /// The header lines, as sent.
  QByteArray Headers;
};

/// How the server answers.
struct TVnLoopbackReply {
  int Status = 200;
  QByteArray Body;
  /// Extra header lines, each ending in "\r\n" ("Location: ...\r\n").
  QByteArray Headers;
  /// Waits this long before answering (ends early when the client leaves).
  int DelayMs = 0;
};

class TVnLoopbackServer {
public:
  using THandler = std::function<TVnLoopbackReply(const TVnLoopbackRequest &)>;

  /// Listens on a free port of 127.0.0.1; Port() is 0 when that failed.
  explicit TVnLoopbackServer(THandler handler);
  /// Stops the thread (within a fraction of a second) and closes the port.
  ~TVnLoopbackServer();
  TVnLoopbackServer(const TVnLoopbackServer &) = delete;
  TVnLoopbackServer &operator=(const TVnLoopbackServer &) = delete;

  int Port() const { return FPort; }
  /// "http://127.0.0.1:PORT".
  QString Address() const;
  /// Connections accepted so far.
  int Connections() const { return FConnections; }
  /// The requests read so far, oldest first.
  QList<TVnLoopbackRequest> Requests() const;

private:
  void Run();
  void Serve(int client);

  THandler FHandler;
  int FListener = -1; // owned
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::atomic<int> FConnections{0};
  mutable std::mutex FLock;
  QList<TVnLoopbackRequest> FRequests;
  std::thread FThread;
};
