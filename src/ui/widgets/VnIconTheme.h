#pragma once

// The icons of commands come from the desktop's icon theme. Where the desktop
// names none (a bare X session, a virtual screen), the program picks one.

/// Makes sure an icon theme is in use: the desktop's when it set one, else
/// Breeze when it is installed, else Adwaita; Adwaita also stands in for
/// icons the theme in use lacks. Safe to call more than once.
void VnUseIconTheme();
