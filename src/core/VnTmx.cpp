/*
 * Reads and writes TMX translation memories with pugixml. VnTmxRead first checks the encoding
 * named in the first 256 bytes. It then parses with whitespace and the doctype node kept, and
 * rejects an internal DTD subset or any root but tmx. Next it walks the header, units and variants
 * into a TVnTmxDocument, decoding each distinct language code once through a cache shared by the
 * whole read. A segment that holds elements keeps its text without native codes plus its raw inner
 * markup, which VnTmxWrite splices back and VnTmxSegmentWithCodes parses again. Writing rebuilds
 * the whole document and fills in the TMX 1.4 header attributes the document lacks.
 */
#include "core/VnTmx.h"

#include "core/VnSafeFile.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cstring>

namespace {

// The house flags, keeping whitespace between elements too: in a segment, the
// space in "<ph>{0}</ph> <hi>now</hi>" is text. (pugixml lets the "single"
// flag win over the general one, so it must go.)
constexpr unsigned int kTmxParseFlags =
    (VnXmlParseFlags | pugi::parse_ws_pcdata) & ~pugi::parse_ws_pcdata_single;

// Every read failure ends here, so each message names the file and says why it was refused.
[[noreturn]] void TmxFail(const QString &sourceName, const QString &why) {
  throw EVnTmxError(
      QStringLiteral("The file \"%1\" cannot be read as a translation memory: %2").arg(sourceName, why));
}

// Elements of a segment that hold native codes of the original format (tags,
// placeholders): their content is not text to translate or to match.
bool TmxIsNativeCode(const char *name) {
  static const char *const codes[] = {"bpt", "ept", "it", "ph", "ut"};
  for (const char *code : codes)
    if (std::strcmp(name, code) == 0)
      return true;
  return false;
}

struct TTmxRawWriter : pugi::xml_writer {
  // pugixml may call write several times for one print, so appending gathers the whole output in
  // order.
  std::string Out;
  void write(const void *data, size_t size) override { Out.append(static_cast<const char *>(data), size); }
};

// The text of a segment's content, with or without what its native codes hold.
QString TmxSegmentText(pugi::xml_node seg, bool withCodes) {
  QString text;
  VnXmlWalk(
      seg,
      [&](pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata)
          text += VnXmlDecode(node.value());
        else if (node.type() == pugi::node_cdata)
          text += QString::fromUtf8(node.value());
        // Text nodes add their text before this test. The result is false only for a native-code
        // element when codes are left out, so for "<ph>{0}</ph> now" the text is " now" without
        // codes and "{0} now" with them.
        return node == seg || withCodes || (node.type() == pugi::node_element && !TmxIsNativeCode(node.name()));
      },
      [](pugi::xml_node) {});
  return text;
}

// The segment's text, and its stored content when it holds elements.
void TmxReadSegment(pugi::xml_node seg, TVnTmxVariant &variant) {
  // A segment of plain text stores no InlineXml, so writing it back goes through VnXmlSetText.
  bool hasElements = false;
  for (pugi::xml_node child = seg.first_child(); child; child = child.next_sibling())
    hasElements = hasElements || child.type() == pugi::node_element;
  if (!hasElements) {
    variant.Text = VnXmlText(seg);
    return;
  }
  variant.Text = TmxSegmentText(seg, false);
  TTmxRawWriter raw;
  for (pugi::xml_node child = seg.first_child(); child; child = child.next_sibling())
    child.print(raw, "", pugi::format_raw | pugi::format_no_escapes, pugi::encoding_utf8);
  variant.InlineXml = std::move(raw.Out);
}

// The props and notes among an element's children.
void TmxReadProps(pugi::xml_node element, QList<TVnTmxProp> &props) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (std::strcmp(child.name(), "prop") == 0)
      props.append({VnXmlAttr(child, "type"), VnXmlText(child)});
    else if (std::strcmp(child.name(), "note") == 0)
      props.append({QString(), VnXmlText(child)});
  }
}

