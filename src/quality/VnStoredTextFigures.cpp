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

#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kStatQuot = "&quot;";
constexpr quint64 kStatHashStart = 0xcbf29ce484222325ull;
constexpr quint64 kStatHashPrime = 0x100000001b3ull;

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

/// Code points from U+3000 to U+A63F (CJK punctuation, kana, Hangul
/// letters, the unified ideographs, Yi) have no case: folding them is skipped,
/// which is most of the work for texts in those scripts. A test holds the
/// table to it.
constexpr char32_t kStatCaselessFirst = 0x3000, kStatCaselessLast = 0xA63F;

quint64 StatHashStep(quint64 hash, char32_t c) {
  const char32_t folded = (c >= kStatCaselessFirst && c <= kStatCaselessLast) ? c : QChar::toCaseFolded(c);
  return (hash ^ folded) * kStatHashPrime;
}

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

inline unsigned StatAsciiFolded(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32u : c; }

/// The decoded inner text of a quoted stored text, taken in pieces: the word
/// boundaries inside it, its UTF-16 length and (when asked) the hash of its
/// case-folded code points.
template <bool WithHash> class TStatInnerScan {
public:
  explicit TStatInnerScan(quint64 hash) : FHash(hash) {}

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
      for (std::size_t i = 0; i < n; ++i)
        FHash = (FHash ^ StatAsciiFolded(b[i])) * kStatHashPrime;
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
      FHash = StatHashStep(FHash, c);
  }

  int Boundaries() const { return FBoundaries; }
  int Units() const { return FUnits; }
  quint64 Hash() const { return FHash; }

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
          FHash = (FHash ^ StatAsciiFolded(b[i])) * kStatHashPrime;
          ++i;
          continue;
        }
        char32_t c = 0;
        i += std::size_t(StatDecodeUtf8(b, i, &c));
        FHash = StatHashStep(FHash, c);
      }
    return units;
  }

  quint64 FHash;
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
template <bool WithHash> std::optional<TVnStoredTextScan> StatScanQuoted(std::string_view inner) {
  TStatInnerScan<WithHash> scan(StatHashStep(kStatHashStart, U'"'));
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
  return TVnStoredTextScan{1 + scan.Boundaries(), scan.Units() + 2, StatHashStep(scan.Hash(), U'"')};
}

template <bool WithHash> TVnStoredTextScan StatScan(pugi::xml_node element) {
  const pugi::xml_node text = element.first_child();
  if (text.type() == pugi::node_pcdata && !text.next_sibling()) {
    const std::string_view stored = text.value();
    if (stored.size() >= 2 * kStatQuot.size() && stored.starts_with(kStatQuot) && stored.ends_with(kStatQuot))
      if (const auto scan = StatScanQuoted<WithHash>(
              stored.substr(kStatQuot.size(), stored.size() - 2 * kStatQuot.size())))
        return *scan;
  }
  const QString decoded = VnXmlText(element);
  quint64 hash = kStatHashStart;
  if constexpr (WithHash)
    for (char32_t c : decoded.toUcs4())
      hash = StatHashStep(hash, c);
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
