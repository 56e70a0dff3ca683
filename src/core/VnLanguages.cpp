/*
 * Translates between language codes of the form language_COUNTRY_VARIANT.script, numeric locale
 * ids (primary id in the low 10 bits, sub id in the next 6), English display names, scripts and
 * code pages. Each lookup scans the rows of VnLocaleTable in table order and takes the first
 * match; in most lookups an empty text argument matches any value and script 0 matches any script.
 * Several helpers widen a failed search by dropping the variant, then the country. LangIdOf and
 * CodeOfLcid walk only the adjacent rows that follow the first row of a language or primary id.
 * Display names come from the table's English names, shortened and qualified by Qualify.
 */
#include "core/VnLanguages.h"

#include "core/VnCodePages.h"
#include "core/VnCustomLanguages.h"
#include "core/VnLanguageCode.h"
#include "core/VnLocaleTable.h"
#include "core/VnScripts.h"

namespace {

// Exact, case-sensitive comparison of a table value with the text, so an empty text matches only
// an empty value.
bool Is(const char *value, const QString &text) {
  return text == QLatin1String(value);
}

// An empty text argument matches any row.
bool MatchesOrEmpty(const char *value, const QString &text) {
  return text.isEmpty() || Is(value, text);
}

// The table writes "no country" as two blanks in one row; codes never carry them.
QString Trimmed(const char *value) {
  return QString::fromLatin1(value).trimmed();
}

// The trimmed part before the first separator, such as "Chinese" from "Chinese (Simplified)" with
// "(". The text comes back unchanged and untrimmed when the separator is absent.
QString CutBefore(const QString &text, QChar separator) {
  const qsizetype at = text.indexOf(separator);
  return at < 0 ? text : text.left(at).trimmed();
}

// A language and the function that picks its sub id from the parsed code. LcidOf shifts the result
// left by 10 and combines it with the primary id.
struct TVnCountrylessSubId {
  const char *Language;
  int (*SubId)(const TVnLanguageCodeParts &parts);
};

// The locale that stands for a language when a code names no country.
const TVnCountrylessSubId kCountrylessSubIds[] = {
    {"es", [](const TVnLanguageCodeParts &p) { return p.Variant == QLatin1String("MOD") ? 3 : 0; }},
    {"no", [](const TVnLanguageCodeParts &p) { return p.Variant == QLatin1String("NYNORSK") ? 2 : 0; }},
    {"zh", [](const TVnLanguageCodeParts &p) { return p.Script == vnScriptTraditionalChinese ? 1 : 2; }},
    {"sr", [](const TVnLanguageCodeParts &p) { return p.Script == vnScriptLatin ? 2 : 3; }},
    {"bs", [](const TVnLanguageCodeParts &) { return 5; }},
    {"az", [](const TVnLanguageCodeParts &p) { return p.Script == vnScriptCyrillic ? 2 : 1; }},
    {"uz", [](const TVnLanguageCodeParts &p) { return p.Script == vnScriptCyrillic ? 2 : 1; }},
    {"se",
     [](const TVnLanguageCodeParts &p) {
       // Only the named variants pick their own sub ids; any other variant, including none, gives
       // 9.
       if (p.Variant == QLatin1String("NORTHERN"))
         return 1;
       if (p.Variant == QLatin1String("LULE"))
         return 4;
       if (p.Variant == QLatin1String("SOUTHERN"))
         return 6;
       return p.Variant == QLatin1String("SKOLT") ? 8 : 9;
     }},
};

// Languages whose names carry a qualifier the display name replaces.
enum TVnQualifier { vnqNone, vnqVariantOnly, vnqChinese, vnqKorean, vnqScript };

// Chooses which rule in Qualify cuts the language name and which qualifier replaces what was cut;
// every other language gets vnqNone.
TVnQualifier QualifierKind(const QString &language) {
  if (language == QLatin1String("no") || language == QLatin1String("es"))
    return vnqVariantOnly;
  if (language == QLatin1String("zh"))
    return vnqChinese;
  if (language == QLatin1String("ko"))
    return vnqKorean;
  if (language == QLatin1String("az") || language == QLatin1String("uz") || language == QLatin1String("sr"))
    return vnqScript;
  return vnqNone;
}

// Simplified when the script says so or the country is CN or SG. Anything else, including a code
// with no country and another script, counts as Traditional.
QString ChineseQualifier(int script, const QString &country) {
  const bool simplified =
      script == vnScriptSimplifiedChinese || country == QLatin1String("CN") || country == QLatin1String("SG");
  return simplified ? QStringLiteral("Simplified") : QStringLiteral("Traditional");
}

// Looks up the name the row gives for its Windows encoding and turns it into a code page number
// through CodePageOfName.
int AnsiCodePageOfRow(const TVnLocaleData &row) {
  return CodePageOfName(QString::fromLatin1(row.Encodings().Names[vnEncWindows]));
}

// Any script other than Cyrillic is shown as "Latin".
QString ScriptQualifier(int script) {
  return script == vnScriptCyrillic ? QStringLiteral("Cyrillic") : QStringLiteral("Latin");
}

/// What a display name is built for.
struct TVnNamedLocale {
  // The members are references, so a TVnNamedLocale must not outlive the strings it was built
  // from; the callers here build it inside the call to Qualify.
  const QString &Language;
  const QString &Country;
  int Script;
  const QString &Variant;
  const QString &VariantName; ///< the caller's name for the variant; empty: the table's
};

/// Cuts from `name` the qualifier the table's language name carries ("Chinese
/// (Simplified)" -> "Chinese") and answers the one that replaces it: the
/// script, the Chinese form, Korean Johab. With `variantQualifies` the
/// variant's name qualifies too (Norwegian Nynorsk, Modern Spanish, the Sami
/// locales that differ only by variant).
QString Qualify(QString &name, const TVnNamedLocale &locale, bool variantQualifies) {
  // A variant name from the caller takes precedence over the built-in English word.
  const auto variantOr = [&](const char *fallback) {
    return locale.VariantName.isEmpty() ? QString::fromLatin1(fallback) : locale.VariantName;
  };
  const QString &language = locale.Language;
  const QString &variant = locale.Variant;
  // Every case except vnqNone shortens `name` before choosing the qualifier, so the cut happens
  // even when an empty qualifier comes back.
  switch (QualifierKind(language)) {
  case vnqVariantOnly:
    // Only the first word of the table name is kept; the variant, when asked for and known, then
    // replaces the rest.
    name = CutBefore(name, QLatin1Char(' '));
    if (variantQualifies && language == QLatin1String("no") && variant == QLatin1String("NYNORSK"))
      return variantOr("Nynorsk");
    if (variantQualifies && language == QLatin1String("es") && variant == QLatin1String("MOD"))
      return variantOr("Modern");
    return {};
  case vnqChinese:
    name = CutBefore(name, QLatin1Char('('));
    return ChineseQualifier(locale.Script, locale.Country);
  case vnqKorean:
    name = CutBefore(name, QLatin1Char('('));
    // Only the JOHAB variant gets a qualifier; the name is cut at "(" in every case.
    return variant == QLatin1String("JOHAB") ? variantOr("Johab") : QString();
  case vnqScript:
    name = CutBefore(name, QLatin1Char(' '));
    return ScriptQualifier(locale.Script);
  case vnqNone:
    // Without a given variant name, the table's keeps locales that differ
    // only by variant (the Sami ones) apart.
    if (!variantQualifies || variant.isEmpty())
      return {};
    if (!locale.VariantName.isEmpty())
      return locale.VariantName;
    // The table row supplies the variant's English name; with no row, the raw variant code is
    // shown.
    const TVnLocaleData *row = FindLocaleRow(language, locale.Country, variant, locale.Script);
    return row ? QString::fromLatin1(row->VariantName) : variant;
  }
  return {};
}

} // namespace

