/*
 * Draws the text, lines, frames, stars and pictures that screens share, straight onto the surface
 * the caller passes in. Pens, brushes and text colours stay selected after a call, so the order of
 * calls decides what later drawing looks like. Some input comes through shared state: the popup
 * frame is placed by the offsets in screen, and the picture path must be in game before the
 * picture is drawn.
 */
#include "ui/drawing.h"

#include <cstdlib>

#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "platform/bitmap.h"
#include "ui/resources.h"

void DrawShadowedString(platform::Surface& dc, int x, int y, std::string_view text, platform::Color shadow,
                        platform::Color color, int dx, int dy) {
    // The shadow goes first so that the text covers it where the two overlap.
    dc.SetTextColor(shadow);
    dc.TextOut(x + dx, y + dy, text);
    dc.SetTextColor(color);
    dc.TextOut(x, y, text);
}

std::string FitToWidth(const platform::Surface& dc, std::string_view text, int width) {
    if (dc.TextWidth(text) <= width) return std::string(text);
    const std::string ellipsis = Utf8ToCp932("…");
    std::size_t end = 0;
    // Here end counts the bytes known to fit together with the ellipsis. A two-byte character
    // moves it by 2, and a lead byte with nothing after it stops the loop. If not even one
    // character fits, the ellipsis is returned alone, even when it is wider than the width.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = i + (IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1);
        if (next > text.size() || dc.TextWidth(std::string(text.substr(0, next)) + ellipsis) > width) break;
        end = i = next;
    }
    return std::string(text.substr(0, end)) + ellipsis;
}

void DrawLine(platform::Surface& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void ClearScreen(platform::Surface& dc) {
    dc.SelectPen(PenBlack);
    dc.SelectBrush(BrushBlack);
    dc.Rectangle(0, 0, 1024, 768);
}

void DrawPopupFrame(platform::Surface& dc) {
    const int x0 = screen.TextOriginX;
    const int p0 = screen.PanelOffsetY;
    dc.SelectPen(PenGrey125);
    dc.SelectBrush(BrushGrey125);
    // A grey box one pixel right and down, drawn first, shows as a shadow along the right and
    // bottom edges of the purple one.
    dc.Rectangle(x0 + 677, p0 + 237, x0 + 1004, p0 + 321);
    dc.SelectPen(PenWhite);
    dc.SelectBrush(BrushPurple);
    dc.Rectangle(x0 + 676, p0 + 236, x0 + 1003, p0 + 320);
    dc.Rectangle(x0 + 983, p0 + 238, x0 + 1001, p0 + 256);
    dc.MoveTo(x0 + 986, p0 + 241);
    dc.LineTo(x0 + 998, p0 + 254);
    dc.MoveTo(x0 + 986, p0 + 253);
    dc.LineTo(x0 + 998, p0 + 240);
}

int StarShade(int x) {
    // Column 512 gives 0 (black), column 256 gives 128 and column 1023 gives 255.
    const int g = std::abs(512 - x) / 2;
    // At x = 0 the shade would be 256, one more than a colour component holds.
    return g > 255 ? 255 : g;
}

void DrawStarfield(platform::Surface& dc) {
    for (int n = 0; n <= 1000; ++n) {
        screen.StarX = StoreReal(GenerateRandomFraction() * 1024);
        screen.StarY = StoreReal(GenerateRandomFraction() * 768);
        const int g = StarShade(screen.StarX);
        const platform::Pen scratch = platform::CreatePen(platform::Rgb(g, g, g));
        dc.SelectPen(scratch);
        dc.MoveTo(screen.StarX, screen.StarY);
        // The end point is not drawn, so each star is a single pixel.
        dc.LineTo(screen.StarX + 1, screen.StarY + 1);
        // The scratch pen ends with this pass, so another is selected before it goes.
        dc.SelectPen(PenBlack);
    }
}

bool DrawPictureFile(platform::Surface& dc, int x, int y, int width, int height) {
    const platform::Surface* picture = platform::KeptPicture(game.PicturePath);
    if (picture == nullptr) return false;
    dc.BitBlt(x, y, width, height, *picture, 0, 0);
    return true;
}
