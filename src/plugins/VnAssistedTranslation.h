#pragma once

// The assisted-translation pane's logic, without widgets: the language pair
// every importer and memory query uses, reconnecting the plug-ins when it
// changes, the machine-translation entry, and checking which translations
// exist for the focused row's text on one worker thread.
//
// Thread safety. Plug-in objects are never called from two threads at once:
// the worker holds the plug-in call lock (a recursive mutex) for each check,
// and every operation of this class that calls plug-ins or changes the
// managers' lists takes it too. Code outside this class that calls the
// importer or memory manager on the main thread (batch translation, saving to
// the memory, the importers dialog) holds a TVnPluginCallLock for as long as
// it does: it waits for a check in flight to end and keeps the worker out.

#include "plugins/VnTranslationCandidates.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class TVnConfiguration;
class TVnImporterManager;
class TVnTMManager;
class TVnV7Project;

/// One translation on offer for the pane's text.
struct TVnSuggestion {
  QString Translation;
  int Match = 0;  ///< similarity in percent
  QString Source; ///< the plug-in file that answered it
  bool operator==(const TVnSuggestion &) const = default;
};

/// What checking one text found; image index and hint are those of the
/// Translate command.
struct TVnTranslationCheck {
  quint64 Request = 0; ///< the request it answers (0: checked synchronously)
  QString Text;
  int ImageIndex = 0;  ///< 0 nothing, 1 the memory has some, 9 machine translation has some
  QString Hint;
  QList<TVnSuggestion> Suggestions; ///< the memory's first, then the importers' in their order
  QString Error;       ///< set when a plug-in failed; then nothing else was found
};

/// The hints of the Translate command.
QString VnNoTranslationsHint();
QString VnMemoryTranslationsHint();
QString VnMachineTranslationHint();

class TVnAssistedTranslation {
public:
  /// The managers (not owned) get this object's change callbacks, removed again on destruction.
  TVnAssistedTranslation(TVnV7Project &project, TVnConfiguration &config, TVnImporterManager &importers,
                         TVnTMManager &memories);
  /// Stops the worker; an answer still on its way is dropped.
  ~TVnAssistedTranslation();
  TVnAssistedTranslation(const TVnAssistedTranslation &) = delete;
  TVnAssistedTranslation &operator=(const TVnAssistedTranslation &) = delete;

  TVnImporterManager &Importers() { return FImporters; }
  TVnTMManager &Memories() { return FMemories; }

  // --- The language pair --------------------------------------------------
  /// Stores the source language and finds the source index; when no project
  /// language matches, the source becomes the current target's native
  /// language. The stored code goes to "importers_source_lang".
  void SetSourceLanguage(const QString &code);
  void SetTargetLanguage(const QString &code) { FTarget = code; }
  const QString &SourceLanguage() const { return FSource; }
  const QString &TargetLanguage() const { return FTarget; }
  /// The effective codes every query and Setup uses: the stored code, or its
  /// primary language code while "use_country_neutral" is on.
  QString SourceCode() const;
  QString TargetCode() const;
  /// -1: the source is not tied to a project language (or not set yet);
  /// 0 or more: the project language equal to the source; -11: none matched.
  int SourceIndex() const { return FSourceIndex; }

  // --- Reconnecting ---------------------------------------------------------
  /// Hands the pair to every configured importer, silently. An importer stays
  /// enabled only when its Setup answered exactly 0. A failing plug-in call
  /// is raised after the silent switch is reset.
  void ReconnectImporters();
  /// The memory half of reconnecting: when a memory is live and the project
  /// has a target, closes it, sets it up for the pair and opens it again.
  /// Answers whether a memory is live afterwards: one that cannot be set up
  /// or opened again is no longer live.
  bool ReconnectMemory() { return ReopenLive(0, true); }
  /// After storing translations: closes the live memory (mode 1), sets it up
  /// for the pair and opens it again. Same answer as ReconnectMemory.
  /// The caller must not hold a lock the worker waits for other than the
  /// plug-in call lock (it is recursive).
  bool ReopenMemory() { return ReopenLive(1, false); }
  /// ReconnectImporters (when importers are configured), then ReconnectMemory.
  void Reconnect();
  /// Enables or disables every configured importer in order.
  void SetAllConnected(bool connected);

