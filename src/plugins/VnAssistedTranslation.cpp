/*
 * Collects translation suggestions for a text: first from the live translation memory, and only
 * when that finds nothing, from the importer plug-ins, whose entry 0 is the machine translation.
 * It also sets memory and importers up for the language pair and switches them. The switching
 * methods take TVnPluginCallLock on this object, and most call SourcesChanged through
 * TNotifyOnExit when they end, even by an exception. RequestCheck hands texts to one lazily
 * started worker through a single waiting slot guarded by FQueueMutex. FLatest numbers the
 * requests, so an overtaken check is skipped or its result dropped.
 */
#include "plugins/VnAssistedTranslation.h"

#include "plugins/VnImporterManager.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"

#include "config/VnConfiguration.h"

#include "core/VnError.h"
#include "core/VnFileHelpers.h"
#include "core/VnLanguages.h"

#include "project/VnV7LanguageSection.h"
#include "project/VnV7Project.h"
#include "project/VnV7TargetSection.h"

#include "vantria/IGeneralImporter.h"

#include <QMetaObject>

#include <chrono>
#include <exception>

namespace {

/// Keeps an importer manager's silent switch on for a scope, and off again
/// however the scope ends.
class TSilentImporters {
public:
  explicit TSilentImporters(TVnImporterManager &importers) : FImporters(importers) { FImporters.SetSilent(true); }
  ~TSilentImporters() { FImporters.SetSilent(false); }
  TSilentImporters(const TSilentImporters &) = delete;
  TSilentImporters &operator=(const TSilentImporters &) = delete;

private:
  TVnImporterManager &FImporters;
};

/// Runs a notification when the scope ends, also by an exception: the
/// plug-ins' state may have changed either way.
class TNotifyOnExit {
public:
  explicit TNotifyOnExit(std::function<void()> notify) : FNotify(std::move(notify)) {}
  // A destructor is implicitly noexcept, so an exception from FNotify escaping here would
  // terminate the program.
  ~TNotifyOnExit() {
    try {
      FNotify();
    } catch (...) {
      // A view that cannot refresh must not replace the failure being raised.
    }
  }
  TNotifyOnExit(const TNotifyOnExit &) = delete;
  TNotifyOnExit &operator=(const TNotifyOnExit &) = delete;

private:
  std::function<void()> FNotify;
};

/// The candidates of one plug-in's answer, appended as suggestions of `source`.
int AppendSuggestions(QList<TVnSuggestion> &suggestions, const QString &answer, const QString &source) {
  // ParseTranslations calls the lambda once per candidate and leaves the count in data, which is
  // returned; callers treat more than zero as found. A parse failure is rethrown as the error
  // VnUnreadableTranslations builds from the whole answer.
  TVnImporterCallbackData data;
  try {
    TVnImporterManager::ParseTranslations(answer, data, [&](const TVnImporterCallbackData &one) {
      suggestions.append({one.Translation, one.Match, source});
    });
  } catch (const EVnError &) {
    throw VnUnreadableTranslations(answer);
  }
  return data.Count;
}

QString EffectiveCode(const QString &code, bool countryNeutral) {
  return countryNeutral ? PrimaryCodeOf(code) : code;
}

} // namespace

QString VnNoTranslationsHint() { return QStringLiteral("No translations found."); }
QString VnMemoryTranslationsHint() { return QStringLiteral("Translate using translation in the TMX Translation Memory."); }
QString VnMachineTranslationHint() { return QStringLiteral("Machine-translate the string."); }

// NetworkAvailable starts as IsNetworkAvailable and may be replaced or cleared. A null probe
// counts as online in both CheckText and PrepareMachineTranslation.
TVnAssistedTranslation::TVnAssistedTranslation(TVnV7Project &project, TVnConfiguration &config,
                                               TVnImporterManager &importers, TVnTMManager &memories)
    : NetworkAvailable(&IsNetworkAvailable), FProject(project), FConfig(config), FImporters(importers),
      FMemories(memories) {
  // The destructor clears both hooks, so a manager that outlives this object never calls into it.
  FImporters.OnChange = [this](TVnImporterManager &) { SourcesChanged(); };
  FMemories.OnChange = [this](TVnImporterManager &) { SourcesChanged(); };
}

