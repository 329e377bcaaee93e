/*
 * Steers the screens by writing shared state: clicks set flags and mostly ask for a repaint, and
 * painting a save or load question moves screen.tit on so that the next click is taken as its
 * answer.
 */
#include "ui/shared_screens.h"

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "ui/screen_ids.h"

void ClickReturnToParagraph() {
    screen.tit = kParagraph;
    screen.RepaintWanted = 1;
}

void ClickRepaint() { screen.RepaintWanted = 1; }

void DrawConfirmationLines(platform::Surface& dc) {
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    switch (screen.tit) {
        case kSaveConfirmation:
        case kSave:
            game.TextScratch = SJIS("冒険の記録 ") + FormatNumber(screen.SaveSlot) + SJIS(" に書き込みます");
            break;
        case kLoadConfirmation:
        case kLoad: game.TextScratch = SJIS("記録 ") + FormatNumber(screen.SaveSlot) + SJIS(" を読み込みます"); break;
        default: game.TextScratch = SJIS("冒険を終了します。"); break;
    }
    dc.TextOut(380, 600, game.TextScratch);
    dc.TextOut(380, 620, SJIS("⇒実行"));
    dc.TextOut(380, 640, SJIS("⇒取り止め"));
    // The question hands over to the screen that takes its answer.
    if (screen.tit == kSaveConfirmation) screen.tit = kSave;
    if (screen.tit == kLoadConfirmation) screen.tit = kLoad;
}

void HandleConfirmationClick() {
    // Matches Y 621 to 639 at any X, the row of the first answer drawn at 620.
    if (screen.ClickY > 620 && screen.ClickY < 640) {
        if (screen.tit == kQuitConfirmation) {
            screen.QuitRequested = 1;
            return;
        }
        screen.FileStepArmed = 1;  // the repaint that follows saves or loads
        screen.RepaintWanted = 1;
        return;
    }
    // Clears any earlier arming, so the repaint requested below does not find a file step armed.
    screen.FileStepArmed = 0;
    screen.tit = kRest;
    screen.RepaintWanted = 1;
}

void HandleVictoryClick() {
    // SaveSlot doubles as the click marker: with slot 3, the first click only stores 100 and
    // repaints; the second finds 100 and moves to kLoot.
    if (screen.SaveSlot == 100) screen.tit = kLoot;
    screen.SaveSlot = 100;
    screen.RepaintWanted = 1;
}
