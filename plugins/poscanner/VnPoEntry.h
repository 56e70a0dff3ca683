#pragma once

// A gettext catalog as the scanner reads and rewrites it: entries with their
// comment lines and keyword strings, each kept as written (so that a build
// writes the source back with only the translations and the header changed)
// and decoded (so that scans and builds can work with the texts).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One keyword of an entry ("msgctxt", "msgid", "msgid_plural", "msgstr",
/// "msgstr[N]") with its string.
struct TVnPoString {
  /// The decoded text, UTF-8.
  std::string Text;
  /// How it was written, from its keyword to the closing quote of its last
  /// string, line ends as in the source (a view into the catalog's Source);
  /// empty for a string the scanner made.
  std::string_view Raw;
  /// The line of the keyword (1-based).
  int Line = 0;
};

/// One entry: comments, then the keywords.
struct TVnPoEntry {
  /// The line the entry begins on (1-based): its first comment or keyword.
  int Line = 0;
  /// Every comment line ("# ", "#.", "#:", "#,", "#|") as written, in order
  /// (views into the catalog's Source). For an obsolete entry, all of its lines.
  std::vector<std::string_view> Comments;
  /// An entry commented out with "#~": kept as written, never a row.
  bool Obsolete = false;
  std::optional<TVnPoString> Context;
  TVnPoString Id;
  std::optional<TVnPoString> IdPlural;
  /// "msgstr", or "msgstr[0]", "msgstr[1]", ... in index order.
  std::vector<TVnPoString> Strings;

  bool IsPlural() const { return IdPlural.has_value(); }
  /// The header: the active entry with an empty msgid and no msgctxt.
  bool IsHeader() const { return !Obsolete && !Context && Id.Text.empty(); }
  /// The text of msgstr (or msgstr[index]); empty when there is none.
  const std::string &Translation(std::size_t index = 0) const;
};

/// A whole catalog.
struct TVnPoCatalog {
  /// The catalog's text in UTF-8, which the entries' lines as written are
  /// views into: they cost no copy of their own, and a copy of the catalog
  /// shares the text.
  std::shared_ptr<const std::string> Source;
  std::vector<TVnPoEntry> Entries;
  /// Comment lines after the last entry that belong to no entry.
  std::vector<std::string_view> TrailingComments;
  /// Index of the header in Entries; -1 when the catalog has none.
  int Header = -1;

  const TVnPoEntry *HeaderEntry() const { return Header < 0 ? nullptr : &Entries[std::size_t(Header)]; }
};

/// The flags of an entry's "#," lines, in order, each trimmed.
std::vector<std::string> VnPoFlags(const TVnPoEntry &entry);
/// True when one of the entry's flags is "fuzzy".
bool VnPoIsFuzzy(const TVnPoEntry &entry);
/// The comment text of a comment line after its marker ("#.", "#:", "#,",
/// "#|" or "#"), with one leading blank removed.
std::string_view VnPoCommentText(std::string_view line);
