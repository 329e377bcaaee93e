#include "party/result_line.h"

#include "party/upkeep.h"
#include "story/world_scene.h"
#include "story/world_time_step.h"

void BeginTimedResultScreen(platform::Surface& dc) {
    AdvanceTenMinutes();
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    DrawSceneAndStatus(dc);
}
