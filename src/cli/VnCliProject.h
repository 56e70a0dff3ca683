#pragma once

// Helpers the commands share: arguments, opening a project, JSON output.

#include "core/VnError.h"

#include <QJsonObject>
#include <QStringList>

class QTextStream;
class TVnScanBuildRun;
class TVnV7Project;

/// Bad usage or input the tool cannot read; the message says which.
class EVnUsage : public EVnError {
public:
  using EVnError::EVnError;
};

/// The arguments of one command: positional ones and "--flag" switches.
class TVnCliArgs {
public:
  /// `valued` names the switches that take a value ("--lang CODE").
  TVnCliArgs(const QStringList &args, const QStringList &switches, const QStringList &valued = {});
  const QStringList &Positional() const { return FPositional; }
  bool Has(const QString &flag) const { return FFlags.contains(flag); }
  /// Whether a switch that takes a value was given (with any value, empty too).
  bool HasValue(const QString &flag) const { return FValues.contains(flag); }
  /// The value of a switch; the last one when it was given more than once.
  QString Value(const QString &flag) const { return FValues.value(flag); }
  /// Every value a switch was given, in order ("--lang de --lang fr").
  QStringList Values(const QString &flag) const { return FAllValues.value(flag); }
  /// The positional arguments, checking their number.
  const QStringList &Expect(int count, const char *usage) const;

private:
  QStringList FPositional;
  QStringList FFlags;
  QHash<QString, QString> FValues;
  QHash<QString, QStringList> FAllValues;
};

/// An integer argument; EVnUsage names it when it is not one.
int VnCliInt(const QString &text, const char *what);
/// Opens a project read from the command line, without a history entry for
/// the open; EVnUsage when it cannot.
void VnCliOpen(TVnV7Project &project, const QString &fileName);
/// Makes the target "--target" names current; without it the current target
/// stays, or with `allWhenAbsent` the view of every target is taken.
/// EVnUsage when the project has no targets or no such target.
void VnCliSelectTarget(const TVnCliArgs &parsed, TVnV7Project &project, bool allWhenAbsent);
/// Makes the target numbered by `target` current (-1: the all-targets view)
/// and answers the row `row` names within it; EVnUsage when either is not
/// a number or names nothing.
int VnCliSelectRow(TVnV7Project &project, const QString &target, const QString &row);
/// Makes the language "--lang" names active; EVnUsage when the project has none such.
void VnCliSelectLanguage(const TVnCliArgs &parsed, TVnV7Project &project);
/// Writes the changed project over its file, the old file kept as backup
/// first (a backup that cannot be made stops the save); the backup's name.
QString VnCliSaveWithBackup(TVnV7Project &project);
/// Runs a scan or build to its end, telling its progress on `err`.
void VnCliWaitForRun(TVnScanBuildRun &run, TVnV7Project &project, QTextStream &err);
/// How a finished run ended, for its first output line: "Scan failed" or
/// "Build failed" when a target failed, else what the window's caption says.
QString VnCliRunOutcome(const TVnScanBuildRun &run);
/// A text as one field of a tab-separated line: tabs and line breaks become
/// blanks, and an empty text "-".
QString VnCliLineField(QString text);
/// Writes a JSON object, indented, followed by a line end.
void VnCliWriteJson(QTextStream &out, const QJsonObject &object);
/// The key under which an empty status is counted.
QString VnCliStatusKey(const QString &status);
