#pragma once

// The validation excludes of a project: rules that keep rows out of
// validation by their name, without removing them. They are read once from
// the "exclude" elements and asked for every row a validation run or the
// grid's validation filter looks at, so a match costs no XML access.

#include <QString>

#include <pugixml.hpp>

#include <vector>

/// One "exclude" element of type "validation", as the project reads it.
struct TVnValidationExclude {
  QString Text;     ///< the row name or wildcard pattern, decoded
  QString Pattern;  ///< Text upper-cased: the case-insensitive wildcard form
  QString FileName; ///< the file name (no folder) of the target it applies to when not global
  bool Wildcard = false;
  bool Global = false;
};

/// The "exclude" children of `excludes` whose type is "validation", in
/// document order. A flag is set when its attribute reads as true ("True",
/// "true" or a non-zero number, as project files store it); a missing or
/// unreadable one is not set.
std::vector<TVnValidationExclude> VnReadValidationExcludes(pugi::xml_node excludes);

/// True when `exclude` matches a row named `name`: the same name without
/// regard to case, or, for a wildcard entry, a name that matches the pattern
/// (MatchesWildcard without regard to case). `upperName` is `name`
/// upper-cased, computed once by the caller for all entries.
bool VnExcludeMatchesName(const TVnValidationExclude &exclude, const QString &name, const QString &upperName);

/// True when `exclude` applies to a target whose file name (the file-name
/// part of its path, VnStoredFileName) is `targetFileName`: a global entry
/// applies to every target, any other only to the target its file name
/// names, without regard to case.
bool VnExcludeAppliesTo(const TVnValidationExclude &exclude, const QString &targetFileName);
