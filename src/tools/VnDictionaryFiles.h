#pragma once

// Finding spelling dictionaries: ".aff"/".dic" pairs named after their
// language code ("en_US.aff", "en_US.dic").

#include <QString>
#include <QStringList>

/// The folders searched for dictionaries, the user's own first so that a
/// dictionary the user adds wins over a shipped or system one of the same
/// name: "dictionaries/" of the writable shared data folder, "dictionaries/"
/// of the shared application folder, then the system's hunspell folder.
QStringList VnDictionaryFolders();

/// The code page a dictionary's words are written in, from the "SET" line of
/// its ".aff" file (ISO 8859-1 when there is none); 0 when the file cannot be
/// read or names an encoding the program cannot convert to.
int VnDictionaryCodePage(const QString &affPath);

/// Whether the pair at `base` (the path without extension) can be loaded:
/// both files readable, the ".dic" file beginning with its word count and the
/// encoding one the program converts to.
bool VnIsUsableDictionary(const QString &base);

/// The base paths of the usable pairs in `folders`, folder by folder in the
/// given order and by name within each. Unusable pairs are skipped.
QStringList VnListDictionaries(const QStringList &folders);
