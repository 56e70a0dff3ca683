#pragma once

// The history a project keeps inside its own file: an "info" element in
// "infos" under the root for every open and save ("log"), a snapshot of the
// translation progress for every save of a modified project ("stats") and
// one free-text description ("description").

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <optional>
#include <vector>

/// The kinds of history entries, as stored in "infotype".
inline constexpr char kVnInfoLog[] = "log";
inline constexpr char kVnInfoStats[] = "stats";
inline constexpr char kVnInfoDescription[] = "description";

/// The time of an entry as stored in "datetime": local time, "yyyy-mm-dd hh:nn:ss".
QString VnHistoryTimeText(const QDateTime &time);

/// The project's "infos" container, created under the root when missing.
pugi::xml_node VnEnsureInfos(pugi::xml_node root);
/// Whether `node` is an "info" element whose "infotype" is `type`.
bool VnIsInfoOfType(pugi::xml_node node, const char *type);
/// The "info" children of `infos` whose "infotype" is `type`, in document order.
std::vector<pugi::xml_node> VnInfoEntries(pugi::xml_node infos, const char *type);

/// The first "description" entry under `infos`, at any depth; null when there is none.
pugi::xml_node VnFindDescription(pugi::xml_node infos);
/// The project's description (the text of its "description" entry); nothing
/// when the project has no such entry.
std::optional<QString> VnProjectDescription(pugi::xml_node root);

/// What a "stats" entry records of a project.
struct TVnHistorySnapshot {
  /// String rows of enabled targets that are not read-only, removed ones included.
  qint64 Total = 0;
  /// For each project language in order, "code=count" of those rows, removed
  /// ones excepted, with a non-empty translation; joined by "|".
  QString Pairs;
};
/// Counts the snapshot of the document under `root` for the project languages `codes`.
TVnHistorySnapshot VnHistorySnapshotOf(pugi::xml_node root, const QStringList &codes);

/// Appends a "log" entry for `action` ("O" open, "S" save) with `text`.
pugi::xml_node VnAppendLogEntry(pugi::xml_node infos, const QString &action, const QDateTime &time,
                                const QString &text = {});
/// Appends a "stats" entry with the snapshot.
pugi::xml_node VnAppendStatsEntry(pugi::xml_node infos, const TVnHistorySnapshot &snapshot, const QDateTime &time);

/// The name shown for a "log" entry's action: "Save", "Open", or empty for
/// any other value.
QString VnHistoryActionName(const QString &action);
