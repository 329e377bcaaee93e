// The screen dispatcher: the paint of every screen and the click case of
// every screen, chosen by tit.
#pragma once

#include "platform/surface.h"

// Draws the screen of tit into the surface and performs its step: clears the
// frame, brings the party's figures up to date, then the screen itself.
void DispatchScreen(platform::Surface& dc);

// Runs the click case of the current screen (ClickX and ClickY set,
// RepaintWanted 0). Screens without a case change nothing.
void HandleScreenClick();
