/*
 * Paints the full-page screens outside the story and answers their clicks, with the row table at
 * the end tying each paint to its click case. ScreenStep is the thread between them: a paint draws
 * the page it names and moves it on, so a click often needs only to ask for a repaint to show the
 * next page. Click cases change screen, step or latches and leave the drawing to the next paint.
 * Menu rows are hit by fixed y ranges that must match the positions at which the texts are drawn.
 */
#include "app/screens.h"

#include <string>

#include "app/screen_texts.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "save/save_game.h"
#include "ui/drawing.h"
#include "ui/music_record.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"
#include "ui/shared_screens.h"

namespace {

constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);

void DrawTitleWord(platform::Surface& dc, int x, int y, int shadow_dx, int shadow_dy, platform::Color shadow,
                   platform::Color color, const std::string& word) {
    DrawShadowedString(dc, x, y, word, shadow, color, shadow_dx, shadow_dy);
}

// Draws from back to front: picture, stars, streak, bands, words, then the menu box. The title
// page and the record menu share all but the box, which tit selects.
void DrawTitlePage(platform::Surface& dc) {
    game.PicturePath = "./grh/title.gdt";
    DrawPictureFile(dc, 46, 50, 931, 467);
    DrawStarfield(dc);

    // The streak: from (800, 30), black, down to (290, 422), white.
    for (int i = 0; i <= 510; ++i) {
        screen.StarX = static_cast<std::int16_t>(800 - i);
        screen.StarY = StoreReal(i / 1.3 + 30);
        // Half of i gives the full grey range over the loop: 0 at i = 0 and 255 at i = 510, the
        // largest value a colour part can take.
        const int g = i / 2;
        dc.SelectPen(platform::CreatePen(platform::Rgb(g, g, g)));
        dc.MoveTo(screen.StarX, screen.StarY);
        dc.LineTo(screen.StarX + 1, screen.StarY + 1);
        dc.SelectPen(PenBlack);
    }

    // Two shaded bands of nested rectangles.
    for (int i = 0; i <= 30; ++i) {
        // Each rectangle is one row shorter at top and bottom and a little darker than the one
        // before. The first spans y 160 to 300 in (80, 30, 60), the last 190 to 270 in (50, 30,
        // 30), so the band darkens towards its middle.
        const platform::Color c = platform::Rgb(80 - i, 30, 60 - i);
        dc.SelectPen(platform::CreatePen(c));
        dc.SelectBrush(platform::CreateSolidBrush(c));
        dc.Rectangle(275, 160 + i, 680, 300 - i);
        dc.SelectPen(PenBlack);
        dc.SelectBrush(BrushBlack);
    }
    for (int i = 0; i <= 30; ++i) {
        const platform::Color c = platform::Rgb(30, 60 - i, 80 - i);
        dc.SelectPen(platform::CreatePen(c));
        dc.SelectBrush(platform::CreateSolidBrush(c));
        // Drawn second, so this band covers the first where they overlap, at x 355 to 680 and y
        // 210 to 300.
        dc.Rectangle(355, 210 + i, 760, 340 - i);
        dc.SelectPen(PenBlack);
        dc.SelectBrush(BrushBlack);
    }

    // The title words.
    dc.SelectFont(FontLarge);
    const platform::Color red_shadow = platform::Rgb(105, 55, 55);
    const platform::Color red = platform::Rgb(255, 55, 55);
    DrawTitleWord(dc, 290, 190, 3, 2, red_shadow, red, "The");
    DrawTitleWord(dc, 410, 190, 3, 2, red_shadow, red, "Tin");
    DrawTitleWord(dc, 530, 190, 3, 2, red_shadow, red, "Quill");
    DrawTitleWord(dc, 430, 235, 3, 2, platform::Rgb(55, 155, 155), platform::Rgb(55, 255, 255), "And");
    DrawTitleWord(dc, 330, 280, 3, 2, platform::Rgb(95, 95, 95), platform::Rgb(155, 155, 155), "Amber Heron");

    dc.SetTextColor(kWhite);
    dc.SelectFont(FontBody);
    // Four characters are enough for 1.19; any further digits from the float are cut off.
    game.TextScratch = "Ver " + FormatNumber(screen.VersionNumber).substr(0, 4);
    dc.TextOut(680, 310, game.TextScratch);
    dc.TextOut(445, 660, "Tavex2 Presents");

    dc.SelectPen(PenYellow);
    dc.SelectBrush(BrushBlack);
    // The rows at y 500, 520 and 540 are the ones HandleTitleScreenClick tests; move both
    // together.
    if (screen.tit == kTitle) {
        dc.Rectangle(390, 495, 630, 565);
        dc.TextOut(435, 500, SJIS("∇最初から始める"));
        dc.TextOut(435, 520, SJIS("∇記録を再開する"));
        dc.TextOut(435, 540, SJIS("∇ゲームの進め方"));
    } else {
        // The record rows at y 520, 540 and 560, and the frame's top and bottom, are repeated as
        // numbers in HandleRecordMenuClick.
        dc.Rectangle(390, 475, 630, 585);
        dc.TextOut(430, 480, SJIS("記録を読み込みます"));
        dc.TextOut(430, 520, SJIS("∇冒険の記録１"));
        dc.TextOut(430, 540, SJIS("∇冒険の記録２"));
        dc.TextOut(430, 560, SJIS("∇冒険の記録３"));
    }
}

