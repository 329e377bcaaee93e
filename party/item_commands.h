// The item command popup (screen 10) over the paragraph screen, opened by a
// click on a filled bag row of the inventory or item-details tab, and the
// screens its commands lead to: discarding (19), examining (21), the cursed
// notice (36) and picking up the item that lies in the paragraph (39).
// Using an item is party/item_use.h, handing it over party/hand_over.h.
#pragma once

#include "platform/surface.h"

// The popup's entries for ItemInUse in bag row ItemRow of SelectedMember:
// use, examine (not in battle, ScreenStep 100), put on or wear (for an item
// with an equipment slot), discard, and one hand-over entry for each other
// member of the party. Display only.
void DrawItemCommandMenu(platform::Surface& dc);

// Puts the item of bag row ItemRow of SelectedMember on, or takes it off.
// A cursed item worn in the slot blocks both (tit 36); a weapon without
// durability is not put on. Putting on identifies the item and takes every
// other row of the slot off.
void PutOnOrTakeOff();

// Puts bag row `row` of `member` on in equipment slot e (1..6): the row is
// identified, every other row worn in the slot comes off.
void WearBagRow(int member, int row, int e);

// Exchanges bag rows a and b of SelectedMember, all six fields, through the
// scratch row 18 (which keeps a copy of row a).
void ExchangeBagRows(int a, int b);

// Screen 10: the scene, the page, the popup frame and its entries.
void PaintItemPopup(platform::Surface& dc);
// Screen 10's click: a bag row's height exchanges rows; the command column
// uses (7), discards (19), examines (21) or puts on and takes off; the
// hand-over column hands over or refuses (23). Every click closes the popup.
void HandleItemPopupClick();

// Screen 19: ten minutes, then the discard onto the paragraph's floor with
// its line. An item that may not be discarded is kept; a floor that holds
// another item (or a single one) refuses the discard; the same counted item
// joins the one that lies there.
void PaintDiscard(platform::Surface& dc);
// Screen 21: ten minutes, the member's line and the item's description.
void PaintExamination(platform::Surface& dc);
// Screen 36: the line naming the cursed item worn in the slot.
void PaintCursedNotice(platform::Surface& dc);
// Screen 39: the item lying in the paragraph goes to SelectedMember through
// ObtainItem, with its line; then the message pause (tit 1, ScreenStep 6).
void PaintPickUp(platform::Surface& dc);
