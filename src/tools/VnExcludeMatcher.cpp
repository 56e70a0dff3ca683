#include "tools/VnExcludeMatcher.h"

#include "core/VnWildcard.h"

#include <algorithm>

namespace {

// The literal run a pattern begins with: up to its first "*" or "?".
QStringView LeadingLiteral(const QString &pattern) {
  qsizetype end = 0;
  while (end < pattern.size() && pattern[end] != QLatin1Char('*') && pattern[end] != QLatin1Char('?'))
    ++end;
  return QStringView(pattern).left(end);
}

} // namespace

void TVnWildcardIndex::Add(const QString &pattern) {
  if (pattern.isEmpty())
    return;
  QString upper = pattern.toUpper();
  const QStringView literal = LeadingLiteral(upper);
  if (literal.isEmpty()) {
    FOthers.push_back(std::move(upper));
    return;
  }
  const qsizetype length = literal.size();
  auto at = std::lower_bound(FLiteralLengths.begin(), FLiteralLengths.end(), length);
  if (at == FLiteralLengths.end() || *at != length)
    FLiteralLengths.insert(at, length);
  QString key = literal.toString();
  FByLiteral[std::move(key)].push_back(std::move(upper));
}

bool TVnWildcardIndex::Matches(const QString &upperText) const {
  if (upperText.isEmpty())
    return false; // MatchesWildcard's answer for every pattern
  for (qsizetype length : FLiteralLengths) {
    if (length > upperText.size())
      break;
    const auto found = FByLiteral.find(QStringView(upperText).left(length));
    if (found == FByLiteral.end())
      continue;
    for (const QString &pattern : found->second)
      if (MatchesWildcard(upperText, pattern, true))
        return true;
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
    Exact.insert(rule.Text.toCaseFolded());
}

bool TVnExcludeMatcher::TKind::Matches(const QString &text) const {
  if (!Exact.empty() && Exact.contains(text.toCaseFolded()))
    return true;
  return !Wildcards.Empty() && Wildcards.Matches(text.toUpper());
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

bool TVnExcludeMatcher::Empty() const { return FContext.Empty() && FNative.Empty(); }
