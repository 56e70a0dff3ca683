#pragma once

// What the statistics pane shows, without its widgets: the figures of its
// four lists and the rules for when they are counted again. The pane and its
// benchmark both run it.

#include "quality/VnStatistic.h"

#include <QString>
#include <QtGlobal>

class TVnV7Project;

/// The values of the pane's lists.
struct TVnStatisticExpertFigures {
  // Native: total rows and words, characters.
  int StringCount = 0, WordCount = 0, CharCount = 0;
  // The active language.
  int TranslatedStrings = 0, TranslatedWords = 0, UntranslatedStrings = 0, UntranslatedWords = 0;
  QString Progress = QStringLiteral("0%");
  // Row statistics.
  int New = 0, Unused = 0, Changed = 0, Active = 0, ReadOnly = 0;
  // The current row.
  int NativeLength = 0, TranslationLength = 0;

  bool operator==(const TVnStatisticExpertFigures &) const = default;
};

/// "Translation progress": the translated share of `total` in percent,
/// rounded half to even, followed by "%"; "0%" when `total` is 0.
QString VnTranslationProgressText(int total, int untranslated);

class TVnStatisticExpert {
public:
  /// `project` is not owned.
  explicit TVnStatisticExpert(TVnV7Project &project);

  /// Refreshes the figures: the current row's (`row` in the current view,
  /// -1 for none) always; with `full` every other figure, counted anew for
  /// the active language. Nothing happens when the project has no string
  /// data at all; answers whether the figures were refreshed.
  bool Refresh(int row, bool full);
  /// A new row was focused: its figures, and when the project is modified
  /// the others too, counted again only when the document changed since they
  /// were last counted (or the active language is another).
  bool RowChanged(int row);
  /// Whether a row change would count the project-wide figures again: the
  /// project is modified and changed since the last count. The pane reads
  /// the focused row at once and counts the rest a moment later, once.
  bool NeedsCount() const;

  const TVnStatisticExpertFigures &Figures() const { return FFigures; }
  /// How many times the project-wide figures were counted.
  int Counts() const { return FCounts; }

private:
  void CountAll();
  void ReadRow(int row);

  TVnV7Project &FProject; // not owned
  TVnStatistic FStatistic;
  TVnStatisticExpertFigures FFigures;
  bool FCounted = false;
  quint64 FCountedAt = 0;
  QString FCountedLanguage;
  int FCounts = 0;
};
