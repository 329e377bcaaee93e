// A fresh game and a small item catalogue for the party tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"

namespace party_test {

// Builds the starting state of a party test: blank content tables filled with a small catalogue,
// and a reset game with a party of one. The fixture's SetUp does this before each test through the
// globals game, content and screen, so the order inside it matters. Tests then add bag rows with
// PutRow and read CP932 text back through U.
struct ItemDef {
    int item;
    const char* name;
    // slot indexes EquipSlotName: the sandals' 5 is "靴". The map, potion, coins and arrows have 0,
    // which gets no name.
    int weight, power, slot;
    // ItemStat columns 1..15 (index 0 unused).
    int stat[16];
};

// Items shaped like the game's: a map, a potion, gold coins (counted),
// arrows (counted), two keepsake accessories, a strength ring, weapons,
// armour, helmets of power 8 and 9 and sandals.
inline const ItemDef kItems[] = {
    {1, "地図", 1, 0, 0, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
    {9, "傷薬", 2, 0, 0, {0, 0, 9, 0, 1, 0, 0, 0, 2, 10, 0, 0, 0, 0, 0, 0}},
    {12, "銀のロザリオ", 1, 0, 6, {0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 2, 1, 0, 8, 3}},
    {17, "金貨", 1, 0, 0, {0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
    {18, "木の矢", 2, 0, 0, {0, 6, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
    {23, "琥珀の鷺の首飾り", 1, 0, 6, {0, 0, 0, 0, 1, 0, 2, 0, 2, 0, 0, 4, 2, 4, 0, 0}},
    {24, "翡翠の指輪", 1, 0, 6, {0, 0, 0, 0, 1, 0, 2, 0, 2, 0, 0, 1, 4, 2, 0, 0}},
    {100, "檜の棒", 3, 1, 1, {0, 0, 0, 0, 1, 99, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0}},
    {103, "ロングソード", 14, 5, 1, {0, 0, 0, 1, 1, 80, 0, 1, 22, 0, 0, 0, 0, 0, 0, 0}},
    {118, "ガラスの剣", 18, 42, 1, {0, 0, 0, 0, 1, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0}},
    {200, "布の服", 3, 1, 4, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
    {215, "白いマント", 6, 14, 4, {0, 0, 0, 0, 1, 0, 0, 0, 145, 0, 0, 4, 4, 4, 0, 8}},
    {300, "布の帽子", 2, 8, 2, {0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0}},
    {301, "皮の帽子", 3, 9, 2, {0, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 3, 0, 0}},
    {360, "サンダル", 4, 1, 5, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
};

inline void LoadTestItems() {
    for (const ItemDef& d : kItems) {
        // Names sit at even indexes, so item 9 is entry 18; the odd entry after each is not
        // written here.
        content.ItemText[2 * d.item] = Utf8ToCp932(d.name);
        content.ItemWeight[d.item] = static_cast<std::int16_t>(d.weight);
        content.ItemPower[d.item] = static_cast<std::int16_t>(d.power);
        content.ItemEquipSlot[d.item] = static_cast<std::int16_t>(d.slot);
        // The table is indexed by column first, then by item.
        for (int c = 1; c <= 15; ++c) content.ItemStat[c][d.item] = static_cast<std::int16_t>(d.stat[c]);
    }
    const char* const weapon_types[4] = {"", "剣", "槍", "斧"};
    for (int i = 1; i <= 3; ++i) content.WeaponTypeName[i] = Utf8ToCp932(weapon_types[i]);
    const char* const slots[7] = {"", "武器", "兜", "盾", "鎧", "靴", "装飾"};
    for (int i = 1; i <= 6; ++i) content.EquipSlotName[i] = Utf8ToCp932(slots[i]);
    // Runes: target factor by mode, base costs, names and target words.
    content.RuneInfo[1][1] = 1;
    // Column 1 is read by mode, while column 2 below is read by rune, so rows 1 and 2 serve both.
    // The charges in the spell tests fit base cost x level x factor: rune 4 at level 4 in mode 2
    // costs 2 x 4 x 4 = 32.
    content.RuneInfo[2][1] = 4;
    const int costs[22] = {0, 2, 3, 8, 2, 2, 2, 2, 3, 1, 2, 2, 1, 4, 1, 2, 2, 0, 0, 0, 0, 0};
    for (int r = 1; r <= 21; ++r) content.RuneInfo[r][2] = static_cast<std::int16_t>(costs[r]);
    content.RuneText[1 * 30 + 1] = Utf8ToCp932("個");
    content.RuneText[1 * 30 + 2] = Utf8ToCp932("全");
    // Rows are 30 entries wide. Row 1 is indexed by mode, row 2 by rune, so rune 4 lands at 64.
    content.RuneText[2 * 30 + 4] = Utf8ToCp932("生命");
    content.RuneText[2 * 30 + 13] = Utf8ToCp932("雷撃");
}

inline std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Puts an item into a bag row with all its fields.
inline void PutRow(int slot, int row, int item, int count = 1, int durability = 0, int unidentified = 0, int cursed = 0,
                   int worn = 0) {
    // The row index comes before the slot, the reverse of the parameters. EquipRow is not touched,
    // so a test that needs it to match a worn item must set it too.
    game.Inventory[1][row][slot] = static_cast<std::int16_t>(item);
    game.Inventory[2][row][slot] = static_cast<std::int16_t>(count);
    game.Inventory[3][row][slot] = static_cast<std::int16_t>(durability);
    game.Inventory[4][row][slot] = static_cast<std::int16_t>(unidentified);
    game.Inventory[5][row][slot] = static_cast<std::int16_t>(cursed);
    game.Inventory[6][row][slot] = static_cast<std::int16_t>(worn);
}

class PartyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // Built once and copied over content for each test, so one test's edits don't reach the
        // next. The copy must precede LoadTestItems, or it would wipe the catalogue.
        static const ContentTables blank;
        content = blank;
        LoadTestItems();
        for (int s = 0; s <= 10; ++s)
            for (int e = 1; e <= 6; ++e) game.EquipRow[e][s] = 20;
        game.PartySize = 1;
        screen.SelectedMember = 1;
        screen.PanelOffsetY = 26;
        game.CombatantName[1] = Utf8ToCp932("vize");
    }
};

}  // namespace party_test
