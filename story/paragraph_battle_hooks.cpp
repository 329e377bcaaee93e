/*
 * Defines the story's two battle entry points, both initially empty.
 */
#include "story/paragraph_battle_hooks.h"

BattleStartHook StartRandomEncounterHook = nullptr;
BattleStartHook StartBossBattleHook = nullptr;
