// The item on a shop counter: a member uses an item at a counter scene (the
// sale, the repair, the appraisal, the lifting of a curse), the item is
// placed on the counter, and the deal that the player then chooses acts on
// the bag row it came from.
//
// Between the placing and the deal the player may select another member or
// exchange bag rows, so the deal never trusts SelectedMember and ItemRow: it
// acts on the member and row recorded here, and only while that row still
// holds the item.
#pragma once

// Records that `member` placed `item` from bag row `row` on the counter.
void PlaceItemOnCounter(int member, int row, int item);

// True while something lies on the counter and the recorded member's bag
// row still holds that item.
bool CounterItemInPlace();

// Takes the item off the counter (after a deal, or when the scene is left).
void ClearCounter();
