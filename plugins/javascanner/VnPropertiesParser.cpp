#include "VnPropertiesParser.h"

#include "VnPropertiesError.h"

#include <QStringList>

#include <algorithm>

namespace {

bool PropertiesBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\f';
}

int PropertiesHexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9')
    return u - u'0';
  if (u >= u'a' && u <= u'f')
    return u - u'a' + 10;
  if (u >= u'A' && u <= u'F')
    return u - u'A' + 10;
  return -1;
}

// The four hex digits at `at` as one UTF-16 unit; -1 when they are not.
int PropertiesHexUnit(QStringView text, qsizetype at) {
  if (text.size() - at < 4)
    return -1;
  int value = 0;
  for (qsizetype k = at; k < at + 4; ++k) {
    const int digit = PropertiesHexDigit(text[k]);
    if (digit < 0)
      return -1;
    value = value * 16 + digit;
  }
  return value;
}

// One line of the file: [Begin, End) is its text, Next where the line after
// it begins (past CR LF, CR or LF).
struct TPropertiesPhysicalLine {
  qsizetype Begin = 0;
  qsizetype End = 0;
  qsizetype Next = 0;
};

TPropertiesPhysicalLine PropertiesLineFrom(QStringView text, qsizetype pos) {
  qsizetype end = pos;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
    ++end;
  qsizetype next = end;
  if (end < text.size()) {
    next = end + 1;
    if (text[end] == u'\r' && next < text.size() && text[next] == u'\n')
      ++next;
  }
  return {pos, end, next};
}

// A key and value as Java sees them: the lines of one entry joined, with the
// continuations' backslashes and leading blanks gone. Each segment remembers
// where its characters stand in the file.
class TPropertiesLogicalLine {
public:
  struct TSegment {
    qsizetype Logical;
    qsizetype Physical;
    int Line;
  };

  void Start(int line, QString comment) {
    FChars.clear();
    FSegments.clear();
    FFirstLine = line;
    FComment = std::move(comment);
  }
  void Append(QStringView text, qsizetype physical, int line) {
    FSegments.push_back({FChars.size(), physical, line});
    FChars.append(text);
  }
  void ChopContinuation() { FChars.chop(1); }
  void SetEnd(qsizetype end) { FEnd = end; }

  const QString &Chars() const { return FChars; }
  int FirstLine() const { return FFirstLine; }
  const QString &Comment() const { return FComment; }
  qsizetype End() const { return FEnd; }

  const TSegment &SegmentOf(qsizetype logical) const {
    auto after = std::upper_bound(FSegments.begin(), FSegments.end(), logical,
                                  [](qsizetype value, const TSegment &s) { return value < s.Logical; });
    return *(after - 1);
  }
  qsizetype PhysicalOf(qsizetype logical) const {
    const TSegment &segment = SegmentOf(logical);
    return segment.Physical + (logical - segment.Logical);
  }

private:
  QString FChars;
  std::vector<TSegment> FSegments;
  int FFirstLine = 0;
  QString FComment;
  qsizetype FEnd = 0;
};

class TPropertiesReader {
public:
  TPropertiesReader(const QString &text, const QString &fileName, TVnPropertiesProgress progress)
      : FText(text), FFileName(fileName), FProgress(progress) {}

  TVnProperties Read();

private:
  void Finish();
  void FinishEmptyAtEnd();
  QString Unescape(qsizetype from, qsizetype to) const;
  [[noreturn]] void FailOnEscape(qsizetype backslash, qsizetype to) const;
  void Report(qsizetype pos) const;

  const QString &FText;
  const QString &FFileName;
  TVnPropertiesProgress FProgress;
  TPropertiesLogicalLine FLogical;
  std::vector<TVnPropertyEntry> FEntries;
};

TVnProperties TPropertiesReader::Read() {
  const QStringView text(FText);
  QStringList comments; // the comment lines since the last blank line or entry
  bool continuing = false;
  bool endedByCrLf = false;
  int line = 0;
  for (qsizetype pos = 0; pos < text.size();) {
    const TPropertiesPhysicalLine physical = PropertiesLineFrom(text, pos);
    endedByCrLf = physical.Next - physical.End == 2;
    pos = physical.Next;
    if (++line % 1024 == 0)
      Report(pos);
    qsizetype start = physical.Begin;
    while (start < physical.End && PropertiesBlank(text[start]))
      ++start;
    // A continuation of nothing (a line that is one backslash) leaves Java
    // at the start of an entry still: the next line may be blank or a comment.
    if (continuing && FLogical.Chars().isEmpty())
      continuing = false;
    if (!continuing) {
      if (start == physical.End) {
        comments.clear();
        continue;
      }
      if (text[start] == u'#' || text[start] == u'!') {
        comments.append(text.mid(start + 1, physical.End - start - 1).trimmed().toString());
        continue;
      }
      FLogical.Start(line, VnReadCommentEscapes(comments.join(u'\n')));
      comments.clear();
    } else if (start == physical.End) {
      // A continuation onto a blank line ends the entry there.
      FLogical.SetEnd(physical.End);
      continuing = false;
      Finish();
      continue;
    }
    FLogical.Append(text.mid(start, physical.End - start), start, line);
    FLogical.SetEnd(physical.End);
    qsizetype backslashes = physical.End;
    while (backslashes > start && text[backslashes - 1] == u'\\')
      --backslashes;
    continuing = (physical.End - backslashes) % 2 == 1;
    if (continuing)
      FLogical.ChopContinuation();
    else
      Finish();
  }
  if (continuing) {
    // The file ends in a continuation: what was read is the entry. Java
    // reads a last line of one backslash as an entry with an empty key and
    // value, unless CR LF ends it (it reads past the LF and finds nothing).
    if (!FLogical.Chars().isEmpty())
      Finish();
    else if (!endedByCrLf)
      FinishEmptyAtEnd();
  }
  return {FText, std::move(FEntries)};
}

