// vantria report: a saved report rendered to HTML with the style it was made for.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "core/VnFolders.h"
#include "core/VnSafeFile.h"
#include "quality/VnReportManager.h"
#include "quality/VnReportRender.h"

#include <QFileInfo>
#include <QTextStream>

int VnCliReport(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--summary")}, {QStringLiteral("--out"), QStringLiteral("--type")});
  const QString fileName = parsed.Expect(1, "report FILE.xml [--out FILE.html] [--summary] [--type N]").first();
  if (!QFileInfo(fileName).isFile())
    throw EVnUsage(QStringLiteral("\"%1\" is no file.").arg(fileName));
  // The style the report's name asks for, unless told another.
  int type = int(VnReportTypeOfFile(fileName));
  if (!parsed.Value(QStringLiteral("--type")).isEmpty())
    type = VnCliInt(parsed.Value(QStringLiteral("--type")), "TYPE");
  const QString styles = SharedApplicationFolder() + QStringLiteral("reports/");
  const QString style = VnReportTemplate(styles, type);
  if (!QFileInfo(style).isFile())
    throw EVnUsage(QStringLiteral("The report style \"%1\" for \"%2\" is missing.").arg(style, fileName));
  QList<std::pair<QByteArray, QByteArray>> parameters;
  if (parsed.Has(QStringLiteral("--summary")))
    parameters.append(std::pair<QByteArray, QByteArray>(VnSummaryOnlyParameter, "1"));
  QString html;
  try {
    html = VnRenderReport(fileName, style, styles + QStringLiteral("media/"), parameters);
  } catch (const EVnError &e) {
    // Not XML, another root, too large: the renderer says what, this says which file.
    throw EVnUsage(QStringLiteral("\"%1\" is no report: %2").arg(fileName, e.Message()));
  }
  const QString target = parsed.Value(QStringLiteral("--out"));
  if (target.isEmpty())
    out << html;
  else
    VnWriteFile(target, html.toUtf8());
  return ecSuccess;
}
