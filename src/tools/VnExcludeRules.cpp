/*
 * Reads and writes the rules held in an "excludes" element. VnReadExcludeInfos turns each
 * "exclude" child into a TVnExcludeInfo for matching. TVnSystemExcludes reads the container's
 * flags once and then decides, for a native text, whether the empty, marker-only or character-set
 * rule excludes it. The "unprintable" attribute is parsed and written as "#"-prefixed decimal
 * codes. New rules are appended either straight into an element or through the project's exclude
 * section, which also notifies the project and marks it modified.
 */
#include "tools/VnExcludeRules.h"

#include "project/VnV7Project.h"

#include "core/VnMarkers.h"
#include "core/VnXml.h"

namespace {

// A missing attribute, or one that does not parse as a boolean, counts as false.
bool ExcludeFlag(pugi::xml_node element, const char *name) {
  return VnXmlParseAttributeBool(VnXmlAttr(element, name)).value_or(false);
}

// One "unprintable" item: decimal digits only, at most U+10FFFF. Anything
// else (a sign, a blank, no digits, a code out of range) is no code.
std::optional<char32_t> UnprintableCode(QStringView item) {
  if (item.isEmpty())
    return std::nullopt;
  char32_t code = 0;
  for (QChar c : item) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return std::nullopt;
    // "1114112" fails at its last digit, since that value is 0x110000.
    code = code * 10 + char32_t(c.unicode() - '0');
    if (code > 0x10FFFF) // checked at every digit, so the sum never overflows
      return std::nullopt;
  }
  return code;
}

// The characters that may stand between markers when blanks are ignored:
// backspace, tab, line feed, form feed and carriage return (not the blank).
bool IsIgnoredControl(QChar c) {
  const char16_t u = c.unicode();
  return u == 8 || u == 9 || u == 10 || u == 12 || u == 13;
}

// Calls `each` with every character of `text` as a code point: a surrogate
// pair is one character, a lone surrogate stands for itself.
template <typename TEach> bool AllCodePoints(const QString &text, TEach each) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (!each(code))
      return false;
  }
  return true;
}

} // namespace

std::vector<TVnExcludeInfo> VnReadExcludeInfos(pugi::xml_node excludes) {
  std::vector<TVnExcludeInfo> rules;
  for (pugi::xml_node element = excludes.child("exclude"); element;
       element = element.next_sibling("exclude")) {
    TVnExcludeInfo info;
    info.Type = VnXmlAttr(element, "type");
    info.Wildcard = ExcludeFlag(element, "wildcard");
    info.Text = VnXmlText(element);
    // A "global" flag overrides any "filename" and stores "/" so that Global() is true; otherwise
    // the filename attribute is kept as is, possibly empty.
    info.FileName = ExcludeFlag(element, "global") ? QStringLiteral("/") : VnXmlAttr(element, "filename");
    rules.push_back(std::move(info));
  }
  return rules;
}

QSet<char32_t> VnParseUnprintable(QStringView text) {
  QSet<char32_t> codes;
  // One leading "#" is optional, so "32#9" and "#32#9" both give {32, 9}.
  qsizetype from = text.startsWith(QLatin1Char('#')) ? 1 : 0;
  while (from < text.size()) {
    qsizetype end = text.indexOf(QLatin1Char('#'), from);
    if (end < 0)
      end = text.size();
    const std::optional<char32_t> code = UnprintableCode(text.mid(from, end - from));
    // Reading stops rather than skips: "#32##9" gives only {32}, since the empty item between the
    // two "#" is no code.
    if (!code)
      break;
    codes.insert(*code);
    from = end + 1;
  }
  return codes;
}

QString VnUnprintableText(const std::vector<char32_t> &codes) {
  QString text;
  for (char32_t code : codes)
    text += QLatin1Char('#') + QString::number(quint32(code));
  return text;
}

TVnSystemExcludes::TVnSystemExcludes(pugi::xml_node excludes)
    : FEmptyNative(ExcludeFlag(excludes, "emptynative")),
      FPlaceholders(ExcludeFlag(excludes, "internalplaceholders")),
      FAllowSpace(ExcludeFlag(excludes, "allowspace")), FUserSet(ExcludeFlag(excludes, "userset")) {
  // Without "userset" the character lists are never read, FCharacters stays empty and Matches
  // never consults OnlyUserSet.
  if (!FUserSet)
    return;
  FCharacters = VnParseUnprintable(VnXmlAttr(excludes, "unprintable"));
  const QString printable = VnXmlAttr(excludes, "printable");
  // Every code point of "printable" joins the set; the lambda always returns true, so
  // AllCodePoints walks the whole string.
  AllCodePoints(printable, [this](char32_t code) {
    FCharacters.insert(code);
    return true;
  });
}

bool TVnSystemExcludes::Matches(const QString &native) const {
  // This is checked first because an empty text would pass both OnlyMarkers and OnlyUserSet
  // trivially.
  if (native.isEmpty())
    return FEmptyNative;
  if (FPlaceholders && OnlyMarkers(native))
    return true;
  return FUserSet && OnlyUserSet(native);
}

bool TVnSystemExcludes::OnlyMarkers(const QString &native) const {
  QString rest;
  int from = 0;
  bool found = false;
  // Each pass appends the text between the previous marker's end and the next marker's start, then
  // moves from past that marker; the tail after the last marker is appended below.
  for (int start = 0, end = 0; (start = from, FindMarker(native, start, end)); from = end + 1) {
    rest += QStringView(native).mid(from, start - from);
    found = true;
  }
  rest += QStringView(native).mid(from);
  // Controls are dropped only when a marker was found, so a text of a lone tab is never
  // marker-only, while a tab between markers is allowed with "allowspace".
  if (FAllowSpace && found)
    rest.removeIf(IsIgnoredControl);
  return rest.isEmpty();
}

bool TVnSystemExcludes::OnlyUserSet(const QString &native) const {
  return AllCodePoints(native, [this](char32_t code) { return FCharacters.contains(code); });
}

namespace {

void SetExcludeAttributes(pugi::xml_node rule, bool global, const QString &fileName, bool wildcard) {
  // "wildcard" is written only when set, so plain rules carry no such attribute and read back as
  // false.
  if (wildcard)
    VnXmlSetAttr(rule, "wildcard", u"true");
  VnXmlSetAttr(rule, "global", VnXmlBoolText(global));
  VnXmlSetAttr(rule, "filename", fileName);
}

} // namespace

pugi::xml_node VnAppendExcludeElement(pugi::xml_node excludes, const QString &text, const char *type,
                                      bool global, const QString &fileName, bool wildcard) {
  pugi::xml_node rule = excludes.append_child("exclude");
  // An empty text leaves the element without text content.
  if (!text.isEmpty())
    VnXmlSetText(rule, text);
  VnXmlSetAttr(rule, "type", QString::fromLatin1(type));
  SetExcludeAttributes(rule, global, fileName, wildcard);
  return rule;
}

void VnAddExcludeRule(TVnV7Project &project, const QString &text, const char *type, bool global,
                      const QString &fileName, bool wildcard) {
  // The section's Add creates the element with its text and type and returns its index, which Item
  // turns back into the node.
  TVnV7ProjectSection &excludes = project.Sections(QStringLiteral("exclude"));
  pugi::xml_node rule = excludes.Item(excludes.Add(text, QLatin1String(type)));
  SetExcludeAttributes(rule, global, fileName, wildcard);
  // The attributes came after the section told the project of the new item.
  project.ExcludesChanged();
  project.SetModified(true);
}
