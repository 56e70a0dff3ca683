#include "quality/VnReportRender.h"

#include "core/VnError.h"
#include "core/VnSafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace {

// The processor reads report files and styles from memory, so libxml2 never
// opens a file or address itself. No entity is substituted, no DTD loaded, and
// CDATA arrives as plain text, as XSLT sees it.
constexpr int kStyleParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
// A report's elements hold either text or elements, never both with blanks
// between them that mean anything: dropping the indentation between elements
// saves a third of the time a large report takes. A value that is only
// blanks is the element's sole content and stays.
constexpr int kReportParseOptions = kStyleParseOptions | XML_PARSE_NOBLANKS;

// A report of 100,000 events is about 40 MB; anything far beyond what the
// program writes is refused before it is read into memory.
constexpr qint64 kMaxFileBytes = qint64(256) << 20;
constexpr qint64 kReadChunk = qint64(1) << 20;

// Error texts that reach the user stay readable.
constexpr qsizetype kMaxReasonLength = 2000;
constexpr qsizetype kSourceExcerptBytes = 160;

template <auto Free> struct TVnFree {
  template <typename T> void operator()(T *pointer) const { Free(pointer); }
};
using TVnDoc = std::unique_ptr<xmlDoc, TVnFree<xmlFreeDoc>>;
using TVnParser = std::unique_ptr<xmlParserCtxt, TVnFree<xmlFreeParserCtxt>>;
using TVnStyle = std::unique_ptr<xsltStylesheet, TVnFree<xsltFreeStylesheet>>;
using TVnSecurity = std::unique_ptr<xsltSecurityPrefs, TVnFree<xsltFreeSecurityPrefs>>;
using TVnTransform = std::unique_ptr<xsltTransformContext, TVnFree<xsltFreeTransformContext>>;
using TVnOutput = std::unique_ptr<xmlOutputBuffer, TVnFree<xmlOutputBufferClose>>;
// xmlFree is a variable (the allocator libxml2 was given), not a function.
struct TVnXmlFree {
  void operator()(xmlChar *text) const { xmlFree(text); }
};
using TVnXmlText = std::unique_ptr<xmlChar, TVnXmlFree>;

/// Where a document went wrong, as the parser message names it.
struct TVnFault {
  int Line = 0;
  int Column = 0;
  QString Reason;

  bool IsSet() const { return !Reason.isEmpty(); }
};

/// What the render on this thread collects: the first parser fault and the
/// messages libxslt reports through its process-wide callback.
struct TVnRenderState {
  TVnFault Parse;
  QString Messages;
  QString StyleFolder; // canonical; the only folder style modules may come from
};

thread_local TVnRenderState *tState = nullptr;

void AppendMessage(const QString &text) {
  if (!tState || tState->Messages.size() >= kMaxReasonLength)
    return;
  tState->Messages += text.left(kMaxReasonLength - tState->Messages.size());
}

QString Vformat(const char *format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size <= 0)
    return {};
  std::vector<char> buffer(std::size_t(size) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return QString::fromUtf8(buffer.data(), size);
}

// libxslt and libxml2 report through printf-like callbacks in C frames: no
// exception may leave them.
void CollectMessage(void *, const char *format, ...) {
  try {
    va_list args;
    va_start(args, format);
    const QString text = Vformat(format, args);
    va_end(args);
    AppendMessage(text);
  } catch (...) {
  }
}

void CollectStructuredError(void *, xmlErrorPtr error) {
  if (!error || error->level < XML_ERR_ERROR || !error->message)
    return;
  try {
    AppendMessage(QString::fromUtf8(error->message));
  } catch (...) {
  }
}

void OnParseError(void *, xmlErrorPtr error) {
  if (!tState || !error || error->level < XML_ERR_ERROR || tState->Parse.IsSet())
    return;
  try {
    QString reason = QString::fromUtf8(error->message ? error->message : "unknown error").trimmed();
    if (reason.isEmpty())
      reason = QStringLiteral("unknown error");
    tState->Parse = {error->line, error->int2, reason.left(kMaxReasonLength)};
  } catch (...) {
  }
}

// Neither reports nor styles need a document type declaration; refusing it
// before its internal subset is read rules out every entity trick, from
// external files to exponential expansion.
void OnDoctype(void *context, const xmlChar *, const xmlChar *, const xmlChar *) {
  auto *parser = static_cast<xmlParserCtxtPtr>(context);
  if (tState && !tState->Parse.IsSet())
    tState->Parse = {xmlSAX2GetLineNumber(parser), xmlSAX2GetColumnNumber(parser),
                     QStringLiteral("A document type declaration is not allowed here.")};
  xmlStopParser(parser);
}

