#pragma once

#include "project/VnReportSink.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

class TVnV7Project;
enum class TVnEventType;

/// Where reports go and what limits them.
class TVnConfiguration;

struct TVnReportSettings {
  /// The folder reports are written to (ends with a slash).
  QString Folder;
  /// The folder of the report styles (ends with a slash); their media are in "media/" there.
  QString Styles;
  /// How many report files the folder keeps; 0 keeps all.
  int MaxFiles = 0;
};

/// The report settings the configuration holds: the user's reports folder,
/// the bundled styles and the number of files kept.
TVnReportSettings VnReportSettingsOf(TVnConfiguration &config);

/// Collects what long operations report and turns it into report files, one
/// per operation, rendered to HTML with the bundled styles. Events of the
/// general and the validation kind accumulate until a report names their kind.
class TVnReportManager : public TVnReportSink {
public:
  /// `project` (not owned, may be null) names the project in reports.
  explicit TVnReportManager(const TVnV7Project *project = nullptr);
  ~TVnReportManager();
  TVnReportManager(const TVnReportManager &) = delete;
  TVnReportManager &operator=(const TVnReportManager &) = delete;

  const TVnReportSettings &Settings() const { return FSettings; }
  void SetSettings(const TVnReportSettings &settings) { FSettings = settings; }
  /// The folder of the images and other files the report styles refer to.
  QString MediaFolder() const { return FSettings.Styles + QStringLiteral("media/"); }

  void StampTime(bool start) override;
  /// Adds copies of the "event" children of `node`, then produces a report of
  /// `type` unless that type accumulates.
  void AddEvents(pugi::xml_node node, TVnReportType type) override;
  void AddEventsFromText(const QString &text, TVnReportType type) override;
  void AddTargetEvent(const QString &format, const QString &target, int eventType) override;
  void AddMessage(const QString &text, int eventType) override;
  /// Adds a validation check that ran: its name, number, whether it depends
  /// on the language, its severity as shown and the minutes a fix takes.
  void AddValidation(const QString &name, int number, bool languageDependent, const QString &severity,
                     int timeToFix);
  void AddLanguage(const QString &code) override;
  void Cancelled() override;
  void Aborted() override;
  void Produce(TVnReportType type, bool force) override;

  /// How many of the general events waiting for a report are of `type`: what
  /// an operation under way has reported so far (a report takes them away).
  int CountGeneralEvents(TVnEventType type) const;

  /// Whether a report was written since the program started.
  bool HasReport() const { return !FLastFile.isEmpty(); }
  const QString &LastFile() const { return FLastFile; }
  TVnReportType LastType() const { return FLastType; }
  /// Kind 1: the last report file's text; kind 0: the last report as HTML.
  QString GetReportText(int kind);
  /// The last report's summary as HTML, its details cut out and a "Details..."
  /// link (to kDetailsAddress) in their place.
  QString SummaryHtml();
  /// Writes the last report (kind 0 as HTML, kind 1 as XML) into a folder of
  /// the user's own, replacing the file there atomically, and returns its path.
  QString Export(int kind);

  /// The address of the summary's "Details..." link: no site, a request to
  /// show the detailed report.
  static QString DetailsAddress() { return QStringLiteral("vantria:report-details"); }

  /// Raised after each report was written.
  std::function<void(TVnReportManager &sender)> OnReportCreated;

private:
  pugi::xml_node Accumulator(TVnReportType type);
  pugi::xml_node AppendEvent(TVnReportType accumulator);
  void WriteReport(TVnReportType type);
  QString NewFileName(TVnReportType type) const;
  void ApplyFileLimit() const;

  const TVnV7Project *FProject; // not owned
  TVnReportSettings FSettings;
  std::unique_ptr<pugi::xml_document> FEvents; // root "ea": "validation" and "general"
  QDateTime FStarted;
  QDateTime FFinished;
  QStringList FTargets;
  int FCurrentTarget = -1;
  QStringList FLanguages;
  bool FCancelled = false;
  QString FLastFile;
  TVnReportType FLastType = TVnReportType::General;
};

/// The title, file-name prefix and style of each report type.
QString VnReportTitle(TVnReportType type);
QString VnReportPrefix(TVnReportType type);
/// Report files this program wrote, as the file limit and other tools tell
/// them from any other file: a known prefix, "_", the date and time, maybe a
/// number that kept two reports of one second apart, ".xml".
bool VnIsReportFileName(const QString &fileName);
/// The report type a report file's name says; General when it says none.
TVnReportType VnReportTypeOfFile(const QString &fileName);
