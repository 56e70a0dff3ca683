/*
 * Prepares a text for a web translation and puts the answer back together. VnMtShield replaces
 * each format specifier with a key derived from its MD5 digest and every apostrophe with a fixed
 * key, recording key and specifier pairs in order of appearance. VnMtEncode percent-encodes a text
 * for a URL, and VnMtDecodeReferences turns named character references into characters.
 * VnMtRestore swaps the keys back and refuses any translation that lost or multiplied a specifier
 * key. The reference table is built once, on first use of VnMtDecodeReferences.
 */
#include "VnMtText.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

#include <cctype>

namespace {

// The letters that end a format specifier.
constexpr QStringView VnMtSpecTypes = u"duefgnmpsxDUEFGNMPSX";

// Always 32 characters, drawn from the digits and "A"-"F".
QString VnMtMd5Hex(const QByteArray &bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// The length of the format specifier that starts at `at` ("%", digits with at
// most one "-", "." and ":", a type letter), 0 when none starts there.
qsizetype VnMtSpecifierLength(const QString &text, qsizetype at) {
  // Callers pass only positions holding "%", so `at` is within the text.
  if (text.at(at) != u'%')
    return 0;
  // Each of "-", "." and ":" may occur at most once, anywhere before the type letter: "%-10.2f"
  // has length 7, a second "-" gives 0.
  int minus = 0, dot = 0, colon = 0;
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // The type letter is tested first, so "%s" has length 2, while "%%" gives 0 because "%" is not
    // allowed inside.
    if (VnMtSpecTypes.contains(c))
      return i - at + 1;
    // isDigit also accepts digits of other scripts; the bound keeps only ASCII ones.
    if (c.isDigit() && c.unicode() < 128)
      continue;
    if ((c == u'-' && ++minus == 1) || (c == u'.' && ++dot == 1) || (c == u':' && ++colon == 1))
      continue;
    return 0;
  }
  // A text ending before a type letter, such as a trailing "%5", holds no specifier.
  return 0;
}

// A specifier's key: its MD5 digest; a leading "0" or "1" becomes "A" so that
// a key never reads on from the digits before it.
QString VnMtSpecifierKey(const QString &specifier) {
  QString key = VnMtMd5Hex(specifier.toLocal8Bit());
  // Only the first character changes, so the key keeps its 32 characters.
  if (key.startsWith(u'0') || key.startsWith(u'1'))
    key[0] = u'A';
  return key;
}

// The named references of HTML 4.01 and the apostrophe, by name.
QHash<QString, QString> VnMtBuildReferenceTable() {
  static const char *const latin1 = "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not "
                                    "shy reg macr deg plusmn sup2 sup3 acute "
                                    "micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest "
                                    "Agrave Aacute Acirc Atilde Auml Aring "
                                    "AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH "
                                    "Ntilde Ograve Oacute Ocirc Otilde Ouml "
                                    "times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute "
                                    "acirc atilde auml aring aelig ccedil "
                                    "egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve "
                                    "oacute ocirc otilde ouml divide oslash "
                                    "ugrave uacute ucirc uuml yacute thorn yuml";
  struct TVnMtRef {
    const char *Name;
    char32_t Code;
  };
  static const TVnMtRef others[] = {
      {"fnof", 402},     {"Alpha", 913},   {"Beta", 914},    {"Gamma", 915},    {"Delta", 916},
      {"Epsilon", 917},  {"Zeta", 918},    {"Eta", 919},     {"Theta", 920},    {"Iota", 921},
      {"Kappa", 922},    {"Lambda", 923},  {"Mu", 924},      {"Nu", 925},       {"Xi", 926},
      {"Omicron", 927},  {"Pi", 928},      {"Rho", 929},     {"Sigma", 931},    {"Tau", 932},
      {"Upsilon", 933},  {"Phi", 934},     {"Chi", 935},     {"Psi", 936},      {"Omega", 937},
      {"alpha", 945},    {"beta", 946},    {"gamma", 947},   {"delta", 948},    {"epsilon", 949},
      {"zeta", 950},     {"eta", 951},     {"theta", 952},   {"iota", 953},     {"kappa", 954},
      {"lambda", 955},   {"mu", 956},      {"nu", 957},      {"xi", 958},       {"omicron", 959},
      {"pi", 960},       {"rho", 961},     {"sigmaf", 962},  {"sigma", 963},    {"tau", 964},
      {"upsilon", 965},  {"phi", 966},     {"chi", 967},     {"psi", 968},      {"omega", 969},
      {"thetasym", 977}, {"upsih", 978},   {"piv", 982},     {"bull", 8226},    {"hellip", 8230},
      {"prime", 8242},   {"Prime", 8243},  {"oline", 8254},  {"frasl", 8260},   {"weierp", 8472},
      {"image", 8465},   {"real", 8476},   {"trade", 8482},  {"alefsym", 8501}, {"larr", 8592},
      {"uarr", 8593},    {"rarr", 8594},   {"darr", 8595},   {"harr", 8596},    {"crarr", 8629},
      {"lArr", 8656},    {"uArr", 8657},   {"rArr", 8658},   {"dArr", 8659},    {"hArr", 8660},
      {"forall", 8704},  {"part", 8706},   {"exist", 8707},  {"empty", 8709},   {"nabla", 8711},
      {"isin", 8712},    {"notin", 8713},  {"ni", 8715},     {"prod", 8719},    {"sum", 8721},
      {"minus", 8722},   {"lowast", 8727}, {"radic", 8730},  {"prop", 8733},    {"infin", 8734},
      {"ang", 8736},     {"and", 8743},    {"or", 8744},     {"cap", 8745},     {"cup", 8746},
      {"int", 8747},     {"there4", 8756}, {"sim", 8764},    {"cong", 8773},    {"asymp", 8776},
      {"ne", 8800},      {"equiv", 8801},  {"le", 8804},     {"ge", 8805},      {"sub", 8834},
      {"sup", 8835},     {"nsub", 8836},   {"sube", 8838},   {"supe", 8839},    {"oplus", 8853},
      {"otimes", 8855},  {"perp", 8869},   {"sdot", 8901},   {"lceil", 8968},   {"rceil", 8969},
      {"lfloor", 8970},  {"rfloor", 8971}, {"lang", 9001},   {"rang", 9002},    {"loz", 9674},
      {"spades", 9824},  {"clubs", 9827},  {"hearts", 9829}, {"diams", 9830},   {"quot", 34},
      {"#39", 39},       {"amp", 38},      {"lt", 60},       {"gt", 62},        {"OElig", 338},
      {"oelig", 339},    {"Scaron", 352},  {"scaron", 353},  {"Yuml", 376},     {"circ", 710},
      {"tilde", 732},    {"ensp", 8194},   {"emsp", 8195},   {"thinsp", 8201},  {"zwnj", 8204},
      {"zwj", 8205},     {"lrm", 8206},    {"rlm", 8207},    {"ndash", 8211},   {"mdash", 8212},
      {"lsquo", 8216},   {"rsquo", 8217},  {"sbquo", 8218},  {"ldquo", 8220},   {"rdquo", 8221},
      {"bdquo", 8222},   {"dagger", 8224}, {"Dagger", 8225}, {"permil", 8240},  {"lsaquo", 8249},
      {"rsaquo", 8250},  {"euro", 8364},
  };
  QHash<QString, QString> table;
  // The Latin-1 names run in code-point order from 160, each taking the next code point ("nbsp" ->
  // U+00A0, "iexcl" -> U+00A1); adding or removing a name shifts all names after it.
  char32_t code = 160;
  for (const QString &name : QString::fromLatin1(latin1).split(u' '))
    table.insert(name, QString::fromUcs4(&code, 1)), ++code;
  for (const TVnMtRef &ref : others)
    table.insert(QString::fromLatin1(ref.Name), QString::fromUcs4(&ref.Code, 1));
  return table;
}

} // namespace

