#pragma once

// Segmentation: a long native text and its translation split into segments
// by an ordered list of rules, so that they can be translated piece by piece,
// and the translation rebuilt from the segments.

#include "config/VnConfigSegmentRules.h"

#include <QList>
#include <QString>
#include <QStringList>

/// The rule modes, as the rules store them.
enum TVnSegmentMode { smBefore = 0, smAt = 1, smAfter = 2, smAtTag = 3 };
/// The name of a mode ("BEFORE", "AT", "AFTER", "AT_TAG"); empty for another number.
QString VnSegmentModeName(int mode);
/// The delimiter a rule's stored text stands for: "TAB", "CR", "CRLF" and
/// "LF" the characters, "ANY TAG" the empty delimiter, anything else itself.
QString VnSegmentDelimiter(const QString &stored);

/// The segments of `text` under one rule, in order, empty ones dropped. A
/// rule with an empty delimiter other than "AT_TAG" splits nothing.
QStringList VnSplitSegments(const QString &text, const TVnSegmentRule &rule);

/// One segment: its native text, its translation, and the rule that made it.
struct TVnSegment {
  QString Native;
  QString Translation;
  int Mode = smBefore;
  QString Delimiter; ///< resolved
  bool CaseSensitive = false;
};

/// The segments of a row.
struct TVnSegmentation {
  QList<TVnSegment> Segments;
  /// The translation was split alongside the native text.
  bool HasTranslation = false;
  /// A translation item split into another number of segments than its
  /// native item: the segments carry no translations.
  bool CountsDiffer = false;
};

/// Splits the native text, and the translation when it is not empty, by
/// every rule in order, each rule splitting every segment of the one before.
TVnSegmentation VnParseSegments(const QString &native, const QString &translation, const QList<TVnSegmentRule> &rules);
/// Whether `text` may become the segment's translation: it keeps the
/// structure the segment's rule gives it.
bool VnSegmentEditAccepted(const TVnSegment &segment, const QString &text);
/// The native text with each segment's translation in its own segment's
/// place (a segment's native text that occurs twice is replaced where that
/// segment stands, not everywhere).
QString VnRebuildTranslation(const QString &native, const QList<TVnSegment> &segments);
