// The screen dispatcher: the common start of every paint, then the row of
// the current screen in the table of screens (ui/screen_table.h).
#pragma once

#include "platform/surface.h"

// Installs the rows of every subsystem in the game and the story's view under
// the party's item and spell screens (start-up, and tests that
// dispatch without starting the application). A subsystem joins the game by
// adding its row function here.
void InitScreenTable();

// Draws the screen of tit into the surface and performs its step: clears the
// frame, brings the party's figures up to date, then the screen's row. A
// screen without a row shows the cleared frame.
void DispatchScreen(platform::Surface& dc);

// Runs the click case of the current screen (ClickX and ClickY set,
// RepaintWanted 0). Screens without a click case change nothing.
void HandleScreenClick();
