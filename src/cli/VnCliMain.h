/*
 * Declares the tool's entry point and one function per command. Commands that report progress or
 * notes apart from their answer take `err`, and commands that need the user's settings take the
 * configuration. The new, pseudo and report commands signal bad input by throwing EVnUsage rather
 * than by returning ecUsage.
 */
#pragma once

// The command-line tool: each command reads its arguments, writes its answer
// to `out` and its errors to `err`, and returns the exit code.

#include <QStringList>

// Only declared here: every parameter in this header is a reference, so the full types are needed
// only where the commands are defined.
class QTextStream;
class TVnConfiguration;

/// Exit codes of the tool.
enum TVnExitCode { ecSuccess = 0, ecCheckFoundErrors = 1, ecUsage = 2 };

/// Runs the tool with its arguments (without the program name).
int VnCliMain(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config);

int VnCliInfo(const QStringList &args, QTextStream &out);
int VnCliStats(const QStringList &args, QTextStream &out);
int VnCliRow(const QStringList &args, QTextStream &out);
int VnCliDetect(const QStringList &args, QTextStream &out);
int VnCliCheck(const QStringList &args, QTextStream &out, TVnConfiguration &config);
int VnCliLanguages(const QStringList &args, QTextStream &out);
int VnCliPlugins(const QStringList &args, QTextStream &out);
// Writes the rendered HTML to `out` unless --out names a file, which then receives it as UTF-8.
int VnCliReport(const QStringList &args, QTextStream &out);
int VnCliSpell(const QStringList &args, QTextStream &out);
int VnCliValidate(const QStringList &args, QTextStream &out, TVnConfiguration &config);
int VnCliScan(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config);
// Returns ecCheckFoundErrors, not ecUsage, when the project was saved but its scan failed or was
// aborted. A source given twice is noted on `err` and stays one target.
int VnCliNew(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config);
int VnCliTranslate(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config);
int VnCliFind(const QStringList &args, QTextStream &out, TVnConfiguration &config);
int VnCliReplace(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config);
int VnCliClear(const QStringList &args, QTextStream &out, QTextStream &err);
int VnCliExclude(const QStringList &args, QTextStream &out, QTextStream &err);
// Returns ecSuccess also when no row was written; in that case the project is not saved and no
// backup is made.
int VnCliPseudo(const QStringList &args, QTextStream &out, QTextStream &err);
int VnCliSegment(const QStringList &args, QTextStream &out);
int VnCliExportTmx(const QStringList &args, QTextStream &out);
int VnCliImportTmx(const QStringList &args, QTextStream &out);
int VnCliBookmarks(const QStringList &args, QTextStream &out);
int VnCliBookmark(const QStringList &args, QTextStream &out);
int VnCliHistory(const QStringList &args, QTextStream &out);
int VnCliBuild(const QStringList &args, QTextStream &out, QTextStream &err, TVnConfiguration &config);