xmlParserInputPtr RefuseExternalEntity(const char *url, const char *, xmlParserCtxtPtr) {
  CollectMessage(nullptr, "Loading \"%s\" is not allowed.\n", url ? url : "");
  return nullptr;
}

/// Parses `bytes` as a document named `url` with libxml2's `options`; nullptr and the fault in the
/// render state when it is not well-formed. `dict`, when given, is shared with
/// the document, as libxslt wants for the modules of one style.
xmlDocPtr ParseXml(const QByteArray &bytes, const QString &url, xmlDictPtr dict, int options) {
  VnAssert(tState != nullptr, "ParseXml runs inside a render");
  tState->Parse = {};
  TVnParser parser(xmlNewParserCtxt());
  if (!parser)
    throw std::bad_alloc();
  if (dict) {
    xmlDictFree(parser->dict);
    parser->dict = dict;
    xmlDictReference(dict);
  }
  parser->sax->serror = OnParseError;
  parser->sax->internalSubset = OnDoctype;
  // The document's address is a URI: a path with "#", "?" or "%" in it must
  // not read as one with a fragment, a query or an escape.
  const QByteArray address = url.isEmpty() ? QByteArray() : QUrl::fromLocalFile(url).toEncoded();
  TVnDoc doc(xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()),
                               address.isEmpty() ? nullptr : address.constData(), nullptr, options));
  // A limit or an allocation failure inside the parser can end it with an
  // error and still hand back the document read so far: any error refuses
  // the whole document.
  if (tState->Parse.IsSet() || !parser->wellFormed || !doc) {
    if (!tState->Parse.IsSet())
      tState->Parse = {parser->input ? parser->input->line : 0, parser->input ? parser->input->col : 0,
                       QStringLiteral("The document is not well-formed.")};
    return nullptr;
  }
  return doc.release();
}

/// The local path of a URI libxslt built for a style module; empty when it
/// names anything but a local file.
QString LocalPath(const xmlChar *uri) {
  const QUrl url = QUrl::fromEncoded(QByteArray(reinterpret_cast<const char *>(uri)), QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty() || url.hasQuery() || url.hasFragment())
    return {};
  return url.toLocalFile();
}

/// A file's bytes, or why they could not be read.
struct TVnFileBytes {
  std::optional<QByteArray> Bytes;
  QString Error;
  bool TooLarge = false;
};

/// The bytes of a file, at most kMaxFileBytes. Pipes and devices are read
/// with the same bound, so that no file makes the program read forever.
TVnFileBytes ReadBounded(const QString &fileName) {
  TVnFileBytes read;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    read.Error = file.errorString();
    return read;
  }
  const auto tooLarge = [&] {
    read.Error = QStringLiteral("The file is larger than %1 MB.").arg(kMaxFileBytes >> 20);
    read.TooLarge = true;
    return read;
  };
  if (!file.isSequential() && file.size() > kMaxFileBytes)
    return tooLarge();
  QByteArray bytes;
  if (!file.isSequential())
    bytes.reserve(file.size());
  for (;;) {
    const QByteArray chunk = file.read(kReadChunk);
    if (chunk.isEmpty())
      break;
    if (bytes.size() + chunk.size() > kMaxFileBytes)
      return tooLarge();
    bytes += chunk;
  }
  if (file.error() != QFileDevice::NoError) {
    read.Error = file.errorString();
    return read;
  }
  read.Bytes = std::move(bytes);
  return read;
}

// Style modules (xsl:include, xsl:import) come only from the folder of the
// template being compiled, parsed as the template is; document() and every
// other load are refused, whatever the security preferences say.
xmlDocPtr LoadStyleModule(const xmlChar *uri, xmlDictPtr dict, int, void *, xsltLoadType type) {
  try {
    const QString path = LocalPath(uri);
    const QFileInfo info(path);
    if (type != XSLT_LOAD_STYLESHEET || !tState || path.isEmpty() || !info.isFile() ||
        info.canonicalPath() != tState->StyleFolder) {
      AppendMessage(
          QStringLiteral("Loading \"%1\" is not allowed: a style may include only styles of its own "
                         "folder, and reads no other file.\n")
              .arg(QString::fromUtf8(reinterpret_cast<const char *>(uri))));
      return nullptr;
    }
    const TVnFileBytes read = ReadBounded(path);
    if (!read.Bytes) {
      AppendMessage(QStringLiteral("Cannot read \"%1\": %2\n").arg(path, read.Error));
      return nullptr;
    }
    xmlDocPtr doc = ParseXml(*read.Bytes, path, dict, kStyleParseOptions);
    if (!doc)
      AppendMessage(QStringLiteral("%1:%2:%3: %4\n")
                        .arg(path, QString::number(tState->Parse.Line), QString::number(tState->Parse.Column),
                             tState->Parse.Reason));
    return doc;
  } catch (...) {
    return nullptr;
  }
}

