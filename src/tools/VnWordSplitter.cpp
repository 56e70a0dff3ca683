#include "tools/VnWordSplitter.h"

#include "core/VnFormatPlaceholders.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

/// The code point at `i` and how many units it takes; a lone surrogate
/// answers itself, which is no letter.
char32_t SplitterCodePointAt(QStringView text, qsizetype i, int &units) {
  units = 1;
  const QChar c = text[i];
  if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    units = 2;
    return QChar::surrogateToUcs4(c, text[i + 1]);
  }
  return c.unicode();
}

bool IsSplitterLetter(char32_t c) { return QChar::isLetter(c); }
bool IsSplitterMark(char32_t c) { return QChar::isMark(c); }
bool IsInWordApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

/// Splits one boundary-finder piece into runs of letters (with their marks
/// and inner apostrophes) and appends them; everything else separates.
void AppendLetterRuns(QStringView text, qsizetype from, qsizetype to, std::vector<TVnSpellWord> &words) {
  qsizetype start = -1, end = -1; // the current run, [start, end)
  for (qsizetype i = from; i < to;) {
    int units = 1;
    const char32_t c = SplitterCodePointAt(text, i, units);
    const bool letter = IsSplitterLetter(c);
    const bool joins = start >= 0 && ((IsSplitterMark(c) && end == i) || letter);
    if (letter && start < 0)
      start = i;
    if (letter || joins) {
      end = i + units;
    } else if (start >= 0 && !(IsInWordApostrophe(c) && end == i)) {
      words.push_back({text.mid(start, end - start).toString(), start});
      start = -1;
    }
    i += units;
  }
  if (start >= 0)
    words.push_back({text.mid(start, end - start).toString(), start});
}

} // namespace

std::vector<TVnSpellWord> VnSplitWords(QStringView text) {
  std::vector<TVnSpellWord> words;
  if (text.isEmpty())
    return words;
  const QString copy = text.toString(); // the finder keeps a view of it
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, copy);
  qsizetype from = 0;
  for (qsizetype to = finder.toNextBoundary(); to >= 0; to = finder.toNextBoundary()) {
    AppendLetterRuns(copy, from, to, words);
    from = to;
  }
  return words;
}

std::vector<TVnSpellWord> VnSpellableWords(const QString &text) {
  std::vector<TVnSpellWord> words = VnSplitWords(text);
  auto ranges = VnFormattingRanges(text);
  if (ranges.empty())
    return words;
  // Words come in text order; with the ranges in order too, one sweep finds
  // every word a range touches, however many of both a long paste holds.
  std::sort(ranges.begin(), ranges.end());
  std::size_t next = 0;
  qsizetype reach = -1; // the furthest end of the ranges starting before the word's end
  std::erase_if(words, [&](const TVnSpellWord &word) {
    const qsizetype end = word.Start + word.Word.size();
    while (next < ranges.size() && ranges[next].first < end)
      reach = std::max(reach, ranges[next++].second);
    return reach > word.Start;
  });
  return words;
}
