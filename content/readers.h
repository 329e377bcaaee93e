// Range-checked readers of the content tables: a number that comes from the
// state (a save record, a story event, a register another routine left) is
// checked here before it indexes a table. A number outside a table reads as
// entry 0, whose name is the empty text and whose values are 0.
#pragma once

#include <cstdint>
#include <string>

#include "common/text.h"
#include "content/content.h"

// True for an item number the item tables hold (0..400).
inline bool IsItemNumber(long long item) { return item >= 0 && item <= decltype(content.ItemWeight)::Bound(); }
// The item number as the item tables may read it (0 for any other number).
inline int ItemIndex(int item) { return IsItemNumber(item) ? item : 0; }

// The name and the description of an item (the empty text for a number
// without an item).
inline const std::string& ItemName(int item) { return content.ItemText[2 * ItemIndex(item)]; }
inline const std::string& ItemDescription(int item) { return content.ItemText[2 * ItemIndex(item) + 1]; }
// A column of ItemStat for an item (0 for a number without an item).
inline std::int16_t ItemStatOf(ItemStatColumn column, int item) { return content.ItemStat[column][ItemIndex(item)]; }

// What kind of item a number is, the one rule for the whole game: a single
// item (kItemOnePerRow is 1) takes a bag row of its own with durability and
// marks; every other item is counted, stacked in one row.
inline bool IsSingleItem(int item) { return IsItemNumber(item) && content.ItemStat[kItemOnePerRow][item] == 1; }
inline bool IsCountedItem(int item) { return !IsSingleItem(item); }
// kItemKeeping: 0 may be discarded and handed over, 1 handed over only, 2 a
// keepsake that its owner keeps.
inline bool IsKeepsake(int item) { return IsItemNumber(item) && content.ItemStat[kItemKeeping][item] == 2; }
inline bool MayBeDiscarded(int item) { return IsItemNumber(item) && content.ItemStat[kItemKeeping][item] == 0; }

// Whether the page of record rec offers the rest and the pick-up entries
// under its choices: a place (kind 0) or a wild place (kind 2). An event's
// page or a new map's first page offers neither, so an item laid down there
// could never be taken up again: the discard lays nothing on such a page.
inline bool PageOffersRestAndPickUp(int rec) {
    if (!decltype(content.ParaAttr)::InRange(1, rec)) return false;
    const int kind = content.ParaAttr[kAttrKind][rec];
    return kind == 0 || kind == 2;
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

// Names of the tables indexed by a content column: a value outside the
// table reads as the empty text.
inline const std::string& WeaponTypeLabel(int type) {
    static const std::string kNone;
    return (type >= 0 && type <= decltype(content.WeaponTypeName)::Bound()) ? content.WeaponTypeName[type] : kNone;
}
inline const std::string& EquipSlotLabel(int slot) {
    static const std::string kNone;
    return (slot >= 0 && slot <= decltype(content.EquipSlotName)::Bound()) ? content.EquipSlotName[slot] : kNone;
}

// What an unidentified item shows in place of its name: "？" and its weapon
// type for a weapon, "？" and the slot's name for equipment slots 2 to 5, and
// nothing for any other item.
inline std::string UnidentifiedKind(int item) {
    const int i = ItemIndex(item);
    const int slot = content.ItemEquipSlot[i];
    if (slot == 1) return SJIS("？") + WeaponTypeLabel(content.ItemStat[kItemWeaponClass][i]);
    if (slot >= 2 && slot <= 5) return SJIS("？") + EquipSlotLabel(slot);
    return {};
}