// A memory has a handful of language codes in a million variants: each is
// decoded once and shared by every variant that writes it alike.
class TTmxLanguageCodes {
public:
  QString Of(const char *stored) {
    // A hit is found through a view of the parser's bytes without copying them. A miss stores a
    // deep copy, because `stored` points into the parsed document.
    const auto found = FCodes.constFind(QByteArray::fromRawData(stored, qsizetype(std::strlen(stored))));
    if (found != FCodes.constEnd())
      return *found;
    // Raw spellings that decode alike, such as " en" and "en", get separate keys but the same
    // trimmed value.
    return *FCodes.insert(QByteArray(stored), VnXmlDecode(stored).trimmed());
  }

private:
  QHash<QByteArray, QString> FCodes;
};

TVnTmxVariant TmxReadVariant(pugi::xml_node tuv, const QString &sourceName, int unitNumber,
                             TTmxLanguageCodes &codes) {
  TVnTmxVariant variant;
  pugi::xml_attribute lang = tuv.attribute("xml:lang");
  if (!lang)
    lang = tuv.attribute("lang"); // TMX 1.1 and older
  variant.Language = lang ? codes.Of(lang.value()) : QString();
  // A missing attribute and one that decodes to blanks both fail, naming the unit by its 1-based
  // position in the body.
  if (variant.Language.isEmpty())
    TmxFail(sourceName,
            QStringLiteral("translation unit %1 has a variant without a language.").arg(unitNumber));
  variant.CreationDate = VnXmlAttr(tuv, "creationdate");
  variant.ChangeDate = VnXmlAttr(tuv, "changedate");
  TmxReadProps(tuv, variant.Props);
  TmxReadSegment(tuv.child("seg"), variant);
  return variant;
}

TVnTmxUnit TmxReadUnit(pugi::xml_node tu, const QString &sourceName, int unitNumber,
                       TTmxLanguageCodes &codes) {
  TVnTmxUnit unit;
  unit.Tuid = VnXmlAttr(tu, "tuid");
  unit.SourceLanguage = VnXmlAttr(tu, "srclang");
  unit.CreationDate = VnXmlAttr(tu, "creationdate");
  unit.ChangeDate = VnXmlAttr(tu, "changedate");
  TmxReadProps(tu, unit.Props);
  // Variants keep document order; the first one without a language aborts the whole read.
  for (pugi::xml_node tuv : tu.children("tuv"))
    unit.Variants.append(TmxReadVariant(tuv, sourceName, unitNumber, codes));
  return unit;
}

// A document type declaration with an internal subset can declare entities
// that this reader never expands; the texts would silently differ from what
// the file means. A bare reference to the TMX DTD is harmless and common.
void TmxCheckDoctype(const pugi::xml_document &doc, const QString &sourceName) {
  // Any '[' in the declaration counts as an internal subset, while <!DOCTYPE tmx SYSTEM
  // "tmx14.dtd"> passes.
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling())
    if (node.type() == pugi::node_doctype && std::strchr(node.value(), '['))
      TmxFail(sourceName,
              QStringLiteral("it carries a document type declaration with its own declarations."));
}

TVnTmxDocument TmxReadDocument(const pugi::xml_document &doc, const QString &sourceName) {
  TmxCheckDoctype(doc, sourceName);
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "tmx") != 0)
    TmxFail(sourceName,
            QStringLiteral("its root element is \"%1\", not \"tmx\".").arg(QString::fromUtf8(root.name())));
  TVnTmxDocument memory;
  // A file without a header yields a null node, so the attribute and prop loops read nothing.
  const pugi::xml_node header = root.child("header");
  // Attributes stay in file order with their names as written, which SourceLanguage,
  // SetHeaderAttribute and the writer all rely on.
  for (pugi::xml_attribute attr = header.first_attribute(); attr; attr = attr.next_attribute())
    memory.HeaderAttributes.append({QString::fromUtf8(attr.name()), VnXmlDecode(attr.value())});
  TmxReadProps(header, memory.HeaderProps);
  // Counts from 1 in body order, the same numbering the error messages show.
  int number = 0;
  TTmxLanguageCodes codes;
  for (pugi::xml_node tu : root.child("body").children("tu"))
    memory.Units.append(TmxReadUnit(tu, sourceName, ++number, codes));
  return memory;
}

