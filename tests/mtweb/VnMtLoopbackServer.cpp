#include "VnMtLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Whether `fd` becomes readable (or closed) within `ms`.
bool VnLoopbackReadable(int fd, int ms) {
  pollfd entry{fd, POLLIN, 0};
  // poll also reports a peer that has hung up as ready, so a closed client counts as readable
  // here. The following recv then returns 0.
  return poll(&entry, 1, ms) > 0;
}

// Reads up to the end of the request head; empty when the client sends
// none within two seconds.
QByteArray VnLoopbackReadHead(int client) {
  QByteArray head;
  char buffer[4096];
  // Reading stops at the blank line that ends the head or at 64 KiB. Any bytes after the blank
  // line that arrive in the same recv stay in head.
  while (!head.contains("\r\n\r\n") && head.size() < 65536) {
    if (!VnLoopbackReadable(client, 2000))
      return {};
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0)
      return {};
    head.append(buffer, got);
  }
  return head;
}

// Waits `ms`, or less when the client hangs up first.
void VnLoopbackWait(int client, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char byte;
  while (std::chrono::steady_clock::now() < end) {
    // MSG_PEEK leaves the byte in the socket. recv returns 0 only when the client has closed, and
    // that ends the wait early; data still being sent does not.
    if (VnLoopbackReadable(client, 20) && recv(client, &byte, 1, MSG_PEEK) <= 0)
      return;
  }
}

void VnLoopbackSendAll(int client, const QByteArray &bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL makes a send to a client that has left fail with an error instead of raising
    // SIGPIPE. The partial reply is then dropped.
    const ssize_t n = send(client, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    sent += n;
  }
}

} // namespace

TVnLoopbackServer::TVnLoopbackServer(THandler handler) : FHandler(std::move(handler)) {
  FListener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // If any step fails, FPort stays 0 and no thread is started. The destructor then only closes a
  // listener that was opened.
  if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      listen(FListener, 16) != 0 ||
      getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
    return;
  FPort = ntohs(address.sin_port);
  FThread = std::thread([this] { Run(); });
}

TVnLoopbackServer::~TVnLoopbackServer() {
  // Run sees the flag within one 50 ms poll when idle. A connection being served, including any
  // reply delay, finishes before the join returns.
  FStop = true;
  if (FThread.joinable())
    FThread.join();
  if (FListener >= 0)
    close(FListener);
}

QString TVnLoopbackServer::Address() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

QList<TVnLoopbackRequest> TVnLoopbackServer::Requests() const {
  std::lock_guard lock(FLock);
  return FRequests;
}

void TVnLoopbackServer::Run() {
  while (!FStop) {
    if (!VnLoopbackReadable(FListener, 50))
      continue;
    const int client = accept(FListener, nullptr, nullptr);
    if (client < 0)
      continue;
    ++FConnections;
    Serve(client);
    close(client);
  }
}

void TVnLoopbackServer::Serve(int client) {
  const QByteArray head = VnLoopbackReadHead(client);
  const qsizetype lineEnd = head.indexOf("\r\n");
  // The request line splits on blanks into method, target and version, so a head whose first line
  // has fewer than three parts is not answered.
  const QList<QByteArray> requestLine = head.left(lineEnd).split(' ');
  if (head.isEmpty() || requestLine.size() < 3)
    return;
  // Headers holds everything after the request line, including the closing blank line.
  TVnLoopbackRequest request{QString::fromUtf8(requestLine.at(1)), head.mid(lineEnd + 2)};
  {
    std::lock_guard lock(FLock);
    FRequests.append(request);
  }
  const TVnLoopbackReply reply = FHandler(request);
  if (reply.DelayMs > 0)
    VnLoopbackWait(client, reply.DelayMs);
  // The reason phrase is always "Answer" whatever the status. Clients are expected to read only
  // the number.
  QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.Status) + " Answer\r\n";
  bytes += "Content-Type: application/json; charset=utf-8\r\nConnection: close\r\n";
  // The reply's extra header lines go in before the blank line that ends the head. Content-Length
  // counts only the body.
  bytes += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n" + reply.Headers + "\r\n";
  VnLoopbackSendAll(client, bytes + reply.Body);
}
