/*
 * Holds at most one placed item in three fields of the game state; item number 0 means an empty
 * counter, and a new placing overwrites the old one.
 */
#include "party/counter.h"

#include "common/state.h"
#include "party/record.h"

void PlaceItemOnCounter(int member, int row, int item) {
    game.CounterMember = static_cast<std::int16_t>(member);
    game.CounterRow = static_cast<std::int16_t>(row);
    game.CounterItem = static_cast<std::int16_t>(item);
}

bool CounterItemInPlace() {
    const int member = game.CounterMember;
    const int row = game.CounterRow;
    // The recorded member and row are checked before they index Inventory.
    if (game.CounterItem == 0 || member < 1 || !IsSlot(member) || row < 0 || row >= kBagRows) return false;
    return game.Inventory[kInvItem][row][member] == game.CounterItem;
}

void ClearCounter() {
    game.CounterMember = 0;
    game.CounterRow = 0;
    game.CounterItem = 0;
}
