#pragma once

// Keyboard shortcuts as menus write them after a tab ("Open\tCtrl+O"): the
// shortcut checks must tell them from ordinary words. The key names are a
// table of our own, so that the validation library needs nothing beyond Qt Core.

#include <QStringView>

/// True when `text` is any number of modifiers ("Shift+", "Ctrl+", "Alt+",
/// "^") followed by one key name ("F1", "Enter", "Del", a letter, a digit, ...),
/// compared without regard to case.
bool VnIsKeyboardShortcut(QStringView text);
