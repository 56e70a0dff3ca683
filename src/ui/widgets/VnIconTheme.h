#pragma once

// The icons of commands come from the desktop's icon theme. Where the desktop
// names none (a bare X session, a virtual screen), the program picks one.

/// Makes sure an icon theme is in use: the desktop's when it set one, else
/// Breeze (its dark variant on a dark palette) when it is installed, else
/// Adwaita; Adwaita also stands in for icons the theme in use lacks. Call it
/// once the palette is set; calling it again follows a changed palette.
void VnUseIconTheme();