// FStopping is set under the queue mutex so the worker's wait predicate cannot miss it. A check
// already running finishes, Deliver included, before join returns.
TVnAssistedTranslation::~TVnAssistedTranslation() {
  {
    std::lock_guard<std::mutex> lock(FQueueMutex);
    FStopping = true;
  }
  FQueueChanged.notify_all();
  if (FWorker.joinable())
    FWorker.join();
  FImporters.OnChange = nullptr;
  FMemories.OnChange = nullptr;
}

// --- The language pair ---------------------------------------------------------

void TVnAssistedTranslation::SetSourceLanguage(const QString &code) {
  FSource = code;
  TVnConfigTranslations &translations = FConfig.Translations();
  if (translations.GetOverrideProjectLangs()) {
    // With the project's languages overridden there is no index, and FSource stays as given, even
    // when empty.
    FSourceIndex = -1;
  } else {
    // -11 marks that no project language matched. The search compares against SourceCode, which
    // already reads the new FSource. For example, with neutral matching off, "de-AT" finds index 1
    // in ("en-US", "de-at"), because the comparison ignores case.
    FSourceIndex = -11;
    const bool neutral = translations.GetUseCountryNeutral();
    const QString wanted = SourceCode();
    const int languages = FProject.Languages().Count();
    for (int i = 0; !FSource.isEmpty() && i < languages; ++i) {
      if (EffectiveCode(FProject.GetLanguage(i), neutral).compare(wanted, Qt::CaseInsensitive) == 0) {
        FSourceIndex = i;
        break;
      }
    }
  }
  // An empty code never enters the search, so it falls back to the current target's native
  // language just as an unmatched code does. The configuration then records that fallback.
  if (FSourceIndex == -11)
    FSource = FProject.GetCurrentTargetInfo().NativeLanguage;
  translations.SetImportersSourceLang(FSource);
}

QString TVnAssistedTranslation::SourceCode() const {
  return EffectiveCode(FSource, FConfig.Translations().GetUseCountryNeutral());
}

QString TVnAssistedTranslation::TargetCode() const {
  return EffectiveCode(FTarget, FConfig.Translations().GetUseCountryNeutral());
}

// --- Reconnecting ----------------------------------------------------------------

void TVnAssistedTranslation::ReconnectImporters() {
  // The guards are destroyed in reverse order, so silence ends and the lock is released before
  // SourcesChanged runs. Entries that were off are set up but stay off. An exception from
  // SetupEntry leaves its entry off and skips the rest.
  TNotifyOnExit notify([this] { SourcesChanged(); });
  TVnPluginCallLock lock(*this);
  TSilentImporters silent(FImporters);
  const QString source = SourceCode();
  const QString target = TargetCode();
  for (int i = 0; i < FImporters.ConfigCount(); ++i) {
    TVnImporterConfig &entry = FImporters.Configs(i);
    if (!entry.HasObject())
      continue;
    const bool wasEnabled = entry.Enabled;
    // Disconnected first, so that a Setup that fails leaves it disconnected.
    if (wasEnabled)
      FImporters.SetEnabled(entry, false);
    const int result = FImporters.SetupEntry(entry, source, target);
    if (wasEnabled)
      FImporters.SetEnabled(entry, result == 0);
  }
}