void TPropertiesReader::FinishEmptyAtEnd() {
  TVnPropertyEntry entry;
  entry.Line = FLogical.FirstLine();
  entry.ValueBegin = FLogical.PhysicalOf(0);
  entry.ValueEnd = FLogical.End();
  entry.NeedsSeparator = true;
  FEntries.push_back(std::move(entry));
}

void TPropertiesReader::Report(qsizetype pos) const {
  if (FProgress.Aborted && FProgress.Aborted->load())
    throw TVnPropertiesAborted{};
  if (FProgress.Percent && !FText.isEmpty())
    FProgress.Percent->store(int(pos * FProgress.Share / FText.size()));
}

void TPropertiesReader::Finish() {
  const QString &chars = FLogical.Chars();
  const qsizetype limit = chars.size();
  if (limit == 0) // only continuations and blanks: Java skips such an entry
    return;
  qsizetype keyEnd = 0;
  qsizetype valueStart = limit;
  bool separator = false;
  bool escaped = false;
  for (; keyEnd < limit; ++keyEnd) {
    const QChar c = chars[keyEnd];
    if (!escaped && (c == u'=' || c == u':')) {
      valueStart = keyEnd + 1;
      separator = true;
      break;
    }
    if (!escaped && PropertiesBlank(c)) {
      valueStart = keyEnd + 1;
      break;
    }
    escaped = c == u'\\' && !escaped;
  }
  // Blanks, and one "=" or ":" among them when the key ended in a blank.
  for (; valueStart < limit; ++valueStart) {
    const QChar c = chars[valueStart];
    if (PropertiesBlank(c))
      continue;
    if (separator || (c != u'=' && c != u':'))
      break;
    separator = true;
  }
  TVnPropertyEntry entry;
  entry.Key = Unescape(0, keyEnd);
  entry.Value = Unescape(valueStart, limit);
  entry.Comment = FLogical.Comment();
  entry.Line = FLogical.FirstLine();
  // The value's place begins right after the separator, so that a value
  // written there never follows a continuation: an empty one would make the
  // next line part of this entry when a lone CR ended the continued line.
  entry.ValueBegin = FLogical.PhysicalOf(valueStart - 1) + 1;
  entry.ValueEnd = FLogical.End();
  entry.NeedsSeparator = keyEnd == limit;
  FEntries.push_back(std::move(entry));
}

QString TPropertiesReader::Unescape(qsizetype from, qsizetype to) const {
  const QStringView chars(FLogical.Chars());
  QString out;
  out.reserve(to - from);
  for (qsizetype i = from; i < to;) {
    const QChar c = chars[i++];
    if (c != u'\\') {
      out.append(c);
      continue;
    }
    if (i >= to) // a lone backslash at the very end stands for nothing
      break;
    const QChar escaped = chars[i++];
    switch (escaped.unicode()) {
    case u'u': {
      const int unit = PropertiesHexUnit(chars.first(to), i);
      if (unit < 0)
        FailOnEscape(i - 2, to);
      out.append(QChar(char16_t(unit)));
      i += 4;
      break;
    }
    case u't': out.append(u'\t'); break;
    case u'n': out.append(u'\n'); break;
    case u'r': out.append(u'\r'); break;
    case u'f': out.append(u'\f'); break;
    default: out.append(escaped);
    }
  }
  return out;
}

void TPropertiesReader::FailOnEscape(qsizetype backslash, qsizetype to) const {
  const QString shown = FLogical.Chars().mid(backslash, std::min<qsizetype>(6, to - backslash));
  const int line = FLogical.SegmentOf(backslash).Line;
  throw EVnPropertiesError(
      QStringLiteral("The file \"%1\" is not a valid properties file: line %2 holds the "
                     "escape \"%3\", but \\u must be followed by four hexadecimal digits.")
          .arg(FFileName)
          .arg(line)
          .arg(shown),
      line);
}

} // namespace

TVnProperties VnParseProperties(const QString &text, const QString &fileName,
                                TVnPropertiesProgress progress) {
  return TPropertiesReader(text, fileName, progress).Read();
}

QString VnReadCommentEscapes(const QString &comment) {
  if (!comment.contains(QLatin1String("\\u")))
    return comment;
  QString out;
  out.reserve(comment.size());
  for (qsizetype i = 0; i < comment.size(); ++i) {
    if (comment[i] == u'\\' && i + 1 < comment.size() && comment[i + 1] == u'u') {
      const int unit = PropertiesHexUnit(comment, i + 2);
      if (unit >= 0) {
        out.append(QChar(char16_t(unit)));
        i += 5;
        continue;
      }
    }
    out.append(comment[i]);
  }
  return out;
}
