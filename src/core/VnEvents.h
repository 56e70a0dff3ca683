#pragma once

// The event log: what a long operation (a scan, a build, a validation run)
// noted on the way, kept as an XML document until a report is made of it.

#include <QString>

#include <memory>

class QDateTime;

namespace pugi {
class xml_node;
class xml_document;
} // namespace pugi

/// Event types by number; their texts are "Info", "Warning", "Error", "Hint".
enum class TVnEventType { Info = 0, Warning = 1, Error = 2, Hint = 3 };

/// The text written for an event type. A value outside the enumeration is a
/// programming error (EVnAssertion).
QString VnEventTypeText(TVnEventType type);

/// A moment as events and reports show it: the local date and time in the
/// system's short date and long time format.
QString VnEventTimeText(const QDateTime &time);

/// One event: its general and detailed description.
struct TVnEvent {
  QString General;
  QString Detailed;
};

/// Appends one "event" element (children "time", "type", "general_description",
/// "detailed_description", in that order, values escaped through the house accessors)
/// as the last child of `parent`; `time` is written by VnEventTimeText. Also used by other logs.
///
/// Characters that XML 1.0 cannot carry at all (control characters other than
/// TAB, LF and CR, unpaired surrogates, U+FFFE, U+FFFF) are written as U+FFFD,
/// so that any XML parser, the report styles' included, reads the log.
/// Either the whole element is appended or, when memory runs out, nothing is
/// and std::bad_alloc is raised.
pugi::xml_node VnAppendEvent(pugi::xml_node parent, const QDateTime &time, TVnEventType type,
                             const TVnEvent &event);

/// A log of events any thread may append to: an XML document with root "root".
/// Every operation takes one mutex; a failure in any of them leaves the log as
/// it was and usable.
class TVnEvents {
public:
  TVnEvents();
  ~TVnEvents();
  TVnEvents(const TVnEvents &) = delete;
  TVnEvents &operator=(const TVnEvents &) = delete;

  /// Appends an event with the general description `text` and an empty detailed one.
  void Add(TVnEventType type, const QString &text);
  /// Appends an event from a record.
  void Add(TVnEventType type, const TVnEvent &event);
  /// The whole document as XML text (the house serializer's form: declaration,
  /// two-space indent, CR LF), without the byte order mark, which belongs to
  /// bytes, not to a text.
  QString SaveToText() const;
  /// Makes `document`'s root a copy of this log's root, with all events, then clears this log.
  /// Other top-level nodes of `document` (comments) stay. When the copy fails,
  /// `document` and this log are left as they were and std::bad_alloc is raised.
  void MoveTo(pugi::xml_document &document);
  /// Removes all events.
  void Clear();
  /// The number of events.
  int Count() const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl; // owned
};

/// The log every part of the program appends to, from start-up to exit.
TVnEvents &VnEventLog();