// Returns true without touching the memory when a target is needed and the project has none.
// Otherwise the live entry is closed, set up with GetText(0) and the current pair, and opened only
// when Setup was not negative.
bool TVnAssistedTranslation::ReopenLive(int closeMode, bool needsTarget) {
  TNotifyOnExit notify([this] { SourcesChanged(); });
  TVnPluginCallLock lock(*this);
  const int live = FMemories.LiveIndex();
  if (live < 0)
    return false;
  if (needsTarget && FProject.Targets().Count() == 0)
    return true;
  TVnTMConfig &entry = FMemories.Configs(live);
  int result = -3;
  try {
    entry.Close(closeMode);
    result = entry.Setup(entry.GetText(0), SourceCode(), TargetCode(), true);
    if (result >= 0)
      result = entry.Open();
  } catch (...) {
    // Closed and not opened again: it is not live, whatever failed.
    FMemories.SetLiveIndex(-1);
    throw;
  }
  entry.LastResult = result;
  if (result < 0)
    FMemories.SetLiveIndex(-1);
  return result >= 0;
}

void TVnAssistedTranslation::Reconnect() {
  if (FImporters.ConfigCount() > 0)
    ReconnectImporters();
  ReconnectMemory();
}

void TVnAssistedTranslation::SetAllConnected(bool connected) {
  TNotifyOnExit notify([this] { SourcesChanged(); });
  TVnPluginCallLock lock(*this);
  // One importer that fails to connect does not keep the others out; the
  // first failure is raised at the end.
  std::exception_ptr failure;
  // Only EVnError is collected here. Any other exception leaves at once, and the remaining entries
  // are not switched.
  for (int i = 0; i < FImporters.ConfigCount(); ++i) {
    TVnImporterConfig &entry = FImporters.Configs(i);
    if (!entry.HasObject())
      continue;
    try {
      FImporters.SetEnabled(entry, connected);
    } catch (const EVnError &) {
      if (!failure)
        failure = std::current_exception();
    }
  }
  if (failure)
    std::rethrow_exception(failure);
}

// --- The translation memory switch --------------------------------------------

bool TVnAssistedTranslation::MemoryLive() const { return FMemories.LiveIndex() >= 0; }

QString TVnAssistedTranslation::MemorySwitchCaption(bool live) {
  return live ? QStringLiteral("Disable Translation Memory") : QStringLiteral("Enable Translation Memory");
}

void TVnAssistedTranslation::SwitchMemoryOff() {
  TNotifyOnExit notify([this] { SourcesChanged(); });
  TVnPluginCallLock lock(*this);
  const int live = FMemories.LiveIndex();
  if (live < 0)
    return;
  FMemories.SetLiveIndex(-1); // off, even when closing fails
  FMemories.Configs(live).Close(0);
}

bool TVnAssistedTranslation::SwitchMemoryOn() {
  TNotifyOnExit notify([this] { SourcesChanged(); });
  TVnPluginCallLock lock(*this);
  // Only entry 0 can be switched on. Its pair comes from the target's native language and the
  // active language, not from FSource and FTarget. An exception from Setup leaves the live index
  // as it was.
  if (FMemories.ConfigCount() == 0 || !FMemories.Configs(0).HasObject())
    return false;
  const bool neutral = FConfig.Translations().GetUseCountryNeutral();
  const QString source = EffectiveCode(FProject.GetCurrentTargetInfo().NativeLanguage, neutral);
  const QString target = EffectiveCode(FProject.GetActiveLanguage(), neutral);
  TVnTMConfig &entry = FMemories.Configs(0);
  int result = entry.Setup(entry.GetText(0), source, target, true);
  if (result >= 0) {
    try {
      result = entry.Open();
    } catch (const EVnError &) {
      result = -3; // a memory that fails to open is one that could not be opened
    }
  }
  entry.LastResult = result;
  // Live only once it is open: a memory that failed to open is off, and says so.
  FMemories.SetLiveIndex(result >= 0 ? 0 : -1);
  return result >= 0;
}

// --- Machine translation ---------------------------------------------------------

bool TVnAssistedTranslation::MachineTranslationOn() const {
  return FImporters.ConfigCount() > 0 && FImporters.Configs(0).Enabled;
}

