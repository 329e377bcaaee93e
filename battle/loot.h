// The loot screen (screen 35): what the killed monsters dropped, one column
// per monster, the entries marked and handed to one member at a time, and
// the party's bags under them.
#pragma once

#include "platform/surface.h"

namespace battle {

// Draws the screen from LootTable, LootStep and ListView; records the item
// track on the screen's first paint (SaveSlot 100) and sets LootChosen.
void DrawLootScreen(platform::Surface& dc);

// The status line, then the loot.
void PaintLoot(platform::Surface& dc);

// Step 0: a grid cell marks or unmarks its entry, "▼選択終了" (while an
// entry is marked) asks for the member, "▼この場を立ち去る" returns to the
// paragraph, whose entry runs again, the bag header switches the weights.
// Step 1: a member's row hands the marked entries to him (TakeSelectedLoot).
void HandleLootScreenClick();

}  // namespace battle
