// The battle command menu (one member at a time: command, target monster,
// aimed hit location) and the battle help page drawn over it.
#pragma once

#include "platform/surface.h"

namespace battle {

// Draws the menu of member WorkArg: empties the log, replaces a missing or
// dead target by the first living monster, the member's line and commands,
// the range bands of his weapon, the battle view, the member's spells and
// bag under it, and on screen 12 the item popup, on 13 the spell popup.
// Sets SelectedMember, CheckValue and ScreenStep 100.
void DrawBattleCommandMenu(platform::Surface& dc);

// A click on the menu (ClickX, ClickY): hit location, target, command; the
// menu ends (tit 2, ScreenStep 5) after the last member who gives commands.
void HandleBattleCommandClick();

// The fixed help page over the menu.
void DrawBattleHelp(platform::Surface& dc);

}  // namespace battle