QString TVnAssistedTranslation::MachineTranslationCaption() const {
  return MachineTranslationOn() ? QStringLiteral("Disable Machine Translation")
                                : QStringLiteral("Enable Machine Translation");
}

bool TVnAssistedTranslation::PrepareMachineTranslation() {
  // Returns false when offline, when the ProgID names no class, or when no object can be made. Any
  // existing entry counts as ready, so nothing is added twice. A new entry returns true even when
  // its setup fails.
  if (NetworkAvailable && !NetworkAvailable())
    return false;
  TVnPluginCallLock lock(*this);
  if (FImporters.ConfigCount() > 0)
    return true;
  CLSID clsid{};
  if (FAILED(VnCLSIDFromProgID(MachineTranslationProgId, &clsid)))
    return false;
  TVnComPtr<IGeneralImporter> importer;
  try {
    VnCreateInstance(clsid, IID_IGeneralImporter, importer.Receive());
  } catch (const EVnError &) {
    return false; // an entry without its object could never work: none is added
  }
  TVnImporterConfig &entry = FImporters.AddConfig();
  entry.ClassId = VnGuidText(clsid);
  entry.SetImporter(std::move(importer));
  // Set up with the pair at once: until the next language change it would
  // otherwise know no languages and answer nothing.
  TSilentImporters silent(FImporters);
  try {
    FImporters.SetupEntry(entry, SourceCode(), TargetCode());
  } catch (const EVnError &) {
    // It stays disconnected; connecting it tells the user what fails.
  }
  return true;
}

void TVnAssistedTranslation::ToggleMachineTranslation() {
  TNotifyOnExit notify([this] { SourcesChanged(); });
  TVnPluginCallLock lock(*this);
  if (FImporters.ConfigCount() == 0)
    return;
  TVnImporterConfig &entry = FImporters.Configs(0);
  if (entry.HasObject())
    FImporters.SetEnabled(entry, !entry.Enabled);
}

// --- Translations ------------------------------------------------------------------

void TVnAssistedTranslation::AddMemorySuggestions(TVnTranslationCheck &check, const QString &text) {
  const int live = FMemories.LiveIndex();
  // Nothing is asked unless a memory is live and all are enabled. Icon 1 and the memory hint are
  // set only when the answer held at least one candidate.
  if (live < 0 || !FMemories.AllEnabled())
    return;
  TVnTMConfig &memory = FMemories.Configs(live);
  if (AppendSuggestions(check.Suggestions, memory.LookupByVersion(text), memory.PluginName()) > 0) {
    check.ImageIndex = 1;
    check.Hint = VnMemoryTranslationsHint();
  }
}

void TVnAssistedTranslation::AddImporterSuggestions(TVnTranslationCheck &check, const QString &text) {
  if (!FImporters.AllEnabled())
    return;
  // Each enabled entry with an object is asked in turn and its candidates are appended. An
  // exception stops the loop, and CheckText then discards every suggestion.
  for (int i = 0; i < FImporters.ConfigCount(); ++i) {
    TVnImporterConfig &entry = FImporters.Configs(i);
    if (!entry.Enabled || !entry.HasObject())
      continue;
    const int found = AppendSuggestions(check.Suggestions, entry.Translate(text, QString()), entry.PluginName());
    // The command's icon speaks of machine translation: entry 0's answer.
    if (i == 0 && found > 0) {
      check.ImageIndex = 9;
      check.Hint = VnMachineTranslationHint();
    }
  }
}

