#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <span>
#include <string>
#include <vector>

/// A language generated projects can be translated into, with the code-page
/// table's name of its usual ANSI encoding.
struct TVnGeneratedLanguage {
  const char *Code;
  const char *Encoding;
};

/// The languages in the order the generator takes them: the first four are
/// the default, more come from the same list.
std::span<const TVnGeneratedLanguage> VnGeneratedLanguages();
/// The codes of the first `count` generated languages (all of them when
/// `count` exceeds the list).
QStringList VnGeneratedLanguageCodes(int count);
/// The output encoding a generated target stores for a language: its name
/// in the list, "UTF-8" for a code the list lacks.
QString VnGeneratedLanguageEncoding(const QString &code);

/// How much of a generated project is translated.
enum class TVnGeneratedTranslations {
  /// Every state a real project shows: missing, empty with a test text,
  /// every status; rows with every row status, some read-only.
  Varied,
  /// Every row translated in every language, with no status; no row is
  /// read-only or has a row status (the side a memory is filled from).
  Complete,
  /// The same plain rows without any translation (the side a memory fills).
  None,
};

/// The shape of a generated project.
struct TVnGeneratedProjectShape {
  int Targets = 10;
  int RowsPerTarget = 10000;
  QStringList Languages = VnGeneratedLanguageCodes(4);
  /// Row names grouped like a resource file's ("Dialog12.Panel3.IDS_..."),
  /// so that the project tree has groups to show; off: flat names.
  bool DottedContexts = false;
  TVnGeneratedTranslations Translations = TVnGeneratedTranslations::Varied;
};

/// One translation of a generated row.
struct TVnGeneratedTranslation {
  bool Present = false;    ///< false: the row has no translation in this language
  const char *Status = ""; ///< the translation status; empty for none
  std::string Text;        ///< the translation (UTF-8); empty when a test text stands in
  std::string Test;        ///< the test translation standing in for an empty one
};

/// One generated row, texts in UTF-8 as the program reads them (unescaped,
/// without the quotes the project file keeps them in).
struct TVnGeneratedRow {
  std::string Name;
  const char *Status = ""; ///< the row status; empty for none
  std::string Comment;
  int MaxChars = 0; ///< 0: no maximum length
  bool ReadOnly = false;
  std::string Native;
  std::vector<TVnGeneratedTranslation> Translations; ///< one per language of the shape, in its order
};

/// Makes the rows of a generated project in document order and hands each
/// to `visit` with the index of its target; the same shape always gives the
/// same rows. Native texts and translations are of varied length in Latin
/// with accents, Cyrillic and CJK script, with format specifiers, hotkeys and
/// line breaks (inside a text, never at its end); rows have comments,
/// maximum lengths, read-only marks, every row status and translation
/// status, and test translations standing in for missing ones.
void VnGenerateRows(const TVnGeneratedProjectShape &shape,
                    const std::function<void(int target, const TVnGeneratedRow &row)> &visit);

/// A project file in the house layout holding the rows of VnGenerateRows,
/// the same bytes for the same shape. Encodings are stored as code-page
/// table names: windows-1252 for the native texts, and each language's own.
QByteArray VnGenerateProject(const TVnGeneratedProjectShape &shape);
