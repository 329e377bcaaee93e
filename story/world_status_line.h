// The status line at the top of the paragraph screen and of most screens drawn
// over it: date, time, weather and area, and to its right the game's title
// between the two emblems, or the debug values while debug mode is on.
#pragma once

#include "platform/surface.h"

// Draws the status line. Changes no game state; overwrites LineBuffer,
// LineBuffer2, TextScratch and PicturePath. Leaves the text colour white and,
// with debug mode off, FontBody selected.
void DrawStatusLine(platform::Surface& dc);
