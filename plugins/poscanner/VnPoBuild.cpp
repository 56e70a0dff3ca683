/*
 * Writes one language's localised catalog as a UTF-8 string. TVnPoBuildRows indexes the request's
 * rows by a sorted name hash so lookups need no scan. TPoCatalogBuilder's constructor resolves the
 * source's language and plural forms, and whether the source already is the build language. It
 * also turns the row plan into a list of row names per entry. Run then walks the entries in order:
 * obsolete entries are copied, the header is rewritten, and every other entry gets its
 * translations, fuzzy mark and statistics from AppendTranslated. The progress callbacks run only
 * every 1024 entries, and an abort throws out of the build.
 */
#include "VnPoBuild.h"

#include "VnPoError.h"
#include "VnPoHeader.h"
#include "VnPoLanguages.h"
#include "VnPoPlurals.h"
#include "VnPoRowNames.h"
#include "VnPoWriter.h"

#include "project/VnProjectTypes.h"
#include "project/VnRowElement.h"

#include "core/VnXml.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// One translation as the build request holds it.
struct TPoBuildText {
  // HasRow is true for a row that exists even when it has no translation in the language. Text
  // stays empty in that case, and Final false.
  bool HasRow = false;
  std::string Text;
  bool Final = false;
};

pugi::xml_node PoTranslationIn(pugi::xml_node row, const QString &language) {
  // The project's own lookup goes first. If it finds nothing, the "lang" children are scanned for
  // an id equal to the language without regard to case.
  if (pugi::xml_node lang = VnFindTranslation(row, language.toStdString()))
    return lang;
  for (pugi::xml_node lang = row.child("lang"); lang; lang = lang.next_sibling("lang"))
    if (VnXmlAttr(lang, "id").compare(language, Qt::CaseInsensitive) == 0)
      return lang;
  return {};
}

bool PoIsFinalStatus(const QString &status) {
  // Any other status, unknown ones included, is not final, so a non-empty text with it makes the
  // entry fuzzy.
  const TVnTransStatus value = VnTransStatusOf(status);
  return value == TVnTransStatus::Translated || value == TVnTransStatus::QAed || value == TVnTransStatus::Ready;
}

TPoBuildText PoReadTranslation(pugi::xml_node row, const QString &language) {
  TPoBuildText text;
  // A row without this language still counts as a row. The entry is then written untranslated
  // rather than falling back to the source's own text.
  text.HasRow = bool(row);
  if (!row)
    return text;
  const pugi::xml_node lang = PoTranslationIn(row, language);
  if (!lang)
    return text;
  const QByteArray utf8 = VnReadQuoted(lang).toUtf8();
  text.Text.assign(utf8.constData(), std::size_t(utf8.size()));
  text.Final = PoIsFinalStatus(VnXmlAttr(lang, "status"));
  return text;
}

/// Builds one language's catalog entry by entry.
class TPoCatalogBuilder {
public:
  TPoCatalogBuilder(const TVnPoCatalog &source, const TVnPoBuildRows &rows, const TVnPoBuildSettings &settings,
                    TVnPoBuildStats &stats)
      : FSource(source), FRows(rows), FSettings(settings), FStats(stats),
        FSourceLanguage(VnPoCatalogLanguage(source, settings.Languages, settings.SourceFileName)),
        FForms(VnPoFormsOf(source, FSourceLanguage, settings.Language)),
        FOwnLanguage(!FSourceLanguage.isEmpty() && FSourceLanguage.compare(settings.Language, Qt::CaseInsensitive) == 0) {
    // FNames[e] holds the names of entry e's rows in form order. An entry the plan gives no rows
    // keeps an empty list.
    const std::vector<TVnPoRow> plan =
        VnPoPlanRows(source, VnPoPluralRowCount(source, FSourceLanguage, settings.Languages));
    FNames.resize(source.Entries.size());
    for (const TVnPoRow &row : plan)
      FNames[row.Entry].push_back(row.Name);
  }

