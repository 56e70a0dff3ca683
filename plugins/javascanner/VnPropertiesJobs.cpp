/*
 * Runs the scan and build jobs for a properties file. Both parse an XML request and read the
 * target through JobsReadSource, which resolves the encoding, decodes, parses with progress and
 * abort, and names each entry's row. Every message goes into an event log, which is returned as
 * text whatever the outcome. A scan turns the entries into stringdata rows of a scan_result
 * document. A build looks each entry up among the request's rows and writes one file per language
 * in the source's encoding and layout. TVnJobControl is shared with another thread:
 * TVnPropertiesAborted, thrown from the parser or JobsCheckAborted, unwinds to each job's handler.
 */
#include "VnPropertiesJobs.h"

#include "VnJavaOptions.h"
#include "VnPropertiesEncoding.h"
#include "VnPropertiesError.h"
#include "VnPropertiesParser.h"
#include "VnPropertiesRows.h"
#include "VnPropertiesWriter.h"

#include "core/VnError.h"
#include "core/VnEvents.h"
#include "core/VnSafeFile.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"
#include "project/VnOptionsXml.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <new>
#include <string_view>
#include <vector>

namespace {

// Parsing reports progress up to this share: 80 of a scan, which jumps to 100 when done, or 10 of
// a build, whose languages share the remaining 90.
constexpr int kParseShareOfScan = 80;
constexpr int kParseShareOfBuild = 10;
constexpr int kKeysNamedInAWarning = 10;

pugi::xml_document JobsParseRequest(const QString &request, const char *what) {
  // A blank request is refused before loading, so the message says it is empty rather than showing
  // an XML parse error.
  if (request.trimmed().isEmpty())
    throw EVnError(QStringLiteral("The %1 request is empty.").arg(QLatin1String(what)));
  pugi::xml_document doc;
  VnXmlLoad(doc, request.toUtf8(), QStringLiteral("%1 request").arg(QLatin1String(what)));
  return doc;
}

QByteArray JobsSerialize(const pugi::xml_document &doc) {
  constexpr QByteArrayView bom = "\xEF\xBB\xBF";
  QByteArray bytes = VnXmlSerialize(doc);
  // A leading mark is cut, since a scan result's Document carries none.
  if (QByteArrayView(bytes).startsWith(bom))
    bytes.remove(0, bom.size());
  return bytes;
}

// The Java kinds the program's file detection offers this scanner for,
// which hold no properties to read.
void JobsRefuseJavaKinds(const QString &path) {
  // The suffix is lowered, so "App.JAVA" is refused as well; any other suffix passes.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("java"))
    throw EVnError(
        QStringLiteral("\"%1\" is a Java source file. Java source files are not supported: this scanner "
                       "reads the texts of a Java program from its .properties resource bundles.")
            .arg(path));
  if (suffix == QLatin1String("jar"))
    throw EVnError(QStringLiteral("\"%1\" is a Java archive. Java archives are not supported: extract the "
                                  ".properties resource bundles from it and add them as targets.")
                       .arg(path));
}

// Names runs parallel to Parsed.Entries: Names[i] is the row name of entry i. Text keeps the
// encoding and mark so that outputs are stored alike.
struct TJobsSource {
  QString Path;
  TVnPropertiesText Text;
  TVnProperties Parsed;
  std::vector<QString> Names;
};

TJobsSource JobsReadSource(const TOptionsXml &options, TVnJobControl &control, int share, TVnEvents &log) {
  TJobsSource source;
  source.Path = options.TargetPath();
  JobsRefuseJavaKinds(source.Path);
  const QString encodingName = options.NativeEncoding();
  const std::optional<TVnPropertiesEncoding> encoding = VnPropertiesEncodingOf(encodingName);
  if (!encoding)
    throw EVnError(
        QStringLiteral("The encoding \"%1\" of \"%2\" is not one Java reads properties files in. Set "
                       "the target's encoding to ISO-8859-1 or UTF-8.")
            .arg(encodingName, source.Path));
  source.Text = VnDecodeProperties(VnReadFile(source.Path), *encoding, source.Path);
  // The two differ only when a byte order mark forced UTF-8; reading goes on, with a warning.
  if (source.Text.Encoding != *encoding)
    log.Add(TVnEventType::Warning,
            QStringLiteral(
                "\"%1\" begins with a UTF-8 byte order mark and is read as UTF-8, although the target's "
                "encoding is %2.")
                .arg(source.Path, VnPropertiesEncodingName(*encoding)));
  // The parser raises Percent up to `share` and throws TVnPropertiesAborted once Aborted is set.
  source.Parsed =
      VnParseProperties(source.Text.Text, source.Path, {&control.Percent, &control.Aborted, share});
  source.Names = VnPropertyRowNames(source.Parsed.Entries);
  return source;
}

QString JobsKeyList(const QStringList &keys) {
  // With 12 keys, the first 10 are quoted, followed by " and 2 more".
  QStringList shown = keys.mid(0, kKeysNamedInAWarning);
  for (QString &key : shown)
    key = QLatin1Char('"') + key + QLatin1Char('"');
  QString list = shown.join(QStringLiteral(", "));
  if (keys.size() > kKeysNamedInAWarning)
    list += QStringLiteral(" and %1 more").arg(keys.size() - kKeysNamedInAWarning);
  return list;
}

// Java keeps only the last value of a key that stands twice: the earlier
// one is dead text a translator would translate for nothing.
void JobsWarnDuplicates(const TJobsSource &source, TVnEvents &log) {
  QHash<QString, int> firstLine;
  firstLine.reserve(qsizetype(source.Parsed.Entries.size()));
  for (const TVnPropertyEntry &entry : source.Parsed.Entries) {
    const auto seen = firstLine.constFind(entry.Key);
    if (seen == firstLine.cend()) {
      firstLine.insert(entry.Key, entry.Line);
      continue;
    }
    log.Add(TVnEventType::Warning,
            QStringLiteral(
                "The key \"%1\" stands on line %2 and again on line %3 of \"%4\"; Java uses the last value.")
                .arg(entry.Key)
                .arg(*seen)
                .arg(entry.Line)
                .arg(source.Path));
  }
}

void JobsCheckAborted(const TVnJobControl &control) {
  if (control.Aborted.load())
    throw TVnPropertiesAborted{};
}

QStringList JobsLanguageCodes(const QString &languages) {
  QStringList codes;
  // Parts are trimmed, and empty and repeated parts are dropped, keeping order: "de; fr;;de" gives
  // de, fr.
  for (const QString &part : languages.split(QLatin1Char(';'))) {
    const QString code = part.trimmed();
    if (!code.isEmpty() && !codes.contains(code))
      codes.append(code);
  }
  if (codes.isEmpty())
    throw EVnError(QStringLiteral("The build names no language to build."));
  return codes;
}

// Rows the build has no translation for, or whose native text is no longer
// the file's: both mean the project has not seen the file as it is now.
void JobsWarnUnscanned(const TJobsSource &source, const TVnRequestRows &rows, TVnEvents &log) {
  QStringList missing, changed;
  for (std::size_t i = 0; i < source.Parsed.Entries.size(); ++i) {
    const TVnPropertyEntry &entry = source.Parsed.Entries[i];
    // The lookup relies on Names being index-aligned with Entries.
    const pugi::xml_node row = rows.Find(source.Names[i]);
    if (!row)
      missing.append(entry.Key);
    else if (VnRowNative(row) != VnAsStoredInProject(entry.Value))
      changed.append(entry.Key);
  }
  if (!missing.isEmpty())
    log.Add(TVnEventType::Warning,
            QStringLiteral("%1 key(s) of \"%2\" are not in the project and keep their native "
                           "values; scan the target to translate them: %3.")
                .arg(missing.size())
                .arg(source.Path, JobsKeyList(missing)));
  if (!changed.isEmpty())
    log.Add(TVnEventType::Warning,
            QStringLiteral("%1 value(s) of \"%2\" changed since the last scan, so their "
                           "translations may be out of date; scan the target: %3.")
                .arg(changed.size())
                .arg(source.Path, JobsKeyList(changed)));
}

// The file of one language; how many values it took from translations.
int JobsWriteLanguage(const TJobsSource &source, const TVnRequestRows &rows, const QString &code,
                      const QString &outputPath, TVnJobControl &control) {
  const std::vector<TVnPropertyEntry> &entries = source.Parsed.Entries;
  // An empty slot keeps the entry's native value; slots align with entries.
  std::vector<std::optional<QString>> values(entries.size());
  int translated = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The abort check runs at entry 0 and then every 4096 entries.
    if (i % 4096 == 0)
      JobsCheckAborted(control);
    if (const pugi::xml_node row = rows.Find(source.Names[i]))
      values[i] = VnRowTranslation(row, code);
    translated += values[i] ? 1 : 0;
  }
  const QString text = VnReplacePropertyValues(source.Parsed, values, source.Text.Encoding);
  // The last check comes before writing, so an abort never starts a file.
  JobsCheckAborted(control);
  // The output is stored as the source was: same encoding and byte order mark.
  VnWriteFile(outputPath, VnEncodeProperties(text, source.Text));
  return translated;
}

} // namespace

