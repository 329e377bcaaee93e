// The battle's screens: what each paint draws and performs, and each click.
#pragma once

#include <span>

#include "platform/surface.h"
#include "ui/screen_table.h"

namespace battle {

// tit 2: one combatant's action, the view and the strike markers.
void PaintBattleAction(platform::Surface& dc);
// tit 29: the turn end (log line, ten minutes, the view) and the next turn
// pending, or the victory when no monster is left.
void PaintBattleTurnEnd(platform::Surface& dc);
// tit 3: the status line, the victory, the info panel.
void PaintVictory(platform::Surface& dc);
// tit 8, 12 and 13: the command menu of member WorkArg (with the item popup
// on 12, the spell popup on 13).
void PaintBattleCommandMenu(platform::Surface& dc);
// tit 24: the command menu with the help page over it; then the pending pause.
void PaintBattleHelp(platform::Surface& dc);

// tit 12 and 13: the item or spell popup's click, then the end of the
// command entry after the last member.
void HandlePopupScreenClick();

// tit 3: the first click shows the victory, the second opens the loot
// screen in its first step.
void HandleBattleVictoryClick();

}  // namespace battle

// The rows of the battle's screens in the table of screens.
std::span<const ScreenRow> BattleScreenRows();
