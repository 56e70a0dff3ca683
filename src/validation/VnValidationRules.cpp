/*
 * Maps a rule index to its texts and catalogue properties. The flags, group and default severity
 * come from the row that VnValidationRuleKey returns, while the name, description and message come
 * from a local table kept in the same index order. Severity values and check groups map to fixed
 * display strings. CheckMessage alone accepts -1, and it answers that case before any index check.
 */
#include "validation/VnValidationRules.h"

#include "core/VnError.h"

#include <iterator>

namespace {

// Name, description and message of each rule in index order; a rule without
// a message of its own says its description.
struct TVnCheckTexts {
  const char *Name;
  const char *Description;
  const char *Message;
};

// Row i holds the texts of rule i, so inserting or moving a row shifts the texts of every later
// rule; for example, rule 5 is named "Invalid number of new lines." and reports its failure in
// terms of rows.
const TVnCheckTexts kTexts[] = {
    {"Missing translation.",
     "Translation is missing.",
     "Translation is missing."},
    {"Inconsistent C, Java, .NET format string.",
     "Native text and translation contain different (C, Java, .NET) format strings.",
     nullptr},
    {"Inconsistent VCL format string.",
     "Native text and translation contain different Delphi/C++Builder format strings.",
     nullptr},
    {"Invalid number of Vantria placeholders.",
     "Native text and translation contain different number of Vantria placeholders.",
     nullptr},
    {"Order of Vantria placeholders has changed.",
     "The order of Vantria placeholders is different in native text and translation.",
     nullptr},
    {"Invalid number of new lines.",
     "Native text and translation contain different number of new line characters.",
     "Native text and translation contain different number of rows."},
    {"Invalid number of white spaces.",
     "Native text and translation contain different number of white space characters.",
     "Native text and translation contain different number of whitespace characters."},
    {"Invalid number of tabs.",
     "Native text and translation contain different number of tab characters.",
     "Native text and translation contain different number of tabs."},
    {"Missing ellipsis (...).",
     "Native text ends with an ellipsis (...) but translation does not.",
     "An ellipsis is missing in translation."},
    {"Missing colon.",
     "Native text ends with a colon but translation does not.",
     "A colon is missing in translation."},
    {"Missing period.",
     "Native text ends with a period but translation does not.",
     "A period is missing in translation."},
    {"Period has been added.",
     "Translation ends with a period but native text does not.",
     "A period has been added to translation."},
    {"Colon has been added.",
     "Translation ends with a colon but native text does not.",
     "A colon has been added to translation."},
    {"Ellipsis has been added.",
     "Translation ends with an ellipsis (...) but native text does not.",
     "An ellipsis has been added to translation."},
    {"Invalid hotkey character in source.",
     "Hotkey symbol precedes an illegal character in native text.",
     nullptr},
    {"Invalid hotkey position in source.",
     "Hotkey position is invalid in native text.",
     nullptr},
    {"Invalid hotkey character in translation.",
     "Hotkey symbol precedes an illegal character in translation.",
     nullptr},
    {"Invalid hotkey position in translation.",
     "Hotkey position is invalid in translation.",
     nullptr},
    {"Validation of numbers.",
     "Native text and translation contain different numbers.",
     nullptr},
    {"Native language isn't defined for target.",
     "Native language is undefined in target settings.",
     nullptr},
    {"Symbols validation.",
     "Checks that user-defined symbols (texts) exist both in native text and translation.",
     "Native text contains user configured symbols but translation does not."},
    {"Missing hotkey in source.",
     "Translation contains a hotkey but native text does not.",
     nullptr},
    {"Missing hotkey in translation.",
     "Native text contains a hotkey but translation does not.",
     nullptr},
    {"Vantria placeholders mismatch.",
     "Native text and translation contain different placeholders.",
     nullptr},
    {"Codepage conversion validation.",
     "The codepage of native text differs from the codepage of the translation.",
     nullptr},
    {"Characters codepage validation.",
     "Translation contains a character that is illegal in the specified target codepage.",
     nullptr},
    {"Capitalization validation.",
     "Native text begins with a capital letter but translation does not, or vice versa.",
     nullptr},
    {"Target setting consistency.",
     "Native codepage is not the same in all targets.",
     "The codepage of native language differs from the codepage of first target."},
    {"Translation consistency.",
     "There are different translations for the same native text.",
     "has been translated in different ways in the project."},
    {"Native language consistency.",
     "Native language is not the same in all targets.",
     "The native language of the target differs from the native language of the project."},
    {"Dangling Vantria placeholders.",
     "One or more Vantria link placeholders are empty.",
     nullptr},
    {"Missing keyboard shortcut in translation.",
     "Native text contains a keyboard shortcut but translation does not.",
     nullptr},
    {"Eastern hotkey format.",
     "The hotkey format is wrong in the Far Eastern language translation.",
     "The hotkey is missing or misformatted in the Far Eastern language translation."},
    {"Filter mismatch.",
     "File Dialog filter is different in native text and translation.",
     nullptr},
    {"VCL formatstring internationalization.",
     "VCL (Delphi, C++Builder) formatstring does not contain indexes.",
     nullptr},
    {"Linefeed has been added.",
     "Translation ends with an linefeed but native text does not.",
     "A linefeed has been added to translation."},
    {"Missing linefeed.",
     "Native text ends with an linefeed but translation does not.",
     "A linefeed is missing in translation."},
};
// Stops the build when the table has more or fewer rows than VnValidationRuleCount; otherwise
// reads by rule index would be misaligned or would run past the array.
static_assert(std::size(kTexts) == VnValidationRuleCount, "texts for every validation rule");

const TVnCheckTexts &TextsOf(int index) {
  // The index goes through VnCheckValidationRuleIndex before kTexts is read, so CheckName,
  // CheckDescription and CheckMessage all handle an out-of-range index the same way.
  VnCheckValidationRuleIndex(index);
  return kTexts[index];
}

} // namespace

