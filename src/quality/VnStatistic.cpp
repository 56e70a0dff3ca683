#include "quality/VnStatistic.h"

#include "quality/VnStoredTextFigures.h"

#include "project/VnCountedRows.h"
#include "project/VnRowElement.h"
#include "project/VnV7Project.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include <pugixml.hpp>

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/// The groups of row statuses the row figures add up.
enum class TStatRowGroup { Active, New, Changed, Removed, None };

bool StatSameAsciiWord(const char *stored, const char *word) {
  for (; *stored && *word; ++stored, ++word)
    if ((*stored >= 'A' && *stored <= 'Z' ? *stored + 32 : *stored) != *word)
      return false;
  return !*stored && !*word;
}

TStatRowGroup StatRowGroupOf(pugi::xml_node row) {
  // Row statuses compare without regard to case; the stored value is read as
  // it stands unless it holds a reference.
  const char *stored = row.attribute("status").value();
  QByteArray decoded;
  if (std::strchr(stored, '&')) {
    decoded = VnXmlAttr(row, "status").toUtf8();
    stored = decoded.constData();
  }
  if (StatSameAsciiWord(stored, "removed"))
    return TStatRowGroup::Removed;
  if (!*stored || StatSameAsciiWord(stored, "active"))
    return TStatRowGroup::Active;
  if (StatSameAsciiWord(stored, "new"))
    return TStatRowGroup::New;
  if (StatSameAsciiWord(stored, "changed"))
    return TStatRowGroup::Changed;
  return TStatRowGroup::None;
}

/// The slot of a translation's status; none for a status the table lacks
/// (such a translation is counted nowhere).
std::optional<TVnStatisticSlot> StatSlotOf(pugi::xml_node lang) {
  const char *stored = lang.attribute("status").value();
  QByteArray decoded;
  if (std::strchr(stored, '&')) {
    decoded = VnXmlAttr(lang, "status").toUtf8();
    stored = decoded.constData();
  }
  const auto is = [stored](const char *word) { return std::strcmp(stored, word) == 0; };
  switch (stored[0]) {
  case '\0': return TVnStatisticSlot::Fuzzy;
  case 'f': return is("fuzzy") ? std::optional(TVnStatisticSlot::Fuzzy) : std::nullopt;
  case 'a': return is("auto") ? std::optional(TVnStatisticSlot::Auto) : std::nullopt;
  case 't': return is("translated") ? std::optional(TVnStatisticSlot::Translated) : std::nullopt;
  case 'q': return is("qaed") ? std::optional(TVnStatisticSlot::QAed) : std::nullopt;
  case 'r': return is("ready") ? std::optional(TVnStatisticSlot::Ready) : std::nullopt;
  default: return std::nullopt;
  }
}

/// Whether two native texts are the same without regard to case.
bool StatSameText(pugi::xml_node a, pugi::xml_node b) {
  const pugi::xml_node textA = a.first_child(), textB = b.first_child();
  if (textA.type() == pugi::node_pcdata && !textA.next_sibling() && textB.type() == pugi::node_pcdata &&
      !textB.next_sibling() && std::strcmp(textA.value(), textB.value()) == 0)
    return true;
  return VnXmlText(a).compare(VnXmlText(b), Qt::CaseInsensitive) == 0;
}

/// The distinct native texts, compared without regard to case: an open
/// table of the hashes of their case-folded texts, each with the first text
/// that had it. Texts of one hash are compared in full before they count as
/// one, so that no two texts are taken for one by their hash alone.
class TStatDistinctTexts {
public:
  TStatDistinctTexts() : FEntries(1024) {}

  /// Whether `native` is new to the set (and is added).
  bool Insert(quint64 hash, pugi::xml_node native) {
    if (2 * (FCount + 1) > FEntries.size())
      Grow();
    for (std::size_t at = Slot(hash);; at = (at + 1) & (FEntries.size() - 1)) {
      TEntry &entry = FEntries[at];
      if (!entry.Used) {
        entry = {hash, native, true};
        ++FCount;
        return true;
      }
      if (entry.Hash == hash && StatSameText(entry.Native, native))
        return false;
    }
  }

private:
  struct TEntry {
    quint64 Hash = 0;
    pugi::xml_node Native;
    bool Used = false;
  };

  std::size_t Slot(quint64 hash) const { return std::size_t(hash ^ (hash >> 29)) & (FEntries.size() - 1); }

  void Grow() {
    std::vector<TEntry> old(FEntries.size() * 2);
    old.swap(FEntries);
    for (const TEntry &entry : old)
      if (entry.Used) {
        std::size_t at = Slot(entry.Hash);
        while (FEntries[at].Used)
          at = (at + 1) & (FEntries.size() - 1);
        FEntries[at] = entry;
      }
  }

  std::vector<TEntry> FEntries; // a power of two long
  std::size_t FCount = 0;
};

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

