/*
 * Runs a scan or a build of a gettext catalog from an XML request and turns every ending into a
 * TVnPoOutcome with an event-log report. Both entry points first reset the shared control, then
 * load the request and find its options. They then run the parsing and row stages, and PoStage
 * gives each stage its own slice of the percentage, so the reported figure climbs steadily across
 * stages. Abort is polled between stages and inside them. EVnPoAborted ends as succeeded and
 * aborted; any other EVnError becomes an error event and leaves Succeeded false.
 */
#include "VnPoRun.h"

#include "VnPoBuild.h"
#include "VnPoError.h"
#include "VnPoParser.h"
#include "VnPoScanRows.h"

#include "project/VnOptionsXml.h"

#include "core/VnError.h"
#include "core/VnEvents.h"
#include "core/VnSafeFile.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryFile>

#include <cstring>

namespace {

// The share [from, to] of the whole operation that one stage reports.
TVnPoProgress PoStage(TVnPoRunControl &control, int from, int to) {
  TVnPoProgress progress;
  // Maps a stage's own 0 to 100 onto [from, to]. With from 5 and to 60, a stage at 50% stores 5 +
  // 55 * 50 / 100 = 32. The lambda holds the control by reference, so the progress must not
  // outlive it.
  progress.OnPercent = [&control, from, to](int percent) { control.Percent.store(from + (to - from) * percent / 100); };
  // The stage polls the same flag that Abort sets from another thread.
  progress.Abort = &control.Abort;
  return progress;
}

// Throws rather than answering, so that the runners' catch turns it into the aborted outcome.
void PoCheckAbort(const TVnPoRunControl &control) {
  if (control.Abort.load())
    throw EVnPoAborted();
}

void PoReportError(TVnEvents &report, const EVnError &error) {
  QString where;
  // Only catalog errors carry a file and line; other errors get an empty location.
  if (const auto *po = dynamic_cast<const EVnPoError *>(&error))
    where = QStringLiteral("%1:%2").arg(po->FileName()).arg(po->Line());
  report.Add(TVnEventType::Error, TVnEvent{error.Message(), where});
}

pugi::xml_document PoLoadRequest(const QString &request, const char *what) {
  pugi::xml_document doc;
  VnXmlLoad(doc, request.toUtf8(), QString::fromLatin1(what));
  return doc;
}

QStringList PoOutputLanguages(pugi::xml_node options) {
  QStringList codes;
  // Codes are trimmed and empty ones dropped. Codes that differ only in case are kept once, in the
  // first spelling met.
  pugi::xml_node list = options.child("encodings").child("output_language_list");
  for (pugi::xml_node language = list.child("language"); language; language = language.next_sibling("language")) {
    const QString code = VnXmlText(language.child("code")).trimmed();
    if (!code.isEmpty() && !codes.contains(code, Qt::CaseInsensitive))
      codes << code;
  }
  return codes;
}

// Counts the entries that VnPoPlanRows makes rows of: neither obsolete nor the header. A plural
// entry counts once, though it gives several rows.
int PoEntryCount(const TVnPoCatalog &catalog) {
  int count = 0;
  for (const TVnPoEntry &entry : catalog.Entries)
    count += !entry.Obsolete && !entry.IsHeader();
  return count;
}

// A large result goes to a file the host reads and deletes, so that it
// crosses the boundary once instead of as one huge string. Empty when no
// file could take it or its path is too long for the host to take it as one.
QString PoResultFile(const QByteArray &document) {
  // The XXXXXX part is replaced by a unique name. With auto-remove off, the file outlives this
  // object so the host can read it.
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vantria-po-scan-XXXXXX.xml"));
  file.setAutoRemove(false);
  if (!file.open())
    return {};
  // A short write or a failed flush counts as failure, and the file is then removed rather than
  // left half written.
  const bool written = file.write(document) == document.size() && file.flush();
  const QString path = file.fileName();
  file.close();
  if (written && path.size() < 256)
    return path;
  QFile::remove(path);
  return {};
}

} // namespace

