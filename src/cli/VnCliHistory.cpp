// vantria history: the entries a project keeps of its own history, and the
// table of its translation snapshots the Project Info dialog copies.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "project/VnHistoryProgress.h"
#include "project/VnProjectHistory.h"
#include "project/VnV7Project.h"

#include "core/VnXml.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

#include <optional>
#include <string_view>

namespace {

// Log entries get the action both raw and as VnHistoryActionName names it. Snapshot entries get
// their total and the code/count pairs VnStatsPairs reads from the text, which is kept as well.
QJsonObject HistoryEntryJson(pugi::xml_node entry) {
  const QString type = VnXmlAttr(entry, "infotype");
  QJsonObject json{{"infotype", type}, {"text", VnXmlText(entry)}};
  // Presence, not value, decides: an entry without a datetime attribute has no datetime key at
  // all.
  if (entry.attribute("datetime"))
    json.insert(QStringLiteral("datetime"), VnXmlAttr(entry, "datetime"));
  // Any other infotype keeps just infotype, text and possibly datetime.
  if (type == QLatin1String(kVnInfoLog)) {
    json.insert(QStringLiteral("action"), VnXmlAttr(entry, "action"));
    json.insert(QStringLiteral("event"), VnHistoryActionName(VnXmlAttr(entry, "action")));
  } else if (type == QLatin1String(kVnInfoStats)) {
    json.insert(QStringLiteral("total"), VnXmlAttr(entry, "total"));
    QJsonArray pairs;
    for (const TVnStatsPair &pair : VnStatsPairs(VnXmlText(entry)))
      pairs.append(QJsonObject{{"code", pair.Code}, {"count", pair.Count}});
    json.insert(QStringLiteral("languages"), pairs);
  }
  return json;
}

// kind, date and time, the event's name or the snapshot's total, the text.
QString HistoryEntryLine(pugi::xml_node entry) {
  const QString type = VnXmlAttr(entry, "infotype");
  QString detail;
  // Any other infotype leaves detail empty, so the third field is empty.
  if (type == QLatin1String(kVnInfoLog))
    detail = VnHistoryActionName(VnXmlAttr(entry, "action"));
  else if (type == QLatin1String(kVnInfoStats))
    detail = VnXmlAttr(entry, "total");
  // Fields go in the order kind, date and time, detail, text, joined by tabs.
  return QStringList{VnCliLineField(type), VnCliLineField(VnXmlAttr(entry, "datetime")), VnCliLineField(detail),
                     VnCliLineField(VnXmlText(entry))}
      .join(QLatin1Char('\t'));
}

} // namespace

int VnCliHistory(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json"), QStringLiteral("--tsv")});
  const QStringList &positional = parsed.Expect(1, "history FILE [--json|--tsv]");
  const bool json = parsed.Has(QStringLiteral("--json"));
  const bool tsv = parsed.Has(QStringLiteral("--tsv"));
  // Rejected before the file is opened, since the two switches select different outputs.
  if (json && tsv)
    throw EVnUsage(QStringLiteral("--json and --tsv cannot be combined.\nUsage: vantria history FILE [--json|--tsv]"));
  TVnV7Project project; // never logged: reading the history changes nothing
  VnCliOpen(project, positional[0]);
  // A project without an infos element gives a null node, whose first_child is null as well. The
  // loop then writes no lines, and the JSON gets an empty entries array.
  const pugi::xml_node infos = project.Root().child("infos");
  if (tsv) {
    out << VnStatsTable(infos); // the very table the dialog's Copy puts on the clipboard
    return ecSuccess;
  }
  QJsonArray entries;
  for (pugi::xml_node entry = infos.first_child(); entry; entry = entry.next_sibling()) {
    // Only info elements count; comments, text and elements of other names between them are
    // skipped.
    if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "info")
      continue;
    // JSON entries are gathered for one object written at the end; text lines are written as each
    // entry is read.
    if (json)
      entries.append(HistoryEntryJson(entry));
    else
      out << HistoryEntryLine(entry) << '\n';
  }
  if (json) {
    // Without a description the key is still written, with a JSON null value.
    const std::optional<QString> description = VnProjectDescription(project.Root());
    VnCliWriteJson(out, QJsonObject{{"description", description ? QJsonValue(*description) : QJsonValue()},
                                    {"entries", entries}});
  }
  return ecSuccess;
}
