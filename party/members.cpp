/*
 * Fills, empties, equips and copies the record that the game tables hold for one slot. The set-up
 * routines pass fixed starting values to SetUpCompanion, which clears the slot, writes values and
 * bag rows, and then puts on what can be worn. That order matters, since clearing wipes the bag
 * and equipping reads it. ClearMemberInventory and RebuildEquipIndex take their slot from
 * game.SetupMember, so it must be set before they run. CopyMemberRecord works apart from this,
 * between ParkSlotFrom and ParkSlotTo.
 */
#include "party/members.h"

#include <string>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/record.h"

namespace {

// One starting bag row: item 0 leaves the row empty, and with_durability decides whether the
// content table's new-item durability is written or the cleared 0 stays.
struct StartRow {
    int item;
    bool with_durability;
};

struct Companion {
    int slot;
    const std::string& name;
    int hp, mp, agi, str, intel, charm, row, hunger;
    int knowledge, luck, hunger_rate, fatigue_rate, spare;
    StartRow rows[3];
};

// Everything of a slot that a new companion must not inherit: what is left
// in it by a monster of the last battle or by an earlier occupant. The
// growth rates (they belong to the slot) and the battle order stay.
void ClearSlot(int s) {
    game.CombatantName[s].clear();
    // The braced list needs one common pointer type, so a table of another type has to be cleared
    // by its own statement.
    for (auto* table : {&game.CombatantHP,      &game.CombatantMaxHP,  &game.CombatantMP,      &game.CombatantMaxMP,
                        &game.CombatantBaseStr, &game.CombatantStr,    &game.CombatantBaseAgi, &game.CombatantAgi,
                        &game.CombatantBaseInt, &game.CombatantInt,    &game.MemberBaseCharm,  &game.MemberCharm,
                        &game.CombatantFatigue, &game.CombatantHunger, &game.MemberLevel,      &game.MemberExp,
                        &game.MemberLoad,       &game.MemberLoadLimit, &game.MemberRow,        &game.MemberSpareValue,
                        &game.MemberNameLen})
        (*table)[s] = 0;
    // Bound(n) is used as the last valid index, not as a size, which is why these loops run with
    // <=.
    for (int c = 0; c <= decltype(game.MemberSheet)::Bound(0); ++c) game.MemberSheet[c][s] = 0;
    for (int c = 0; c <= decltype(game.CombatantCond)::Bound(0); ++c) game.CombatantCond[c][s] = 0;
    for (int f = 0; f <= decltype(game.BattleMod)::Bound(0); ++f) game.BattleMod[f][s] = 0;
    for (int e = 0; e <= decltype(game.SpellBook)::Bound(1); ++e) {
        for (int f = 0; f <= decltype(game.SpellBook)::Bound(0); ++f) game.SpellBook[f][e][s] = 0;
        // Spell names sit in one flat table with 20 places per slot: entry 3 of slot 2 is index
        // 43.
        game.SpellName[s * 20 + e].clear();
        game.SpellNameLen[s * 20 + e] = 0;
    }
    // Zeroes field 0 of the rows; fields kInvItem to kInvWornSlot are emptied by
    // ClearMemberInventory, which ClearMemberRecord calls next.
    for (int r = 0; r <= decltype(game.Inventory)::Bound(1); ++r) game.Inventory[0][r][s] = 0;
    game.EquipRow[0][s] = 0;
}

// Current and maximum values come from the same figure, so a companion joins with full HP and MP,
// at level 1.
void SetUpCompanion(const Companion& c) {
    const int s = c.slot;
    ClearMemberRecord(s);
    game.CombatantName[s] = c.name;
    game.MemberNameLen[s] = static_cast<std::int16_t>(c.name.size());
    game.MemberLevel[s] = 1;
    game.CombatantMaxHP[s] = static_cast<std::int16_t>(c.hp);
    game.CombatantMaxMP[s] = static_cast<std::int16_t>(c.mp);
    game.MemberSpareValue[s] = static_cast<std::int16_t>(c.spare);
    game.CombatantBaseAgi[s] = static_cast<std::int16_t>(c.agi);
    game.CombatantBaseStr[s] = static_cast<std::int16_t>(c.str);
    game.CombatantBaseInt[s] = static_cast<std::int16_t>(c.intel);
    game.MemberCharm[s] = static_cast<std::int16_t>(c.charm);
    game.MemberBaseCharm[s] = static_cast<std::int16_t>(c.charm);
    game.MemberRow[s] = static_cast<std::int16_t>(c.row);
    game.CombatantHP[s] = static_cast<std::int16_t>(c.hp);
    game.CombatantStr[s] = static_cast<std::int16_t>(c.str);
    game.CombatantMP[s] = static_cast<std::int16_t>(c.mp);
    game.CombatantAgi[s] = static_cast<std::int16_t>(c.agi);
    game.CombatantFatigue[s] = 0;
    game.CombatantInt[s] = static_cast<std::int16_t>(c.intel);
    game.CombatantHunger[s] = static_cast<std::int16_t>(c.hunger);
    game.MemberSheet[kSheetKnowledge][s] = static_cast<std::int16_t>(c.knowledge);
    game.MemberSheet[kSheetLuck][s] = static_cast<std::int16_t>(c.luck);
    game.MemberSheet[kSheetHungerRate][s] = static_cast<std::int16_t>(c.hunger_rate);
    game.MemberSheet[kSheetFatigueRate][s] = static_cast<std::int16_t>(c.fatigue_rate);

    game.SetupMember = static_cast<std::int16_t>(s);
    for (int r = 0; r < 3; ++r) {
        const StartRow& start = c.rows[r];
        // A skipped row leaves a gap rather than moving later items up: the third member's bag
        // fills rows 0 and 2.
        if (start.item == 0) continue;
        game.Inventory[kInvItem][r][s] = static_cast<std::int16_t>(start.item);
        game.Inventory[kInvCount][r][s] = 1;
        if (start.with_durability)
            game.Inventory[kInvDurability][r][s] = content.ItemStat[kItemNewDurability][start.item];
    }
    // Has to follow the durability writes: a weapon still at 0 would be left unworn.
    RebuildEquipIndex();
}

}  // namespace

