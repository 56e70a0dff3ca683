/*
 * Splits a text into segments by rules of four modes: before, at or after a delimiter, or at
 * XML-like tags. VnParseSegments applies the rules in order to the native text and its translation
 * in step. As soon as one native item and its translation item split into different counts, it
 * gives up on the translations and splits only the natives. VnSegmentEditAccepted checks that a
 * segment's edited translation keeps the shape its rule gives it. VnRebuildTranslation puts the
 * segment translations back by finding each segment's native text in order.
 */
#include "tools/VnSegmentation.h"

#include <array>

namespace {

// Indexed by mode number, in the same order as TVnSegmentMode.
constexpr std::array<const char *, 4> kSegmentModes{"BEFORE", "AT", "AFTER", "AT_TAG"};

Qt::CaseSensitivity SegmentCase(bool caseSensitive) { return caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive; }

void SegmentAppend(QStringList &segments, const QString &segment) {
  if (!segment.isEmpty())
    segments.append(segment);
}

// For example, "a.b.c" with "." gives "a", "b", "c" under AT, "a.", "b.", "c" under AFTER, and
// "a", ".b", ".c" under BEFORE. Empty pieces are dropped, so ".." under AT gives no segments.
QStringList SegmentByDelimiter(const QString &text, int mode, const QString &delimiter, Qt::CaseSensitivity cs) {
  QStringList segments;
  qsizetype from = 0;
  for (bool first = true;; first = false) {
    const qsizetype at = text.indexOf(delimiter, from, cs);
    const qsizetype end = at < 0 ? text.size() : at;
    QString segment = text.mid(from, end - from);
    if (mode == smAfter && at >= 0)
      segment += text.mid(at, delimiter.size()); // the delimiter ends a segment
    else if (mode == smBefore && !first)
      segment.prepend(text.mid(from - delimiter.size(), delimiter.size())); // and starts one
    SegmentAppend(segments, segment);
    if (at < 0)
      return segments;
    from = at + delimiter.size();
  }
}

// Splits at opening tags named by the delimiter ("<" + D), then at closing
// ones ("</" + D); each tag is dropped up to its ">".
QStringList SegmentByTags(const QString &text, const QString &delimiter, Qt::CaseSensitivity cs) {
  QStringList segments;
  qsizetype from = 0;
  // The closing pass starts where the opening pass stopped, so only closing tags after the last
  // opening tag split the text.
  for (const QString &open : {QStringLiteral("<") + delimiter, QStringLiteral("</") + delimiter}) {
    for (qsizetype at = text.indexOf(open, from, cs); at >= 0; at = text.indexOf(open, from, cs)) {
      const qsizetype close = text.indexOf(QLatin1Char('>'), at + open.size());
      SegmentAppend(segments, text.mid(from, at - from));
      if (close < 0) { // a tag that never closes ends the split
        SegmentAppend(segments, text.mid(at));
        return segments;
      }
      from = close + 1;
    }
  }
  SegmentAppend(segments, text.mid(from));
  return segments;
}

QStringList SplitAll(const QStringList &items, const TVnSegmentRule &rule) {
  QStringList out;
  for (const QString &item : items)
    out += VnSplitSegments(item, rule);
  return out;
}

} // namespace

QString VnSegmentModeName(int mode) {
  return mode >= 0 && mode < int(kSegmentModes.size()) ? QLatin1String(kSegmentModes[std::size_t(mode)]) : QString();
}

QString VnSegmentDelimiter(const QString &stored) {
  // Names match exactly and case-sensitively; "ANY TAG" becomes empty, which AT_TAG turns into the
  // bare "<" and "</".
  const std::pair<const char *, const char *> names[] = {
      {"TAB", "\t"}, {"CR", "\r"}, {"CRLF", "\r\n"}, {"LF", "\n"}, {"ANY TAG", ""}};
  for (const auto &[name, delimiter] : names)
    if (stored == QLatin1String(name))
      return QLatin1String(delimiter);
  return stored;
}