// Registers a callback that maps a 16-bit language id to the ANSI code page of its table row. The
// low 10 bits are taken as the primary id and the next 6 as the sub id, so 0x0409 looks up primary
// 9, sub 1. The callback gives 0 when no row matches.
void VnInstallLanguageTable() {
  VnSetDefaultAnsiCodePageSource([](quint16 langid) {
    const TVnLocaleData *row = FindLocaleRowByIds(langid & 0x3FF, (langid >> 10) & 0x3F);
    return row ? AnsiCodePageOfRow(*row) : 0;
  });
}

// Builds "language_COUNTRY", "language_COUNTRY_VARIANT", or "language__VARIANT" when there is no
// country. A country that starts with a blank counts as none, as the table's country-less rows do.
QString FormatLanguageCode(const QString &language, const QString &country, const QString &variant,
                           int script) {
  QString code = language;
  const bool hasCountry = !country.isEmpty() && country.front() != QLatin1Char(' ');
  if (hasCountry) {
    code += QLatin1Char('_') + country;
    if (!variant.isEmpty())
      code += QLatin1Char('_') + variant;
  } else if (!variant.isEmpty()) {
    code += QLatin1String("__") + variant;
  }
  // The ".script" suffix is added only when the script differs from the default of that language,
  // country and variant. Splitting "de__X" on "_" gives country "" and variant "X", the same parts
  // ParseLanguageCode reads back.
  if (code.isEmpty() || script == vnScriptDefault)
    return code;
  const QStringList parts = code.split(QLatin1Char('_'));
  const int def = DefaultScriptOf(parts.value(0), parts.value(1), parts.value(2));
  if (script != def)
    code += QLatin1Char('.') + ScriptCode(script);
  return code;
}

