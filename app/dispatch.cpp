#include "app/dispatch.h"

#include "app/drawing.h"
#include "app/screens.h"
#include "app/shell.h"
#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "party/upkeep.h"
#include "story/paragraph_screen.h"
#include "story/world_route_map.h"

namespace {

void RecordTrack(std::int16_t number, const char* track) {
    screen.MusicNumber = number;
    screen.MusicOpenParams.TrackName = track;
}

// Screens 15, 16 and 26: the question under the rest screen.
void DrawConfirmationLines(platform::Surface& dc) {
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    switch (screen.tit) {
        case 15:
            game.TextScratch = SJIS("冒険の記録 ") + FormatNumber(screen.SaveSlot) + SJIS(" に書き込みます");
            break;
        case 16:
            game.TextScratch = SJIS("記録 ") + FormatNumber(screen.SaveSlot) + SJIS(" を読み込みます");
            break;
        default:
            game.TextScratch = SJIS("冒険を終了します。");
            break;
    }
    dc.TextOut(380, 600, game.TextScratch);
    dc.TextOut(380, 620, SJIS("⇒実行"));
    dc.TextOut(380, 640, SJIS("⇒取り止め"));
}

void ReturnToParagraph() {
    screen.tit = 0;
    screen.RepaintWanted = 1;
}

// Screens 17, 18 and 26: the "⇒実行" row confirms, any other click goes back
// to the rest screen.
void HandleConfirmationClick() {
    if (screen.ClickY > 620 && screen.ClickY < 640) {
        if (screen.tit == 26) {
            QuitGame();
            return;
        }
        screen.RepaintWanted = 1;  // the repaint saves or loads
        return;
    }
    screen.tit = 5;
    screen.RepaintWanted = 1;
}

// Screen 3: the first click paints the victory, the second opens the loot.
void HandleVictoryClick() {
    if (screen.SaveSlot == 100) screen.tit = 35;
    screen.SaveSlot = 100;
    screen.RepaintWanted = 1;
}

}  // namespace

void DispatchScreen(platform::Surface& dc) {
    ClearScreen(dc);
    RecalcPartyStats();
    RecomputeLoadAndAgility();

    // The game-over screen opens with its latch cleared.
    if (screen.tit == 4 && screen.PaintedScreen != 4) screen.GameOverLatch = 0;
    screen.PaintedScreen = screen.tit;

    switch (screen.tit) {
        case 0:
            PaintParagraphScreen(dc);
            break;
        case 1:
            if (screen.ScreenStep == 0) RecordTrack(1, "./music/title.mp3");
            DrawTitleOrPrologue(dc);
            break;
        case 4:
            RecordTrack(100, "./music/gameover.mp3");
            DrawGameOver(dc);
            break;
        case 14:
            DrawMapViewScreen(dc);
            break;
        case 15:
        case 16:
        case 26:
            DrawConfirmationLines(dc);
            // The question hands over to the screen that takes its answer.
            if (screen.tit == 15) screen.tit = 17;
            if (screen.tit == 16) screen.tit = 18;
            break;
        case 28:
        case 30:
            DrawTitleOrPrologue(dc);
            break;
        case 37:
            DrawHowToPlayPage(dc);
            break;
        default:
            break;
    }
}

void HandleScreenClick() {
    switch (screen.tit) {
        case 0: HandleParagraphScreenClick(); break;
        case 1: HandleTitleScreenClick(); break;
        case 2: screen.RepaintWanted = 1; break;
        case 3: HandleVictoryClick(); break;
        case 4: HandleGameOverClick(); break;
        case 7: ReturnToParagraph(); break;
        case 9: ReturnToParagraph(); break;
        case 14:
            HandleMapViewClick();
            break;
        case 17: HandleConfirmationClick(); break;
        case 18: HandleConfirmationClick(); break;
        case 19: ReturnToParagraph(); break;
        case 21: ReturnToParagraph(); break;
        case 22: ReturnToParagraph(); break;
        case 23: ReturnToParagraph(); break;
        case 24: screen.RepaintWanted = 1; break;
        case 25: ReturnToParagraph(); break;
        case 26: HandleConfirmationClick(); break;
        case 27: screen.RepaintWanted = 1; break;
        case 28: HandleRecordMenuClick(); break;
        case 29: screen.RepaintWanted = 1; break;
        case 30: HandlePrologueClick(); break;
        case 36: ReturnToParagraph(); break;
        case 37: HandleHowToPlayClick(); break;
        case 39: ReturnToParagraph(); break;
        default: break;
    }
}
