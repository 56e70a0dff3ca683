/*
 * Maps language codes to gettext plural rules and header values. A code is normalized ("-" read as
 * "_", with the script or modifier cut off) and looked up in a fixed table, first by the whole
 * code and then by its primary part. Codes found neither way get a default-constructed rule. The
 * file also reads the form count out of a "Plural-Forms" value, turns a code with a script into a
 * "Language" header value, and compares such header values with codes.
 */
#include "VnPoPlurals.h"

#include <QRegularExpression>

#include <array>
#include <cctype>

namespace {

struct TPoPluralRow {
  const char *Code;
  TVnPoPluralForms Forms;
};

// Shared expressions, so that the rows of one rule hold the same text.
constexpr const char *kPoOneForm = "0";
constexpr const char *kPoNotOne = "(n != 1)";
constexpr const char *kPoAboveOne = "(n > 1)";
constexpr const char *kPoEastSlavic =
    "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";

// The languages whose rule is not two forms with (n != 1), and a few that
// are, so that the table says so; looked up by whole code, then primary.
constexpr std::array kPoPluralRows{
    TPoPluralRow{"ar", {6, "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)"}},
    TPoPluralRow{"be", {3, kPoEastSlavic}},
    TPoPluralRow{"bs", {3, kPoEastSlavic}},
    TPoPluralRow{"cs", {3, "(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2"}},
    TPoPluralRow{"cy", {4, "(n==1) ? 0 : (n==2) ? 1 : (n != 8 && n != 11) ? 2 : 3"}},
    TPoPluralRow{"de", {2, kPoNotOne}},
    TPoPluralRow{"en", {2, kPoNotOne}},
    TPoPluralRow{"es", {2, kPoNotOne}},
    TPoPluralRow{"fr", {2, kPoAboveOne}},
    TPoPluralRow{"ga", {5, "n==1 ? 0 : n==2 ? 1 : n<7 ? 2 : n<11 ? 3 : 4"}},
    TPoPluralRow{"hr", {3, kPoEastSlavic}},
    TPoPluralRow{"id", {1, kPoOneForm}},
    TPoPluralRow{"is", {2, "(n%10!=1 || n%100==11)"}},
    TPoPluralRow{"it", {2, kPoNotOne}},
    TPoPluralRow{"ja", {1, kPoOneForm}},
    TPoPluralRow{"ko", {1, kPoOneForm}},
    TPoPluralRow{"lt", {3, "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && (n%100<10 || n%100>=20) ? 1 : 2)"}},
    TPoPluralRow{"lv", {3, "(n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2)"}},
    TPoPluralRow{"mk", {2, "(n%10==1 && n%100!=11 ? 0 : 1)"}},
    TPoPluralRow{"ms", {1, kPoOneForm}},
    TPoPluralRow{"pl", {3, "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)"}},
    TPoPluralRow{"pt_BR", {2, kPoAboveOne}},
    TPoPluralRow{"ro", {3, "(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2)"}},
    TPoPluralRow{"ru", {3, kPoEastSlavic}},
    TPoPluralRow{"sk", {3, "(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2"}},
    TPoPluralRow{"sl", {4, "(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3)"}},
    TPoPluralRow{"sr", {3, kPoEastSlavic}},
    TPoPluralRow{"th", {1, kPoOneForm}},
    TPoPluralRow{"tr", {2, kPoNotOne}},
    TPoPluralRow{"uk", {3, kPoEastSlavic}},
    TPoPluralRow{"vi", {1, kPoOneForm}},
    TPoPluralRow{"zh", {1, kPoOneForm}},
};

// A code with "-" read as "_", without its script or modifier.
QString PoBaseCode(QStringView code) {
  QString base = code.trimmed().toString().replace(QLatin1Char('-'), QLatin1Char('_'));
  // Cuts at the first "." or "@": "sr.lat" and "sr@latin" both give "sr", while "pt-BR" gives
  // "pt_BR".
  const qsizetype cut = base.indexOf(QRegularExpression(QStringLiteral("[.@]")));
  return cut < 0 ? base : base.left(cut);
}

// A linear scan that ignores case: "PT_br" finds the pt_BR row. The result points into the static
// table.
const TVnPoPluralForms *PoFormsOfExactly(const QString &code) {
  for (const TPoPluralRow &row : kPoPluralRows)
    if (code.compare(QLatin1String(row.Code), Qt::CaseInsensitive) == 0)
      return &row.Forms;
  return nullptr;
}

} // namespace

