#include "VnMtHttp.h"

#include <curl/curl.h>

#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

std::atomic<int> VnMtConnectTimeoutMs{5000};
std::atomic<int> VnMtTotalTimeoutMs{15000};

struct TVnMtCurlDeleter {
  void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

struct TVnMtAnswer {
  QByteArray Body;
  bool TooLarge = false;
};

// Collects the body; returning less than was given makes curl stop with an
// error, which is how an answer over the cap ends the transfer.
size_t VnMtWriteBody(char *data, size_t size, size_t count, void *user) {
  auto *answer = static_cast<TVnMtAnswer *>(user);
  const size_t bytes = size * count;
  if (answer->Body.size() + static_cast<qsizetype>(bytes) > VnMtMaxAnswerBytes) {
    answer->TooLarge = true;
    return 0;
  }
  answer->Body.append(data, static_cast<qsizetype>(bytes));
  return bytes;
}

void VnMtInitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Proxy options. The proxy is always set, to "" for none, so that a proxy
// named by the environment (http_proxy) is never used behind the user's back;
// credentials go in their own options, never into an address where they
// would need escaping and could end up in logs.
void VnMtSetProxy(CURL *curl, const std::optional<TProxySettings> &proxy) {
  if (!proxy || proxy->Server.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    return;
  }
  curl_easy_setopt(curl, CURLOPT_PROXY, proxy->Server.toUtf8().constData());
  curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy->Port));
  if (!proxy->NeedAuth)
    return;
  curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy->User.toUtf8().constData());
  curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy->Password.toUtf8().constData());
}

} // namespace

void VnMtSetTimeouts(int connectMs, int totalMs) {
  VnMtConnectTimeoutMs = connectMs;
  VnMtTotalTimeoutMs = totalMs;
}

std::optional<QByteArray> VnMtHttpGet(const QString &url, const std::optional<TProxySettings> &proxy) {
  const QString scheme = QUrl(url).scheme().toLower();
  if (scheme != u"http" && scheme != u"https")
    return std::nullopt;
  VnMtInitCurl();
  std::unique_ptr<CURL, TVnMtCurlDeleter> curl(curl_easy_init());
  if (!curl)
    return std::nullopt;
  CURL *c = curl.get();
  TVnMtAnswer answer;
  const QByteArray address = url.toUtf8();
  const QByteArray sameScheme = scheme.toLatin1();
  curl_easy_setopt(c, CURLOPT_URL, address.constData());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(VnMtConnectTimeoutMs.load()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(VnMtTotalTimeoutMs.load()));
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect keeps the scheme: an https request never falls back to http,
  // and an http one is not sent on to another server's https.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, sameScheme.constData());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, VnMtWriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  VnMtSetProxy(c, proxy);
  if (curl_easy_perform(c) != CURLE_OK || answer.TooLarge)
    return std::nullopt;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299)
    return std::nullopt;
  return answer.Body;
}
