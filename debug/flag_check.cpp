/*
 * Paints the story flags as a grid and flips the one that is clicked. Drawing and clicking share
 * FlagAt and the grid constants, so the number shown in a cell is the flag its click changes. A
 * flip writes game.StoryFlag and requests a repaint.
 */
#include "debug/flag_check.h"

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

// The grid: 14 columns of 35 rows from (20, 60), cells 70 x 20; the flag of
// column c, row r is 35c + r + 1; its value stands 40 pixels right of its number.
constexpr int kGridLeft = 20;
constexpr int kGridTop = 60;
constexpr int kCellWidth = 70;
constexpr int kCellHeight = 20;
constexpr int kColumns = 14;
constexpr int kRows = 35;
constexpr int kValueOffset = 40;

// Counts down a column first, from 1: column 2, row 4 is 35 * 2 + 4 + 1 = 75.
int FlagAt(int column, int row) { return kRows * column + row + 1; }

}  // namespace

void DrawFlagCheckPage(platform::Surface& dc) {
    dc.SelectBrush(BrushRed);
    dc.Rectangle(0, 0, 50, 20);
    dc.Rectangle(450, 18, 550, 42);
    dc.TextOut(460, 20, "flag check");
    dc.TextOut(0, 0, SJIS("戻る"));
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int n = FlagAt(c, r);
            const int x = kGridLeft + kCellWidth * c;
            const int y = kGridTop + kCellHeight * r;
            game.TextScratch = FormatNumberWidth(n, 3) + ")";
            dc.TextOut(x, y, game.TextScratch);
            game.TextScratch = FormatNumber(game.StoryFlag[n]);
            dc.TextOut(x + kValueOffset, y, game.TextScratch);
        }
    }
}

void HandleFlagCheckClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    if (x >= kGridLeft && x < kGridLeft + kColumns * kCellWidth && y >= kGridTop &&
        y < kGridTop + kRows * kCellHeight) {
        // The bounds test keeps the column within 0 to 13 and the row within 0 to 34. A click at
        // (175, 130) gives 155 / 70 = 2 and 70 / 20 = 3, so flag 74.
        std::int16_t& flag = game.StoryFlag[FlagAt((x - kGridLeft) / kCellWidth, (y - kGridTop) / kCellHeight)];
        flag = flag == 0 ? 1 : 0;
        screen.RepaintWanted = 1;
    }
    if (x >= 0 && x < 30 && y >= 0 && y < 20) OpenScreen(kDebugMenu);
}