void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xsltInit();
    // Process-wide hooks: the messages go to the render of the calling
    // thread; the loaders refuse what a report style must not read.
    xsltSetGenericErrorFunc(nullptr, CollectMessage);
    xsltSetLoaderFunc(LoadStyleModule);
    xmlSetExternalEntityLoader(RefuseExternalEntity);
  });
}

/// Installs the render state and this thread's libxml2 error handlers for
/// the lifetime of one render, restoring what was there before.
class TVnRenderScope {
public:
  explicit TVnRenderScope(TVnRenderState &state)
      : FOuter(tState), FGeneric(xmlGenericError), FGenericContext(xmlGenericErrorContext),
        FStructured(xmlStructuredError), FStructuredContext(xmlStructuredErrorContext) {
    tState = &state;
    xmlSetGenericErrorFunc(nullptr, CollectMessage);
    xmlSetStructuredErrorFunc(nullptr, CollectStructuredError);
  }
  ~TVnRenderScope() {
    xmlSetStructuredErrorFunc(FStructuredContext, FStructured);
    xmlSetGenericErrorFunc(FGenericContext, FGeneric);
    tState = FOuter;
  }
  TVnRenderScope(const TVnRenderScope &) = delete;
  TVnRenderScope &operator=(const TVnRenderScope &) = delete;

private:
  TVnRenderState *FOuter;
  xmlGenericErrorFunc FGeneric;
  void *FGenericContext;
  xmlStructuredErrorFunc FStructured;
  void *FStructuredContext;
};

/// The text around `column` on line `line` of `bytes`, for the error message:
/// enough to recognise the place, never a whole huge line.
QString SourceExcerpt(const QByteArray &bytes, int line, int column) {
  if (line <= 0)
    return {};
  qsizetype start = 0;
  for (int current = 1; current < line; ++current) {
    start = bytes.indexOf('\n', start);
    if (start < 0)
      return {};
    ++start;
  }
  qsizetype end = bytes.indexOf('\n', start);
  if (end < 0)
    end = bytes.size();
  qsizetype from = start;
  if (column > kSourceExcerptBytes / 2)
    from = qMin(end, start + column - 1 - kSourceExcerptBytes / 2);
  const qsizetype to = qMin(end, from + kSourceExcerptBytes);
  QString excerpt = QString::fromUtf8(bytes.mid(from, to - from));
  for (QChar &c : excerpt)
    if (c.unicode() < 0x20)
      c = QLatin1Char(' ');
  excerpt = excerpt.trimmed();
  if (excerpt.isEmpty())
    return {};
  return (from > start ? QStringLiteral("…") : QString()) + excerpt +
         (to < end ? QStringLiteral("…") : QString());
}

[[noreturn]] void FailParse(int line, int column, const QString &reason, const QString &source) {
  // One multi-argument arg(): a "%1" inside the reason or source stays text.
  throw EVnError(QStringLiteral("MS XML parser found error at position %1, %2: %3%4")
                     .arg(QString::number(line), QString::number(column), reason,
                          source.isEmpty() ? QString() : QLatin1Char('\n') + source));
}

[[noreturn]] void FailDocument(const TVnFault &fault, const QByteArray &bytes) {
  FailParse(fault.Line, fault.Column, fault.Reason, SourceExcerpt(bytes, fault.Line, fault.Column));
}

/// A report or template's bytes. A file too large to be a report is a
/// document fault (position 0, 0: the file as a whole); a file that cannot be
/// read at all raises the house file error.
QByteArray ReadDocument(const QString &fileName) {
  TVnFileBytes read = ReadBounded(fileName);
  if (read.TooLarge)
    FailParse(0, 0, QStringLiteral("\"%1\": %2").arg(fileName, read.Error), {});
  if (!read.Bytes)
    throw VnFileError("read", fileName, read.Error);
  return std::move(*read.Bytes);
}

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(QByteArray &out, char32_t c) {
  const QString text = QString::fromUcs4(&c, 1);
  out += text.toUtf8();
}

