#pragma once

// How alike two texts are, for translation memories: a score from 0 to 100
// from the character edit distance of their normalised forms.
//
// Normalising folds case and collapses runs of whitespace to one space (ends
// trimmed): neither changes the translation a text needs. Punctuation is
// kept: "Save" and "Save?" or "File" and "File..." are translated differently,
// yet differ by one edit each, so they still score high but never the same.

#include <QString>
#include <QStringView>

/// The form texts are compared in: case-folded, whitespace runs collapsed to
/// one space, leading and trailing whitespace removed.
QString VnFuzzyNormalize(QStringView text);

/// The edit distance (insertions, deletions and substitutions of UTF-16
/// units) between `a` and `b`, or `bound + 1` as soon as it is certain to
/// exceed `bound`. Work grows with the bound, not with the product of lengths.
int VnBoundedEditDistance(QStringView a, QStringView b, int bound);

/// The score of `distance` edits between texts whose longer normalised form
/// has `longer` units: round(100 * (1 - distance / longer)).
int VnFuzzyDistanceScore(int distance, int longer);
/// The largest distance that still scores at least `threshold` for that
/// longer length.
int VnFuzzyAllowedDistance(int longer, int threshold);

/// The score of `candidate` against `query`: 100 only when both are
/// identical; texts equal once normalised but not identical score 99, and no
/// other pair scores above 99.
int VnFuzzyScore(QStringView query, QStringView candidate);
/// The same with the normalised forms given; -1 as soon as the score is
/// certain to stay below `threshold` (so a poor candidate costs little).
int VnFuzzyScoreNormalized(QStringView query, QStringView normalizedQuery, QStringView candidate,
                           QStringView normalizedCandidate, int threshold);
