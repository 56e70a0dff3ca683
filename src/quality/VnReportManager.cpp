/*
 * Gathers the events that long operations report into one in-memory XML tree and writes them out
 * as report files. The tree's root "ea" has two accumulators: "validation" takes validation
 * checks, and "general" takes every other kind. The Add methods fill these accumulators. Produce
 * then turns one accumulator into a TVnReport, writes it under a fresh timestamped name in the
 * configured folder, empties that accumulator and resets the per-operation state (targets,
 * languages, cancel flag). The last written file can later be read back, rendered to HTML, cut
 * down to a summary or exported to a folder that only the user can enter.
 */
#include "quality/VnReportManager.h"

#include "quality/VnReport.h"
#include "quality/VnReportRender.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnFolders.h"
#include "core/VnEvents.h"
#include "core/VnLanguages.h"
#include "core/VnSafeFile.h"
#include "core/VnXml.h"
#include "project/VnV7Project.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <pugixml.hpp>

#include <array>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One row per report kind: its summary title and the file-name prefix. The General row has neither
// a title nor a prefix.
struct TTypeInfo {
  TVnReportType Type;
  const char *Title;
  const char *Prefix;
};

constexpr std::array<TTypeInfo, 6> kTypes{{
    {TVnReportType::General, "", ""},
    {TVnReportType::Scan, "Scan report: summary", "scan"},
    {TVnReportType::Build, "Build report: summary", "build"},
    {TVnReportType::Validation, "Validation report: summary", "validations"},
    {TVnReportType::Statistics, "Statistics report: summary", "statistics"},
    {TVnReportType::TranslationValidation, "Translation Validation report: summary", "translation_validate"},
}};

// A type with no row of its own falls back to the first row, General, so it gets an empty title
// and prefix.
const TTypeInfo &InfoOf(TVnReportType type) {
  for (const TTypeInfo &info : kTypes)
    if (info.Type == type)
      return info;
  return kTypes[0];
}

// These two kinds collect events over several calls and are written only when Produce is forced.
// Every other kind is written as soon as its events arrive.
bool Accumulates(TVnReportType type) { return type == TVnReportType::General || type == TVnReportType::Validation; }

QString ChildText(pugi::xml_node event, const char *name) { return VnXmlText(event.child(name)); }

void SetChild(pugi::xml_node event, const char *name, const QString &text) {
  VnXmlSetText(VnXmlEnsureChild(event, name), VnXmlCharsOnly(text));
}

// Maps the event's child elements onto the row's fields. AddValidation stores its fields under
// these same child names, so ValidationsOf can read them back from the rows.
TVnReportProjectRow RowOf(pugi::xml_node event) {
  TVnReportProjectRow row;
  row.Msg1 = ChildText(event, "general_description");
  row.Msg2 = ChildText(event, "detailed_description");
  row.Msg3 = ChildText(event, "Msg3");
  row.Value1 = ChildText(event, "type");
  row.Target = ChildText(event, "target");
  row.Value2 = ChildText(event, "time");
  row.Value3 = ChildText(event, "value3");
  row.Language = ChildText(event, "language");
  return row;
}