// The encoding a byte order mark or the declaration names; empty for none.
QString TmxDeclaredEncoding(const QByteArray &head) {
  if (head.startsWith("\xEF\xBB\xBF"))
    return QStringLiteral("utf-8");
  // UTF-32 LE's mark FF FE 00 00 begins with UTF-16 LE's FF FE, so the four-byte marks must be
  // tested first.
  if (head.startsWith(QByteArray("\xFF\xFE\x00\x00", 4)) ||
      head.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)))
    return QStringLiteral("utf-32");
  if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") ||
      head.startsWith(QByteArray("<\0?\0", 4)) || head.startsWith(QByteArray("\0<\0?", 4)))
    return QStringLiteral("utf-16");
  if (!head.startsWith("<?xml"))
    return {};
  const qsizetype end = head.indexOf("?>");
  static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
  // Only the declaration up to "?>" is searched, or the first 200 bytes when it never closes.
  // Latin-1 maps each byte to one character, which suffices for this ASCII pattern.
  const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(head.left(end < 0 ? 200 : end)));
  // Lowercased so that "UTF-8" matches the list of readable names.
  return match.hasMatch() ? match.captured(1).toLower() : QString();
}

} // namespace

void VnTmxCheckEncoding(const QByteArray &head, const QString &sourceName) {
  const QString encoding = TmxDeclaredEncoding(head);
  // The empty name covers a file with neither mark nor encoding attribute, which XML reads as
  // UTF-8. utf-32 and e.g. "iso-8859-1" are absent, so they fail with "UTF-32" or "ISO-8859-1".
  static const char *const readable[] = {"",         "utf-8",    "utf8",     "utf-16",
                                         "utf-16le", "utf-16be", "us-ascii", "ascii"};
  for (const char *name : readable)
    if (encoding == QLatin1String(name))
      return;
  throw EVnTmxEncodingError(
      QStringLiteral("The file \"%1\" is encoded in %2; translation memories are read in UTF-8 or UTF-16.")
          .arg(sourceName, encoding.toUpper()));
}

TVnTmxDocument VnTmxRead(const QByteArray &bytes, const QString &sourceName) {
  VnTmxCheckEncoding(bytes.left(256), sourceName);
  pugi::xml_document doc;
  // parse_doctype keeps the declaration as a node so TmxCheckDoctype can inspect it. encoding_auto
  // lets pugixml detect UTF-16 from the bytes the check accepted.
  const pugi::xml_parse_result result =
      doc.load_buffer(bytes.constData(), std::size_t(bytes.size()), kTmxParseFlags | pugi::parse_doctype,
                      pugi::encoding_auto);
  if (!result)
    TmxFail(sourceName, QStringLiteral("it is not a valid XML document (%1 at offset %2).")
                            .arg(QString::fromUtf8(result.description()), QString::number(result.offset)));
  return TmxReadDocument(doc, sourceName);
}

TVnTmxDocument VnTmxReadFile(const QString &fileName) {
  const QFileInfo info(fileName);
  // The size is checked before any byte is read. A file of 300 MB is reported as "300 MB". A
  // missing file passes here, and VnReadFile then throws naming it.
  if (info.exists() && info.size() > VnTmxMaxFileSize)
    TmxFail(fileName, QStringLiteral("it is %1 MB large, and memories of more than %2 MB are not read.")
                          .arg(info.size() >> 20)
                          .arg(VnTmxMaxFileSize >> 20));
  return VnTmxRead(VnReadFile(fileName), fileName);
}

QString TVnTmxDocument::SourceLanguage() const {
  // The first srclang attribute wins; without one the result is empty.
  for (const TVnTmxProp &attr : HeaderAttributes)
    if (attr.Type == QLatin1String("srclang"))
      return attr.Value;
  return {};
}

void TVnTmxDocument::SetHeaderAttribute(const QString &name, const QString &value) {
  // An existing attribute is changed in place, keeping its position; only a new name is appended.
  for (TVnTmxProp &attr : HeaderAttributes)
    if (attr.Type == name) {
      attr.Value = value;
      return;
    }
  HeaderAttributes.append({name, value});
}

