/*
 * Keeps a case-folded key and a translation state for each string row of the current target view,
 * sorted by key so that the rows of a tree group form one run found by binary search. Rebuild
 * either collects and sorts the keys anew, or, when reuse is allowed and the row count still
 * matches, rewrites only the states through the row-to-position map. Counts then adds up one
 * group's run. A scope object keeps the view's caching on for the length of each walk.
 */
#include "ui/tree/VnRowStateList.h"

#include "project/VnProjectTypes.h"
#include "project/VnV7Project.h"

#include "core/VnProgress.h"

#include <algorithm>

namespace {

// Progress is reported once every 4096 rows.
constexpr int kProgressStep = 4096;

/// Switches a view's language caching on for the length of a walk.
class TCachingScope {
public:
  // The destructor switches caching off again on every way out of the scope.
  explicit TCachingScope(TVnV7ProjectTarget &view) : FView(view) { FView.SetCaching(true); }
  ~TCachingScope() { FView.SetCaching(false); }

private:
  TVnV7ProjectTarget &FView;
};

} // namespace

// A read-only row wins over any status. None and Unknown give stNone, and every other status
// becomes its enum value minus one.
int VnRowState(bool readOnly, TVnTransStatus transStatus) {
  if (readOnly)
    return TVnRowStateList::stReadOnly;
  if (transStatus == TVnTransStatus::None || transStatus == TVnTransStatus::Unknown)
    return TVnRowStateList::stNone;
  return int(transStatus) - 1;
}

void TVnRowStateList::Clear() {
  FEntries.clear();
  FPositionOfRow.clear();
}

void TVnRowStateList::Rebuild(TVnV7Project &project, bool allTargets, bool reuse, TVnProgress *progress) {
  TVnV7ProjectTarget &view = project.Targets().GetCurrentTarget();
  const int rows = view.RowCount(true);
  // Anything other than a reuse with matching sizes clears the list, so when renew is true the
  // existing entries line up one-to-one with the view's rows.
  if (!reuse || Size() != rows || int(FPositionOfRow.size()) != rows)
    Clear();
  const bool renew = !FEntries.empty();
  if (progress)
    progress->SetStatus(QStringLiteral("Populating targets..."), 0);
  TCachingScope caching(view);
  // The file path of each target, read once, for the all-targets keys.
  std::vector<QString> paths;
  // The paths are case-folded like the contexts, so every key compares without regard to case.
  // Renewing keeps the old keys and needs no paths.
  if (allTargets && !renew)
    for (int t = 0; t < project.Targets().Count(); ++t)
      paths.push_back(project.GetTargetInfo(t).FileName.toCaseFolded());
  if (!renew)
    FEntries.reserve(std::size_t(rows));
  for (int row = 0; row < rows; ++row) {
    const int state = VnRowState(view.IsReadOnly(row), view.TransStatus(row));
    if (renew) {
      FEntries[std::size_t(FPositionOfRow[std::size_t(row)])].State = state;
    } else {
      // For example, "Form1.Caption" in a target whose file is "C:\a.dll" gives the key
      // "form1.captionc:\a.dll" for all targets, and "form1.caption" otherwise.
      QString key = view.GetRowValue(row, rfName).toCaseFolded();
      if (allTargets) {
        const int target = view.TargetOfRow(row, nullptr);
        // A row whose target falls outside the collected paths keeps a key made of its context
        // alone.
        if (target >= 0 && target < int(paths.size()))
          key += paths[std::size_t(target)];
      }
      FEntries.push_back({std::move(key), state, row});
    }
    if (progress && row % kProgressStep == 0)
      progress->SetPercent(int(qint64(row) * 100 / rows));
  }
  if (!renew) {
    // A stable sort keeps rows with equal keys in row order.
    std::stable_sort(FEntries.begin(), FEntries.end(), [](const TEntry &a, const TEntry &b) { return a.Key < b.Key; });
    // Each row maps to its entry's position after sorting, so a renew can reach any row's entry in
    // constant time.
    FPositionOfRow.assign(std::size_t(rows), 0);
    for (std::size_t i = 0; i < FEntries.size(); ++i)
      FPositionOfRow[std::size_t(FEntries[i].Row)] = int(i);
  }
  if (progress)
    progress->SetStatus(QString(), 0);
}

// The prefix is the path plus ".", case-folded like the keys. The comparison looks only at each
// key's first prefix-length characters; those are in order because the full keys are sorted. For
// example, the path "Form1" counts "form1.label1" but not "form10.x". An empty path matches from
// the first entry onwards.
void TVnRowStateList::Counts(const QString &path, int &translated, int &total) const {
  translated = 0;
  total = 0;
  const QString prefix = path.isEmpty() ? QString() : (path + QLatin1Char('.')).toCaseFolded();
  auto it = std::lower_bound(FEntries.begin(), FEntries.end(), prefix, [&](const TEntry &entry, const QString &p) {
    return QStringView(entry.Key).left(p.size()) < QStringView(p);
  });
  for (; it != FEntries.end() && it->Key.startsWith(prefix); ++it) {
    if (it->State == stReadOnly)
      continue;
    ++total;
    if (it->State != stNone)
      ++translated;
  }
}
