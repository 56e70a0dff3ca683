#pragma once

// The user's own words: accepted by every dictionary, kept in one plain file
// (UTF-8, a word per line) so that a word added once stays good in every
// language and survives updates of the dictionaries themselves.

#include <QString>
#include <QStringList>

/// "personal-words.txt" in "dictionaries/" of the writable shared data folder.
QString VnPersonalWordsFile();

/// The words of `path`, blank lines and surrounding blanks left out; none
/// when the file is missing or unreadable.
QStringList VnReadPersonalWords(const QString &path);

/// Adds `word` to the list at `path` (creating its folder), written whole
/// through a temporary file so that a failed write leaves the list as it was.
/// A word already there is not written twice. Raises EVnError when the list
/// cannot be written or the word is empty or spans lines.
void VnAddPersonalWord(const QString &path, const QString &word);
