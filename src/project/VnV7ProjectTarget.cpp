/*
 * Presents the row elements of one target, or of every target at once, by row number.
 * EnsureIndexed rebuilds vectors of row elements, or for all targets the first row of each target,
 * whenever the project's structure counter differs from the recorded one. GetRowXml maps a row to
 * its element through them, passing rows of the all-targets view on to the owning target.
 * GetRowValue reads one field of that element and returns an error text instead of throwing. Name
 * lookups go through a sorted hash index with a linear scan behind it, and SetCaching pins the
 * translation language until it is switched off.
 */
#include "project/VnV7ProjectTarget.h"

#include "project/VnProjectTypes.h"
#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include <QHash>

#include <algorithm>

namespace {

// Only element children become rows; text and comment nodes are skipped.
void AppendElements(pugi::xml_node list, std::vector<pugi::xml_node> &rows) {
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element)
      rows.push_back(child);
}

} // namespace

TVnV7ProjectTarget::TVnV7ProjectTarget(TVnV7Project &project, pugi::xml_node element)
    : FProject(project), FElement(element) {}

void TVnV7ProjectTarget::SetCaching(bool on) {
  FCaching = on;
  // Captures the active language at the moment caching is switched on; switching it off clears the
  // copy.
  FCachedLanguageId = on ? FProject.ActiveLanguageId() : std::string();
}

const std::string &TVnV7ProjectTarget::LanguageId() {
  return FCaching ? FCachedLanguageId : FProject.ActiveLanguageId();
}

void TVnV7ProjectTarget::Recount() {
  // Only clears the flags; the vectors themselves are emptied by the next EnsureIndexed.
  FIndexed = false;
  FNamesBuilt = false;
}

void TVnV7ProjectTarget::EnsureIndexed() {
  // Reindexes when Recount cleared the flag or when the structure counter moved since the last
  // build.
  if (FIndexed && FIndexedAt == FProject.StructureCounter())
    return;
  FStringRows.clear();
  FCustomRows.clear();
  FRowStarts.clear();
  if (IsAllTargets())
    IndexAllTargets();
  else
    IndexTarget();
  FIndexedAt = FProject.StructureCounter();
  FIndexed = true;
}

void TVnV7ProjectTarget::IndexTarget() {
  // A missing or unreadable "enabled" attribute counts as enabled.
  if (!VnXmlParseAttributeBool(VnXmlAttr(FElement, "enabled")).value_or(true))
    return; // a disabled target shows no rows
  // String rows first, then the scanner's custom data; other children of the
  // target (its options among them) hold no rows.
  AppendElements(VnXmlEnsureChild(FElement, "stringdata"), FStringRows);
  // Unlike stringdata, which is created when missing, customdata is only looked up; a missing one
  // is a null node with no children, so nothing is appended.
  AppendElements(FElement.child("customdata"), FCustomRows);
}

void TVnV7ProjectTarget::IndexAllTargets() {
  TVnV7TargetSection &targets = FProject.Targets();
  int start = 0;
  const int count = targets.Count();
  // Holds one start per target plus the total: targets with 3, 0 and 5 string rows give 0, 3, 3,
  // 8. Custom rows are never counted here.
  for (int i = 0; i < count; ++i) {
    FRowStarts.push_back(start);
    start += targets.GetTarget(i).RowCount(true);
  }
  FRowStarts.push_back(start);
}

int TVnV7ProjectTarget::RowCount(bool stringRowsOnly) {
  EnsureIndexed();
  if (IsAllTargets())
    return FRowStarts.empty() ? 0 : FRowStarts.back();
  return int(FStringRows.size() + (stringRowsOnly ? 0 : FCustomRows.size()));
}

int TVnV7ProjectTarget::TargetOfRow(int row, int *localRow) {
  EnsureIndexed();
  // Fewer than two starts means there are no targets at all.
  if (row < 0 || FRowStarts.size() < 2 || row >= FRowStarts.back())
    return -1;
  // The last start not above the row; empty targets share a start and are skipped.
  auto it = std::upper_bound(FRowStarts.begin(), FRowStarts.end() - 1, row) - 1;
  // Tracing starts 0, 3, 3, 8: row 3 finds the upper bound at the third start, so it belongs to
  // target 2 with local row 0, skipping the empty target 1; row 2 belongs to target 0 with local
  // row 2.
  if (localRow)
    *localRow = row - *it;
  return int(it - FRowStarts.begin());
}

pugi::xml_node TVnV7ProjectTarget::GetRowXml(int row) {
  EnsureIndexed();
  if (row < 0)
    return {};
  if (IsAllTargets()) {
    int local = 0;
    const int target = TargetOfRow(row, &local);
    // A row at or past the total has no target.
    if (target < 0)
      throw EVnAssertion(QStringLiteral("TVnV7ProjectTarget.GetRowXml: TargetIndex < 0; Row = %1").arg(row));
    return FProject.Targets().GetTarget(target).GetRowXml(local);
  }
  if (row < int(FStringRows.size()))
    return FStringRows[std::size_t(row)];
  // Custom rows follow the string rows: with 5 string rows, row 7 is custom row 2.
  const std::size_t custom = std::size_t(row) - FStringRows.size();
  return custom < FCustomRows.size() ? FCustomRows[custom] : pugi::xml_node();
}

