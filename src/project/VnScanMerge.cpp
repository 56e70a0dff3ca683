#include "project/VnScanMerge.h"

#include "project/VnProjectTypes.h"

#include "core/VnProgress.h"
#include "core/VnXml.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

/// One project row in the name index.
struct TIndexEntry {
  QString Key; // the name, case-folded
  pugi::xml_node Row;
  bool Used = false;
};

/// The row elements of the result's "stringdata" at any depth, in order.
std::vector<pugi::xml_node> ResultRows(pugi::xml_node result) {
  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node data = result.child("stringdata"); data; data = data.next_sibling("stringdata"))
    VnXmlWalk(
        data,
        [&rows](pugi::xml_node node) {
          if (std::strcmp(node.name(), "row") != 0)
            return true;
          rows.push_back(node);
          return false; // rows do not hold rows
        },
        [](pugi::xml_node) {});
  return rows;
}

pugi::xml_node NextElement(pugi::xml_node node) {
  do
    node = node.next_sibling();
  while (node && node.type() != pugi::node_element);
  return node;
}

pugi::xml_node FirstElement(pugi::xml_node parent) {
  pugi::xml_node node = parent.first_child();
  return node && node.type() != pugi::node_element ? NextElement(node) : node;
}

std::vector<TIndexEntry> NameIndex(pugi::xml_node stringdata) {
  std::vector<TIndexEntry> index;
  for (pugi::xml_node row = FirstElement(stringdata); row; row = NextElement(row))
    index.push_back({VnXmlAttr(row, "name").toCaseFolded(), row});
  // Stable: of equal names the first in the target is the one found.
  std::stable_sort(index.begin(), index.end(),
                   [](const TIndexEntry &a, const TIndexEntry &b) { return a.Key < b.Key; });
  return index;
}

TIndexEntry *Find(std::vector<TIndexEntry> &index, const QString &key) {
  const auto at = std::lower_bound(index.begin(), index.end(), key,
                                   [](const TIndexEntry &entry, const QString &k) { return entry.Key < k; });
  return at != index.end() && at->Key == key ? &*at : nullptr;
}

/// Replaces the children of `to` by copies of those of `from`.
void CopyChildren(pugi::xml_node to, pugi::xml_node from) {
  while (to.first_child())
    to.remove_child(to.first_child());
  for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling())
    to.append_copy(child);
}

void SetStatus(pugi::xml_node row, TVnRowStatus status) {
  VnXmlSetAttr(row, "status", VnRowStatusText(status));
}

/// The merge of one target. Result rows are taken in order; the target's
/// rows before the cursor are settled, those from it on are still to be
/// matched, so every position the scanner gives is the cursor's.
class TMerge {
public:
  TMerge(pugi::xml_node stringdata, const TVnScanMergeRules &rules)
      : FData(stringdata), FRules(rules), FIndex(NameIndex(stringdata)), FCursor(FirstElement(stringdata)) {}

  void Add(pugi::xml_node source);
  void Finish();
  TVnScanMergeResult &Result() { return FResult; }

private:
  pugi::xml_node NewRow(const QString &name);
  void MoveToCursor(pugi::xml_node row);
  void MergeNative(pugi::xml_node row, pugi::xml_node source);
  void MergeTranslations(pugi::xml_node row, pugi::xml_node source);
  void MergeAttributes(pugi::xml_node row, pugi::xml_node source);

  pugi::xml_node FData;
  const TVnScanMergeRules &FRules;
  std::vector<TIndexEntry> FIndex;
  pugi::xml_node FCursor; // the first row not settled; null past the end
  QSet<QString> FAdded;   // keys of the rows this merge added
  TVnScanMergeResult FResult;
};

pugi::xml_node TMerge::NewRow(const QString &name) {
  pugi::xml_node row = FCursor ? FData.insert_child_before("row", FCursor) : FData.append_child("row");
  VnXmlSetAttr(row, "name", name);
  return row;
}

void TMerge::MoveToCursor(pugi::xml_node row) {
  // Matched rows are never settled yet, so the row stands at or after the
  // cursor. The project takes the scanner's order: the row trades places
  // with the one at the cursor.
  if (row == FCursor) {
    FCursor = NextElement(row);
    return;
  }
  const pugi::xml_node occupant = FCursor;
  const pugi::xml_node after = row.next_sibling();
  FData.insert_move_before(row, occupant);
  if (after)
    FData.insert_move_before(occupant, after);
  else
    FData.append_move(occupant);
  FCursor = NextElement(row);
  FResult.Modified = true;
}

