/*
 * Joins the subsystems' screens into one table and looks the row up from screen.tit for each paint
 * and click, so a click that changes tit hands the next paint to another row.
 */
#include "app/dispatch.h"

#include "app/screens.h"
#include "battle/battle_screens.h"
#include "common/state.h"
#include "debug/debug_screens.h"
#include "party/screens.h"
#include "party/upkeep.h"
#include "save/save_screens.h"
#include "story/party_view.h"
#include "story/screens.h"
#include "ui/drawing.h"
#include "ui/shared_screens.h"

void InitScreenTable() {
    InstallPartyStoryView();
    ClearScreenTable();
    InstallScreenRows(AppScreenRows());
    InstallScreenRows(StoryScreenRows());
    InstallScreenRows(PartyScreenRows());
    InstallScreenRows(SaveScreenRows());
    InstallScreenRows(BattleScreenRows());
    InstallScreenRows(DebugScreenRows());
}

void DispatchScreen(platform::Surface& dc) {
    ClearScreen(dc);
    RecalcPartyStats();
    RecomputeLoadAndAgility();

    // The game-over screen opens with its latch cleared.
    if (screen.tit == kGameOver && screen.PaintedScreen != kGameOver) screen.GameOverLatch = 0;
    // Stored after the test above, which needs the previous screen, and before the row paints, so
    // it names the screen this paint began with.
    screen.PaintedScreen = screen.tit;

    if (const ScreenRow* row = FindScreenRow(screen.tit)) row->paint(dc);
}

void HandleScreenClick() {
    const ScreenRow* row = FindScreenRow(screen.tit);
    if (row != nullptr && row->click != nullptr) row->click();
}
