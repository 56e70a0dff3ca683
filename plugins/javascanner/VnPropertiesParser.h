#pragma once

// Reading a properties file the way Java's Properties.load reads it, keeping
// where each value stands in the text so that a localised copy can replace
// the values and keep everything else (comments, order, keys, spacing,
// line ends) as it was.

#include <QString>

#include <atomic>
#include <vector>

/// One key and its value.
struct TVnPropertyEntry {
  QString Key;
  QString Value;
  /// The comment lines right above the key (no blank line between), without
  /// their "#" or "!" and surrounding blanks, joined by LF; \uXXXX escapes
  /// in them are read as the characters they stand for.
  QString Comment;
  int Line = 0; ///< the line (from 1) on which the key begins
  /// Where the value is written in the text: from ValueBegin, right after
  /// the key and its separator, up to ValueEnd, the end of its last line
  /// (continuation lines included) before the line break. Replacing that span
  /// replaces the value and nothing else.
  qsizetype ValueBegin = 0;
  qsizetype ValueEnd = 0;
  /// True when the key runs to the end of its line with no separator: a value
  /// written there needs one, or it would become part of the key.
  bool NeedsSeparator = false;
};

/// A parsed file: its text and its entries in the order they stand.
struct TVnProperties {
  QString Text;
  std::vector<TVnPropertyEntry> Entries;
};

/// How a long read reports and is stopped: `Percent` goes from 0 to `Share`
/// as the text is read (the read being that share of a longer operation), and
/// reading stops soon after `Aborted` becomes true.
struct TVnPropertiesProgress {
  std::atomic<int> *Percent = nullptr;        ///< not owned; may be null
  const std::atomic<bool> *Aborted = nullptr; ///< not owned; may be null
  int Share = 100;
};

/// Raised by VnParseProperties when reading was aborted.
struct TVnPropertiesAborted {};

/// Parses `text`. Separators are "=", ":" or blanks; lines beginning with "#"
/// or "!" are comments; an odd number of backslashes at the end of a line
/// continues it on the next, whose leading blanks are skipped; CR LF, CR and
/// LF end lines. Escapes: \t \n \r \f, \uXXXX, and a backslash before any
/// other character stands for that character. A \u not followed by four hex
/// digits raises EVnPropertiesError naming `fileName` and the line: Java
/// refuses such a file, and reading on would hand translators a wrong text.
/// Takes time in proportion to the text, whatever its lines hold.
TVnProperties VnParseProperties(const QString &text, const QString &fileName,
                                TVnPropertiesProgress progress = {});

/// A comment's text with its \uXXXX escapes read; a malformed one stays as it is.
QString VnReadCommentEscapes(const QString &comment);