// Compares case-insensitively, so "error" and "ERROR" both count as errors. Any other type text,
// such as a validation's number, is counted in none of the four totals.
void Count(TVnReportSummary &summary, const QString &type) {
  const auto is = [&](const char *text) { return type.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
  if (is("Error"))
    ++summary.ErrorCount;
  else if (is("Warning"))
    ++summary.WarningCount;
  else if (is("Info"))
    ++summary.MessageCount;
  else if (is("Hint"))
    ++summary.HintCount;
}

// A target is "Failed" (code 1) if at least one of its rows has type Error, and "OK" (code 0)
// otherwise. Targets keep the order in which they were first named; a row whose target is not in
// the list is ignored.
QList<TVnReportProjectTarget> TargetsOf(const QStringList &names, const QList<TVnReportProjectRow> &rows) {
  QSet<QString> failed;
  for (const TVnReportProjectRow &row : rows)
    if (row.Value1.compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0)
      failed.insert(row.Target);
  QList<TVnReportProjectTarget> targets;
  for (const QString &name : names) {
    const bool ok = !failed.contains(name);
    targets.append({name, ok ? QStringLiteral("OK") : QStringLiteral("Failed"), ok ? 0 : 1});
  }
  return targets;
}

// Only rows that AddValidation tagged with the target "validation" become validations. A number
// that is not an integer becomes -1, and a fix time that is not an integer becomes 0; for example,
// type "x" and time "15" give Number -1 and TimeToFix 15.
QList<TVnReportProjectValidation> ValidationsOf(const QList<TVnReportProjectRow> &rows) {
  QList<TVnReportProjectValidation> validations;
  for (const TVnReportProjectRow &row : rows) {
    if (row.Target != QLatin1String("validation"))
      continue;
    bool number = false, minutes = false;
    TVnReportProjectValidation validation;
    validation.ValidationName = row.Msg1;
    validation.Number = row.Value1.toInt(&number);
    validation.Number = number ? validation.Number : -1;
    validation.TimeToFix = row.Value2.toInt(&minutes);
    validation.TimeToFix = minutes ? validation.TimeToFix : 0;
    validation.Severity = row.Msg2;
    if (VnXmlParseElementBool(row.Msg3).value_or(false))
      validation.LangDependent = row.Msg3;
    validations.append(validation);
  }
  return validations;
}

// A folder only this user can enter: exports land there, so that nobody else
// can read them or put a link where they are written.
QString PrivateFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (base.isEmpty())
    base = QDir::tempPath();
  // The folder name holds the user id, so each user gets a separate folder. mkdir's result is
  // ignored, because the folder may already exist; the checks below decide whether it can be used.
  const QString folder = base + QStringLiteral("/vantria-reports-%1").arg(::getuid());
  const QByteArray path = QFile::encodeName(folder);
  ::mkdir(path.constData(), 0700);
  // lstat does not follow links, so a symbolic link standing in the folder's place fails the
  // S_ISDIR test. Any group or other permission bit also refuses the folder.
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 0077) != 0)
    throw EVnError(QStringLiteral("The folder %1 is not the user's own: the report is not written there.").arg(folder));
  return folder + QLatin1Char('/');
}

} // namespace

QString VnReportTitle(TVnReportType type) { return QString::fromLatin1(InfoOf(type).Title); }

QString VnReportPrefix(TVnReportType type) { return QString::fromLatin1(InfoOf(type).Prefix); }

namespace {

// The names the program gives its reports: a kind's prefix (the general
// kind has none), or that of the translation memory's save log, then the moment.
QRegularExpression MakeReportFilePattern() {
  // The General row adds an empty alternative to the group, so a general report's name begins
  // directly with "_".
  QStringList prefixes{QStringLiteral("SaveToTM")};
  for (const TTypeInfo &info : kTypes)
    prefixes.append(QRegularExpression::escape(QLatin1String(info.Prefix)));
  return QRegularExpression(QStringLiteral("^(%1)_[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}"
                                           "( \\([0-9]+\\))?\\.xml$")
                                .arg(prefixes.join(QLatin1Char('|'))));
}

const QRegularExpression &ReportFilePattern() {
  // Built once, on first use, and then shared by every call.
  static const QRegularExpression pattern = MakeReportFilePattern();
  return pattern;
}

} // namespace

bool VnIsReportFileName(const QString &fileName) { return ReportFilePattern().match(fileName).hasMatch(); }

TVnReportType VnReportTypeOfFile(const QString &fileName) {
  const QString name = QFileInfo(fileName).fileName();
  for (const TTypeInfo &info : kTypes)
    if (*info.Prefix && name.startsWith(QLatin1String(info.Prefix) + QLatin1Char('_')))
      return info.Type;
  return TVnReportType::General;
}

TVnReportManager::TVnReportManager(const TVnV7Project *project)
    : FProject(project), FEvents(std::make_unique<pugi::xml_document>()) {
  pugi::xml_node root = FEvents->append_child("ea");
  root.append_child("validation");
  root.append_child("general");
}

TVnReportManager::~TVnReportManager() = default;

// Every kind except Validation shares the "general" accumulator. A Scan or Build report therefore
// takes its events from there.
pugi::xml_node TVnReportManager::Accumulator(TVnReportType type) {
  return FEvents->document_element().child(type == TVnReportType::Validation ? "validation" : "general");
}

pugi::xml_node TVnReportManager::AppendEvent(TVnReportType accumulator) {
  return Accumulator(accumulator).append_child("event");
}

void TVnReportManager::StampTime(bool start) {
  const QDateTime now = QDateTime::currentDateTime();
  pugi::xml_node general = Accumulator(TVnReportType::General);
  // A new start opens a new span: the finish of the last one is not its finish.
  if (start) {
    FFinished = {};
    general.remove_attribute("timestamp1");
  }
  (start ? FStarted : FFinished) = now;
  VnXmlSetAttr(general, start ? "timestamp0" : "timestamp1", VnEventTimeText(now));
}