// An invalid slot returns before anything changes; a valid one stays in SetupMember afterwards.
void ClearMemberRecord(int slot) {
    if (!IsSlot(slot)) return;
    ClearSlot(slot);
    game.SetupMember = static_cast<std::int16_t>(slot);
    ClearMemberInventory();
}

void SetUpSecondMember() {
    SetUpCompanion(
        {2, SJIS("ラスティン"), 22, 0, 6, 9, 5, 6, 0, 400, 5, 22, 3, 2, 6, {{100, true}, {200, false}, {0, false}}});
}

void SetUpThirdMember() {
    SetUpCompanion(
        {3, SJIS("シモン"), 12, 10, 3, 4, 16, 5, 1, 200, 25, 10, 2, 3, 2, {{24, false}, {0, false}, {200, false}}});
}

void SetUpFourthMember() {
    SetUpCompanion(
        {4, SJIS("エルフィ"), 18, 6, 5, 5, 12, 8, 1, 550, 18, 16, 2, 3, 4, {{23, false}, {100, true}, {200, false}}});
}

void ClearMemberInventory() {
    const int s = game.SetupMember;
    if (!IsSlot(s)) return;
    for (int r = 0; r <= decltype(game.Inventory)::Bound(1); ++r) ClearInventoryRow(s, r);
    // Nothing worn is marked by kEmptyRow, not 0, because 0 is a valid bag row.
    for (int e = 1; e <= 6; ++e) game.EquipRow[e][s] = kEmptyRow;
}

// Does not reset EquipRow entries for which the bag has no item, so a fresh start needs
// ClearMemberInventory first.
void RebuildEquipIndex() {
    const int s = game.SetupMember;
    if (!IsSlot(s)) return;
    for (int r = 0; r < kBagRows; ++r) {
        // An empty row reads as item 0, whose equipment slot is 0, and drops out at the next test.
        const int e = content.ItemEquipSlot[ItemOfRow(s, r)];
        if (e < 1 || e > 6) continue;
        if (e == 1 && game.Inventory[kInvDurability][r][s] == 0) continue;
        // One row per equipment slot: the slot comes off every other row.
        for (int other = 0; other < kBagRows; ++other)
            if (other != r && game.Inventory[kInvWornSlot][other][s] == e) game.Inventory[kInvWornSlot][other][s] = 0;
        // With rows 1 and 4 both fitting equipment slot 2, row 1 is put on first, then row 4
        // clears its worn slot and EquipRow[2] ends as 4.
        game.EquipRow[e][s] = static_cast<std::int16_t>(r);
        game.Inventory[kInvWornSlot][r][s] = static_cast<std::int16_t>(e);
    }
}

void CopyMemberRecord() {
    const int from = game.ParkSlotFrom;
    const int to = game.ParkSlotTo;
    if (!IsSlot(from) || !IsSlot(to) || from == to) return;

    for (auto* table : {&game.CombatantHP, &game.CombatantMaxHP, &game.CombatantMP, &game.CombatantMaxMP,
                        &game.CombatantStr, &game.CombatantBaseStr, &game.CombatantAgi, &game.CombatantBaseAgi})
        (*table)[to] = (*table)[from];
    game.MemberTactic[to] = game.MemberTactic[from];
    for (auto* table :
         {&game.CombatantInt, &game.CombatantBaseInt, &game.MemberCharm, &game.MemberBaseCharm, &game.CombatantFatigue,
          &game.MemberSpareValue, &game.MemberLevel, &game.MemberExp, &game.CombatantHunger})
        (*table)[to] = (*table)[from];
    for (int e = 1; e <= 6; ++e) game.EquipRow[e][to] = game.EquipRow[e][from];
    for (int c = 1; c <= 40; ++c) game.MemberSheet[c][to] = game.MemberSheet[c][from];
    for (int e = 0; e < kSpellEntries; ++e) {
        game.SpellName[to * 20 + e] = game.SpellName[from * 20 + e];
        for (int f = kSpellMode; f <= kSpellLevel; ++f) game.SpellBook[f][e][to] = game.SpellBook[f][e][from];
    }
    // Rows keep their numbers in the copy, so the EquipRow values copied above still point at the
    // right items.
    for (int r = 0; r < kBagRows; ++r)
        for (int f = kInvItem; f <= kInvWornSlot; ++f) game.Inventory[f][r][to] = game.Inventory[f][r][from];
}
