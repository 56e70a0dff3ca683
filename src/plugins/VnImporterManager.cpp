/*
 * Wraps importer and translation-memory plug-in objects as configured entries and keeps them in a
 * list whose order is their priority. An entry creates its object from its class text, then looks
 * up the library serving that class to name itself in messages. A memory also reads that library's
 * file version. Entry operations pass each call through VnCheckPluginCall, so a failing call
 * raises an error naming the plug-in, and integer results that cannot be read become -3. The
 * manager connects entries and asks every connected one in order, handing each parsed candidate to
 * a callback with a running count. The memory manager keeps a live index that follows its entry
 * through deletes and moves.
 */
#include "plugins/VnImporterManager.h"

#include "com/VnClassRegistry.h"
#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "com/VnPluginRules.h"

#include "core/VnError.h"

#include "vantria/IGeneralImporter.h"
#include "vantria/IGeneralTM.h"

#include <QFileInfo>

namespace {

// What a result variant holds when the plug-in wrote nothing readable: a
// failure, so that silence is never taken for success.
constexpr int kUnreadableResult = -3;

// Both CreateObject methods come through here, so a class text that does not parse fails before
// any instantiation is tried, with an EVnError quoting the text.
GUID ClassOf(const QString &classId) {
  const std::optional<GUID> clsid = VnGuidFromText(classId);
  if (!clsid)
    throw EVnError(QStringLiteral("\"%1\" is not a class identifier.").arg(classId));
  return *clsid;
}

// Importers and memories share Setup and GetText, with the same parameters.
// Their texts cross as UTF-16 whatever the plug-in's version.
template <typename TPlugin>
int CallSetup(TPlugin *plugin, const QString &name, const QString &configuration, const QString &source,
              const QString &target, bool silent) {
  // Checked before the call because an entry can exist before CreateObject or
  // SetImporter/SetMemory has given it an object.
  VnAssert(plugin, "configured entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(plugin->Setup(VnMakeBstr(configuration).Get(), VnMakeBstr(source).Get(),
                                  VnMakeBstr(target).Get(), silent ? 1 : 0, result.Receive()),
                    name, "Setup");
  // A variant that holds nothing readable as an integer yields kUnreadableResult (-3), which
  // callers treat as a failure code.
  return VnVariantInt(result.Value(), kUnreadableResult);
}

template <typename TPlugin> QString CallGetText(TPlugin *plugin, const QString &name, int code) {
  VnAssert(plugin, "configured entry without a plug-in object");
  TVnVariant text;
  VnCheckPluginCall(plugin->GetText(code, text.Receive()), name, "GetText");
  return VnVariantText(text.Value());
}

// A plug-in that cannot tell its version has none, and counts as current.
QString VersionOf(const QString &library) {
  // No library means no version to read, and a read that raises EVnError is treated the same way.
  // The empty version then makes LookupByVersion decode as UTF-16.
  if (library.isEmpty())
    return {};
  try {
    return VnGetFileVersion(library);
  } catch (const EVnError &) {
    return {};
  }
}

} // namespace

// --- TVnImporterConfig ---------------------------------------------------------

void TVnImporterConfig::CreateObject() {
  TVnComPtr<IGeneralImporter> importer;
  VnCreateInstance(ClassOf(ClassId), IID_IGeneralImporter, importer.Receive());
  SetImporter(std::move(importer));
}

void TVnImporterConfig::SetImporter(TVnComPtr<IGeneralImporter> importer) {
  FImporter = std::move(importer);
  ReadPluginFacts();
}

void TVnImporterConfig::ReadPluginFacts() {
  // Both facts are reset first, so a lookup that fails on a new object cannot leave the previous
  // object's library or name behind. The name falls back to the class text.
  FLibrary.clear();
  FName = ClassId;
  try {
    const std::optional<GUID> clsid = VnGuidFromText(ClassId);
    // A class text that is not a GUID skips the registry and leaves the library empty.
    FLibrary = clsid ? TVnClassRegistry().LibraryOf(*clsid) : QString();
  } catch (const EVnError &) {
    // An unreadable class registry leaves the entry known by its class.
  }
  if (!FLibrary.isEmpty())
    FName = QFileInfo(FLibrary).fileName();
}