void DrawPageLines(platform::Surface& dc, const std::vector<ScreenTextLine>& lines, int centre_factor) {
    for (const ScreenTextLine& line : lines) {
        const int bytes = static_cast<int>(line.text.size());
        // The factor is half the width in pixels allowed for a byte: with 4, a line of 20 bytes
        // starts at 512 - 80 = 432.
        const int x = line.x == kCentredLine ? 512 - centre_factor * bytes : line.x;
        dc.SetTextColor(line.color);
        dc.TextOut(x, line.y, line.text);
    }
    // The line colours would otherwise stay selected for text drawn afterwards.
    dc.SetTextColor(kWhite);
}

}  // namespace

void DrawTitleOrPrologue(platform::Surface& dc) {
    const int page = screen.ScreenStep;
    if (page == kStepTitleDue) {
        DrawTitlePage(dc);
        // The next paint at this step draws prologue page 1, which is how a key on the title page
        // leafs into the prologue.
        screen.ScreenStep = 1;
        return;
    }
    // Other steps, such as a message pause on screen 1, must not index the page array.
    if (page < 1 || page > 4) return;
    if (page == 2) {
        game.PicturePath = "./grh/op1.gdt";
        DrawPictureFile(dc, 296, 184, 438, 283);
    }
    DrawStarfield(dc);
    // The motto of the first page is centred with two pixels a byte.
    DrawPageLines(dc, ScreenTexts.prologue[page], page == 1 ? 2 : 4);
    screen.ScreenStep = static_cast<std::int16_t>(page + 1);
}

void DrawHowToPlayPage(platform::Surface& dc) {
    const int page = screen.ScreenStep;
    if (page < 1 || page > 3) return;
    // Moved on before drawing, while page keeps the old number. After page 3 the step is 4, the
    // value HandleHowToPlayClick waits for.
    screen.ScreenStep = static_cast<std::int16_t>(page + 1);
    DrawStarfield(dc);
    // Entry 0 is filler here and in kPlace, so that the page number can be the index.
    static const char* const kPictures[4] = {"", "./grh/intro1.gdt", "./grh/intro2.gdt", "./grh/help.gdt"};
    static const int kPlace[4][4] = {{0, 0, 0, 0}, {205, 240, 615, 461}, {60, 356, 902, 355}, {820, 16, 197, 330}};
    game.PicturePath = kPictures[page];
    DrawPictureFile(dc, kPlace[page][0], kPlace[page][1], kPlace[page][2], kPlace[page][3]);
    DrawPageLines(dc, ScreenTexts.help[page], 4);
    // Comes out white, the colour DrawPageLines leaves behind.
    if (page == 3) dc.TextOut(120, 420, SJIS("それでは、オープニングに進みましょう・・・"));
}

void DrawGameOver(platform::Surface& dc) {
    dc.SetTextColor(kWhite);
    game.LineBuffer = game.PartySize == 1 ? SJIS("あなたは力尽き、もはや動けない！！")
                                          : SJIS("パーティは力尽き、もはや誰も動けない！！");
    dc.TextOut(screen.TextOriginX, screen.TextOriginY + 10, game.LineBuffer);
    game.LineBuffer = SJIS("あなたの冒険もここまでだ・・・");
    dc.TextOut(screen.TextOriginX, screen.TextOriginY + 30, game.LineBuffer);
    game.LineBuffer = SJIS("ＴＨＥ　ＥＮＤ");
    dc.TextOut(screen.TextOriginX, screen.TextOriginY + 70, game.LineBuffer);
}

