#pragma once

// The input-method modes a scanner may set on a control, as stored in
// options ("imHira") and as shown to the user ("Hiragana").

#include <QString>
#include <QStringList>
#include <QStringView>

/// The IME modes in their fixed order; a mode's index is its stored order.
class TImeList {
public:
  TImeList();

  int Count() const { return int(FValues.size()); }
  /// The stored value of mode `index` ("imDisable"); empty outside the list.
  QString Value(int index) const { return FValues.value(index); }
  /// The name the user sees ("Do not localize"); empty outside the list.
  QString DisplayName(int index) const { return FNames.value(index); }
  /// The index of a stored value; -1 when the list lacks it.
  int IndexOf(QStringView value) const;
  const QStringList &Values() const { return FValues; }
  const QStringList &DisplayNames() const { return FNames; }

private:
  QStringList FValues;
  QStringList FNames;
};
