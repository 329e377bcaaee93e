// The content store: every content table, filled once at start-up by
// LoadGameContent and read directly by index afterwards.
//
// Number tables hold 16-bit values, texts are CP932 byte strings held whole.
// A table is declared with its upper bounds and indexed Name[a][b] with the
// first index stored fastest, so the flat position of [a][b] in a table of
// shape [0..A][0..B] is a + b * (A + 1). The text pools are flat: a slot is
// selected by its flat index (ItemText[item * 2 + k]).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/table.h"
#include "content/paragraphs.h"

// Columns of ItemStat[column][item].
enum ItemStatColumn : int {
    kItemMissilePower = 1,   // strikes with it when shot; marks an item used up on use
    kItemHealing = 2,        // the potion's healing; marks an item used up on use
    kItemMetal = 3,          // 1 = metal (the melting rune destroys it)
    kItemOnePerRow = 4,      // 1 = a single item, each piece in its own bag row; 0 = counted
    kItemNewDurability = 5,  // full durability, what a new piece starts with
    kItemKeeping = 6,        // 0 may be discarded, 1 may not, 2 may not be handed over either
    kItemWeaponClass = 7,    // 0 none, 1 sword, 2 spear, 3 axe (names in WeaponTypeName)
    kItemSalePrice = 8,      // gold coins a shop pays
    kItemFood = 9,           // satiety x 10 when eaten; marks an item used up on use
    kItemAntiSpirit = 10,    // not 0: blows strike a body-less monster
    kItemCharm = 11,         // charm bonus (accessory slot)
    kItemPoisonResist = 12,  // summed over the worn items
    kItemFireResist = 13,    // summed over the worn items
    kItemStrength = 14,      // strength bonus (accessory slot)
    kItemIntelligence = 15,  // intelligence bonus (accessory slot)
};

// Columns of MonsterStat[column][type].
enum MonsterStatColumn : int {
    kMonWeight = 1,
    kMonSize = 2,
    kMonIntelligence = 3,
    kMonLiking = 4,
    kMonFloats = 5,
    kMonWarmth = 6,
    kMonEyes = 7,
    kMonBody = 8,       // 0: a body-less monster
    kMonDropValue = 9,  // the loot chance in tenths; also copied into BattleMod field 5
    kMonValue10 = 10,   // not loaded (0); copied into BattleMod field 6
    kMonPossessionCount = 11,
    kMonPossessionUse = 12,  // threshold of a d10
    kMonCasting = 13,        // threshold of a d10
    kMonFirstSpell = 14,     // rune, target mode, level in 14, 15, 16
    kMonSecondSpell = 17,    // rune, target mode, level in 17, 18, 19
    kMonFirstItem = 20,      // 20..25: weapon, helmet, shield, armour, shoes, possession
    kMonPossession = 25,
};

// Columns of AreaEncounter[column][area]: 1..5 the monster types met there,
// 6 the most monsters of one encounter.
constexpr int kAreaMostMonsters = 6;

// Fields of ShopStock[field][slot][shop].
enum ShopStockField : int { kShopItem = 1, kShopPieces = 2, kShopPrice = 3 };

struct ContentTables : ParagraphTables {
    // Rule and vocabulary tables.
    TextTable<10> WeatherName{"WeatherName"};
    TextTable<10> SaveSlotLabel{"SaveSlotLabel"};  // captions of save slots 1..3 (changed during play)
    // Row 1: target words (n = mode), row 2: rune names, row 3: target codes,
    // row 4: three-letter rune codes, row 5: one-character rune names; slot row * 30 + n.
    TextTable<180> RuneText{"RuneText"};
    // RuneInfo[n][row]: row 1 target factor (n = mode), row 2 base cost,
    // row 3 aimed at a party member (1) or not.
    Int16Table<25, 3> RuneInfo{"RuneInfo"};
    // RangeModPct[distance][class][kind]: kind 1 damage, kind 2 attack, in per cent.
    Int16Table<3, 4, 2> RangeModPct{"RangeModPct"};
    TextTable<10> TacticName{"TacticName"};  // battle orders 1..6

    // Item catalogue (items 1..59 and 100..369).
    TextTable<840> ItemText{"ItemText"};  // item * 2: name, item * 2 + 1: description
    Int16Table<400> ItemWeight{"ItemWeight"};
    Int16Table<400> ItemPower{"ItemPower"};
    Int16Table<400> ItemEquipSlot{"ItemEquipSlot"};  // 0 none, 1 weapon .. 6 accessory
    Int16Table<20, 400> ItemStat{"ItemStat"};        // [column 1..15][item]
    TextTable<10> WeaponTypeName{"WeaponTypeName"};  // ItemStat column 7: 1..3
    TextTable<10> EquipSlotName{"EquipSlotName"};    // equipment slot 1..6

    // Areas 0..44 with their encounter lists.
    TextTable<150> AreaName{"AreaName"};
    Int16Table<6, 150> AreaEncounter{"AreaEncounter"};  // [column][area]: 1..5 types, 6 most monsters

    // Monster types 0..kLastMonster.
    TextTable<2000> MonsterText{"MonsterText"};  // type * 10 + k, k 0..6
    TextTable<2000> HitLocName{"HitLocName"};    // type * 5 + location 1..4
    Int16Table<4, 150> HitLocShock{"HitLocShock"};
    Int16Table<4, 150> HitLocDamageMod{"HitLocDamageMod"};
    Int16Table<4, 150> HitLocAttackLoss{"HitLocAttackLoss"};
    Int16Table<4, 150> HitLocAgilityLoss{"HitLocAgilityLoss"};
    Int16Table<40, 150> MonsterStat{"MonsterStat"};  // [column 1..25][type]
    Int16Table<150> MonsterGroupMax{"MonsterGroupMax"};
    Int16Table<150> MonsterHP{"MonsterHP"};
    Int16Table<150> MonsterStrength{"MonsterStrength"};
    Int16Table<150> MonsterAgility{"MonsterAgility"};
    Int16Table<150> MonsterMagic{"MonsterMagic"};
    Int16Table<150> MonsterExp{"MonsterExp"};
    Int16Table<150> MonsterGold{"MonsterGold"};

    // Shops: ShopStock[field][slot][shop], field 1 item, 2 pieces, 3 price (changed during play).
    Int16Table<3, 8, 80> ShopStock{"ShopStock"};

    // The values the tables changed during play held at start-up (what a
    // rejected save record leaves behind).
    Int16Table<3, 8, 80> StartingShopStock{"StartingShopStock"};
    Int16Table<19> StartingMemberTactic{"StartingMemberTactic"};  // battle order of each member slot
};
extern ContentTables content;

// Fills every content table in the fixed load order. Called once at start-up.
// A fault in the built-in data never stops the game: the faulty row is left
// out and described in ContentLoadProblems().
void LoadGameContent();

// Puts back the prices every shop had at start-up (a new game begins with
// them, whatever an earlier game in the same run bought).
void RestoreStartingShopPrices();

// The price of a shop slot after one purchase: the truncation of price x 1.1,
// which stays at 32767 instead of passing it.
std::int16_t RaisedShopPrice(std::int16_t price);
