#pragma once

// What the program answers when the validation of a build finds its first
// fatal issue (TVnV7Project::OnValidationQuery): go on with the native text
// of every failing translation, or stop and show the user the row to mend.

#include <functional>

/// Help context numbers of the two messages that stop a build.
enum TVnValidationQueryHelp {
  hcFatalIssueOnRow = 2026,
  hcFatalIssueInTarget = 2027,
};

/// The answer to a fatal issue of check `check` on row `row` of the current
/// view (-1 when the view does not show it). With `buildNativeIfFatal` (the
/// user's "Build with native text in case of fatal error") the answer is true
/// and nobody is troubled: the validation log names every translation that
/// gave way. Otherwise `showRow` (when set) focuses and selects the row in the
/// grid, answering whether the grid shows it; an error message names the
/// issue, on that row or, for a row that could not be shown, in the target's
/// configuration; and the answer is false, which stops the build.
bool VnAnswerValidationQuery(int check, int row, bool buildNativeIfFatal, const std::function<bool(int row)> &showRow);
