/*
 * Charges a result screen's ten minutes and refreshes the party's figures before drawing them.
 */
#include "party/result_line.h"

#include "party/story_view.h"
#include "party/upkeep.h"

void BeginTimedResultScreen(platform::Surface& dc) {
    partyStoryView.advance_ten_minutes();
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    partyStoryView.draw_scene_and_status(dc);
}
