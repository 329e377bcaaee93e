/*
 * Draws the party status panel, one row for each of slots 1 to 5, on the surface passed in.
 * DrawPartyStatusPanel paints the box of the selected member first, so that the text lies over it,
 * then sends slots within PartySize to DrawMemberRow and the others to DrawEmptyRow. Text given to
 * Shadowed travels through game.TextScratch, ShadowTextX and ShadowTextY to DrawShadowedText, so
 * drawing a member overwrites those fields. Pen, brush and text colour are state of the surface
 * that carries over from one step to the next.
 */
#include <string>

#include "common/format.h"
#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/panels.h"
#include "party/record.h"
#include "ui/drawing.h"
#include "ui/resources.h"
#include "ui/screen_table.h"

using platform::Rgb;

namespace {

constexpr platform::Color kWhite = Rgb(255, 255, 255);
constexpr platform::Color kLowered = Rgb(255, 55, 55);
constexpr platform::Color kRaised = Rgb(55, 155, 255);
constexpr platform::Color kConditionColor = Rgb(255, 55, 155);

void Shadowed(platform::Surface& dc, int x, int y, const std::string& text) {
    game.TextScratch = text;
    game.ShadowTextX = Wrap16(x);
    game.ShadowTextY = Wrap16(y);
    DrawShadowedText(dc);
}

// A text in its colour over a black copy one pixel right and down.
void MarkShadowed(platform::Surface& dc, int x, int y, platform::Color color, const std::string& text) {
    DrawShadowedString(dc, x, y, text, 0, color);
}

// "(-)" or "(+)" by the sign of shown - base; nothing when they are equal.
void ChangeMark(platform::Surface& dc, int x, int y, long long shown, long long base) {
    if (shown < base) MarkShadowed(dc, x, y, kLowered, "(-)");
    else if (shown > base) MarkShadowed(dc, x, y, kRaised, "(+)");
    else return;
    // Equal values have already returned without touching the text colour, so white is restored
    // only after a mark.
    dc.SetTextColor(kWhite);
}

void Bar(platform::Surface& dc, const platform::Pen& pen, const platform::Brush& brush, int l, int t, int r, int b) {
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.Rectangle(l, t, r, b);
}

// TextOriginX shifts the whole row, while PanelColA to PanelColC shift the three text columns and
// PanelColD the hunger bar.
void DrawMemberRow(platform::Surface& dc, int r, int y) {
    const int x = screen.TextOriginX;
    const int a = x + game.PanelColA;
    const int b = x + game.PanelColB;
    const int c = x + game.PanelColC;
    const int d = game.PanelColD;

    // Condition marks, or the word for a member who is down.
    if (game.CombatantHP[r] <= 0) {
        dc.SetTextColor(kConditionColor);
        dc.TextOut(a + 200, y, SJIS("衰弱"));
    } else {
        static const char* const kMarks[4] = {"黙", "眠", "石", "毒"};
        // Mark k stands for condition k + 1 and has a fixed place, so condition 3 alone shows at a
        // + 240 with the places before it blank.
        for (int k = 0; k < 4; ++k)
            if (game.CombatantCond[k + 1][r] >= 1)
                MarkShadowed(dc, a + 200 + 20 * k, y, kConditionColor, Utf8ToCp932(kMarks[k]));
    }

    DrawShadowedString(dc, a + 10, y, game.CombatantName[r], Rgb(155, 155, 125), kWhite);

    // The battle-row word appears only at PanelColA 0; both positions start inside the 120 to 175
    // range that answers clicks.
    if (game.PanelColA == 0) {
        dc.SetTextColor(Rgb(205, 235, 255));
        if (game.MemberRow[r] == 0) dc.TextOut(a + 120, y, SJIS("前衛"));
        else dc.TextOut(a + 140, y, SJIS("後衛"));
        dc.SetTextColor(kWhite);
    }

    const long long strength = static_cast<long long>(game.CombatantStr[r]) + game.BattleMod[kModStrength][r];
    const long long attack = strength + content.ItemPower[WornItem(r, kEquipWeapon)];
    const long long defence =
        static_cast<long long>(content.ItemPower[WornItem(r, kEquipArmour)]) + game.BattleMod[kModDefence][r];
    const long long agility = static_cast<long long>(game.CombatantAgi[r]) + game.BattleMod[kModAgility][r];

    Shadowed(dc, a + 10, y + 20, SJIS("体力"));
    Shadowed(dc, a + 70, y + 20, FormatNumber(game.CombatantHP[r]));
    Shadowed(dc, a + 100, y + 20, "/" + FormatNumber(game.CombatantMaxHP[r]));

    Shadowed(dc, b + 180, y + 20, SJIS("腕力"));
    Shadowed(dc, b + 242, y + 20, FormatNumber(strength));
    ChangeMark(dc, b + 219, y + 20, strength, game.CombatantBaseStr[r]);

    Shadowed(dc, b + 180, y + 40, SJIS("知性"));
    Shadowed(dc, b + 242, y + 40, FormatNumber(game.CombatantInt[r]));

    Shadowed(dc, a + 10, y + 40, SJIS("魔力"));
    Shadowed(dc, a + 70, y + 40, FormatNumber(game.CombatantMP[r]));
    Shadowed(dc, a + 100, y + 40, "/" + FormatNumber(game.CombatantMaxMP[r]));

    Shadowed(dc, c + 350, y + 20, SJIS("攻撃力"));
    Shadowed(dc, c + 432, y + 20, FormatNumber(attack));
    // Compares strength, not attack, so a weapon alone raises no mark: strength and base 9 with a
    // weapon of power 5 show 14 without one, while a strength modifier of +2 brings "(+)".
    ChangeMark(dc, c + 408, y + 20, strength, game.CombatantBaseStr[r]);

    Shadowed(dc, c + 350, y + 40, SJIS("防御力"));
    Shadowed(dc, c + 432, y + 40, FormatNumber(defence));
    // Only the battle modifier decides this mark; armour does not count as a change.
    ChangeMark(dc, c + 408, y + 40, game.BattleMod[kModDefence][r], 0);

    // The row of slot 5 ends here, without agility, hunger and fatigue.
    if (r <= 4) {
        Shadowed(dc, a + 10, y + 60, SJIS("敏捷"));
        Shadowed(dc, a + 70, y + 60, FormatNumber(agility));
        ChangeMark(dc, a + 47, y + 60, agility, game.CombatantBaseAgi[r]);
        Shadowed(dc, a + 100, y + 60, "/" + FormatNumber(game.CombatantBaseAgi[r]));

        Shadowed(dc, b + 180, y + 60, SJIS("空腹"));
        Bar(dc, PenLightGrey, BrushDarkMagenta, x + d + 228, y + 59, x + d + 332, y + 79);
        Bar(dc, PenDarkRed, BrushDarkRed, x + d + 230, y + 61, x + d + 330, y + 77);
        // Ten points are one pixel: hunger 400 puts the edge at x + d + 270, 40 pixels into the
        // 100 of the bar, and 1000 fills it.
        const int hunger_edge = StoreReal(static_cast<double>(x + 60) + 0.1 * game.CombatantHunger[r] + 170.0 + d);
        Bar(dc, PenDarkGreen, BrushDarkGreen, x + d + 230, y + 61, hunger_edge, y + 77);

        Shadowed(dc, c + 350, y + 60, SJIS("疲労"));
        Bar(dc, PenLightGrey, BrushDarkMagenta, x + 398, y + 59, x + 502, y + 79);
        Bar(dc, PenDarkCyan, BrushDarkCyan, x + 400, y + 61, x + 500, y + 77);
        const int fatigue_edge = StoreReal(static_cast<double>(x + 60) + 0.1 * game.CombatantFatigue[r] + 340.0);
        Bar(dc, PenOlive, BrushOlive, x + 400, y + 61, fatigue_edge, y + 77);

        // Drawn after the bars, which would otherwise cover the figures.
        if (screen.DebugMode == 1) {
            Shadowed(dc, x + d + 231, y + 61, FormatNumber(game.CombatantHunger[r]));
            Shadowed(dc, x + 401, y + 61, FormatNumber(game.CombatantFatigue[r]));
        }
    }
    // The bars leave their own pens selected; the separator lines that DrawPartyStatusPanel draws
    // next need white.
    dc.SelectPen(PenWhite);
}

void DrawEmptyRow(platform::Surface& dc, int r, int y) {
    const int x = screen.TextOriginX;
    const bool guest = r == 5;
    const std::string text = guest ? "For N.P.C" : "For new comer!";
    const int tx = guest ? x + 220 : x + game.PanelColB + 200;
    const int ty = guest ? y + 20 : y + 30;
    DrawShadowedString(dc, tx, ty, text, Rgb(125, 125, 125), kWhite);
}

}  // namespace

