/*
 * Maps a target's encoding name to ISO-8859-1 or UTF-8, and converts a properties file's bytes to
 * text and back. Decoding lets a leading UTF-8 byte order mark override the requested encoding,
 * strips it, and records it and the encoding used in the result. Encoding reads that record back
 * to store a copy the same way. UTF-8 input is validated strictly before decoding, so a bad byte
 * fails with its line instead of turning into a replacement character.
 */
#include "VnPropertiesEncoding.h"

#include "VnPropertiesError.h"

#include "core/VnCodePages.h"
#include "core/VnError.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";
constexpr int kLatin1CodePage = 28591;
constexpr int kUtf8CodePage = 65001;

// Where the first byte that does not belong to well-formed UTF-8 stands, or
// -1. Overlong forms, surrogates and code points above U+10FFFF count as
// malformed, as they do for every strict decoder.
qsizetype PropertiesFirstBadUtf8(QByteArrayView bytes) {
  const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype size = bytes.size();
  qsizetype i = 0;
  while (i < size) {
    const unsigned char lead = data[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    // The second byte's range narrows for four leads: E0 needs A0..BF (no overlong three-byte
    // form), ED stops at 9F (no surrogates), F0 needs 90..BF (no overlong four-byte form), F4
    // stops at 8F (nothing above U+10FFFF). For example, ED A0 80 would be U+D800, and A0 > 9F
    // rejects it.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0)
        low = 0xA0;
      else if (lead == 0xED)
        high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0)
        low = 0x90;
      else if (lead == 0xF4)
        high = 0x8F;
    } else
      return i;
    // The length test comes first so that a truncated sequence is never read past the end. A file
    // ending in E2 82 reports the offset of the E2, not the end.
    if (i + length > size || data[i + 1] < low || data[i + 1] > high)
      return i;
    for (int k = 2; k < length; ++k)
      if (data[i + k] < 0x80 || data[i + k] > 0xBF)
        return i;
    i += length;
  }
  return -1;
}

// The line (from 1) on which a byte offset lies: CR LF, CR and LF each end one.
int PropertiesLineAt(QByteArrayView bytes, qsizetype offset) {
  int line = 1;
  for (qsizetype i = 0; i < offset; ++i) {
    if (bytes[i] == '\n')
      ++line;
    else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
      ++line;
  }
  return line;
}

} // namespace

std::optional<TVnPropertiesEncoding> VnPropertiesEncodingOf(const QString &name) {
  const QString trimmed = name.trimmed();
  // A blank name means ISO-8859-1, the encoding Java reads properties files in by default.
  if (trimmed.isEmpty())
    return TVnPropertiesEncoding::Latin1;
  static const char *const latin1Names[] = {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "ISO8859_1",  "latin1",
                                            "latin-1",    "l1",        "cp819",      "iso-ir-100", "28591"};
  static const char *const utf8Names[] = {"UTF-8", "UTF8", "65001"};
  for (const char *known : latin1Names)
    if (trimmed.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return TVnPropertiesEncoding::Latin1;
  for (const char *known : utf8Names)
    if (trimmed.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return TVnPropertiesEncoding::Utf8;
  // Other spellings are resolved through their code page. Any result but these two code pages
  // yields no value, which the caller reports as an unsupported encoding.
  switch (CodePageOfName(trimmed)) {
  case kLatin1CodePage: return TVnPropertiesEncoding::Latin1;
  case kUtf8CodePage: return TVnPropertiesEncoding::Utf8;
  default: return std::nullopt;
  }
}

QString VnPropertiesEncodingName(TVnPropertiesEncoding encoding) {
  return encoding == TVnPropertiesEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1");
}

TVnPropertiesText VnDecodeProperties(const QByteArray &bytes, TVnPropertiesEncoding encoding,
                                     const QString &fileName) {
  TVnPropertiesText decoded;
  QByteArrayView content(bytes);
  // A mark always wins over `encoding`, so a caller can detect the override by comparing the
  // returned Encoding with what it asked for.
  if (content.startsWith(kUtf8Bom)) {
    decoded.Bom = true;
    encoding = TVnPropertiesEncoding::Utf8;
    // The mark is cut before decoding, so Text and every offset the parser takes from it start
    // after it.
    content = content.sliced(kUtf8Bom.size());
  }
  decoded.Encoding = encoding;
  // Every byte maps to one character, so this branch cannot fail.
  if (encoding == TVnPropertiesEncoding::Latin1) {
    decoded.Text = QString::fromLatin1(content);
    return decoded;
  }
  const qsizetype bad = PropertiesFirstBadUtf8(content);
  if (bad >= 0) {
    const int line = PropertiesLineAt(content, bad);
    throw EVnPropertiesError(
        QStringLiteral(
            "The file \"%1\" is not valid UTF-8: line %2 holds the byte 0x%3, which UTF-8 does not allow "
            "there. Set the target's encoding to ISO-8859-1 if the file is not meant to be UTF-8.")
            .arg(fileName)
            .arg(line)
            .arg(QString::number(static_cast<unsigned char>(content[bad]), 16).toUpper()),
        line);
  }
  // Only the first mark was the file's; one after it is text, which
  // QString::fromUtf8 would drop.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  decoded.Text = decoder.decode(content);
  return decoded;
}

QByteArray VnEncodeProperties(const QString &text, const TVnPropertiesText &like) {
  QByteArray bytes;
  // The mark is written before any text; a `like` produced by VnDecodeProperties with Bom set is
  // always UTF-8.
  if (like.Bom)
    bytes.append(kUtf8Bom.data(), kUtf8Bom.size());
  if (like.Encoding == TVnPropertiesEncoding::Utf8) {
    bytes.append(text.toUtf8());
    return bytes;
  }
  // Each character is checked before toLatin1 so that none is lost silently in the conversion.
  for (QChar c : text)
    VnAssert(c.unicode() <= 0xFF, "Text for an ISO-8859-1 properties file holds a character above U+00FF.");
  bytes.append(text.toLatin1());
  return bytes;
}