void TVnReportManager::AddEvents(pugi::xml_node node, TVnReportType type) {
  pugi::xml_node into = Accumulator(type);
  // Copied events are credited to the target that AddTargetEvent named last, or to an empty target
  // if none was named since the last report.
  const QString current = FCurrentTarget >= 0 ? FTargets.value(FCurrentTarget) : QString();
  for (pugi::xml_node event : node.children("event")) {
    pugi::xml_node copy = into.append_copy(event);
    // Validation events keep their "validation" tag, which ValidationsOf depends on.
    if (ChildText(copy, "target") != QLatin1String("validation"))
      SetChild(copy, "target", current);
  }
  Produce(type, false);
}

void TVnReportManager::AddEventsFromText(const QString &text, TVnReportType type) {
  if (text.isEmpty())
    return;
  pugi::xml_document log;
  VnXmlLoad(log, text.toUtf8(), QStringLiteral("event log"));
  AddEvents(log.document_element(), type);
}

void TVnReportManager::AddTargetEvent(const QString &format, const QString &target, int eventType) {
  if (!FTargets.contains(target))
    FTargets.append(target);
  // A target named a second time keeps its first place in the list and becomes current again.
  FCurrentTarget = int(FTargets.indexOf(target));
  // The name goes in as text: a "%" in a file name is no format of ours.
  QString text = format;
  text.replace(QLatin1String("%1"), target);
  pugi::xml_node general = Accumulator(TVnReportType::General);
  pugi::xml_node event =
      VnAppendEvent(general, QDateTime::currentDateTime(), TVnEventType(eventType), TVnEvent{text, QString()});
  SetChild(event, "target", target);
}

void TVnReportManager::AddMessage(const QString &text, int eventType) {
  VnAppendEvent(Accumulator(TVnReportType::General), QDateTime::currentDateTime(), TVnEventType(eventType),
                TVnEvent{text, QString()});
}

void TVnReportManager::AddValidation(const QString &name, int number, bool languageDependent,
                                     const QString &severity, int timeToFix) {
  pugi::xml_node event = AppendEvent(TVnReportType::Validation);
  SetChild(event, "target", QStringLiteral("validation"));
  SetChild(event, "general_description", name);
  SetChild(event, "type", QString::number(number));
  SetChild(event, "time", QString::number(timeToFix));
  SetChild(event, "detailed_description", severity);
  if (languageDependent)
    SetChild(event, "Msg3", VnXmlBoolText(true));
}

int TVnReportManager::CountGeneralEvents(TVnEventType type) const {
  // Scanners write the type in their own case, as the report's summary reads it.
  const QString wanted = VnEventTypeText(type);
  int count = 0;
  for (pugi::xml_node event : FEvents->document_element().child("general").children("event"))
    if (ChildText(event, "type").compare(wanted, Qt::CaseInsensitive) == 0)
      ++count;
  return count;
}

void TVnReportManager::AddLanguage(const QString &code) { FLanguages.append(code); }

void TVnReportManager::Cancelled() {
  AddMessage(QStringLiteral("Cancelled by user"), int(TVnEventType::Error));
  FCancelled = true;
}

void TVnReportManager::Aborted() { AddMessage(QStringLiteral("Operation aborted"), int(TVnEventType::Error)); }

// Without force, an accumulating kind returns here with nothing written. Everything after the
// writes resets per-operation state, so targets, languages and the cancel flag never carry over
// into the next report.
void TVnReportManager::Produce(TVnReportType type, bool force) {
  if (!force && Accumulates(type))
    return;
  // A build report follows the report of the validation the build ran, even an empty one.
  if (type == TVnReportType::Build)
    WriteReport(TVnReportType::Validation);
  WriteReport(type);
  if (OnReportCreated)
    OnReportCreated(*this);
  FTargets.clear();
  FCurrentTarget = -1;
  FLanguages.clear();
  FCancelled = false;
}