void HandleTitleScreenClick() {
    const int step = screen.ScreenStep;
    // The step is tested before the click position, because in these states the start menu is not
    // what the click answers; a click anywhere goes on to the story.
    if (step == kStepFinished || step == kStepMessagePause) {
        game.ClickedChoice = 0;
        screen.tit = kParagraph;
        screen.RepaintWanted = 1;
        return;
    }
    if (step == kStepBattlePending) {
        OpenScreen(kBattleCommandMenu);
        return;
    }
    const int y = screen.ClickY;
    // The bounds are exclusive, so a click exactly on y 520 falls between two rows and does
    // nothing. ClickX is not tested.
    if (y > 500 && y < 520) {
        OpenScreen(kPrologue);
    } else if (y > 520 && y < 540) {
        // The record menu leads on to the load screen only: it opens once
        // the game can load.
        if (!ScreenHasRow(kLoad)) return;
        // Painting the title moved the step to 1. Without this reset the record menu, which shares
        // DrawTitleOrPrologue, would draw prologue page 1.
        screen.ScreenStep = kStepTitleDue;
        OpenScreen(kRecordMenu);
    } else if (y > 540 && y < 560) {
        OpenScreen(kHowToPlay);
    }
}

void HandleRecordMenuClick() {
    const int y = screen.ClickY;
    // A click above or below the menu's frame (y 475 to 585) leads back to
    // the title page; inside it only the three rows act.
    if (y < 475 || y > 585) {
        screen.ScreenStep = kStepTitleDue;
        OpenScreen(kTitle);
        return;
    }
    int record = 0;
    if (y > 520 && y < 540) record = 1;
    else if (y > 540 && y < 560) record = 2;
    else if (y > 560 && y < 580) record = 3;
    // Inside the frame but on no record row, for instance on the heading: nothing changes and no
    // repaint is asked for.
    if (record == 0) return;
    if (!ScreenHasRow(kLoad)) return;
    screen.SaveSlot = static_cast<std::int16_t>(record);
    game.SaveFileName = RecordFileName(record);
    // The two flags below are set only when the load screen did open, so a refused change leaves
    // no load armed.
    if (!OpenScreen(kLoad)) return;
    screen.FileStepArmed = 1;  // the next paint loads at once
    screen.LoadFromTitle = 1;  // nothing is in play yet
}

void HandlePrologueClick() {
    screen.RepaintWanted = 1;
    // The paint has already moved the step on, so the repaint alone shows the next page; only
    // after the last page does the screen change.
    if (screen.ScreenStep == kStepFinished) {
        game.ClickedChoice = 0;
        screen.tit = kParagraph;
    }
}

void HandleHowToPlayClick() {
    screen.RepaintWanted = 1;
    if (screen.ScreenStep == 4) {
        // The prologue reads the same ScreenStep; left at 4, it would open on its last page.
        screen.ScreenStep = 1;
        screen.tit = kPrologue;
    }
}

void HandleGameOverClick() {
    screen.RepaintWanted = 1;
    // The screen's own latch, cleared when the screen opens: the first click
    // never ends the game, whatever the shared SaveSlot latch holds.
    if (screen.GameOverLatch == 1) screen.QuitRequested = 1;
    // Set after the test above, so the first click only arms the latch and the second requests the
    // quit, which the window's message handler then carries out.
    screen.GameOverLatch = 1;
    screen.SaveSlot = 100;
}

namespace {

void PaintTitle(platform::Surface& dc) {
    // Tested before drawing, because the draw moves the step off kStepTitleDue. Prologue pages
    // leafed through on screen 1 therefore do not record the title track again.
    if (screen.ScreenStep == kStepTitleDue) RecordTrack(Track::kTitle, 1);
    DrawTitleOrPrologue(dc);
}

void PaintGameOver(platform::Surface& dc) {
    RecordTrack(Track::kGameOver, 100);
    DrawGameOver(dc);
}

// The record menu and the prologue use DrawTitleOrPrologue directly, without PaintTitle, so
// painting them leaves the recorded track as it was.
constexpr ScreenRow kAppRows[] = {
    {kTitle, PaintTitle, HandleTitleScreenClick, ScreenLayout::kFullPage},
    {kGameOver, PaintGameOver, HandleGameOverClick, ScreenLayout::kFullPage},
    {kRecordMenu, DrawTitleOrPrologue, HandleRecordMenuClick, ScreenLayout::kFullPage},
    {kPrologue, DrawTitleOrPrologue, HandlePrologueClick, ScreenLayout::kFullPage},
    {kHowToPlay, DrawHowToPlayPage, HandleHowToPlayClick, ScreenLayout::kFullPage},
};

}  // namespace

// The span points at the constant table above, which lives as long as the program.
std::span<const ScreenRow> AppScreenRows() { return kAppRows; }