  std::string Run(const TVnPoProgress &progress) {
    std::string out;
    out.reserve(std::size_t(FSource.Entries.size()) * 96);
    // A source without a header gets one first, from an entry with a single empty msgstr, so
    // AppendHeader fills in all its fields.
    if (!FSource.HeaderEntry()) {
      TVnPoEntry header;
      header.Strings.push_back({});
      AppendHeader(out, header);
    }
    for (std::size_t e = 0; e < FSource.Entries.size(); ++e) {
      // Abort and percent are checked every 1024 entries but not at the start. With 10000 entries,
      // e = 2048 reports 20.
      if ((e & 1023) == 0 && e > 0) {
        if (progress.Abort && progress.Abort->load())
          throw EVnPoAborted();
        if (progress.OnPercent)
          progress.OnPercent(int(e * 100 / FSource.Entries.size()));
      }
      // A blank line separates entries, with none before the first.
      if (!out.empty())
        out += '\n';
      const TVnPoEntry &entry = FSource.Entries[e];
      if (entry.Obsolete)
        VnPoAppendEntry(out, entry);
      else if (entry.IsHeader())
        AppendHeader(out, entry);
      else
        AppendTranslated(out, entry, FNames[e]);
    }
    if (!FSource.TrailingComments.empty()) {
      out += '\n';
      for (const std::string_view line : FSource.TrailingComments)
        (out += line) += '\n';
    }
    return out;
  }

private:
  void AppendHeader(std::string &out, const TVnPoEntry &entry) {
    // The source's header text is edited in place. MIME-Version is only added when absent, while
    // the other fields are overwritten.
    std::string header = entry.Translation();
    VnPoSetHeaderField(header, "Language", VnPoLanguageHeader(FSettings.Language));
    VnPoSetHeaderField(header, "Plural-Forms", FForms.HeaderValue);
    if (!VnPoHeaderField(header, "MIME-Version"))
      VnPoSetHeaderField(header, "MIME-Version", "1.0");
    VnPoSetHeaderField(header, "Content-Type", "text/plain; charset=UTF-8");
    VnPoSetHeaderField(header, "Content-Transfer-Encoding", "8bit");
    VnPoSetHeaderField(header, "PO-Revision-Date", VnPoRevisionDate(FSettings.Now));
    // The header of a template is marked fuzzy until a translator fills it in.
    const std::vector<std::string> comments = VnPoCommentsWithFuzzy(entry.Comments, false);
    const std::vector<std::string> strings{header};
    VnPoAppendEntry(out, entry, &comments, &strings);
  }

  void Warn(const QString &name, const QString &problem) {
    FStats.Warnings << QStringLiteral("\"%1\": %2").arg(name, problem);
  }

  // gettext refuses a translation that does not begin and end with a line
  // break where the source does.
  bool PoLineBreaksAgree(const std::string &source, const std::string &translation) const {
    return source.starts_with('\n') == translation.starts_with('\n') &&
           source.ends_with('\n') == translation.ends_with('\n');
  }

