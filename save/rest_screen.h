// The rest screen (screen 5), the party's camp: gold, rest, sleep, the save
// and load rows, the settings, the way back and the end, and the companions'
// battle orders. The same drawing lies under the confirmations.
#pragma once

#include "platform/surface.h"

// Draws the rest screen: names the rest track when the rest choice asked for
// it, rereads the slot captions (on screen 5 only), draws every row and the
// battle-order grid, and shows the pending notice once.
void DrawRestScreen(platform::Surface& dc);

// A left-button release on the rest screen at (ClickX, ClickY).
void HandleRestScreenClick();
