/*
 * Reads and writes gettext string literals at the byte level, without checking UTF-8.
 * VnPoReadString decodes one quoted string with C escapes into `out` and answers the rest of the
 * line after the closing quote. VnPoQuote encodes bytes back into a quoted literal.
 * VnPoAppendKeyword writes a keyword with its text and breaks it into one literal per line when a
 * newline stands inside it.
 */
#include "VnPoString.h"

namespace {

// The value of an octal (up to three digits) or hexadecimal escape whose
// digits start at `text[i]`; advances `i` past them. Nothing for a value
// that does not fit a byte.
std::optional<unsigned> NumericPoEscape(std::string_view text, std::size_t &i, bool hex) {
  unsigned value = 0;
  std::size_t digits = 0;
  // An octal escape stops after three digits. A hex escape takes as many digits as follow, limited
  // only by the byte check below.
  for (; i < text.size() && (hex || digits < 3); ++i, ++digits) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= (hex ? '9' : '7'))
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      break;
    value = value * (hex ? 16 : 8) + unsigned(digit);
    // Checked after each digit, so a long hex run fails early: "\x100" fails at its third digit.
    if (value > 0xFF)
      return std::nullopt;
  }
  // "\x" followed by no hex digit gives nothing.
  if (digits == 0)
    return std::nullopt;
  return value;
}

char SimplePoEscape(char c) {
  switch (c) {
  case 'n': return '\n';
  case 't': return '\t';
  case 'r': return '\r';
  case '"': return '"';
  case '\\': return '\\';
  case 'a': return '\a';
  case 'b': return '\b';
  case 'f': return '\f';
  case 'v': return '\v';
  case '\'': return '\'';
  case '?': return '?';
  // 0 means not known; no simple escape yields NUL, so this cannot clash.
  default: return 0;
  }
}

} // namespace

std::optional<std::string_view> VnPoReadString(std::string_view text, std::string &out, QString &problem) {
  // Leading spaces and tabs are skipped; anything else before the quote is an error.
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos || text[i] != '"') {
    problem = QStringLiteral("a string in double quotes is expected.");
    return std::nullopt;
  }
  for (++i; i < text.size(); ++i) {
    // Plain characters are taken as one run.
    std::size_t end = i;
    while (end < text.size() && text[end] != '"' && text[end] != '\\')
      ++end;
    out.append(text.data() + i, end - i);
    i = end;
    if (i == text.size())
      break;
    if (text[i] == '"')
      return text.substr(i + 1);
    // A backslash as the last character leaves the string unterminated.
    if (++i == text.size())
      break;
    const char e = text[i];
    std::optional<unsigned> value;
    if (e >= '0' && e <= '7') {
      value = NumericPoEscape(text, i, false);
      // NumericPoEscape leaves i on the first character after the digits; the decrement undoes the
      // loop's ++i. For "\x", i is first moved past the 'x'.
      --i;
    } else if (e == 'x') {
      ++i;
      value = NumericPoEscape(text, i, true);
      --i;
    } else if (const char simple = SimplePoEscape(e)) {
      value = static_cast<unsigned char>(simple);
    } else {
      problem = QStringLiteral("the escape sequence \"\\%1\" is not known.").arg(QString::fromUtf8(&e, 1));
      return std::nullopt;
    }
    if (!value) {
      problem = QStringLiteral("an escape sequence gives no character or a value above 255.");
      return std::nullopt;
    }
    // "\0" and "\x00" are rejected, as the problem text says.
    if (*value == 0) {
      problem = QStringLiteral("a string holds a NUL character, which catalogs cannot carry.");
      return std::nullopt;
    }
    out += char(*value);
  }
  problem = QStringLiteral("a string is not terminated.");
  return std::nullopt;
}

std::string VnPoQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '"': out += "\\\""; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      // Other control bytes and DEL become three-digit octal: 0x1B gives "\033". Bytes from 0x80
      // up pass through unchanged, so UTF-8 text stays readable.
      if (const auto code = static_cast<unsigned char>(c); code < 0x20 || code == 0x7F) {
        out += '\\';
        out += char('0' + (code >> 6));
        out += char('0' + ((code >> 3) & 7));
        out += char('0' + (code & 7));
      } else {
        out += c;
      }
    }
  }
  out += '"';
  return out;
}

void VnPoAppendKeyword(std::string &out, std::string_view keyword, std::string_view text) {
  out += keyword;
  out += ' ';
  const std::size_t inner = text.find('\n');
  // A text with no newline, or with one only at its end, stays on one line: "a\n" gives msgid
  // "a\n".
  if (inner == std::string_view::npos || inner + 1 == text.size()) {
    out += VnPoQuote(text);
    out += '\n';
    return;
  }
  // Otherwise an empty literal comes first, then one literal per line, each ending at its newline:
  // "a\nb" gives "", "a\n" and "b".
  out += "\"\"\n";
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    out += VnPoQuote(text.substr(0, length));
    out += '\n';
    text.remove_prefix(length);
  }
}
