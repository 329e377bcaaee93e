// Starting a battle: the random encounter (at a paragraph entry or as an
// ambush in sleep), the story's fixed battle, and the set-up both share.
#pragma once

#include "platform/surface.h"

namespace battle {

// Prepares the battle records for the monsters the encounter placed
// (MonsterCount, and CombatantMonsterType and CombatantName of each monster
// slot): counters, positions, the monsters' values, equipment and
// possessions, conditions, aims, targets and loot. A random encounter (boss 0)
// then opens with the battle help (AutoHelp 1) or the pending pause; a fixed
// battle leaves tit to the page. Draws nothing; one random draw per monster.
void InitBattle(platform::Surface& dc);

// A random encounter from the current area's list: the approach (tit 0) or
// ambush line and one line per group drawn on the frame, the monster slots
// typed and named, the set-up, the battle track. Leaves the text origin at 0.
void StartRandomEncounter(platform::Surface& dc);

// The fixed battle the story armed (EncounterType, MonsterCount): the
// announcement as the only log line, the monster slots, the set-up, the boss
// track.
void StartBossBattle(platform::Surface& dc);

}  // namespace battle

// Sets the paragraph screen's battle hooks (called once at start-up).
void InstallBattleHooks();