TVnTranslationCheck TVnAssistedTranslation::CheckText(const QString &text) {
  TVnTranslationCheck check;
  check.Text = text;
  check.Hint = VnNoTranslationsHint();
  if (text.isEmpty())
    return check;
  TVnPluginCallLock lock(*this);
  try {
    AddMemorySuggestions(check, text);
    // Importers are asked only when the memory found nothing and the probe allows it.
    if (check.Suggestions.isEmpty() && (!NetworkAvailable || NetworkAvailable()))
      AddImporterSuggestions(check, text);
  } catch (const EVnError &e) {
    check.Error = e.Message();
  } catch (const std::exception &e) {
    check.Error = QString::fromLocal8Bit(e.what());
  }
  // A failure discards every suggestion gathered so far and resets icon and hint, so a partial
  // list never shows beside an error.
  if (!check.Error.isEmpty()) {
    check.Suggestions.clear();
    check.ImageIndex = 0;
    check.Hint = VnNoTranslationsHint();
  }
  return check;
}

std::optional<TVnImporterCallbackData> TVnAssistedTranslation::BestTranslation(const QString &text) {
  TVnPluginCallLock lock(*this);
  TVnCandidateList candidates;
  VnAddMemoryCandidates(candidates, FMemories, text);
  // Unlike CheckText, this ignores the network probe and catches nothing, so plug-in errors reach
  // the caller. A negative choice means no translation.
  if (candidates.isEmpty() && MachineTranslationOn())
    VnAddImporterCandidates(candidates, FImporters, text, QString());
  const int best = ChooseCandidate(candidates);
  if (best < 0)
    return std::nullopt;
  return candidates[best];
}

// --- The worker ----------------------------------------------------------------------

void TVnAssistedTranslation::RequestCheck(const QString &text) {
  // The slot holds one request. For example, with requests 5 and 6 in a row, 6 replaces 5 if 5
  // still waits; if the worker already took 5, its result is dropped because FLatest is 6.
  const quint64 request = ++FLatest;
  {
    std::lock_guard<std::mutex> lock(FQueueMutex);
    FWaiting = std::make_pair(request, text); // replaces a request still waiting
    if (!FWorker.joinable())
      FWorker = std::thread([this] { WorkerLoop(); });
  }
  FQueueChanged.notify_all();
}

void TVnAssistedTranslation::CancelChecks() {
  // Raising FLatest makes a running check deliver nothing, and clearing the slot drops one still
  // waiting.
  ++FLatest;
  std::lock_guard<std::mutex> lock(FQueueMutex);
  FWaiting.reset();
}

bool TVnAssistedTranslation::WaitIdle(int milliseconds) {
  std::unique_lock<std::mutex> lock(FQueueMutex);
  return FQueueChanged.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                [this] { return !FWaiting && !FBusy; });
}

void TVnAssistedTranslation::WorkerLoop() {
  for (;;) {
    std::pair<quint64, QString> job;
    {
      std::unique_lock<std::mutex> lock(FQueueMutex);
      FQueueChanged.wait(lock, [this] { return FStopping || FWaiting.has_value(); });
      if (FStopping)
        return;
      job = *FWaiting;
      FWaiting.reset();
      // FBusy is set in the same locked step that empties the slot, so WaitIdle never sees both an
      // empty slot and an idle worker while a job is in hand.
      FBusy = true;
    }
    // A request overtaken while it waited is not worth the plug-ins' time.
    if (job.first == FLatest.load()) {
      TVnTranslationCheck check = CheckText(job.second);
      check.Request = job.first;
      Deliver(check);
    }
    {
      std::lock_guard<std::mutex> lock(FQueueMutex);
      FBusy = false;
    }
    FQueueChanged.notify_all();
  }
}

void TVnAssistedTranslation::Deliver(const TVnTranslationCheck &check) {
  // Queued to the owner's thread; dropped there when a newer request was made
  // meanwhile (the row is no longer focused), and with the receiver when this
  // object ends first.
  QMetaObject::invokeMethod(
      &FReceiver,
      [this, check] {
        // The request number is checked again on the owner's thread, because a newer request may
        // come between the worker's check and this call.
        if (check.Request == FLatest.load() && OnChecked)
          OnChecked(check);
      },
      Qt::QueuedConnection);
}

void TVnAssistedTranslation::SourcesChanged() {
  if (OnSourcesChanged)
    OnSourcesChanged();
}