  void AppendTranslated(std::string &out, const TVnPoEntry &entry, const std::vector<QString> &names) {
    // A plural entry gets one slot per form of the build language, so three forms means three
    // lookups. A form beyond the planned names looks up a null row.
    const std::size_t forms = entry.IsPlural() ? std::size_t(FForms.Count) : 1;
    std::vector<std::string> texts(forms);
    bool anyRow = false, anyText = false, allText = true, fuzzy = false;
    for (std::size_t k = 0; k < forms; ++k) {
      const pugi::xml_node row = k < names.size() ? FRows.Find(names[k]) : pugi::xml_node();
      TPoBuildText text = PoReadTranslation(row, FSettings.Language);
      // This happens form by form: one form can come from a row while another comes from the
      // source.
      if (!text.HasRow && FOwnLanguage) { // the source's own translation stands in
        text.Text = entry.Translation(k);
        text.Final = !VnPoIsFuzzy(entry);
      }
      anyRow = anyRow || text.HasRow;
      // NULs are dropped and reported under the entry's first row name.
      if (text.Text.find('\0') != std::string::npos) {
        std::erase(text.Text, '\0');
        Warn(names.empty() ? QString() : names[0], QStringLiteral("NUL characters were left out of the translation."));
      }
      anyText = anyText || !text.Text.empty();
      allText = allText && !text.Text.empty();
      fuzzy = fuzzy || (!text.Text.empty() && !text.Final);
      texts[k] = std::move(text.Text);
    }
    const QString name = names.empty() ? QString() : names[0];
    // With no row for any form in the source's own language, the entry is copied unchanged and
    // counted by its source state.
    if (!anyRow && FOwnLanguage) {
      VnPoAppendEntry(out, entry); // no row speaks for it: as the source has it
      Count(!entry.Translation().empty(), VnPoIsFuzzy(entry));
      return;
    }
    if (anyText && !allText) {
      fuzzy = true;
      Warn(name, QStringLiteral("only some plural forms are translated; written as fuzzy."));
    }
    for (const std::string &text : texts) {
      if (!text.empty() && !PoLineBreaksAgree(entry.Id.Text, text)) {
        fuzzy = true;
        Warn(name, QStringLiteral("the translation does not begin or end with a line break where the source text "
                                  "does; written as fuzzy."));
        break;
      }
    }
    // An entry without any text is never marked fuzzy, so an existing mark on it is removed.
    fuzzy = fuzzy && anyText;
    const bool wasFuzzy = VnPoIsFuzzy(entry);
    // Comment lines are rebuilt only when the fuzzy state changes; otherwise they are written back
    // as the source has them.
    if (fuzzy == wasFuzzy) {
      VnPoAppendEntry(out, entry, nullptr, &texts);
    } else {
      const std::vector<std::string> comments = VnPoCommentsWithFuzzy(entry.Comments, fuzzy);
      VnPoAppendEntry(out, entry, &comments, &texts);
    }
    Count(anyText, fuzzy);
  }

  void Count(bool translated, bool fuzzy) {
    if (!translated)
      ++FStats.Untranslated;
    else if (fuzzy)
      ++FStats.Fuzzy;
    else
      ++FStats.Translated;
  }

  const TVnPoCatalog &FSource;
  const TVnPoBuildRows &FRows;
  const TVnPoBuildSettings &FSettings;
  TVnPoBuildStats &FStats;
  QString FSourceLanguage;
  TVnPoLanguageForms FForms;
  bool FOwnLanguage;
  std::vector<std::vector<QString>> FNames; // the row names of each entry
};

} // namespace

TVnPoBuildRows::TVnPoBuildRows(pugi::xml_node stringdata) {
  for (pugi::xml_node row = stringdata.child("row"); row; row = row.next_sibling("row")) {
    FNames.push_back(VnXmlAttr(row, "name"));
    FRows.push_back(row);
    // Each index pair holds a name hash and its row number. Sorting by hash, then number, keeps
    // namesakes in document order.
    FIndex.emplace_back(VnPoNameHash(FNames.back()), FIndex.size());
  }
  std::sort(FIndex.begin(), FIndex.end());
}

pugi::xml_node TVnPoBuildRows::Find(const QString &name) const {
  const std::uint64_t hash = VnPoNameHash(name);
  // Starting at (hash, 0) lands on the first row with that hash. The loop then compares real
  // names, since different names can share a hash.
  auto at = std::lower_bound(FIndex.begin(), FIndex.end(), std::pair(hash, std::size_t(0)));
  for (; at != FIndex.end() && at->first == hash; ++at) // in document order: the first namesake counts
    if (VnPoSameName(FNames[at->second], name))
      return FRows[at->second];
  return {};
}

std::string VnPoRevisionDate(const QDateTime &moment) {
  // The offset is in minutes: 7200 seconds gives "+0200", and -5400 gives "-0130".
  const int offset = moment.offsetFromUtc() / 60;
  const int minutes = std::abs(offset);
  const QString zone = QStringLiteral("%1%2%3")
                           .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                           .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                           .arg(minutes % 60, 2, 10, QLatin1Char('0'));
  return (moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + zone).toStdString();
}

std::string VnPoBuildCatalog(const TVnPoCatalog &source, const TVnPoBuildRows &rows,
                             const TVnPoBuildSettings &settings, TVnPoBuildStats &stats,
                             const TVnPoProgress &progress) {
  // The builder lives only for this call, so its references to the arguments never outlive them.
  return TPoCatalogBuilder(source, rows, settings, stats).Run(progress);
}
