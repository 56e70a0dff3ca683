#pragma once

// The string syntax of catalogs: C-like double-quoted strings with backslash
// escapes, a text being one or more such strings on consecutive lines.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

/// Reads the quoted string at the start of `text` (after blanks), appends
/// its decoded bytes to `out` and answers what follows the closing quote.
/// Nothing, with `problem` set, for a string that is missing, unterminated,
/// holds an unknown escape, or would hold a NUL character.
std::optional<std::string_view> VnPoReadString(std::string_view text, std::string &out, QString &problem);

/// `text` as one quoted string: backslash, double quote, LF, CR and TAB as
/// \\ \" \n \r \t, other control characters as octal escapes, everything
/// else (UTF-8 included) as it is.
std::string VnPoQuote(std::string_view text);

/// Appends `keyword` and `text` as catalog lines: one line when the text has
/// no line break before its end, otherwise an empty first string and one
/// line per line of the text, as gettext's tools write them.
void VnPoAppendKeyword(std::string &out, std::string_view keyword, std::string_view text);
