#pragma once

// How the languages of a memory's variants meet the languages asked for.
// Files write codes in many ways ("en_US", "en-us", "EN-US"); all are one
// language. A code without a country stands for every country of its
// language, in either direction.

#include <QString>
#include <QStringView>

/// The code in one form: "_" becomes "-", letters lower case, blanks trimmed.
QString VnTmxLanguageKey(QStringView code);
/// True when the variant's language serves a request for `requested`: the
/// same code in any spelling, or one of both is a bare language ("de") and the
/// other a country of it ("de-AT"). Countries never stand in for each other.
bool VnTmxLanguageMatches(QStringView requested, QStringView variant);
/// True when both codes are the same code in any spelling ("en_US", "en-US").
bool VnTmxSameLanguage(QStringView a, QStringView b);
/// The code as a memory file writes it: "_" becomes "-", case kept.
QString VnTmxLanguageForFile(QStringView code);
/// A code of a file as a project writes it: "-" becomes "_", case kept.
QString VnTmxLanguageForProject(QStringView code);