void DrawShadowedText(platform::Surface& dc) {
    DrawShadowedString(dc, game.ShadowTextX, game.ShadowTextY, game.TextScratch, Rgb(15, 15, 15), kWhite);
}

void DrawPartyStatusPanel(platform::Surface& dc) {
    const int x = screen.TextOriginX;
    const int a = x + game.PanelColA;
    const int top = screen.PanelOffsetY + kPanelTop;

    // The shaded box of the selected member: 21 nested rectangles.
    const int box_y = top + kMemberRowHeight * (screen.SelectedMember - 1);
    const int width = LayoutOfScreen(screen.tit) == ScreenLayout::kBattle ? 440 : 511;
    // Each step starts one pixel lower, ends one pixel higher and is 2 darker in green and blue,
    // from (0, 80, 120) at the rim to (0, 40, 80) in the middle.
    for (int k = 0; k <= 20; ++k) {
        const platform::Color shade = Rgb(0, 80 - 2 * k, 120 - 2 * k);
        dc.SelectBrush(platform::CreateSolidBrush(shade));
        dc.SelectPen(platform::CreatePen(shade));
        dc.Rectangle(a + 2, box_y + 2 + k, a + width, box_y + 78 - k);
        // Takes the step's own brush and pen off the surface before the next pair is made.
        dc.SelectBrush(BrushBlack);
        dc.SelectPen(PenBlack);
    }

    dc.SelectPen(PenWhite);
    dc.SelectFont(FontBody);
    for (int r = 1; r <= 5; ++r) {
        const int y = top + kMemberRowHeight * (r - 1);
        if (r > game.PartySize) DrawEmptyRow(dc, r, y);
        else DrawMemberRow(dc, r, y);
        dc.MoveTo(a, y);
        dc.LineTo(x + 512, y);
        // A row's bottom line coincides with the top line of the next; row 5 gets a top line only.
        if (r <= 4) {
            dc.MoveTo(a, y + 80);
            dc.LineTo(x + 512, y + kMemberRowHeight);
        }
    }
}
