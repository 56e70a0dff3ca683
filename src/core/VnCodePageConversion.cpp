#include "core/VnCodePageConversion.h"

#include "core/VnCodePages.h"
#include "core/VnTextParser.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <limits>
#include <memory>

namespace {

struct TVnConverterCloser {
  void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using TVnConverter = std::unique_ptr<UConverter, TVnConverterCloser>;

constexpr qint64 kMaxIcuLength = std::numeric_limits<int32_t>::max();

// One converter per call: ICU converters hold state and must not be shared
// between threads.
TVnConversionStatus OpenConverter(int codePage, TVnConverter &converter) {
  const char *name = VnConverterOfCodePage(codePage);
  if (!name)
    return TVnConversionStatus::UnknownCodePage;
  UErrorCode error = U_ZERO_ERROR;
  converter.reset(ucnv_open(name, &error));
  if (U_FAILURE(error))
    return TVnConversionStatus::OpenFailed;
  // The system's converters write "?" for characters a code page lacks; ICU's own
  // substitute differs between converters (0x1A in many single-byte pages).
  ucnv_setSubstString(converter.get(), u"?", 1, &error);
  return U_SUCCESS(error) ? TVnConversionStatus::Done : TVnConversionStatus::OpenFailed;
}

// Code pages whose code units are wider than a byte (UTF-16) hold zero bytes inside
// ordinary characters, so their text must not be split at NULs.
bool HasByteUnits(UConverter *converter) {
  return ucnv_getMinCharSize(converter) == 1;
}

// Runs one ICU conversion of `inputSize` units into `out`, sized at first for
// `capacity` (the caller's estimate of the worst case) and retried once with
// the length ICU asks for when that was too small, so a multi-byte code page
// never cuts the text short. `convert(out, capacity, error)` answers the
// length ICU reports.
template <typename TOut, typename TConvert>
TVnConversionStatus ConvertPiece(qsizetype inputSize, qint64 capacity, TOut &out, TConvert convert) {
  out.clear();
  if (inputSize == 0)
    return TVnConversionStatus::Done;
  if (inputSize > kMaxIcuLength)
    return TVnConversionStatus::Failed;
  for (int attempt = 0; attempt < 2; ++attempt) {
    capacity = qMin(capacity, kMaxIcuLength);
    out.resize(capacity);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = convert(out, int32_t(capacity), error);
    if (error == U_BUFFER_OVERFLOW_ERROR && length > capacity) {
      capacity = length;
      continue;
    }
    if (U_FAILURE(error))
      break;
    out.resize(length);
    return TVnConversionStatus::Done;
  }
  out.clear();
  return TVnConversionStatus::Failed;
}

TVnConversionStatus FromUnicodePiece(UConverter *converter, QStringView text, QByteArray &out) {
  const qint64 worstCase = qint64(text.size() + 10) * ucnv_getMaxCharSize(converter);
  return ConvertPiece(text.size(), worstCase, out, [&](QByteArray &buffer, int32_t capacity, UErrorCode &error) {
    return ucnv_fromUChars(converter, buffer.data(), capacity, text.utf16(), int32_t(text.size()), &error);
  });
}

TVnConversionStatus ToUnicodePiece(UConverter *converter, QByteArrayView text, QString &out) {
  // Most bytes give at most one UTF-16 unit; the retry covers the rest.
  return ConvertPiece(text.size(), text.size() + 16, out, [&](QString &buffer, int32_t capacity, UErrorCode &error) {
    return ucnv_toUChars(converter, reinterpret_cast<UChar *>(buffer.data()), capacity, text.data(),
                         int32_t(text.size()), &error);
  });
}

// Splits `text` at NULs, converts each piece with `convertPiece` and joins the
// results with one NUL each; a NUL that ends the text stays as one NUL. A failing
// piece fails the whole text, so no caller stores a result with pieces missing.
template <typename TParser, typename TIn, typename TOut, typename TConvert>
bool ConvertAroundNuls(const TIn &text, typename TIn::value_type inNul, TOut &out,
                       typename TOut::value_type outNul, TConvert convertPiece) {
  out.clear();
  TParser parser(text, inNul);
  TOut piece;
  while (!parser.AtEnd()) {
    if (convertPiece(parser.Next(), piece) != TVnConversionStatus::Done) {
      out.clear();
      return false;
    }
    out += piece;
    if (!parser.AtEnd() || text.endsWith(inNul))
      out += outNul;
  }
  return true;
}

} // namespace

TVnConversionStatus VnFromUnicode(QStringView text, int codePage, QByteArray &out) {
  out.clear();
  TVnConverter converter;
  if (const TVnConversionStatus opened = OpenConverter(codePage, converter);
      opened != TVnConversionStatus::Done)
    return opened;
  return FromUnicodePiece(converter.get(), text, out);
}

TVnConversionStatus VnToUnicode(QByteArrayView text, int codePage, QString &out) {
  out.clear();
  TVnConverter converter;
  if (const TVnConversionStatus opened = OpenConverter(codePage, converter);
      opened != TVnConversionStatus::Done)
    return opened;
  return ToUnicodePiece(converter.get(), text, out);
}

bool WideToCodePage(const QString &text, int codePage, QByteArray &out) {
  out.clear();
  TVnConverter converter;
  if (OpenConverter(codePage, converter) != TVnConversionStatus::Done)
    return false;
  if (!text.contains(QChar(0)) || !HasByteUnits(converter.get()))
    return FromUnicodePiece(converter.get(), text, out) == TVnConversionStatus::Done;
  return ConvertAroundNuls<TVnWideParser>(text, QChar(0), out, '\0',
                                          [&](const QString &piece, QByteArray &converted) {
                                            return FromUnicodePiece(converter.get(), piece, converted);
                                          });
}

QByteArray WideToCodePage(const QString &text, int codePage) {
  QByteArray out;
  WideToCodePage(text, codePage, out);
  return out;
}

bool CodePageToWide(const QByteArray &text, int codePage, QString &out) {
  out.clear();
  TVnConverter converter;
  if (OpenConverter(codePage, converter) != TVnConversionStatus::Done)
    return false;
  if (!text.contains('\0') || !HasByteUnits(converter.get()))
    return ToUnicodePiece(converter.get(), text, out) == TVnConversionStatus::Done;
  return ConvertAroundNuls<TVnAnsiParser>(text, '\0', out, QChar(0),
                                          [&](const QByteArray &piece, QString &converted) {
                                            return ToUnicodePiece(converter.get(), piece, converted);
                                          });
}

QString CodePageToWide(const QByteArray &text, int codePage) {
  QString out;
  CodePageToWide(text, codePage, out);
  return out;
}

TVnCodePageConverter::TVnCodePageConverter(int codePage) : FCodePage(codePage) {
  TVnConverter converter;
  if (OpenConverter(codePage, converter) == TVnConversionStatus::Done)
    FConverter = converter.release();
}

TVnCodePageConverter::~TVnCodePageConverter() {
  if (FConverter)
    ucnv_close(FConverter);
}

namespace {

constexpr quint16 kNoByte = 0xFFFF;

} // namespace

// A single-byte code page converts character by character, so a table of the
// characters that come back unchanged from their byte answers for whole texts
// without ICU: 256 decodings build it, far cheaper than two conversions per row.
bool TVnCodePageConverter::BuildSingleByteTable() {
  FTableTried = true;
  if (!FConverter || ucnv_getMaxCharSize(FConverter) != 1 || ucnv_getType(FConverter) != UCNV_SBCS)
    return false;
  std::vector<quint16> table(0x10000, kNoByte);
  for (int byte = 0; byte < 256; ++byte) {
    const char in = char(byte);
    UChar unit[4];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetToUnicode(FConverter);
    const int32_t units = ucnv_toUChars(FConverter, unit, 4, &in, 1, &error);
    if (U_FAILURE(error) || units != 1)
      continue;
    char back[4];
    error = U_ZERO_ERROR;
    ucnv_resetFromUnicode(FConverter);
    const int32_t bytes = ucnv_fromUChars(FConverter, back, 4, unit, 1, &error);
    // Only a character that comes back as the same byte counts: the
    // substitute "?" and one-way mappings do not.
    if (U_SUCCESS(error) && bytes == 1 && back[0] == in && table[unit[0]] == kNoByte)
      table[unit[0]] = quint16(byte);
  }
  FSingleByte = std::move(table);
  return true;
}

bool TVnCodePageConverter::SingleByteRoundTrips(QStringView text) const {
  for (QChar c : text)
    if (FSingleByte[c.unicode()] == kNoByte || c.isSurrogate())
      return false;
  return true;
}

void TVnCodePageConverter::SingleByteFromUnicode(QStringView text, QByteArray &out) const {
  out.resize(text.size());
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
    if (c < 0x10000 && !QChar::isSurrogate(c) && FSingleByte[c] != kNoByte)
      out[n++] = char(FSingleByte[c]);
    else if (!u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || QChar::isSurrogate(c))
      out[n++] = '?'; // as ICU substitutes: once per character, nothing for an invisible one
  }
  out.truncate(n);
}

