#pragma once

// One bounded HTTP GET over libcurl for the machine-translation client.

#include "VnWebTranslator.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// The body of a successful (2xx) answer to a GET of `url`; none on any
/// failure: no connection, a time-out, an HTTP error, more than three
/// redirects or one to another scheme, an answer over the size cap. The
/// request goes through `proxy` when given and never through a proxy of the
/// environment; TLS certificates are verified.
std::optional<QByteArray> VnMtHttpGet(const QString &url, const std::optional<TProxySettings> &proxy);

/// The largest answer read, in bytes.
inline constexpr qsizetype VnMtMaxAnswerBytes = 1024 * 1024;

/// Time-outs of the requests in milliseconds (5 s to connect, 15 s in all),
/// shortened by tests that make a server wait.
void VnMtSetTimeouts(int connectMs, int totalMs);
