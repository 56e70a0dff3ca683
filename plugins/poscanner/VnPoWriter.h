#pragma once

// Writing catalogs: entries as they were read, except for what a build
// changes (translations, the fuzzy flag, the header), with LF line ends and
// one blank line between entries.

#include "VnPoEntry.h"

#include <string>
#include <string_view>
#include <vector>

/// Appends one entry. `comments`, when given, replaces its comment lines;
/// `strings`, when given, replaces its msgstr texts (as many as given, for a
/// plural entry msgstr[0] on), which are then written in the usual layout;
/// everything else is written as it was read.
void VnPoAppendEntry(std::string &out, const TVnPoEntry &entry, const std::vector<std::string> *comments = nullptr,
                     const std::vector<std::string> *strings = nullptr);

/// The whole catalog, every entry as it was read.
std::string VnPoWrite(const TVnPoCatalog &catalog);

/// Comment lines with the fuzzy flag set or cleared: the "#," lines become
/// one, where the first stood (or, when there was none, before the previous
/// source text "#|", else last), keeping the other flags in order; none when
/// no flag is left.
std::vector<std::string> VnPoCommentsWithFuzzy(const std::vector<std::string_view> &comments, bool fuzzy);
