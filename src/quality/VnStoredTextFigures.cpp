// Words and length of stored texts, read from the stored bytes.
//
// Statistics ask this of every native text and translation of a project, so
// the usual stored form (UTF-8 between "&quot;" entities, with CR written as
// "&#13;") is read without decoding it into a string. The result is always
// the one the decoded text gives: anything this reader is not sure of (a
// malformed UTF-8 sequence, a text in several runs) takes the decoding path.

#include "quality/VnStatistic.h"

#include "core/VnXml.h"

#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace {

enum class TStatCharKind { Other, Space, Cr, Lf };

TStatCharKind StatKindOf(char32_t c) {
  switch (c) {
  case U' ': return TStatCharKind::Space;
  case U'\r': return TStatCharKind::Cr;
  case U'\n': return TStatCharKind::Lf;
  default: return TStatCharKind::Other;
  }
}

/// Applies the word rule to a stream of characters, each given with its
/// kind and its length in UTF-16 units.
class TStatWordStream {
public:
  void Add(TStatCharKind kind, int units) {
    if (FHasPrevious && ((FPrevious == TStatCharKind::Space && kind != TStatCharKind::Space) ||
                         (FPrevious == TStatCharKind::Cr && kind == TStatCharKind::Lf))) {
      ++FBoundaries;
      FLastBoundaryNext = FUnits;
    }
    FPrevious = kind;
    FHasPrevious = true;
    FUnits += units;
  }

  TVnStoredTextFigures Figures() const {
    if (FUnits == 0)
      return {};
    // A boundary counts only when a character follows the one after the
    // space or CR; only the last boundary can lack it.
    const bool lastTooLate = FBoundaries > 0 && FLastBoundaryNext == FUnits - 1;
    return {1 + FBoundaries - (lastTooLate ? 1 : 0), FUnits};
  }

private:
  TStatCharKind FPrevious = TStatCharKind::Other;
  bool FHasPrevious = false;
  int FBoundaries = 0;
  int FLastBoundaryNext = -1;
  int FUnits = 0;
};

/// The length of the UTF-8 sequence at `s[i]` and its UTF-16 units; nothing
/// when it is not well-formed (the decoder would replace it) or is a byte
/// order mark (which a decoder may drop).
std::optional<std::pair<int, int>> StatUtf8Sequence(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
  const unsigned lead = byte(i);
  const unsigned second = byte(i + 1);
  if (lead >= 0xC2 && lead <= 0xDF && continuation(i + 1))
    return std::pair(2, 1);
  if (lead >= 0xE0 && lead <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0))
      return std::nullopt; // overlong, or a surrogate
    if (lead == 0xEF && second == 0xBB && byte(i + 2) == 0xBF)
      return std::nullopt;
    return std::pair(3, 1);
  }
  if (lead >= 0xF0 && lead <= 0xF4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
      return std::nullopt;
    return std::pair(4, 2);
  }
  return std::nullopt;
}

/// Reads the reference at `s[amp]` ("&" ... ";") as the decoder does: the
/// kind and UTF-16 length of what it stands for and the bytes it takes;
/// nothing when it is no reference (the ampersand then stands for itself).
std::optional<std::pair<TStatCharKind, int>> StatReference(std::string_view s, std::size_t amp,
                                                           std::size_t *taken) {
  constexpr std::size_t longest = 40; // as the decoder looks for the semicolon
  const std::size_t semi = s.find(';', amp + 1);
  if (semi == std::string_view::npos || semi - amp > longest || semi == amp + 1)
    return std::nullopt;
  const std::string_view body = s.substr(amp + 1, semi - amp - 1);
  *taken = semi - amp + 1;
  if (body == "quot" || body == "amp" || body == "lt" || body == "gt" || body == "apos")
    return std::pair(TStatCharKind::Other, 1);
  if (body == "#13")
    return std::pair(TStatCharKind::Cr, 1);
  if (body == "#10")
    return std::pair(TStatCharKind::Lf, 1);
  // Any other form: ask the decoder. A reference gives one character (at
  // most two units); what is no reference stays as it stands, three
  // characters or more.
  const QString decoded = VnXmlDecode(s.substr(amp, *taken));
  if (decoded.size() > 2 || decoded.isEmpty())
    return std::nullopt;
  return std::pair(StatKindOf(decoded.at(0).unicode()), int(decoded.size()));
}

std::optional<TVnStoredTextFigures> StatScanStored(std::string_view s) {
  TStatWordStream stream;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '&') {
      std::size_t taken = 0;
      if (const auto reference = StatReference(s, i, &taken)) {
        stream.Add(reference->first, reference->second);
        i += taken;
      } else {
        stream.Add(TStatCharKind::Other, 1);
        ++i;
      }
    } else if (c < 0x80) {
      stream.Add(StatKindOf(c), 1);
      ++i;
    } else if (const auto sequence = StatUtf8Sequence(s, i)) {
      stream.Add(TStatCharKind::Other, sequence->second);
      i += std::size_t(sequence->first);
    } else {
      return std::nullopt;
    }
  }
  return stream.Figures();
}

} // namespace

TVnStoredTextFigures VnStoredTextFigures(pugi::xml_node element) {
  const pugi::xml_node text = element.first_child();
  if (text.type() == pugi::node_pcdata && !text.next_sibling())
    if (const auto figures = StatScanStored(text.value()))
      return *figures;
  const QString whole = VnXmlText(element);
  return {TVnStatistic::WordCount(whole), int(whole.size())};
}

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
