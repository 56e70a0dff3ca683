/*
 * Wires the translation commands into the data module's command list and dialog table, and routes
 * each one to the assisted translation, the TM manager and the importer manager that the data
 * module owns. Translate checks its preconditions in order: first a source language, then a live
 * memory or machine translation. Only then does it read the focused row's native text through a
 * callback the window supplies, and write the result back through a second callback. Every command
 * that can change the translation sources ends with NotifyTranslationSources, so listeners refresh
 * whether or not a dialog was shown or accepted.
 */
#include "ui/shell/VnTranslateCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/commands/VnDialogCommands.h"
#include "ui/experts/VnImportersForm.h"
#include "ui/shell/VnDataModule.h"

#include "core/VnMessages.h"
#include "plugins/VnAssistedTranslation.h"
#include "plugins/VnImporterManager.h"
#include "plugins/VnLitePluginManager.h"

#include <QAction>

// The default dialog is built over Parent only when it runs, so a Parent set after construction
// still applies.
TVnTranslateCommands::TVnTranslateCommands(TVnDataModule &data) : QObject(&data), FData(data) {
  RunImportersDialog = [this] {
    TVnImportersForm form(FData.AssistedTranslation(), FData.Config(), Parent);
    form.exec();
  };
}

// Call once after construction, because the caption below needs the "aToolsSwitchTM" action to
// exist already.
void TVnTranslateCommands::Wire() {
  TVnCommandList &commands = FData.Commands();
  commands.OnTriggered(QStringLiteral("aProjectLiteTranslate"), this, [this] { Translate(); });
  commands.OnTriggered(QStringLiteral("aToolsSwitchTM"), this, [this] { SwitchMemory(); });
  FData.Dialogs().SetDialog(TVnDialogTag::Memories, this, [this] { SetUpMemory(); });
  FData.Dialogs().SetDialog(TVnDialogTag::Importers, this, [this] { ShowImporters(); });
  UpdateSwitchCaption();
}

void TVnTranslateCommands::Translate() {
  // This returns whatever the answer, so choosing OK opens the languages command, and the user
  // must run Translate again afterwards.
  if (FData.Project().GetCurrentTargetInfo().NativeLanguage.isEmpty()) {
    const TVnMsgButton answer = VnMessageDlg(
        QStringLiteral("To use Translation Memory you need to define the source language. Press OK to do it now or "
                       "select Project -> Edit target..., if you do it later."),
        TVnMsgType::Confirmation, TVnMsgButton::OK | TVnMsgButton::Cancel, hcTranslateNeedsSourceLanguage);
    if (answer == TVnMsgButton::OK)
      FData.Commands().Action(QStringLiteral("aProjectLang"))->trigger();
    return;
  }
  TVnAssistedTranslation &assisted = FData.AssistedTranslation();
  // With neither a memory nor the first importer to ask, the command could
  // only do nothing: the user is offered the set-up instead.
  if (!assisted.MemoryLive() && !assisted.MachineTranslationOn()) {
    const TVnMsgButton answer =
        VnMessageDlg(QStringLiteral("TMX Translation Memory has not been configured. Press OK to do it now or select "
                                    "Tools -> Translation Memories\u2026, if you do it later."),
                     TVnMsgType::Confirmation, TVnMsgButton::OK | TVnMsgButton::Cancel, hcTranslateNeedsMemory);
    if (answer == TVnMsgButton::OK)
      SetUpMemory();
    return;
  }
  // A missing callback counts the same as having no focused row: nothing happens.
  const std::optional<QString> native = FocusedNativeText ? FocusedNativeText() : std::nullopt;
  if (!native)
    return;
  // When no memory or importer offers anything, the editor is left as it was.
  const std::optional<TVnImporterCallbackData> best = assisted.BestTranslation(*native);
  if (best && PutTranslation)
    PutTranslation(best->Translation);
}

void TVnTranslateCommands::SetUpMemory() {
  {
    // The lock is held only until this block ends, so the notification below runs after it.
    TVnPluginCallLock lock(FData.AssistedTranslation());
    TVnLitePluginManager lite(FData.TMManager(), FData.ImporterManager());
    // SetupLive runs only when Create succeeds; a failed Create is silent, but listeners are still
    // notified.
    if (lite.Create())
      lite.SetupLive(FData.Project(), FData.Config());
  }
  FData.NotifyTranslationSources();
}

void TVnTranslateCommands::SwitchMemory() {
  TVnAssistedTranslation &assisted = FData.AssistedTranslation();
  // There are three cases: a live memory is turned off; with none live but at least one
  // configured, a switch-on is tried and an error is reported if it fails; with none configured,
  // the set-up is offered.
  if (assisted.MemoryLive()) {
    assisted.SwitchMemoryOff();
  } else if (FData.TMManager().ConfigCount() > 0) {
    if (!assisted.SwitchMemoryOn())
      VnMessageDlg(QStringLiteral("The Translation Memory could not be opened, so it stays disabled. Check its "
                                  "settings in Tools -> Translation Memories\u2026."),
                   TVnMsgType::Error);
  } else {
    SetUpMemory();
  }
  FData.NotifyTranslationSources();
}

void TVnTranslateCommands::ShowImporters() {
  if (RunImportersDialog)
    RunImportersDialog();
  // The sources are notified even when the dialog callback is unset.
  FData.NotifyTranslationSources();
}

void TVnTranslateCommands::UpdateSwitchCaption() {
  // A negative live index counts as no live memory.
  FData.Commands().Action(QStringLiteral("aToolsSwitchTM"))
      ->setText(TVnAssistedTranslation::MemorySwitchCaption(FData.TMManager().LiveIndex() >= 0));
}

#include "moc_VnTranslateCommands.cpp"
