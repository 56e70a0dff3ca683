/*
 * Backs the Project Info dialog with a private pugixml document that holds a copy of the project's
 * "infos". Every edit touches only that copy until Apply replaces the project's entries with it.
 * Each line or date index is resolved afresh through Entries, so the positions the dialog shows
 * and the ones it clears or edits come from the same document-order list.
 */
#include "project/VnProjectInfo.h"

#include "project/VnProjectHistory.h"
#include "project/VnV7Project.h"

#include "core/VnXml.h"

TVnProjectInfo::TVnProjectInfo(TVnV7Project &project) : FProject(project) {
  FCopy.append_copy(VnEnsureInfos(project.EnsureRoot()));
  FDescription = VnFindDescription(Copy());
  if (!FDescription) {
    // Appended as a direct child of the copy, so Apply carries it into the project even when the
    // project had none.
    FDescription = Copy().append_child("info");
    VnXmlSetAttr(FDescription, "infotype", QString::fromLatin1(kVnInfoDescription));
  }
}

QString TVnProjectInfo::Description() const { return VnXmlText(FDescription); }

std::vector<pugi::xml_node> TVnProjectInfo::Entries(const char *type) const { return VnInfoEntries(Copy(), type); }

QList<TVnEventLine> TVnProjectInfo::EventLines() const {
  QList<TVnEventLine> lines;
  for (const pugi::xml_node entry : Entries(kVnInfoLog))
    lines << TVnEventLine{VnHistoryActionName(VnXmlAttr(entry, "action")), VnXmlAttr(entry, "datetime"),
                          VnXmlText(entry)};
  return lines;
}

namespace {

pugi::xml_node InfoEntryAt(const std::vector<pugi::xml_node> &entries, int index) {
  return index >= 0 && std::size_t(index) < entries.size() ? entries[std::size_t(index)] : pugi::xml_node();
}

void RemoveInfoEntries(const std::vector<pugi::xml_node> &entries) {
  for (const pugi::xml_node entry : entries)
    entry.parent().remove_child(entry);
}

} // namespace

void TVnProjectInfo::ClearEvent(int line) {
  // Entries are direct children of the copy, so removing from Copy() is enough; an index out of
  // range yields a null node and nothing is removed.
  if (const pugi::xml_node entry = InfoEntryAt(Entries(kVnInfoLog), line))
    Copy().remove_child(entry);
}

void TVnProjectInfo::ClearAllEvents() { RemoveInfoEntries(Entries(kVnInfoLog)); }

void TVnProjectInfo::SetEventDescription(int line, const QString &text) {
  if (const pugi::xml_node entry = InfoEntryAt(Entries(kVnInfoLog), line))
    VnXmlSetText(entry, text);
}

QStringList TVnProjectInfo::Dates() const {
  QStringList dates;
  for (const pugi::xml_node entry : Entries(kVnInfoStats))
    dates << VnXmlAttr(entry, "datetime");
  return dates;
}

QList<TVnProgressLine> TVnProjectInfo::Progress(int date) const {
  const pugi::xml_node entry = InfoEntryAt(Entries(kVnInfoStats), date);
  return entry ? VnStatsProgress(entry) : QList<TVnProgressLine>();
}

void TVnProjectInfo::ClearDate(int date) {
  if (const pugi::xml_node entry = InfoEntryAt(Entries(kVnInfoStats), date))
    Copy().remove_child(entry);
}

void TVnProjectInfo::ClearAllDates() { RemoveInfoEntries(Entries(kVnInfoStats)); }

QString TVnProjectInfo::CopyTable() const { return VnStatsTable(Copy()); }

void TVnProjectInfo::Apply(const QString &description) {
  // The text goes into the copy first, so the copy loop below carries it; a description found
  // deeper travels with its ancestor's subtree.
  VnXmlSetText(FDescription, description);
  pugi::xml_node infos = VnEnsureInfos(FProject.EnsureRoot());
  while (infos.first_child())
    infos.remove_child(infos.first_child());
  for (pugi::xml_node child = Copy().first_child(); child; child = child.next_sibling())
    infos.append_copy(child);
  FProject.SetModified(true);
}