  // --- The translation memory switch ---------------------------------------
  bool MemoryLive() const;
  /// Closes the live memory; none is live afterwards.
  void SwitchMemoryOff();
  /// Makes the first configured memory live, set up and opened for the
  /// current target's native language and the active language. False, with
  /// no memory live, when there is none or it cannot be set up or opened.
  bool SwitchMemoryOn();
  static QString MemorySwitchCaption(bool live);

  // --- Machine translation (importer entry 0) --------------------------------
  /// The ProgID of the machine-translation importer (tests use another).
  QString MachineTranslationProgId = QStringLiteral("MtWebImporter.Importer");
  /// Whether the network counts as reachable; replaceable for tests. Called
  /// on the worker thread too.
  std::function<bool()> NetworkAvailable;
  /// Entry 0 exists and is enabled.
  bool MachineTranslationOn() const;
  /// "Disable Machine Translation" while on, else "Enable Machine Translation".
  QString MachineTranslationCaption() const;
  /// Run when the machine-translation item is about to show: false (nothing
  /// else done) while the network is unreachable. Otherwise, with no importer
  /// configured, adds one for the machine-translation importer and sets it up
  /// silently with the pair; when its object cannot be created nothing is
  /// added and the answer is false too.
  bool PrepareMachineTranslation();
  /// Enables entry 0 when it is disabled, and the other way round.
  void ToggleMachineTranslation();

  // --- Translations -----------------------------------------------------------
  /// Checks `text` now, on the calling thread, taking the plug-in call lock:
  /// the memory first (its answer read by the plug-in's version); only when
  /// it has nothing and the network is reachable, every connected importer.
  /// Errors are caught into the result.
  TVnTranslationCheck CheckText(const QString &text);
  /// The best candidate the Translate command puts into the editor: the live
  /// memory's when it has any, else those of the connected importers when
  /// entry 0 is enabled. Raises EVnError when a plug-in fails.
  std::optional<TVnImporterCallbackData> BestTranslation(const QString &text);

  /// Asks the worker to check `text`. One request runs at a time; a newer one
  /// replaces one still waiting, and only the answer to the newest request
  /// reaches OnChecked, on the thread that owns this object.
  void RequestCheck(const QString &text);
  /// Drops the answers of every request made so far (no row is focused).
  void CancelChecks();
  /// Waits until the worker has nothing to do; false on time-out. For tests
  /// and for commands that want the newest answer.
  bool WaitIdle(int milliseconds);
  /// Receives the newest answer.
  std::function<void(const TVnTranslationCheck &check)> OnChecked;
  /// Run after the importers' or memory's state changed (reconnecting,
  /// switching, the managers' change events): the pane checks again and
  /// updates its captions.
  std::function<void()> OnSourcesChanged;

  /// The lock of every plug-in call (see the file comment).
  std::recursive_mutex &PluginCallMutex() { return FPluginCalls; }

private:
  bool ReopenLive(int closeMode, bool needsTarget);
  void SourcesChanged();
  void AddMemorySuggestions(TVnTranslationCheck &check, const QString &text);
  void AddImporterSuggestions(TVnTranslationCheck &check, const QString &text);
  void WorkerLoop();
  void Deliver(const TVnTranslationCheck &check);

  TVnV7Project &FProject;         // not owned
  TVnConfiguration &FConfig;      // not owned
  TVnImporterManager &FImporters; // not owned
  TVnTMManager &FMemories;        // not owned
  QString FSource;
  QString FTarget;
  int FSourceIndex = -1;

  std::recursive_mutex FPluginCalls;
  // The worker's queue: at most one waiting request.
  std::mutex FQueueMutex;
  std::condition_variable FQueueChanged;
  std::optional<std::pair<quint64, QString>> FWaiting;
  bool FBusy = false;
  bool FStopping = false;
  std::atomic<quint64> FLatest{0}; ///< the newest request; older answers are dropped
  QObject FReceiver;               ///< answers reach the owning thread through its queue
  std::thread FWorker;             // started on the first request
};

/// Holds the plug-in call lock of the assisted translation for its lifetime.
class TVnPluginCallLock {
public:
  explicit TVnPluginCallLock(TVnAssistedTranslation &assisted) : FLock(assisted.PluginCallMutex()) {}

private:
  std::unique_lock<std::recursive_mutex> FLock;
};
