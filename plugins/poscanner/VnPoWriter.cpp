/*
 * Writes catalog entries back as text: an entry's comment lines first, then its msgctxt, msgid,
 * msgid_plural and msgstr values. A value that kept its raw source lines is copied as written,
 * with line ends turned into LF. A value without them, and any replacement translation, is laid
 * out afresh by VnPoAppendKeyword. VnPoWrite joins the entries, and VnPoCommentsWithFuzzy builds
 * the comment lines a caller can hand to VnPoAppendEntry.
 */
#include "VnPoWriter.h"

#include "VnPoString.h"

#include <string_view>

namespace {

// Text as written in the source, with its line ends (CR LF or CR) as LF.
void AppendPoRaw(std::string &out, std::string_view raw) {
  // With no CR in the text it is already LF-only and is copied in one step.
  if (raw.find('\r') == std::string_view::npos) {
    out += raw;
  } else {
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\r')
        out += raw[i];
      else if (i + 1 == raw.size() || raw[i + 1] != '\n')
        out += '\n';
    }
  }
  // Each piece ends with exactly one LF added here, so a piece that already ends in a line break
  // would leave a blank line.
  out += '\n';
}

template <typename TLines> void AppendPoLines(std::string &out, const TLines &lines) {
  for (const std::string_view line : lines)
    AppendPoRaw(out, line);
}

void AppendPoString(std::string &out, const TVnPoString &value, std::string_view keyword) {
  // Nothing else writes the keyword, so a non-empty Raw must hold its keyword lines itself; only
  // an empty Raw is laid out from the decoded Text.
  if (value.Raw.empty())
    VnPoAppendKeyword(out, keyword, value.Text);
  else
    AppendPoRaw(out, value.Raw);
}

std::string PoStringKeyword(const TVnPoEntry &entry, std::size_t index) {
  // For a plural entry, index 2 gives "msgstr[2]"; otherwise the keyword is plain "msgstr"
  // whatever the index.
  return entry.IsPlural() ? "msgstr[" + std::to_string(index) + "]" : std::string("msgstr");
}

} // namespace

void VnPoAppendEntry(std::string &out, const TVnPoEntry &entry, const std::vector<std::string> *comments,
                     const std::vector<std::string> *strings) {
  if (comments)
    AppendPoLines(out, *comments);
  else
    AppendPoLines(out, entry.Comments);
  // An obsolete entry is written through its comment lines alone.
  if (entry.Obsolete)
    return;
  if (entry.Context)
    AppendPoString(out, *entry.Context, "msgctxt");
  AppendPoString(out, entry.Id, "msgid");
  if (entry.IdPlural)
    AppendPoString(out, *entry.IdPlural, "msgid_plural");
  if (!strings) {
    for (std::size_t i = 0; i < entry.Strings.size(); ++i)
      AppendPoString(out, entry.Strings[i], PoStringKeyword(entry, i));
    return;
  }
  // Replacement texts are laid out anew, so a replaced translation loses its read wrapping; as
  // many msgstr lines are written as strings are given.
  for (std::size_t i = 0; i < strings->size(); ++i)
    VnPoAppendKeyword(out, PoStringKeyword(entry, i), (*strings)[i]);
}

std::string VnPoWrite(const TVnPoCatalog &catalog) {
  std::string out;
  for (std::size_t e = 0; e < catalog.Entries.size(); ++e) {
    // One blank line between entries, none before the first or after the last.
    if (e > 0)
      out += '\n';
    VnPoAppendEntry(out, catalog.Entries[e]);
  }
  if (!catalog.TrailingComments.empty()) {
    if (!catalog.Entries.empty())
      out += '\n';
    AppendPoLines(out, catalog.TrailingComments);
  }
  return out;
}

std::vector<std::string> VnPoCommentsWithFuzzy(const std::vector<std::string_view> &comments, bool fuzzy) {
  TVnPoEntry probe;
  probe.Comments = comments;
  // "fuzzy" goes first and any old "fuzzy" is skipped so it is not doubled. "#, c-format, fuzzy"
  // gives "c-format" when clearing, "fuzzy, c-format" when setting.
  std::string flags = fuzzy ? "fuzzy" : "";
  for (const std::string &flag : VnPoFlags(probe)) {
    if (flag == "fuzzy")
      continue;
    flags += (flags.empty() ? "" : ", ") + flag;
  }
  std::vector<std::string> result;
  result.reserve(comments.size() + 1);
  // With no flag left, no line is placed and every "#," line is simply dropped.
  bool placed = flags.empty();
  for (const std::string_view line : comments) {
    const bool flagLine = line.starts_with("#,");
    // The merged line takes the place of the first "#," line, or goes before a "#|" line met
    // before any flag line.
    if (!placed && (flagLine || line.starts_with("#|"))) {
      result.push_back("#, " + flags);
      placed = true;
    }
    if (!flagLine)
      result.emplace_back(line);
  }
  // No flag line and no "#|" line: the merged flags go last.
  if (!placed)
    result.push_back("#, " + flags);
  return result;
}
