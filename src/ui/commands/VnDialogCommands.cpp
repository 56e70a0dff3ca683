/*
 * Routes the ten dialog commands through one handler. The constructor connects each command name
 * to Show with its tag, features register a show function per tag through SetDialog, and Show runs
 * that function and then AfterDialog. DialogsChanged fires on each registration and each removal,
 * so availability can be recomputed from ReadyMask.
 */
#include "ui/commands/VnDialogCommands.h"

#include "ui/commands/VnCommandCatalogue.h"

#include "core/VnError.h"

#include <array>

namespace {

constexpr auto kDialogCommands = std::to_array<TVnDialogCommand>({
    {TVnDialogTag::Import, "aFileImport"},
    {TVnDialogTag::Export, "aFileExport"},
    {TVnDialogTag::Exchange, "aFileExchange"},
    {TVnDialogTag::Options, "aToolsOptions"},
    {TVnDialogTag::Importers, "aToolsImporters"},
    {TVnDialogTag::Memories, "aToolsTM"},
    {TVnDialogTag::Excludes, "aProjectExclude"},
    {TVnDialogTag::Filter, "aViewFilter"},
    {TVnDialogTag::Tips, "aHelpTip"},
    {TVnDialogTag::ProjectInfo, "aProjectInfo"},
});

} // namespace

std::span<const TVnDialogCommand> VnDialogCommands() { return kDialogCommands; }

TVnDialogCommands::TVnDialogCommands(TVnCommandList &commands, QObject *parent) : QObject(parent) {
  for (const TVnDialogCommand &command : kDialogCommands) {
    const int tag = int(command.Tag);
    commands.OnTriggered(QLatin1String(command.Command), this, [this, tag] { Show(tag); });
  }
}

void TVnDialogCommands::SetDialog(TVnDialogTag tag, QObject *context, std::function<void()> show) {
  const int key = int(tag);
  FDialogs.insert(key, {context, std::move(show)});
  // Only the registration this context made goes with it, not a later one.
  connect(context, &QObject::destroyed, this, [this, key, context] {
    // A newer SetDialog for the same tag replaces the entry; the context check stops the older
    // context's destruction from removing that replacement.
    if (FDialogs.value(key).Context == context && FDialogs.remove(key))
      emit DialogsChanged();
  });
  emit DialogsChanged();
}

unsigned TVnDialogCommands::ReadyMask() const {
  unsigned mask = 0;
  for (auto it = FDialogs.keyBegin(); it != FDialogs.keyEnd(); ++it)
    mask |= 1u << *it;
  return mask;
}

void TVnDialogCommands::Show(int tag) {
  VnAssert(tag >= int(TVnDialogTag::Import) && tag <= int(TVnDialogTag::ProjectInfo),
           "a dialog command with a tag outside 1 to 10");
  // Copied: the dialog may replace its own registration while it runs.
  const std::function<void()> show = FDialogs.value(tag).Show;
  if (!show)
    return;
  show();
  if (AfterDialog)
    AfterDialog();
}

#include "moc_VnDialogCommands.cpp"
