// Words, length and case-folded hash of stored texts, read from the stored
// bytes.
//
// Statistics ask this of every native text and translation of a project, so
// the usual stored form (UTF-8 between "&quot;" entities, CR written as
// "&#13;", hotkeys as "&amp;") is read without decoding it into a string:
// runs of plain bytes are counted in loops the compiler can vectorise, and
// only the references between them are looked at one by one. The result is
// always the one the decoded text gives: anything this reader is not sure of
// (malformed UTF-8, a byte order mark, a text in several runs or without the
// stored quotes) takes the decoding path.

#include "quality/VnStoredTextFigures.h"

#include "quality/VnStatistic.h"

#include "core/VnXml.h"

#include <QChar>
#include <QHashFunctions>

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kStatQuot = "&quot;";
enum class TStatCharKind { Other, Space, Cr, Lf };

TStatCharKind StatKindOf(char32_t c) {
  switch (c) {
  case U' ': return TStatCharKind::Space;
  case U'\r': return TStatCharKind::Cr;
  case U'\n': return TStatCharKind::Lf;
  default: return TStatCharKind::Other;
  }
}

bool StatIsBoundary(TStatCharKind first, TStatCharKind second) {
  return (first == TStatCharKind::Space && second != TStatCharKind::Space) ||
         (first == TStatCharKind::Cr && second == TStatCharKind::Lf);
}

/// The simple case folding of the Basic Multilingual Plane as a table, made
/// once: folding is asked of every character of every native text.
const char16_t *StatFoldTable() {
  static const std::vector<char16_t> table = [] {
    std::vector<char16_t> folded(0x10000);
    for (char32_t c = 0; c < 0x10000; ++c)
      folded[c] = char16_t(QChar::toCaseFolded(c));
    return folded;
  }();
  return table.data();
}

char32_t StatFold(char32_t c) { return c < 0x10000 ? StatFoldTable()[c] : QChar::toCaseFolded(c); }

void StatAppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

/// The hash of a text that texts equal without regard to case share: that
/// of the UTF-8 of its case-folded code points, built in `folded`.
quint64 StatFoldedHash(const std::string &folded) { return quint64(qHashBits(folded.data(), folded.size(), 0)); }

/// Whether a run of bytes is well-formed UTF-8 without a byte order mark,
/// and its UTF-16 length. Written as one pass of byte-wise tests that the
/// compiler can vectorise: a byte is a continuation byte exactly when one of
/// the three before it is a lead byte whose sequence reaches it; lead bytes
/// C0, C1 and F5 to FF, overlong forms, surrogates and code points above
/// U+10FFFF are refused by their first two bytes.
bool StatWellFormedUtf8(const unsigned char *b, std::size_t n, int *units) {
  const auto at = [&](std::size_t i, std::size_t back) -> unsigned { return i >= back ? b[i - back] : 0u; };
  // In bytes throughout, so that a vector register tests many at once.
  using TByte = unsigned char;
  const auto badAt = [](TByte c, TByte p1, TByte p2, TByte p3) -> TByte {
    const TByte required = TByte(p1 >= 0xC0) | TByte(p2 >= 0xE0) | TByte(p3 >= 0xF0);
    return TByte(required ^ TByte((c & 0xC0) == 0x80)) | TByte(c == 0xC0) | TByte(c == 0xC1) | TByte(c >= 0xF5) |
           TByte(TByte(p1 == 0xE0) & TByte(c < 0xA0)) | TByte(TByte(p1 == 0xED) & TByte(c >= 0xA0)) |
           TByte(TByte(p1 == 0xF0) & TByte(c < 0x90)) | TByte(TByte(p1 == 0xF4) & TByte(c >= 0x90)) |
           TByte(TByte(p2 == 0xEF) & TByte(p1 == 0xBB) & TByte(c == 0xBF));
  };
  TByte bad = 0;
  const std::size_t head = n < 3 ? n : 3;
  for (std::size_t i = 0; i < head; ++i)
    bad |= badAt(b[i], TByte(at(i, 1)), TByte(at(i, 2)), TByte(at(i, 3)));
  // The body reads the three bytes before each byte straight from the run.
  for (std::size_t i = 3; i < n; ++i)
    bad |= badAt(b[i], b[i - 1], b[i - 2], b[i - 3]);
  // A sequence the run cuts short: as if followed by a byte that is no
  // continuation byte.
  bad |= badAt(0, TByte(at(n, 1)), TByte(at(n, 2)), TByte(at(n, 3)));
  bad |= TByte(at(n + 1, 2) >= 0xE0) | TByte(at(n + 2, 3) >= 0xF0) | TByte(at(n + 1, 3) >= 0xF0);
  int count = 0;
  for (std::size_t i = 0; i < n; ++i)
    count += int((b[i] & 0xC0) != 0x80) + int(b[i] >= 0xF0);
  *units = count;
  return bad == 0;
}

