#pragma once

// The options document of one machine-translation importer object: the proxy
// and its credentials, the credential form of the configuration string, the
// display name and which translation service answers. The host keeps it
// between runs as the configuration string (see TImporter::Text(0)).

#include "web/VnWebTranslator.h"

#include <QString>

#include <pugixml.hpp>

#include <optional>

/// The display name of the importer, also accepted as a configuration string.
inline constexpr char16_t kVnMtDisplayName[] = u"Google machine translations";
/// The address the self-hosted kind reaches when its "endpoint" is empty.
inline constexpr char16_t kVnMtSelfHostedDefault[] = u"http://127.0.0.1:2737";

/// Root "options"; each option one child element, created when first written.
/// A missing element reads as empty text or false.
class TGoogleOptions {
public:
  /// The default options: "filename" is the display name, the self-hosted
  /// service at its default address.
  TGoogleOptions();
  TGoogleOptions(const TGoogleOptions &other);
  TGoogleOptions &operator=(const TGoogleOptions &other);

  /// Replaces the options with the document `xml`. Throws EVnXmlError when it
  /// is not XML or its root is not "options"; the options are then unchanged.
  void Load(const QString &xml, const QString &sourceName);
  /// The document as XML text (the configuration string), without a byte order mark.
  QString Xml() const;

  /// A plain element's text.
  QString Text(const char *name) const;
  void SetText(const char *name, const QString &value);
  /// A "True"/"False" element.
  bool Flag(const char *name) const;
  void SetFlag(const char *name, bool value);
  /// An enciphered element's plain text under `keyText`; empty when unreadable.
  QString Enciphered(const char *name, const QString &keyText) const;
  void SetEnciphered(const char *name, const QString &plain, const QString &keyText);

  /// "proxy_port" as a number: 80 when empty or not a number.
  int ProxyPort() const;
  /// The proxy user name and password in plain text ("pconn1" is keyed by
  /// the stored form of "proxy_user").
  QString ProxyUser() const;
  QString ProxyPassword() const;
  /// Stores the user name, then the password keyed by the new stored user name.
  void SetProxyCredentials(const QString &user, const QString &password);
  /// The proxy a request goes through; none unless "need_proxy".
  std::optional<TProxySettings> Proxy() const;

  /// The service from "service" ("selfhosted", the default, or "web") and
  /// "endpoint" (empty: the kind's default).
  TVnMtService Service() const;
  void SetService(const TVnMtService &service);

private:
  pugi::xml_node Root() const;
  pugi::xml_document FDoc;
};
