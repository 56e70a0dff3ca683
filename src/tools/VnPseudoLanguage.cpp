/*
 * Turns one native text into a test translation under the mode of its settings. Cover and minimum
 * give fixed texts. The pseudolanguage path changes case first, then replaces each character with
 * a diacritic vowel or a simulated character, or applies language find/replace pairs. It then
 * writes the original markers back at their offsets, adds expansion, braces, prefix and suffix,
 * and cuts to the maximum length without splitting a marker. Random simulated characters come from
 * a seeded Mersenne Twister, so one seed repeats the output. Repair later puts back markers and
 * brace and percent placeholders that the result lacks. Language simulations are read from XML.
 */
#include "tools/VnPseudoLanguage.h"

#include "core/VnFormatPlaceholders.h"
#include "core/VnMarkers.h"
#include "core/VnXml.h"

#include <QFile>

#include <cstring>
#include <vector>

namespace {

struct TCodePageRow {
  const char *Name;
  char16_t Base;
  // With Range at 0, only letters are mapped, by their alphabet position from Base; with Range
  // above 0, every character is replaced, letter or not.
  int Range; // > 0: a random character of Base .. Base + Range - 1 for every character from 32 up
};

// Index 9 has a second base for capitals (U+24B6); see PseudoSimulated.
constexpr TCodePageRow kCodePages[kVnCodePageSimulations] = {
    {"Arabic", 0x0621, 26},
    {"Cyrillic", 0x0410, 33},
    {"Greek", 0x0391, 25},
    {"Hebrew", 0x05D0, 26},
    {"Japanese (Hiragana)", 0x3040, 0},
    {"Chinese, Simplified", 0x5000, 0},
    {"Chinese, Traditional", 0x6000, 0},
    {"Korean, Hangul", 0xAC00, 0},
    {"Fullwidth ASCII (uFF00)", 0xFEE0, 0},
    {"Enclosed alpha (u24B6)", 0x24D0, 0},
};

// The variant of a lower-case vowel by its 1-based position modulo 4.
constexpr struct {
  char16_t Vowel;
  char16_t Variants[4];
} kDiacritics[] = {
    {u'a', {u'á', u'à', u'â', u'ä'}}, {u'e', {u'é', u'è', u'ê', u'ë'}}, {u'i', {u'í', u'ì', u'î', u'ï'}},
    {u'o', {u'ó', u'ò', u'ô', u'ö'}}, {u'u', {u'ú', u'ù', u'û', u'ü'}},
};

// Gives 0 to 25 for ASCII letters in either case, so 'C' and 'c' both give 2, and -1 for anything
// else.
int PseudoLetterPosition(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'a' && u <= u'z')
    return u - u'a';
  if (u >= u'A' && u <= u'Z')
    return u - u'A';
  return -1;
}

// Case changes one character at a time, so that every character keeps its
// position and the markers can be put back where they stood.
QString PseudoCase(const QString &text, bool alternate, bool upper) {
  if (!alternate && !upper)
    return text;
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const bool oddPosition = i % 2 == 0; // 1-based odd
    // For example, "this" gives "ThIs" with only alternate set, "tHiS" with alternate and upper
    // both set, and "THIS" with only upper set.
    const bool toUpper = !alternate || (upper ? !oddPosition : oddPosition);
    out[i] = toUpper ? text[i].toUpper() : text[i].toLower();
  }
  return out;
}

void PseudoWriteOver(QString &text, qsizetype at, const QString &piece) {
  // Pads with spaces when the piece runs past the end: text of size 3, at 2, piece of length 4
  // gets 3 spaces (size 6) and is then overwritten.
  if (text.size() < at + piece.size())
    text.append(QString(at + piece.size() - text.size(), QLatin1Char(' ')));
  text.replace(at, piece.size(), piece);
}

// Where a text may be cut to at most `max` characters: never inside a marker
// or between the halves of a surrogate pair.
qsizetype PseudoCutPosition(const QString &text, qsizetype max) {
  qsizetype cut = max;
  int start = 0, end = 0;
  while (start < text.size() && FindMarker(text, start, end)) {
    // A cut landing after a marker's start and not past its end moves back to that start, so the
    // whole marker is dropped.
    if (start < cut && cut <= end) {
      cut = start;
      break;
    }
    start = end + 1;
  }
  // Stepping back one keeps a high surrogate from being left without its low half.
  if (cut > 0 && cut < text.size() && text[cut - 1].isHighSurrogate())
    --cut;
  return cut;
}

