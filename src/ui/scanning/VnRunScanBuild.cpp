/*
 * Runs a scan or build in its modal window, then, for a finished build the user did not cancel,
 * asks about saving translations and may show the post-build window. The control form must be
 * destroyed before either follow-up, because its destructor ends the project update.
 */
#include "ui/scanning/VnRunScanBuild.h"

#include "ui/scanning/VnPostBuildForm.h"
#include "ui/scanning/VnScannerControlForm.h"
#include "ui/shell/VnDataModule.h"

#include "config/VnConfiguration.h"

namespace {

void ShowPostBuild(TVnDataModule &data, bool succeeded, QWidget *parent) {
  QString localized, run;
  TVnV7Project &project = data.Project();
  // If either name cannot be had, the localised name is emptied, so the post-build window disables
  // Run and Copy.
  if (!project.GetTranslatedFileName(1, localized) || !project.GetTranslatedFileName(2, run))
    localized.clear(); // no current target: nothing to offer
  TVnPostBuildForm form(data.Config().Dialogs(), succeeded, localized, run, parent);
  form.exec();
}

} // namespace

void RunScanBuild(TVnDataModule &data, const TVnScanBuildOptions &options, QWidget *parent) {
  bool built = false, succeeded = false;
  {
    // Gone before what follows: the project's views refresh when it ends.
    TVnScannerControlForm form(data, options, parent);
    // The form lives only in this block, so its destructor has run before the code below it.
    form.exec();
    built = form.BuildFinished();
    succeeded = !form.Run().Failed();
  }
  // A scan, a cancelled build or an unfinished run has no follow-up.
  if (!built)
    return;
  // The callback may be unset, so it is called only when present.
  if (data.AskSaveTranslationsToMemory)
    data.AskSaveTranslationsToMemory();
  // An after-action already chose what follows the build, so the post-build window is skipped.
  if (options.After == TVnAfterAction::None && data.Config().Dialogs().GetPostBuild())
    ShowPostBuild(data, succeeded, parent);
}
