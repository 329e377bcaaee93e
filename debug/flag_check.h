// The flag check page (screen 6): the story flags 1 to 490 with their
// values in 14 columns of 35 rows; a click on a cell flips its flag, the
// box "戻る" returns to the debug menu.
#pragma once

#include "platform/surface.h"

// Draws the back box, the title box and the grid; formats each text in
// TextScratch and leaves the red brush selected. Changes no game state.
void DrawFlagCheckPage(platform::Surface& dc);

// A click in the grid flips the flag under it (0 becomes 1, any other value
// 0); a click at x < 30, y < 20 returns to the debug menu.
void HandleFlagCheckClick();
