/*
 * Locates format placeholders in a text: "%" specifiers by scanning characters after each "%", "{"
 * specifiers by scanning digits up to ":" or "}", and markers through FindMarker. The two finders
 * take and return 1-based positions, and the search resumes after each match. VnFormattingRanges
 * turns all matches into 0-based half-open ranges.
 */
#include "core/VnFormatPlaceholders.h"

#include "core/VnMarkers.h"

namespace {

bool IsTypeLetter(QChar c) {
  static const QString letters = QStringLiteral("duefgnmpsxDUEFGNMPSX");
  return letters.contains(c);
}

// The length of a percent specifier whose "%" stands at 0-based `at`; 0 when none starts there.
int PercentSpecifierAt(const QString &text, qsizetype at) {
  bool minus = false, dot = false, colon = false;
  qsizetype i = at + 1;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    // Each of "-", "." and ":" may appear once. A second one, or any other non-digit, ends the
    // scan: "%-5.2f" stops at "f" and gives 6, while "%5%" gives 0.
    bool *seen = c == QLatin1Char('-') ? &minus : c == QLatin1Char('.') ? &dot : c == QLatin1Char(':') ? &colon : nullptr;
    if (c.isDigit() && c.unicode() < 128)
      continue;
    if (!seen || *seen)
      break;
    *seen = true;
  }
  return i < text.size() && IsTypeLetter(text[i]) ? int(i - at + 1) : 0;
}

} // namespace

bool FindPercentSpecifier(const QString &text, int &start, int &length) {
  if (start < 1 || text.size() < start)
    return false;
  for (qsizetype at = text.indexOf(QLatin1Char('%'), start - 1); at >= 0;
       at = text.indexOf(QLatin1Char('%'), at + 1)) {
    // A "%" that starts no specifier, such as the first one in "%%d", is passed over and the
    // search continues from the next character. So "%%d" yields the "%d" at position 2 with length
    // 2.
    if (const int found = PercentSpecifierAt(text, at)) {
      start = int(at) + 1;
      length = found;
      return true;
    }
  }
  return false;
}

bool FindBraceSpecifier(const QString &text, int &start, int &length) {
  if (start < 1 || text.size() < start)
    return false;
  for (qsizetype at = text.indexOf(QLatin1Char('{'), start - 1); at >= 0;
       at = text.indexOf(QLatin1Char('{'), at + 1)) {
    qsizetype i = at + 1;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
      ++i;
    // Digits that run to the end leave no "}" that could close a later "{", so moving on finds
    // nothing more.
    if (i >= text.size())
      continue;
    qsizetype close = -1;
    if (text[i] == QLatin1Char(':')) {
      close = text.indexOf(QLatin1Char('}'), i + 1);
      if (close < 0)
        return false; // an open format part swallows the rest of the text
    } else if (text[i] == QLatin1Char('}')) {
      close = i;
    } else {
      continue;
    }
    start = int(at) + 1;
    length = int(close - at + 1);
    return true;
  }
  return false;
}

std::vector<std::pair<qsizetype, qsizetype>> VnFormattingRanges(const QString &text) {
  // Every match is at least two characters long, so advancing start by length always moves
  // forward. For example, "{0}" found at 1 with length 3 becomes [0, 3).
  std::vector<std::pair<qsizetype, qsizetype>> ranges;
  // The specifier finders count from 1.
  for (const auto find : {FindPercentSpecifier, FindBraceSpecifier})
    for (int start = 1, length = 0; find(text, start, length); start += length)
      ranges.emplace_back(start - 1, start - 1 + length);
  for (int start = 0, end = 0; FindMarker(text, start, end); start = end + 1)
    ranges.emplace_back(start, end + 1);
  return ranges;
}
