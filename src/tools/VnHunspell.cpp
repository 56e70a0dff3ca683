/*
 * Checks and corrects words against one Hunspell dictionary at a time, picked from the dictionary
 * base paths listed once at construction. SelectDictionary drops the loaded engine, finds the base
 * path whose file name matches, and reads the code page from its ".aff" file. It makes a code page
 * converter when that code page is not UTF-8, then builds the engine and adds the user's own words
 * again. Every word passes through EngineBytes before spell, suggest or add, and suggestions are
 * decoded back with the same converter.
 */
#include "tools/VnHunspell.h"

#include "tools/VnDictionaryFiles.h"
#include "tools/VnSpellLanguage.h"

#include "core/VnCodePageConversion.h"

#include <QFileInfo>

#include <hunspell.hxx>

#include <string>
#include <vector>
#include <utility>

namespace {

// A dictionary reporting this code page takes UTF-8 bytes directly, so no converter is made for
// it.
constexpr int kUtf8CodePage = 65001;
/// The engine refuses longer words; they are not looked up at all.
constexpr qsizetype kLongestWordBytes = 250;

} // namespace

// An empty list falls back to the program's dictionary folders; dictionaries added to disk later
// are not seen by this instance.
THunspell::THunspell(const QStringList &folders)
    : FDictionaries(VnListDictionaries(folders.isEmpty() ? VnDictionaryFolders() : folders)) {}

THunspell::~THunspell() = default;

void THunspell::Release() {
  FEngine.reset();
  FConverter.reset();
}

bool THunspell::SelectDictionary(const QString &code) {
  // Releasing first means every false return below leaves no dictionary loaded.
  Release();
  if (code.isEmpty())
    return false;
  // The first base path whose file name matches wins; for example, "en_us" matches ".../en_US".
  for (const QString &base : std::as_const(FDictionaries)) {
    if (QFileInfo(base).fileName().compare(code, Qt::CaseInsensitive) != 0)
      continue;
    // The files may have gone or changed since they were listed.
    if (!VnIsUsableDictionary(base))
      return false;
    const int codePage = VnDictionaryCodePage(base + QStringLiteral(".aff"));
    if (codePage != kUtf8CodePage) {
      FConverter = std::make_unique<TVnCodePageConverter>(codePage);
      // Without a working converter no engine is built, since words could not be handed to it.
      if (!FConverter->IsOpen()) {
        Release();
        return false;
      }
    }
    FEngine = std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                         QFile::encodeName(base + QStringLiteral(".dic")).constData());
    // Adding the own words again keeps the user's list in effect after switching dictionaries.
    for (const QString &word : std::as_const(FOwnWords))
      AddToEngine(word);
    return true;
  }
  return false;
}

// Candidates are tried in order; when none loads, each failed SelectDictionary has already left
// nothing loaded.
QString THunspell::SelectLanguage(const QString &code) {
  for (const QString &candidate : VnSpellCodeCandidates(code))
    if (SelectDictionary(candidate))
      return candidate;
  return {};
}

bool THunspell::EngineBytes(const QString &word, QByteArray &bytes) {
  if (!FConverter)
    bytes = word.toUtf8();
  else if (!FConverter->RoundTrips(word) || !FConverter->FromUnicode(word, bytes))
    return false;
  // For example, 126 two-byte UTF-8 letters make 252 bytes and are refused.
  return !bytes.isEmpty() && bytes.size() <= kLongestWordBytes;
}

bool THunspell::IsMisspelled(const QString &word) {
  if (!FEngine || word.isEmpty())
    return false;
  QByteArray bytes;
  // A word that cannot be handed over counts as misspelled, while an empty word or a missing
  // engine counts as correct.
  if (!EngineBytes(word, bytes))
    return true;
  return !FEngine->spell(std::string(bytes.constData(), size_t(bytes.size())));
}

QStringList THunspell::Suggest(const QString &word) {
  QStringList suggestions;
  QByteArray bytes;
  if (!FEngine || !EngineBytes(word, bytes))
    return suggestions;
  for (const std::string &suggestion : FEngine->suggest(std::string(bytes.constData(), size_t(bytes.size())))) {
    const QByteArray raw(suggestion.data(), qsizetype(suggestion.size()));
    suggestions.append(FConverter ? CodePageToWide(raw, FConverter->CodePage()) : QString::fromUtf8(raw));
  }
  return suggestions;
}

void THunspell::AddWords(const QStringList &words) {
  // The words are kept even when no engine is loaded, so the next SelectDictionary adds them;
  // duplicates are stored again.
  FOwnWords.append(words);
  for (const QString &word : words)
    AddToEngine(word);
}

void THunspell::AddToEngine(const QString &word) {
  QByteArray bytes;
  if (FEngine && EngineBytes(word, bytes))
    FEngine->add(std::string(bytes.constData(), size_t(bytes.size())));
}