/// The code point of the well-formed sequence at `b[i]` (not ASCII) and its
/// length.
inline int StatDecodeUtf8(const unsigned char *b, std::size_t i, char32_t *c) {
  const unsigned lead = b[i];
  if (lead < 0xE0) {
    *c = ((lead & 0x1F) << 6) | (b[i + 1] & 0x3F);
    return 2;
  }
  if (lead < 0xF0) {
    *c = ((lead & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F);
    return 3;
  }
  *c = ((lead & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12) | ((b[i + 2] & 0x3F) << 6) | (b[i + 3] & 0x3F);
  return 4;
}

inline char StatAsciiFolded(unsigned char c) { return char((c >= 'A' && c <= 'Z') ? c + 32u : c); }

/// The decoded inner text of a quoted stored text, taken in pieces: the word
/// boundaries inside it, its UTF-16 length and (when asked) the hash of its
/// case-folded code points.
template <bool WithHash> class TStatInnerScan {
public:
  /// `folded` (used with WithHash) receives the case-folded text.
  explicit TStatInnerScan(std::string *folded) : FFolded(folded) {}

  /// A run of bytes without references; false when it is not well-formed.
  bool AddRun(std::string_view run) {
    const auto *b = reinterpret_cast<const unsigned char *>(run.data());
    const std::size_t n = run.size();
    if (n == 0)
      return true;
    // Pairs of bytes are pairs of characters wherever either is a space, CR
    // or LF: those are single bytes, never part of a longer sequence.
    int pairs = 0, units = int(n);
    unsigned high = 0;
    for (std::size_t i = 0; i + 1 < n; ++i)
      pairs += int((b[i] == ' ') & (b[i + 1] != ' ')) | int((b[i] == '\r') & (b[i + 1] == '\n'));
    for (std::size_t i = 0; i < n; ++i)
      high |= b[i];
    if (high & 0x80) {
      units = CheckAndHash(b, n);
      if (units < 0)
        return false;
    } else if constexpr (WithHash) {
      const std::size_t start = FFolded->size();
      FFolded->resize(start + n);
      char *out = FFolded->data() + start;
      for (std::size_t i = 0; i < n; ++i)
        out[i] = StatAsciiFolded(b[i]);
    }
    Join(StatKindOf(b[0]));
    FBoundaries += pairs;
    FUnits += units;
    FLast = StatKindOf(b[n - 1]);
    return true;
  }

  /// One character a reference stands for.
  void AddChar(char32_t c, int units) {
    Join(StatKindOf(c));
    FUnits += units;
    FLast = StatKindOf(c);
    if constexpr (WithHash)
      StatAppendUtf8(*FFolded, StatFold(c));
  }

  int Boundaries() const { return FBoundaries; }
  int Units() const { return FUnits; }

private:
  void Join(TStatCharKind next) {
    if (FHasLast && StatIsBoundary(FLast, next))
      ++FBoundaries;
    FHasLast = true;
  }

  // Checks the sequences of a run with non-ASCII bytes and answers its
  // UTF-16 length (-1 when it is not well-formed), hashing its code points
  // when asked.
  int CheckAndHash(const unsigned char *b, std::size_t n) {
    int units = 0;
    if (!StatWellFormedUtf8(b, n, &units))
      return -1;
    if constexpr (WithHash)
      for (std::size_t i = 0; i < n;) {
        if (b[i] < 0x80) {
          *FFolded += StatAsciiFolded(b[i]);
          ++i;
          continue;
        }
        char32_t c = 0;
        const int length = StatDecodeUtf8(b, i, &c);
        const char32_t folded = StatFold(c);
        if (folded == c)
          FFolded->append(reinterpret_cast<const char *>(b + i), std::size_t(length));
        else
          StatAppendUtf8(*FFolded, folded);
        i += std::size_t(length);
      }
    return units;
  }

  std::string *FFolded;
  int FBoundaries = 0;
  int FUnits = 0;
  TStatCharKind FLast = TStatCharKind::Other;
  bool FHasLast = false;
};

/// The character a reference at `s[amp]` ("&" ... ";") stands for, its
/// UTF-16 length and the bytes the reference takes, read as the decoder reads
/// it; nothing when it is no reference (the ampersand then stands for itself).
std::optional<std::pair<char32_t, int>> StatReference(std::string_view s, std::size_t amp, std::size_t *taken) {
  constexpr std::size_t longest = 40; // as far as the decoder looks for the semicolon
  const std::size_t semi = s.find(';', amp + 1);
  if (semi == std::string_view::npos || semi - amp > longest || semi == amp + 1)
    return std::nullopt;
  const std::string_view body = s.substr(amp + 1, semi - amp - 1);
  *taken = semi - amp + 1;
  static constexpr std::pair<std::string_view, char32_t> common[] = {
      {"amp", U'&'}, {"quot", U'"'}, {"lt", U'<'}, {"gt", U'>'}, {"apos", U'\''}, {"#13", U'\r'}, {"#10", U'\n'}};
  for (const auto &[name, c] : common)
    if (body == name)
      return std::pair(c, 1);
  // Any other form: ask the decoder. A reference gives one character (at
  // most two units); what is no reference stays as it stands, three
  // characters or more.
  const QString decoded = VnXmlDecode(s.substr(amp, *taken));
  if (decoded.isEmpty() || decoded.size() > 2)
    return std::nullopt;
  const char32_t c = decoded.size() == 2 ? QChar::surrogateToUcs4(decoded[0], decoded[1]) : decoded[0].unicode();
  return std::pair(c, int(decoded.size()));
}

/// A text stored between "&quot;" entities: its figures from the stored
/// bytes; nothing when a piece of it is not well-formed.
template <bool WithHash>
std::optional<TVnStoredTextScan> StatScanQuoted(std::string_view inner, std::string *folded) {
  if constexpr (WithHash)
    *folded = '"';
  TStatInnerScan<WithHash> scan(folded);
  for (std::size_t at = 0; at < inner.size();) {
    std::size_t amp = inner.find('&', at);
    if (amp == std::string_view::npos)
      amp = inner.size();
    if (!scan.AddRun(inner.substr(at, amp - at)))
      return std::nullopt;
    if (amp == inner.size())
      break;
    std::size_t taken = 0;
    if (const auto reference = StatReference(inner, amp, &taken)) {
      scan.AddChar(reference->first, reference->second);
      at = amp + taken;
    } else {
      scan.AddChar(U'&', 1);
      at = amp + 1;
    }
  }
  // The whole text is the inner one between two quotes: a boundary inside it
  // always has the closing quote after it, and the opening quote is no space.
  quint64 hash = 0;
  if constexpr (WithHash) {
    *folded += '"';
    hash = StatFoldedHash(*folded);
  }
  return TVnStoredTextScan{1 + scan.Boundaries(), scan.Units() + 2, hash};
}

template <bool WithHash> TVnStoredTextScan StatScan(pugi::xml_node element) {
  // One buffer for the folded texts of a thread: no allocation per text.
  thread_local std::string folded;
  const pugi::xml_node text = element.first_child();
  if (text.type() == pugi::node_pcdata && !text.next_sibling()) {
    const std::string_view stored = text.value();
    if (stored.size() >= 2 * kStatQuot.size() && stored.starts_with(kStatQuot) && stored.ends_with(kStatQuot))
      if (const auto scan = StatScanQuoted<WithHash>(
              stored.substr(kStatQuot.size(), stored.size() - 2 * kStatQuot.size()), &folded))
        return *scan;
  }
  const QString decoded = VnXmlText(element);
  quint64 hash = 0;
  if constexpr (WithHash) {
    folded.clear();
    for (char32_t c : decoded.toUcs4())
      StatAppendUtf8(folded, StatFold(c));
    hash = StatFoldedHash(folded);
  }
  return {TVnStatistic::WordCount(decoded), int(decoded.size()), hash};
}

} // namespace

TVnStoredTextFigures VnStoredTextFigures(pugi::xml_node element) {
  const TVnStoredTextScan scan = StatScan<false>(element);
  return {scan.Words, scan.Length};
}

TVnStoredTextScan VnScanStoredText(pugi::xml_node element) { return StatScan<true>(element); }

int TVnStatistic::WordCount(QStringView text) {
  const qsizetype n = text.size();
  if (n == 0)
    return 0;
  int words = 1;
  // A boundary needs two characters after the space or CR: the one it is
  // paired with and at least one more.
  for (qsizetype p = 0; p + 2 < n; ++p) {
    const QChar c = text[p], next = text[p + 1];
    if ((c == u' ' && next != u' ') || (c == u'\r' && next == u'\n'))
      ++words;
  }
  return words;
}