using TFindSpecifier = bool (*)(const QString &, int &, int &);

// Puts back the placeholders of one kind that the result lacks.
void PseudoRepairPlaceholders(const QString &native, QString &result, TFindSpecifier find, bool minimum) {
  // The finders take a 1-based start, hence mid(start - 1). Each native placeholder is searched
  // for in the result from its own position onward. When it is missing there, it is put back in
  // one of three ways. In minimum mode, when the placeholder stands at position 1, it replaces the
  // whole result. When the result is too short, it is appended. Otherwise it overwrites the result
  // at the same position.
  int start = 1, length = 0;
  while (find(native, start, length)) {
    const QString placeholder = native.mid(start - 1, length);
    int at = start, found = 0;
    if (!find(result, at, found)) {
      if (minimum && start == 1)
        result = placeholder;
      else if (result.size() < start + length)
        result += placeholder;
      else
        result.replace(start - 1, length, placeholder);
    }
    start += length;
  }
}

} // namespace

QString VnCodePageSimulationName(TVnCodePageSimulation simulation) {
  return QString::fromUtf8(kCodePages[int(simulation)].Name);
}

QString TVnLanguageSimulation::Caption() const {
  QStringList pairs;
  for (const auto &[find, replace] : Pairs)
    pairs << find + QLatin1Char('-') + replace;
  return Name + QStringLiteral(" (") + pairs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QList<TVnLanguageSimulation> VnParseLanguageSimulations(const QByteArray &xml) {
  QList<TVnLanguageSimulation> simulations;
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.constData(), std::size_t(xml.size()), VnXmlParseFlags))
    return simulations;
  std::vector<pugi::xml_node> elements;
  // Elements of that name are collected at any depth, including ones nested inside each other.
  VnXmlWalk(
      doc,
      [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "languagesimulation") == 0)
          elements.push_back(node);
        return true;
      },
      [](pugi::xml_node) {});
  for (const pugi::xml_node element : elements) {
    TVnLanguageSimulation simulation{VnXmlAttr(element, "name"), VnXmlAttr(element, "hint"), {}, {}};
    const QByteArray hex = VnXmlAttr(element, "icon").toLatin1();
    // Anything but whole pairs of hex digits, or a picture beyond any 16 x 16
    // bitmap's size, gives no picture.
    constexpr qsizetype kMaxIconBytes = 16 * 16 * 4 + 1024;
    // At most 2048 bytes (4096 hex digits) are decoded. fromHex skips invalid characters, so the
    // size check below confirms that every pair of digits was a real byte.
    if (hex.size() % 2 == 0 && hex.size() / 2 <= kMaxIconBytes) {
      const QByteArray bytes = QByteArray::fromHex(hex);
      if (bytes.size() * 2 == hex.size())
        simulation.Icon = bytes;
    }
    // Every element child counts as a pair, whatever its name.
    for (pugi::xml_node pair = element.first_child(); pair; pair = pair.next_sibling()) {
      if (pair.type() != pugi::node_element)
        continue;
      const QString find = VnXmlAttr(pair, "find");
      if (!find.isEmpty())
        simulation.Pairs.append({find, VnXmlAttr(pair, "replace")});
    }
    simulations.append(simulation);
  }
  return simulations;
}

QList<TVnLanguageSimulation> VnReadLanguageSimulations(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return VnParseLanguageSimulations(file.readAll());
}

TVnPseudoTranslator::TVnPseudoTranslator(const TVnPseudoSettings &settings, unsigned seed)
    : FSettings(settings), FRandom(seed) {}

// n must be at least 1; Simulated only calls it with a Range above 0.
int TVnPseudoTranslator::RandomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

