#include "VnPoWriter.h"

#include "VnPoString.h"

#include <string_view>

namespace {

void AppendPoLines(std::string &out, const std::vector<std::string> &lines) {
  for (const std::string &line : lines) {
    out += line;
    out += '\n';
  }
}

void AppendPoString(std::string &out, const TVnPoString &value, std::string_view keyword) {
  if (value.Lines.empty())
    VnPoAppendKeyword(out, keyword, value.Text);
  else
    AppendPoLines(out, value.Lines);
}

std::string PoStringKeyword(const TVnPoEntry &entry, std::size_t index) {
  return entry.IsPlural() ? "msgstr[" + std::to_string(index) + "]" : std::string("msgstr");
}

} // namespace

void VnPoAppendEntry(std::string &out, const TVnPoEntry &entry, const std::vector<std::string> *comments,
                     const std::vector<std::string> *strings) {
  AppendPoLines(out, comments ? *comments : entry.Comments);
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
  for (std::size_t i = 0; i < strings->size(); ++i)
    VnPoAppendKeyword(out, PoStringKeyword(entry, i), (*strings)[i]);
}

std::string VnPoWrite(const TVnPoCatalog &catalog) {
  std::string out;
  for (std::size_t e = 0; e < catalog.Entries.size(); ++e) {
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

std::vector<std::string> VnPoCommentsWithFuzzy(const std::vector<std::string> &comments, bool fuzzy) {
  TVnPoEntry probe;
  probe.Comments = comments;
  std::string flags = fuzzy ? "fuzzy" : "";
  for (const std::string &flag : VnPoFlags(probe)) {
    if (flag == "fuzzy")
      continue;
    flags += (flags.empty() ? "" : ", ") + flag;
  }
  std::vector<std::string> result;
  result.reserve(comments.size() + 1);
  bool placed = flags.empty();
  for (const std::string &line : comments) {
    const bool flagLine = line.starts_with("#,");
    if (!placed && (flagLine || line.starts_with("#|"))) {
      result.push_back("#, " + flags);
      placed = true;
    }
    if (!flagLine)
      result.push_back(line);
  }
  if (!placed)
    result.push_back("#, " + flags);
  return result;
}