// These five accessors each read one field of the catalogue row for the index; VnRuleKey widens
// the Latin-1 name to a QString.
QString VnRuleKey(int index) { return QLatin1String(VnValidationRuleKey(index).Name); }

int DefaultSeverity(int index) { return VnValidationRuleKey(index).DefaultSeverity; }

TVnCheckGroup CheckGroup(int index) { return VnValidationRuleKey(index).Group; }

// The fixable flag decides whether fix mode may repair a translation when this rule fails.
bool IsFixable(int index) { return VnValidationRuleKey(index).Fixable; }

bool IsSettingsCheck(int index) { return VnValidationRuleKey(index).SettingsCheck; }

// Maps vsNone, vsNormal and vsFatal to their names; any other int, such as 3 or -1, leaves the
// switch and reaches the throw.
QString SeverityString(int severity) {
  switch (severity) {
  case vsNone:
    return QStringLiteral("None");
  case vsNormal:
    return QStringLiteral("Normal");
  case vsFatal:
    return QStringLiteral("Fatal");
  }
  throw EVnError(QStringLiteral("Invalid param in VnValidation.GetSeverityString"));
}

QString VnCheckGroupHeading(TVnCheckGroup group) {
  switch (group) {
  case TVnCheckGroup::Source:
    return QStringLiteral("Localization source validations");
  case TVnCheckGroup::Project:
    return QStringLiteral("Project-wide validations");
  case TVnCheckGroup::Target:
    return QStringLiteral("Target-specific validations");
  case TVnCheckGroup::Row:
    return QStringLiteral("Row validations");
  // Symbols gets no heading and falls through to the empty string, as does any value outside the
  // listed enumerators.
  case TVnCheckGroup::Symbols:
    break;
  }
  return {};
}

// The text is decoded from UTF-8 on every call; nothing is cached.
QString CheckName(int index) { return QString::fromUtf8(TextsOf(index).Name); }

QString CheckDescription(int index) { return QString::fromUtf8(TextsOf(index).Description); }

QString CheckMessage(int index) {
  // -1 is answered before TextsOf runs, so it never reaches the index check.
  if (index == -1)
    return QStringLiteral("No errors");
  const TVnCheckTexts &texts = TextsOf(index);
  // A null message falls back to the description; index 1 therefore reports its description about
  // C, Java and .NET format strings, while index 5 has its own message about rows.
  return QString::fromUtf8(texts.Message ? texts.Message : texts.Description);
}
