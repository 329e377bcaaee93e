// The victory: experience, gold, levels, stat growth and the loot table.
#pragma once

#include "platform/surface.h"

namespace battle {

// Awards the battle's victory once (VictoryAwarded): clears the fixed
// battle, records the victory track, draws the victory lines, gives every
// member the experience (at most 32767) and the gold to SelectedMember, raises
// levels, grows statistics and builds the loot table; without loot the
// victory ends in the finished pause that returns to the paragraph.
void ResolveVictory(platform::Surface& dc);

}  // namespace battle