// Unlike specifier keys, it is not adjusted when it starts with "0" or "1".
QString VnMtApostropheKey() {
  return VnMtMd5Hex(QByteArrayLiteral("'"));
}

TVnMtShielded VnMtShield(const QString &text) {
  // Positions come from the unchanged `text`, while replacements happen in result.Text.
  TVnMtShielded result{text, {}};
  for (qsizetype at = text.indexOf(u'%'); at >= 0; at = text.indexOf(u'%', at)) {
    const qsizetype length = VnMtSpecifierLength(text, at);
    // A "%" that starts no specifier is skipped and the scan goes on after it: in "%%d" the second
    // "%" starts "%d", so the text becomes "%" followed by that key.
    if (length == 0) {
      ++at;
      continue;
    }
    const QString specifier = text.mid(at, length);
    const QString key = VnMtSpecifierKey(specifier);
    // Repeated specifiers give repeated entries with the same key, one per occurrence.
    result.Keys.append({key, specifier});
    // Replaces the first occurrence still left in result.Text; earlier specifiers have already
    // become keys.
    result.Text.replace(result.Text.indexOf(specifier), specifier.size(), key);
    at += length;
  }
  // Every apostrophe becomes the fixed key; VnMtRestore turns it back only after all specifiers.
  result.Text.replace(u'\'', VnMtApostropheKey());
  return result;
}

