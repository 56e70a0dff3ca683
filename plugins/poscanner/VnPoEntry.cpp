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
  static const std::string empty;
  return index < Strings.size() ? Strings[index].Text : empty;
}

std::string_view VnPoCommentText(std::string_view line) {
  if (line.empty() || line[0] != '#')
    return line;
  line.remove_prefix(1);
  if (!line.empty() && (line[0] == '.' || line[0] == ':' || line[0] == ',' || line[0] == '|' || line[0] == '~'))
    line.remove_prefix(1);
  if (!line.empty() && line[0] == ' ')
    line.remove_prefix(1);
  return line;
}

std::vector<std::string> VnPoFlags(const TVnPoEntry &entry) {
  std::vector<std::string> flags;
  for (const std::string &line : entry.Comments) {
    if (!line.starts_with("#,"))
      continue;
    std::string_view rest = std::string_view(line).substr(2);
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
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
  for (const std::string &flag : VnPoFlags(entry))
    if (flag == "fuzzy")
      return true;
  return false;
}
