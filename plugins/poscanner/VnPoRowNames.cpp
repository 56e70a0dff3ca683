#include "VnPoRowNames.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>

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

QString VnPoNameKey(const QString &name) { return name.toCaseFolded(); }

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

  // Rows whose names are one key, each group ordered by exact text.
  std::vector<QString> keys(rows.size());
  QHash<QString, std::vector<std::size_t>> groups;
  groups.reserve(qsizetype(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    keys[r] = VnPoNameKey(rows[r].Name);
    groups[keys[r]].push_back(r);
  }
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    std::vector<std::size_t> &members = group.value();
    if (members.size() < 2)
      continue;
    std::stable_sort(members.begin(), members.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].Name < rows[b].Name; });
    for (std::size_t m = 1; m < members.size(); ++m) {
      TVnPoRow &row = rows[members[m]];
      row.Name += QStringLiteral(" #") + PoNameHash(row.Name);
      keys[members[m]] = VnPoNameKey(row.Name);
    }
  }

  // What a suffix cannot tell apart (the same text twice, or a suffixed name
  // that meets another row's) is numbered in document order.
  QSet<QString> used;
  used.reserve(qsizetype(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!used.contains(keys[r])) {
      used.insert(keys[r]);
      continue;
    }
    QString name;
    for (int n = 2;; ++n) {
      name = rows[r].Name + QStringLiteral("~%1").arg(n);
      if (!used.contains(VnPoNameKey(name)))
        break;
    }
    rows[r].Name = name;
    used.insert(VnPoNameKey(name));
  }
  return rows;
}
