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
  FHeadLength = std::max(FHeadLength, length + at->MaxLead);
  QString key = upper.mid(lead, length);
  FByLiteral[std::move(key)].push_back({std::move(upper), lead});
}

bool TVnWildcardIndex::Matches(const QString &text) const {
  if (text.isEmpty())
    return false; // MatchesWildcard's answer for every pattern
  // Upper-casing maps each character on its own, so the upper-cased head of
  // a text begins its upper-cased whole: the lookups read the head only, and
  // the whole is upper-cased once a pattern is to be tried. A surrogate pair
  // is never cut.
  qsizetype headLength = FHeadLength;
  if (headLength < text.size() && headLength > 0 && text[headLength - 1].isHighSurrogate())
    ++headLength;
  const QString head = headLength < text.size() ? text.left(headLength).toUpper() : text.toUpper();
  QString whole;
  auto upperText = [&]() -> const QString & {
    if (whole.isNull())
      whole = headLength < text.size() ? text.toUpper() : head;
    return whole;
  };
  for (const TLength &entry : FLengths) {
    for (qsizetype offset = 0; offset <= entry.MaxLead; ++offset) {
      if (offset + entry.Length > head.size())
        break;
      const auto found = FByLiteral.find(QStringView(head).mid(offset, entry.Length));
      if (found == FByLiteral.end())
        continue;
      for (const TEntry &candidate : found->second)
        if (candidate.Lead >= offset && MatchesWildcard(upperText(), candidate.Pattern, true))
          return true;
    }
  }
  for (const QString &pattern : FOthers)
    if (MatchesWildcard(upperText(), pattern, true))
      return true;
  return false;
}

size_t TVnExcludeMatcher::TFoldHash::operator()(QStringView s) const noexcept {
  size_t hash = 14695981039346656037ull; // FNV-1a over the folded code points
  for (qsizetype i = 0; i < s.size(); ++i) {
    char32_t code = s[i].unicode();
    if (QChar::isHighSurrogate(code) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(s[i], s[i + 1]);
      ++i;
    }
    // ASCII folds to lower case; the rest asks the Unicode tables.
    const char32_t folded =
        code < 0x80 ? (code >= 'A' && code <= 'Z' ? code + 32 : code) : QChar::toCaseFolded(code);
    hash = (hash ^ folded) * 1099511628211ull;
  }
  return hash;
}

void TVnExcludeMatcher::TKind::Add(const TVnExcludeInfo &rule) {
  if (rule.Wildcard)
    Wildcards.Add(rule.Text);
  else
    Exact.insert(rule.Text);
}

bool TVnExcludeMatcher::TKind::Matches(const QString &text) const {
  if (Empty())
    return false;
  if (!Exact.empty() && Exact.find(QStringView(text)) != Exact.end())
    return true;
  return !Wildcards.Empty() && Wildcards.Matches(text);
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
