/*
 * Reads and edits the header entry's "Name: value" lines. One walker splits the text at LF, trims
 * both sides of each line's first colon, and hands the pieces to a visitor that can stop it. The
 * field lookup and the field setter are built on that walker, and the charset reader is built on
 * the lookup. Field names are matched ignoring ASCII case.
 */
#include "VnPoHeader.h"

#include <algorithm>
#include <cctype>

namespace {

bool PoHeaderNameIs(std::string_view a, std::string_view b) {
  // Lengths are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view PoHeaderTrim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  // Both ends are trimmed: "  a \r" gives "a", and a line of blanks only gives an empty view.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Calls `visit` (start, length, name, value) for every "Name: value" line
// until it answers false.
template <typename TVisit> void ForEachPoHeaderLine(std::string_view header, TVisit visit) {
  std::size_t start = 0;
  while (start < header.size()) {
    // The last line may lack its LF: end is then the text's size, and start = end + 1 ends the
    // loop.
    const std::size_t end = std::min(header.find('\n', start), header.size());
    const std::string_view line = header.substr(start, end - start);
    // Lines without a colon are skipped; a value may hold more colons, since only the first one
    // splits.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos &&
        !visit(start, end - start, PoHeaderTrim(line.substr(0, colon)), PoHeaderTrim(line.substr(colon + 1))))
      return;
    start = end + 1;
  }
}

} // namespace

std::optional<std::string> VnPoHeaderField(std::string_view header, std::string_view name) {
  std::optional<std::string> found;
  ForEachPoHeaderLine(header, [&](std::size_t, std::size_t, std::string_view field, std::string_view value) {
    if (!PoHeaderNameIs(field, name))
      return true;
    found = std::string(value);
    // The first matching line wins; later lines of the same name are not looked at.
    return false;
  });
  return found;
}

void VnPoSetHeaderField(std::string &header, std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + ": " + std::string(value);
  bool replaced = false;
  ForEachPoHeaderLine(header, [&](std::size_t start, std::size_t length, std::string_view field, std::string_view) {
    if (!PoHeaderNameIs(field, name))
      return true;
    // The walk stops right after this replacement, so the walker never goes on with offsets into
    // the changed text; the old line's LF stays after the new text.
    header.replace(start, length, line);
    replaced = true;
    return false;
  });
  if (replaced)
    return;
  // A last line without its LF gets one, so that the appended field starts a line of its own.
  if (!header.empty() && !header.ends_with('\n'))
    header += '\n';
  header += line + '\n';
}

std::string VnPoHeaderCharset(std::string_view header) {
  const std::optional<std::string> type = VnPoHeaderField(header, "Content-Type");
  if (!type)
    return {};
  std::string lower = *type;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // The search runs in a lowered copy of the same length, so the offset also fits the original:
  // "text/plain; Charset=UTF-8" gives "UTF-8" as written, cut at ";", a space or a tab.
  const std::size_t at = lower.find("charset=");
  if (at == std::string::npos)
    return {};
  std::string_view charset = std::string_view(*type).substr(at + 8);
  charset = charset.substr(0, charset.find_first_of("; \t"));
  return std::string(charset);
}

bool VnPoIsUtf8Charset(std::string_view charset) {
  // The empty name is in the list: a header that declares no charset is read as UTF-8.
  for (std::string_view name : {"", "UTF-8", "UTF8", "CHARSET", "ASCII", "US-ASCII", "ANSI_X3.4-1968"})
    if (PoHeaderNameIs(charset, name))
      return true;
  return false;
}
