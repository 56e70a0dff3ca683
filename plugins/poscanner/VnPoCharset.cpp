#include "VnPoCharset.h"

#include <unicode/ucnv.h>

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct TPoConverterClose {
  void operator()(UConverter *converter) const { ucnv_close(converter); }
};

// The length of the valid UTF-8 sequence at `i`, 0 when it is not one.
std::size_t PoUtf8SequenceAt(const unsigned char *s, std::size_t i, std::size_t size) {
  const unsigned char c = s[i];
  if (c < 0x80)
    return 1;
  std::size_t length = 0;
  unsigned lowest = 0x80, highest = 0xBF; // bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0)
      lowest = 0xA0; // no overlong forms
    if (c == 0xED)
      highest = 0x9F; // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0)
      lowest = 0x90;
    if (c == 0xF4)
      highest = 0x8F; // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > size || s[i + 1] < lowest || s[i + 1] > highest)
    return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (s[i + k] < 0x80 || s[i + k] > 0xBF)
      return 0;
  return length;
}

} // namespace

std::size_t VnPoInvalidUtf8Offset(std::string_view text) {
  const auto *s = reinterpret_cast<const unsigned char *>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    // The common case, ASCII, eight bytes at a time.
    if (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = PoUtf8SequenceAt(s, i, text.size());
    if (length == 0)
      return i;
    i += length;
  }
  return std::string_view::npos;
}

TVnPoConversion VnPoConvertToUtf8(std::string_view bytes, const std::string &charset, std::string &out,
                                  std::size_t &badOffset) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, TPoConverterClose> converter(ucnv_open(charset.c_str(), &status));
  if (U_FAILURE(status) || !converter)
    return TVnPoConversion::UnknownCharset;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);

  // One piece: a legacy charset never needs more UTF-16 units than bytes,
  // and a stop at an invalid byte leaves the source right after it.
  std::u16string wide(bytes.size() * 2 + 16, u'\0');
  const char *source = bytes.data();
  UChar *target = reinterpret_cast<UChar *>(wide.data());
  ucnv_toUnicode(converter.get(), &target, target + wide.size(), &source, source + bytes.size(), nullptr, true,
                 &status);
  if (U_FAILURE(status)) {
    char refused[32];
    int8_t length = sizeof refused;
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidChars(converter.get(), refused, &length, &ignored);
    const std::size_t consumed = std::size_t(source - bytes.data());
    const std::size_t back = U_SUCCESS(ignored) ? std::size_t(length) : 0;
    badOffset = consumed >= back ? consumed - back : 0;
    return TVnPoConversion::InvalidBytes;
  }
  wide.resize(std::size_t(target - reinterpret_cast<UChar *>(wide.data())));
  const QByteArray utf8 = QStringView(wide).toUtf8();
  out.assign(utf8.constData(), std::size_t(utf8.size()));
  return TVnPoConversion::Done;
}
