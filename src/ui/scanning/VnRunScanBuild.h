#pragma once

#include "plugins/VnScanBuildRun.h"

class QWidget;
class TVnDataModule;

/// Runs a scan or build of the project of `data` in the scan and build
/// window, shown modally, then what follows a build the user did not cancel:
/// the question whether to save the translations to memory, and, unless an
/// after-action was asked for or the user turned it off ("post_build"), the
/// post-build window for the current target and language.
void RunScanBuild(TVnDataModule &data, const TVnScanBuildOptions &options, QWidget *parent = nullptr);