namespace {

/// What the counts read of a row, in one pass over its attributes.
struct TStatRow {
  bool ReadOnly = false;
  pugi::xml_node Native;
};

TStatRow StatReadRow(pugi::xml_node row) {
  TStatRow read;
  for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
    const char *name = a.name();
    if (name[0] == 'r' && std::strcmp(name, "readonly") == 0) {
      read.ReadOnly = std::strcmp(a.value(), kVnReadOnlyMark) == 0;
      break;
    }
  }
  read.Native = row.child("native");
  return read;
}

/// Whether an element is a translation ("lang").
bool StatIsLang(pugi::xml_node child) {
  const char *name = child.name();
  return name[0] == 'l' && std::strcmp(name, "lang") == 0;
}

/// The stored "id" of a translation.
const char *StatLangId(pugi::xml_node lang) {
  pugi::xml_attribute a = lang.first_attribute();
  return (a && std::strcmp(a.name(), "id") == 0) ? a.value() : lang.attribute("id").value();
}

} // namespace

bool TVnStatistic::NativeWordsKnown(int target) const {
  return FWordsTarget == target && FWordsAt == FProject.ContentCounter();
}

void TVnStatistic::KeepNativeWords(int target, std::vector<int> &&words) {
  FNativeWords = std::move(words);
  FWordsTarget = target;
  FWordsAt = FProject.ContentCounter();
}

TVnRowStatistics TVnStatistic::CountRows(int target) {
  for (TVnStatisticLanguage &language : Languages)
    language.Translated = 0;
  FTotalRows = 0;
  const std::vector<std::string> ids = LanguageIds();
  std::vector<char> seen(ids.size());
  TStatDistinctTexts distinct;
  TVnRowStatistics s;
  std::vector<int> nativeWords;
  nativeWords.reserve(FNativeWords.size());

  // A row's translations count wherever its "lang" children stand, each
  // language once: by its first "lang", as every reader of the row finds it.
  const auto countTranslated = [&](pugi::xml_node row) {
    std::fill(seen.begin(), seen.end(), 0);
    for (pugi::xml_node lang = row.first_child(); lang; lang = lang.next_sibling()) {
      if (!StatIsLang(lang))
        continue;
      const char *id = StatLangId(lang);
      for (std::size_t i = 0; i < ids.size(); ++i)
        if (!seen[i] && ids[i] == id) {
          seen[i] = 1;
          if (VnHasStoredText(lang))
            ++Languages[i].Translated;
        }
    }
  };

  VnForEachCountedRow(FProject.Root(), target, [&](int, pugi::xml_node row) {
    const TStatRow read = StatReadRow(row);
    const TVnStoredTextScan figures = VnScanStoredText(read.Native);
    const int words = figures.Words;
    nativeWords.push_back(words);
    if (read.ReadOnly) {
      ++s.ReadOnlyRows;
      s.ReadOnlyWords += words;
      return;
    }
    s.Characters += figures.Length;
    if (distinct.Insert(figures.FoldedHash, read.Native)) {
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
  KeepNativeWords(target, std::move(nativeWords));
  return s;
}

TVnTranslationStatistics TVnStatistic::CountTranslations(int target, int language) {
  VnAssert(language >= 0 && language < int(Languages.size()), "TVnStatistic: no such language");
  const std::string id = VnXmlEscapeAttribute(Languages[std::size_t(language)].Code);
  TVnTranslationStatistics s;
  // The native words of the last count of these rows, while the document
  // stands still: every language of a report reads them once.
  const bool known = NativeWordsKnown(target);
  std::vector<int> nativeWords;
  std::size_t position = 0;
  VnForEachCountedRow(FProject.Root(), target, [&](int, pugi::xml_node row) {
    const TStatRow read = StatReadRow(row);
    int words = 0;
    if (known && position < FNativeWords.size()) {
      words = FNativeWords[position++];
    } else {
      words = VnStoredTextFigures(read.Native).Words;
      nativeWords.push_back(words);
    }
    if (read.ReadOnly)
      return;
    const pugi::xml_node lang = VnFindTranslation(row, id);
    const TVnStoredTextFigures translation = VnStoredTextFigures(lang);
    // No translation, an empty one or one of only the two quotes.
    if (translation.Length <= 2) {
      ++s.UntranslatedRows;
      s.UntranslatedNativeWords += words;
      return;
    }
    const std::optional<TVnStatisticSlot> slot = StatSlotOf(lang);
    if (!slot)
      return;
    const std::size_t at = std::size_t(*slot);
    ++s.Rows[at];
    s.TranslationWords[at] += translation.Words;
    s.NativeWords[at] += words;
  });
  if (!known)
    KeepNativeWords(target, std::move(nativeWords));
  s.TotalRows = Sum(s.Rows) + s.UntranslatedRows;
  s.TotalTranslationWords = Sum(s.TranslationWords);
  s.TotalNativeWords = Sum(s.NativeWords) + s.UntranslatedNativeWords;
  return s;
}
