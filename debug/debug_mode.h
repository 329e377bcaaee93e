// The hidden debug mode (screen.DebugMode: 0 off, 2 armed, 1 on): the
// two-corner gesture on the rest screen that switches it on, and the end of
// the debug toggles that a new game and a load bring.
#pragma once

// The side of the two corner squares at the top of the window.
constexpr int kDebugCornerSide = 20;

// The gesture, run first by the rest screen's click case: a click in the
// square at the top-left corner arms the mode (DebugMode 2, whatever it was;
// no repaint), a click in the square at the top-right corner while armed
// switches it on (DebugMode 1) and returns to the paragraph screen. True
// when the click lay in either corner: nothing else of the rest screen
// reaches there, so the caller handles such a click no further.
bool HandleDebugGestureClick();

// Switches off the debug toggles of the debug menu: the enemy seal, the
// status ailment of every battle and the spell every monster is made to
// cast. A new game and an accepted load end them.
void EndDebugToggles();
