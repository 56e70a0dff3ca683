#pragma once

#include <QString>
#include <QStringList>

/// The dictionary names to try for a language code, best first: a bare
/// language ("de") is completed with the first country the language table
/// lists for it ("de_DE") and then tried alone; a longer code is tried whole
/// and then as its first two letters. Empty for an empty code.
QStringList VnSpellCodeCandidates(const QString &code);
