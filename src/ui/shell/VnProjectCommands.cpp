#include "ui/shell/VnProjectCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/shell/VnDataModule.h"
#include "ui/widgets/VnBusyCursor.h"

#include "config/VnConfiguration.h"
#include "core/VnMessages.h"
#include "plugins/VnAssistedTranslation.h"
#include "plugins/VnImporterValidation.h"
#include "project/VnProjectIntegrity.h"
#include "project/VnV7Project.h"

#include <QString>

void VnRunIntegrityCheck(TVnDataModule &data) {
  QString report;
  // The repairs mark the project modified and notify the views themselves.
  data.Project().CheckIntegrity(report, VnIntegrityOptionsOf(data.Config().ProjectCheck()));
  VnMessageDlg(report, TVnMsgType::Information, TVnMsgButton::OK, hcIntegrityReport);
}

void VnRunImporterValidation(TVnDataModule &data, bool correct) {
  // The pane's checks wait while the run asks the same plug-ins.
  TVnPluginCallLock lock(data.AssistedTranslation());
  TVnBusyCursor busy;
  TVnImporterValidation validation(data.Project(), data.ImporterManager(), data.Reports());
  // The report reaches the log pane through the report manager's notice.
  validation.Run(correct);
}

void VnWireProjectCommands(TVnDataModule &data) {
  TVnCommandList &commands = data.Commands();
  commands.OnTriggered(QStringLiteral("aProjectCheck"), &data, [&data] { VnRunIntegrityCheck(data); });
  commands.OnTriggered(QStringLiteral("aProjectValidate"), &data,
                       [&data] { VnRunImporterValidation(data, false); });
  commands.OnTriggered(QStringLiteral("aProjectValidateCorrect"), &data,
                       [&data] { VnRunImporterValidation(data, true); });
}