// The inverse of FormatLanguageCode. Only the text before the first "." is split on "_", and
// missing pieces come back empty: "de__X" gives language "de", country "" and variant "X".
TVnLanguageCodeParts ParseLanguageCode(const QString &code) {
  TVnLanguageCodeParts parts;
  const qsizetype dot = code.indexOf(QLatin1Char('.'));
  const QStringList pieces = code.left(dot < 0 ? code.size() : dot).split(QLatin1Char('_'));
  parts.Language = pieces.value(0);
  parts.Country = pieces.value(1);
  parts.Variant = pieces.value(2);
  // ".def" names the "not set" index, which is a request for the default.
  parts.Script = dot < 0 ? vnScriptDefault : ScriptByCode(QStringView(code).mid(dot + 1), vnScriptDefault);
  // No suffix, ".def", or a script code that ScriptByCode does not know all fall back to the
  // default script of the parsed parts.
  if (parts.Script == vnScriptDefault)
    parts.Script = DefaultScriptOf(parts.Language, parts.Country, parts.Variant);
  return parts;
}

// The first two characters; a shorter code comes back whole.
QString PrimaryCodeOf(const QString &code) {
  return code.left(2);
}

// Tries the exact row, then the row without the variant, then the first row of the language, since
// FindLocaleRow's empty country matches any. The first row with a set script wins, and Latin is
// used when none has one.
int DefaultScriptOf(const QString &language, const QString &country, const QString &variant) {
  if (language.isEmpty())
    return vnScriptLatin;
  for (const TVnLocaleData *row :
       {FindLocaleRow(language, country, variant, 0), FindLocaleRow(language, country, {}, 0),
        FindLocaleRow(language, {}, {}, 0)}) {
    if (row && row->Script != vnScriptDefault)
      return row->Script;
  }
  return vnScriptLatin;
}

// The first row, in table order, where each non-empty argument matches exactly and the script
// matches unless 0. With an empty language a nonzero script still finds the first row of that
// script.
const TVnLocaleData *FindLocaleRow(const QString &language, const QString &country, const QString &variant,
                                   int script) {
  if (language.isEmpty() && script == 0)
    return nullptr;
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (MatchesOrEmpty(row.Language, language) && MatchesOrEmpty(row.Country, country) &&
        MatchesOrEmpty(row.Variant, variant) && (script == 0 || row.Script == script))
      return &row;
  }
  return nullptr;
}

// A negative subId matches any sub id, so the first row of the primary id is returned.
const TVnLocaleData *FindLocaleRowByIds(int primaryId, int subId) {
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (row.PrimaryId == primaryId && (subId < 0 || row.SubId == subId))
      return &row;
  }
  return nullptr;
}

// The scripts carried by the rows of that language; the set is empty for a language the table
// lacks.
QSet<int> ScriptsOfLanguage(const QString &language) {
  QSet<int> scripts;
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (Is(row.Language, language))
      scripts.insert(row.Script);
  }
  return scripts;
}

// Looks up the code page in the fixed list; any code page not listed gives 1.
int CharsetOfCodePage(int codePage) {
  static constexpr struct {
    int CodePage;
    int Charset;
  } kCharsets[] = {{1252, 0},   {1250, 238}, {1251, 204}, {1253, 161}, {1254, 162},
                   {1255, 177}, {1256, 178}, {1257, 186}, {874, 222},  {932, 128},
                   {936, 134},  {949, 129},  {950, 136},  {1361, 130}, {1258, 163}};
  for (const auto &entry : kCharsets) {
    if (entry.CodePage == codePage)
      return entry.Charset;
  }
  return 1;
}

