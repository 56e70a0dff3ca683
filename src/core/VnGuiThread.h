#pragma once

/// Whether a dialog can be shown from here: a widget application exists and
/// this is its thread. Plug-ins ask before showing their own dialogs, since
/// the program may call them from the command-line tool or a worker thread.
bool VnCanShowDialog();
