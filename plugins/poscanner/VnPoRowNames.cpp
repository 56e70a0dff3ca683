#include "VnPoRowNames.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

QString PoBaseName(const TVnPoEntry &entry) {
  QString name = QString::fromUtf8(entry.Id.Text.data(), qsizetype(entry.Id.Text.size()));
  if (entry.Context)
    name.prepend(QString::fromUtf8(entry.Context->Text.data(), qsizetype(entry.Context->Text.size())) +
                 QLatin1Char('|'));
  return name;
}

// FNV-1a of the UTF-8 form: the same text always gives the same suffix.
QString PoNameHash(const QString &name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name.toUtf8()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The program compares names as QString::compare without regard to case
// does: code point by code point, each simply case-folded. The hash folds
// alike, so that names the program takes for one have one hash.
std::uint64_t VnPoNameHash(QStringView name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t c = name[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
    const char32_t folded = c < 0x80 ? (c >= U'A' && c <= U'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
    hash ^= folded;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool VnPoSameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

namespace {

// Gives the rows of one key (members, in document order) distinct names:
// the one whose exact text sorts first keeps it, the others get the hash of
// their exact text. Answers the rows renamed.
void PoSeparateNamesakes(std::vector<TVnPoRow> &rows, std::vector<std::size_t> members,
                         std::vector<std::size_t> &renamed) {
  std::stable_sort(members.begin(), members.end(),
                   [&](std::size_t a, std::size_t b) { return rows[a].Name < rows[b].Name; });
  for (std::size_t m = 1; m < members.size(); ++m) {
    rows[members[m]].Name += QStringLiteral(" #") + PoNameHash(rows[members[m]].Name);
    renamed.push_back(members[m]);
  }
}

} // namespace

std::vector<TVnPoRow> VnPoPlanRows(const TVnPoCatalog &catalog, int pluralRows) {
  std::vector<TVnPoRow> rows;
  rows.reserve(catalog.Entries.size());
  for (std::size_t e = 0; e < catalog.Entries.size(); ++e) {
    const TVnPoEntry &entry = catalog.Entries[e];
    if (entry.Obsolete || entry.IsHeader())
      continue;
    const QString base = PoBaseName(entry);
    if (!entry.IsPlural()) {
      rows.push_back({e, -1, base});
      continue;
    }
    for (int form = 0; form < pluralRows; ++form)
      rows.push_back({e, form, base + QStringLiteral("[%1]").arg(form)});
  }

  // Rows sorted by the hash of their key: namesakes stand together.
  std::vector<std::pair<std::uint64_t, std::size_t>> byKey(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    byKey[r] = {VnPoNameHash(rows[r].Name), r};
  std::sort(byKey.begin(), byKey.end());
  std::vector<std::size_t> renamed;
  for (std::size_t run = 0; run < byKey.size();) {
    std::size_t end = run + 1;
    while (end < byKey.size() && byKey[end].first == byKey[run].first)
      ++end;
    if (end - run == 1) { // the usual case: a key of its own
      run = end;
      continue;
    }
    // Within one hash, rows of equal keys are namesakes.
    for (std::size_t i = run; i < end; ++i) {
      if (byKey[i].second == SIZE_MAX)
        continue;
      std::vector<std::size_t> members{byKey[i].second};
      for (std::size_t j = i + 1; j < end; ++j) {
        if (byKey[j].second != SIZE_MAX && VnPoSameName(rows[byKey[j].second].Name, rows[members[0]].Name)) {
          members.push_back(byKey[j].second);
          byKey[j].second = SIZE_MAX;
        }
      }
      if (members.size() > 1)
        PoSeparateNamesakes(rows, std::move(members), renamed);
    }
    run = end;
  }

  // What a suffix cannot tell apart (the same text twice, or a suffixed name
  // that meets another row's) is numbered in document order. A name counts
  // as taken when its hash is, which at worst numbers a name needlessly.
  std::sort(renamed.begin(), renamed.end());
  std::unordered_set<std::uint64_t> taken;
  taken.reserve(rows.size());
  std::vector<bool> isRenamed(rows.size());
  for (const std::size_t r : renamed)
    isRenamed[r] = true;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!isRenamed[r])
      taken.insert(VnPoNameHash(rows[r].Name));
  // Each suffixed name remembers the number it got to, so that many rows of
  // one text are numbered in one pass, not each from 2 again.
  QHash<QString, int> numbers;
  for (const std::size_t r : renamed) {
    const QString suffixed = rows[r].Name;
    if (taken.insert(VnPoNameHash(suffixed)).second)
      continue;
    int &n = numbers[suffixed];
    do
      rows[r].Name = suffixed + QStringLiteral("~%1").arg(n = std::max(n + 1, 2));
    while (!taken.insert(VnPoNameHash(rows[r].Name)).second);
  }
  return rows;
}
