/*
 * Turns the recorded "stats" history entries into pairs, percentages and a clipboard table.
 * VnStatsPairs splits an entry's text, and the other functions build on it. VnStatsProgress pairs
 * each code of one snapshot with a percentage of that entry's total, using VnStatsTotal and
 * VnStatsPercentText. VnStatsTable reads every entry's pairs before writing anything, so the
 * header already holds all codes when the rows are written.
 */
#include "project/VnHistoryProgress.h"

#include "project/VnProjectHistory.h"

#include "core/VnLanguages.h"
#include "core/VnXml.h"

#include <QStringList>

#include <cmath>
#include <optional>

QList<TVnStatsPair> VnStatsPairs(const QString &text) {
  QList<TVnStatsPair> pairs;
  // For example, "de=5|fr||=3" yields de with "5" and fr with an empty count; the empty part and
  // "=3", which has no code, are dropped.
  for (const QString &part : text.split(QLatin1Char('|'))) {
    const qsizetype equals = part.indexOf(QLatin1Char('='));
    TVnStatsPair pair{equals < 0 ? part : part.left(equals), equals < 0 ? QString() : part.mid(equals + 1)};
    if (!pair.Code.isEmpty())
      pairs << pair;
  }
  return pairs;
}

namespace {

std::optional<qint64> ParseStatsNumber(const QString &text) {
  bool ok = false;
  // Trimmed, so " 42 " still reads; an empty, non-decimal or overflowing text fails and gives
  // nullopt.
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

qint64 VnStatsTotal(pugi::xml_node entry) {
  return ParseStatsNumber(VnXmlAttr(entry, "total")).value_or(1);
}

QString VnStatsPercentText(const QString &count, qint64 total) {
  // Worked case: count "3" of total 8 is 37.5, rounded to 38, giving "38%". Adding 0.0 turns a
  // rounded -0.0 into 0.0, so a tiny negative count shows "0%", not "-0%".
  const std::optional<qint64> value = ParseStatsNumber(count);
  if (!value)
    return {};
  // Every count of a snapshot without rows is 0: none of them is translated.
  const double percent = total == 0 ? 0.0 : double(*value) * 100.0 / double(total);
  // Formatted from the rounded double: a huge count in an edited file must
  // not overflow an integer conversion.
  return QString::number(std::round(percent) + 0.0, 'f', 0) + QLatin1Char('%');
}

QList<TVnProgressLine> VnStatsProgress(pugi::xml_node entry) {
  const qint64 total = VnStatsTotal(entry);
  QList<TVnProgressLine> lines;
  for (const TVnStatsPair &pair : VnStatsPairs(VnXmlText(entry)))
    lines << TVnProgressLine{pair.Code, DisplayNameOfCode(pair.Code), VnStatsPercentText(pair.Count, total)};
  return lines;
}

QString VnStatsTable(pugi::xml_node infos) {
  // First pass: each entry's pairs are kept in pairsOf, at the same index as the entry, and each
  // new code is appended to the column list.
  const std::vector<pugi::xml_node> entries = VnInfoEntries(infos, kVnInfoStats);
  QList<QList<TVnStatsPair>> pairsOf;
  QStringList codes;
  for (const pugi::xml_node entry : entries) {
    pairsOf << VnStatsPairs(VnXmlText(entry));
    for (const TVnStatsPair &pair : pairsOf.last())
      if (!codes.contains(pair.Code))
        codes << pair.Code;
  }
  const QString tab = QStringLiteral("\t");
  const QString eol = QStringLiteral("\r\n");
  QString table = QStringLiteral("Date and time\tTotal strings");
  for (const QString &code : codes)
    table += tab + code;
  table += eol;
  for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
    const pugi::xml_node entry = entries[std::size_t(i)];
    table += VnXmlAttr(entry, "datetime") + tab + VnXmlAttr(entry, "total");
    for (const QString &code : codes) {
      table += tab;
      // When an entry repeats a code, only its first pair's count is written.
      for (const TVnStatsPair &pair : pairsOf[i])
        if (pair.Code == code) {
          table += pair.Count;
          break;
        }
    }
    table += eol;
  }
  return table;
}
