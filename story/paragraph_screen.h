// The paragraph screen (screen 0): its paint with the paragraph entry, and
// its clicks.
#pragma once

#include "platform/surface.h"

// The paint of screen 0, run by the screen dispatcher after the common start
// of the paint. When an entry is armed (ClickedChoice or ReenterParagraph not
// 0 while ParaEventsDone is 0) it first runs the entry: ten minutes of game
// time and the party's upkeep, the encounter cool-down, the paragraph's event
// (at most twice), and the random-encounter roll. Then it draws the scene,
// the page and, below it, the choices or, in a message pause and at the start
// of a fixed battle, log lines 0 and 1.
void PaintParagraphScreen(platform::Surface& dc);

// A left-button release on screen 0 at (ClickX, ClickY): turns the page,
// takes a choice, opens the pick-up, rest and debug screens, selects a
// member, toggles a battle row, opens the item or spell popup, sets a spell's
// casting level or switches the info tab. Draws nothing; sets RepaintWanted
// when anything changed.
void HandleParagraphScreenClick();

// After an accepted load: the loaded paragraph is shown from its first page
// as it was saved, without its event running again, and no fixed battle of
// the game played before the load stays armed.
void ShowLoadedParagraph();
