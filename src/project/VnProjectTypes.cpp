/*
 * Maps between stored status words and the status enums by position in the tables, which is why
 * the enum values follow table order.
 */
#include "project/VnProjectTypes.h"

namespace {

// The position of a stored word in its table; `unknown` when the table lacks it.
template <std::size_t N> int PositionIn(const char *const (&table)[N], QStringView stored, int unknown) {
  // A linear search; an empty stored word matches the first entry and yields None.
  for (std::size_t i = 0; i < N; ++i)
    if (stored == QLatin1String(table[i]))
      return int(i);
  return unknown;
}

template <std::size_t N> QString EntryOf(const char *const (&table)[N], int position) {
  // Unknown is one past the last table entry, so it falls outside the range and yields an empty
  // string.
  return position >= 0 && position < int(N) ? QString::fromLatin1(table[position]) : QString();
}

} // namespace

TVnRowStatus VnRowStatusOf(QStringView stored) {
  return TVnRowStatus(PositionIn(kVnRowStatuses, stored, int(TVnRowStatus::Unknown)));
}

TVnTransStatus VnTransStatusOf(QStringView stored) {
  return TVnTransStatus(PositionIn(kVnTransStatuses, stored, int(TVnTransStatus::Unknown)));
}

QString VnRowStatusText(TVnRowStatus status) { return EntryOf(kVnRowStatuses, int(status)); }

QString VnTransStatusText(TVnTransStatus status) { return EntryOf(kVnTransStatuses, int(status)); }

QString VnTransStatusName(TVnTransStatus status) { return EntryOf(kVnTransStatusNames, int(status)); }
