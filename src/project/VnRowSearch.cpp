#include "project/VnRowSearch.h"

#include "project/VnRowElement.h"
#include "project/VnV7Project.h"
#include "project/VnV7ProjectTarget.h"
#include "project/VnV7TargetSection.h"

#include "core/VnXml.h"

#include <QDateTime>

namespace {

Qt::CaseSensitivity CaseOf(const TVnMatchOptions &options) {
  return options.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

/// The part of a text whole words are looked for in: a text in double quotes
/// (as native texts are sometimes stored) without them.
QStringView WordSpan(QStringView text) {
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
    return text.mid(1, text.size() - 2);
  return text;
}

/// Whether `length` characters at `at` stand as a whole word in `span`: a
/// blank or the span's edge on either side.
bool StandsAsWord(QStringView span, qsizetype at, qsizetype length) {
  const bool before = at == 0 || span[at - 1].isSpace();
  const bool after = at + length == span.size() || span[at + length].isSpace();
  return before && after;
}

/// The position of the first occurrence of `find` at or after `from` that
/// stands as a whole word in `span`; -1 when there is none.
qsizetype NextWholeWord(QStringView span, QStringView find, qsizetype from, Qt::CaseSensitivity cs) {
  for (qsizetype at = span.indexOf(find, from, cs); at >= 0; at = span.indexOf(find, at + 1, cs))
    if (StandsAsWord(span, at, find.size()))
      return at;
  return -1;
}

QString ReplaceWholeWords(const QString &text, const QString &find, const QString &replace, Qt::CaseSensitivity cs) {
  const QStringView span = WordSpan(text);
  const qsizetype offset = span.data() - text.data();
  QString result;
  qsizetype copied = 0; // position in `span` up to which the text is in `result`
  bool replaced = false;
  for (qsizetype at = NextWholeWord(span, find, 0, cs); at >= 0; at = NextWholeWord(span, find, copied, cs)) {
    result += span.mid(copied, at - copied);
    result += replace;
    copied = at + find.size();
    replaced = true;
  }
  if (!replaced)
    return text;
  result += span.mid(copied);
  return text.left(offset) + result + text.mid(offset + span.size());
}

} // namespace

bool VnTextMatches(QStringView text, QStringView find, const TVnMatchOptions &options) {
  if (find.isEmpty())
    return false;
  const Qt::CaseSensitivity cs = CaseOf(options);
  if (options.WholeString)
    return text.compare(find, cs) == 0; // without case: by Unicode case folding
  if (options.WholeWord)
    return NextWholeWord(WordSpan(text), find, 0, cs) >= 0;
  return text.contains(find, cs);
}

QString VnReplaceMatches(const QString &text, const QString &find, const QString &replace,
                         const TVnMatchOptions &options) {
  if (!VnTextMatches(text, find, options))
    return text;
  const Qt::CaseSensitivity cs = CaseOf(options);
  if (options.WholeString)
    return replace;
  if (options.WholeWord)
    return ReplaceWholeWords(text, find, replace, cs);
  return QString(text).replace(find, replace, cs);
}

TVnRowSearch::TVnRowSearch(TVnV7Project &project, TVnFindQuery query) : FProject(project), FQuery(std::move(query)) {}

int TVnRowSearch::RowCount(int target) {
  if (target < 0 || target >= FProject.Targets().Count())
    return 0;
  return FProject.Targets().GetTarget(target).RowCount(true);
}

bool TVnRowSearch::TargetSearched(int target) {
  // A disabled target has no rows anyway; a hidden one is not searched.
  const TVnTargetInfo info = FProject.GetTargetInfo(target);
  return info.Visible && info.Enabled;
}

QString TVnRowSearch::CellText(TVnRowPlace place, int column) {
  if (place.Row < 0 || place.Row >= RowCount(place.Target))
    return {};
  const pugi::xml_node row = FProject.Targets().GetTarget(place.Target).GetRowXml(place.Row);
  switch (column) {
  case rfName:
    return VnXmlAttr(row, "name");
  case rfNative:
    return VnReadQuoted(row.child("native"));
  case rfTranslation:
    // The stored translation: a test text standing in for an empty one is no translation.
    return VnReadQuoted(VnFindTranslation(row, FProject.ActiveLanguageId()));
  default:
    return {};
  }
}

unsigned TVnRowSearch::MatchingColumns(TVnRowPlace place) {
  if (FQuery.Text.isEmpty() || place.Row < 0 || place.Row >= RowCount(place.Target))
    return 0;
  if (FQuery.SkipRemoved && VnIsRemovedRow(FProject.Targets().GetTarget(place.Target).GetRowXml(place.Row)))
    return 0;
  unsigned columns = 0;
  for (int column = rfName; column <= rfTranslation; ++column) {
    const unsigned bit = 1u << column;
    if ((FQuery.Columns & bit) && VnTextMatches(CellText(place, column), FQuery.Text, FQuery.Match))
      columns |= bit;
  }
  return columns;
}

bool TVnRowSearch::Yield() {
  if (!KeepGoing)
    return true;
  // Asking the clock is cheap beside reading a row; the window is asked
  // about every 16 ms, as the grid's refresh does.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - FLastYield < YieldIntervalMs)
    return true;
  FLastYield = now;
  if (!KeepGoing())
    FCancelled = true;
  return !FCancelled;
}

std::optional<TVnRowPlace> TVnRowSearch::FindInTarget(int target, int first, int last) {
  const int step = first <= last ? 1 : -1;
  for (int row = first; row != last + step; row += step) {
    if (!Yield())
      return std::nullopt;
    if (MatchingColumns({target, row}) != 0)
      return TVnRowPlace{target, row};
  }
  return std::nullopt;
}

std::optional<TVnRowPlace> TVnRowSearch::FindRow(TVnFindDirection direction, TVnRowPlace start) {
  FCancelled = false;
  FLastYield = QDateTime::currentMSecsSinceEpoch();
  if (FQuery.Text.isEmpty())
    return std::nullopt;
  const int targets = FProject.Targets().Count();
  const bool up = direction == TVnFindDirection::Up;
  if (direction == TVnFindDirection::All)
    start = {0, 0};
  else if (start.Target < 0 || start.Target >= targets) // no starting target: the whole way
    start = up ? TVnRowPlace{targets - 1, RowCount(targets - 1) - 1} : TVnRowPlace{0, 0};
  int target = start.Target;
  for (; target >= 0 && target < targets && !FCancelled; target += up ? -1 : 1) {
    if (!TargetSearched(target))
      continue;
    const int count = RowCount(target);
    int first = up ? count - 1 : 0;
    if (target == start.Target) {
      if (start.Row < 0 || start.Row >= count)
        continue; // nothing left of the starting target in this direction
      first = start.Row;
    }
    if (auto found = FindInTarget(target, first, up ? 0 : count - 1))
      return found;
  }
  return std::nullopt;
}

std::optional<QString> TVnRowSearch::ReplacementOf(TVnRowPlace place, const QString &replace) {
  if (place.Row < 0 || place.Row >= RowCount(place.Target) || FQuery.Text.isEmpty())
    return std::nullopt;
  if (FProject.Targets().GetTarget(place.Target).IsReadOnly(place.Row))
    return std::nullopt;
  const QString translation = CellText(place, rfTranslation);
  if (!VnTextMatches(translation, FQuery.Text, FQuery.Match))
    return std::nullopt;
  return VnReplaceMatches(translation, FQuery.Text, replace, FQuery.Match);
}

bool TVnRowSearch::ReplaceInRow(TVnRowPlace place, const QString &replace) {
  const std::optional<QString> text = ReplacementOf(place, replace);
  if (!text || *text == CellText(place, rfTranslation))
    return false;
  FProject.SetTargetRowValue(place.Target, place.Row, rfTranslation, *text);
  return true;
}

TVnReplaceSummary TVnRowSearch::ReplaceAll(TVnFindDirection direction, TVnRowPlace start, const QString &replace) {
  TVnReplaceSummary summary;
  if (direction == TVnFindDirection::All) {
    direction = TVnFindDirection::Down;
    start = {0, 0};
  }
  const int step = direction == TVnFindDirection::Up ? -1 : 1;
  // Each walk starts after the row before it, so no row is visited twice:
  // a replacement holding the find text, or a read-only row, is passed once.
  while (std::optional<TVnRowPlace> found = FindRow(direction, start)) {
    if (FProject.Targets().GetTarget(found->Target).IsReadOnly(found->Row))
      ++summary.ReadOnlyRows;
    else if (ReplaceInRow(*found, replace)) {
      ++summary.Rows;
      summary.Last = *found;
    }
    start = {found->Target, found->Row + step};
  }
  summary.Cancelled = FCancelled;
  return summary;
}
