#pragma once

// Finding and replacing text in the rows of a project. The Find and Replace
// dialog and the command-line tool's find and replace share this one
// matching rule and this one walk over targets and rows, so a text found in
// the window is found by the tool and replaced the same way.

#include "project/VnProjectTypes.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class TVnV7Project;

/// How a find text is compared with a cell's text.
struct TVnMatchOptions {
  /// Letters must match in case; otherwise texts compare by Unicode case folding.
  bool CaseSensitive = false;
  /// Only occurrences that stand as whole words count: each has a blank or
  /// the edge of the text on both sides (a text in double quotes is taken
  /// without them).
  bool WholeWord = false;
  /// The whole text must equal the find text. Excludes WholeWord.
  bool WholeString = false;
};

/// Whether `text` holds `find` as `options` say. An empty find text matches nothing.
bool VnTextMatches(QStringView text, QStringView find, const TVnMatchOptions &options);
/// `text` with every occurrence of `find` that matches as `options` say
/// replaced by `replace`; with WholeString, `replace` when the whole text
/// matches. The text comes back unchanged when nothing matches.
QString VnReplaceMatches(const QString &text, const QString &find, const QString &replace,
                         const TVnMatchOptions &options);

/// The columns a search tests: bit i stands for grid column i.
enum TVnFindColumn : unsigned {
  fcContext = 1u << rfName,
  fcNative = 1u << rfNative,
  fcTranslation = 1u << rfTranslation,
  fcAllColumns = fcContext | fcNative | fcTranslation,
};

/// The order of a search: every target from the first, or onwards or
/// backwards from a starting row.
enum class TVnFindDirection { All = 0, Down = 1, Up = 2 };

/// A string row of a target: the target's index and the row's index within
/// the target's "stringdata".
struct TVnRowPlace {
  int Target = -1;
  int Row = -1;
  bool Valid() const { return Target >= 0 && Row >= 0; }
  bool operator==(const TVnRowPlace &) const = default;
};

/// What to look for, and where.
struct TVnFindQuery {
  QString Text;
  TVnMatchOptions Match;
  /// TVnFindColumn bits.
  unsigned Columns = fcAllColumns;
  /// Rows whose status is "removed" are passed over (the grid does not show them).
  bool SkipRemoved = false;
};

/// What a Replace All did.
struct TVnReplaceSummary {
  /// Rows whose translation changed (a row counts once, whatever number of
  /// occurrences it held).
  int Rows = 0;
  /// Matching rows left as they were because they are read-only.
  int ReadOnlyRows = 0;
  bool Cancelled = false;
  /// The last row changed; invalid when none was.
  TVnRowPlace Last;
};

/// A search over the string rows of the project's visible and enabled
/// targets. Translations are those of the project's active language.
class TVnRowSearch {
public:
  TVnRowSearch(TVnV7Project &project, TVnFindQuery query);

  const TVnFindQuery &Query() const { return FQuery; }

  /// Called about every 16 ms during a walk over rows, so that a window can
  /// process its events (and its Cancel button); false ends the walk.
  std::function<bool()> KeepGoing;
  /// How often KeepGoing is asked, in milliseconds (16 unless changed).
  int YieldIntervalMs = 16;
  /// True when the last walk was ended by KeepGoing.
  bool Cancelled() const { return FCancelled; }

  /// The first matching row. All: the targets from the first, each from its
  /// first row (`start` is not used). Down: from `start` to the last row of
  /// its target, then each following target from its first row. Up: from
  /// `start` back to row 0, then each preceding target from its last row.
  /// A start row outside its target's rows searches none of that target;
  /// targets that are hidden or disabled are passed over. Nothing when the
  /// find text is empty, nothing matches or the walk was cancelled.
  std::optional<TVnRowPlace> FindRow(TVnFindDirection direction, TVnRowPlace start);
  /// The columns (TVnFindColumn bits, among the query's) whose text matches
  /// in row `place`; 0 for a row that does not exist or is passed over.
  unsigned MatchingColumns(TVnRowPlace place);

  /// The translation Replace gives row `place`: `replace` put in for the
  /// matching occurrences of its translation. Nothing when the row is
  /// read-only or its translation has no match.
  std::optional<QString> ReplacementOf(TVnRowPlace place, const QString &replace);
  /// Writes ReplacementOf to the row through the project (which marks the
  /// translation translated); false when nothing was written.
  bool ReplaceInRow(TVnRowPlace place, const QString &replace);
  /// Replaces in every matching row from `start` in `direction` (All: from
  /// the first row of the first target, onwards), visiting each row once:
  /// a replacement that holds the find text is not replaced again, and a
  /// read-only row is passed over, not counted. Nothing is told to views.
  TVnReplaceSummary ReplaceAll(TVnFindDirection direction, TVnRowPlace start, const QString &replace);

  /// Number of string rows of target `target` (0 for a target that does not exist).
  int RowCount(int target);
  /// The text of column `column` (0 to 2) of a row, as a search compares it.
  QString CellText(TVnRowPlace place, int column);

private:
  bool TargetSearched(int target);
  std::optional<TVnRowPlace> FindInTarget(int target, int first, int last);
  bool Yield();

  TVnV7Project &FProject; // not owned
  TVnFindQuery FQuery;
  bool FCancelled = false;
  qint64 FLastYield = 0;
};
