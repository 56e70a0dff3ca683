/*
 * Connects the batch translation and save-to-memory commands to the data module. BatchTranslate
 * runs one modal batch over the grid's visible rows, or over all project rows when no VisibleRows
 * callback is set. Saving goes through StoreInMemory; it needs a live translation memory and
 * afterwards reports the count, any problems and a failed log. Both paths first commit any edit in
 * progress through FinishEditing, and both hold a TVnPluginCallLock on the assisted translation
 * while they run.
 */
#include "ui/memory/VnMemoryCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/memory/VnBatchTranslateLiteForm.h"
#include "ui/shell/VnDataModule.h"
#include "ui/widgets/VnBusyCursor.h"

#include "core/VnMessages.h"
#include "plugins/VnAssistedTranslation.h"
#include "plugins/VnSaveToMemory.h"


namespace {

const char *const kSaveQuestion =
    "Do you want to save your translations in the built-in Translation Memory/Repository for reusing them in other "
    "projects?\r\nWe recommend that you save your translations in the Translation Memory/Repository so that you can "
    "reuse your translations across all your Vantria projects.";
const char *const kSaveProblems =
    "There were problems in storing translations in the Translation Memory.\r\nCheck the log for more information";

} // namespace

TVnMemoryCommands::TVnMemoryCommands(TVnDataModule &data) : QObject(&data), FData(data) {}

void TVnMemoryCommands::Wire() {
  TVnCommandList &commands = FData.Commands();
  commands.OnTriggered(QStringLiteral("aBatchTranslation"), this, [this] { BatchTranslate(); });
  commands.OnTriggered(QStringLiteral("aProjectSaveToTM"), this, [this] { SaveToMemory(false); });
  // The save started from the data module passes ask as true, so it asks first, unlike the menu
  // command.
  FData.AskSaveTranslationsToMemory = [this] { FData.Commands().Run([this] { SaveToMemory(true); }); };
}

void TVnMemoryCommands::BatchTranslate() {
  if (FData.FinishEditing)
    FData.FinishEditing();
  QList<int> rows;
  // Without a VisibleRows callback, every project row is translated in order, from 0 to RowCount -
  // 1.
  if (VisibleRows) {
    rows = VisibleRows();
  } else {
    for (int row = 0; row < FData.Project().RowCount(); ++row)
      rows.append(row);
  }
  {
    // The pane's checks wait while the batch asks the same plug-ins.
    TVnPluginCallLock lock(FData.AssistedTranslation());
    // The form starts the run once it is shown and closes by itself. The form and the lock both
    // end at this block's brace, before the grid is repainted.
    TVnBatchTranslateLiteForm form(FData, rows, FData.AssistedTranslation().SourceIndex(), Parent);
    form.exec();
  }
  if (RepaintGrid)
    RepaintGrid();
  FData.UpdateCommands();
}

void TVnMemoryCommands::SaveToMemory(bool ask) {
  // A negative live index means there is no memory to save into, so nothing is asked and nothing
  // is stored.
  if (FData.TMManager().LiveIndex() < 0)
    return;
  // Any answer other than Yes, Help included, cancels the save.
  if (ask && VnMessageDlg(QLatin1String(kSaveQuestion), TVnMsgType::Confirmation,
                          TVnMsgButton::Yes | TVnMsgButton::No | TVnMsgButton::Help,
                          hcSaveToMemoryQuestion) != TVnMsgButton::Yes)
    return;
  StoreInMemory(false);
}

void TVnMemoryCommands::SaveRemovedRowsToMemory() {
  if (FData.TMManager().LiveIndex() >= 0)
    StoreInMemory(true);
}

void TVnMemoryCommands::StoreInMemory(bool removedRows) {
  if (FData.FinishEditing)
    FData.FinishEditing();
  TVnSaveToMemoryResult result;
  try {
    TVnPluginCallLock lock(FData.AssistedTranslation());
    TVnBusyCursor busy;
    TVnSaveToMemory run(FData.Project(), FData.TMManager(), &FData.Progress());
    result = removedRows ? run.SaveRemovedRows() : run.SaveTranslations();
    FData.AssistedTranslation().ReopenMemory();
    FData.Progress().SetStatus(QStringLiteral("Ready"), 0);
  } catch (...) {
    FData.Progress().SetStatus(QStringLiteral("Ready"), 0);
    FData.NotifyTranslationSources();
    throw;
  }
  // A memory that cannot be opened again is off now: the switch says so.
  FData.NotifyTranslationSources();
  // Problems replace the count message with a warning. A failed log write is reported separately,
  // after either message.
  if (result.Problems)
    VnMessageDlg(QLatin1String(kSaveProblems), TVnMsgType::Warning);
  else
    VnMessageDlg(QStringLiteral("%1 translations have been saved").arg(result.Stored), TVnMsgType::Information,
                 TVnMsgButton::OK, hcTranslationsSaved);
  if (!result.ReportError.isEmpty())
    VnMessageDlg(QStringLiteral("The log of the saved translations could not be written: %1").arg(result.ReportError),
                 TVnMsgType::Warning);
}

#include "moc_VnMemoryCommands.cpp"
