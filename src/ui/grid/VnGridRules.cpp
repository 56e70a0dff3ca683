#include "ui/grid/VnGridRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

/// The next value of a status cycle that runs from the first value after
/// None to the last before Unknown and round again.
template <typename TStatus> TStatus NextInCycle(TStatus status) {
  if (status == TStatus::Unknown)
    return status;
  const int next = int(status) + 1;
  return TStatus(next < int(TStatus::Unknown) ? next : 1);
}

int LowByteRounded(float value) { return int(std::nearbyint(value)) & 0xFF; }

} // namespace

TVnTransStatus VnNextTransStatus(TVnTransStatus status) { return NextInCycle(status); }

TVnRowStatus VnNextRowStatus(TVnRowStatus status) { return NextInCycle(status); }

std::optional<QColor> VnLengthCheckColour(const QString &native, const QString &translation,
                                          const TVnLengthCheck &check) {
  if (!check.Enabled || native.isEmpty())
    return std::nullopt;
  // Single precision on purpose: the colours match those users already know.
  // A negative allowance would let the colour formula divide by zero.
  const float threshold = float(std::max(check.Percent, 0)) / 100.0f + 1.0f;
  float ratio = float(translation.size()) / float(native.size());
  if (ratio > 2.0f * threshold)
    ratio = 2.0f * threshold;
  if (!(ratio > threshold))
    return std::nullopt;
  const float shifted = ratio - 0.1f;
  return QColor(LowByteRounded(255.0f / shifted), LowByteRounded(255.0f / std::sqrt(shifted)), 255);
}

QString VnReadOnlyMeaning() { return QStringLiteral("Read-only row: its texts are not to be translated or changed."); }

QString VnLengthCheckMeaning(const QString &native, const QString &translation, const TVnLengthCheck &check) {
  // Rounded up, so that a coloured cell never reads as just within the allowance.
  const qsizetype extra = translation.size() - native.size();
  const qsizetype longer = native.isEmpty() ? 0 : (extra * 100 + native.size() - 1) / native.size();
  return QStringLiteral("The translation is %1% longer than the native text; the length check allows %2%.")
      .arg(longer)
      .arg(std::max(check.Percent, 0)); // as the colour counts it
}

TVnSortState VnNextSort(const TVnSortState &state, int column) {
  if (state.Column != column)
    return {column, false};
  if (!state.Descending)
    return {column, true};
  return {};
}

QString VnTextForEditor(const QString &stored) {
  QString text = stored;
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QStringList VnLineBreaks(const QString &stored) {
  QStringList breaks;
  for (qsizetype at = 0; at < stored.size(); ++at) {
    const QChar c = stored[at];
    if (c == QLatin1Char('\r') && at + 1 < stored.size() && stored[at + 1] == QLatin1Char('\n'))
      breaks.append(QString(stored.mid(at++, 2)));
    else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
             c == QChar::ParagraphSeparator)
      breaks.append(QString(c));
  }
  return breaks;
}

QString VnTextFromEditor(const QString &raw, const QStringList &breaks, const QString &style) {
  const auto isSeparator = [](QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; };
  const qsizetype separators = std::count_if(raw.begin(), raw.end(), isSeparator);
  // A changed number of lines leaves no telling which break went where.
  const bool mapBack = separators == breaks.size();
  QString text;
  text.reserve(raw.size() + separators);
  qsizetype next = 0;
  for (const QChar c : raw) {
    if (isSeparator(c))
      text += mapBack ? breaks[next++] : style;
    else
      text += c;
  }
  return text;
}
