// The battle action step: one combatant's action per paint of the battle
// screen, in the turn order rolled at the start of each turn.
#pragma once

#include "platform/surface.h"

namespace battle {

// Rolls the initiative of every combatant of the battle and sorts TurnTable
// (highest first; equal values keep party before monsters, slot order).
void RollTurnOrder();

// Resolves the next living combatant's action of the turn (starting a turn
// when CurrentTurn is 0), then the end checks (defeat tit 4, turn over tit
// 29), the separator line and the log on the surface.
void RunNextBattleAction(platform::Surface& dc);

}  // namespace battle