namespace {

void TmxSetAttrIfAny(pugi::xml_node element, const char *name, const QString &value) {
  // Empty values are left out, so optional attributes are never written empty.
  if (!value.isEmpty())
    VnXmlSetAttr(element, name, value);
}

void TmxWriteProps(pugi::xml_node element, const QList<TVnTmxProp> &props) {
  for (const TVnTmxProp &prop : props) {
    // An empty Type marks a note, mirroring TmxReadProps, so notes and props survive a read and
    // write in their order.
    pugi::xml_node child = element.append_child(prop.Type.isEmpty() ? "note" : "prop");
    if (!prop.Type.isEmpty())
      VnXmlSetAttr(child, "type", prop.Type);
    VnXmlSetText(child, prop.Value);
  }
}

// TMX 1.4 requires these header attributes; a memory made from scratch gets
// them with the values of this program.
void TmxWriteHeader(pugi::xml_node header, const TVnTmxDocument &document) {
  static const char *const required[][2] = {
      {"creationtool", "vantriadesk"}, {"creationtoolversion", "1"}, {"segtype", "sentence"},
      {"o-tmf", "vantriadesk"},        {"adminlang", "en"},          {"srclang", "*all*"},
      {"datatype", "plaintext"},
  };
  // The document's own attributes come first. The defaults below fill only names still missing, so
  // a srclang read from a file is kept.
  for (const TVnTmxProp &attr : document.HeaderAttributes)
    VnXmlSetAttr(header, attr.Type.toUtf8().constData(), attr.Value);
  for (const auto &pair : required)
    if (!header.attribute(pair[0]))
      VnXmlSetAttr(header, pair[0], QString::fromLatin1(pair[1]));
  TmxWriteProps(header, document.HeaderProps);
}

void TmxWriteVariant(pugi::xml_node tu, const TVnTmxVariant &variant) {
  pugi::xml_node tuv = tu.append_child("tuv");
  // Always written, even when empty.
  VnXmlSetAttr(tuv, "xml:lang", variant.Language);
  TmxSetAttrIfAny(tuv, "creationdate", variant.CreationDate);
  TmxSetAttrIfAny(tuv, "changedate", variant.ChangeDate);
  TmxWriteProps(tuv, variant.Props);
  pugi::xml_node seg = tuv.append_child("seg");
  // The stored markup is parsed with the reader's flags and appended as the segment's children. If
  // it does not parse, the plain text is written instead and the codes are lost.
  if (variant.InlineXml.empty() || !seg.append_buffer(variant.InlineXml.data(), variant.InlineXml.size(),
                                                      kTmxParseFlags, pugi::encoding_utf8))
    VnXmlSetText(seg, variant.Text);
}

} // namespace

QString VnTmxSegmentWithCodes(const TVnTmxVariant &variant) {
  if (variant.InlineXml.empty())
    return variant.Text;
  pugi::xml_document seg;
  // parse_fragment is needed because stored content can be several top-level nodes mixed with text
  // rather than one element.
  if (!seg.load_buffer(variant.InlineXml.data(), variant.InlineXml.size(), kTmxParseFlags | pugi::parse_fragment,
                       pugi::encoding_utf8))
    return variant.Text; // never happens: the reader wrote what it had parsed
  // The document node plays the segment here, which TmxSegmentText always enters.
  return TmxSegmentText(seg, true);
}

QByteArray VnTmxWrite(const TVnTmxDocument &document) {
  pugi::xml_document doc;
  pugi::xml_node tmx = doc.append_child("tmx");
  // Always marked 1.4 regardless of the version that was read.
  tmx.append_attribute("version").set_value("1.4");
  TmxWriteHeader(tmx.append_child("header"), document);
  pugi::xml_node body = tmx.append_child("body");
  for (const TVnTmxUnit &unit : document.Units) {
    pugi::xml_node tu = body.append_child("tu");
    TmxSetAttrIfAny(tu, "tuid", unit.Tuid);
    TmxSetAttrIfAny(tu, "srclang", unit.SourceLanguage);
    TmxSetAttrIfAny(tu, "creationdate", unit.CreationDate);
    TmxSetAttrIfAny(tu, "changedate", unit.ChangeDate);
    TmxWriteProps(tu, unit.Props);
    for (const TVnTmxVariant &variant : unit.Variants)
      TmxWriteVariant(tu, variant);
  }
  return VnXmlSerialize(doc);
}

void VnTmxWriteFile(const TVnTmxDocument &document, const QString &fileName) {
  VnWriteFile(fileName, VnTmxWrite(document));
}

QString VnTmxDate(const QDateTime &moment) {
  // Converted to UTC first so that the literal Z suffix is true. The compact form without
  // separators is the one creationdate and changedate take.
  return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}
