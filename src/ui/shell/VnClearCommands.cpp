#include "ui/shell/VnClearCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/shell/VnDataModule.h"

#include "project/VnClearRowStatus.h"

#include <QAction>

#include <array>
#include <utility>

void VnWireClearCommands(TVnDataModule &data) {
  static constexpr std::array<std::pair<const char *, TVnClearCommand>, 4> kClearCommands{{
      {"aProjectClearNew", TVnClearCommand::New},
      {"aProjectClearChanged", TVnClearCommand::Changed},
      {"aProjectClearRemoved", TVnClearCommand::Removed},
      {"aProjectClearAll", TVnClearCommand::All},
  }};
  for (const auto &entry : kClearCommands) {
    const TVnClearCommand command = entry.second;
    // The one notification at the end refreshes the grid, the tree and the
    // command states; Modified tells the caption through OnChanged.
    data.Commands().OnTriggered(QLatin1String(entry.first), &data,
                                [&data, command] { VnClearRowStatus(data.Project(), command); });
  }
}