TVnScanOutcome VnScanProperties(const QString &request, TVnJobControl &control) {
  TVnScanOutcome outcome;
  TVnEvents log;
  try {
    pugi::xml_document doc = JobsParseRequest(request, "scan");
    pugi::xml_node options = doc.document_element();
    if (std::string_view(options.name()) != "options")
      options = options.child("options");
    const TJobsSource source =
        JobsReadSource(TOptionsXml(options, QDir::currentPath()), control, kParseShareOfScan, log);
    JobsWarnDuplicates(source, log);
    JobsCheckAborted(control);
    pugi::xml_document result;
    pugi::xml_node stringdata = result.append_child("scan_result").append_child("stringdata");
    // pugixml returns an empty node when it cannot allocate. Since std::bad_alloc is no EVnError,
    // it leaves this function instead of being logged.
    if (!stringdata)
      throw std::bad_alloc();
    VnAppendPropertyRows(stringdata, source.Parsed.Entries, source.Names);
    JobsCheckAborted(control);
    outcome.Document = JobsSerialize(result);
    outcome.Rows = int(source.Parsed.Entries.size());
    // VnCompleteJavaOptions edits `doc` in place; Request is filled only when it reports a change,
    // so the request carries the completed options.
    if (VnCompleteJavaOptions(options))
      outcome.Request = QString::fromUtf8(JobsSerialize(doc));
    log.Add(TVnEventType::Info, QStringLiteral("Read %1 key(s) from \"%2\" (%3).")
                                    .arg(outcome.Rows)
                                    .arg(source.Path, VnPropertiesEncodingName(source.Text.Encoding)));
    outcome.Result = TVnJobResult::Done;
    control.Percent.store(100);
  } catch (const TVnPropertiesAborted &) {
    log.Add(TVnEventType::Warning, QStringLiteral("The scan was aborted; nothing was read."));
    // The outcome is reset so that no document, row count or request from a partial scan is
    // returned.
    outcome = TVnScanOutcome();
    outcome.Result = TVnJobResult::Aborted;
  } catch (const EVnError &e) {
    log.Add(TVnEventType::Error, e.Message());
    outcome = TVnScanOutcome(); // Failed, with nothing half made
  }
  outcome.Log = log.SaveToText();
  return outcome;
}

