/*
 * Keeps the importer's options in a pugixml document whose root is "options", with each option a
 * child element read and written as text. Typed accessors build on Text and SetText: flags as
 * boolean text, the port as an integer, credentials enciphered, and the service as a kind word
 * plus an endpoint. Copying duplicates the whole document, so two objects never share nodes.
 */
#include "VnGoogleOptions.h"

#include "VnOptionsCipher.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QByteArray>

namespace {

constexpr char kOptionsRoot[] = "options";
constexpr char16_t kServiceWeb[] = u"web";
constexpr char16_t kServiceSelfHosted[] = u"selfhosted";

} // namespace

TGoogleOptions::TGoogleOptions() {
  // The root must exist first, because SetText finds it through document_element.
  FDoc.append_child(kOptionsRoot);
  SetText("filename", QString::fromUtf16(kVnMtDisplayName));
  SetService({});
}

TGoogleOptions::TGoogleOptions(const TGoogleOptions &other) {
  // pugi::xml_document cannot be copied, so copying goes through reset, which copies the other
  // document's whole tree.
  FDoc.reset(other.FDoc);
}

TGoogleOptions &TGoogleOptions::operator=(const TGoogleOptions &other) {
  if (this != &other)
    FDoc.reset(other.FDoc);
  return *this;
}

void TGoogleOptions::Load(const QString &xml, const QString &sourceName) {
  pugi::xml_document loaded;
  VnXmlLoad(loaded, xml.toUtf8(), sourceName);
  // An empty document fails this check too: its document_element is a null node, whose name is
  // empty.
  if (std::string_view(loaded.document_element().name()) != kOptionsRoot)
    throw EVnXmlError(QStringLiteral("%1: the root element is not \"options\"").arg(sourceName));
  FDoc.reset(loaded);
}

QString TGoogleOptions::Xml() const {
  QString text = QString::fromUtf8(VnXmlSerialize(FDoc));
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  return text;
}

pugi::xml_node TGoogleOptions::Root() const {
  return FDoc.document_element();
}

QString TGoogleOptions::Text(const char *name) const {
  return VnXmlText(Root().child(name));
}

void TGoogleOptions::SetText(const char *name, const QString &value) {
  VnXmlSetText(VnXmlEnsureChild(Root(), name), value);
}

bool TGoogleOptions::Flag(const char *name) const {
  // Text that VnXmlParseElementBool rejects, including an empty or missing element, reads as
  // false.
  return VnXmlParseElementBool(Text(name)).value_or(false);
}

void TGoogleOptions::SetFlag(const char *name, bool value) {
  SetText(name, VnXmlBoolText(value));
}

QString TGoogleOptions::Enciphered(const char *name, const QString &keyText) const {
  return VnMtDecipher(Text(name), keyText);
}

void TGoogleOptions::SetEnciphered(const char *name, const QString &plain, const QString &keyText) {
  SetText(name, VnMtEncipher(plain, keyText));
}

int TGoogleOptions::ProxyPort() const {
  return VnXmlParseInt(Text("proxy_port")).value_or(80);
}

QString TGoogleOptions::ProxyUser() const {
  return Enciphered("proxy_user", {});
}

QString TGoogleOptions::ProxyPassword() const {
  return Enciphered("pconn1", Text("proxy_user"));
}

// The password's key is the stored "proxy_user" text that the first line has just written. Storing
// the user alone would leave "pconn1" keyed by the old stored user, and ProxyPassword would then
// decipher it with the wrong key.
void TGoogleOptions::SetProxyCredentials(const QString &user, const QString &password) {
  SetEnciphered("proxy_user", user, {});
  SetEnciphered("pconn1", password, Text("proxy_user"));
}

std::optional<TProxySettings> TGoogleOptions::Proxy() const {
  if (!Flag("need_proxy"))
    return std::nullopt;
  TProxySettings proxy;
  proxy.Server = Text("proxy_server");
  proxy.Port = ProxyPort();
  proxy.NeedAuth = Flag("proxy_need_auth");
  proxy.User = ProxyUser();
  proxy.Password = ProxyPassword();
  return proxy;
}

TVnMtService TGoogleOptions::Service() const {
  TVnMtService service;
  // Any text other than "web", ignoring case and surrounding blanks, gives the self-hosted kind,
  // and so does an empty or missing element.
  service.Kind = Text("service").trimmed().compare(QString::fromUtf16(kServiceWeb), Qt::CaseInsensitive) == 0
                     ? TVnMtServiceKind::Web
                     : TVnMtServiceKind::SelfHosted;
  service.Endpoint = Text("endpoint").trimmed();
  return service;
}

void TGoogleOptions::SetService(const TVnMtService &service) {
  SetText("service",
          QString::fromUtf16(service.Kind == TVnMtServiceKind::Web ? kServiceWeb : kServiceSelfHosted));
  SetText("endpoint", service.Endpoint);
}
