/*
 * Turns a parsed catalog into the project's scan result: one row element per row that VnPoPlanRows
 * plans, so a scan and a build name rows alike. Each row carries a translator comment, gathered
 * from the entry's comment lines and flags, and its source text. When translations are read and
 * present, it also carries the catalog's translation with a fuzzy or translated status. Texts are
 * wrapped in double quotes, and a check every 1024 rows lets the scan be aborted and report
 * progress.
 */
#include "VnPoScanRows.h"

#include "VnPoError.h"
#include "VnPoLanguages.h"
#include "VnPoRowNames.h"

#include "core/VnXml.h"

#include <string>
#include <string_view>

namespace {

QString PoText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Wraps the text in double quotes, the form in which the project keeps row texts.
void PoSetQuoted(pugi::xml_node element, std::string_view text) {
  VnXmlSetText(element, QLatin1Char('"') + PoText(text) + QLatin1Char('"'));
}

void AppendPoLine(QString &to, QStringView line) {
  if (!to.isEmpty())
    to += QLatin1Char('\n');
  to += line;
}

// Translator ("# ") and extracted ("#.") comment lines, then references,
// then the flags other than "fuzzy", then the previous source text, each
// kind gathered in file order.
QString PoCommentKinds(const TVnPoEntry &entry) {
  QString text, references, previous;
  for (const std::string_view line : entry.Comments) {
    const QString content = PoText(VnPoCommentText(line));
    // The character after '#' picks the kind: ':' for references, '|' for previous source, and '
    // ', '.' or a bare '#' for comment text. Other kinds, such as ',', are skipped here.
    const char kind = line.size() > 1 ? line[1] : ' ';
    // References and previous-source lines each become one line joined by spaces: "#: a.c:1" and
    // "#: b.c:2" give "References: a.c:1 b.c:2".
    if (kind == ':')
      references += (references.isEmpty() ? QString() : QStringLiteral(" ")) + content.trimmed();
    else if (kind == '|')
      previous += (previous.isEmpty() ? QString() : QStringLiteral(" ")) + content.trimmed();
    else if (kind == ' ' || kind == '.' || line.size() == 1)
      AppendPoLine(text, content);
  }
  if (!references.isEmpty())
    AppendPoLine(text, QStringLiteral("References: ") + references);
  QString flags;
  // "fuzzy" is left out because it becomes the lang status instead.
  for (const std::string &flag : VnPoFlags(entry))
    if (flag != "fuzzy")
      flags += (flags.isEmpty() ? QString() : QStringLiteral(", ")) + PoText(flag);
  if (!flags.isEmpty())
    AppendPoLine(text, QStringLiteral("Flags: ") + flags);
  if (!previous.isEmpty())
    AppendPoLine(text, QStringLiteral("Previous source: ") + previous);
  return text;
}

} // namespace

QString VnPoRowComment(const TVnPoEntry &entry, int form) {
  // An entry with no comment lines skips the gathering entirely, flags included.
  QString text = entry.Comments.empty() ? QString() : PoCommentKinds(entry);
  // Form 0 of a plural shows the plural source and later forms show the singular, so each row
  // names the text its native lacks. Form -1 adds nothing.
  if (form == 0 && entry.IdPlural)
    AppendPoLine(text, QStringLiteral("Plural: ") + PoText(entry.IdPlural->Text));
  else if (form > 0)
    AppendPoLine(text, QStringLiteral("Singular: ") + PoText(entry.Id.Text));
  return text;
}

int VnPoScanDocument(const TVnPoCatalog &catalog, const TVnPoScanSettings &settings, pugi::xml_document &doc,
                     const TVnPoProgress &progress) {
  // The rows are planned alike whether translations are read or not, so that
  // a build finds them by the same names.
  const QString catalogLanguage = VnPoCatalogLanguage(catalog, settings.Languages, settings.FileName);
  const std::vector<TVnPoRow> rows =
      VnPoPlanRows(catalog, VnPoPluralRowCount(catalog, catalogLanguage, settings.Languages));
  // An empty language means that no lang elements are written.
  const QString language = settings.ReadTranslations ? catalogLanguage : QString();
  doc.reset();
  pugi::xml_node data = doc.append_child("result").append_child("stringdata");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Every 1024 rows, checks for abort and reports the percentage. Row 0 is skipped, so the first
    // report comes after 1024 rows.
    if ((r & 1023) == 0 && r > 0) {
      if (progress.Abort && progress.Abort->load())
        throw EVnPoAborted();
      if (progress.OnPercent)
        progress.OnPercent(int(r * 100 / rows.size()));
    }
    const TVnPoRow &row = rows[r];
    const TVnPoEntry &entry = catalog.Entries[row.Entry];
    pugi::xml_node element = data.append_child("row");
    VnXmlSetAttr(element, "name", row.Name);
    const QString comment = VnPoRowComment(entry, row.Form);
    if (!comment.isEmpty())
      VnXmlSetAttr(element, "comment", comment);
    // Plural forms after the first take msgid_plural as their native text; form 0 and rows without
    // a plural take msgid.
    PoSetQuoted(element.append_child("native"), row.Form > 0 ? entry.IdPlural->Text : entry.Id.Text);
    // A row without a plural (Form -1) reads translation 0.
    const std::string &translation = entry.Translation(std::size_t(row.Form < 0 ? 0 : row.Form));
    // An empty translation gets no lang element, so that row stays untranslated.
    if (language.isEmpty() || translation.empty())
      continue;
    pugi::xml_node lang = element.append_child("lang");
    VnXmlSetAttr(lang, "id", language);
    VnXmlSetAttr(lang, "status", VnPoIsFuzzy(entry) ? u"fuzzy" : u"translated");
    PoSetQuoted(lang, translation);
  }
  return int(rows.size());
}
