// vantria clear: the clear commands of the Project menu over the view of all
// targets, saved with the old file kept as backup.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "project/VnClearRowStatus.h"
#include "project/VnV7Project.h"

#include <QTextStream>

#include <array>
#include <utility>

namespace {

const char *const kClearUsage = "clear FILE --new|--changed|--removed|--all";

constexpr std::array<std::pair<const char *, TVnClearCommand>, 4> kClearSwitches{{
    {"--new", TVnClearCommand::New},
    {"--changed", TVnClearCommand::Changed},
    {"--removed", TVnClearCommand::Removed},
    {"--all", TVnClearCommand::All},
}};

/// The one command the switches name; EVnUsage for none or several.
TVnClearCommand ClearCommandOf(const TVnCliArgs &parsed) {
  const std::pair<const char *, TVnClearCommand> *chosen = nullptr;
  for (const auto &entry : kClearSwitches) {
    if (!parsed.Has(QLatin1String(entry.first)))
      continue;
    if (chosen)
      throw EVnUsage(QStringLiteral("Give one of --new, --changed, --removed and --all, not %1 and %2.")
                         .arg(QLatin1String(chosen->first), QLatin1String(entry.first)));
    chosen = &entry;
  }
  if (!chosen)
    throw EVnUsage(QStringLiteral("Give what to clear: %1").arg(QLatin1String(kClearUsage)));
  return chosen->second;
}

} // namespace

int VnCliClear(const QStringList &args, QTextStream &out, QTextStream &err) {
  QStringList switches;
  for (const auto &entry : kClearSwitches)
    switches << QLatin1String(entry.first);
  const TVnCliArgs parsed(args, switches);
  const QStringList &positional = parsed.Expect(1, kClearUsage);
  const TVnClearCommand command = ClearCommandOf(parsed);
  TVnV7Project project;
  VnCliOpen(project, positional[0]);
  if (project.Targets().Count() > 0)
    project.Targets().SetItemIndex(-1); // every enabled target, as the window's all-targets view
  const TVnClearResult result = VnClearRowStatus(project, command);
  out << QStringLiteral("%1 row statuses cleared, %2 removed rows deleted\n")
             .arg(result.StatusesCleared)
             .arg(result.RowsRemoved);
  if (result.StatusesCleared + result.RowsRemoved == 0) {
    err << "Nothing to clear; the file is left as it was." << Qt::endl;
    return ecSuccess;
  }
  const QString backup = VnCliSaveWithBackup(project);
  err << "Saved; the previous file is kept as " << backup << Qt::endl;
  return ecSuccess;
}