TVnPoOutcome VnPoRunScan(const QString &request, TVnPoRunControl &control, qsizetype fileThreshold) {
  // Resets the control so that a previous operation's abort or percentage does not carry into this
  // one. An Abort that arrives before this line is lost.
  control.Abort.store(false);
  control.Percent.store(0);
  TVnPoOutcome outcome;
  TVnEvents report;
  try {
    const pugi::xml_document doc = PoLoadRequest(request, "the scan request");
    pugi::xml_node options = doc.document_element();
    // The request's root may be the options element itself, or it may hold options as a child.
    if (std::strcmp(options.name(), "options") != 0)
      options = options.child("options");
    if (!options)
      throw EVnError(QStringLiteral("The scan request holds no options."));
    const QString path = TOptionsXml(options, QString()).TargetPath();
    TVnPoScanSettings settings;
    settings.Languages = PoOutputLanguages(options);
    settings.FileName = path;
    const QString read = VnXmlText(options.child(kVnPoSettingsElement).child(kVnPoReadTranslations));
    // A missing or unreadable value reads as true.
    settings.ReadTranslations = VnXmlParseElementBool(read).value_or(true);

    // Parsing takes 5 to 60 percent and building the document 60 to 90. Serialising and handing
    // over the result fill the rest, up to the 100 stored at the end.
    const TVnPoCatalog catalog = VnPoParse(VnReadFile(path), path, PoStage(control, 5, 60));
    pugi::xml_document result;
    const int rows = VnPoScanDocument(catalog, settings, result, PoStage(control, 60, 90));
    PoCheckAbort(control);
    const QByteArray bytes = VnXmlSerialize(result);
    PoCheckAbort(control); // the last chance: from here on the scan ends as it is
    // Only a result above the threshold goes to a file. When PoResultFile answers empty, the
    // result falls back to the inline string below.
    if (bytes.size() > fileThreshold)
      outcome.Result = PoResultFile(bytes);
    if (outcome.Result.isEmpty())
      outcome.Result = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes); // a text has no BOM
    report.Add(TVnEventType::Info, QStringLiteral("Scanned \"%1\": %2 entries, %3 rows.")
                                       .arg(path)
                                       .arg(PoEntryCount(catalog))
                                       .arg(rows));
    outcome.Succeeded = true;
    control.Percent.store(100);
  } catch (const EVnPoAborted &) {
    // An aborted scan ends with Succeeded true and an empty result, so only Aborted tells it apart
    // from a finished scan.
    outcome.Succeeded = true;
    outcome.Aborted = true;
    outcome.Result.clear();
    report.Add(TVnEventType::Warning, QStringLiteral("Scan aborted by user."));
  } catch (const EVnError &error) {
    PoReportError(report, error);
  }
  // The report is saved on every path, failures included, so the caller always receives the
  // reason.
  outcome.Report = report.SaveToText();
  return outcome;
}

namespace {

void PoReportBuilt(TVnEvents &report, const QString &path, const QString &language, const TVnPoBuildStats &stats) {
  report.Add(TVnEventType::Info, QStringLiteral("Built \"%1\" (%2): %3 translated, %4 fuzzy, %5 untranslated.")
                                     .arg(path, language)
                                     .arg(stats.Translated)
                                     .arg(stats.Fuzzy)
                                     .arg(stats.Untranslated));
  constexpr qsizetype kShown = 20; // enough to act on, short enough to read
  // Each listed warning carries the output path as its location. With 25 warnings, 20 are listed
  // and one more line says "5 more entries".
  for (qsizetype w = 0; w < stats.Warnings.size() && w < kShown; ++w)
    report.Add(TVnEventType::Warning, TVnEvent{stats.Warnings[w], path});
  if (stats.Warnings.size() > kShown)
    report.Add(TVnEventType::Warning, QStringLiteral("%1 more entries of \"%2\" were written as fuzzy.")
                                          .arg(stats.Warnings.size() - kShown)
                                          .arg(path));
}

} // namespace

TVnPoOutcome VnPoRunBuild(const QString &request, const QString &languages, TVnPoRunControl &control) {
  control.Abort.store(false);
  control.Percent.store(0);
  TVnPoOutcome outcome;
  TVnEvents report;
  try {
    QStringList codes;
    // Pieces that are empty or only whitespace are dropped: "de; ;fr;" gives de and fr.
    for (const QString &code : languages.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (!code.trimmed().isEmpty())
        codes << code.trimmed();
    if (codes.isEmpty())
      throw EVnError(QStringLiteral("No language to build was given."));
    const pugi::xml_document doc = PoLoadRequest(request, "the build request");
    // Unlike a scan request, the build request's root is the target, and the options must be its
    // child.
    const pugi::xml_node target = doc.document_element();
    const pugi::xml_node options = target.child("options");
    if (!options)
      throw EVnError(QStringLiteral("The build request holds no options."));
    TOptionsXml names(options, QString());
    const QString source = names.TargetPath();
    // The source catalog is read once and reused for every language, taking 0 to 20 percent.
    const TVnPoCatalog catalog = VnPoReadFile(source, PoStage(control, 0, 20));
    const TVnPoBuildRows rows(target.child("stringdata"));
    TVnPoBuildSettings settings;
    settings.Languages = PoOutputLanguages(options);
    settings.SourceFileName = source;
    for (qsizetype i = 0; i < codes.size(); ++i) {
      PoCheckAbort(control);
      settings.Language = codes[i];
      TVnPoBuildStats stats;
      // The remaining 80 percent is split evenly between the languages. With 3 languages, the
      // second builds within 20 + 80 * 1 / 3 = 46 to 20 + 80 * 2 / 3 = 73.
      const int from = 20 + int(80 * i / codes.size());
      const std::string built =
          VnPoBuildCatalog(catalog, rows, settings, stats, PoStage(control, from, 20 + int(80 * (i + 1) / codes.size())));
      // Checked again before writing, so an abort during a build leaves that language's file
      // unwritten. Files already written for earlier languages stay.
      PoCheckAbort(control);
      const QString path = names.GetOutputFileName(codes[i], true);
      VnWriteFile(path, QByteArray(built.data(), qsizetype(built.size())));
      PoReportBuilt(report, path, codes[i], stats);
    }
    outcome.Succeeded = true;
    control.Percent.store(100);
  } catch (const EVnPoAborted &) {
    outcome.Succeeded = true;
    outcome.Aborted = true;
    report.Add(TVnEventType::Warning, QStringLiteral("Build aborted by user."));
  } catch (const EVnError &error) {
    PoReportError(report, error);
  }
  outcome.Report = report.SaveToText();
  return outcome;
}
