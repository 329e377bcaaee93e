// Battle state: monsters of the running battle, turn order, loot, work values.
#pragma once

#include <cstdint>

#include "common/table.h"

// The two outlines of the battle view, (x, y) in drawing order, fixed for the
// whole run: the burst under a damage number and the star of a spell effect.
struct BurstPoint {
    std::int32_t x;
    std::int32_t y;
};
inline constexpr BurstPoint BurstShapeLarge[26] = {
    {140, -10}, {145, 10}, {100, 20}, {135, 40}, {105, 60}, {160, 70}, {140, 100}, {180, 75}, {190, 105},
    {215, 75},  {245, 105}, {260, 75}, {295, 95}, {290, 75}, {340, 80}, {300, 60}, {355, 50}, {300, 34},
    {345, 8},   {295, 15},  {310, -25}, {260, 5}, {240, -30}, {220, 0}, {190, -25}, {170, 0},
};
inline constexpr BurstPoint BurstShapeSmall[16] = {
    {220, -10}, {215, 25}, {180, 0}, {205, 35}, {170, 40}, {205, 45}, {180, 80}, {215, 55},
    {220, 90},  {225, 55}, {260, 80}, {235, 45}, {270, 40}, {235, 35}, {260, 0}, {225, 25},
};

struct BattleState {
    std::int16_t MonsterCount = 0;
    std::int16_t EncounterType = 0;  // the encounter roll 1..7 (10 sealed), then the monster type
    std::int16_t KillCount = 0;      // monsters killed in the current battle
    Int16Table<10> MonsterAlive{"MonsterAlive"};  // [slot]: 1 while the monster in the slot lives
    // The loot of the last won battle, LootTable[field][drop 1..6][monster 1..4]:
    // field 1 item (0 = no entry), 2 chosen (1 = marked on the loot screen),
    // 3 count, 4 unidentified (1 = the party cannot identify the item).
    Int16Table<4, 10, 4> LootTable{"LootTable"};
    // View state of the debug lists and the loot screen: element 1 is the
    // item table's weapon filter and the loot screen's step (0 choose items,
    // 1 choose the receiving member), element 2 the item table's order.
    Int16Table<3> ListOption{"ListOption"};
    // The hit effects the party has seen, HitEffectSeen[effect 1..6][hit
    // location 1..4][monster type 1..150]: 1 once seen (marks on the battle
    // screen). Saved.
    Int16Table<6, 4, 150> HitEffectSeen{"HitEffectSeen"};
};
