#pragma once

// The one background worker that spell-checks the editors' texts, so that
// typing never waits for the dictionary.

#include "tools/VnWordSplitter.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class THunspell;

/// What one check found.
struct TVnSpellResult {
  std::vector<TVnSpellWord> Misspelled;
  /// False when no dictionary fits the language: nothing was checked.
  bool HasDictionary = false;
};

/// One worker thread for all editors. An editor registers a callback and
/// hands over its text after every change; the worker checks the newest text
/// of each editor in turn and abandons a check as soon as that editor's text
/// changes again. Results reach the callback on the thread that created this
/// object, and only while the editor is still registered and the result is
/// for its newest text: an editor removed (destroyed) while its text is being
/// checked is never called again. Every method is for the creating thread.
class TSpellCheckThread : public QObject {
public:
  using TCallback = std::function<void(const TVnSpellResult &)>;

  /// `folders` are the dictionary folders (by default the program's);
  /// `ownWords` the words every dictionary accepts (the user's list).
  explicit TSpellCheckThread(const QStringList &folders = {}, const QStringList &ownWords = {},
                             QObject *parent = nullptr);
  /// Abandons the check under way and waits for the worker to end.
  ~TSpellCheckThread() override;

  /// Registers an editor; answers the id it checks texts under.
  quint64 AddEditor(TCallback callback);
  /// Forgets an editor: its pending text is dropped, its check abandoned and
  /// its callback never called again.
  void RemoveEditor(quint64 editor);
  /// Checks `text` of `editor` in `language` (a code the dictionaries are
  /// selected by), replacing the editor's text waiting or under check.
  void Check(quint64 editor, const QString &language, const QString &text);
  /// Whether the worker has a text to check or is checking one.
  bool IsRunning() const;
  /// From now on every dictionary accepts `word`; texts checked before are
  /// not checked again by this.
  void AddWord(const QString &word);

private:
  struct TJob {
    quint64 Editor = 0;
    quint64 Generation = 0;
    QString Language;
    QString Text;
  };

  void Run();
  /// Waits for the next text; `ownWords` gets the user's words as they are now.
  bool TakeJob(TJob &job, QStringList &ownWords);
  bool CheckJob(const TJob &job, THunspell &speller, TVnSpellResult &result);
  void Deliver(quint64 editor, quint64 generation, const TVnSpellResult &result);

  // Main thread only.
  std::map<quint64, TCallback> FCallbacks;
  std::map<quint64, quint64> FGenerations; // the newest text handed over per editor
  quint64 FNextEditor = 1;

  // Shared with the worker under FMutex.
  mutable std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<TJob> FJobs; // at most one per editor
  QStringList FOwnWords;  // only grows; the worker's engines catch up before each job
  quint64 FCurrentEditor = 0; // the editor under check, 0 for none
  bool FStop = false;
  // Read by the worker between words: set when the text under check is
  // replaced or its editor removed.
  std::atomic<bool> FRestart = false;

  QStringList FFolders;
  std::thread FWorker; // started last, joined first
};
