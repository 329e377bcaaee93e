/*
 * Checks how a party slot is filled, emptied, reindexed and copied. The routines take no
 * arguments: a test writes the global game state, names the slot in SetupMember or in ParkSlotFrom
 * and ParkSlotTo where one is needed, makes the call and reads the arrays back. The slot number is
 * the last index of those arrays, except in SpellName, which is flat with 20 entries a slot.
 */
#include "party/members.h"

#include <gtest/gtest.h>

#include "party_fixture.h"

namespace party_test {
namespace {

class MembersTest : public PartyTest {};

TEST_F(MembersTest, EachCompanionStartsWithItsRecordBagAndWornEquipment) {
    // One figure stands for two fields where a current value has a base or maximum beside it: hp
    // 22 is expected in both CombatantHP and CombatantMaxHP, agi 6 in both CombatantAgi and
    // CombatantBaseAgi.
    struct Case {
        void (*join)();
        int slot;
        const char* name;
        int hp, mp, agi, str, intel, charm, row, hunger, knowledge, luck, spare;
        int items[3];
        // Element 0 is filler so that the index equals the slot number, and 20 means nothing is
        // worn. {0, 0, 20, 20, 1, 20, 20} therefore expects bag row 0 in slot 1, row 1 in slot 4
        // and the other four slots empty.
        int equip[7];  // EquipRow 1..6
    };
    const Case cases[] = {
        {SetUpSecondMember,
         2,
         "ラスティン",
         22,
         0,
         6,
         9,
         5,
         6,
         0,
         400,
         5,
         22,
         6,
         {100, 200, 0},
         {0, 0, 20, 20, 1, 20, 20}},
        {SetUpThirdMember,
         3,
         "シモン",
         12,
         10,
         3,
         4,
         16,
         5,
         1,
         200,
         25,
         10,
         2,
         {24, 0, 200},
         {0, 20, 20, 20, 2, 20, 0}},
        {SetUpFourthMember,
         4,
         "エルフィ",
         18,
         6,
         5,
         5,
         12,
         8,
         1,
         550,
         18,
         16,
         4,
         {23, 100, 200},
         {0, 1, 20, 20, 2, 20, 0}},
    };
    for (const Case& c : cases) {
        c.join();
        const int s = c.slot;
        EXPECT_EQ(U(game.CombatantName[s]), c.name);
        EXPECT_EQ(game.MemberLevel[s], 1);
        EXPECT_EQ(game.CombatantHP[s], c.hp);
        EXPECT_EQ(game.CombatantMaxHP[s], c.hp);
        EXPECT_EQ(game.CombatantMP[s], c.mp);
        EXPECT_EQ(game.CombatantMaxMP[s], c.mp);
        EXPECT_EQ(game.CombatantAgi[s], c.agi);
        EXPECT_EQ(game.CombatantBaseAgi[s], c.agi);
        EXPECT_EQ(game.CombatantStr[s], c.str);
        EXPECT_EQ(game.CombatantBaseStr[s], c.str);
        EXPECT_EQ(game.CombatantInt[s], c.intel);
        EXPECT_EQ(game.CombatantBaseInt[s], c.intel);
        EXPECT_EQ(game.MemberCharm[s], c.charm);
        EXPECT_EQ(game.MemberBaseCharm[s], c.charm);
        EXPECT_EQ(game.MemberRow[s], c.row);
        EXPECT_EQ(game.CombatantFatigue[s], 0);
        EXPECT_EQ(game.CombatantHunger[s], c.hunger);
        EXPECT_EQ(game.MemberSheet[1][s], c.knowledge);
        EXPECT_EQ(game.MemberSheet[14][s], c.luck);
        EXPECT_EQ(game.MemberSpareValue[s], c.spare);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(game.Inventory[1][r][s], c.items[r]) << c.name << " row " << r;
            EXPECT_EQ(game.Inventory[3][r][s], c.items[r] == 100 ? 99 : 0) << c.name << " row " << r;
        }
        for (int e = 1; e <= 6; ++e) EXPECT_EQ(game.EquipRow[e][s], c.equip[e]) << c.name << " equipment " << e;
        EXPECT_EQ(game.PartySize, 1);  // the caller sets the party size
    }
}

TEST_F(MembersTest, AJoiningCompanionInheritsNothingButGrowthRatesAndBattleOrder) {
    // Slot 3 as a monster of the last battle left it.
    game.MemberExp[3] = 900;
    game.MemberSheet[20][3] = 44;
    game.MemberSheet[26][3] = 7;
    game.CombatantCond[4][3] = 5;
    game.BattleMod[2][3] = -3;
    game.SpellBook[1][0][3] = 1;
    game.SpellBook[2][0][3] = 13;
    game.SpellName[3 * 20] = "x";
    // Row 9 lies past the companion's own starting items, so zeros there show that the old bag was
    // emptied and not merely overwritten.
    PutRow(3, 9, 103, 1, 80, 1, 1, 1);
    game.GrowthRate[1][3] = 100;
    game.MemberTactic[3] = 3;

    SetUpThirdMember();
    EXPECT_EQ(game.MemberExp[3], 0);
    EXPECT_EQ(game.MemberSheet[20][3], 0);
    EXPECT_EQ(game.MemberSheet[26][3], 0);
    EXPECT_EQ(game.CombatantCond[4][3], 0);
    EXPECT_EQ(game.BattleMod[2][3], 0);
    EXPECT_EQ(game.SpellBook[1][0][3], 0);
    EXPECT_EQ(game.SpellName[3 * 20], "");
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(game.Inventory[f][9][3], 0);
    EXPECT_EQ(game.GrowthRate[1][3], 100);
    EXPECT_EQ(game.MemberTactic[3], 3);
}

TEST_F(MembersTest, OnlyOneRowIsWornPerEquipmentSlotAndNoBrokenWeaponIsPutOn) {
    game.SetupMember = 1;
    ClearMemberInventory();
    PutRow(1, 3, 100, 1, 50);
    PutRow(1, 7, 103, 1, 80);
    PutRow(1, 9, 118, 1, 0);  // a broken glass sword
    // No row is marked as worn beforehand, so the rebuild has to choose one itself. The chosen
    // row's field 6 must then hold the slot number 1, in step with EquipRow, and the other two
    // weapons must hold 0.
    RebuildEquipIndex();
    EXPECT_EQ(game.EquipRow[1][1], 7);
    EXPECT_EQ(game.Inventory[6][7][1], 1);
    EXPECT_EQ(game.Inventory[6][3][1], 0);
    EXPECT_EQ(game.Inventory[6][9][1], 0);
}

TEST_F(MembersTest, ClearMemberInventoryEmptiesEveryRowAndWearsNothing) {
    // Row 20 is filled and checked as well. EquipRow uses 20 for an empty slot, so a lookup
    // through it has to land on a row of zeros.
    for (int r = 0; r <= 20; ++r) PutRow(2, r, 9, 3, 4, 1, 1, 2);
    for (int e = 1; e <= 6; ++e) game.EquipRow[e][2] = 4;
    game.SetupMember = 2;
    ClearMemberInventory();
    for (int r = 0; r <= 20; ++r)
        for (int f = 1; f <= 6; ++f) EXPECT_EQ(game.Inventory[f][r][2], 0);
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(game.EquipRow[e][2], 20);
}

TEST_F(MembersTest, AParkedCompanionComesBackWithEverythingTheCopyCarries) {
    SetUpSecondMember();
    game.CombatantHP[2] = 17;
    game.MemberLevel[2] = 4;
    game.MemberExp[2] = 321;
    game.MemberSheet[40][2] = 9;
    game.MemberRow[2] = 1;
    game.MemberTactic[2] = 5;
    game.SpellBook[1][17][2] = 2;
    game.SpellBook[2][17][2] = 4;
    game.SpellBook[3][17][2] = 3;
    game.SpellName[2 * 20 + 17] = Utf8ToCp932("ＬＩＦＡＬＬ");
    // Durability equal to the row number makes the rows distinct, so a row copied to the wrong
    // place would show. Row 5 alone is worn, in slot 4, to match EquipRow below.
    for (int r = 0; r < 18; ++r) PutRow(2, r, r == 5 ? 215 : 9, 1, r, 0, 0, r == 5 ? 4 : 0);
    game.EquipRow[4][2] = 5;
    // The join routine puts row 0 in this slot, so 20 after the return proves that the parked
    // index replaced it.
    game.EquipRow[1][2] = 20;

    game.ParkSlotFrom = 2;
    game.ParkSlotTo = 10;
    CopyMemberRecord();
    // Set after the first copy: if the copy back carried names, slot 2 would read "keep" in place
    // of the companion's own name.
    game.CombatantName[10] = "keep";

    // The order matters. The join routine resets the slot to level 1 and 22 hit points, so run
    // second it would wipe the restored level 4 and 17 hit points. Run first, it supplies the name
    // and the battle row, which the copy leaves alone.
    SetUpSecondMember();  // the return: the join routine first...
    game.ParkSlotFrom = 10;
    game.ParkSlotTo = 2;
    CopyMemberRecord();  // ...then the parked record over it

    EXPECT_EQ(game.CombatantHP[2], 17);
    EXPECT_EQ(game.MemberLevel[2], 4);
    EXPECT_EQ(game.MemberExp[2], 321);
    EXPECT_EQ(game.MemberSheet[40][2], 9);
    EXPECT_EQ(game.MemberTactic[2], 5);
    EXPECT_EQ(game.SpellBook[3][17][2], 3);
    EXPECT_EQ(U(game.SpellName[2 * 20 + 17]), "ＬＩＦＡＬＬ");
    for (int r = 0; r < 18; ++r) {
        EXPECT_EQ(game.Inventory[1][r][2], r == 5 ? 215 : 9) << r;
        EXPECT_EQ(game.Inventory[3][r][2], r) << r;
    }
    EXPECT_EQ(game.EquipRow[4][2], 5);
    EXPECT_EQ(game.EquipRow[1][2], 20);
    EXPECT_EQ(game.MemberRow[2], 0);  // the battle row comes from the join routine
    EXPECT_EQ(U(game.CombatantName[2]), "ラスティン");
    EXPECT_EQ(game.CombatantName[10], "keep");  // the name is not copied
}

TEST_F(MembersTest, CopyToOrFromANonSlotChangesNothing) {
    game.CombatantHP[2] = 5;
    game.ParkSlotFrom = 2;
    // -1 and 11 lie on either side of the slot numbers, and 2 is the source itself. In all three
    // cases slot 2 must keep its 5 hit points.
    for (int to : {-1, 11, 2}) {
        game.ParkSlotTo = static_cast<std::int16_t>(to);
        CopyMemberRecord();
    }
    EXPECT_EQ(game.CombatantHP[2], 5);
}

}  // namespace
}  // namespace party_test
