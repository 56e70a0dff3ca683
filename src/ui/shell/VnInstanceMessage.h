#pragma once

// A second start of the program with a bookmark file hands the file to the
// instance already running, over a local socket private to the user, and
// ends. A message is the file's path as UTF-8 followed by one NUL byte; the
// running instance answers one byte when it took the path.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

/// The socket the running instance listens on: in the user's runtime folder.
QString VnInstanceSocketName();

/// The path a message carries: its bytes up to the NUL that ends it, as
/// UTF-8. Empty (ignored) when the NUL is missing, the path is empty, longer
/// than TVnInstanceServer::kMaxPathBytes or not UTF-8.
QString VnInstanceMessagePath(const QByteArray &message);

/// Hands `bookmarkPath` (made absolute by the caller: the running instance
/// has another working folder) to the instance listening on `name`. True
/// when it answered that it took it; false when none runs or none answered
/// within `timeoutMs`. Blocks meanwhile: call it before the window exists.
bool VnHandToRunningInstance(const QString &name, const QString &bookmarkPath, int timeoutMs = 3000);

/// The running instance's end: listens on a socket that only its user can
/// reach and announces each path another instance hands over.
class TVnInstanceServer : public QObject {
  Q_OBJECT
public:
  /// The most bytes of UTF-8 a path may have; a longer message is ignored.
  static constexpr int kMaxPathBytes = 4096;

  explicit TVnInstanceServer(QObject *parent = nullptr);
  ~TVnInstanceServer() override;

  /// Starts listening on `name`. A name another instance answers on is
  /// left to it (false); a socket file left by an instance that ended
  /// without removing it is replaced.
  bool Listen(const QString &name);

signals:
  /// Another instance asked to show the bookmark file at `path`.
  void BookmarkReceived(const QString &path);

private:
  void Accept();
  void Read(QLocalSocket &socket);

  QLocalServer *FServer; // child
};
