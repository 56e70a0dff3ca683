/*
 * Reads the validation-type exclude elements into plain entries once; the two matchers then decide
 * per row, from those entries' strings and flags alone, whether an entry names the row and whether
 * it covers a given target.
 */
#include "project/VnValidationExcludes.h"

#include "core/VnWildcard.h"
#include "core/VnXml.h"

namespace {

// value_or(false) turns a missing or unparsable attribute into an unset flag.
bool FlagOf(pugi::xml_node exclude, const char *name) {
  return VnXmlParseAttributeBool(VnXmlAttr(exclude, name)).value_or(false);
}

} // namespace

std::vector<TVnValidationExclude> VnReadValidationExcludes(pugi::xml_node excludes) {
  std::vector<TVnValidationExclude> list;
  for (pugi::xml_node exclude = excludes.child("exclude"); exclude;
       exclude = exclude.next_sibling("exclude")) {
    // An exclude with any other type, or with no type at all, is skipped.
    if (VnXmlAttr(exclude, "type") != QLatin1String("validation"))
      continue;
    TVnValidationExclude entry;
    entry.Text = VnXmlText(exclude);
    entry.Pattern = entry.Text.toUpper();
    entry.FileName = VnXmlAttr(exclude, "filename");
    entry.Wildcard = FlagOf(exclude, "wildcard");
    entry.Global = FlagOf(exclude, "global");
    list.push_back(std::move(entry));
  }
  return list;
}

bool VnExcludeMatchesName(const TVnValidationExclude &exclude, const QString &name,
                          const QString &upperName) {
  // An exact entry compares the original name with Text; upperName is used only for wildcard
  // entries.
  if (!exclude.Wildcard)
    return name.compare(exclude.Text, Qt::CaseInsensitive) == 0;
  // MatchesWildcard without regard to case upper-cases both sides; both are
  // upper-cased already, once per row and once per entry.
  return MatchesWildcard(upperName, exclude.Pattern, true);
}

bool VnExcludeAppliesTo(const TVnValidationExclude &exclude, const QString &targetFileName) {
  return exclude.Global || exclude.FileName.compare(targetFileName, Qt::CaseInsensitive) == 0;
}
