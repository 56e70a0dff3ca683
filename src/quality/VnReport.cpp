/*
 * Builds the report file as a pugixml document and serializes it: the root takes the summary, then
 * the project with its targets, rows, languages and validations, then the final result, in that
 * order. Each object or collection element gets its class name in parentheses as its text and its
 * properties or items as children, while items carry no such text. Every written text passes
 * through VnXmlCharsOnly, and SetTimes derives the elapsed span from the two moments.
 */
#include "quality/VnReport.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <pugixml.hpp>

namespace {

// An element holding the class name of the object or collection it stands for.
pugi::xml_node ObjectElement(pugi::xml_node parent, const char *property, const char *className) {
  pugi::xml_node element = parent.append_child(property);
  // For className "TVnReportSummary" the text is "(TVnReportSummary)".
  VnXmlSetText(element, QStringLiteral("(%1)").arg(QLatin1String(className)));
  return element;
}

// Reports are read by the styles' strict XML parser: only characters XML can carry.
void Property(pugi::xml_node parent, const char *name, const QString &value) {
  VnXmlSetText(parent.append_child(name), VnXmlCharsOnly(value));
}

// Numbers are written in decimal, so an ErrorCount of 3 becomes "3".
void Property(pugi::xml_node parent, const char *name, int value) { Property(parent, name, QString::number(value)); }

void WriteSummary(pugi::xml_node parent, const TVnReportSummary &summary) {
  // The Property calls follow the field order of TVnReportSummary, so a new field needs its call
  // placed to match.
  pugi::xml_node element = ObjectElement(parent, "Summary", "TVnReportSummary");
  Property(element, "Title", summary.Title);
  Property(element, "ErrorCount", summary.ErrorCount);
  Property(element, "WarningCount", summary.WarningCount);
  Property(element, "MessageCount", summary.MessageCount);
  Property(element, "HintCount", summary.HintCount);
  Property(element, "StartTime", summary.StartTime);
  Property(element, "FinishTime", summary.FinishTime);
  Property(element, "ElapsedTime", summary.ElapsedTime);
}

void WriteProject(pugi::xml_node parent, const TVnReportProject &project) {
  pugi::xml_node element = ObjectElement(parent, "Project", "TVnReportProject");
  Property(element, "Filename", project.Filename);
  pugi::xml_node targets = ObjectElement(element, "Targets", "TVnReportProjectTargets");
  for (const TVnReportProjectTarget &target : project.Targets) {
    // Items are named after their struct and hold only property children, unlike the collection
    // element above them.
    pugi::xml_node item = targets.append_child("TVnReportProjectTarget");
    Property(item, "TargetName", target.TargetName);
    Property(item, "TargetResult", target.TargetResult);
    Property(item, "TargetErrors", target.TargetErrors);
  }
  pugi::xml_node rows = ObjectElement(element, "Rows", "TVnReportProjectRows");
  for (const TVnReportProjectRow &row : project.Rows) {
    // Each row writes all eight strings, empty ones included, so every row element has the same
    // children.
    pugi::xml_node item = rows.append_child("TVnReportProjectRow");
    Property(item, "Target", row.Target);
    Property(item, "Language", row.Language);
    Property(item, "Msg1", row.Msg1);
    Property(item, "Msg2", row.Msg2);
    Property(item, "Msg3", row.Msg3);
    Property(item, "Value1", row.Value1);
    Property(item, "Value2", row.Value2);
    Property(item, "Value3", row.Value3);
  }
  pugi::xml_node languages = ObjectElement(element, "Languages", "TVnReportProjectLanguages");
  for (const TVnReportProjectLanguage &language : project.Languages) {
    pugi::xml_node item = languages.append_child("TVnReportProjectLanguage");
    Property(item, "LanguageCode", language.LanguageCode);
    Property(item, "LanguageName", language.LanguageName);
  }
  pugi::xml_node validations = ObjectElement(element, "Validations", "TVnReportProjectValidations");
  for (const TVnReportProjectValidation &validation : project.Validations) {
    pugi::xml_node item = validations.append_child("TVnReportProjectValidation");
    Property(item, "ValidationName", validation.ValidationName);
    Property(item, "Severity", validation.Severity);
    Property(item, "Number", validation.Number);
    Property(item, "TimeToFix", validation.TimeToFix);
    Property(item, "LangDependent", validation.LangDependent);
  }
}

QString ElapsedText(const QDateTime &from, const QDateTime &to) {
  // A finish before the start (the clock was set back) has no span to show.
  if (!from.isValid() || !to.isValid() || to < from)
    return {};
  // Hours are neither wrapped nor padded: 3725 seconds give "1:02:05", and 90000 seconds give
  // "25:00:00".
  const qint64 seconds = from.secsTo(to);
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600)
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void TVnReportSummary::SetTimes(const QString &start, const QString &finish, const QDateTime &startedAt,
                                const QDateTime &finishedAt) {
  StartTime = start;
  FinishTime = finish;
  ElapsedTime = ElapsedText(startedAt, finishedAt);
}

QByteArray VnReportXml(const TVnReport &report) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("TVnReport");
  WriteSummary(root, report.Summary);
  WriteProject(root, report.Project);
  // Written after the project, FinalResult is the root's last child.
  Property(root, "FinalResult", report.FinalResult);
  // A large report is written in one go, sized for its rows.
  return VnXmlSerialize(document, qsizetype(report.Project.Rows.size()) * 400);
}