int TVnImporterConfig::Setup(const QString &configuration, const QString &source, const QString &target,
                             bool silent) {
  return CallSetup(FImporter.Get(), PluginName(), configuration, source, target, silent);
}

QString TVnImporterConfig::GetText(int code) {
  return CallGetText(FImporter.Get(), PluginName(), code);
}

QString TVnImporterConfig::Translate(const QString &text, const QString &context) {
  VnAssert(HasObject(), "importer entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FImporter->Translate(VnMakeBstr(text).Get(), VnMakeBstr(context).Get(), result.Receive()),
                    PluginName(), "Translate");
  return VnVariantText(result.Value());
}

int TVnImporterConfig::Enable() {
  VnAssert(HasObject(), "importer entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FImporter->Enable(result.Receive()), PluginName(), "Enable");
  return VnVariantInt(result.Value(), kUnreadableResult);
}

void TVnImporterConfig::Disable() {
  VnAssert(HasObject(), "importer entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FImporter->Disable(result.Receive()), PluginName(), "Disable");
}

// --- TVnTMConfig ---------------------------------------------------------------

void TVnTMConfig::CreateObject() {
  TVnComPtr<IGeneralTM> memory;
  VnCreateInstance(ClassOf(ClassId), IID_IGeneralTM, memory.Receive());
  SetMemory(std::move(memory));
}

void TVnTMConfig::SetMemory(TVnComPtr<IGeneralTM> memory) {
  FMemory = std::move(memory);
  ReadPluginFacts();
  // This must follow ReadPluginFacts, because the version is read from the FLibrary it has just
  // set.
  FVersion = VersionOf(FLibrary);
}

int TVnTMConfig::Setup(const QString &configuration, const QString &source, const QString &target, bool silent) {
  return CallSetup(FMemory.Get(), PluginName(), configuration, source, target, silent);
}

QString TVnTMConfig::GetText(int code) {
  return CallGetText(FMemory.Get(), PluginName(), code);
}

// The context is dropped because the memory's Lookup takes only the text.
QString TVnTMConfig::Translate(const QString &text, const QString &) { return Lookup(text); }

QString TVnTMConfig::Lookup(const QString &text) { return LookupAnswer(text, false); }

QString TVnTMConfig::LookupByVersion(const QString &text) { return LookupAnswer(text, true); }

QString TVnTMConfig::LookupAnswer(const QString &text, bool readByVersion) {
  VnAssert(HasObject(), "memory entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FMemory->Lookup(VnMakeBstr(text).Get(), result.Receive()), PluginName(), "Lookup");
  // Only the by-version path lets FVersion choose the decoding; a plain Lookup always reads
  // UTF-16.
  return readByVersion ? VnVariantTextByVersion(result.Value(), FVersion) : VnVariantText(result.Value());
}

int TVnTMConfig::Open() {
  VnAssert(HasObject(), "memory entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FMemory->Open(result.Receive()), PluginName(), "Open");
  return VnVariantInt(result.Value(), kUnreadableResult);
}

int TVnTMConfig::Store(const QString &native, const QString &translation, const QString &source,
                       const QString &target) {
  VnAssert(HasObject(), "memory entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FMemory->Store(VnMakeBstr(native).Get(), VnMakeBstr(translation).Get(), VnMakeBstr(source).Get(),
                                   VnMakeBstr(target).Get(), result.Receive()),
                    PluginName(), "Store");
  return VnVariantInt(result.Value(), kUnreadableResult);
}

void TVnTMConfig::Close(int mode) {
  VnAssert(HasObject(), "memory entry without a plug-in object");
  TVnVariant result;
  VnCheckPluginCall(FMemory->Close(mode, result.Receive()), PluginName(), "Close");
}

// --- TVnImporterManager --------------------------------------------------------

std::unique_ptr<TVnImporterConfig> TVnImporterManager::NewConfig() {
  return std::make_unique<TVnImporterConfig>(*this);
}

TVnImporterConfig &TVnImporterManager::AddConfig() {
  FConfigs.push_back(NewConfig());
  return *FConfigs.back();
}

TVnImporterConfig &TVnImporterManager::Configs(int index) const {
  VnAssert(index >= 0 && index < ConfigCount(), "configured entry index out of range");
  return *FConfigs[std::size_t(index)];
}

void TVnImporterManager::DeleteConfig(int index) {
  VnAssert(index >= 0 && index < ConfigCount(), "configured entry index out of range");
  FConfigs.erase(FConfigs.begin() + index);
}

void TVnImporterManager::MoveConfig(int from, int to) {
  VnAssert(from >= 0 && from < ConfigCount() && to >= 0 && to < ConfigCount(), "configured entry index out of range");
  // The entry is taken out before insertion, so `to` counts positions in the list after removal.
  // For [A,B,C], moving 0 to 2 erases to [B,C] and then inserts to give [B,C,A], with A at index
  // 2.
  auto entry = std::move(FConfigs[std::size_t(from)]);
  FConfigs.erase(FConfigs.begin() + from);
  FConfigs.insert(FConfigs.begin() + to, std::move(entry));
}

void TVnImporterManager::SetAllEnabled(bool enabled) {
  // Turning the switch off does not notify; turning it on raises OnChange even when it was already
  // on.
  FAllEnabled = enabled;
  if (enabled && OnChange)
    OnChange(*this);
}

void TVnImporterManager::SetEnabled(TVnImporterConfig &entry, bool enable) {
  // The flag is set before the plug-in is called, and disabling calls Disable whatever the
  // previous state was.
  entry.Enabled = enable;
  if (!enable) {
    entry.Disable();
    return;
  }
  int result = kUnreadableResult;
  try {
    // If Enable throws, the handler clears Enabled, calls Disable, swallows any failure from
    // Disable, and rethrows the original exception.
    result = entry.Enable();
  } catch (...) {
    // A failing Enable is a failed connection, never a successful one.
    entry.Enabled = false;
    try {
      entry.Disable();
    } catch (...) {
      // The failure of Enable is the one worth reporting.
    }
    throw;
  }
  // Only 0 and -4 keep the entry connected. A result of 1, or -3 for an unreadable variant,
  // disconnects it and calls Disable.
  entry.Enabled = result == 0 || result == -4;
  if (!entry.Enabled)
    entry.Disable();
}

int TVnImporterManager::SetupEntry(TVnImporterConfig &entry, const QString &source, const QString &target) {
  // Code 0 of GetText is the plug-in's own configuration string, which is passed back into Setup
  // together with the manager's silent switch.
  return entry.Setup(entry.GetText(0), source, target, FSilent);
}

namespace {

void Deliver(const QList<TVnTranslationCandidate> &candidates, TVnImporterCallbackData &data,
             const TVnTranslationCallback &callback) {
  for (const TVnTranslationCandidate &candidate : candidates) {
    // Count is never reset here, so it keeps growing across every call that shares the same data.
    // Translation, Match and both comments are overwritten for each candidate.
    ++data.Count;
    data.Translation = candidate.Text;
    data.Match = candidate.Match;
    data.Comment = candidate.Comment;
    data.RowComment = candidate.RowComment;
    if (callback)
      callback(data);
  }
}

} // namespace

EVnError VnUnreadableTranslations(const QString &answer) {
  // The raw answer is embedded as is, so the user sees exactly what the memory returned.
  return EVnError(QStringLiteral("Vantria failed to process translations returned by Translation Memory. Please "
                                 "reconfigure or disable it if you keep getting this error.\r\nTM returned the "
                                 "following data: \"%1\"")
                      .arg(answer));
}

void TVnImporterManager::QueryTranslations(const QString &text, const QString &context,
                                           const TVnTranslationCallback &callback) {
  // While the switch is off, no plug-in is called at all.
  if (!FAllEnabled)
    return;
  // One data record serves all entries, so Count numbers candidates across the whole query rather
  // than per entry. Two answers from the first entry and one from the second give counts 1, 2 and
  // 3.
  TVnImporterCallbackData data;
  for (const auto &entry : FConfigs) {
    if (!entry->Enabled)
      continue;
    // This call is outside the try block, so a failing Translate keeps its own error naming the
    // plug-in. Only parse failures become the quoting error below.
    const QString answer = entry->Translate(text, context);
    QList<TVnTranslationCandidate> candidates;
    try {
      candidates = VnParseTranslations(answer, entry->PluginName());
    } catch (const EVnError &) {
      throw VnUnreadableTranslations(answer);
    }
    // Outside the try: a consumer's own failure is not the plug-in's.
    Deliver(candidates, data, callback);
  }
}

void TVnImporterManager::ParseTranslations(const QString &document, TVnImporterCallbackData &data,
                                           const TVnTranslationCallback &callback) {
  // A fixed label stands in the place where the plug-in name would go for parse messages.
  Deliver(VnParseTranslations(document, QStringLiteral("translations")), data, callback);
}

// --- TVnTMManager --------------------------------------------------------------

std::unique_ptr<TVnImporterConfig> TVnTMManager::NewConfig() {
  return std::make_unique<TVnTMConfig>(*this);
}

TVnTMConfig &TVnTMManager::AddConfig() {
  // The downcast holds because the overriding NewConfig creates only TVnTMConfig entries.
  return static_cast<TVnTMConfig &>(TVnImporterManager::AddConfig());
}

TVnTMConfig &TVnTMManager::Configs(int index) const {
  return static_cast<TVnTMConfig &>(TVnImporterManager::Configs(index));
}

void TVnTMManager::DeleteConfig(int index) {
  TVnImporterManager::DeleteConfig(index);
  // An entry deleted before the live one shifts it down. With live index 3, deleting index 1
  // leaves live index 2.
  if (index == FLiveIndex)
    FLiveIndex = -1;
  else if (index < FLiveIndex)
    --FLiveIndex;
}

void TVnTMManager::MoveConfig(int from, int to) {
  TVnImporterManager::MoveConfig(from, to);
  // Entries lying between the two positions shift by one. With live index 2, moving 0 to 3 gives
  // live index 1, and moving 4 to 1 gives live index 3.
  if (FLiveIndex == from)
    FLiveIndex = to;
  else if (from < FLiveIndex && FLiveIndex <= to)
    --FLiveIndex;
  else if (to <= FLiveIndex && FLiveIndex < from)
    ++FLiveIndex;
}

void TVnTMManager::SetLiveIndex(int index) {
  // -1 is accepted and means that no memory is live.
  VnAssert(index >= -1 && index < ConfigCount(), "live memory index out of range");
  FLiveIndex = index;
}

IGeneralTM *TVnTMManager::LiveMemory() const {
  return FLiveIndex >= 0 ? Configs(FLiveIndex).Memory() : nullptr;
}

void TVnTMManager::AttachMemory(TVnTMConfig &entry, TVnComPtr<IGeneralTM> memory) {
  entry.SetMemory(std::move(memory));
  // The pointer is borrowed from the entry, which holds the object for as long as the inquiries
  // run.
  IGeneralTM *tm = entry.Memory();
  // The answers only say what the memory can do. An answer left empty counts
  // as -1, the value the question starts from; a memory that cannot answer
  // simply cannot store.
  const auto answered = [](auto call) {
    // An inquiry counts as answered only if the call succeeded, the variant is not empty, and its
    // integer is 0 or more. A result of 0 gives true, while -1, an unreadable value, or any
    // exception gives false.
    try {
      TVnVariant result;
      return SUCCEEDED(call(result.Receive())) && result.Value().vt != VT_EMPTY &&
             VnVariantInt(result.Value(), -1) >= 0;
    } catch (...) {
      return false;
    }
  };
  // Null strings stand for the four empty texts, so this asks whether Store works without storing
  // any real translation.
  entry.CanStore = answered([&](VARIANT *r) { return tm->Store(nullptr, nullptr, nullptr, nullptr, r); });
  entry.InquiredA = answered([&](VARIANT *r) { return tm->InquireA(0, r); });
  entry.InquiredB = answered([&](VARIANT *r) { return tm->InquireB(nullptr, nullptr, nullptr, nullptr, r); });
}
