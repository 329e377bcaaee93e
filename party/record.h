// Checked readers of the character record: values that a save record or a
// story event can set are range-checked here before they index a table.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "common/int16.h"
#include "common/state.h"
#include "content/content.h"
#include "content/readers.h"

// True for a slot of the character tables (0..10).
inline bool IsSlot(long long slot) { return slot >= 0 && slot <= kLastSlot; }
// The item number of a row as the content tables may read it: a number
// outside the item tables reads as item 0, which has 0 in every item table.
inline int ItemOfRow(int slot, int row) { return ItemIndex(game.Inventory[kInvItem][row][slot]); }

// The bag row worn in equipment slot e of a slot: 0..17, or 20 (nothing worn)
// for any entry that does not name a bag row.
inline int WornRow(int slot, int equip) {
    const int row = game.EquipRow[equip][slot];
    return (row >= 0 && row < kBagRows) ? row : kEmptyRow;
}

// The item worn in equipment slot e (0 when nothing is worn).
inline int WornItem(int slot, int equip) { return ItemOfRow(slot, WornRow(slot, equip)); }

// The cost of spell-book entry e of a slot: target factor x base cost x level.
inline std::int16_t SpellCost(int slot, int entry) {
    const long long cost = static_cast<long long>(RuneInfoAt(game.SpellBook[kSpellMode][entry][slot], 1)) *
                           RuneInfoAt(game.SpellBook[kSpellRune][entry][slot], 2) *
                           game.SpellBook[kSpellLevel][entry][slot];
    return Wrap16(cost);
}

// The experience a level is measured against: (level + 3) raised to
// NextLevelExponent, in double precision (the single exponent widened).
inline double LevelExperiencePower(int level) {
    return std::pow(static_cast<double>(level + 3), static_cast<double>(game.NextLevelExponent));
}

// The limit of a growing stat at a level: 7 + level x rate / 100, the
// product taken whole, then times 0.01 in double precision, truncated.
inline std::int16_t GrowthLimit(int level, int rate) {
    const long long product = static_cast<long long>(level) * rate;
    return StoreReal(static_cast<double>(product) * 0.01 + 7.0);
}

// True for a member slot 1..4 of the party as it stands (never the guest).
inline bool IsPartyMember(int m) { return m >= 1 && m <= 4 && m <= game.PartySize; }

// Empties a bag row: all six fields become 0.
inline void ClearInventoryRow(int slot, int row) {
    for (int f = kInvItem; f <= kInvWornSlot; ++f) game.Inventory[f][row][slot] = 0;
}
