#pragma once

// What the Project Info dialog does, without its widgets: it edits a
// private copy of the project's history entries, and only OK puts the copy
// back into the project.

#include "project/VnHistoryProgress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <vector>

class TVnV7Project;

/// One line of the event list: a "log" entry.
struct TVnEventLine {
  QString Event; ///< the display name of its action; empty for an unknown one
  QString DateTime;
  QString Description;
};

class TVnProjectInfo {
public:
  /// Copies the project's "infos" (created in the project when missing) and
  /// finds the copy's "description" entry at any depth, appending one when
  /// there is none.
  explicit TVnProjectInfo(TVnV7Project &project);
  TVnProjectInfo(const TVnProjectInfo &) = delete;
  TVnProjectInfo &operator=(const TVnProjectInfo &) = delete;

  /// The description entry's text.
  QString Description() const;

  // Event log: the "log" entries of the copy in document order.
  QList<TVnEventLine> EventLines() const;
  /// Deletes the entry of line `line` (nothing for a line that does not exist).
  void ClearEvent(int line);
  /// Deletes every entry the event list shows.
  void ClearAllEvents();
  void SetEventDescription(int line, const QString &text);

  // Progress log: the "stats" entries of the copy in document order.
  QStringList Dates() const;
  /// The languages and percentages of the snapshot of date `date`.
  QList<TVnProgressLine> Progress(int date) const;
  void ClearDate(int date);
  void ClearAllDates();
  /// The tab-separated table of all snapshots (for the clipboard).
  QString CopyTable() const;

  /// OK: `description` becomes the description entry's text, the copy's
  /// entries replace the project's, and the project is modified (also when
  /// nothing changed).
  void Apply(const QString &description);

private:
  pugi::xml_node Copy() const { return FCopy.first_child(); }
  std::vector<pugi::xml_node> Entries(const char *type) const;

  TVnV7Project &FProject;
  pugi::xml_document FCopy; // holds the copy of "infos"
  pugi::xml_node FDescription;
};
