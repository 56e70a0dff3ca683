/*
 * Implements the importer object that the host sets up with a configuration string and then asks
 * for translations. Setup reads the string as an options file, an XML document, the display name
 * or a "user#payload" credential, may then run the edit function, and stores the result in
 * FOptions only on code 0. Translate copies the options and languages under FLock and calls the
 * translate function outside the lock. It wraps the answer in a "result" document, and Text turns
 * result codes into messages.
 */
#include "VnMtImporter.h"

#include "VnOptionsCipher.h"

#include "core/VnError.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <utility>

namespace {

constexpr char16_t kMtXmlMark[] = u"<?xml";

QString MtDocumentText(const pugi::xml_document &doc) {
  QString text = QString::fromUtf8(VnXmlSerialize(doc));
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  return text;
}

// The payload halves of "user#payload" come enciphered under the user name;
// they are kept enciphered the same way (an unreadable half reads as empty).
void MtStoreCredential(TGoogleOptions &options, const QString &user, const QString &payload) {
  options.SetText("username", user);
  // The key is "username" as read back after it was written, the same text SetEnciphered is given.
  // Example: a 9-character payload splits into halves of 4 and 5 characters.
  const QString key = options.Text("username");
  const qsizetype half = payload.size() / 2;
  options.SetEnciphered("conn1", VnMtDecipher(payload.left(half), key), key);
  options.SetEnciphered("conn2", VnMtDecipher(payload.mid(half), key), key);
}

// Leading and trailing blanks and control characters.
QString MtTrimControls(const QString &text) {
  // Every unit at or below U+0020 counts, so a CR or LF at the end of a pasted string is dropped
  // as well.
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin] <= u' ')
    ++begin;
  while (end > begin && text[end - 1] <= u' ')
    --end;
  return text.mid(begin, end - begin);
}

QString MtResolveOptionsFile(const QString &name) {
  return QFileInfo(name).isAbsolute() ? name : QDir::current().filePath(name);
}

} // namespace

TImporter::TImporter(TVnMtTranslateFn translate, TVnMtEditFn edit)
    : FTranslate(std::move(translate)), FEdit(std::move(edit)) {}

TGoogleOptions TImporter::Options() const {
  // Returns a copy, so callers can use the options without holding FLock.
  std::lock_guard guard(FLock);
  return FOptions;
}

// The options `configuration` gives, built on `options`; the result code.
int TImporter::SetupFrom(const QString &configuration, TGoogleOptions &options) const {
  // The forms are tried in a fixed order: "@file", then any string containing "<?xml", then the
  // display name, then "user#payload". The first match decides, and -2 or -3 report failure.
  if (configuration.startsWith(u'@')) {
    const QString file = MtResolveOptionsFile(configuration.mid(1));
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
      return -2;
    try {
      options.Load(QString::fromUtf8(in.readAll()), file);
    } catch (const EVnXmlError &) {
      return -3;
    }
    return 0;
  }
  if (configuration.contains(QString::fromUtf16(kMtXmlMark))) {
    try {
      options.Load(configuration, QStringLiteral("configuration string"));
    } catch (const EVnXmlError &) {
      return -3;
    }
    return 0;
  }
  // The display name alone leaves `options` as they were passed in.
  if (configuration.compare(QString::fromUtf16(kVnMtDisplayName), Qt::CaseInsensitive) == 0)
    return 0;
  const qsizetype hash = configuration.indexOf(u'#');
  if (hash < 0)
    return -3;
  const QString payload = MtTrimControls(configuration.mid(hash + 1));
  if (payload.isEmpty())
    return -3;
  // The user is the text before the first '#'; any later '#' stays in the payload.
  MtStoreCredential(options, configuration.left(hash), payload);
  return 0;
}

int TImporter::Setup(const QString &configuration, const QString &source, const QString &target,
                     bool silent) {
  // Works on a copy, so a cancelled edit or a failed parse leaves FOptions unchanged. The
  // languages, however, are stored whatever the outcome.
  TGoogleOptions options = Options();
  {
    std::lock_guard guard(FLock);
    FSource = source;
    FTarget = target;
  }
  int result = 0;
  if (configuration.isEmpty()) {
    // Asked silently for nothing, the importer starts from its defaults.
    if (silent)
      options = TGoogleOptions();
    else
      result = FEdit && FEdit(options) ? 0 : -1;
  } else {
    // When not silent, the edit still runs after a -3, and its answer replaces that code, so the
    // user can repair an illegal string.
    result = SetupFrom(configuration, options);
    // A missing file leaves nothing to edit.
    if (!silent && result != -2)
      result = FEdit && FEdit(options) ? 0 : -1;
  }
  if (result == 0) {
    std::lock_guard guard(FLock);
    FOptions = options;
  }
  return result;
}

QString TImporter::Translate(const QString &text) {
  // A disabled importer answers with an empty result document and does not call the translate
  // function.
  if (!FEnabled)
    return VnMtTranslationsDocument(text, {}, {});
  TGoogleOptions options;
  QString source, target;
  {
    std::lock_guard guard(FLock);
    options = FOptions;
    source = FSource;
    target = FTarget;
  }
  // The text is passed twice, once with accelerators removed and once as given. Without a
  // translate function the translation is empty.
  const QString translation = FTranslate ? FTranslate(options.Service(), source, target,
                                                      VnMtRemoveAccelerators(text), text, options.Proxy())
                                         : QString();
  return VnMtTranslationsDocument(text, target, translation);
}

QString TImporter::Text(int code) const {
  switch (code) {
  case 0: return Options().Xml();
  case -1: return QStringLiteral("User pressed cancel");
  case -2: return QStringLiteral("Configuration file not found");
  case -3: return QStringLiteral("Illegal configuration string");
  case -4: return QStringLiteral("Language doesn't supported by Google");
  default: return {};
  }
}

QString VnMtRemoveAccelerators(const QString &text) {
  // Each '&' is dropped unless a blank follows it. After a removal the search resumes at the same
  // index, so "&&x" loses both ampersands while "a & b" keeps its one.
  QString out = text;
  qsizetype from = 0;
  while (out.size() - from > 1) {
    const qsizetype at = out.indexOf(u'&', from);
    if (at < 0)
      break;
    if (at + 1 < out.size() && out[at + 1] == u' ') {
      from = at + 1;
      continue;
    }
    out.remove(at, 1);
    from = at;
  }
  return out;
}

QString VnMtTranslationsDocument(const QString &native, const QString &target, const QString &translation) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("result");
  // With an empty translation the document is only an empty "result" root. Otherwise it holds the
  // native text and one "lang" with the target id and a fixed match of 80.
  if (!translation.isEmpty()) {
    VnXmlSetText(root.append_child("native"), native);
    pugi::xml_node lang = root.append_child("translations").append_child("lang");
    VnXmlSetAttr(lang, "id", target);
    VnXmlSetAttr(lang, "match", u"80");
    VnXmlSetText(lang, translation);
  }
  return MtDocumentText(doc);
}
