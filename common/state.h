// The game's state: plain structures, one global instance each.
//
//   content  the content tables, filled once at start-up (content/content.h)
//   game     the state of the game being played (this file)
//   screen   what the window shows and the input in flight (common/screen_state.h)
//
// GameState is assembled from one part per subsystem, each in its own header,
// so that every field keeps the game's own name: game.pr, game.CombatantHP[slot].
// ResetGameState() gives a test a fresh, zeroed state in one call.
#pragma once

#include "common/screen_state.h"
#include "common/state_battle.h"
#include "common/state_debug.h"
#include "common/state_party.h"
#include "common/state_story.h"
#include "common/state_work.h"
#include "common/state_world.h"

struct GameState : WorkState, StoryState, WorldState, PartyState, BattleState, DebugState {
    // Whole-state comparison, for tools that look for a change (the monkey test).
    bool operator==(const GameState&) const = default;
};

extern GameState game;
extern ScreenState screen;

// Zeroes the game and screen state (content tables are left as loaded).
void ResetGameState();

// Sets RevealDelay from DisplaySpeed: 1 → 10 ms, 2 → 20 ms, 3 → 30 ms; any
// other value leaves it unchanged.
void ApplyDisplaySpeed();
