/*
 * Paints the scene from the clock, the weather and the current paragraph's attributes, then the
 * status line and the info panel. An open place gets sky and moon first, the ground bands over
 * them and the weather on top; an enclosed one gets the bands alone. The sky step stores SkyShade,
 * which the rain reads for its colour, so that order matters. Routines that select their own pens
 * and brushes put the shared black ones back before the local ones go out of scope. The
 * paragraph's picture has its own routine, which draws only while info tab 4 is open.
 */
#include "story/world_scene.h"

#include <cmath>
#include <string>

#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/panels.h"
#include "story/world_status_line.h"
#include "ui/drawing.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace {

using platform::Rgb;

int CurrentRecord() { return content.gopr[game.pr]; }

// The blue level of the sky from the clock: 0 at midnight, 120 at noon.
std::int16_t ComputeSkyShade() {
    // The time becomes a number with noon at 120, and its distance from noon is taken off the full
    // shade: 18:30 gives 185, so the shade is 120 - 65 = 55.
    const double t = game.GameClock[kClockHour] * 10 + game.GameClock[kClockMinute] / 6.0;
    return StoreReal(120 - std::fabs(120 - t));
}

void DrawRain(platform::Surface& dc) {
    // Weather 4 gives n = 600 and, since the loop includes both ends, 601 strokes; each further
    // weather level adds 300.
    const int n = (game.WeatherNow - 2) * 300;
    const int c = StoreReal(game.SkyShade / 2.0 + 10);
    const platform::Pen pen = platform::CreatePen(Rgb(c, c, 110));
    dc.SelectPen(pen);
    for (int i = 0; i <= n; ++i) {
        const int x = StoreReal(GenerateRandomFraction() * 1024);
        const int y = StoreReal(GenerateRandomFraction() * 468);
        dc.MoveTo(x, y);
        dc.LineTo(x + 1, y + 10);
    }
    dc.SelectPen(PenBlack);
}

void DrawLine(platform::Surface& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void DrawLightning(platform::Surface& dc) {
    const platform::Pen pen = platform::CreatePen(Rgb(100, 100, 10));
    dc.SelectPen(pen);
    // Each bolt is a trunk of two segments from the top edge, then two branches down to 387, the
    // sky's lower edge. Repeated lines a pixel or two apart thicken the lower parts.
    for (int bolt = 0; bolt < 3; ++bolt) {
        const int x0 = StoreReal(GenerateRandomFraction() * 824 + 100);
        const int y1 = StoreReal(GenerateRandomFraction() * 46 + 50);
        const int x1 = StoreReal(x0 + GenerateRandomFraction() * 100 - 50);
        const int x2 = StoreReal(x1 + GenerateRandomFraction() * 100 - 50);
        const int y2 = StoreReal(y1 + 50 + GenerateRandomFraction() * 46);
        const int xa = StoreReal(x2 + GenerateRandomFraction() * 200 - 100);
        const int xb = StoreReal(x1 + GenerateRandomFraction() * 200 - 100);
        // The call still advances the random sequence, so dropping it would change the draws that
        // follow.
        GenerateRandomFraction();  // the eighth draw of a bolt is not used
        DrawLine(dc, x0, 0, x1, y1);
        DrawLine(dc, x1, y1, x2, y2);
        DrawLine(dc, x1, y1, x2 + 1, y2);
        DrawLine(dc, x2, y2, xa, 387);
        DrawLine(dc, x2, y2, xa + 2, 387);
        DrawLine(dc, x2, y2, xb, 387);
        DrawLine(dc, x2, y2, xb + 2, 387);
        DrawLine(dc, x2, y2, xb + 4, 387);
    }
    dc.SelectPen(PenBlack);
}

}  // namespace

platform::Color GroundBandColor(int ground, int b) {
    using platform::Rgb;
    // For bands 1 to 10, s runs from 3 to 12, so the ground brightens down the screen: ground 1
    // goes from (24, 18, 6) to (96, 72, 24).
    const int s = b + 2;
    switch (ground) {
        case 0: return Rgb(s * 8, s * 8, s * 8);
        case 1: return Rgb(s * 8, s * 6, s * 2);
        case 2: return Rgb(s * 2, s * 3, s * 8);
        case 3: return Rgb(s * 2, s * 8, s * 3);
        case 4: return Rgb(b * 20, b * 20, b * 20);
        case 5: return Rgb(s * 9, s * 9, s);
        default: return Rgb(0, 0, 0);  // 100: black ground
    }
}

void DrawSceneBackdrop(platform::Surface& dc) {
    const bool open = content.ParaAttr[kAttrEnclosure][CurrentRecord()] == 0;
    if (open) DrawSkyAndMoon(dc);
    DrawTerrainBands(dc);
    if (open) DrawWeather(dc);
}

