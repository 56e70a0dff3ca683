/*
 * Reads and writes the history kept under the root's "infos" element: "info" children tagged by
 * "infotype", stamped with a local "datetime", with their payload as text. Log and stats entries
 * are appended through one helper, so both get the same two attributes. A stats snapshot is
 * counted over the document's rows before it is appended. Lookups return plain child lists in
 * document order, except the description, which is searched at any depth.
 */
#include "project/VnProjectHistory.h"

#include "project/VnCountedRows.h"
#include "project/VnRowElement.h"

#include "core/VnXml.h"

#include <cstring>
#include <string>

QString VnHistoryTimeText(const QDateTime &time) {
  // Converting to local time first means a UTC input is stored as the local clock reading.
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

pugi::xml_node VnEnsureInfos(pugi::xml_node root) { return VnXmlEnsureChild(root, "infos"); }

bool VnIsInfoOfType(pugi::xml_node node, const char *type) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), "info") == 0 &&
         VnXmlAttr(node, "infotype") == QLatin1String(type);
}

std::vector<pugi::xml_node> VnInfoEntries(pugi::xml_node infos, const char *type) {
  std::vector<pugi::xml_node> entries;
  for (pugi::xml_node child = infos.first_child(); child; child = child.next_sibling())
    if (VnIsInfoOfType(child, type))
      entries.push_back(child);
  return entries;
}

pugi::xml_node VnFindDescription(pugi::xml_node infos) {
  pugi::xml_node found;
  if (!infos)
    return found;
  // The !found guard keeps the first description met in walk order, and the callback answers false
  // from then on.
  VnXmlWalk(
      infos,
      [&found](pugi::xml_node node) {
        if (!found && VnIsInfoOfType(node, kVnInfoDescription))
          found = node;
        return !found;
      },
      [](pugi::xml_node) {});
  return found;
}

std::optional<QString> VnProjectDescription(pugi::xml_node root) {
  const pugi::xml_node description = VnFindDescription(root.child("infos"));
  return description ? std::optional<QString>(VnXmlText(description)) : std::nullopt;
}

TVnHistorySnapshot VnHistorySnapshotOf(pugi::xml_node root, const QStringList &codes) {
  std::vector<std::string> ids;
  ids.reserve(std::size_t(codes.size()));
  for (const QString &code : codes)
    ids.push_back(VnXmlEscapeAttribute(code)); // as "lang" elements store it
  std::vector<qint64> translated(ids.size(), 0);
  TVnHistorySnapshot snapshot;
  // Read-only rows count nowhere; removed rows count in Total but not per language. For codes de
  // and fr over a read-only row, a removed row and a row with German text, Total is 2 and Pairs is
  // "de=1|fr=0".
  VnForEachCountedRow(root, -1, [&](int, pugi::xml_node row) {
    if (VnIsReadOnlyRow(row))
      return;
    ++snapshot.Total;
    if (VnIsRemovedRow(row))
      return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const pugi::xml_node lang = VnFindTranslation(row, ids[i]);
      if (lang && VnHasStoredText(lang))
        ++translated[i];
    }
  });
  QStringList pairs;
  for (qsizetype i = 0; i < codes.size(); ++i)
    pairs << codes[i] + QLatin1Char('=') + QString::number(translated[std::size_t(i)]);
  snapshot.Pairs = pairs.join(QLatin1Char('|'));
  return snapshot;
}

namespace {

pugi::xml_node AppendHistoryInfo(pugi::xml_node infos, const char *type, const QDateTime &time) {
  // Appended at the end, so the entry lists read in the order the entries were written.
  pugi::xml_node info = infos.append_child("info");
  VnXmlSetAttr(info, "infotype", QString::fromLatin1(type));
  VnXmlSetAttr(info, "datetime", VnHistoryTimeText(time));
  return info;
}

} // namespace

pugi::xml_node VnAppendLogEntry(pugi::xml_node infos, const QString &action, const QDateTime &time,
                                const QString &text) {
  pugi::xml_node info = AppendHistoryInfo(infos, kVnInfoLog, time);
  VnXmlSetAttr(info, "action", action);
  VnXmlSetText(info, text);
  return info;
}

pugi::xml_node VnAppendStatsEntry(pugi::xml_node infos, const TVnHistorySnapshot &snapshot, const QDateTime &time) {
  pugi::xml_node info = AppendHistoryInfo(infos, kVnInfoStats, time);
  VnXmlSetAttr(info, "total", QString::number(snapshot.Total));
  VnXmlSetText(info, snapshot.Pairs);
  return info;
}

QString VnHistoryActionName(const QString &action) {
  // The stored action letters and their names, read as name=value pairs.
  static const QString names = QStringLiteral("S=Save\r\nO=Open");
  // Matches the part before "=" exactly, so "s" or an empty action finds no line and yields an
  // empty name.
  for (const QString &line : names.split(QStringLiteral("\r\n"))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (line.left(equals) == action)
      return line.mid(equals + 1);
  }
  return {};
}