TVnPoPluralForms VnPoPluralFormsOf(QStringView code) {
  const QString base = PoBaseCode(code);
  if (const TVnPoPluralForms *forms = PoFormsOfExactly(base))
    return *forms;
  // Falls back to the part before the first "_": "de_AT" has no row, so "de" is used, whereas
  // "pt_BR" matches whole before "pt" would be tried.
  if (const TVnPoPluralForms *forms = PoFormsOfExactly(base.section(QLatin1Char('_'), 0, 0)))
    return *forms;
  return {};
}

std::string VnPoPluralFormsText(const TVnPoPluralForms &forms) {
  // Example: {3, kPoEastSlavic} gives "nplurals=3; plural=(n%10==1 && ...);".
  return "nplurals=" + std::to_string(forms.Count) + "; plural=" + forms.Expression + ";";
}

std::optional<int> VnPoPluralCount(std::string_view value) {
  // Takes the first "nplurals" and allows blanks around "=": "nplurals = 3; plural=..." gives 3.
  const std::size_t at = value.find("nplurals");
  if (at == std::string_view::npos)
    return std::nullopt;
  std::size_t i = value.find_first_not_of(" \t", at + 8);
  if (i == std::string_view::npos || value[i] != '=')
    return std::nullopt;
  i = value.find_first_not_of(" \t", i + 1);
  int count = 0;
  std::size_t digits = 0;
  // At most three digits are read: "nplurals=1000" stops at 100, which is refused as above 32, and
  // a count of 0 is refused too.
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])) && digits < 3; ++i, ++digits)
    count = count * 10 + (value[i] - '0');
  if (digits == 0 || count < 1 || count > 32)
    return std::nullopt;
  return count;
}

std::string VnPoLanguageHeader(const QString &code) {
  // "sr-RS.lat" gives "sr_RS@latin" and "sr.cyr" gives "sr@cyrillic"; any other script is lowered
  // and kept, so "x.Foo" gives "x@foo".
  QString header = code.trimmed().replace(QLatin1Char('-'), QLatin1Char('_'));
  const qsizetype dot = header.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    const QString script = header.mid(dot + 1).toLower();
    const QString modifier = script == QLatin1String("lat")   ? QStringLiteral("latin")
                             : script == QLatin1String("cyr") ? QStringLiteral("cyrillic")
                                                              : script;
    header = header.left(dot) + QLatin1Char('@') + modifier;
  }
  return header.toStdString();
}

bool VnPoSameLanguage(std::string_view header, const QString &code) {
  // A locale name may carry a codeset ("de_DE.UTF-8"), which names no language.
  QString value = QString::fromUtf8(header.data(), qsizetype(header.size())).trimmed();
  value.replace(QLatin1Char('-'), QLatin1Char('_'));
  // A codeset is dropped but a modifier after it is kept: "sr_RS.UTF-8@latin" becomes
  // "sr_RS@latin" before it is compared with the header form of the code.
  const qsizetype dot = value.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    const qsizetype at = value.indexOf(QLatin1Char('@'), dot);
    value = value.left(dot) + (at >= 0 ? value.mid(at) : QString());
  }
  // An empty header value never matches, not even an empty code, whose header form is empty too.
  return !value.isEmpty() &&
         value.compare(QString::fromStdString(VnPoLanguageHeader(code)), Qt::CaseInsensitive) == 0;
}
