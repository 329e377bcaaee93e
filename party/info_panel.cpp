/*
 * Paints the lower panel: the party status, and on the right a tab strip over a shaded body that
 * holds the content of the tab in InfoTab. Order matters, as later shapes cover earlier ones:
 * fills come first, then labels and white tab outlines, then the tab's content, and last the
 * pointer at the selected member. PanelOffsetY shifts the frame lines, tabs and labels, while the
 * two backgrounds keep fixed coordinates.
 */
#include <string>

#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/panels.h"
#include "party/record.h"
#include "ui/drawing.h"
#include "ui/resources.h"

using platform::Rgb;

namespace {

constexpr platform::Color kChosenTab = Rgb(40, 60, 60);
constexpr platform::Color kOtherTab = Rgb(10, 20, 30);

// One shape in a computed colour: scratch pen and brush, then black again.
void SelectScratch(platform::Surface& dc, platform::Color color) {
    dc.SelectBrush(platform::CreateSolidBrush(color));
    dc.SelectPen(platform::CreatePen(color));
}
void DropScratch(platform::Surface& dc) {
    dc.SelectBrush(BrushBlack);
    dc.SelectPen(PenBlack);
}

}  // namespace

// 1 when the current paragraph has a picture.
int CurrentParagraphHasPicture() {
    // Goes from paragraph number to record to attribute, checking each index before it is used;
    // one out of range counts as no picture.
    const int pr = game.pr;
    if (pr < 0 || pr > decltype(content.gopr)::Bound()) return 0;
    const int record = content.gopr[pr];
    if (record < 0 || record > decltype(content.ParaAttr)::Bound(1)) return 0;
    return content.ParaAttr[kAttrStatm][record] == 1 ? 1 : 0;
}

void DrawInfoPanel(platform::Surface& dc) {
    const int x = screen.TextOriginX;
    const int p = screen.PanelOffsetY;

    dc.SelectBrush(BrushDarkBlue);
    dc.SelectPen(PenWhite);
    dc.Rectangle(0, 386, 541, 768);

    game.WorkValue = 0;
    DrawLine(dc, 0, p + 360, 0, p + 740);
    DrawLine(dc, 512, p + 360, 512, p + 741);
    DrawLine(dc, 512, p + 360, 1022, p + 360);
    DrawLine(dc, 0, p + 741, 1022, p + 741);
    DrawLine(dc, 1022, p + 360, 1022, p + 741);

    // The tab strip: each tab from its top edge down to its wider foot.
    const int foot = p + kPanelTop;
    const int head = foot - kTabHeight;
    for (int k = 0; k < kInfoTabs; ++k) {
        const int left = TabTopLeft(k);
        const int right = left + kTabTopWidth;
        SelectScratch(dc, k == screen.InfoTab ? kChosenTab : kOtherTab);
        dc.Rectangle(left, head, right, foot);
        // Fills the slanted sides with a fan of lines from each top corner, one for each pixel by
        // which the foot reaches out beyond the top.
        for (int j = 0; j <= left - TabFootLeft(k); ++j) {
            DrawLine(dc, left, head, left - j, foot);
            DrawLine(dc, right, head, right + j, foot);
        }
        DropScratch(dc);
    }
    // The chosen tab's foot line takes the same (40, 60, 60) as the body's outermost band, so that
    // tab and body read as one surface.
    SelectScratch(dc, kChosenTab);
    DrawLine(dc, TabFootLeft(screen.InfoTab), foot, TabFootLeft(screen.InfoTab) + kTabFootWidth, foot);
    DropScratch(dc);

    // The body: from (40, 60, 60) at its edges to black in its middle band.
    for (int i = 0; i <= 120; ++i) {
        // At i 0 the colour is (40, 60, 60), at 60 it is (20, 30, 30) and at 120 black. Each
        // rectangle starts one pixel lower and ends one higher than the last, leaving a thin edge
        // of the previous colour; the innermost spans y 507 to 647.
        const float third = ToSingle(static_cast<float>(i) / 3.0f);
        const float half = ToSingle(static_cast<float>(i) / 2.0f);
        const int red = StoreReal(ToSingle(40.0f - third));
        const int green = StoreReal(ToSingle(60.0f - half));
        SelectScratch(dc, Rgb(red, green, green));
        dc.Rectangle(513, 387 + i, 1022, 767 - i);
        DropScratch(dc);
    }

    game.PanelColA = 0;
    game.PanelColB = 0;
    game.PanelColC = 0;
    game.PanelColD = 0;
    DrawPartyStatusPanel(dc);

    static const char* const kLabels[6] = {"所持品", "魔　法", "詳細１", "詳細２", "挿　絵", "地　図"};
    // The labels stand where they always have, not quite 74 pixels apart.
    static const int kLabelX[6] = {557, 631, 703, 777, 851, 925};
    dc.SetTextColor(Rgb(255, 255, 255));
    for (int k = 0; k <= 5; ++k) {
        // The picture label shows by its colour whether there is a picture: light cyan if so, dull
        // red if not. White is put back for the map label after it.
        if (k == 4) dc.SetTextColor(CurrentParagraphHasPicture() ? Rgb(55, 255, 255) : Rgb(155, 55, 55));
        dc.TextOut(x + kLabelX[k], p + 341, Utf8ToCp932(kLabels[k]));
        if (k == 4) dc.SetTextColor(Rgb(255, 255, 255));
    }

    dc.SelectPen(PenWhite);
    // The outlines come after the tab and body fills, which would otherwise paint over them.
    for (int k = 0; k < kInfoTabs; ++k) {
        DrawLine(dc, TabTopLeft(k), head, TabTopLeft(k) + kTabTopWidth, head);
        DrawLine(dc, TabTopLeft(k), head, TabFootLeft(k), foot);
        DrawLine(dc, TabTopLeft(k) + kTabTopWidth, head, TabFootLeft(k) + kTabFootWidth, foot);
    }

    switch (screen.InfoTab) {
        case 0:
            // Set again because WorkValue is shared and other drawing has run since it was zeroed
            // above.
            game.WorkValue = 0;
            DrawInventoryList(dc);
            break;
        case 1: DrawSpellList(dc); break;
        case 2: DrawCharacterDetails(dc); break;
        case 3:
            game.WorkValue = 0;
            DrawItemDetailsList(dc);
            break;
        // The picture and map tabs get no content here, and no pointer below.
        default: break;
    }

    if (screen.InfoTab >= 0 && screen.InfoTab <= 3) {
        // The pointer's middle: with PanelOffsetY 26, member 1 gives y 426 and member 4 gives 666.
        const int c = p + 80 * screen.SelectedMember + 320;
        dc.SelectPen(PenDarkRed);
        // Nineteen lines meeting at x 517 fill the triangle in red; the yellow outline follows so
        // that the red does not cover it.
        for (int j = 1; j <= 19; ++j) DrawLine(dc, 507, c - 10 + j, 517, c);
        dc.SelectPen(PenYellow);
        DrawLine(dc, 507, c - 10, 518, c + 1);
        DrawLine(dc, 507, c + 10, 517, c);
        DrawLine(dc, 507, c - 10, 507, c + 10);
    }
}