/// The report's bytes with every character XML 1.0 forbids made visible. The
/// house writer keeps control characters of event texts as numeric references
/// ("&#1;"), which XML 1.0 parsers refuse, and U+FFFE and U+FFFF as they are:
/// a control character becomes its symbol (U+2401 for U+0001), anything else
/// U+FFFD, so that one odd character never costs the whole report.
QByteArray WithLegalCharacters(const QByteArray &bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.left(2).contains('\0'))
    return bytes; // UTF-16: the house writer writes UTF-8 only
  QByteArray out;
  qsizetype copied = 0;
  const auto replace = [&](qsizetype from, qsizetype to, char32_t c) {
    if (out.isEmpty())
      out.reserve(bytes.size());
    out.append(bytes.constData() + copied, from - copied);
    AppendUtf8(out, c < 0x20 ? char32_t(0x2400 + c) : char32_t(0xFFFD));
    copied = to;
  };
  const char *data = bytes.constData();
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size; ++i) {
    if (data[i] == '\xEF' && i + 2 < size && data[i + 1] == '\xBF' &&
        (data[i + 2] == '\xBE' || data[i + 2] == '\xBF')) {
      replace(i, i + 3, 0xFFFF);
      i += 2;
      continue;
    }
    if (data[i] != '&' || i + 2 >= size || data[i + 1] != '#')
      continue;
    const bool hex = data[i + 2] == 'x';
    qsizetype j = i + (hex ? 3 : 2);
    char32_t value = 0;
    bool digits = false;
    for (; j < size && j - i < 16; ++j) {
      const int digit = QChar::fromLatin1(data[j]).digitValue();
      int hexDigit = digit;
      if (hex && digit < 0) {
        const char lower = char(data[j] | 0x20);
        hexDigit = lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
      }
      if (hexDigit < 0)
        break;
      digits = true;
      value = qMin<char32_t>(value * (hex ? 16 : 10) + char32_t(hexDigit), 0x110000);
    }
    if (!digits || j >= size || data[j] != ';' || IsXmlChar(value))
      continue;
    replace(i, j + 1, value);
    i = j;
  }
  if (copied == 0)
    return bytes;
  out.append(data + copied, size - copied);
  return out;
}

