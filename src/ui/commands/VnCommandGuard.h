#pragma once

// The edge where a command's failure stops: whatever a command raises is
// shown to the user and ends that command only, never the program.

#include <functional>

/// Runs one command of the user (a menu item, a key, a button, a dialog's
/// OK). An EVnError, any other exception or running out of memory is shown
/// in an error box and ends only this command; the project stays as the
/// command left it, open and modified. True when the command ran to its end.
bool VnRunCommand(const std::function<void()> &command);
