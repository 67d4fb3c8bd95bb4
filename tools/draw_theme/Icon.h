#pragma once

#include <QString>

#include "Palette.h"

namespace draw_theme {

// Draws the desktop program's icon into `folder` (tablesmith.png and tablesmith.svg, 256 x 256,
// and tablesmith.ico for Windows, 16 to 256 pixels):
// a table with a header row in the palette's accent, and a wand whose star sits on it. Reports
// a failure on the error output and returns false.
bool WriteIcons(const QString& folder, const Palette& palette);

}  // namespace draw_theme
