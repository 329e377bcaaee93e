/*
 * Joins date, time, weather and area into one shadowed line at the text origin, then fills the
 * space to its right. The strings and the emblem path travel through shared fields of game, so an
 * earlier value in them is lost. Normal play ends at the title and emblems; the debug values are
 * reached when DebugMode is 1.
 */
#include "story/world_status_line.h"

#include <string>

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "story/events/services.h"
#include "ui/drawing.h"
#include "ui/resources.h"

namespace {

constexpr platform::Color kShadow = platform::Rgb(105, 55, 180);
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);

// Loads an emblem picture and copies its top-left 26 x 20 pixels to (x, 0).
// A missing or unreadable file leaves its place as drawn.
void DrawEmblem(platform::Surface& dc, const char* path, int x) {
    // DrawPictureFile gets no path argument, so the field must be set before the call.
    game.PicturePath = path;
    DrawPictureFile(dc, x, 0, 26, 20);
}

void DrawDebugValue(platform::Surface& dc, const char* key, int value, int x) {
    game.TextScratch = std::string(key) + FormatNumber(value);
    dc.TextOut(x, 0, game.TextScratch);
}

}  // namespace

void DrawStatusLine(platform::Surface& dc) {
    const int record = content.gopr[game.pr];
    const int minute = game.GameClock[kClockMinute];

    // Minute 0 becomes "00", so eight o'clock shows as 8：00.
    game.LineBuffer2 = minute == 0 ? std::string("00") : FormatNumber(minute);
    game.LineBuffer.clear();
    game.TextScratch = FormatNumber(game.GameClock[kClockMonth]);
    game.LineBuffer += game.TextScratch + SJIS("月");
    game.TextScratch = FormatNumber(game.GameClock[kClockDay]);
    game.LineBuffer += game.TextScratch + SJIS("日 ");
    game.TextScratch = FormatNumber(game.GameClock[kClockHour]);
    game.LineBuffer += game.TextScratch + SJIS("：") + game.LineBuffer2 + " ";
    game.LineBuffer += content.WeatherName[game.WeatherNow] + SJIS("　【");
    // The area comes from the record of the paragraph that HeadingParagraph returns, not from the
    // current paragraph's own record, which the debug values use.
    const int place = content.gopr[HeadingParagraph(game.pr)];
    game.LineBuffer += content.AreaName[content.ParaAttr[kAttrArea][place]] + SJIS("】");

    DrawShadowedString(dc, screen.TextOriginX, screen.TextOriginY, game.LineBuffer, kShadow, kWhite);

    if (screen.DebugMode != 1) {
        dc.SelectFont(FontHeavyItalic);
        game.LineBuffer = "The Tin Quill And Amber Heron";
        DrawShadowedString(dc, 650, 0, game.LineBuffer, kShadow, kWhite);
        // The title needs its own font; FontBody goes back before the return because callers draw
        // on with it.
        dc.SelectFont(FontBody);
        DrawEmblem(dc, "./grh/tin.gdt", 625);
        DrawEmblem(dc, "./grh/amber.gdt", 925);
        return;
    }

    DrawDebugValue(dc, "tit=", screen.tit, 400);
    DrawDebugValue(dc, "statm=", content.ParaAttr[kAttrStatm][record], 480);
    DrawDebugValue(dc, "pr=", game.pr, 560);
    DrawDebugValue(dc, "gopr=", record, 630);
    DrawDebugValue(dc, "prpage=", game.prpage, 720);
    DrawDebugValue(dc, "boss=", game.boss, 800);
}
