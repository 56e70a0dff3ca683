#include "quality/VnStatistic.h"

#include "project/VnCountedRows.h"
#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include <pugixml.hpp>

#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace {

/// The groups of row statuses the row figures add up.
enum class TStatRowGroup { Active, New, Changed, Removed, None };

// An attribute as stored, decoded only when it holds a reference.
QString StatAttribute(pugi::xml_node element, const char *name) {
  const char *stored = element.attribute(name).value();
  return std::strchr(stored, '&') ? VnXmlAttr(element, name) : QString::fromUtf8(stored);
}

TStatRowGroup StatRowGroupOf(pugi::xml_node row) {
  const QString status = StatAttribute(row, "status");
  // Row statuses compare without regard to case.
  const auto is = [&](const char *word) { return status.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
  if (is("removed"))
    return TStatRowGroup::Removed;
  if (status.isEmpty() || is("active"))
    return TStatRowGroup::Active;
  if (is("new"))
    return TStatRowGroup::New;
  if (is("changed"))
    return TStatRowGroup::Changed;
  return TStatRowGroup::None;
}

/// The slot of a translation's status; none for a status the table lacks
/// (such a translation is counted nowhere).
std::optional<TVnStatisticSlot> StatSlotOf(pugi::xml_node lang) {
  const QString status = StatAttribute(lang, "status");
  if (status.isEmpty() || status == QLatin1String("fuzzy"))
    return TVnStatisticSlot::Fuzzy;
  if (status == QLatin1String("auto"))
    return TVnStatisticSlot::Auto;
  if (status == QLatin1String("translated"))
    return TVnStatisticSlot::Translated;
  if (status == QLatin1String("qaed"))
    return TVnStatisticSlot::QAed;
  if (status == QLatin1String("ready"))
    return TVnStatisticSlot::Ready;
  return std::nullopt;
}

/// The native text as the distinct-text set compares it: the UTF-8 of the
/// case-folded decoded text. The common stored form, ASCII between "&quot;"
/// entities, is folded straight from its bytes.
std::string StatFoldedKey(pugi::xml_node native) {
  const pugi::xml_node text = native.first_child();
  if (text.type() == pugi::node_pcdata && !text.next_sibling()) {
    std::string_view stored = text.value();
    constexpr std::string_view quot = "&quot;";
    const bool quoted = stored.size() >= 2 * quot.size() && stored.starts_with(quot) && stored.ends_with(quot);
    const std::string_view inner = quoted ? stored.substr(quot.size(), stored.size() - 2 * quot.size()) : stored;
    bool plain = true;
    for (char c : inner)
      plain = plain && static_cast<unsigned char>(c) < 0x80 && c != '&';
    if (plain) {
      std::string key;
      key.reserve(inner.size() + 2);
      if (quoted)
        key += '"';
      for (char c : inner)
        key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
      if (quoted)
        key += '"';
      return key;
    }
  }
  return VnXmlText(native).toCaseFolded().toStdString();
}

int Sum(const std::array<int, kVnStatisticSlots> &values) {
  int sum = 0;
  for (int value : values)
    sum += value;
  return sum;
}

} // namespace

std::array<int, 15> TVnRowStatistics::Figures() const {
  return {NewRows,     NewWords,    RemovedRows,  RemovedWords,  TotalRows,
          TotalWords,  ChangedRows, ChangedWords, ActiveRows,    ActiveWords,
          UniqueRows,  UniqueWords, ReadOnlyRows, ReadOnlyWords, Characters};
}

std::array<int, 20> TVnTranslationStatistics::Figures() const {
  std::array<int, 20> figures{};
  std::size_t at = 0;
  for (int value : Rows)
    figures[at++] = value;
  figures[at++] = UntranslatedRows;
  figures[at++] = TotalRows;
  for (int value : TranslationWords)
    figures[at++] = value;
  figures[at++] = TotalTranslationWords;
  for (int value : NativeWords)
    figures[at++] = value;
  figures[at++] = UntranslatedNativeWords;
  figures[at++] = TotalNativeWords;
  return figures;
}

TVnStatistic::TVnStatistic(TVnV7Project &project, TVnReportManager *reports)
    : FProject(project), FReports(reports) {}

void TVnStatistic::SetLanguages(const QStringList &codes) {
  Languages.clear();
  for (const QString &code : codes)
    Languages.push_back({code, 0});
}

