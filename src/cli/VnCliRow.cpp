// vantria row: one row, field by field, as the program reads it.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "project/VnRowFields.h"
#include "project/VnV7Project.h"

#include <QTextStream>

namespace {

// Looks the code up among the project's languages by exact comparison and makes the first match
// active. A code the project lacks stops the command with a usage error instead of keeping the
// current language.
void SelectLanguage(TVnV7Project &project, const QString &code) {
  for (int l = 0; l < project.Languages().Count(); ++l)
    if (project.GetLanguage(l) == code) {
      project.Languages().SetItemIndex(l);
      return;
    }
  throw EVnUsage(QStringLiteral("\"%1\" is not a language of the project \"%2\".").arg(code, project.FileName()));
}

} // namespace

int VnCliRow(const QStringList &args, QTextStream &out) {
  // --json is a flag and --lang takes a value. Three positionals follow: the project file, then
  // the target and row that VnCliSelectRow turns into a row index.
  const TVnCliArgs parsed(args, {QStringLiteral("--json")}, {QStringLiteral("--lang")});
  const QStringList &positional = parsed.Expect(3, "row FILE TARGET ROW [--lang CODE] [--json]");
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  const int row = VnCliSelectRow(project, positional[1], positional[2]);
  if (parsed.Has(QStringLiteral("--lang")) || !parsed.Value(QStringLiteral("--lang")).isEmpty())
    SelectLanguage(project, parsed.Value(QStringLiteral("--lang")));

  QJsonObject json, languages;
  // Every field VnRowFields lists is read from the same row. The JSON object is filled in either
  // mode, and text lines are written only without --json.
  for (const TVnRowFieldInfo &field : VnRowFields()) {
    const QString value = project.GetRowValue(row, field.Field);
    json.insert(QLatin1String(field.Key), value);
    if (!parsed.Has(QStringLiteral("--json")))
      out << field.Label << ": " << value << "\n";
  }
  // Each language's text is read through its own language field, so this lists the row in every
  // project language, keyed by language code, whichever language --lang made active.
  for (int l = 0; l < project.Languages().Count(); ++l) {
    const QString value = project.GetRowValue(row, VnLanguageField(l));
    languages.insert(project.GetLanguage(l), value);
    if (!parsed.Has(QStringLiteral("--json")))
      out << "in " << project.GetLanguage(l) << ": " << value << "\n";
  }
  if (parsed.Has(QStringLiteral("--json"))) {
    // "lang" reports the active language after any --lang selection has been applied.
    json.insert(QStringLiteral("lang"), project.GetActiveLanguage());
    json.insert(QStringLiteral("languages"), languages);
    VnCliWriteJson(out, json);
  }
  return ecSuccess;
}