QChar TVnPseudoTranslator::Simulated(QChar c) {
  if (c.unicode() < 32)
    return c;
  const TCodePageRow &row = kCodePages[int(FSettings.CodePage)];
  if (row.Range > 0)
    return QChar(char16_t(row.Base + RandomBelow(row.Range)));
  switch (FSettings.CodePage) {
  case TVnCodePageSimulation::Fullwidth:
    // Shifts 33 to 128 by Base; for example, 'A' (65) becomes 65 + 0xFEE0 = 0xFF21. Other
    // characters stay as they are.
    return c.unicode() >= 33 && c.unicode() <= 128 ? QChar(char16_t(c.unicode() + row.Base)) : c;
  case TVnCodePageSimulation::EnclosedAlpha: {
    const int position = PseudoLetterPosition(c);
    if (position < 0)
      return c;
    // Capitals take the second base and lower-case letters row.Base, so 'b' becomes row.Base + 1.
    return QChar(char16_t((c.isUpper() ? 0x24B6 : row.Base) + position));
  }
  default: {
    const int position = PseudoLetterPosition(c);
    return position < 0 ? c : QChar(char16_t(row.Base + position));
  }
  }
}

QString TVnPseudoTranslator::Transform(const QString &text) {
  switch (FSettings.Mode) {
  case TVnPseudoMode::Remove:
    return {};
  case TVnPseudoMode::Cover:
    // Only the first UTF-16 unit of the cover text is used, repeated once per unit of the text; an
    // empty cover text gives an empty result.
    return FSettings.CoverCharacter.isEmpty() ? QString() : QString(text.size(), FSettings.CoverCharacter[0]);
  case TVnPseudoMode::Minimum:
    return FSettings.MinimumFirstCharacter ? text.left(1) : FSettings.MinimumText;
  case TVnPseudoMode::Pseudo:
    break;
  }
  return Pseudolanguage(text);
}

QString TVnPseudoTranslator::Pseudolanguage(const QString &text) {
  const TVnPseudoSettings &s = FSettings;
  QString result = PseudoCase(text, s.AlternateCase, s.UpperCase);
  if (s.UseLanguageSimulation) {
    // Pairs apply in list order over the whole text, so a later pair also rewrites what an earlier
    // one produced.
    if (s.Simulate)
      for (const auto &[find, replace] : s.Language.Pairs)
        if (!find.isEmpty())
          result.replace(find, replace, Qt::CaseSensitive);
  } else {
    for (qsizetype i = 0; i < result.size(); ++i) {
      const QChar c = result[i];
      bool done = false;
      if (s.Diacritics)
        for (const auto &vowel : kDiacritics)
          if (c.unicode() == vowel.Vowel) {
            // Index i is 0-based, so the vowel at index 0 takes Variants[1] and the one at index 3
            // takes Variants[0]. Only lower-case vowels match, so upper-case ones go to
            // simulation.
            result[i] = QChar(vowel.Variants[(i + 1) % 4]);
            done = true;
          }
      // The case chosen above is simulated too, not the text's own.
      if (!done && s.Simulate)
        result[i] = Simulated(c);
    }
  }
  // The offsets come from the original text, so markers return where they stood there.
  for (const TVnMarker &marker : ListMarkers(text, true))
    PseudoWriteOver(result, marker.Offset, marker.Text);
  if (s.Expand) {
    const qsizetype n = text.size();
    // For example, a text of 16 characters falls in band 2, which gives 16 * 70 / 100 = 11 copies
    // of ExpandText and then LastText. An empty text gets no copies but still gets LastText.
    const int band = n == 0 ? -1 : n <= 5 ? 0 : n <= 10 ? 1 : n <= 20 ? 2 : n <= 30 ? 3 : n <= 50 ? 4 : 5;
    const qsizetype count = band < 0 ? 0 : n * s.ExpandPercent[std::size_t(band)] / 100;
    result += s.ExpandText.repeated(count) + s.LastText;
  }
  if (s.Braces)
    result = QLatin1Char('{') + result + QLatin1Char('}');
  result = s.Prefix + result + s.Suffix;
  // The cut comes after the prefix and suffix are added, so the suffix can be cut off.
  if (s.MaxLength > 0 && result.size() > s.MaxLength)
    result.truncate(PseudoCutPosition(result, s.MaxLength));
  return result;
}

QString TVnPseudoTranslator::Repair(const QString &native, QString result) const {
  // A marker found anywhere in the result is left as it is; only missing ones are written back at
  // their native offsets.
  for (const TVnMarker &marker : ListMarkers(native, true))
    if (!result.contains(marker.Text))
      PseudoWriteOver(result, marker.Offset, marker.Text);
  const bool minimum = FSettings.Mode == TVnPseudoMode::Minimum;
  PseudoRepairPlaceholders(native, result, &FindBraceSpecifier, minimum);
  PseudoRepairPlaceholders(native, result, &FindPercentSpecifier, minimum);
  return result;
}
