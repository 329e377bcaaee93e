// The party: the character record of every slot, bags, spell books.
//
// Every character (hero, companion, guest, monster of the current battle) is
// the record of one slot 0 to 10, held as parallel tables that share the slot
// as their last index:
//   0        nobody
//   1        the hero
//   2 .. 4   the companions (in the party while PartySize >= the slot)
//   5        the guest (in the party while PartySize is 5)
//   PartySize+1 .. PartySize+MonsterCount   the monsters of a battle
//   10       the parking slot of a companion who has left
#pragma once

#include <cstdint>
#include <string>

#include "common/table.h"

// Bag rows 0..17 of a slot; row 18 is the scratch row of the popup exchange,
// row 19 is unused, row 20 is always empty (what EquipRow 20 points at).
constexpr int kBagRows = 18;
constexpr int kScratchRow = 18;
constexpr int kEmptyRow = 20;
// Spell-book entries 0..17; entry 18 is the scratch entry of the popup exchange.
constexpr int kSpellEntries = 18;
// The parking slot and the last slot of the record.
constexpr int kParkingSlot = 10;
constexpr int kLastSlot = 10;

// Fields of an inventory row (Inventory[field][row][slot]).
enum InventoryField : int {
    kInvItem = 1,          // item number; 0 = the row is empty
    kInvCount = 2,         // how many of the item the row holds
    kInvDurability = 3,    // durability left
    kInvUnidentified = 4,  // 1 = not yet identified
    kInvCursed = 5,        // 1 = cursed
    kInvWornSlot = 6,      // equipment slot 1..6 the row is worn in; 0 = not worn
};

// Fields of a spell-book entry (SpellBook[field][entry][slot]).
enum SpellField : int {
    kSpellMode = 1,   // 0 free entry, 1 one target, 2 the whole party
    kSpellRune = 2,   // rune 1..21
    kSpellLevel = 3,  // level 1..4
};

// Columns of MemberSheet[column][slot], the character sheet.
enum MemberSheetColumn : int {
    kSheetKnowledge = 1,         // an unidentified mark clears when knowledge >= the item's power
    kSheetFirstProficiency = 2,  // 2..6: proficiency with weapon class 0..4 (column = class + 2)
    kSheetAttackMagic = 7,       // magic skill with attack spells
    kSheetHealingMagic = 8,      // magic skill with healing spells
    kSheetOtherMagic = 9,        // magic skill with the other spells
    kSheetWeaponSkill = 10,      // general weapon bonus
    kSheetMagicSkill = 11,       // general magic bonus
    kSheetPoisonResist = 12,     // the worn items' sum, set each paint
    kSheetFireResist = 13,       // the worn items' sum, set each paint
    kSheetLuck = 14,
    kSheetFame = 15,
    kSheetKarma = 16,
    kSheetHungerRate = 17,   // satiety lost per ten minutes
    kSheetFatigueRate = 18,  // fatigue gained per ten minutes
    kSheetDefence = 19,
    kSheetGrowthStrength = 20,  // growth counters 20..23
    kSheetGrowthAgility = 21,
    kSheetGrowthIntelligence = 22,
    kSheetGrowthMagic = 23,
    kSheetDexterity = 25,
    kSheetAdventurePoints = 26,
    kSheetDebugValue = 30,  // shown only in debug mode
    kSheetLastColumn = 40,
};

// Fields of BattleMod[field][slot], the battle modifiers.
enum BattleModField : int {
    kModStrength = 2,
    kModAgility = 3,
    kModDefence = 4,
    kModMonsterValue5 = 5,  // MonsterStat column 9, copied at a battle's set-up
    kModMonsterValue6 = 6,  // MonsterStat column 10, copied at a battle's set-up
    kModPosition = 7,       // battlefield position: members 2..3, monsters 0..1
};

// Conditions of CombatantCond[condition][slot] (counters; 0 = not affected).
enum Condition : int {
    kCondSilence = 1,  // silenced or dazed
    kCondSleep = 2,
    kCondStone = 3,
    kCondPoison = 4,
    kCondPoisonGroup = 5,
};

// Equipment slots (EquipRow[slot][who], an item's equipment slot); hit
// location L of a blow is covered by slot L + 1.
enum EquipSlot : int {
    kEquipWeapon = 1,
    kEquipHelmet = 2,
    kEquipShield = 3,
    kEquipArmour = 4,
    kEquipShoes = 5,
    kEquipAccessory = 6,
};

struct PartyState {
    // Number of party members 1..5 (5 = the four members and the guest).
    std::int16_t PartySize = 0;

    // The battle order of each member slot (0..6), chosen on the rest screen;
    // start-up sets it from the content's starting orders.
    Int16Table<19> MemberTactic{"MemberTactic"};

    // Names: one text per slot, held whole.
    TextTable<10> CombatantName{"CombatantName"};

