#pragma once

#include <QString>
#include <QStringView>

#include <vector>

/// One word of a text to spell-check: its text and where it starts.
struct TVnSpellWord {
  QString Word;
  qsizetype Start = 0; ///< offset in the text, in UTF-16 units from 0
  bool operator==(const TVnSpellWord &) const = default;
};

/// The words of `text` a spell checker should see, in order. Words follow
/// Unicode word boundaries; an apostrophe between two letters stays inside
/// ("don't"), digits and other non-letters separate ("abc1def" gives two
/// words), and pieces without a letter are left out. One-letter words count,
/// the last one too. Combining marks stay with their letter; letters outside
/// the basic plane count as letters; a lone surrogate separates.
std::vector<TVnSpellWord> VnSplitWords(QStringView text);

/// The words of a translation worth checking: those of VnSplitWords, less
/// the ones inside text markers and format placeholders ("%s", "{0}"), which
/// are program text, not language.
std::vector<TVnSpellWord> VnSpellableWords(const QString &text);
