#pragma once

// The exclusion rules of a project, as stored in its "excludes" element:
// system-wide rules as attributes of the container (rows whose native text is
// empty, made of markers only, or made of a set of characters) and one
// "exclude" element per row-specific rule.

#include <QSet>
#include <QString>

#include <pugixml.hpp>

#include <vector>

class TVnV7Project;

/// One row-specific rule as the apply operation reads it.
struct TVnExcludeInfo {
  QString Type;     ///< "context", "native" or "validation"; other values never match
  QString FileName; ///< the target file name part it applies to; "/" for a global rule
  QString Text;     ///< the context, native text or wildcard pattern, decoded
  bool Wildcard = false;

  bool Global() const { return FileName == QLatin1String("/"); }
};

/// The rule types as stored in "type".
inline constexpr const char *kVnExcludeContext = "context";
inline constexpr const char *kVnExcludeNative = "native";
inline constexpr const char *kVnExcludeValidation = "validation";

/// Every "exclude" child of `excludes`, in document order.
std::vector<TVnExcludeInfo> VnReadExcludeInfos(pugi::xml_node excludes);

/// The characters listed in an "unprintable" attribute: "#" followed by a
/// decimal code, the items concatenated ("#32#9"). Reading stops at the first
/// item that is not a code: no digits, other characters, a code above
/// U+10FFFF or one too large to read. A code never wraps into another.
QSet<char32_t> VnParseUnprintable(QStringView text);
/// The "unprintable" form of `codes`, in their order.
QString VnUnprintableText(const std::vector<char32_t> &codes);

/// The system-wide rules of an "excludes" element.
class TVnSystemExcludes {
public:
  TVnSystemExcludes() = default;
  explicit TVnSystemExcludes(pugi::xml_node excludes);

  /// Whether the rules exclude a row whose native text is `native` (without
  /// its quotes). An empty text is decided by "emptynative" alone.
  bool Matches(const QString &native) const;
  /// Whether any rule can match a non-empty text.
  bool Any() const { return FEmptyNative || FPlaceholders || FUserSet; }

private:
  bool OnlyMarkers(const QString &native) const;
  bool OnlyUserSet(const QString &native) const;

  bool FEmptyNative = false;
  bool FPlaceholders = false;
  bool FAllowSpace = false;
  bool FUserSet = false;
  QSet<char32_t> FCharacters; ///< "printable" plus the "unprintable" codes
};

/// Appends an "exclude" element to `excludes` with `type`, "global" ("True"
/// or "False"), "filename" and, for a pattern, "wildcard" "true".
pugi::xml_node VnAppendExcludeElement(pugi::xml_node excludes, const QString &text, const char *type,
                                      bool global, const QString &fileName, bool wildcard = false);

/// Appends a rule to the project's excludes (through its exclude section, so
/// the project hears of it) and marks the project modified. An empty
/// `fileName` with `global` false stores an empty "filename".
void VnAddExcludeRule(TVnV7Project &project, const QString &text, const char *type, bool global,
                      const QString &fileName, bool wildcard = false);