// A case-insensitive match on a row's language code first. Otherwise the code is read as a decimal
// number, so "7" gives 7 when no row is named "7". Anything else gives 0.
int PrimaryIdOfCode(const QString &code) {
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (code.compare(QLatin1String(row.Language), Qt::CaseInsensitive) == 0)
      return row.PrimaryId;
  }
  bool ok = false;
  const int number = code.toInt(&ok);
  return ok ? number : 0;
}

// An unknown primary id comes back as its decimal text, which PrimaryIdOfCode reads back as the
// same number.
QString CodeOfPrimaryId(int primaryId) {
  const TVnLocaleData *row = FindLocaleRowByIds(primaryId);
  return row ? QString::fromLatin1(row->Language) : QString::number(primaryId);
}

// Leaves `country` untouched for a primary id of 0 or below, or a sub id of 0. An unknown pair
// writes the sub id as decimal text, which SubIdOf parses back.
void CountryOfIds(int primaryId, int subId, QString &country) {
  if (primaryId <= 0 || subId == 0)
    return;
  const TVnLocaleData *row = FindLocaleRowByIds(primaryId, subId);
  country = row ? QString::fromLatin1(row->Country) : QString::number(subId);
}

// Returns false and leaves `parts` untouched when the ids are invalid or no row has them.
bool PartsOfIds(int primaryId, int subId, TVnLanguageCodeParts &parts) {
  if (primaryId <= 0 || subId == 0)
    return false;
  const TVnLocaleData *row = FindLocaleRowByIds(primaryId, subId);
  if (!row)
    return false;
  parts.Language = QString::fromLatin1(row->Language);
  parts.Country = QString::fromLatin1(row->Country);
  parts.Variant = QString::fromLatin1(row->Variant);
  parts.Script = row->Script;
  return true;
}

// A country-less code in the language's default script gives sub id 0. Otherwise the first row
// with the primary id and matching non-empty parts supplies the sub id, then a numeric country,
// then 0.
int SubIdOf(const QString &language, const QString &country, int primaryId, const QString &variant,
            int script) {
  if (country.isEmpty() && script == DefaultScriptOf(language, {}, {}))
    return 0;
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (row.PrimaryId == primaryId && MatchesOrEmpty(row.Language, language) &&
        MatchesOrEmpty(row.Country, country) && MatchesOrEmpty(row.Variant, variant) &&
        (script == 0 || row.Script == script))
      return row.SubId;
  }
  bool ok = false;
  const int number = country.toInt(&ok);
  return ok ? number : 0;
}

// Rows of one language must be adjacent in the table, since only the run that starts at its first
// row is searched. Countries are compared trimmed and variants exactly. No match keeps sub id 0,
// so the result is the primary id alone.
int LangIdOf(const QString &language, const QString &country, int script, const QString &variant) {
  const auto table = VnLocaleTable();
  auto row = std::find_if(table.begin(), table.end(),
                          [&](const TVnLocaleData &r) { return Is(r.Language, language); });
  if (row == table.end())
    return 0;
  const int primaryId = row->PrimaryId;
  int subId = 0;
  for (; row != table.end() && Is(row->Language, language); ++row) {
    // The country-less row stores two blanks; they match a code without a country.
    if (Trimmed(row->Country) == country && Is(row->Variant, variant) &&
        (script == 0 || row->Script == script)) {
      subId = row->SubId;
      break;
    }
  }
  // For example, primary id 9 with sub id 1 gives 9 | (1 << 10) = 1033.
  return primaryId | (subId << 10);
}

// Country-less codes of the listed languages take their sub id from kCountrylessSubIds. Other
// codes try SubIdOf and, when the primary id or sub id is 0, fall back to LangIdOf.
int LcidOf(const TVnLanguageCodeParts &parts) {
  if (parts.Country.isEmpty()) {
    for (const TVnCountrylessSubId &entry : kCountrylessSubIds) {
      if (Is(entry.Language, parts.Language))
        return PrimaryIdOfCode(parts.Language) | (entry.SubId(parts) << 10);
    }
  }
  const int primaryId = PrimaryIdOfCode(parts.Language);
  const int subId = SubIdOf(parts.Language, parts.Country, primaryId, parts.Variant, parts.Script);
  if (primaryId != 0 && subId != 0)
    return primaryId | (subId << 10);
  return LangIdOf(parts.Language, parts.Country, parts.Script, parts.Variant);
}

