#include "core/VnFuzzyMatch.h"

#include <QChar>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Collapses whitespace runs to one space and trims; `fold` maps each unit.
template <typename TFold> QString FuzzyCollapse(QStringView text, TFold fold) {
  QString out(text.size(), Qt::Uninitialized);
  QChar *to = out.data();
  qsizetype used = 0;
  bool pendingSpace = false;
  for (const QChar c : text) {
    if (c.isSpace()) {
      pendingSpace = used > 0;
      continue;
    }
    if (pendingSpace)
      to[used++] = QLatin1Char(' ');
    pendingSpace = false;
    to[used++] = fold(c);
  }
  out.truncate(used);
  return out;
}

} // namespace

QString VnFuzzyNormalize(QStringView text) {
  // Most texts are ASCII: folding them here is much cheaper than Unicode
  // case folding, which gives the same for them.
  const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (ascii)
    return FuzzyCollapse(text, [](QChar c) {
      return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
    });
  const QString folded = text.toString().toCaseFolded();
  return FuzzyCollapse(folded, [](QChar c) { return c; });
}

int VnBoundedEditDistance(QStringView a, QStringView b, int bound) {
  if (bound < 0)
    return 0;
  if (a.size() > b.size())
    std::swap(a, b);
  // Equal ends cost nothing and only widen the table.
  while (!a.isEmpty() && a.front() == b.front()) {
    a = a.sliced(1);
    b = b.sliced(1);
  }
  while (!a.isEmpty() && a.back() == b.back()) {
    a.chop(1);
    b.chop(1);
  }
  const qsizetype n = a.size(), m = b.size();
  const int over = bound + 1;
  if (m - n > bound)
    return over;
  if (n == 0)
    return int(m);
  // Rows walk `b`, columns `a`; only cells within `bound` of the diagonal
  // can lie on a path of at most `bound` edits. Cells outside hold `over`.
  thread_local std::vector<int> prevRow, curRow;
  prevRow.assign(std::size_t(n) + 2, over);
  curRow.assign(std::size_t(n) + 2, over);
  for (qsizetype j = 0; j <= std::min<qsizetype>(n, bound); ++j)
    prevRow[std::size_t(j)] = int(j);
  for (qsizetype i = 1; i <= m; ++i) {
    const qsizetype lo = std::max<qsizetype>(1, i - bound), hi = std::min<qsizetype>(n, i + bound);
    curRow[std::size_t(lo - 1)] = lo == 1 ? std::min<int>(int(i), over) : over;
    int rowMin = curRow[std::size_t(lo - 1)];
    const QChar bc = b[i - 1];
    for (qsizetype j = lo; j <= hi; ++j) {
      const int substitute = prevRow[std::size_t(j - 1)] + (a[j - 1] == bc ? 0 : 1);
      const int value =
          std::min({substitute, prevRow[std::size_t(j)] + 1, curRow[std::size_t(j - 1)] + 1, over});
      curRow[std::size_t(j)] = value;
      rowMin = std::min(rowMin, value);
    }
    if (hi < n)
      curRow[std::size_t(hi + 1)] = over;
    if (rowMin > bound)
      return over;
    std::swap(prevRow, curRow);
  }
  return std::min(prevRow[std::size_t(n)], over);
}

int VnFuzzyDistanceScore(int distance, int longer) {
  if (longer <= 0)
    return 100;
  if (distance >= longer)
    return 0;
  // round(100 * (longer - distance) / longer), halves upwards, in integers.
  return (200 * (longer - distance) + longer) / (2 * longer);
}

int VnFuzzyAllowedDistance(int longer, int threshold) {
  if (threshold <= 0)
    return longer;
  if (threshold > 100)
    return -1;
  // The largest d with 100 * (longer - d) / longer >= threshold - 0.5.
  return int(qint64(longer) * (201 - 2 * qint64(threshold)) / 200);
}

int VnFuzzyScoreNormalized(QStringView query, QStringView normalizedQuery, QStringView candidate,
                           QStringView normalizedCandidate, int threshold) {
  if (query == candidate)
    return 100;
  // 100 says "identical"; a text that differs however little stays below it.
  const int needed = std::min(std::max(threshold, 0), 99);
  if (normalizedQuery == normalizedCandidate)
    return 99;
  const int longer = int(std::max(normalizedQuery.size(), normalizedCandidate.size()));
  const int allowed = VnFuzzyAllowedDistance(longer, needed);
  const int distance = VnBoundedEditDistance(normalizedQuery, normalizedCandidate, allowed);
  if (distance > allowed)
    return -1;
  const int score = std::min(VnFuzzyDistanceScore(distance, longer), 99);
  return score >= threshold ? score : -1;
}

int VnFuzzyScore(QStringView query, QStringView candidate) {
  return VnFuzzyScoreNormalized(query, VnFuzzyNormalize(query), candidate, VnFuzzyNormalize(candidate), 0);
}
