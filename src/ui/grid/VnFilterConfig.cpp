/*
 * Holds the grid's filter criteria and turns every change into a call of OnChanged, held back
 * while an update is open. The row and translation status flags are kept as bool arrays and
 * exchanged as integer bit sets.
 */
#include "ui/grid/VnFilterConfig.h"

namespace {

// Bit i mirrors flags[i]: flags {true, false, true, false} give 0b0101 = 5.
template <std::size_t N> int ToBits(const std::array<bool, N> &flags) {
  int bits = 0;
  for (std::size_t i = 0; i < N; ++i)
    bits |= flags[i] ? 1 << i : 0;
  return bits;
}

template <std::size_t N> void FromBits(std::array<bool, N> &flags, int bits) {
  for (std::size_t i = 0; i < N; ++i)
    flags[i] = (bits >> i) & 1;
}

} // namespace

void TVnFilterConfig::SetFilter(const QString &text) {
  // A running refresh would apply the old text: stop it first.
  if (OnCancel)
    OnCancel();
  FFilter = text;
  Changed();
}

// A new column changes nothing while there is no text to look for.
void TVnFilterConfig::SetFilteringColumn(int column) {
  FFilteringColumn = column;
  if (!FFilter.isEmpty())
    Changed();
}

int TVnFilterConfig::RowFilterInt() const { return ToBits(FRowFlags); }

void TVnFilterConfig::SetRowFilterInt(int bits) {
  FromBits(FRowFlags, bits);
  Changed();
}

int TVnFilterConfig::TranslationFilterInt() const { return ToBits(FTransFlags); }

void TVnFilterConfig::SetTranslationFilterInt(int bits) {
  FromBits(FTransFlags, bits);
  Changed();
}

void TVnFilterConfig::SetFlag(bool &flag, bool on) {
  flag = on;
  Changed();
}

// A surplus EndUpdate (counter already zero) does nothing; only the outermost one refreshes.
void TVnFilterConfig::EndUpdate() {
  if (FUpdating == 0 || --FUpdating > 0 || !FChangedWhileUpdating)
    return;
  FChangedWhileUpdating = false;
  Changed();
}

void TVnFilterConfig::Changed() {
  if (FUpdating > 0) {
    FChangedWhileUpdating = true;
    return;
  }
  if (OnChanged)
    OnChanged();
}
