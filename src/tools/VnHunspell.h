#pragma once

// Spell checking of single words against one dictionary at a time.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class TVnCodePageConverter;

/// The dictionaries found on the machine and the one engine loaded from them.
/// Not for two threads at once: an editor's worker uses its own.
class THunspell {
public:
  /// Lists the usable dictionaries of `folders` (by default the program's
  /// dictionary folders); none is loaded yet.
  explicit THunspell(const QStringList &folders = {});
  ~THunspell();
  THunspell(const THunspell &) = delete;
  THunspell &operator=(const THunspell &) = delete;

  /// Loads the first dictionary named `code` (ignoring case), releasing the
  /// one loaded before; false, with none loaded, when there is no such
  /// dictionary or it cannot be loaded.
  bool SelectDictionary(const QString &code);
  /// Selects the dictionary for a language code, completing a bare language
  /// with its first country and falling back to the two-letter code; answers
  /// the name loaded, empty when none fits.
  QString SelectLanguage(const QString &code);
  /// How many usable dictionaries were found.
  int DictionaryCount() const { return int(FDictionaries.size()); }
  /// The base paths (without extension) of the dictionaries found.
  const QStringList &Dictionaries() const { return FDictionaries; }
  bool HasEngine() const { return FEngine != nullptr; }

  /// Whether the loaded dictionary rejects `word`. A word the dictionary's
  /// encoding cannot represent, or too long for the engine, is misspelled.
  /// Without a loaded dictionary nothing is misspelled.
  bool IsMisspelled(const QString &word);

  /// The loaded dictionary's proposals for a misspelt `word`, best first;
  /// none without a dictionary, for a word its encoding cannot represent or
  /// one too long for the engine.
  QStringList Suggest(const QString &word);

  /// Words every dictionary loaded from now on accepts, the loaded one too
  /// (the user's own list). A word the dictionary's encoding cannot
  /// represent stays misspelled in that dictionary.
  void AddWords(const QStringList &words);

private:
  void AddToEngine(const QString &word);
  void Release();
  /// `word` in the dictionary's encoding; false when it cannot be handed over.
  bool EngineBytes(const QString &word, QByteArray &bytes);

  QStringList FDictionaries;
  QStringList FOwnWords;
  std::unique_ptr<Hunspell> FEngine;                 // owned; null when none is loaded
  std::unique_ptr<TVnCodePageConverter> FConverter; // owned; null for UTF-8 dictionaries
};
