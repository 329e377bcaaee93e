// The battle command menu (one member at a time: command, target monster,
// aimed hit location) and the battle help page drawn over it.
#pragma once

#include "platform/surface.h"

namespace battle {

// Draws the menu of member WorkArg: empties the log, replaces a missing or
// dead target by the first living monster, the member's line and commands,
// the range bands of his weapon, the battle view, the member's spells and
// bag under it, and on screen 12 the item popup. Sets SelectedMember,
// CheckValue and ScreenStep 100.
void DrawBattleCommandMenu(platform::Surface& dc);

// A click on the menu (ClickX, ClickY): hit location, target, command; the
// menu ends (tit 2, ScreenStep 5) after the last member who gives commands.
void HandleBattleCommandClick();

// The end of the command entry, after a click that changed something: when
// WorkArg has passed the last member who gives commands (PartySize + 1, or
// 5 with the guest), the turn's actions begin (tit 2, ScreenStep 5).
void EndCommandEntryWhenComplete();

// The fixed help page over the menu.
void DrawBattleHelp(platform::Surface& dc);

}  // namespace battle
