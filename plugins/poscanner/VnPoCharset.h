#pragma once

// The charsets catalogs are written in. Everything inside the scanner is
// UTF-8; a catalog in another charset is converted once, as it is read.

#include <cstddef>
#include <string>
#include <string_view>

/// The offset of the first byte that does not begin a valid UTF-8 sequence
/// (overlong forms and surrogates count as invalid); npos when all is valid.
std::size_t VnPoInvalidUtf8Offset(std::string_view text);

enum class TVnPoConversion { Done, UnknownCharset, InvalidBytes };

/// Converts `bytes`, written in `charset` (an IANA or iconv name such as
/// "ISO-8859-1", "KOI8-R" or "EUC-JP"), to UTF-8 in `out`. For bytes that are
/// not valid in the charset, `badOffset` receives where they begin.
TVnPoConversion VnPoConvertToUtf8(std::string_view bytes, const std::string &charset, std::string &out,
                                  std::size_t &badOffset);