bool IsElement(const xmlNode *node, const char *name) {
  return node && node->type == XML_ELEMENT_NODE &&
         qstrcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

/// The first html/head/base element of the template, in document order.
xmlNodePtr FindBase(xmlDocPtr doc) {
  xmlNodePtr node = xmlDocGetRootElement(doc);
  while (node) {
    if (IsElement(node, "base") && IsElement(node->parent, "head") && IsElement(node->parent->parent, "html"))
      return node;
    if (node->children) {
      node = node->children;
      continue;
    }
    while (node && !node->next)
      node = node->parent;
    if (node)
      node = node->next;
  }
  return nullptr;
}

// The base address is data, not a format: its first "%s" becomes the media
// folder, and every other "%" stays what it is.
void SetMediaFolder(xmlDocPtr doc, const QString &mediaFolder) {
  xmlNodePtr base = FindBase(doc);
  if (!base)
    return;
  TVnXmlText href(xmlGetNoNsProp(base, BAD_CAST "href"));
  if (!href)
    return;
  QString value = QString::fromUtf8(reinterpret_cast<const char *>(href.get()));
  const qsizetype at = value.indexOf(QLatin1String("%s"));
  if (at < 0)
    return;
  // The folder goes in as an address's path: a "#", "?", "%" or space in its
  // name stays part of the name, and no brace is left for the attribute value
  // template the attribute is compiled as.
  value.replace(at, 2, QString::fromLatin1(QUrl::toPercentEncoding(mediaFolder, "/")));
  xmlSetProp(base, BAD_CAST "href", BAD_CAST value.toUtf8().constData());
}

/// The line a libxslt message names ("... line 12 ..."), 0 when none.
int MessageLine(const QString &messages) {
  static const QRegularExpression line(QStringLiteral("\\bline (\\d+)\\b"));
  const QRegularExpressionMatch match = line.match(messages);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

[[noreturn]] void FailStyle(const TVnRenderState &state, const QByteArray &templateBytes,
                            const QString &fallback) {
  QString reason = state.Messages.trimmed();
  if (reason.isEmpty())
    reason = fallback;
  const int line = MessageLine(reason);
  FailParse(line, 0, reason, SourceExcerpt(templateBytes, line, 0));
}

TVnSecurity LockedDownSecurity() {
  TVnSecurity security(xsltNewSecurityPrefs());
  if (!security)
    throw std::bad_alloc();
  for (const xsltSecurityOption option :
       {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
        XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(security.get(), option, xsltSecurityForbid);
  return security;
}

/// The NULL-terminated name, value list libxslt takes.
std::vector<const char *> ParameterList(const QList<std::pair<QByteArray, QByteArray>> &parameters) {
  std::vector<const char *> list;
  list.reserve(std::size_t(parameters.size()) * 2 + 1);
  for (const auto &[name, value] : parameters) {
    list.push_back(name.constData());
    list.push_back(value.constData());
  }
  list.push_back(nullptr);
  return list;
}

QString Serialise(xmlDocPtr result, xsltStylesheetPtr style) {
  // No encoder: whatever encoding a style declares, the text comes out UTF-8.
  TVnOutput output(xmlAllocOutputBuffer(nullptr));
  if (!output)
    throw std::bad_alloc();
  if (xsltSaveResultTo(output.get(), result, style) < 0)
    FailParse(0, 0, QStringLiteral("The result of the transform cannot be written as text."), {});
  return QString::fromUtf8(reinterpret_cast<const char *>(xmlOutputBufferGetContent(output.get())),
                           qsizetype(xmlOutputBufferGetSize(output.get())));
}

} // namespace

QString VnRenderReport(const QString &reportFile, const QString &templateFile, const QString &mediaFolder,
                       const QList<std::pair<QByteArray, QByteArray>> &parameters) {
  const QFileInfo templateInfo(templateFile);
  if (!templateInfo.isFile())
    throw EVnError(
        QStringLiteral("Required report template not found: %1").arg(templateInfo.absoluteFilePath()));
  InitialiseOnce();
  TVnRenderState state;
  state.StyleFolder = templateInfo.canonicalPath();
  const TVnRenderScope scope(state);

  const QString templatePath = templateInfo.absoluteFilePath();
  const QByteArray templateBytes = ReadDocument(templatePath);
  TVnDoc templateDoc(ParseXml(templateBytes, templatePath, nullptr, kStyleParseOptions));
  if (!templateDoc)
    FailDocument(state.Parse, templateBytes);
  SetMediaFolder(templateDoc.get(), mediaFolder);
  TVnStyle style(xsltParseStylesheetDoc(templateDoc.get()));
  if (style)
    (void)templateDoc.release(); // the style owns it now
  if (!style || style->errors > 0)
    FailStyle(state, templateBytes, QStringLiteral("The template is no XSLT style."));

  const QByteArray reportBytes = WithLegalCharacters(ReadDocument(reportFile));
  TVnDoc report(
      ParseXml(reportBytes, QFileInfo(reportFile).absoluteFilePath(), nullptr, kReportParseOptions));
  if (!report)
    FailDocument(state.Parse, reportBytes);
  const xmlNode *root = xmlDocGetRootElement(report.get());
  if (!IsElement(root, "TVnReport"))
    FailParse(root ? int(xmlGetLineNo(root)) : 0, 0,
              QStringLiteral("This is no report: its root element is \"%1\", a report's is \"TVnReport\".")
                  .arg(root ? QString::fromUtf8(reinterpret_cast<const char *>(root->name)) : QString()),
              {});

  const TVnSecurity security = LockedDownSecurity();
  TVnTransform transform(xsltNewTransformContext(style.get(), report.get()));
  if (!transform)
    throw std::bad_alloc();
  xsltSetCtxtSecurityPrefs(security.get(), transform.get());
  xsltSetTransformErrorFunc(transform.get(), nullptr, CollectMessage);
  std::vector<const char *> parameterList = ParameterList(parameters);
  if (xsltQuoteUserParams(transform.get(), parameterList.data()) != 0)
    FailStyle(state, templateBytes, QStringLiteral("The style parameters were refused."));
  TVnDoc result(
      xsltApplyStylesheetUser(style.get(), report.get(), nullptr, nullptr, nullptr, transform.get()));
  // A refused read or write is reported and then skipped by libxslt: any
  // message fails the transform, not only a stopped one.
  if (!result || transform->state != XSLT_STATE_OK || !state.Messages.isEmpty())
    FailStyle(state, templateBytes, QStringLiteral("The transform failed."));
  return Serialise(result.get(), style.get());
}

QString VnReportTemplate(const QString &reportsFolder, int type) {
  QString folder = reportsFolder;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  const QLatin1String prefix = type == 4   ? QLatin1String("stat_")
                               : type == 3 ? QLatin1String("validate_")
                                           : QLatin1String();
  return folder + prefix + QStringLiteral("report2html.xsl");
}
