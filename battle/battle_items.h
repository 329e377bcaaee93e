// Items in battle: the item command of a member's turn (use, discard, put
// on, hand over), the use of an item by a member or a monster with the shots
// and throws it starts, the item popup of the command menu (screen 12) and
// the choice of a bag row in the command menu.
#pragma once

#include "platform/surface.h"

namespace battle {

// The use of bag row ActorRow of BattleActor on WeaponTarget: the
// announcement, then the potion heals the user, the arrows and the longbow
// are shot, a weapon is thrown (and gone from the row), anything else does
// nothing; the closing line, a death line, and one piece used up when the
// item's values say so. A row already empty is not used up again, an
// emptied row is cleared, and no count falls below 0.
void UseItemInBattle(platform::Surface& dc);
// The missile's multiplier (WorkFloat, 1.2 to just under 1.5), then the hit
// roll, or the return of a cursed missile.
void ThrowMissile(platform::Surface& dc);
// A cursed missile turns on its thrower and strikes without a hit roll.
void ReturnCursedMissile(platform::Surface& dc);

// Command 8 of member `a`'s turn: one fatigue point, then the sub-command of
// ActionRecord field 3. When the chosen row no longer holds the item chosen
// for it (field 6), nothing happens but the line that says so.
void RunItemCommand(platform::Surface& dc, int a);

// A click in the bag half of the command menu's lower area: a filled bag row
// of `member` opens the item popup (screen 12) for it. True when it did.
bool ChooseBagRow(int member, int x, int y);

// Screen 12's popup over the command menu: the frame and the entries.
void DrawBattleItemPopup(platform::Surface& dc);
// Screen 12's click: use, put on, discard or hand over stores the command
// and goes on to the next member; anything else returns to the same member's
// menu. A keepsake is neither discarded nor handed over. The screen's click
// case then ends the command entry after the last member.
void HandleBattleItemPopupClick();

}  // namespace battle
