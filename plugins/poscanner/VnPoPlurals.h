#pragma once

// How many plural forms a language has and which form a number takes: the
// "Plural-Forms" header of a catalog in that language.

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

/// The plural rule of a language: the number of forms and the C expression
/// that picks one for n.
struct TVnPoPluralForms {
  int Count = 2;
  const char *Expression = "(n != 1)";
};

/// The rule of a language code ("de", "pt_BR", "sr_RS.lat", "pt-BR"): the
/// whole code's, else its primary language's, else two forms (n != 1).
TVnPoPluralForms VnPoPluralFormsOf(QStringView code);
/// The header value of a rule: "nplurals=2; plural=(n != 1);".
std::string VnPoPluralFormsText(const TVnPoPluralForms &forms);
/// The number of forms a "Plural-Forms" value states; nothing when it states
/// none or one outside 1 to 32.
std::optional<int> VnPoPluralCount(std::string_view value);

/// A project language code as a catalog's "Language" header writes it:
/// "pt_BR" stays, "pt-BR" becomes "pt_BR", and a script after a point
/// becomes a modifier ("sr_RS.lat" becomes "sr_RS@latin").
std::string VnPoLanguageHeader(const QString &code);
/// True when a catalog's "Language" value and a project language code name
/// the same language (case, "-" and "_", and the script forms aside).
bool VnPoSameLanguage(std::string_view header, const QString &code);
