#pragma once

// Figures of one stored text (a native text or translation as the document
// holds it, quotes included), read from its stored bytes: what the
// statistics count of every row. They are those of the decoded text; tests
// compare the two.

#include <QtGlobal>

namespace pugi {
class xml_node;
} // namespace pugi

/// Its words by TVnStatistic::WordCount and its length in UTF-16 units.
struct TVnStoredTextFigures {
  int Words = 0;
  int Length = 0;
};
TVnStoredTextFigures VnStoredTextFigures(pugi::xml_node element);

/// The same figures and a hash of the text's case-folded code points: texts
/// that compare equal without regard to case have the same hash.
struct TVnStoredTextScan {
  int Words = 0;
  int Length = 0;
  quint64 FoldedHash = 0;
};
TVnStoredTextScan VnScanStoredText(pugi::xml_node element);