QString VnMtEncode(const QString &text) {
  // ASCII letters, digits and these characters are copied; a space becomes "+"; every other UTF-8
  // byte becomes "%" and two lower-case hex digits, so "é" -> "%c3%a9".
  static constexpr QByteArrayView plain = "!$'()*-.@_";
  QString encoded;
  for (const char byte : text.toUtf8()) {
    const auto b = static_cast<unsigned char>(byte);
    // The b < 128 test keeps bytes above ASCII away from isalnum, whose answer for them depends on
    // the C locale.
    if ((b < 128 && std::isalnum(b)) || plain.contains(byte))
      encoded += QLatin1Char(byte);
    else if (byte == ' ')
      encoded += u'+';
    else
      encoded += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0'));
  }
  return encoded;
}

QString VnMtDecodeReferences(const QString &text) {
  static const QHash<QString, QString> table = VnMtBuildReferenceTable();
  QString decoded;
  decoded.reserve(text.size());
  qsizetype from = 0;
  // One pass from left to right: what a reference gives is never read again.
  for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', from)) {
    // A reference runs from "&" to the next ";". Without a ";" or with an unknown, case-sensitive
    // name, only the "&" is copied and the scan resumes after it, so "&AMP;" and "&#65;" stay as
    // they are, while "&#39;" is known.
    const qsizetype end = text.indexOf(u';', at + 1);
    const auto found = end < 0 ? table.cend() : table.constFind(text.mid(at + 1, end - at - 1));
    decoded += QStringView(text).mid(from, at - from);
    if (found == table.cend()) {
      decoded += u'&';
      from = at + 1;
      continue;
    }
    decoded += found.value();
    // Resuming after the ";" means "&amp;lt;" decodes to "&lt;" and no further.
    from = end + 1;
  }
  decoded += QStringView(text).mid(from);
  return decoded;
}

std::optional<QString> VnMtRestore(const QString &translation, const TVnMtShielded &shielded) {
  QString restored = translation;
  // Keys are consumed in recorded order, and each entry replaces one occurrence, so two "%s"
  // entries need two copies of their key.
  for (const auto &[key, specifier] : shielded.Keys) {
    const qsizetype at = restored.indexOf(key);
    // The translation dropped a key, so a specifier would be lost.
    if (at < 0)
      return std::nullopt;
    restored.replace(at, key.size(), specifier);
  }
  // A key still present means the service returned more copies than there were specifiers.
  for (const auto &[key, specifier] : shielded.Keys)
    if (restored.contains(key))
      return std::nullopt;
  // Apostrophe keys are not counted: a missing or extra one is accepted.
  restored.replace(VnMtApostropheKey(), QStringLiteral("'"));
  return restored;
}
