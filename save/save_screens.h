// The rows of the rest screen and the screens drawn over it: the save and
// load confirmations (kSaveConfirmation and kLoadConfirmation ask, kSave and
// kLoad carry out), the quit confirmation, and the sleep screen.
#pragma once

#include <span>

#include "platform/surface.h"
#include "ui/screen_table.h"

std::span<const ScreenRow> SaveScreenRows();

// kRest: the status line and the rest screen.
void PaintRestScreen(platform::Surface& dc);
// kSaveConfirmation, kLoadConfirmation, kQuitConfirmation, and kSave and
// kLoad while their answer is awaited: the rest screen with the question.
void PaintConfirmation(platform::Surface& dc);
// kSave: after the "⇒実行" click the save, then the rest screen.
void PaintSaveStep(platform::Surface& dc);
// kLoad: after the "⇒実行" click (or a record picked on the title) the load,
// then the rest screen of the loaded game; of the game in play, untouched,
// when the record cannot be loaded (of a new game when nothing was in play).
void PaintLoadStep(platform::Surface& dc);
