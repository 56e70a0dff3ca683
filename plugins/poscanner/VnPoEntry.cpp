/*
 * Small helpers over parsed entries. They give bounds-checked access to translations, strip the
 * markers from comment lines, and read the flags of "#," lines, testing for "fuzzy" without
 * allocating.
 */
#include "VnPoEntry.h"

namespace {

std::string_view TrimPoBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

} // namespace

const std::string &TVnPoEntry::Translation(std::size_t index) const {
  // A function-local empty string lets a missing index still return a reference.
  static const std::string empty;
  return index < Strings.size() ? Strings[index].Text : empty;
}

std::string_view VnPoCommentText(std::string_view line) {
  if (line.empty() || line[0] != '#')
    return line;
  line.remove_prefix(1);
  // One marker character after "#" goes, then one blank: "#. note" gives "note", and "#~ msgid"
  // gives "msgid".
  if (!line.empty() && (line[0] == '.' || line[0] == ':' || line[0] == ',' || line[0] == '|' || line[0] == '~'))
    line.remove_prefix(1);
  if (!line.empty() && line[0] == ' ')
    line.remove_prefix(1);
  return line;
}

std::vector<std::string> VnPoFlags(const TVnPoEntry &entry) {
  std::vector<std::string> flags;
  for (const std::string_view line : entry.Comments) {
    if (!line.starts_with("#,"))
      continue;
    std::string_view rest = line.substr(2);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      // "#, fuzzy, c-format" yields "fuzzy" and "c-format". Empty pieces, as in ",,", are skipped.
      const std::string_view flag = TrimPoBlanks(rest.substr(0, comma));
      if (!flag.empty())
        flags.emplace_back(flag);
      if (comma == std::string_view::npos)
        break;
      rest.remove_prefix(comma + 1);
    }
  }
  return flags;
}

bool VnPoIsFuzzy(const TVnPoEntry &entry) {
  // Asked of every entry a scan or build passes: looked for in place.
  for (const std::string_view line : entry.Comments) {
    if (!line.starts_with("#,"))
      continue;
    for (std::size_t at = line.find("fuzzy", 2); at != std::string_view::npos; at = line.find("fuzzy", at + 5)) {
      const std::string_view before = TrimPoBlanks(line.substr(0, at));
      const std::string_view after = TrimPoBlanks(line.substr(at + 5));
      // "fuzzy" must stand alone between commas, the "#," counting as the first. "#, fuzzyish"
      // does not match.
      if ((before.ends_with(',')) && (after.empty() || after.starts_with(',')))
        return true;
    }
  }
  return false;
}
