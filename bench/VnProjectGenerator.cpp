/*
 * Makes deterministic synthetic project data. VnGenerateRows seeds one pseudo-random sequence from
 * the shape's target and row counts. It then draws every row through MakeRow in document order, so
 * each caller that walks the same shape sees the same rows. VnGenerateProject writes those rows as
 * the XML project layout with CRLF line ends, opening a target element as the first row of that
 * target arrives and closing the previous one. Language codes and encodings come from one fixed
 * table that both lookups share. Row content depends on the exact order of random draws, so adding
 * or moving a draw in Sentence or MakeRow changes every later row.
 */
#include "VnProjectGenerator.h"

#include "core/VnXml.h"

#include <cstdint>
#include <iterator>

namespace {

// A small deterministic generator: the same shape always gives the same file.
class TRandom {
public:
  // The seed goes through one step of the same recurrence, so even a seed of 0 starts from a
  // nonzero state.
  explicit TRandom(std::uint64_t seed) : FState(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  std::uint32_t Next() {
    // A 64-bit linear congruential step; unsigned overflow wraps modulo 2^64, as defined by the
    // language.
    FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the top 31 bits, because the low bits of such a generator repeat with short periods.
    return std::uint32_t(FState >> 33);
  }
  // n must be positive; the result lies in 0..n-1.
  int Below(int n) { return int(Next() % std::uint32_t(n)); }

private:
  std::uint64_t FState;
};

// Each language with the code page its language table row names.
const TVnGeneratedLanguage kLanguages[] = {
    {"de", "windows-1252"},   {"fr", "windows-1252"}, {"ru", "windows-1251"},    {"ja", "shift_jis"},
    {"it", "windows-1252"},   {"es", "windows-1252"}, {"pt_BR", "windows-1252"}, {"zh_CN", "gb2312"},
    {"ko", "ks_c_5601-1987"}, {"pl", "windows-1250"}, {"tr", "windows-1254"},    {"nl", "windows-1252"},
    {"sv", "windows-1252"},   {"cs", "windows-1250"}, {"el", "windows-1253"},    {"he", "windows-1255"},
    {"ar", "windows-1256"},   {"uk", "windows-1251"}, {"zh_TW", "big5"},         {"th", "windows-874"},
};

const char *const kWords[] = {"file", "open", "save", "print", "window", "value", "Müller", "café", "naïve",
                              "Größe", "ÆØÅ", "файл", "окно", "сохранить", "печать", "ファイル", "保存",
                              "印刷", "窗口", "设置", "the", "of", "a", "new", "document"};
const char *const kSpecifiers[] = {"%s", "%d", "%1", "{0}", "%-5.2f", "{1:N2}"};
const char *const kRowStatuses[] = {"", "new", "active", "changed", "removed"};
const char *const kTransStatuses[] = {"", "fuzzy", "auto", "translated", "qaed", "ready"};
// Written between consecutive targets and once after the last one.
const char *const kTargetEnd = "      </stringdata>\r\n    </target>\r\n";

std::string Sentence(TRandom &random) {
  std::string text;
  // The inner draw comes first: one time in four the text has 1 to 18 words, otherwise 1 to 7.
  const int words = 1 + random.Below(random.Below(4) == 0 ? 18 : 7); // mostly short, some long
  for (int w = 0; w < words; ++w) {
    if (w > 0)
      text += ' ';
    if (w == 0 && random.Below(3) == 0)
      text += '&'; // a hotkey
    text += kWords[random.Below(int(std::size(kWords)))];
    if (random.Below(10) == 0)
      text += std::string(" ") + kSpecifiers[random.Below(int(std::size(kSpecifiers)))];
    // Line breaks stay inside the text: native texts and translations are
    // drawn apart, and a pair where only one ends in a break is a fault that
    // PO tools refuse outright, not a finding.
    const bool lineBreak = random.Below(25) == 0;
    // A break is added only when another word follows, so a text never ends in CRLF.
    if (lineBreak && w + 1 < words)
      text += "\r\n";
  }
  return text;
}

TVnGeneratedRow MakeRow(TRandom &random, int target, int row, const TVnGeneratedProjectShape &shape) {
  TVnGeneratedRow out;
  // Groups of 200 rows in dialogs, 20 to a panel.
  if (shape.DottedContexts)
    out.Name = "Dialog" + std::to_string(row / 200) + ".Panel" + std::to_string(row % 200 / 20) + ".";
  // With dotted contexts, row 450 of target 3 becomes "Dialog2.Panel2.IDS_3_450" (450/200 = 2,
  // 450%200/20 = 2); names are unique per target and row.
  out.Name += "IDS_" + std::to_string(target) + "_" + std::to_string(row);
  const bool varied = shape.Translations == TVnGeneratedTranslations::Varied;
  // The statuses cycle by row index, so each row with row%5 == 4 is "removed".
  out.Status = varied ? kRowStatuses[row % 5] : "";
  // Every seventh row has a comment, drawn before the native text, so the order of these draws is
  // fixed.
  if (row % 7 == 0)
    out.Comment = Sentence(random);
  // Every eleventh row gets a maximum of 20 to 79 characters.
  if (row % 11 == 0)
    out.MaxChars = 20 + random.Below(60);
  out.ReadOnly = varied && row % 13 == 0;
  out.Native = Sentence(random);
  for (qsizetype l = 0; l < shape.Languages.size(); ++l) {
    TVnGeneratedTranslation &translation = out.Translations.emplace_back();
    if (!varied) {
      // Drawn in both plain shapes, so that the complete and the untranslated
      // project of one size hold the same native texts.
      const std::string text = Sentence(random);
      translation.Present = shape.Translations == TVnGeneratedTranslations::Complete;
      if (translation.Present)
        translation.Text = text;
      continue;
    }
    // Adding the language index varies the state across one row's languages. For row 5 in language
    // 1 the state is 6: status "" (6%6 = 0) and test "[fr] test". For row 9 in language 0 the
    // state is 1: "fuzzy".
    const int state = (row + int(l)) % 8;
    if (state == 7)
      continue; // untranslated
    translation.Present = true;
    translation.Status = kTransStatuses[state % 6];
    // A test translation draws no sentence, so the number of draws per row depends on these
    // states.
    if (state == 6) // an empty translation with a test text
      translation.Test = "[" + shape.Languages[l].toStdString() + "] test";
    else
      translation.Text = Sentence(random);
  }
  return out;
}

// Escapes as the program itself stores texts.
void AppendEscaped(std::string &out, const std::string &text) {
  out += VnXmlEscapeText(QString::fromStdString(text));
}

void AppendRow(std::string &out, const TVnGeneratedRow &row, const QStringList &languages) {
  out += "        <row name=\"" + row.Name + "\"";
  // The status is a C string; the first character is tested to skip an empty one.
  if (*row.Status)
    out += std::string(" status=\"") + row.Status + "\"";
  if (!row.Comment.empty()) {
    out += " comment=\"";
    AppendEscaped(out, row.Comment);
    out += "\"";
  }
  if (row.MaxChars > 0)
    out += " maxchar=\"" + std::to_string(row.MaxChars) + "\"";
  if (row.ReadOnly)
    out += " readonly=\"yes\"";
  // Texts sit between &quot; entities inside the elements, matching the quotes the project file
  // keeps them in.
  out += ">\r\n          <native>&quot;";
  AppendEscaped(out, row.Native);
  out += "&quot;</native>\r\n";
  for (qsizetype l = 0; l < languages.size(); ++l) {
    const TVnGeneratedTranslation &translation = row.Translations[std::size_t(l)];
    if (!translation.Present)
      continue;
    out += "          <lang id=\"" + languages[l].toStdString() + "\"";
    if (*translation.Status)
      out += std::string(" status=\"") + translation.Status + "\"";
    if (!translation.Test.empty()) {
      out += " test=\"";
      AppendEscaped(out, translation.Test);
      // A test translation is stored as its attribute plus an empty quoted text.
      out += "\">&quot;&quot;</lang>\r\n";
      continue;
    }
    out += ">&quot;";
    AppendEscaped(out, translation.Text);
    out += "&quot;</lang>\r\n";
  }
  out += "        </row>\r\n";
}

void AppendTargetStart(std::string &out, int target, const QStringList &languages) {
  // Target N reads "target<N>.rc", with native texts in en_US and windows-1252.
  out += "    <target scanner=\"{6E1B3C20-5A7D-4F19-9C2E-0D4A8B7F1A01}\" visible=\"True\" enabled=\"True\">\r\n"
         "      <options>\r\n        <filename>target" + std::to_string(target) + ".rc</filename>\r\n"
         "        <encodings>\r\n          <native_encoding>\r\n            <code>en_US</code>\r\n"
         "            <encoding>windows-1252</encoding>\r\n          </native_encoding>\r\n"
         "          <output_language_list>\r\n";
  for (const QString &language : languages)
    out += "            <language>\r\n              <code>" + language.toStdString() +
           "</code>\r\n              <encoding>" + VnGeneratedLanguageEncoding(language).toStdString() +
           "</encoding>\r\n            </language>\r\n";
  out += "          </output_language_list>\r\n        </encodings>\r\n      </options>\r\n      <stringdata>\r\n";
}

} // namespace

std::span<const TVnGeneratedLanguage> VnGeneratedLanguages() { return kLanguages; }

// Takes codes in table order; a count beyond the table gives all of them, and zero or less gives
// none.
QStringList VnGeneratedLanguageCodes(int count) {
  QStringList codes;
  for (const TVnGeneratedLanguage &language : kLanguages)
    if (codes.size() < count)
      codes.append(QString::fromLatin1(language.Code));
  return codes;
}

QString VnGeneratedLanguageEncoding(const QString &code) {
  for (const TVnGeneratedLanguage &language : kLanguages)
    if (code == QLatin1String(language.Code))
      return QString::fromLatin1(language.Encoding);
  // A code missing from the table falls back to UTF-8.
  return QStringLiteral("UTF-8");
}

void VnGenerateRows(const TVnGeneratedProjectShape &shape,
                    const std::function<void(int target, const TVnGeneratedRow &row)> &visit) {
  // The seed uses only the two counts: 10 targets of 20,000 rows give 10 × 1000003 + 20000 =
  // 10,020,030.
  TRandom random(std::uint64_t(shape.Targets) * 1000003u + std::uint64_t(shape.RowsPerTarget));
  for (int t = 0; t < shape.Targets; ++t)
    for (int r = 0; r < shape.RowsPerTarget; ++r)
      visit(t, MakeRow(random, t, r, shape));
}

QByteArray VnGenerateProject(const TVnGeneratedProjectShape &shape) {
  std::string out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<xml version=\"0.0.0.0 lite\">\r\n"
                    "  <targets>\r\n";
  // Roughly 200 bytes per row plus 110 per language: 10 × 20,000 × (200 + 4 × 110) reserves
  // 128,000,000 bytes.
  out.reserve(std::size_t(shape.Targets) * std::size_t(shape.RowsPerTarget) *
              (200 + 110 * std::size_t(shape.Languages.size())));
  // Targets begin as their first row comes; targets without rows too.
  int begun = 0;
  // Opens each target up to last and closes the one before it, so targets without rows still get
  // an element.
  const auto beginTargetsUpTo = [&](int last) {
    for (; begun <= last; ++begun) {
      if (begun > 0)
        out += kTargetEnd;
      AppendTargetStart(out, begun, shape.Languages);
    }
  };
  VnGenerateRows(shape, [&](int target, const TVnGeneratedRow &row) {
    beginTargetsUpTo(target);
    AppendRow(out, row, shape.Languages);
  });
  // Opens any targets no row reached, which is all of them when RowsPerTarget is 0.
  beginTargetsUpTo(shape.Targets - 1);
  // begun stays 0 only with no targets; then no end tag is written and <targets> stays empty.
  if (begun > 0)
    out += kTargetEnd;
  // The active language is index 0, the first in the shape.
  out += "  </targets>\r\n  <languages active=\"0\">\r\n";
  for (const QString &language : shape.Languages)
    out += "    <language>" + language.toStdString() + "</language>\r\n";
  out += "  </languages>\r\n</xml>\r\n";
  return QByteArray(out.data(), qsizetype(out.size()));
}