void DrawSkyAndMoon(platform::Surface& dc) {
    const int hour = game.GameClock[kClockHour];
    const int minute = game.GameClock[kClockMinute];

    // The sky, outlined with the pen in effect.
    game.SkyShade = ComputeSkyShade();
    {
        const platform::Brush sky = platform::CreateSolidBrush(Rgb(0, 0, game.SkyShade));
        dc.SelectBrush(sky);
        dc.Rectangle(0, 0, 1024, 387);
        dc.SelectBrush(BrushBlack);
    }

    // The moon: highest at midnight, crossing the sky as the hours pass.
    game.MoonDay = game.GameClock[kClockDay];
    game.MoonY = Wrap16(50 + game.SkyShade);
    // Hours are counted from noon, so the moon's path runs on through midnight from left to right:
    // 12:00 gives x 0, 18:00 gives 240 and 0:00 gives 480.
    const int h = hour < 12 ? hour + 12 : hour - 12;
    game.MoonX = StoreReal(h * 40 + minute / 1.4);
    const int shade = game.SkyShade;
    // Outlining in the sky's colour hides the rim of both the moon and the shadow disc.
    const platform::Pen sky_pen = platform::CreatePen(Rgb(0, 0, shade));
    {
        // At midnight the disc is (120, 120, 0). At noon it is (0, 0, 120), exactly the sky's
        // colour, so the moon vanishes.
        const platform::Brush moon = platform::CreateSolidBrush(Rgb(120 - shade, 120 - shade, shade));
        dc.SelectBrush(moon);
        dc.SelectPen(sky_pen);
        dc.Ellipse(game.MoonX, game.MoonY, game.MoonX + 50, game.MoonY + 50);
        dc.SelectBrush(BrushBlack);
    }

    // The phase shadow, in the sky's colour, with the moon's pen still selected.
    game.SkyShade = ComputeSkyShade();
    {
        const platform::Brush shadow = platform::CreateSolidBrush(Rgb(0, 0, game.SkyShade));
        dc.SelectBrush(shadow);
        // The shadow disc slides up and left off the moon until day 15, then back. Day 1 gives an
        // offset of about 2, a thin crescent; day 15 gives about 34, with most of the disc lit;
        // day 30 gives 0, which covers it completely.
        const int k = 15 - std::abs(15 - game.MoonDay);
        const int offset = StoreReal(k * 2.3);
        dc.Ellipse(game.MoonX - offset, game.MoonY - offset, game.MoonX + 50 - offset, game.MoonY + 50 - offset);
        dc.SelectBrush(BrushBlack);
        dc.SelectPen(PenBlack);
    }
}

void DrawTerrainBands(platform::Surface& dc) {
    const int ground = content.ParaAttr[kAttrGround][CurrentRecord()];
    for (int b = 1; b <= 10; ++b) {
        const platform::Color color = GroundBandColor(ground, b);
        const platform::Brush brush = platform::CreateSolidBrush(color);
        const platform::Pen pen = platform::CreatePen(color);
        dc.SelectBrush(brush);
        dc.SelectPen(pen);
        // Each band reaches down to 400 and the next is painted over it, so only the strip above
        // the next top stays visible. The tops run from about 221 for band 1 to about 354 for band
        // 10, with the strips widening downward.
        const int top = StoreReal(b * b + 220 + std::pow(0.3 * b, 3.2));
        dc.Rectangle(0, top, 1024, 400);
        dc.SelectBrush(BrushBlack);
        dc.SelectPen(PenBlack);
    }
}

void DrawWeather(platform::Surface& dc) {
    if (game.WeatherNow > 3) DrawRain(dc);
    if (game.WeatherNow == 6) DrawLightning(dc);
}

void DrawSceneAndStatus(platform::Surface& dc) {
    DrawSceneBackdrop(dc);
    DrawStatusAndInfoPanel(dc);
}

void DrawStatusAndInfoPanel(platform::Surface& dc) {
    const int statm = content.ParaAttr[kAttrStatm][CurrentRecord()];
    if (statm == 1) {
        // RunParagraphEntry clears ClickedChoice only after this has run, so entering by a choice
        // opens tab 4, while a plain repaint later leaves the player's tab alone. The earlier tab
        // is saved only when it is not 4, or there would be nothing to go back to.
        if (game.ClickedChoice != 0 && screen.AutoIllustration == 1) {
            if (screen.InfoTab != 4) game.SavedInfoTab = screen.InfoTab;
            screen.InfoTab = 4;
        }
    } else if (screen.InfoTab == 4) {
        screen.InfoTab = game.SavedInfoTab;
    }
    DrawStatusLine(dc);
    DrawInfoPanel(dc);
}

void DrawParagraphPicture(platform::Surface& dc) {
    if (screen.InfoTab != 4) return;
    // A message pause runs under the title screen's number, so its step has to be tested as well.
    const bool shows_picture = screen.tit == kParagraph || screen.tit == kBattleHelp ||
                               (screen.tit == kTitle && screen.ScreenStep == kStepMessagePause);
    if (!shows_picture) return;
    game.PicturePath = "./grh/grh" + FormatNumber(game.pr) + ".gdt";
    if (!DrawPictureFile(dc, 514, 388, 507, 378)) {
        dc.TextOut(screen.TextOriginX + 725, screen.PanelOffsetY + 510, SJIS("画像読込み失敗！！"));
    }
}