std::vector<std::string> TVnStatistic::LanguageIds() const {
  // Compared with the "id" attributes as they are stored.
  std::vector<std::string> ids;
  for (const TVnStatisticLanguage &language : Languages)
    ids.push_back(VnXmlEscapeAttribute(language.Code));
  return ids;
}

int TVnStatistic::TranslatedRows(int language) const {
  VnAssert(language >= 0 && language < int(Languages.size()), "TVnStatistic: no such language");
  return Languages[std::size_t(language)].Translated;
}

int TVnStatistic::UntranslatedRows(int language) const { return FTotalRows - TranslatedRows(language); }

TVnRowStatistics TVnStatistic::CountRows(int target) {
  for (TVnStatisticLanguage &language : Languages)
    language.Translated = 0;
  FTotalRows = 0;
  const std::vector<std::string> ids = LanguageIds();
  std::vector<char> seen(ids.size());
  std::unordered_set<std::string> distinct;
  TVnRowStatistics s;

  // A row's translations count wherever its "lang" children stand, each
  // language once: by its first "lang", as every reader of the row finds it.
  const auto countTranslated = [&](pugi::xml_node row) {
    std::fill(seen.begin(), seen.end(), 0);
    for (pugi::xml_node lang = row.child("lang"); lang; lang = lang.next_sibling("lang")) {
      const char *id = lang.attribute("id").value();
      for (std::size_t i = 0; i < ids.size(); ++i)
        if (!seen[i] && ids[i] == id) {
          seen[i] = 1;
          if (VnHasStoredText(lang))
            ++Languages[i].Translated;
        }
    }
  };

  VnForEachCountedRow(FProject.Root(), target, [&](int, pugi::xml_node row) {
    const pugi::xml_node native = row.child("native");
    const TVnStoredTextFigures figures = VnStoredTextFigures(native);
    const int words = figures.Words;
    if (VnIsReadOnlyRow(row)) {
      ++s.ReadOnlyRows;
      s.ReadOnlyWords += words;
      return;
    }
    s.Characters += figures.Length;
    if (distinct.insert(StatFoldedKey(native)).second) {
      ++s.UniqueRows;
      s.UniqueWords += words;
    }
    const TStatRowGroup group = StatRowGroupOf(row);
    if (group == TStatRowGroup::Removed) {
      ++s.RemovedRows;
      s.RemovedWords += words;
      return;
    }
    // Only rows of the total count as translated: a row of an unknown
    // status is in no total, and counting it would make more rows
    // translated than there are.
    if (group != TStatRowGroup::None)
      countTranslated(row);
    switch (group) {
    case TStatRowGroup::New: ++s.NewRows, s.NewWords += words; break;
    case TStatRowGroup::Changed: ++s.ChangedRows, s.ChangedWords += words; break;
    case TStatRowGroup::Active: ++s.ActiveRows, s.ActiveWords += words; break;
    default: break; // a status of no group is counted in none
    }
  });
  s.TotalRows = s.NewRows + s.ChangedRows + s.ActiveRows + s.RemovedRows;
  s.TotalWords = s.NewWords + s.ChangedWords + s.ActiveWords + s.RemovedWords;
  FTotalRows = s.TotalRows;
  return s;
}

TVnTranslationStatistics TVnStatistic::CountTranslations(int target, int language) {
  VnAssert(language >= 0 && language < int(Languages.size()), "TVnStatistic: no such language");
  const std::string id = VnXmlEscapeAttribute(Languages[std::size_t(language)].Code);
  TVnTranslationStatistics s;
  VnForEachCountedRow(FProject.Root(), target, [&](int, pugi::xml_node row) {
    if (VnIsReadOnlyRow(row))
      return;
    const int words = VnStoredTextFigures(row.child("native")).Words;
    const pugi::xml_node lang = VnFindTranslation(row, id);
    if (!lang || !VnHasStoredText(lang)) {
      ++s.UntranslatedRows;
      s.UntranslatedNativeWords += words;
      return;
    }
    const std::optional<TVnStatisticSlot> slot = StatSlotOf(lang);
    if (!slot)
      return;
    const std::size_t at = std::size_t(*slot);
    ++s.Rows[at];
    s.TranslationWords[at] += VnStoredTextFigures(lang).Words;
    s.NativeWords[at] += words;
  });
  s.TotalRows = Sum(s.Rows) + s.UntranslatedRows;
  s.TotalTranslationWords = Sum(s.TranslationWords);
  s.TotalNativeWords = Sum(s.NativeWords) + s.UntranslatedNativeWords;
  return s;
}
