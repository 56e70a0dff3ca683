#pragma once

// The way the project and the long operations below the report manager hand
// it what happened. The manager lives above the project; the data module
// installs it (TVnV7Project::SetReportSink).

#include <QString>

namespace pugi {
class xml_node;
} // namespace pugi

/// Report types: what a report is of.
enum class TVnReportType {
  General = 0,     ///< accumulates until a report names its type
  Scan = 1,
  Build = 2,
  Validation = 3,  ///< accumulates until a build or a forced report
  Statistics = 4,
  TranslationValidation = 7,
};

/// Receives events and turns them into reports. Main thread only: a worker's
/// events reach it through an event log (TVnEvents) handed over when done.
class TVnReportSink {
public:
  /// Marks the start (or, with `start` false, the finish) of an operation.
  virtual void StampTime(bool start) = 0;
  /// Adds the events of an event log in its XML text; nothing for an empty
  /// text. Then produces a report of `type` unless that type accumulates.
  virtual void AddEventsFromText(const QString &text, TVnReportType type) = 0;
  /// Adds copies of the "event" children of `node` (a run that built its
  /// events as elements hands them over without writing them out as text),
  /// then produces a report of `type` unless that type accumulates.
  virtual void AddEvents(pugi::xml_node node, TVnReportType type) = 0;
  /// Makes `target` the current target and adds an event about it: `format`
  /// with "%1" replaced by the target's name, of event type `eventType`.
  virtual void AddTargetEvent(const QString &format, const QString &target, int eventType) = 0;
  /// Adds a message of event type `eventType`.
  virtual void AddMessage(const QString &text, int eventType) = 0;
  virtual void AddLanguage(const QString &code) = 0;
  /// The operation was cancelled by the user, or aborted.
  virtual void Cancelled() = 0;
  virtual void Aborted() = 0;
  /// Writes a report of `type` from what accumulated; an accumulating type
  /// only when `force` is set.
  virtual void Produce(TVnReportType type, bool force) = 0;

protected:
  ~TVnReportSink() = default;
};
