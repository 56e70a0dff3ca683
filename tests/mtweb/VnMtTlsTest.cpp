// TLS certificates are verified: an https server with a certificate nobody
// vouches for gets no request from the web client. The server is Python's
// own HTTP server behind a throw-away self-signed certificate, started on a
// free loopback port for this test and stopped after it.

#include "VnMtHttp.h"
#include "VnWebTranslator.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char TlsServerScript[] = R"(
import http.server, ssl, sys
class Answer(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b'{"responseData": {"translatedText": "Tiedosto"}}'
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Answer)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

// Stops the server however the test ends.
struct TVnStopProcess {
  QProcess &Process;
  ~TVnStopProcess() {
    Process.kill();
    Process.waitForFinished(5000);
  }
};

TEST(VnMtTls, SelfSignedCertificateIsRefused) {
  if (!QFileInfo::exists("/usr/bin/openssl") || !QFileInfo::exists("/usr/bin/python3"))
    GTEST_SKIP() << "openssl or python3 is not installed";
  QTemporaryDir dir;
  const QString key = dir.filePath("key.pem"), certificate = dir.filePath("cert.pem");
  QProcess openssl;
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start("/usr/bin/openssl",
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                 "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
  ASSERT_TRUE(openssl.waitForFinished(30000));
  ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAll().constData();
  QProcess server;
  server.setStandardErrorFile(QProcess::nullDevice());
  server.start("/usr/bin/python3", {"-c", TlsServerScript, certificate, key});
  TVnStopProcess stop{server};
  ASSERT_TRUE(server.waitForReadyRead(10000));
  const int port = server.readLine().trimmed().toInt();
  ASSERT_GT(port, 0);

  VnMtSetTimeouts(2000, 2000);
  const TVnMtService service{TVnMtServiceKind::Web, QStringLiteral("https://127.0.0.1:%1").arg(port)};
  EXPECT_EQ(TranslateText(service, "en", "fi", "File", "File", std::nullopt), "");
  VnMtSetTimeouts(5000, 15000);
}

} // namespace
