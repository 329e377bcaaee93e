// Checked readers of the character record: values that a save record or a
// story event can set are range-checked here before they index a table.
#pragma once

#include <cstdint>
#include <string>

#include "common/int16.h"
#include "common/state.h"
#include "content/content.h"

// True for a slot of the character tables (0..10).
inline bool IsSlot(long long slot) { return slot >= 0 && slot <= kLastSlot; }
// True for an item number the item tables hold (0..400).
inline bool IsItemNumber(long long item) { return item >= 0 && item <= decltype(content.ItemWeight)::Bound(); }

// The item number of a row as the content tables may read it: a number
// outside the item tables reads as item 0, which has 0 in every item table.
inline int ItemOfRow(int slot, int row) {
    const int item = game.Inventory[kInvItem][row][slot];
    return IsItemNumber(item) ? item : 0;
}

// The bag row worn in equipment slot e of a slot: 0..17, or 20 (nothing worn)
// for any entry that does not name a bag row.
inline int WornRow(int slot, int equip) {
    const int row = game.EquipRow[equip][slot];
    return (row >= 0 && row < kBagRows) ? row : kEmptyRow;
}

// The item worn in equipment slot e (0 when nothing is worn).
inline int WornItem(int slot, int equip) { return ItemOfRow(slot, WornRow(slot, equip)); }

// What kind of item a number is, the one rule for the whole game: a single
// item (ItemStat column 4 is 1) takes a bag row of its own with durability
// and marks; every other item is counted, stacked in one row.
inline bool IsSingleItem(int item) { return IsItemNumber(item) && content.ItemStat[kItemOnePerRow][item] == 1; }
inline bool IsCountedItem(int item) { return !IsSingleItem(item); }
// ItemStat column 6: 0 may be discarded and handed over, 1 handed over only,
// 2 a keepsake that its owner keeps.
inline bool IsKeepsake(int item) { return IsItemNumber(item) && content.ItemStat[kItemKeeping][item] == 2; }
inline bool MayBeDiscarded(int item) { return IsItemNumber(item) && content.ItemStat[kItemKeeping][item] == 0; }

// The name of an item (the empty text for a number without an item).
inline const std::string& ItemName(int item) {
    static const std::string kNone;
    return IsItemNumber(item) ? content.ItemText[2 * item] : kNone;
}

// Rune tables read with a mode or rune from a spell book entry: a number
// outside the tables reads as 0 or the empty text.
inline int RuneInfoAt(int n, int row) {
    if (n < 0 || n > decltype(content.RuneInfo)::Bound(0)) return 0;
    return content.RuneInfo[n][row];
}
inline const std::string& RuneTextAt(int row, int n) {
    static const std::string kNone;
    if (n < 0 || n >= 30) return kNone;
    return content.RuneText[row * 30 + n];
}

// The cost of spell-book entry e of a slot: target factor x base cost x level.
inline std::int16_t SpellCost(int slot, int entry) {
    const long long cost = static_cast<long long>(RuneInfoAt(game.SpellBook[kSpellMode][entry][slot], 1)) *
                           RuneInfoAt(game.SpellBook[kSpellRune][entry][slot], 2) *
                           game.SpellBook[kSpellLevel][entry][slot];
    return Wrap16(cost);
}

// True for a member slot 1..4 of the party as it stands (never the guest).
inline bool IsPartyMember(int m) { return m >= 1 && m <= 4 && m <= game.PartySize; }

// Empties a bag row: all six fields become 0.
inline void ClearInventoryRow(int slot, int row) {
    for (int f = kInvItem; f <= kInvWornSlot; ++f) game.Inventory[f][row][slot] = 0;
}
