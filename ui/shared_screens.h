// Paints and click cases that screens of several subsystems share: the one-
// step screens that return to the story or only repaint, the confirmation
// question under the rest screen and its answer, and the victory's two clicks.
#pragma once

#include <cstdint>

#include "platform/surface.h"

// Click case of the screens that a click leaves for the paragraph screen.
void ClickReturnToParagraph();
// Click case of the screens whose next step runs on the next paint.
void ClickRepaint();

// The question of kSaveConfirmation, kLoadConfirmation and kQuitConfirmation
// (and of kSave and kLoad while their answer is awaited) at (380, 600) with
// its two answers below; the first two then hand over to kSave and kLoad,
// which take the answer.
void DrawConfirmationLines(platform::Surface& dc);
// Click case of kSave, kLoad and kQuitConfirmation: the "⇒実行" row
// confirms (it arms the save or the load that the next paint carries out,
// screen.FileStepArmed; the quit confirmation asks the shell to quit), any
// other click returns to the rest screen.
void HandleConfirmationClick();

// Click case of kVictory: the first click paints the victory, the second
// opens the loot.
void HandleVictoryClick();