QStringList VnSplitSegments(const QString &text, const TVnSegmentRule &rule) {
  const QString delimiter = VnSegmentDelimiter(rule.Delimiter);
  const Qt::CaseSensitivity cs = SegmentCase(rule.CaseSensitive);
  if (rule.Mode == smAtTag)
    return SegmentByTags(text, delimiter, cs);
  // An empty delimiter is found everywhere: it would never end.
  if (delimiter.isEmpty() || rule.Mode < smBefore || rule.Mode > smAfter) {
    QStringList whole;
    SegmentAppend(whole, text);
    return whole;
  }
  return SegmentByDelimiter(text, rule.Mode, delimiter, cs);
}

TVnSegmentation VnParseSegments(const QString &native, const QString &translation, const QList<TVnSegmentRule> &rules) {
  TVnSegmentation result;
  // No rules gives no segments at all, not even the whole text.
  if (rules.isEmpty())
    return result;
  QStringList natives{native};
  QStringList translations;
  result.HasTranslation = !translation.isEmpty();
  if (result.HasTranslation)
    translations.append(translation);
  for (const TVnSegmentRule &rule : rules) {
    if (result.HasTranslation && !result.CountsDiffer) {
      QStringList nextNatives, nextTranslations;
      for (qsizetype i = 0; i < natives.size(); ++i) {
        // Each native item splits together with the translation item at the same index, which
        // keeps the two lists paired.
        const QStringList n = VnSplitSegments(natives[i], rule), t = VnSplitSegments(translations[i], rule);
        if (n.size() != t.size())
          result.CountsDiffer = true;
        nextNatives += n;
        nextTranslations += t;
        if (result.CountsDiffer)
          break;
      }
      // The natives are split again from this rule's input, because the loop stopped at the first
      // mismatch and left nextNatives incomplete.
      if (result.CountsDiffer)
        natives = SplitAll(natives, rule);
      else {
        natives = nextNatives;
        translations = nextTranslations;
      }
    } else {
      natives = SplitAll(natives, rule);
    }
  }
  const TVnSegmentRule &last = rules.last();
  const bool paired = result.HasTranslation && !result.CountsDiffer;
  for (qsizetype i = 0; i < natives.size(); ++i)
    result.Segments.append({natives[i], paired ? translations[i] : QString(), last.Mode,
                            VnSegmentDelimiter(last.Delimiter), last.CaseSensitive});
  return result;
}

bool VnSegmentEditAccepted(const TVnSegment &segment, const QString &text) {
  const QString &d = segment.Delimiter;
  const Qt::CaseSensitivity cs = SegmentCase(segment.CaseSensitive);
  if (segment.Mode == smAtTag) {
    if (text.contains(QLatin1Char('<')) && text.contains(QStringLiteral("</")))
      return false;
  } else if (!d.isEmpty()) {
    const qsizetype at = text.indexOf(d, 0, cs);
    // For example, BEFORE with "." accepts ".b" and "b", but refuses "b.c" and ".b.c". AFTER
    // accepts the delimiter only where its first occurrence ends the text.
    const bool placed = segment.Mode == smBefore  ? at <= 0 && text.indexOf(d, 1, cs) < 0
                        : segment.Mode == smAt    ? at < 0
                        : segment.Mode == smAfter ? at < 0 || at == text.size() - d.size()
                                                  : true;
    if (!placed)
      return false;
  }
  const bool lineBreakOrTab = d == QLatin1String("\t") || d == QLatin1String("\r") || d == QLatin1String("\n") ||
                              d == QLatin1String("\r\n");
  // Except for an empty delimiter, tabs and line breaks, the edit must hold the delimiter as many
  // times as the segment's native text does.
  return d.isEmpty() || lineBreakOrTab || text.count(d, cs) == segment.Native.count(d, cs);
}

QString VnRebuildTranslation(const QString &native, const QList<TVnSegment> &segments) {
  QString result;
  qsizetype from = 0; // in `native`: the segments come in the order they stand there
  for (const TVnSegment &segment : segments) {
    // Each search starts after the previous match, so a repeated native text is matched at its own
    // segment's place. A segment not found leaves its native text in place.
    const qsizetype at = native.indexOf(segment.Native, from, SegmentCase(segment.CaseSensitive));
    if (at < 0)
      continue; // a segment the text no longer holds
    result += QStringView(native).mid(from, at - from);
    // A segment without a translation keeps its native text.
    result += segment.Translation.isEmpty() ? segment.Native : segment.Translation;
    from = at + segment.Native.size();
  }
  result += QStringView(native).mid(from);
  return result;
}
