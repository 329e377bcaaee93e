// Handing an item to another member from the item popup: a single item
// changes hands at once with its durability and marks; a counted item goes
// through the quantity bar (screen 20). The hand-over message (22) and a
// keepsake's refusal (23) follow, each costing ten minutes.
#pragma once

#include "platform/surface.h"

// Hands the item of bag row ItemRow of SelectedMember to member GiveTarget:
// a counted item opens the quantity bar (tit 20) when the row holds at least
// one; a single item goes through ObtainItem, keeps its durability and marks
// in the receiver's row (unworn) and leaves the giver's row cleared. Records
// the outcome in HandOverDone and opens the hand-over message (tit 22).
void GiveItemToMember();

// The quantity bar: "数量の選択", ＭＩＮ and ＭＡＸ, the bar and the row's count.
void DrawQuantitySelector(platform::Surface& dc);

// Screen 20: the scene, the page, the popup frame and the bar.
void PaintQuantityBar(platform::Surface& dc);
// Screen 20's click: on the bar, n = 1 + count x (x - 680) / 320 pieces
// (at most the count) go to GiveTarget and the hand-over message follows;
// anywhere else the hand-over is cancelled and no time passes.
void HandleQuantityBarClick();

// Screen 22: ten minutes, the upkeep, the scene and the message: the giver's
// name + "は、" + receiver + "に " + item + " を手渡した。", or the receiver's
// bag-full line when nothing changed hands.
void PaintHandOverMessage(platform::Surface& dc);
// Screen 23: ten minutes, the upkeep, the scene and the keepsake's owner's
// refusal in two lines.
void PaintItemRefusal(platform::Surface& dc);
