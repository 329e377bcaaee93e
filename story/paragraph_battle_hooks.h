// Where the paragraph screen starts a battle.
//
// The battle routines (the set-up of a random encounter and the start of an
// armed fixed battle) belong to the battle subsystem, which installs them here
// at start-up. While a hook is empty no battle can start: the paragraph entry
// still rolls the encounter and the page still finishes, but nothing switches
// to a battle screen.
#pragma once

#include "platform/surface.h"

using BattleStartHook = void (*)(platform::Surface& dc);

// Sets up a random battle in the current paragraph (draws the approach under
// the scene, fills the monster slots, prepares the battle and picks the next
// screen).
extern BattleStartHook StartRandomEncounterHook;
// Starts the fixed battle armed by the paragraph's event (EncounterType,
// MonsterCount): announces it in the message log and sets up the monsters.
// It leaves tit, boss and ScreenStep to the page that calls it.
extern BattleStartHook StartBossBattleHook;