QString TVnV7ProjectTarget::GetRowValue(int row, TVnRowField field) {
  try {
    if (pugi::xml_node element = GetRowXml(row)) {
      if (auto value = ReadField(element, field))
        return *value;
    }
  } catch (const EVnError &) {
  }
  // Reached when the row has no element, the field number is unknown, or an EVnError was thrown;
  // an empty field value is returned as it is.
  return QStringLiteral("An error occured when reading string at row %1 col %2").arg(row).arg(int(field));
}

bool TVnV7ProjectTarget::IsReadOnly(int row) {
  return GetRowValue(row, rfReadOnly) == QLatin1String(kVnReadOnlyMark);
}

TVnRowStatus TVnV7ProjectTarget::RowStatus(int row) { return VnRowStatusOf(GetRowValue(row, rfRowStatus)); }

TVnTransStatus TVnV7ProjectTarget::TransStatus(int row) {
  return VnTransStatusOf(GetRowValue(row, rfTransStatus));
}

// Fields are resolved in order: row attributes, the native text, fields fixed to a project
// language, then fields of the translation in LanguageId.
std::optional<QString> TVnV7ProjectTarget::ReadField(pugi::xml_node element, TVnRowField field) {
  if (const char *attr = VnRowAttributeOf(field))
    return VnXmlAttr(element, attr);
  if (field == rfNative)
    return VnReadQuoted(element.child("native"));
  if (field >= rfLanguage) {
    const QString code = FProject.GetLanguage(VnLanguageOfField(field));
    // A language field without a language code reads as empty; the code is escaped before being
    // matched as a translation id.
    return code.isEmpty() ? QString() : VnReadQuoted(VnFindTranslation(element, VnXmlEscapeAttribute(code)));
  }
  pugi::xml_node lang = VnFindTranslation(element, LanguageId());
  // A row with no translation in the current language reads as empty rather than as an unknown
  // field.
  if (!lang)
    return QString();
  switch (field) {
  case rfTranslation: {
    // An empty translation reads as the test translation that stands in for it.
    qsizetype stored = 0;
    QString text = VnReadQuoted(lang, &stored);
    // When no more than 2 characters are stored, the "test" attribute is returned in place of the
    // text.
    return stored <= 2 ? VnXmlAttr(lang, "test") : text;
  }
  case rfTransStatus:
    return VnShownTransStatus(lang);
  default:
    if (const char *attr = VnTranslationAttributeOf(field))
      return VnXmlAttr(lang, attr);
    // An unknown field number gives nothing, which GetRowValue turns into its error text.
    return std::nullopt;
  }
}

int TVnV7ProjectTarget::IndexedRowNamed(const QString &text) {
  const int count = RowCount(false);
  // The index is rebuilt when it was never built or either the structure or the names counter has
  // moved.
  if (!FNamesBuilt || FNamesAt != FProject.StructureCounter() || FNamesVersion != FProject.NamesCounter()) {
    FNameHashes.clear();
    FNameHashes.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row)
      FNameHashes.emplace_back(qHash(VnXmlAttr(GetRowXml(row), "name")), row);
    std::sort(FNameHashes.begin(), FNameHashes.end()); // equal hashes keep row order
    FNamesAt = FProject.StructureCounter();
    FNamesVersion = FProject.NamesCounter();
    FNamesBuilt = true;
  }
  const std::size_t hash = qHash(text);
  // The pair (hash, -1) sorts before every (hash, row), since rows are never negative, so the
  // search lands on the first entry with that hash.
  auto candidate = std::lower_bound(FNameHashes.begin(), FNameHashes.end(), std::make_pair(hash, -1));
  // Different names can share a hash, so each candidate is compared with the row's current name.
  for (; candidate != FNameHashes.end() && candidate->first == hash; ++candidate)
    if (candidate->second < count && VnXmlAttr(GetRowXml(candidate->second), "name") == text)
      return candidate->second;
  return -1;
}

int TVnV7ProjectTarget::FindRow(const QString &text, bool prefix) {
  // Links name their rows by context, and the editors follow them on every row
  // change: a search over 200,000 rows each time would be felt.
  int found = prefix ? -1 : IndexedRowNamed(text);
  // A prefix search, or a name the index does not know, falls back to a linear scan; once found is
  // set, the loop does not run.
  const int count = RowCount(false);
  for (int row = 0; row < count && found < 0; ++row) {
    const QString name = VnXmlAttr(GetRowXml(row), "name");
    if (prefix ? name.startsWith(text) : name == text)
      found = row;
  }
  // Caching ends here whether or not a row was found.
  SetCaching(false);
  return found;
}
