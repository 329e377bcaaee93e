/*
 * Steps screen.DebugMode from armed to on by clicks in two top corners, and separately zeroes the
 * debug toggles held in game.
 */
#include "debug/debug_mode.h"

#include "common/state.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

constexpr int kWindowWidth = 1024;

bool InCornerRow(int y) { return y >= 0 && y < kDebugCornerSide; }
bool InArmingCorner(int x, int y) { return InCornerRow(y) && x >= 0 && x < kDebugCornerSide; }
// With a side of 20 the square covers x 1004 to 1023.
bool InSwitchingCorner(int x, int y) {
    return InCornerRow(y) && x >= kWindowWidth - kDebugCornerSide && x < kWindowWidth;
}

}  // namespace

bool HandleDebugGestureClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    if (InArmingCorner(x, y)) {
        screen.DebugMode = 2;  // armed: nothing shows it, so nothing is repainted
        return true;
    }
    if (InSwitchingCorner(x, y)) {
        // Unarmed, this corner still consumes the click but changes nothing.
        if (screen.DebugMode == 2) {
            screen.DebugMode = 1;
            screen.tit = kParagraph;
            screen.RepaintWanted = 1;
        }
        return true;
    }
    return false;
}

void EndDebugToggles() {
    game.EnemySeal = 0;
    game.DebugStatusAilment = 0;
    // The loop takes Bound() as the last index, not as a count.
    for (int i = 0; i <= decltype(game.DebugMonsterSpell)::Bound(); ++i) game.DebugMonsterSpell[i] = 0;
}
