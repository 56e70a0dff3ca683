// Scanning and building a gettext catalog of 100,000 entries the way the PO
// scanner does when the program calls it: scan is read, parse, rows and the
// result document (written to the temporary file the program reads); build
// is the request's rows in, the localised catalog out and written. Each
// should take at most a second; gettext's own msgfmt --statistics reads the
// same catalog in about 0.6 s.

#include "VnBenchFiles.h"
#include "VnPoCatalog.h"

#include "VnPoParser.h"
#include "VnPoRun.h"

#include "core/VnSafeFile.h"
#include "core/VnXml.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// A fifth of the generated rows are removed and become obsolete entries,
// which a scan passes over: 125,000 rows give 100,000 entries to scan.
constexpr int kGeneratedRows = 125000;

struct TPoBenchInput {
  QString Catalog;
  QString ScanRequest;
  QString BuildRequest;
};

QString PoBenchOptions(const QString &catalog) {
  return QStringLiteral("<options><filename>%1</filename><encodings><native_encoding><code>en</code>"
                        "</native_encoding><output_language_list><language><code>de</code></language>"
                        "</output_language_list></encodings><output_settings><output_directory>out"
                        "</output_directory></output_settings></options>")
      .arg(QString::fromStdString(VnXmlEscapeText(catalog)));
}

// The German catalog, and the requests a scan and a build of it get; the
// build's rows are those its scan gives, with the catalog's translations.
const TPoBenchInput &Input() {
  static const TPoBenchInput input = [] {
    TPoBenchInput made;
    made.Catalog = VnBenchFilePath(QStringLiteral("de.po"));
    VnWriteFile(made.Catalog, VnGenerateCatalogs({1, kGeneratedRows, {QStringLiteral("de")}})[0]);
    made.ScanRequest = QStringLiteral("<scan>%1</scan>").arg(PoBenchOptions(made.Catalog));
    TVnPoRunControl control;
    const TVnPoOutcome scan = VnPoRunScan(made.ScanRequest, control, qsizetype(1) << 40);
    const qsizetype rows = scan.Result.indexOf(QLatin1String("<stringdata"));
    made.BuildRequest = QStringLiteral("<target>%1%2</target>")
                            .arg(PoBenchOptions(made.Catalog), scan.Result.mid(rows, scan.Result.lastIndexOf(QLatin1String("</result>")) - rows));
    return made;
  }();
  return input;
}

void BM_PoScan(benchmark::State &state) {
  const TPoBenchInput &input = Input();
  TVnPoRunControl control;
  for (auto _ : state) {
    const TVnPoOutcome outcome = VnPoRunScan(input.ScanRequest, control);
    if (!outcome.Succeeded)
      state.SkipWithError(outcome.Report.toUtf8().constData());
    state.PauseTiming();
    QFile::remove(outcome.Result); // the program deletes the result file once read
    state.ResumeTiming();
  }
  const TVnPoCatalog catalog = VnPoReadFile(input.Catalog);
  int active = 0;
  for (const TVnPoEntry &entry : catalog.Entries)
    active += !entry.Obsolete && !entry.IsHeader();
  state.counters["entries"] = double(active);
  state.counters["megabytes"] = double(QFile(input.Catalog).size()) / (1 << 20);
}
BENCHMARK(BM_PoScan)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PoBuild(benchmark::State &state) {
  const TPoBenchInput &input = Input();
  TVnPoRunControl control;
  for (auto _ : state) {
    const TVnPoOutcome outcome = VnPoRunBuild(input.BuildRequest, QStringLiteral("de"), control);
    if (!outcome.Succeeded)
      state.SkipWithError(outcome.Report.toUtf8().constData());
  }
  state.counters["request_megabytes"] = double(input.BuildRequest.size()) * 2 / (1 << 20);
}
BENCHMARK(BM_PoBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
