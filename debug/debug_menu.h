// The debug menu (screen 38): the cheats that change the party, the world
// and the story position, the debug toggles, the digit rows of the jump and
// the grant, the rune rows that teach a spell or make every monster cast it,
// and the entries of the debug pages. Its actions run at once from the
// click; the paint only draws.
#pragma once

#include "platform/surface.h"

// Draws the menu below the status line (which the screen's paint draws
// first) from the current state. Formats its numbers in TextScratch, changes
// no game state and leaves the text colour pale green.
void DrawDebugMenu(platform::Surface& dc);

// A left-button release on the menu at (ClickX, ClickY): every region's test
// runs in turn (they do not overlap); the one hit carries out its action and
// asks for a repaint. A click in no region changes nothing.
void HandleDebugMenuClick();

// Screen 38: the status line, then the menu.
void PaintDebugMenu(platform::Surface& dc);
