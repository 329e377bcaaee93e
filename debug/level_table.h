// The level table page (screen 25), headed "lv max": for every level 1 to 32
// its experience value and, for member slots 1 to 4, the limits of the five
// growing stats at that level. Any click on it returns to the story.
#pragma once

#include "platform/surface.h"

// Draws the page in white; formats each number in TextScratch. Changes no
// game state.
void DrawLevelTable(platform::Surface& dc);

// A click anywhere returns to the paragraph screen.
void HandleLevelTableClick();
