// vantria export-tmx and import-tmx: the project as a TMX file and a TMX file
// as a new project, by the same conversion as Save As and Open in the window.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "project/VnTmxConversion.h"
#include "project/VnV7Project.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

const char *const kExportTmxUsage = "export-tmx FILE OUT.tmx [--removed|--no-removed]";
const char *const kImportTmxUsage = "import-tmx IN.tmx OUT.v7p";

} // namespace

int VnCliExportTmx(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--removed"), QStringLiteral("--no-removed")});
  const QStringList &positional = parsed.Expect(2, kExportTmxUsage);
  // removed is read before the conflict check. Giving both flags is refused, and giving neither
  // leaves removed rows out.
  const bool removed = parsed.Has(QStringLiteral("--removed"));
  if (removed && parsed.Has(QStringLiteral("--no-removed")))
    throw EVnUsage(QStringLiteral("Give --removed or --no-removed, not both."));
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  // Whenever ExportTmx calls this callback, it answers with the --removed flag.
  const TVnTmxExportResult result = ExportTmx(project, positional[1], [removed] { return removed; });
  out << QStringLiteral("%1 translation units written to %2\n").arg(result.Units).arg(positional[1]);
  // A note pointing at --removed is printed only when removed rows were actually left out.
  if (result.RemovedLeftOut > 0)
    out << QStringLiteral("%1 removed rows left out (--removed writes them too)\n").arg(result.RemovedLeftOut);
  return ecSuccess;
}

int VnCliImportTmx(const QStringList &args, QTextStream &out) {
  // import-tmx takes no flags, only its two positionals.
  const TVnCliArgs parsed(args, {});
  const QStringList &positional = parsed.Expect(2, kImportTmxUsage);
  // A conversion makes a new project: it never replaces one.
  if (QFileInfo::exists(positional[1]))
    throw EVnUsage(QStringLiteral("%1 exists; give the new project another name.").arg(positional[1]));
  TVnTmxImportResult result;
  // ImportTmx returns the written path, or an empty string when nothing was written. result is
  // filled with the counts and languages printed below.
  const QString written = ImportTmx(positional[0], positional[1], &result);
  if (written.isEmpty())
    throw EVnError(QStringLiteral("The project %1 could not be written.").arg(positional[1]));
  // An empty native language or language list is shown as none, as in "120 rows written to
  // out.v7p; native language: en; languages: de, fr".
  out << QStringLiteral("%1 rows written to %2; native language: %3; languages: %4\n")
             .arg(result.Rows)
             .arg(written, result.NativeLanguage.isEmpty() ? QStringLiteral("none") : result.NativeLanguage,
                  result.Languages.isEmpty() ? QStringLiteral("none") : result.Languages.join(QStringLiteral(", ")));
  return ecSuccess;
}
