/*
 * Draws the battle from the live records: monster boxes on the left, the battlefield with its
 * figures in the middle, the party panel on the right, and strike bursts on top. Combatants are
 * laid out in rows 80 pixels high, monsters counted from the first monster slot and members from
 * slot 1. The drawing passes positions through shared fields such as TextOriginX and PanelColA and
 * uses LineBuffer and TextScratch as scratch, so a pending log line must be appended before the
 * view is drawn.
 */
#include "battle/battle_view.h"

#include <cmath>

#include "battle/battle_records.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/text.h"
#include "party/panels.h"
#include "story/world_scene.h"
#include "ui/drawing.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace battle {

namespace {

using platform::Rgb;

constexpr platform::Color kWhite = Rgb(255, 255, 255);

// Tells whether a monster's box is highlighted. In the command menu that is the target chosen by
// member WorkArg; ChosenTarget holds 10 plus the monster's ordinal, so with a party of 4 the value
// 12 means slot 6. On screens numbered below the victory it is the target or the actor of the
// marked turn.
bool MarkedBox(int s) {
    if (screen.tit == kBattleCommandMenu) {
        const int w = game.WorkArg;
        if (w >= 1 && w <= 10 && s == game.PartySize + game.ChosenTarget[w] - 10) return true;
    }
    if (screen.tit < kVictory) {
        if (s == game.WeaponTarget) return true;
        if (s == game.TurnTable[1][game.MarkedTurn]) return true;
    }
    return false;
}

// Uses the same target coding as MarkedBox but answers for one hit location, and only in the
// command menu, so no location cell is lit while an action plays.
bool AimedBox(int s, int loc) {
    if (screen.tit != kBattleCommandMenu) return false;
    const int w = game.WorkArg;
    return w >= 1 && w <= 10 && s == game.PartySize + game.ChosenTarget[w] - 10 && loc == game.HitLocChoice[w];
}

void Shape(platform::Surface& dc, const platform::Pen& pen, const platform::Brush& brush) {
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

void CopyAndText(platform::Surface& dc, int x, int y, platform::Color copy, platform::Color text,
                 const std::string& s) {
    DrawShadowedString(dc, x, y, s, copy, text);
}

void DrawMonsterBox(platform::Surface& dc, int s) {
    const int type = game.CombatantMonsterType[s];
    // The first monster slot gives 0, the next 80, whatever the party size.
    const int y0 = 80 * (s - game.PartySize - 1);
    const int x = screen.TextOriginX;
    const bool marked = MarkedBox(s);
    if (marked) {
        Shape(dc, PenMagenta, BrushYellow);
        // The marked frame is drawn slightly larger than the plain one, then a second rectangle
        // inside it leaves a yellow border.
        dc.Rectangle(0, y0 - 1, 421, y0 + 80);
        Shape(dc, PenMagenta, BrushDarkRed);
        dc.Rectangle(2, y0 + 1, 418, y0 + 77);
    } else {
        Shape(dc, PenGrey125, BrushDarkCyan);
        dc.Rectangle(0, y0, 420, y0 + 78);
    }
    Shape(dc, PenGrey125, marked ? BrushPurple : BrushSlate);
    dc.Rectangle(91, y0 + 40, 417, y0 + 76);
    dc.Rectangle(3, y0 + 40, 89, y0 + 76);

    CopyAndText(dc, x + 5, y0, Rgb(205, 155, 115), Rgb(255, 255, 215), game.CombatantName[s]);
    static const char* const kMarks[4] = {"黙", "眠", "石", "毒"};
    // Each condition keeps its own column 20 pixels wide, so a missing one leaves a gap and the
    // marks do not shift.
    for (int k = 0; k < 4; ++k)
        if (game.CombatantCond[k + 1][s] >= 1)
            CopyAndText(dc, x + 5 + 20 * k, y0 + 40, Rgb(0, 0, 0), Rgb(255, 55, 155), Utf8ToCp932(kMarks[k]));
    dc.SetTextColor(kWhite);
    dc.TextOut(x + 205, y0, MonsterTextOf(type, kMonTextDescription));
    auto stat = [&](int lx, const char* label, int value) {
        dc.TextOut(x + lx, y0 + 20, Utf8ToCp932(label));
        game.TextScratch = FormatNumber(value);
        dc.TextOut(x + lx + 40, y0 + 20, game.TextScratch);
    };
    stat(5, "体力", game.CombatantHP[s]);
    // Strength and agility are shown with their battle modifiers added, so losses from earlier
    // hits are visible here.
    stat(85, "腕力", game.CombatantStr[s] + game.BattleMod[kModStrength][s]);
    stat(165, "敏捷", game.CombatantAgi[s] + game.BattleMod[kModAgility][s]);
    stat(245, "知性", game.CombatantInt[s]);

    for (int loc = 1; loc <= 4; ++loc) {
        const int bx = 100 + 80 * (loc - 1);
        const int by = y0 + 60;
        const bool aimed = AimedBox(s, loc);
        const platform::Color text = aimed ? kWhite : Rgb(200, 200, 200);
        if (aimed) Shape(dc, PenRed, BrushDarkMagenta);
        else Shape(dc, PenLightGrey, BrushGrey125);
        dc.Rectangle(x + bx - 5, by - 2, x + bx + 68, by + 17);
        struct Mark {
            int effect, l, t, r, b;
            const platform::Brush* brush;
        };
        const Mark marks[5] = {
            {kEffectVitalSpot, bx - 3, by - 1, bx + 2, by + 4, &BrushRed},
            {kEffectAttackLowered, bx - 3, by + 5, bx + 2, by + 10, &BrushGreen},
            {kEffectAgilityLowered, bx - 3, by + 11, bx + 2, by + 16, &BrushCyan},
            {kEffectDazed, bx + 61, by - 1, bx + 66, by + 7, &BrushMagenta},
            {kEffectWeaponDropped, bx + 61, by + 8, bx + 66, by + 16, &BrushYellow},
        };
        for (const Mark& m : marks) {
            // Effects are remembered by monster type, not by slot: once one monster has shown an
            // effect at a location, the boxes of its whole type carry the mark.
            if (game.HitEffectSeen[m.effect][loc][type] != 1) continue;
            Shape(dc, PenBlack, *m.brush);
            dc.Rectangle(x + m.l, m.t, x + m.r, m.b);
        }
        dc.SetTextColor(text);
        dc.TextOut(x + bx + 3, by - 1, content.HitLocName[type * 5 + loc]);
        // The armour covering hit location loc sits in equipment row loc + 1, the same pairing the
        // damage formulas use.
        game.TextScratch = FormatNumber(content.ItemPower[WornItem(s, loc + 1)]);
        dc.TextOut(x + bx + 41, by - 1, game.TextScratch);
    }
    dc.SetTextColor(kWhite);
    if (game.EquipRow[kEquipWeapon][s] == kEmptyRow) {
        game.LineBuffer = SJIS("Ｎｏｎ");
    } else {
        const int item = WornItem(s, kEquipWeapon);
        // ComposedSpellName serves as scratch for the power suffix, so its former text is gone
        // after this.
        game.ComposedSpellName = SJIS("／") + FormatNumber(content.ItemPower[item]);
        game.LineBuffer = ItemName(item) + game.ComposedSpellName;
    }
    dc.TextOut(x + 100, y0 + 40, game.LineBuffer);
}

void DrawPartyPanel(platform::Surface& dc) {
    // DrawPartyStatusPanel gets its place through these shared fields, which must be set before
    // the call. They are put to 0 and 26 afterwards, and the turn order table then starts from
    // that x origin.
    screen.TextOriginX = 512;
    screen.PanelOffsetY = -360;
    dc.SelectBrush(BrushDarkBlue);
    dc.Rectangle(582, 0, 1024, 380);
    game.PanelColA = 70;
    game.PanelColB = 30;
    game.PanelColC = 8;
    game.PanelColD = 22;
    DrawPartyStatusPanel(dc);
    dc.SetTextColor(kWhite);
    screen.PanelOffsetY = 26;
    dc.SelectPen(PenWhite);
    dc.MoveTo(582, 380);
    dc.LineTo(582, 0);
    dc.MoveTo(1022, 380);
    dc.LineTo(1022, 0);
    dc.MoveTo(582, 380);
    dc.LineTo(1023, 380);
    screen.TextOriginX = 0;
    game.WorkValue = 20;
}

struct MemberColours {
    const platform::Pen* pen_selected;
    const platform::Brush* brush_selected;
    const platform::Pen* pen;
    const platform::Brush* brush;
};

void DrawFigure(platform::Surface& dc, int s, platform::Color ground) {
    // Each step of position moves the figure 30 pixels right: position 2 stands at x 515.
    const int cx = 455 + 30 * game.BattleMod[kModPosition][s];
    // Both objects are local, so each branch selects shared pens and brushes before they go out of
    // scope.
    const platform::Pen scratch_pen = platform::CreatePen(ground);
    const platform::Brush scratch_brush = platform::CreateSolidBrush(ground);
    dc.SelectBrush(scratch_brush);
    dc.SelectPen(scratch_pen);
    if (s <= game.PartySize) {
        const int y = 80 * (s - 1);
        dc.Ellipse(cx - 12, y + 54, cx + 12, y + 66);
        Shape(dc, PenBlack, BrushBlack);
        static const MemberColours kColours[4] = {
            {&PenPaleBlue, &BrushPaleBlue, &PenSlate, &BrushSlate},
            {&PenPaleGreen, &BrushPaleGreen, &PenDarkSage, &BrushDarkSage},
            {&PenGrey140, &BrushGrey140, &PenGrey60, &BrushGrey60},
            {&PenPaleRed, &BrushPaleRed, &PenDarkBrown, &BrushDarkBrown},
        };
        // There are colours for four members only; slot 5 skips the table and stays black.
        if (s <= 4) {
            const MemberColours& c = kColours[s - 1];
            const bool selected = s == screen.SelectedMember;
            Shape(dc, selected ? *c.pen_selected : *c.pen, selected ? *c.brush_selected : *c.brush);
        }
        dc.Ellipse(cx - 10, y + 10, cx + 10, y + 30);
        // 21 lines from the bottom of the head to a single point fill the body as a triangle.
        for (int j = 0; j <= 20; ++j) {
            dc.MoveTo(cx - 10 + j, y + 30);
            dc.LineTo(cx, y + 60);
        }
        return;
    }
    const int y = 80 * (s - game.PartySize - 1);
    const int z = content.MonsterStat[kMonSize][game.CombatantMonsterType[s]];
    // A larger size stretches the figure 1.5 pixels up and 8 down per step. In the first row a
    // size of 4 gives top 14, bottom 92 and middle 53.
    const int top = StoreReal(y + 20 - 1.5 * z);
    const int bottom = y + 60 + 8 * z;
    const int mid = StoreReal((top + bottom) / 2.0);
    const int q = StoreReal((top + mid) / 2.0);
    dc.Ellipse(cx - 13, mid - 6, cx + 13, mid + 6);
    Shape(dc, PenGreen, BrushDarkCyan);
    dc.Pie(cx - 10, top, cx + 10, bottom, cx + 10, q, cx - 10, q);
}

void DrawActorArrow(platform::Surface& dc) {
    const int m = screen.SelectedMember;
    dc.SelectPen(PenDarkRed);
    // Lines from 19 heights to one tip fill the arrowhead. For member 1 they start at y 31 to 49
    // and meet at y 40, the middle of the row; the yellow lines then trace the edge.
    for (int j = 1; j <= 19; ++j) {
        dc.MoveTo(577, 80 * m - 50 + j);
        dc.LineTo(587, 80 * m - 40);
    }
    dc.SelectPen(PenYellow);
    dc.MoveTo(577, 80 * m - 50);
    dc.LineTo(588, 80 * m - 39);
    dc.MoveTo(577, 80 * m - 30);
    dc.LineTo(587, 80 * m - 40);
    dc.MoveTo(577, 80 * m - 50);
    dc.LineTo(577, 80 * m - 30);
}

void DrawTurnOrderTable(platform::Surface& dc) {
    const int x = screen.TextOriginX;
    const int y = screen.TextOriginY;
    dc.SetTextColor(kWhite);
    static const struct {
        int x;
        const char* text;
    } kHeading[] = {{160, "Ｎｏ"},  {220, "体力"}, {280, "敏捷"},  {340, "+敏捷"},
                    {400, ">敏捷"}, {460, "腕力"}, {520, "+腕力"}, {580, "+防御"}};
    for (const auto& h : kHeading) dc.TextOut(x + h.x, y + 680, Utf8ToCp932(h.text));
    const int entries = game.PartySize + game.MonsterCount;
    for (int i = 1; i <= entries && i <= 10; ++i) {
        const int s = game.TurnTable[1][i];
        // A turn entry outside the slot tables is skipped, since it indexes all the arrays below.
        if (s < 0 || s > kLastSlot) continue;
        dc.SetTextColor(s <= game.PartySize ? Rgb(55, 255, 255) : Rgb(255, 255, 155));
        const int row = y + 680 + 20 * i;
        dc.TextOut(x, row, game.CombatantName[s]);
        // The order must match kHeading, because both lay out their columns from x 160 in steps of
        // 60.
        const int values[8] = {s,
                               game.CombatantHP[s],
                               game.CombatantAgi[s],
                               game.BattleMod[kModAgility][s],
                               game.TurnTable[2][i],
                               game.CombatantStr[s],
                               game.BattleMod[kModStrength][s],
                               game.BattleMod[kModDefence][s]};
        for (int k = 0; k < 8; ++k) {
            game.TextScratch = FormatNumber(values[k]);
            dc.TextOut(x + 160 + 60 * k, row, game.TextScratch);
        }
    }
}

}  // namespace

platform::Color BattleGroundColor(int ground) { return GroundBandColor(ground, 10); }

void DrawBattleScreen(platform::Surface& dc) {
    dc.SelectPen(PenGrey125);
    // The bound on kParkingSlot keeps that slot out of the view even if the monster count would
    // reach it.
    for (int s = FirstMonsterSlot(); s <= LastMonsterSlot() && s < kParkingSlot; ++s)
        if (Alive(s)) DrawMonsterBox(dc, s);
    DrawPartyPanel(dc);
    const platform::Color ground = BattleGroundColor(CurrentParaAttr(kAttrGround));
    for (int s = 1; s <= LastMonsterSlot() && s < kParkingSlot; ++s)
        if (Alive(s)) DrawFigure(dc, s, ground);
    // Comes after the party panel, whose filled rectangle starts at x 582 and would cover the
    // arrow's tip.
    DrawActorArrow(dc);
    if (screen.DebugMode == 1) DrawTurnOrderTable(dc);
}

void DrawTargetMarker(platform::Surface& dc) {
    if (game.DamagePoints < 1) return;
    dc.SelectBrush(BrushDarkRed);
    dc.SelectPen(PenDarkMagenta);
    dc.SelectFont(FontTitle);
    // Uses MarkedTurn, as MarkedBox does, so the burst and the highlighted boxes speak of the same
    // actor.
    const int actor = game.TurnTable[1][game.MarkedTurn];
    // A member's blow lands in the monster column, where rows count from the first monster;
    // otherwise the target is a member and its slot is the row. With a party of 4, a blow on slot
    // 6 goes to x 0, y 80, and a monster's blow on member 3 to x 582, y 160.
    if (actor <= game.PartySize && game.CursedReturnFlag == 0) {
        game.PanelColA = 0;
        game.ShadowTextY = Wrap16(game.WeaponTarget - game.PartySize);
    } else {
        game.PanelColA = 582;
        game.ShadowTextY = game.WeaponTarget;
    }
    const int x0 = game.PanelColA;
    const int y0 = 80 * (game.ShadowTextY - 1);
    // The burst's points are relative to its own corner, so the origin is moved for the polygon.
    // It must return to 0, 0 before the number, which adds x0 and y0 itself and would otherwise be
    // shifted twice.
    dc.SetViewportOrigin(x0, y0);
    platform::Point points[26];
    for (int i = 0; i < 26; ++i) points[i] = {BurstShapeLarge[i].x, BurstShapeLarge[i].y};
    dc.Polygon(points, 26);
    dc.SetViewportOrigin(0, 0);
    DrawDamageNumber(dc, x0, y0, game.DamagePoints);
}

void DrawDamageNumber(platform::Surface& dc, int x0, int y0, int damage) {
    dc.SelectFont(FontTitle);
    game.TextScratch = FormatNumber(damage);
    const int x = x0 + (damage <= 9 ? 200 : 180);
    // The black copy goes first so that the white digits cover it where they overlap.
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.TextOut(x + 2, y0 + 2, game.TextScratch);
    dc.SetTextColor(kWhite);
    dc.TextOut(x, y0, game.TextScratch);
    dc.SelectFont(FontBody);
}

}  // namespace battle
