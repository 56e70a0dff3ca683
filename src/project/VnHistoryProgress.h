#pragma once

// Reading the translation progress the "stats" history entries recorded:
// their "code=count" pairs, the percentages shown for one snapshot and the
// table of all snapshots that is copied to the clipboard.
//
// Entries come from files anyone may have edited: a text that is no list of
// pairs yields whatever pairs it holds, and nothing here divides by zero.

#include <QList>
#include <QString>

#include <pugixml.hpp>

/// One "code=count" pair of a "stats" entry's text, both parts as stored.
struct TVnStatsPair {
  QString Code;
  QString Count;
};

/// The pairs of a "stats" text in order: the parts between "|", each split at
/// its first "=" (a part without one is a code without a count). Empty parts
/// and parts without a code are left out.
QList<TVnStatsPair> VnStatsPairs(const QString &text);

/// The `total` of a "stats" entry as a number: missing or not a decimal
/// number, it counts as 1.
qint64 VnStatsTotal(pugi::xml_node entry);

/// A count as the percentage of `total` shown for it: rounded to the nearest
/// integer and followed by "%". A total of 0 shows "0%"; a count that is not
/// a decimal number shows nothing.
QString VnStatsPercentText(const QString &count, qint64 total);

/// One line of a snapshot's progress: the language's display name and its percentage.
struct TVnProgressLine {
  QString Code;
  QString Language;
  QString Translated;
};
/// The progress lines of one "stats" entry, one per pair of its text.
QList<TVnProgressLine> VnStatsProgress(pugi::xml_node entry);

/// The tab-separated table of every "stats" entry among the children of
/// `infos`, lines ended by CR LF: a header "Date and time", "Total strings"
/// and each language code once in order of first appearance, then one line
/// per entry with its time, total and each code's count (empty when the
/// entry has no pair with exactly that code).
QString VnStatsTable(pugi::xml_node infos);