TVnBuildOutcome VnBuildProperties(const QString &request, const QString &languages, TVnJobControl &control) {
  TVnBuildOutcome outcome;
  TVnEvents log;
  try {
    pugi::xml_document doc = JobsParseRequest(request, "build");
    const pugi::xml_node target = doc.document_element();
    // A build, unlike a scan, takes the options only as a child of the root.
    if (!target.child("options"))
      throw EVnError(QStringLiteral("The build request holds no options."));
    TOptionsXml options(target.child("options"), QDir::currentPath());
    // Language codes are checked before the file is read, so a build with no languages fails
    // without reading it.
    const QStringList codes = JobsLanguageCodes(languages);
    const TJobsSource source = JobsReadSource(options, control, kParseShareOfBuild, log);
    const TVnRequestRows rows(target.child("stringdata"));
    JobsWarnUnscanned(source, rows, log);
    bool failed = false;
    // Each language has its own handler: an EVnError is logged and the loop goes on. An abort
    // skips this handler and ends the build, and Written keeps the files already made.
    for (qsizetype k = 0; k < codes.size(); ++k) {
      JobsCheckAborted(control);
      try {
        const QString path = options.GetOutputFileName(codes[k], true);
        const int translated = JobsWriteLanguage(source, rows, codes[k], path, control);
        outcome.Written.append(path);
        log.Add(TVnEventType::Info, QStringLiteral("Wrote \"%1\" (%2): %3 of %4 value(s) translated.")
                                        .arg(path, codes[k])
                                        .arg(translated)
                                        .arg(source.Parsed.Entries.size()));
      } catch (const EVnError &e) {
        failed = true;
        log.Add(TVnEventType::Error,
                QStringLiteral("The file for \"%1\" was not written: %2").arg(codes[k], e.Message()));
      }
      // Progress counts finished languages: with 3 codes, it goes 40, 70, 100.
      control.Percent.store(kParseShareOfBuild + int((k + 1) * (100 - kParseShareOfBuild) / codes.size()));
    }
    // A single failed language makes the build Failed, even though the others were written.
    outcome.Result = failed ? TVnJobResult::Failed : TVnJobResult::Done;
  } catch (const TVnPropertiesAborted &) {
    log.Add(TVnEventType::Warning, QStringLiteral("The build was aborted after %1 file(s) had been written.")
                                       .arg(outcome.Written.size()));
    // Unlike a scan, an aborted build keeps Written, listing the files already on disk.
    outcome.Result = TVnJobResult::Aborted;
  } catch (const EVnError &e) {
    log.Add(TVnEventType::Error, e.Message());
    outcome.Result = TVnJobResult::Failed;
  }
  outcome.Log = log.SaveToText();
  return outcome;
}
