// The picture of a spell over every combatant it harmed, drawn last in the
// paint of the battle screen (over the view and the strike marker).
#pragma once

#include "platform/surface.h"

namespace battle {

// For every slot 1..9 whose DamageTaken is 1 or more, in slot order: the
// picture of SpellId over the slot's row (party column at x 582 for a member,
// monster column at x 0 for a monster, 80-pixel rows from y 0), then the
// damage in large digits (none after the death spell). A spell without a
// picture still shows its numbers. The scatter draws from the game's random
// generator. Leaves the viewport origin at (0, 0); draws and selects nothing
// when no slot was harmed.
void DrawSpellEffect(platform::Surface& dc);

}  // namespace battle
