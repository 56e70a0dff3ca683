#pragma once

// A report as it is written to its file: the summary of an operation, the
// project's targets, rows, languages and validations, and the final result.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct TVnReportSummary {
  QString Title;
  int ErrorCount = 0;
  int WarningCount = 0;
  int MessageCount = 0;
  int HintCount = 0;
  QString StartTime;
  QString FinishTime;
  /// The time between start and finish, "h:mm:ss"; empty when either is missing.
  QString ElapsedTime;

  /// Sets the start and finish times as shown and the elapsed time between
  /// them, worked out from the moments themselves, never from their texts.
  void SetTimes(const QString &start, const QString &finish, const QDateTime &startedAt,
                const QDateTime &finishedAt);
};

struct TVnReportProjectTarget {
  QString TargetName;
  QString TargetResult;
  int TargetErrors = 0;
};

struct TVnReportProjectRow {
  QString Target, Language, Msg1, Msg2, Msg3, Value1, Value2, Value3;
};

struct TVnReportProjectLanguage {
  QString LanguageCode;
  QString LanguageName;
};

struct TVnReportProjectValidation {
  QString ValidationName;
  QString Severity;
  int Number = -1;
  int TimeToFix = 0;
  QString LangDependent;
};

struct TVnReportProject {
  QString Filename;
  QList<TVnReportProjectTarget> Targets;
  QList<TVnReportProjectRow> Rows;
  QList<TVnReportProjectLanguage> Languages;
  QList<TVnReportProjectValidation> Validations;
};

struct TVnReport {
  TVnReportSummary Summary;
  TVnReportProject Project;
  QString FinalResult;
};

/// The report file: root "TVnReport"; each property a child element named
/// after it holding its value; an object or a collection a child holding
/// "(" its class name ")" and, as children, its properties or its items (each
/// named after the item class). Properties in their declared order.
QByteArray VnReportXml(const TVnReport &report);
