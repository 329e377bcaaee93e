// Battle state: monsters of the running battle, turn order, loot, work values.
#pragma once

#include <cstdint>

#include "common/table.h"

struct BattleState {
    std::int16_t MonsterCount = 0;
    std::int16_t EncounterType = 0;  // the encounter roll 1..7 (10 sealed), then the monster type
    std::int16_t KillCount = 0;      // monsters killed in the current battle
    Int16Table<10> MonsterAlive{"MonsterAlive"};  // [slot]: 1 while the monster in the slot lives
};
