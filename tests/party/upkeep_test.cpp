/*
 * Checks the two upkeep passes by writing party state directly, running a pass and reading the
 * state back. RecalcPartyStats clamps the combatants' values, rebuilds worn equipment from the bag
 * rows, and derives stats, resistances, the load limit, battle rows and the sign of a wiped party.
 * RecomputeLoadAndAgility weighs the bag and sets agility from that load and the limit. The second
 * pass reads the limit that the first one writes, so tests that need a limit of their own run the
 * second alone.
 */
#include "party/upkeep.h"

#include <gtest/gtest.h>

#include "party/items.h"
#include "party_fixture.h"

namespace party_test {
namespace {

class UpkeepTest : public PartyTest {};

TEST_F(UpkeepTest, ClampsEveryRangeOfEverySlot) {
    struct Case {
        int hp, max_hp, mp, max_mp, fatigue, hunger;
        int want_hp, want_mp, want_fatigue, want_hunger;
    };
    const Case cases[] = {
        {25, 18, 9, 6, 1200, 1300, 18, 6, 1000, 1000},  // healing and food above the maxima
        {-4, 18, -1, 6, -5, -20, 0, 0, 0, 0},           // damage and fatigue below 0
        {7, 0, 3, 0, 500, 500, 0, 0, 500, 500},         // a maximum of 0 leaves 0
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 10; ++s) {
            game.CombatantHP[s] = static_cast<std::int16_t>(c.hp);
            game.CombatantMaxHP[s] = static_cast<std::int16_t>(c.max_hp);
            game.CombatantMP[s] = static_cast<std::int16_t>(c.mp);
            game.CombatantMaxMP[s] = static_cast<std::int16_t>(c.max_mp);
            game.CombatantFatigue[s] = static_cast<std::int16_t>(c.fatigue);
            game.CombatantHunger[s] = static_cast<std::int16_t>(c.hunger);
        }
        // All ten slots are filled before this one call, so a clamp that stopped at the party
        // members would fail for the later slots.
        RecalcPartyStats();
        for (int s = 1; s <= 10; ++s) {
            EXPECT_EQ(game.CombatantHP[s], c.want_hp) << "slot " << s;
            EXPECT_EQ(game.CombatantMP[s], c.want_mp) << "slot " << s;
            EXPECT_EQ(game.CombatantFatigue[s], c.want_fatigue) << "slot " << s;
            EXPECT_EQ(game.CombatantHunger[s], c.want_hunger) << "slot " << s;
        }
    }
}

// The limit is worked out before worn items are added to strength, so the ring's 8 points (6 to
// 14) reach it only on the next call. The fraction is dropped: 125.6 becomes 125. With the two
// steps swapped, the middle check would read 125, not 82.
TEST_F(UpkeepTest, LoadLimitFollowsTheStrengthOfThePassBefore) {
    game.CombatantHP[1] = 18;
    game.CombatantMaxHP[1] = 18;
    game.CombatantBaseStr[1] = 6;
    game.CombatantStr[1] = 6;
    RecalcPartyStats();
    EXPECT_EQ(game.MemberLoadLimit[1], 82);  // 6 x 18 x 0.3 + 50 = 82.4

    // Wearing the strength ring raises strength at once, the limit one pass later.
    PutRow(1, 0, 12, 1, 0, 0, 0, 6);
    RecalcPartyStats();
    EXPECT_EQ(game.CombatantStr[1], 14);
    EXPECT_EQ(game.MemberLoadLimit[1], 82);
    RecalcPartyStats();
    EXPECT_EQ(game.MemberLoadLimit[1], 125);  // 14 x 18 x 0.3 + 50 = 125.6
}

TEST_F(UpkeepTest, WornEquipmentIsRebuiltFromTheRows) {
    struct Case {
        const char* what;
        // An entry of {-1} is a filler that the loop below skips. In the wanted column, 20 stands
        // for nothing worn.
        int rows[4][4];  // row, item, durability, worn slot
        int equip;
        int want;
    };
    const Case cases[] = {
        {"later shield row wins", {{3, 200, 0, 3}, {7, 215, 0, 3}, {-1}, {-1}}, 3, 7},
        {"empty row with worn field wears nothing", {{4, 0, 0, 2}, {-1}, {-1}, {-1}}, 2, 20},
        {"broken weapon is not worn", {{2, 103, 0, 1}, {-1}, {-1}, {-1}}, 1, 20},
        {"repaired weapon is worn again", {{2, 103, 1, 1}, {-1}, {-1}, {-1}}, 1, 2},
        {"broken weapon never hides a sound one", {{2, 100, 40, 1}, {9, 103, 0, 1}, {-1}, {-1}}, 1, 2},
        {"armour at durability 0 stays worn", {{5, 200, 0, 4}, {-1}, {-1}, {-1}}, 4, 5},
        {"worn slot out of range is ignored", {{6, 200, 0, 9}, {-1}, {-1}, {-1}}, 4, 20},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh state. Otherwise the armour worn from row 5 in the sixth
        // case would still be found in the last one, which wants 20 for the same slot.
        SetUp();
        for (const auto& r : c.rows)
            if (r[0] >= 0) PutRow(1, r[0], r[1], 1, r[2], 0, 0, r[3]);
        RecalcPartyStats();
        EXPECT_EQ(game.EquipRow[c.equip][1], c.want) << c.what;
    }
}

TEST_F(UpkeepTest, EquipRowFromASaveThatNamesNoBagRowReadsAsNothingWorn) {
    // Rows outside the bag, and row 5 once what was worn there is gone (the
    // next item put in it must not be taken as worn), in the first, a middle
    // and the last equipment slot.
    for (int equip : {1, 4, 6})
        for (int bad : {-3, 18, 19, 21, 500, 5}) {
            // The bag is empty here, so no row claims the slot and whatever was stored must give
            // way to 20. Each round overwrites the slot, so no reset is needed between rounds.
            game.EquipRow[equip][1] = static_cast<std::int16_t>(bad);
            RecalcPartyStats();
            RecomputeLoadAndAgility();
            EXPECT_EQ(game.EquipRow[equip][1], 20) << equip << ": " << bad;
        }
}

// Poison adds up over the three worn items as 2 + 4 + 1 = 7 and fire as 4 + 4 = 8. Charm takes
// only the accessory's 4, giving 7 + 4 = 11; counting the armour too would give 15.
TEST_F(UpkeepTest, ResistancesSumAllWornItemsAndOnlyTheAccessoryRaisesStats) {
    game.CombatantBaseStr[1] = 6;
    game.CombatantBaseInt[1] = 7;
    game.MemberBaseCharm[1] = 7;
    PutRow(1, 0, 23, 1, 0, 0, 0, 6);   // poison 2, fire 4, charm 4
    PutRow(1, 1, 215, 1, 0, 0, 0, 4);  // armour: poison 4, fire 4, charm 4, intelligence 8
    PutRow(1, 2, 300, 1, 0, 0, 0, 2);  // helmet: poison 1
    RecalcPartyStats();
    EXPECT_EQ(game.MemberSheet[12][1], 7);
    EXPECT_EQ(game.MemberSheet[13][1], 8);
    EXPECT_EQ(game.MemberCharm[1], 11);  // the accessory's charm only
    EXPECT_EQ(game.CombatantInt[1], 7);  // the armour's intelligence does not count
    EXPECT_EQ(game.CombatantStr[1], 6);
}

// A selection outside 1 to the party size falls back to 1. The wipe looks only at members within
// the party size and never at slot 5, which is kept at 20 HP here. Battle rows change only for
// parties of 3 or 4 whose members all stand in the same row: the first two go to 0 and the rest to
// 1.
TEST_F(UpkeepTest, SelectedMemberWipeAndBattleRowsByPartySize) {
    struct Case {
        // Index 0 of the arrays is padding, so that members count from 1 as in the game state.
        int size, selected, hp[5], rows[5];
        int want_selected, want_tit, want_rows[5];
    };
    const Case cases[] = {
        {1, 2, {0, 5, 0, 0, 0}, {0, 1, 1, 1, 1}, 1, 0, {0, 1, 1, 1, 1}},
        {1, 1, {0, 0, 9, 9, 9}, {0, 0, 0, 0, 0}, 1, 4, {0, 0, 0, 0, 0}},
        {2, 2, {0, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, 2, 0, {0, 1, 1, 0, 0}},  // two in the back row: unchanged
        {2, 3, {0, 0, 0, 5, 0}, {0, 0, 0, 0, 0}, 1, 4, {0, 0, 0, 0, 0}},
        {3, 4, {0, 5, 5, 5, 0}, {0, 1, 1, 1, 0}, 1, 0, {0, 0, 0, 1, 0}},  // all in the back row
        {3, 3, {0, 5, 5, 5, 0}, {0, 0, 0, 0, 0}, 3, 0, {0, 0, 0, 1, 0}},
        {3, 2, {0, 5, 5, 5, 0}, {0, 1, 0, 1, 0}, 2, 0, {0, 1, 0, 1, 0}},
        {4, 4, {0, 0, 0, 0, 1}, {0, 1, 1, 1, 1}, 4, 0, {0, 0, 0, 1, 1}},
        {4, 4, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 4, 4, {0, 0, 0, 1, 1}},
        {4, 7, {0, 5, 5, 5, 5}, {0, 0, 1, 0, 1}, 1, 0, {0, 0, 1, 0, 1}},  // no member 7 to show
        {4, 0, {0, 5, 5, 5, 5}, {0, 0, 1, 0, 1}, 1, 0, {0, 0, 1, 0, 1}},
        {5, 5, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 5, 4, {0, 0, 0, 0, 0}},  // the guest is not counted
    };
    for (const Case& c : cases) {
        SetUp();
        game.PartySize = static_cast<std::int16_t>(c.size);
        screen.SelectedMember = static_cast<std::int16_t>(c.selected);
        for (int m = 1; m <= 4; ++m) {
            game.CombatantMaxHP[m] = 20;
            game.CombatantHP[m] = static_cast<std::int16_t>(c.hp[m]);
            game.MemberRow[m] = static_cast<std::int16_t>(c.rows[m]);
        }
        game.CombatantMaxHP[5] = 20;
        game.CombatantHP[5] = 20;
        RecalcPartyStats();
        EXPECT_EQ(screen.SelectedMember, c.want_selected) << "size " << c.size << " selected " << c.selected;
        EXPECT_EQ(screen.tit, c.want_tit) << "size " << c.size;
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(game.MemberRow[m], c.want_rows[m]) << "size " << c.size << " member " << m;
    }
}

// The wanted values fit base x (2 - load / limit), capped at the base and cut towards zero. For
// base 5, load 60 and limit 50 that is exactly 4, but 1.2 in single precision is slightly too
// large, so the product falls just below 4 and becomes 3. Changing to double or reordering the
// arithmetic can shift such results by one.
TEST_F(UpkeepTest, AgilityUnderTheLoadInSinglePrecision) {
    struct Case {
        int base, load_weight, limit, want;
    };
    const Case cases[] = {
        {5, 60, 50, 3},                       // exact arithmetic would give 4
        {3, 76, 57, 1},                       // not 2
        {10, 150, 100, 5}, {6, 150, 50, -6},  // no floor
        {5, 31, 82, 5},    {7, 50, 50, 7},    // exactly at the limit
        {7, 0, 50, 7},                        // an empty bag: twice the base, capped
    };
    for (const Case& c : cases) {
        SetUp();
        game.CombatantBaseAgi[1] = static_cast<std::int16_t>(c.base);
        // Set by hand and followed by the load pass only, because RecalcPartyStats would replace
        // it with a limit derived from strength.
        game.MemberLoadLimit[1] = static_cast<std::int16_t>(c.limit);
        if (c.load_weight > 0) PutRow(1, 4, kGoldCoins, c.load_weight);  // gold weighs 1 a coin
        RecomputeLoadAndAgility();
        EXPECT_EQ(game.MemberLoad[1], c.load_weight);
        EXPECT_EQ(game.CombatantAgi[1], c.want)
            << "base " << c.base << " load " << c.load_weight << " limit " << c.limit;
    }
}

TEST_F(UpkeepTest, LoadIsSummedWithoutWrapAndNoLimitDividesByZero) {
    game.CombatantBaseAgi[1] = 5;
    PutRow(1, 0, 118, 1);             // 18
    PutRow(1, 1, kGoldCoins, 30000);  // 30000
    PutRow(1, 2, 18, 10000);          // 20000
    game.MemberLoadLimit[1] = 100;
    RecomputeLoadAndAgility();
    // The true sum is 18 + 30000 + 20000 = 50018, beyond 16 bits. It has to be added up in a wider
    // type and then held at 32767; a wrapped sum would be negative and read as a light load.
    EXPECT_EQ(game.MemberLoad[1], 32767);
    EXPECT_LT(game.CombatantAgi[1], 0);

    for (int limit : {0, -40}) {
        game.MemberLoadLimit[1] = static_cast<std::int16_t>(limit);
        RecomputeLoadAndAgility();
        EXPECT_EQ(game.CombatantAgi[1], 0) << limit;
    }
    // Clearing the item number is enough to empty a row, even with its count left in place. The
    // limit is still -40 from the loop, so an empty bag must be handled before a limit of 0 or
    // less forces agility to 0.
    for (int r = 0; r < 3; ++r) game.Inventory[1][r][1] = 0;
    RecomputeLoadAndAgility();
    EXPECT_EQ(game.CombatantAgi[1], 5);  // nothing carried
}

// The comparison includes equality: knowledge 8 clears the mark on power 8 but leaves it on power
// 9.
TEST_F(UpkeepTest, KnowledgeClearsTheUnidentifiedMarkUpToThePower) {
    game.MemberSheet[1][1] = 8;
    PutRow(1, 0, 300, 1, 0, 1);  // power 8
    PutRow(1, 1, 301, 1, 0, 1);  // power 9
    RecomputeLoadAndAgility();
    EXPECT_EQ(game.Inventory[4][0][1], 0);
    EXPECT_EQ(game.Inventory[4][1][1], 1);
}

TEST_F(UpkeepTest, ItemNumberFromASaveOutsideTheCatalogueWeighsNothing) {
    // Written straight into the bag, as a loaded save could hold it, and marked as worn in slot 6,
    // the one whose item raises stats. Both passes must therefore check the number before looking
    // the item up.
    game.Inventory[1][0][1] = 9999;
    game.Inventory[2][0][1] = 3;
    game.Inventory[6][0][1] = 6;
    game.CombatantBaseStr[1] = 6;
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    EXPECT_EQ(game.MemberLoad[1], 0);
    EXPECT_EQ(game.CombatantStr[1], 6);
}

}  // namespace
}  // namespace party_test
