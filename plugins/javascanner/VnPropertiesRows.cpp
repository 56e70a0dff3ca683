/*
 * Turns parsed properties entries into project rows and reads rows back. VnPropertyRowNames gives
 * each entry a name that is unique regardless of case, and VnAppendPropertyRows takes those names
 * as a vector parallel to the entries. On the way back, TVnRequestRows finds a request's rows by
 * name, and VnRowTranslation and VnRowNative take the quoted texts out of a row.
 */
#include "VnPropertiesRows.h"

#include "core/VnXml.h"
#include "project/VnRowElement.h"

#include <QSet>

#include <new>

namespace {

// Every element of a row is appended through here, so a failed append throws at once instead of
// leaving a null node to write into.
pugi::xml_node RowsAppendElement(pugi::xml_node parent, const char *name) {
  pugi::xml_node child = parent.append_child(name);
  if (!child)
    throw std::bad_alloc(); // pugixml answers an empty node when memory runs out
  return child;
}

} // namespace

std::vector<QString> VnPropertyRowNames(const std::vector<TVnPropertyEntry> &entries) {
  std::vector<QString> names(entries.size());
  std::vector<bool> named(entries.size(), false);
  QSet<QString> taken;
  taken.reserve(qsizetype(entries.size()));
  // First pass: the first spelling of each key, compared case-folded, keeps the key itself as its
  // name. All plain keys are reserved before any number is given, so a literal key such as "a (2)"
  // keeps its name. Example: with keys "a", "A", "a (2)", the name "a (2)" is already taken when
  // "A" is numbered, so "A" becomes "A (3)".
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const QString folded = entries[i].Key.toCaseFolded();
    if (taken.contains(folded))
      continue;
    taken.insert(folded);
    names[i] = entries[i].Key;
    named[i] = true;
  }
  // Where to go on counting for each key, so that a key that stands a
  // thousand times is not counted up from 2 a thousand times.
  QHash<QString, int> next;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (named[i])
      continue;
    const QString &key = entries[i].Key;
    // One counter is shared by all spellings of a key and starts at 2. After a match it stays on
    // the number just used, so the next duplicate tests that number once and then moves on.
    int &number = next[key.toCaseFolded()];
    number = std::max(number, 2);
    for (;; ++number) {
      const QString candidate = QStringLiteral("%1 (%2)").arg(key).arg(number);
      const QString folded = candidate.toCaseFolded();
      if (!taken.contains(folded)) {
        taken.insert(folded);
        names[i] = candidate;
        break;
      }
    }
  }
  return names;
}

void VnAppendPropertyRows(pugi::xml_node stringdata, const std::vector<TVnPropertyEntry> &entries,
                          const std::vector<QString> &names) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    pugi::xml_node row = RowsAppendElement(stringdata, "row");
    VnXmlSetAttr(row, "name", names[i]);
    if (!entries[i].Comment.isEmpty())
      VnXmlSetAttr(row, "comment", entries[i].Comment);
    VnXmlSetText(RowsAppendElement(row, "native"), QLatin1Char('"') + entries[i].Value + QLatin1Char('"'));
  }
}

TVnRequestRows::TVnRequestRows(pugi::xml_node stringdata) {
  for (pugi::xml_node row = stringdata.child("row"); row; row = row.next_sibling("row")) {
    const QString name = VnXmlAttr(row, "name");
    if (!FExact.contains(name))
      FExact.insert(name, row);
    const QString folded = name.toCaseFolded();
    if (!FFolded.contains(folded))
      FFolded.insert(folded, row);
  }
}

// Example: with rows "Key" and "key", a search for "KEY" has no exact match, so it falls back to
// the folded "key", which maps to "Key", the first such row.
pugi::xml_node TVnRequestRows::Find(const QString &name) const {
  if (const auto exact = FExact.constFind(name); exact != FExact.cend())
    return *exact;
  return FFolded.value(name.toCaseFolded());
}

std::optional<QString> VnRowTranslation(pugi::xml_node row, const QString &languageCode) {
  const pugi::xml_node lang = VnFindTranslation(row, VnXmlEscapeAttribute(languageCode));
  if (!lang)
    return std::nullopt;
  QString text = VnReadQuoted(lang);
  if (text.isEmpty())
    return std::nullopt;
  return text;
}

QString VnRowNative(pugi::xml_node row) {
  return VnReadQuoted(row.child("native"));
}

QString VnAsStoredInProject(const QString &text) {
  return QString::fromUtf8(text.toUtf8());
}
