// The result lines under the status line of the screens that perform an
// item or spell step in their paint (use, cast, discard, examine, hand-over,
// refusal, cursed notice, pick-up): line n at (TextOriginX, TextOriginY + 20n),
// n = ResultRow, drawn once without a shadow in the colour and font selected.
#pragma once

#include <string_view>

#include "common/state.h"
#include "platform/surface.h"

inline void DrawResultLine(platform::Surface& dc, std::string_view text) {
    dc.TextOut(screen.TextOriginX, screen.TextOriginY + 20 * screen.ResultRow, text);
}

// The start of the paint of a result screen that costs time (use, cast,
// discard, examine, hand-over, refusal): ten minutes of game time, the
// party's upkeep, then the scene with the status line and the info panel.
void BeginTimedResultScreen(platform::Surface& dc);
