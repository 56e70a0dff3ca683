// vantria detect: the scanner kind the program proposes for each file, as
// "Add Target" would, and whether that scanner is installed.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "plugins/VnFileSniffer.h"
#include "plugins/VnScannerManager.h"

#include "core/VnError.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Maps the sniffer's flag to a word. sfMui and sfPacked have their own names, and every other
// value reads "normal".
QString FlagText(int flag) {
  switch (flag) {
  case sfMui: return QStringLiteral("MUI");
  case sfPacked: return QStringLiteral("packed");
  default: return QStringLiteral("normal");
  }
}

/// One file's answer; false when it has no installed scanner or is refused.
bool DetectOne(TVnFileSniffer &sniffer, const QString &file, QJsonArray &json, QTextStream &out) {
  TVnSnifferInfo info;
  bool installed = false;
  // An EVnError from Sniff is recorded as an "error" entry and a "refused" line, and the file
  // counts as not installed.
  try {
    installed = sniffer.Sniff(file, info);
  } catch (const EVnError &e) {
    json.append(QJsonObject{{"file", file}, {"error", e.Message()}});
    out << file << "\trefused: " << e.Message() << '\n';
    return false;
  }
  // The kind is empty when the sniffer named no scanner, and the text line then shows "(none)".
  // The JSON keeps the bare name, without " Scanner".
  const QString kind = info.Name.isEmpty() ? QString() : info.Name + QStringLiteral(" Scanner");
  json.append(QJsonObject{{"file", file},
                          {"kind", info.Name},
                          {"flag", FlagText(info.Flag)},
                          {"installed", installed},
                          {"classId", info.ClassId}});
  out << file << '\t' << (kind.isEmpty() ? QStringLiteral("(none)") : kind) << '\t' << FlagText(info.Flag) << '\t'
      << (installed ? "installed" : "not installed") << '\t' << info.ClassId << '\n';
  return installed;
}

} // namespace

int VnCliDetect(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json")}, {QStringLiteral("--plugins")});
  const QStringList &files = parsed.Positional();
  if (files.isEmpty())
    throw EVnUsage(QStringLiteral("Usage: vantria detect FILE... [--plugins FOLDER] [--json]"));
  const QString folder = parsed.Value(QStringLiteral("--plugins"));
  // The folder check runs only when --plugins was given. Without it, the folder stays empty and is
  // still passed to SetFolder.
  if (parsed.HasValue(QStringLiteral("--plugins")) && !QFileInfo(folder).isDir())
    throw EVnUsage(QStringLiteral("%1 is not a folder.").arg(folder));

  TVnScannerManager scanners;
  scanners.SetFolder(folder);
  TVnFileSniffer sniffer(scanners);
  QJsonArray json;
  QString text;
  // Text lines are collected here and printed only without --json, so with --json the output holds
  // only the JSON document.
  QTextStream lines(&text);
  bool allInstalled = true;
  for (const QString &file : files)
    allInstalled = DetectOne(sniffer, file, json, lines) && allInstalled;
  if (parsed.Has(QStringLiteral("--json")))
    VnCliWriteJson(out, QJsonObject{{"files", json}});
  else
    out << text;
  // A single refused file, or a file without an installed scanner, turns the whole run into
  // ecCheckFoundErrors.
  return allInstalled ? ecSuccess : ecCheckFoundErrors;
}
