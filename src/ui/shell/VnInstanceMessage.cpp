#include "ui/shell/VnInstanceMessage.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

namespace {

// A peer that neither finishes its message nor goes is dropped after this.
constexpr int kPeerTimeoutMs = 5000;
const char kTaken = '1';

} // namespace

QString VnInstanceSocketName() {
  // The runtime folder belongs to the user alone (mode 0700); the socket's
  // own permissions say the same (UserAccessOption).
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty())
    folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("vantriadesk-bookmarks"));
}

QString VnInstanceMessagePath(const QByteArray &message) {
  const qsizetype end = message.indexOf('\0');
  if (end <= 0 || end > TVnInstanceServer::kMaxPathBytes)
    return {};
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = utf8(QByteArrayView(message).first(end));
  return utf8.hasError() ? QString() : path;
}

bool VnHandToRunningInstance(const QString &name, const QString &bookmarkPath, int timeoutMs) {
  const QByteArray path = bookmarkPath.toUtf8();
  if (path.isEmpty() || path.size() > TVnInstanceServer::kMaxPathBytes)
    return false; // it would be ignored: this instance opens the file itself
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs))
    return false;
  socket.write(path + '\0');
  if (!socket.waitForBytesWritten(timeoutMs) || !socket.waitForReadyRead(timeoutMs))
    return false;
  return socket.read(1) == QByteArray(1, kTaken);
}

TVnInstanceServer::TVnInstanceServer(QObject *parent) : QObject(parent), FServer(new QLocalServer(this)) {
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(FServer, &QLocalServer::newConnection, this, &TVnInstanceServer::Accept);
}

TVnInstanceServer::~TVnInstanceServer() = default;

bool TVnInstanceServer::Listen(const QString &name) {
  // Asked first: with private permissions the server is made aside and moved
  // into place, which would silently take the name from a running instance.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(500))
    return false; // another instance serves
  // A socket file left by an instance that ended without removing it.
  QLocalServer::removeServer(name);
  return FServer->listen(name);
}

void TVnInstanceServer::Accept() {
  while (QLocalSocket *socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(*socket); });
    QTimer::singleShot(kPeerTimeoutMs, socket, [socket] { socket->abort(); });
  }
}

void TVnInstanceServer::Read(QLocalSocket &socket) {
  // A message is at most the path and its NUL: without a NUL in that many
  // bytes it is no message of ours and is dropped.
  const QByteArray head = socket.peek(kMaxPathBytes + 1);
  if (!head.contains('\0')) {
    if (head.size() > kMaxPathBytes)
      socket.abort();
    return; // the rest is still coming
  }
  const QString path = VnInstanceMessagePath(head);
  if (path.isEmpty()) {
    socket.abort();
    return;
  }
  socket.write(QByteArray(1, kTaken));
  socket.flush();
  socket.disconnectFromServer();
  // Opening may ask questions in dialogs of their own: not from inside the socket's signal.
  QTimer::singleShot(0, this, [this, path] { emit BookmarkReceived(path); });
}

#include "moc_VnInstanceMessage.cpp"
