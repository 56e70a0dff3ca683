#include "tools/VnExcludeMatcher.h"

#include "core/VnWildcard.h"

#include <algorithm>

namespace {

bool IsWildcardChar(QChar c) {
  return c == QLatin1Char('*') || c == QLatin1Char('?');
}

} // namespace

void TVnWildcardIndex::Add(const QString &pattern) {
  if (pattern.isEmpty())
    return;
  QString upper = pattern.toUpper();
  qsizetype lead = 0;
  while (lead < upper.size() && upper[lead] == QLatin1Char('?'))
    ++lead;
  qsizetype end = lead;
  while (end < upper.size() && !IsWildcardChar(upper[end]))
    ++end;
  if (end == lead) {
    FOthers.push_back(std::move(upper));
    return;
  }
  const qsizetype length = end - lead;
  auto at = std::lower_bound(FLengths.begin(), FLengths.end(), length,
                             [](const TLength &entry, qsizetype value) { return entry.Length < value; });
  if (at == FLengths.end() || at->Length != length)
    at = FLengths.insert(at, {length, lead});
  at->MaxLead = std::max(at->MaxLead, lead);
  QString key = upper.mid(lead, length);
  FByLiteral[std::move(key)].push_back({std::move(upper), lead});
}

bool TVnWildcardIndex::Matches(const QString &upperText) const {
  if (upperText.isEmpty())
    return false; // MatchesWildcard's answer for every pattern
  for (const TLength &entry : FLengths) {
    for (qsizetype offset = 0; offset <= entry.MaxLead; ++offset) {
      if (offset + entry.Length > upperText.size())
        break;
      const auto found = FByLiteral.find(QStringView(upperText).mid(offset, entry.Length));
      if (found == FByLiteral.end())
        continue;
      for (const TEntry &candidate : found->second)
        if (candidate.Lead >= offset && MatchesWildcard(upperText, candidate.Pattern, true))
          return true;
    }
  }
  for (const QString &pattern : FOthers)
    if (MatchesWildcard(upperText, pattern, true))
      return true;
  return false;
}

void TVnExcludeMatcher::TKind::Add(const TVnExcludeInfo &rule) {
  if (rule.Wildcard)
    Wildcards.Add(rule.Text);
  else
    Exact.insert(rule.Text.toUpper());
}

bool TVnExcludeMatcher::TKind::Matches(const QString &text) const {
  if (Empty())
    return false;
  // One upper-cased copy serves both: the wildcard matcher compares
  // upper-cased texts without regard to case, and so do the exact rules.
  const QString upper = text.toUpper();
  return Exact.contains(upper) || (!Wildcards.Empty() && Wildcards.Matches(upper));
}

TVnExcludeMatcher::TVnExcludeMatcher(const std::vector<TVnExcludeInfo> &rules,
                                     const QString &targetFileName) {
  for (const TVnExcludeInfo &rule : rules) {
    // A rule for a file no target has (an empty name included) never applies.
    if (!rule.Global() &&
        (rule.FileName.isEmpty() || rule.FileName.compare(targetFileName, Qt::CaseInsensitive) != 0))
      continue;
    if (rule.Type == QLatin1String(kVnExcludeContext))
      FContext.Add(rule);
    else if (rule.Type == QLatin1String(kVnExcludeNative))
      FNative.Add(rule);
  }
}

bool TVnExcludeMatcher::Matches(const QString &context, const QString &native) const {
  return FContext.Matches(context) || FNative.Matches(native);
}

bool TVnExcludeMatcher::Empty() const {
  return FContext.Empty() && FNative.Empty();
}