    // Scalar tables, one element per slot 0..10.
    Int16Table<10> CombatantHP{"CombatantHP"};  // current hit points; 0 = down
    Int16Table<10> CombatantMaxHP{"CombatantMaxHP"};
    Int16Table<10> CombatantMP{"CombatantMP"};
    Int16Table<10> CombatantMaxMP{"CombatantMaxMP"};
    Int16Table<10> CombatantBaseStr{"CombatantBaseStr"};
    Int16Table<10> CombatantStr{"CombatantStr"};  // base + accessory bonus
    Int16Table<10> CombatantBaseAgi{"CombatantBaseAgi"};
    Int16Table<10> CombatantAgi{"CombatantAgi"};  // base less the load penalty
    Int16Table<10> CombatantBaseInt{"CombatantBaseInt"};
    Int16Table<10> CombatantInt{"CombatantInt"};  // base + accessory bonus
    Int16Table<10> MemberBaseCharm{"MemberBaseCharm"};
    Int16Table<10> MemberCharm{"MemberCharm"};            // base + accessory bonus
    Int16Table<10> CombatantFatigue{"CombatantFatigue"};  // 0 rested .. 1000
    Int16Table<10> CombatantHunger{"CombatantHunger"};    // satiety: 0 starving .. 1000 full
    Int16Table<10> MemberLevel{"MemberLevel"};
    Int16Table<10> MemberExp{"MemberExp"};
    Int16Table<10> MemberLoad{"MemberLoad"};              // weight carried
    Int16Table<10> MemberLoadLimit{"MemberLoadLimit"};    // weight allowed
    Int16Table<10> MemberRow{"MemberRow"};                // battle row: 0 front, 1 back
    Int16Table<10> MemberSpareValue{"MemberSpareValue"};  // 1..6, saved and copied only

    // The character sheet [column 0..40][slot]: 1 knowledge, 2..6 proficiencies
    // (bare hand, sword, spear, axe, bow), 7..9 magic skills, 10 weapon skill,
    // 11 magic skill, 12 poison and 13 fire resistance (kept by the upkeep),
    // 14 luck, 15 fame, 16 karma, 17 satiety lost and 18 fatigue gained per
    // ten minutes, 19 defence, 20..23 growth counters, 25 dexterity,
    // 26 adventure points, 30 a debug value.
    Int16Table<40, 10> MemberSheet{"MemberSheet"};
    // Growth rates [row 0..20][slot]: 1 max hit points, 2 max magic points,
    // 3 base strength, 4 base intelligence, 5 base agility. They belong to the slot.
    Int16Table<20, 10> GrowthRate{"GrowthRate"};
    // Condition counters [condition 0..10][slot], active while 1 or more:
    // 1 silence, 2 sleep, 3 stone, 4 poison (the poison level), 5 set by a
    // monster's poison on the whole party.
    Int16Table<10, 10> CombatantCond{"CombatantCond"};
    // Battle modifiers [field 0..10][slot]: 2 strength, 3 agility, 4 defence,
    // 7 the battlefield position.
    Int16Table<10, 10> BattleMod{"BattleMod"};
    // Worn equipment [equipment slot 0..6][slot]: the bag row worn in each
    // equipment slot 1..6, 20 = nothing worn. Rebuilt from the rows at every paint.
    Int16Table<6, 10> EquipRow{"EquipRow"};
    // Bags [field 0..6][row 0..20][slot] (see InventoryField).
    Int16Table<6, 20, 10> Inventory{"Inventory"};
    // Spell books [field 0..3][entry 0..20][slot] (see SpellField).
    Int16Table<3, 20, 10> SpellBook{"SpellBook"};
    // Spell names [slot * 20 + entry].
    TextTable<220> SpellName{"SpellName"};

    // Byte lengths of the names, kept by saving and loading.
    Int16Table<10> MemberNameLen{"MemberNameLen"};
    Int16Table<220> SpellNameLen{"SpellNameLen"};

    // The exponent of the next level's experience: (level + 3) ^ 2.3.
    float NextLevelExponent = 2.3f;

    // The slot that ClearMemberInventory and RebuildEquipIndex work on.
    std::int16_t SetupMember = 0;
    // Source and destination of CopyMemberRecord.
    std::int16_t ParkSlotFrom = 0;
    std::int16_t ParkSlotTo = 0;
    // The bag row in which ObtainItem placed the last single item.
    std::int16_t ObtainedRow = 0;

    // The bag row of the open item popup and the item it holds.
    std::int16_t ItemRow = 0;
    std::int16_t ItemInUse = 0;
    // The member 1..4 chosen to receive a hand-over, and whether the last
    // hand-over reached the receiver (1) or not (0).
    std::int16_t GiveTarget = 0;
    std::int16_t HandOverDone = 0;
    // The member 1..4 chosen in the spell popup as the target of a cast.
    std::int16_t CastTarget = 0;

    // The item on a shop counter: the member who placed it, the bag row it
    // came from and the item number (0 = nothing on the counter). The deal
    // that follows acts on that row only while it still holds the item.
    std::int16_t CounterMember = 0;
    std::int16_t CounterRow = 0;
    std::int16_t CounterItem = 0;

    // Column shifts of the party status panel (0 beside the info panel;
    // 70, 30, 8, 22 in the battle view) and the position of the shadowed text.
    std::int16_t PanelColA = 0;
    std::int16_t PanelColB = 0;
    std::int16_t PanelColC = 0;
    std::int16_t PanelColD = 0;
    std::int16_t ShadowTextX = 0;
    std::int16_t ShadowTextY = 0;

    bool operator==(const PartyState&) const = default;
};