// Widens the search in the same order as DefaultScriptOf, but keeps the script throughout. The
// result is 0 when no row of the language has that script.
int CodePageOf(const QString &language, int script, const QString &country, const QString &variant) {
  const TVnLocaleData *row = FindLocaleRow(language, country, variant, script);
  if (!row)
    row = FindLocaleRow(language, country, {}, script);
  if (!row)
    row = FindLocaleRow(language, {}, {}, script);
  return row ? AnsiCodePageOfRow(*row) : 0;
}

// Splits the id like the installed code page source does; an unknown primary id gives an empty
// code.
QString CodeOfLcid(int lcid) {
  const int primaryId = lcid & 0x3FF;
  const int subId = (lcid >> 10) & 0x3F;
  const auto table = VnLocaleTable();
  auto first = std::find_if(table.begin(), table.end(),
                            [&](const TVnLocaleData &r) { return r.PrimaryId == primaryId; });
  if (first == table.end())
    return {};
  // Croatian, Serbian and Bosnian share a primary id: the language comes from
  // the row that matches the sub id, not from the first row of the group.
  for (auto row = first; row != table.end() && row->PrimaryId == primaryId; ++row) {
    if (row->SubId == subId)
      return FormatLanguageCode(QString::fromLatin1(row->Language), QString::fromLatin1(row->Country), {},
                                row->Script);
  }
  // No row with the sub id: the group's first row gives the language and script, without a
  // country.
  return FormatLanguageCode(QString::fromLatin1(first->Language), {}, {}, first->Script);
}

// The first row of the language with a matching script and, if given, country. An unknown code
// longer than two characters retries with its first two, for any script and country, so "xyz"
// tries "xy".
QString EnglishLanguageName(const QString &language, int script, const QString &country) {
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (Is(row.Language, language) && (script == 0 || row.Script == script) &&
        MatchesOrEmpty(row.Country, country))
      return QString::fromLatin1(row.LanguageName);
  }
  if (language.size() > 2)
    return EnglishLanguageName(language.left(2), 0, {});
  return {};
}

QString EnglishCountryName(const QString &language, const QString &country, int script) {
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (Is(row.Language, language) && Is(row.Country, country) && (script == 0 || row.Script == script))
      return QString::fromLatin1(row.CountryName);
  }
  // With no row for the exact language and country, the name comes from LocaleInfo for the id that
  // LangIdOf builds, with an empty default.
  return LocaleInfo(LangIdOf(language, country, script, {}), vnLiLocalizedCountry, {});
}

QString PrimaryLanguageName(int primaryId) {
  if (primaryId == 0)
    return {};
  if (const TVnLocaleData *row = FindLocaleRowByIds(primaryId))
    return QString::fromLatin1(row->LanguageName);
  return LocaleInfo(primaryId, vnLiLocalizedLanguage, {});
}

QString LocaleDisplayName(const QString &language, const QString &country, int script, bool qualify,
                          const QString &name, const QString &countryName, const QString &variantName,
                          const QString &variant) {
  // An explicit name wins over the table's; both pass through Qualify, which may shorten them.
  QString result = name.isEmpty() ? EnglishLanguageName(language, script, {}) : name;
  if (result.isEmpty()) // a language nothing knows shows its code rather than nothing
    result = language;
  QString shownCountry = countryName.isEmpty() ? EnglishCountryName(language, country, script) : countryName;
  if (shownCountry.isEmpty()) // a country nothing knows shows its code rather than "()"
    shownCountry = country;
  QString qualifier;
  if (qualify)
    qualifier = Qualify(result, {language, country, script, variant, variantName}, true);
  // With "Chinese (Simplified)" from the table and country "TW", the name is cut to "Chinese",
  // gets ", Traditional", then " (" plus the country name and ")".
  if (!qualifier.isEmpty())
    result += QLatin1String(", ") + qualifier;
  // The country part appears only when a country code is given, even if a country name was passed.
  if (!country.isEmpty())
    result += QLatin1String(" (") + shownCountry + QLatin1Char(')');
  return result;
}

