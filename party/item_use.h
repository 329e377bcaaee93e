// Using an item outside battle: the item-used screen (7), opened by the
// popup's "∇使う" for the item ItemInUse in bag row ItemRow of SelectedMember.
#pragma once

#include "platform/surface.h"

// The use, in the paint of screen 7: the status line, the member's line with
// the item's verb, then by the paragraph and the item:
//   a shop's counter scene: the item is placed on the counter and the offer
//   paragraph follows with an entry (nothing else happens to the item);
//   the map: the route map screen (14) takes the next click;
//   the potion heals and feeds, the foods feed;
//   the story items: their hooks (party/item_hooks.h);
//   any other weapon: practice in its class.
// Outside the counter scenes an item with ItemStat column 1, 2 or 9 is used
// up by one; an emptied row is cleared. Then the upkeep and the info panel.
// A row that no longer holds ItemInUse is not used.
void UseItemOutsideBattle(platform::Surface& dc);

// Screen 7: ten minutes, the upkeep, the scene, the use.
void PaintItemUse(platform::Surface& dc);
