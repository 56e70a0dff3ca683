#pragma once

// The web translation client of the machine-translation importer: one text
// and a language pair become one machine translation through one HTTP GET.
// Two kinds of service speak the same answer (responseData.translatedText):
// a self-hosted translation server (the default, at a local address) and the
// public web service with its fixed request path and list of codes.

#include <QString>

#include <optional>

/// The proxy a request goes through.
struct TProxySettings {
  QString Server;
  int Port = 80;
  bool NeedAuth = false;
  QString User;
  QString Password;
};

/// Which service answers, and where.
enum class TVnMtServiceKind {
  /// A self-hosted translation server: requests to "/translate", the
  /// supported pairs read from its "/listPairs", three-letter codes.
  SelfHosted,
  /// The public web service: its fixed request path and list of codes.
  Web,
};

struct TVnMtService {
  TVnMtServiceKind Kind = TVnMtServiceKind::SelfHosted;
  /// Scheme, host and port ("http://127.0.0.1:2737"); empty: the kind's
  /// default. VANTRIA_MT_ENDPOINT, when set, overrides both.
  QString Endpoint;
};

/// The address requests of `service` go to, after the defaults and the
/// environment have had their say.
QString VnMtEndpoint(const TVnMtService &service);

/// The web service's code for a program language code; empty when the code
/// has none (a three-letter language is never cut to two letters).
QString ServiceCode(const QString &code);

/// The translation of `cleaned` (the text without accelerator marks) from
/// `source` to `target` (program codes), its hotkey repaired after
/// `uncleaned`; empty when the pair is not supported (no request is made),
/// the request fails or the answer cannot be read.
QString TranslateText(const TVnMtService &service, const QString &source, const QString &target,
                      const QString &cleaned, const QString &uncleaned, const std::optional<TProxySettings> &proxy);

/// Whether the service translates a known text.
bool TestConnection(const TVnMtService &service, const std::optional<TProxySettings> &proxy);