// Qualify always runs and always shortens the name, so a qualified table name is cut even when
// `qualify` is false. The variant comes first, and the qualifier then follows after its own ", ".
QString LanguageDisplayName(const QString &language, int script, const QString &country, bool qualify,
                            const QString &variantName, const QString &name, const QString &variant) {
  QString result = name.isEmpty() ? EnglishLanguageName(language, script, {}) : name;
  // The variant follows the name on its own here, so it qualifies nothing.
  const QString qualifier = Qualify(result, {language, country, script, variant, {}}, false);
  if (!variant.isEmpty())
    result += QLatin1String(", ") + (variantName.isEmpty() ? variant : variantName);
  if (qualify && !qualifier.isEmpty())
    result += QLatin1String(", ") + qualifier;
  return result;
}

QString DisplayNameOfCode(const QString &code) {
  if (code.isEmpty())
    return {};
  // A name registered for a custom language takes precedence over anything built from the code.
  const QString custom = VnCustomLanguages().NameOf(code);
  if (!custom.isEmpty())
    return custom;
  const TVnLanguageCodeParts parts = ParseLanguageCode(code);
  return LocaleDisplayName(parts.Language, parts.Country, parts.Script, true, {}, {}, {}, parts.Variant);
}

// Only consecutive rows with the same primary id are merged, so each entry reads "Name (id)" for
// the first row of a run. Returns the number of entries.
int ListPrimaryLanguages(QList<TVnNamedId> &list) {
  list.clear();
  int previous = -1;
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (row.PrimaryId == previous)
      continue;
    previous = row.PrimaryId;
    list.append(
        {QStringLiteral("%1 (%2)").arg(QLatin1String(row.LanguageName)).arg(row.PrimaryId), row.PrimaryId});
  }
  return int(list.size());
}

// Table rows come first, one entry per row, named by their country. With `withSystem`, ids from
// EnumSystemLcids whose sub id is not yet listed follow, each named through LocaleInfo.
int ListSubLanguages(int primaryId, QList<TVnNamedId> &list, bool withSystem) {
  list.clear();
  QSet<int> listed;
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (row.PrimaryId != primaryId)
      continue;
    list.append({QString::fromLatin1(row.CountryName), row.SubId});
    listed.insert(row.SubId);
  }
  if (withSystem) {
    for (const int lcid : EnumSystemLcids()) {
      const int subId = (lcid >> 10) & 0x3F;
      if ((lcid & 0x3FF) != primaryId || listed.contains(subId))
        continue;
      list.append({LocaleInfo(lcid, vnLiEnglishCountry, {}), subId});
      listed.insert(subId);
    }
  }
  return int(list.size());
}

// The distinct LangId values of the rows, in table order.
QList<int> EnumSystemLcids() {
  QList<int> lcids;
  for (const TVnLocaleData &row : VnLocaleTable()) {
    if (!lcids.contains(row.LangId()))
      lcids.append(row.LangId());
  }
  return lcids;
}

// Empty table fields give `def`. The native and localised kinds answer the English names, and the
// ISO country is trimmed, so the blank country of a country-less row gives `def` too.
QString LocaleInfo(int lcid, int type, const QString &def) {
  const TVnLocaleData *row = FindLocaleRowByIds(lcid & 0x3FF, (lcid >> 10) & 0x3F);
  if (!row)
    return def;
  const auto orDefault = [&](const char *value) { return *value ? QString::fromLatin1(value) : def; };
  switch (type) {
  case vnLiLocalizedLanguage:
  case vnLiNativeLanguage: // the table holds English names only
  case vnLiEnglishLanguage: return orDefault(row->LanguageName);
  case vnLiAbbrevLanguage: return orDefault(row->WinCode);
  case vnLiLocalizedCountry:
  case vnLiNativeCountry:
  case vnLiEnglishCountry: return orDefault(row->CountryName);
  case vnLiIsoLanguage: return orDefault(row->Language);
  case vnLiIsoCountry: return Trimmed(row->Country).isEmpty() ? def : Trimmed(row->Country);
  case vnLiDefaultAnsiCodePage: return QString::number(AnsiCodePageOfRow(*row));
  default: return def;
  }
}

// An empty string for any code that is not an old Serbian one.
QString MigrateLegacyCode(const QString &code) {
  return VnIsOldSerbianCode(code) ? VnMigrateOldSerbianCode(code) : QString();
}
