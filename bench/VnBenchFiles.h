#pragma once

// Files the benchmarks work on: one temporary folder for the whole run, and
// generated projects written into it once each, however many benchmarks of
// the run open them.

#include "VnProjectGenerator.h"

#include <QString>

/// The path of `name` in the run's temporary folder (removed at exit).
QString VnBenchFilePath(const QString &name);

/// The project file `name`, generated with `shape` the first time it is asked
/// for; later calls with the same name return it as written.
const QString &VnGeneratedProjectFile(const QString &name, const TVnGeneratedProjectShape &shape);