bool TVnCodePageConverter::FromUnicode(QStringView text, QByteArray &out) {
  out.clear();
  if (!FConverter)
    return false;
  if (!FTableTried)
    BuildSingleByteTable();
  if (!FSingleByte.empty()) {
    SingleByteFromUnicode(text, out);
    return true;
  }
  ucnv_resetFromUnicode(FConverter);
  return FromUnicodePiece(FConverter, text, out) == TVnConversionStatus::Done;
}

bool TVnCodePageConverter::RoundTrips(QStringView text) {
  if (!FConverter || text.size() > kMaxIcuLength / 4)
    return false;
  if (!FTableTried)
    BuildSingleByteTable();
  if (!FSingleByte.empty())
    return SingleByteRoundTrips(text);
  // Buffers kept between texts: a conversion per row must not allocate per row.
  UErrorCode error = U_ZERO_ERROR;
  ucnv_resetFromUnicode(FConverter);
  const qsizetype worstCase = (text.size() + 10) * ucnv_getMaxCharSize(FConverter);
  if (FBytes.size() < worstCase)
    FBytes.resize(worstCase);
  const int32_t bytes = ucnv_fromUChars(FConverter, FBytes.data(), int32_t(FBytes.size()), text.utf16(),
                                        int32_t(text.size()), &error);
  if (U_FAILURE(error))
    return false;
  ucnv_resetToUnicode(FConverter);
  if (FBack.size() < text.size() + 1)
    FBack.resize(text.size() + 1);
  // One unit more than the text: a longer result cannot be equal anyway.
  const int32_t units = ucnv_toUChars(FConverter, reinterpret_cast<UChar *>(FBack.data()), int32_t(FBack.size()),
                                      FBytes.constData(), bytes, &error);
  if (U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR)
    return false;
  return units == text.size() && QStringView(FBack).first(units) == text;
}