void TVnReportManager::WriteReport(TVnReportType type) {
  // The report is assembled from one accumulator, but the time stamps always come from the
  // "general" accumulator, which StampTime fills.
  pugi::xml_node events = Accumulator(type);
  TVnReport report;
  report.Summary.Title = VnReportTitle(type);
  pugi::xml_node general = Accumulator(TVnReportType::General);
  report.Summary.SetTimes(VnXmlAttr(general, "timestamp0"), VnXmlAttr(general, "timestamp1"), FStarted, FFinished);
  report.Project.Filename = FProject ? FProject->FileName() : QString();
  for (pugi::xml_node event : events.children("event")) {
    report.Project.Rows.append(RowOf(event));
    // Counts by the type of the row just added. Validation rows hold numbers here, so they add to
    // no total.
    Count(report.Summary, report.Project.Rows.last().Value1);
  }
  report.Project.Targets = TargetsOf(FTargets, report.Project.Rows);
  for (const QString &code : FLanguages)
    report.Project.Languages.append(
        {code, code == QLatin1String("Native") ? QStringLiteral("Native") : DisplayNameOfCode(code)});
  report.Project.Validations = ValidationsOf(report.Project.Rows);
  if (FCancelled)
    report.FinalResult = QStringLiteral("Cancelled by user");

  // The report is assembled before the folder is made, so an exception here or in the write below
  // leaves the events in place for a later attempt.
  if (!QDir().mkpath(FSettings.Folder))
    throw EVnError(QStringLiteral("The reports folder %1 could not be created.").arg(FSettings.Folder));
  // The limit is applied before the new name is chosen. Removing old files therefore never takes
  // the file about to be written.
  ApplyFileLimit();
  const QString fileName = NewFileName(type);
  VnWriteFile(fileName, VnReportXml(report));
  FLastFile = fileName;
  FLastType = type;
  // Only the accumulator just written is emptied. For a Build report that is the "general" one,
  // after WriteReport(Validation) has already emptied "validation".
  while (pugi::xml_node event = events.first_child())
    events.remove_child(event);
}

QString TVnReportManager::NewFileName(TVnReportType type) const {
  const QString base = FSettings.Folder + VnReportPrefix(type) + QLatin1Char('_') +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
  // Two reports of one kind in one second keep apart.
  QString name = base + QStringLiteral(".xml");
  // If "base.xml" exists, the loop tries "base (2).xml", then "base (3).xml", and so on until it
  // finds a free name.
  for (int number = 2; QFileInfo::exists(name); ++number)
    name = base + QStringLiteral(" (%1).xml").arg(number);
  return name;
}

void TVnReportManager::ApplyFileLimit() const {
  if (FSettings.MaxFiles <= 0)
    return;
  // Only the program's own reports count and go: nothing else the user keeps there.
  QFileInfoList reports;
  for (const QFileInfo &file : QDir(FSettings.Folder).entryInfoList(QDir::Files, QDir::Time))
    if (VnIsReportFileName(file.fileName()))
      reports.append(file);
  // Newest first; the one about to be written makes the limit.
  for (qsizetype i = FSettings.MaxFiles - 1; i < reports.size(); ++i)
    QFile::remove(reports[i].absoluteFilePath()); // one that cannot go stays
}

QString TVnReportManager::GetReportText(int kind) {
  if (!HasReport())
    throw EVnError(QStringLiteral("No report was written yet."));
  // Any kind other than 1 renders the report with the style template chosen by the last report's
  // type.
  if (kind == 1)
    return QString::fromUtf8(VnReadFile(FLastFile));
  return VnRenderReport(FLastFile, VnReportTemplate(FSettings.Styles, int(FLastType)),
                        MediaFolder());
}

QString TVnReportManager::SummaryHtml() {
  QString html = VnRenderReport(FLastFile, VnReportTemplate(FSettings.Styles, int(FLastType)),
                                MediaFolder(), {{VnSummaryOnlyParameter, "1"}});
  const QLatin1String begin("vnz_details_begin"), end("vnz_details_end");
  // Both markers must be present, with the end marker after the begin marker. Everything from the
  // begin marker up to, but not including, the end marker is cut out.
  const qsizetype from = html.indexOf(begin), to = from < 0 ? -1 : html.indexOf(end, from);
  if (from >= 0 && to > from)
    html.remove(from, to - from);
  const QString link = QStringLiteral("<p><a href=\"%1\">Details...</a></p></body>").arg(DetailsAddress());
  const qsizetype body = html.indexOf(QLatin1String("</body>"));
  // Seven is the length of "</body>". The link text ends with its own "</body>", so the page keeps
  // exactly one.
  if (body >= 0)
    html.replace(body, 7, link);
  else
    html += link;
  return html;
}

QString TVnReportManager::Export(int kind) {
  // Both go out as they are: their bytes match what they declare (UTF-8).
  const QString path = PrivateFolder() + (kind == 1 ? QStringLiteral("report.xml") : QStringLiteral("report.html"));
  const QByteArray bytes = kind == 1 ? VnReadFile(FLastFile) : GetReportText(0).toUtf8();
  QFile::remove(path); // the writer would follow a link standing there
  VnWriteFile(path, bytes);
  return path;
}

TVnReportSettings VnReportSettingsOf(TVnConfiguration &config) {
  // MaxReportFiles becomes MaxFiles, where 0 or less keeps every file.
  return {UserDocumentsFolder() + QStringLiteral("reports/"), SharedApplicationFolder() + QStringLiteral("reports/"),
          config.Environment().GetInt(TVnConfigIntKey::MaxReportFiles)};
}