void TMerge::Add(pugi::xml_node source) {
  const QString name = VnXmlAttr(source, "name");
  if (name.isEmpty()) {
    ++FResult.Nameless;
    return;
  }
  const QString key = name.toCaseFolded();
  TIndexEntry *entry = Find(FIndex, key);
  pugi::xml_node row;
  if (!entry && FAdded.contains(key)) {
    // Two new rows of one name regardless of case would be one row to every
    // later merge: the second is left out, as a second match is.
    FResult.Duplicates.append(name);
    return;
  }
  if (!entry) {
    FAdded.insert(key);
    row = NewRow(name);
    SetStatus(row, TVnRowStatus::New);
    ++FResult.New;
    FResult.Modified = true;
  } else if (entry->Used) {
    FResult.Duplicates.append(name);
    return;
  } else {
    entry->Used = true;
    row = entry->Row;
    MoveToCursor(row);
  }
  if (entry)
    MergeNative(row, source);
  else
    CopyChildren(row.append_child("native"), source.child("native"));
  if (!row.attribute("comment") && source.attribute("comment")) {
    row.append_copy(source.attribute("comment"));
    FResult.Modified = true;
  }
  MergeTranslations(row, source);
  MergeAttributes(row, source);
}

void TMerge::MergeNative(pugi::xml_node row, pugi::xml_node source) {
  pugi::xml_node native = row.child("native");
  const pugi::xml_node scanned = source.child("native");
  const QString old = native ? VnXmlText(native) : QString();
  // Stored forms may escape the same text differently: equal texts are no change.
  if (old != VnXmlText(scanned)) {
    SetStatus(row, TVnRowStatus::Changed);
    ++FResult.Changed;
    const QString note = QStringLiteral("[Old value %1] %2").arg(FRules.Today, old);
    VnXmlSetAttr(row, "editor", VnXmlAttr(row, "editor") + note);
    if (!native)
      native = row.prepend_child("native");
    CopyChildren(native, scanned);
    FResult.Modified = true;
  } else if (FRules.AllowClearRowStatus && VnRowStatusOf(VnXmlAttr(row, "status")) != TVnRowStatus::Active) {
    SetStatus(row, TVnRowStatus::Active);
    FResult.Modified = true;
  }
  if (VnRowStatusOf(VnXmlAttr(row, "status")) == TVnRowStatus::Removed) {
    // A row the scanner returns again is new to the translators.
    SetStatus(row, TVnRowStatus::New);
    ++FResult.New;
    FResult.Modified = true;
  }
}

void TMerge::MergeTranslations(pugi::xml_node row, pugi::xml_node source) {
  if (FRules.Overwrite == TVnOverwriteTranslations::Never)
    return;
  for (pugi::xml_node lang = source.child("lang"); lang; lang = lang.next_sibling("lang")) {
    pugi::xml_node own;
    for (pugi::xml_node mine = row.child("lang"); mine; mine = mine.next_sibling("lang"))
      if (std::strcmp(mine.attribute("id").value(), lang.attribute("id").value()) == 0) {
        own = mine;
        break;
      }
    // "Only empty": a stored translation holds its quotes, so more than two
    // characters is a translation of the user's.
    if (own && FRules.Overwrite == TVnOverwriteTranslations::OnlyEmpty && VnXmlText(own).size() > 2)
      continue;
    if (own && VnXmlSameNode(own, lang))
      continue;
    if (own) {
      row.insert_copy_after(lang, own);
      row.remove_child(own);
    } else {
      row.append_copy(lang);
    }
    FResult.Modified = true;
  }
}

void TMerge::MergeAttributes(pugi::xml_node row, pugi::xml_node source) {
  for (const char *name : {"componenttype", "componentname", "formname", "maxchar"}) {
    // A value the scanner does not send is left alone: it may be the
    // translators' own, as a maximum length often is.
    if (!source.attribute(name))
      continue;
    const QString value = VnXmlAttr(source, name);
    if (VnXmlAttr(row, name).compare(value, Qt::CaseInsensitive) == 0)
      continue;
    VnXmlSetAttr(row, name, value);
    FResult.Modified = true;
  }
}

void TMerge::Finish() {
  for (const TIndexEntry &entry : FIndex) {
    if (entry.Used)
      continue;
    ++FResult.Removed;
    if (VnRowStatusOf(VnXmlAttr(entry.Row, "status")) != TVnRowStatus::Removed) {
      SetStatus(entry.Row, TVnRowStatus::Removed);
      FResult.Modified = true;
    }
  }
}

} // namespace

TVnScanMergeResult VnMergeScanRows(pugi::xml_node stringdata, pugi::xml_node result, const TVnScanMergeRules &rules,
                                   TVnProgress *progress) {
  const std::vector<pugi::xml_node> scanned = ResultRows(result);
  TMerge merge(stringdata, rules);
  merge.Result().Total = int(scanned.size());
  for (std::size_t i = 0; i < scanned.size(); ++i) {
    if (progress && i % 256 == 0)
      progress->SetStatus(QStringLiteral("Loading from file..."), int(i * 100 / scanned.size()));
    merge.Add(scanned[i]);
  }
  merge.Finish();
  if (progress)
    progress->SetStatus(QStringLiteral("Ready"), 100);
  return merge.Result();
}
