#pragma once

// The header entry's text: "Name: value" lines, each ending in LF.

#include <optional>
#include <string>
#include <string_view>

/// The value of the header field `name` (compared ignoring ASCII case),
/// without surrounding blanks; nothing when the header lacks it.
std::optional<std::string> VnPoHeaderField(std::string_view header, std::string_view name);
/// Sets the field `name` to `value`: its line is replaced where it stands,
/// or a new line is appended.
void VnPoSetHeaderField(std::string &header, std::string_view name, std::string_view value);
/// The charset the "Content-Type" field declares, as written; empty when none.
std::string VnPoHeaderCharset(std::string_view header);
/// True for the charsets that mean UTF-8 here: UTF-8 itself, ASCII (a subset),
/// none, and the template's placeholder "CHARSET".
bool VnPoIsUtf8Charset(std::string_view charset);
