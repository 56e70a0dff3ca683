/*
 * Holds the IME modes as two parallel lists built once in the constructor: stored values and
 * display names, where index i of one matches index i of the other. The assertion checks that the
 * two lists are the same length.
 */
#include "project/VnImeList.h"

#include "core/VnError.h"

namespace {

// One text with a name per line, so that a translation of the program
// translates the nine names together.
const char *const kImeDisplayNames = "Do not localize\n"
                                     "Hiragana\n"
                                     "Katakana half\n"
                                     "Katakana full\n"
                                     "Hangul half\n"
                                     "Hangul full\n"
                                     "Alphanumeric half\n"
                                     "Alphanumeric full\n"
                                     "Chinese";

const char *const kImeValues[] = {"imDisable",  "imHira",    "imSKata", "imKata", "imSHanguel",
                                  "imHanguel", "imSAlpha", "imAlpha", "imChinese"};

} // namespace

// Splitting at "\n" gives one name per line, in the same order as kImeValues.
TImeList::TImeList() : FNames(QString::fromUtf8(kImeDisplayNames).split(QLatin1Char('\n'))) {
  for (const char *value : kImeValues)
    FValues.append(QLatin1String(value));
  VnAssert(FValues.size() == FNames.size(), "an IME mode without a display name");
}

// Exact, case-sensitive match; the first equal value wins.
int TImeList::IndexOf(QStringView value) const {
  for (qsizetype i = 0; i < FValues.size(); ++i)
    if (FValues[i] == value)
      return int(i);
  return -1;
}
