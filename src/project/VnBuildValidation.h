#pragma once

// The check a target's translations pass before the target is built: every
// translation of the build document the scanner receives is judged by the
// Fatal validation checks. At the first fatal issue the host is asked
// (TVnV7Project::OnValidationQuery) whether to stop the build or to build the
// native text wherever a translation fails; in the second case each failing
// translation leaves the build document and is logged in a validation report.

#include "validation/VnValidationSettings.h"

#include <optional>

namespace pugi {
class xml_document;
} // namespace pugi

class TVnConfigValidation;
class TVnV7Project;

/// What the build's validation found.
struct TVnBuildValidationResult {
  /// No fatal issue stands in the way: the build may proceed.
  bool Passed = true;
  /// The host's answer when it was asked: true to build the native text of
  /// every failing translation. Empty when nothing failed, so nobody was asked.
  std::optional<bool> NativeIfFatal;
};

/// Validates the build document of target `target` (its root holds "options"
/// and "stringdata", texts in quotes as stored) with the Fatal checks of
/// `settings`, in a validation context of its own: the program's context
/// (TVnConfigTestValidations::Default()) serves the grid, which must not see
/// this run's language, encodings or fatal-only mode, not even while the
/// host's question lets events run.
///
/// The build document's rows are the target's string rows in order, less the
/// removed and read-only ones a build leaves out; each is found among the
/// target's rows by its name. Rows a validation exclude exempts
/// (TVnV7Project::IsRowValidated) are skipped. The host is told the row as
/// the current view numbers it.
/// Translations the host lets through as native text are removed from
/// `buildData`. The log of those is handed to the project's report sink as a
/// validation report (also when it is empty); without a sink nobody hears it.
TVnBuildValidationResult ValidateBuildData(TVnV7Project &project, int target, pugi::xml_document &buildData,
                                           const TVnValidationSettings &settings);

/// Keeps the host's answer in the validation settings ("native_if_fatal"),
/// when it was asked; a run that asked nobody leaves the stored answer alone.
void VnStoreNativeIfFatal(TVnConfigValidation &config, const TVnBuildValidationResult &result);
