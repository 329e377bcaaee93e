// The ten-minute step: everything that ten minutes of game time does to the
// world (clock, starvation, natural healing, hunger and fatigue, the fame
// flag, poison and the condition count-down of every slot, weather drift).
#pragma once

// The story flag the step sets once a member's fame and adventure points
// together reach 80 (the party is famous: the castle summons it).
inline constexpr int kFameFlag = 178;

// Runs one step. It draws nothing; the poison lines go to the message log.
// The caller brings the party's values back into range afterwards
// (RecalcPartyStats, RecomputeLoadAndAgility).
void AdvanceTenMinutes();
