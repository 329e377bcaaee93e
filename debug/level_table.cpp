/*
 * Draws one screenful of growth figures worked out from the level formulas and GrowthRate: a
 * column of levels with their experience values on the left, then a block of five stat columns for
 * each of four member slots. A click goes back to the paragraph screen.
 */
#include "debug/level_table.h"

#include "common/format.h"
#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "party/record.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

constexpr int kLastLevel = 32;
constexpr int kSlots = 4;
constexpr int kStats = 5;
constexpr int kStatPitch = 40;

// Level 1 lands on y 40, clear of the name line at 0 and the label line at 20; level 32 lands on
// 660.
int LevelRowY(int level) { return 20 * level + 20; }
// Slots 1 to 4 start at x 120, 340, 560 and 780; five columns of 40 take 200 of the 220 pixels.
int BlockX(int slot) { return 220 * slot - 100; }

void DrawNumber(platform::Surface& dc, int x, int y, long long value) {
    game.TextScratch = FormatNumber(value);
    dc.TextOut(x, y, game.TextScratch);
}

}  // namespace

void DrawLevelTable(platform::Surface& dc) {
    dc.TextOut(0, 0, "lv max");
    for (int level = 1; level <= kLastLevel; ++level) {
        game.TextScratch = "Lv " + FormatNumber(level);
        dc.TextOut(0, LevelRowY(level), game.TextScratch);
        DrawNumber(dc, 60, LevelRowY(level), FloorToInt(LevelExperiencePower(level)));
    }
    // Under the labels: hit points, magic points, strength, intelligence, agility.
    const std::string* const labels[kStats] = {&SJIS("体"), &SJIS("魔"), &SJIS("腕"), &SJIS("知"), &SJIS("敏")};
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int x = BlockX(slot);
        dc.TextOut(x, 0, game.CombatantName[slot]);
        for (int k = 0; k < kStats; ++k) dc.TextOut(x + kStatPitch * k, 20, *labels[k]);
        for (int level = 1; level <= kLastLevel; ++level)
            for (int k = 1; k <= kStats; ++k)
                DrawNumber(dc, x + kStatPitch * (k - 1), LevelRowY(level),
                           GrowthLimit(level, game.GrowthRate[k][slot]));
    }
}

void HandleLevelTableClick() { OpenScreen(kParagraph); }
