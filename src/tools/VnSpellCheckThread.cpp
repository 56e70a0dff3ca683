#include "tools/VnSpellCheckThread.h"

#include "tools/VnHunspell.h"

#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <utility>

TSpellCheckThread::TSpellCheckThread(const QStringList &folders, const QStringList &ownWords, QObject *parent)
    : QObject(parent), FOwnWords(ownWords), FFolders(folders), FWorker([this] { Run(); }) {}

TSpellCheckThread::~TSpellCheckThread() {
  {
    const std::lock_guard lock(FMutex);
    FStop = true;
    FRestart = true;
  }
  FWake.notify_all();
  FWorker.join();
}

quint64 TSpellCheckThread::AddEditor(TCallback callback) {
  const quint64 editor = FNextEditor++;
  FCallbacks[editor] = std::move(callback);
  FGenerations[editor] = 0;
  return editor;
}

void TSpellCheckThread::RemoveEditor(quint64 editor) {
  FCallbacks.erase(editor);
  FGenerations.erase(editor);
  const std::lock_guard lock(FMutex);
  std::erase_if(FJobs, [editor](const TJob &job) { return job.Editor == editor; });
  if (FCurrentEditor == editor)
    FRestart = true;
}

void TSpellCheckThread::Check(quint64 editor, const QString &language, const QString &text) {
  if (!FCallbacks.count(editor))
    return;
  const quint64 generation = ++FGenerations[editor];
  {
    const std::lock_guard lock(FMutex);
    std::erase_if(FJobs, [editor](const TJob &job) { return job.Editor == editor; });
    FJobs.push_back({editor, generation, language, text});
    if (FCurrentEditor == editor)
      FRestart = true;
  }
  FWake.notify_one();
}

bool TSpellCheckThread::IsRunning() const {
  const std::lock_guard lock(FMutex);
  return FCurrentEditor != 0 || !FJobs.empty();
}

void TSpellCheckThread::AddWord(const QString &word) {
  const std::lock_guard lock(FMutex);
  FOwnWords.append(word);
}

bool TSpellCheckThread::TakeJob(TJob &job, QStringList &ownWords) {
  std::unique_lock lock(FMutex);
  FCurrentEditor = 0;
  FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
  if (FStop)
    return false;
  job = std::move(FJobs.front());
  FJobs.pop_front();
  FCurrentEditor = job.Editor;
  FRestart = false; // under the lock: a newer text set after this is seen
  ownWords = FOwnWords;
  return true;
}

void TSpellCheckThread::Run() {
  // The engines live on this thread only; one per language met so far,
  // each with the user's words as far as it has been given them.
  struct TSpeller {
    std::unique_ptr<THunspell> Engine;
    qsizetype OwnWords = 0;
  };
  std::map<QString, TSpeller> spellers;
  TJob job;
  QStringList ownWords;
  while (TakeJob(job, ownWords)) {
    TSpeller &entry = spellers[job.Language];
    if (!entry.Engine) {
      entry.Engine = std::make_unique<THunspell>(FFolders);
      entry.Engine->SelectLanguage(job.Language);
    }
    if (entry.OwnWords < ownWords.size()) {
      entry.Engine->AddWords(ownWords.mid(entry.OwnWords));
      entry.OwnWords = ownWords.size();
    }
    THunspell *speller = entry.Engine.get();
    TVnSpellResult result;
    bool done = false;
    try {
      done = CheckJob(job, *speller, result);
    } catch (...) { // out of memory on a huge text: that text goes unchecked
      done = false;
    }
    if (done)
      Deliver(job.Editor, job.Generation, result);
  }
}

bool TSpellCheckThread::CheckJob(const TJob &job, THunspell &speller, TVnSpellResult &result) {
  result.HasDictionary = speller.HasEngine();
  if (!result.HasDictionary)
    return true;
  for (const TVnSpellWord &word : VnSpellableWords(job.Text)) {
    if (FRestart)
      return false;
    if (speller.IsMisspelled(word.Word))
      result.Misspelled.push_back(word);
  }
  return !FRestart;
}

void TSpellCheckThread::Deliver(quint64 editor, quint64 generation, const TVnSpellResult &result) {
  // Runs on this object's thread, where an editor removed meanwhile is
  // already gone from the callbacks, and a newer text has a newer generation.
  QMetaObject::invokeMethod(
      this,
      [this, editor, generation, result] {
        const auto callback = FCallbacks.find(editor);
        if (callback == FCallbacks.end() || FGenerations[editor] != generation)
          return;
        const TCallback call = callback->second; // the callback may remove its editor
        call(result);
      },
      Qt::QueuedConnection);
}
