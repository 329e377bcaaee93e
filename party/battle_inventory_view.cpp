// The battle inventory view: under the battle view, while the party's orders
// are entered, the spell book (left half) and the bag (right half) of the
// member entering orders, each under a tab bar in the info panel's manner.
#include "common/state.h"
#include "common/text.h"
#include "party/panels.h"
#include "ui/drawing.h"
#include "ui/resources.h"

namespace {

using platform::Rgb;

constexpr platform::Color kWhite = Rgb(255, 255, 255);
constexpr platform::Color kGreyLabel = Rgb(125, 125, 125);
constexpr int kBands = 121;

// One half's background: 121 nested bands from y `top` down, brightest at
// the top and bottom edges, black in the middle; each band's pen and brush
// live for that band.
template <typename ColourOf>
void DrawBands(platform::Surface& dc, int left, int right, int top, ColourOf colour_of) {
    for (int i = 0; i < kBands; ++i) {
        const platform::Color c = colour_of(i);
        dc.SelectBrush(platform::CreateSolidBrush(c));
        dc.SelectPen(platform::CreatePen(c));
        dc.Rectangle(left, top + i, right, 767 - i);
        dc.SelectBrush(BrushBlack);
        dc.SelectPen(PenBlue);
    }
}

}  // namespace

void DrawBattleInventoryView(platform::Surface& dc) {
    // The backgrounds drop by the command menu's WorkValue (20) below y 387.
    const int top = 387 + game.WorkValue;
    DrawBands(dc, 1, 512, top, [](int i) { return Rgb(60 - i / 2, 30 - i / 4, 30 - i / 4); });
    DrawBands(dc, 513, 1022, top, [](int i) { return Rgb(40 - i / 3, 60 - i / 2, 60 - i / 2); });

    // The spell tab, over x 107 to 181 of the spell half's top line.
    dc.SelectPen(PenWhite);
    screen.TextOriginX = 512;
    game.WorkValue = 20;
    const int p = screen.PanelOffsetY;
    DrawLine(dc, 181, p + 380, 512, p + 380);
    DrawLine(dc, 0, p + 380, 107, p + 380);
    DrawLine(dc, 112, p + 360, 176, p + 360);
    DrawLine(dc, 112, p + 360, 107, p + 380);
    DrawLine(dc, 176, p + 360, 181, p + 380);

    // The frame, with the divider at x 512.
    screen.TextOriginX = 0;
    DrawLine(dc, 0, p + 380, 0, p + 740);
    DrawLine(dc, 512, p + 380, 512, p + 740);
    DrawLine(dc, 512, p + 380, 1022, p + 380);
    DrawLine(dc, 0, p + 740, 1022, p + 740);
    DrawLine(dc, 1022, p + 380, 1022, p + 740);

    // The labels: the bag and the spells white, the other tabs grey.
    const int x = screen.TextOriginX;
    dc.SetTextColor(kWhite);
    dc.TextOut(x + 557, p + 361, SJIS("所持品"));
    dc.TextOut(117, p + 361, SJIS("魔　法"));
    dc.SetTextColor(kGreyLabel);
    dc.TextOut(x + 703, p + 361, SJIS("詳細１"));
    dc.TextOut(x + 777, p + 361, SJIS("詳細２"));
    dc.TextOut(x + 851, p + 361, SJIS("挿　絵"));
    dc.TextOut(x + 925, p + 361, SJIS("地　図"));
    dc.SetTextColor(kWhite);

    // The bag's tab bar (tab 1's place stands empty: its label is the spells').
    for (int n : {0, 2, 3, 4, 5}) {
        DrawLine(dc, 550 + 74 * n, p + 360, 614 + 74 * n, p + 360);
        DrawLine(dc, 550 + 74 * n, p + 360, 545 + 74 * n, p + 380);
        DrawLine(dc, 614 + 74 * n, p + 360, 619 + 74 * n, p + 380);
    }
    // The open tabs: the info panel's tab, and the spells'.
    dc.SelectPen(PenBlack);
    DrawLine(dc, 545 + 74 * screen.InfoTab, p + 380, 619 + 74 * screen.InfoTab, p + 380);
    DrawLine(dc, 107, p + 380, 181, p + 380);

    game.WorkValue = 0;
    DrawInventoryList(dc);
    dc.SetTextColor(kWhite);
    game.WorkValue = 540;
    screen.PanelOffsetY = 46;
    DrawSpellList(dc);
    screen.PanelOffsetY = 26;
}
