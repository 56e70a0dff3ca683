#pragma once

// Spell checking of one editor's text in the background: the text goes to
// the program's one checking thread after every change, and the words it
// finds misspelt come back as wavy red underlines. The underlines are formats
// of the text's layout, not of the document: they never reach its text, its
// history or its modified flag.

#include "tools/VnWordSplitter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QTextEdit;
class THunspell;
class TSpellCheckThread;
struct TVnSpellResult;

/// The program's one spell-checking thread over its dictionary folders and
/// the user's own words; made on first use, ended with the application.
TSpellCheckThread &VnSpellChecker();

class TVnEditorSpelling : public QObject {
  Q_OBJECT
public:
  /// Checks `editor`'s text with `checker`, choosing among the dictionaries
  /// of `folders` (by default the program's); words added go to the list at
  /// `ownWordsFile`. Starts switched off.
  TVnEditorSpelling(QTextEdit &editor, TSpellCheckThread &checker, const QStringList &folders = {},
                    const QString &ownWordsFile = {});
  ~TVnEditorSpelling() override;

  /// Chooses the dictionary for a language code (a bare language completed
  /// with its first country, then tried alone); none when none fits.
  void SetLanguage(const QString &code);
  /// The dictionary chosen; empty for none.
  QString Language() const { return FLanguage; }
  void SetOn(bool on);
  bool On() const { return FOn; }
  bool HasDictionaries() const;
  /// Whether a check of the newest text is still to come back.
  bool IsRunning() const { return FPending; }

  /// The editor's text changed to `text` (its raw text): check it anew.
  void TextChanged(const QString &text);
  /// The words marked, in order (positions in the editor).
  const std::vector<TVnSpellWord> &Marks() const { return FMarks; }
  /// The marked word at editor position `position`, if any.
  std::optional<TVnSpellWord> MarkAt(int position) const;

  /// The dictionary's proposals for `word`, best first.
  QStringList Suggestions(const QString &word);
  /// Adds `word` to the user's own words: every dictionary accepts it from
  /// now on. Raises EVnError when the list cannot be written.
  void AddToDictionary(const QString &word);
  /// Puts the proposals for the marked word at `position` and "Add to
  /// dictionary" at the top of `menu`; nothing when no word is marked there.
  void AddMenuActions(QMenu &menu, int position);

signals:
  /// A check ended and its marks are shown.
  void Finished();

private:
  const QStringList &DictionaryNames() const;
  void Show(const TVnSpellResult &result);
  void ShowMarks();
  /// The document changed at `position`: marks after it move along, marks
  /// of the words changed go.
  void MoveMarks(int position, int removed, int added);
  void Replace(const TVnSpellWord &word, const QString &with);

  QTextEdit &FEditor; // the parent
  QPointer<TSpellCheckThread> FChecker;
  quint64 FId = 0;
  QStringList FFolders;
  QString FOwnWordsFile;
  mutable std::optional<QStringList> FNames; // the dictionaries' names, listed when first asked
  QString FLanguage;
  bool FOn = false;
  bool FPending = false;
  QString FText; // the text last handed over
  std::vector<TVnSpellWord> FMarks; // in text order
  class TMarkPainter;
  std::unique_ptr<TMarkPainter> FPainter;
  /// Proposals are asked on this thread, of an engine of its own.
  std::unique_ptr<THunspell> FSuggester;
  QString FSuggesterLanguage;
};
