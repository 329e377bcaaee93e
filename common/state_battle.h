// Battle state: monsters of the running battle, turn order, loot, work values.
#pragma once

#include <cstdint>

#include "common/table.h"

struct BattleState {
    std::int16_t MonsterCount = 0;
};
