/*
 * Paints the tabs of the info panel for one member: the bag, the spell list, the character's
 * figures and the item details. Each function reads the game tables and draws straight to the
 * surface, with highlights first and text over them. They share game.WorkValue as an offset: the
 * bag and the item details set it themselves, while the spell list and the character's figures use
 * the value they find, so it must be right before those two run. The text colour is shared in the
 * same way, since some labels are drawn in whatever colour was selected before the call.
 */
#include <cmath>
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
#include "ui/screen_ids.h"

using platform::Rgb;

namespace {

constexpr platform::Color kWhite = Rgb(255, 255, 255);
// Marks an item whose durability has fallen to 0, provided its kind has a durability at all.
constexpr platform::Color kBroken = Rgb(255, 25, 55);
// This colour and the three after it tint the kind labels alike in the bag and in the item
// details.
constexpr platform::Color kFood = Rgb(155, 225, 155);
constexpr platform::Color kOrnament = Rgb(245, 155, 125);
constexpr platform::Color kWeaponKind = Rgb(155, 225, 255);
constexpr platform::Color kArmourKind = Rgb(255, 225, 155);

// The member whose tabs are shown: the upkeep keeps SelectedMember within
// the party; a value that names no slot shows the hero.
int Member() { return screen.SelectedMember >= 1 && IsSlot(screen.SelectedMember) ? screen.SelectedMember : 1; }

}  // namespace

void DrawInventoryList(platform::Surface& dc) {
    const int x = screen.TextOriginX;
    const int m = Member();
    // While a battle is pending the whole list moves down by 20. The value stays in WorkValue
    // after the call, where the other tabs may read it as their own offset.
    game.WorkValue = screen.ScreenStep == kStepBattlePending ? 20 : 0;
    const int top = screen.PanelOffsetY + kPanelTop + game.WorkValue;

    // The bar has to be drawn before the rows, or it would cover the text of the chosen one.
    if (screen.tit == kItemPopup || screen.tit == kBattleItemPopup) {
        dc.SelectBrush(BrushDarkRed);
        dc.SelectPen(PenBlack);
        dc.Rectangle(513, top + kInfoRowHeight * game.ItemRow - 1, 1022, top + kInfoRowHeight * (game.ItemRow + 1) - 1);
    }

    // Indexed by equipment slot 1 to 6; entry 0 is never drawn.
    static const char* const kMarkers[7] = {"", "Ｗ", "Ｈ", "Ｓ", "Ａ", "Ｆ", "Ｌ"};
    long long total = 0;
    for (int k = 0; k < kBagRows; ++k) {
        const int y = top + kInfoRowHeight * k;
        if (screen.DebugMode == 1) dc.TextOut(x + 510, y, FormatNumber(game.Inventory[kInvWornSlot][k][m]));
        const int item = ItemOfRow(m, k);
        const int count = game.Inventory[kInvCount][k][m];
        // Added before the skips below, so an unidentified item counts towards the total although
        // its own weight is not shown.
        total += static_cast<long long>(content.ItemWeight[item]) * count;
        if (game.Inventory[kInvItem][k][m] == 0) continue;

        dc.SetTextColor(kWhite);
        for (int e = 1; e <= 6; ++e) {
            // The marker comes from EquipRow, which holds a bag row for each equipment slot, so
            // moving an item to another row requires updating EquipRow as well.
            if (game.EquipRow[e][m] != k) continue;
            dc.SetTextColor(Rgb(255, 255, 55));
            dc.TextOut(x + 542, y, Utf8ToCp932(kMarkers[e]));
        }

        const int slot = content.ItemEquipSlot[item];
        if (game.Inventory[kInvUnidentified][k][m] != 0) {
            dc.SetTextColor(Rgb(255, 0, 0));
            const std::string kind = UnidentifiedKind(item);
            if (!kind.empty()) dc.TextOut(x + 560, y, kind);
            // Leaves out name, weight, durability and bonuses, so an unidentified item shows at
            // most its kind.
            continue;
        }

        // Reached by identified items only; an unidentified one gets no curse mark.
        if (game.Inventory[kInvCursed][k][m] == 1) {
            dc.SetTextColor(Rgb(100, 130, 100));
            dc.TextOut(x + 522, y, SJIS("呪"));
        }
        dc.SetTextColor(kWhite);
        dc.TextOut(x + 960, y, SJIS("重"));
        long long weight = content.ItemWeight[item];
        if (IsCountedItem(item)) {
            dc.TextOut(x + 570, y, ItemName(item) + SJIS("× ") + FormatNumber(count));
            // A counted item shows the weight of the whole pile: 5 pieces of weight 2 show 10. Any
            // other item shows the weight of a single piece.
            weight *= count;
        } else {
            dc.TextOut(x + 570, y, ItemName(item));
        }
        dc.TextOut(x + 990, y, FormatNumber(weight));

        if (content.ItemStat[kItemFood][item] != 0) {
            dc.SetTextColor(kFood);
            dc.TextOut(x + 850, y, SJIS("腹+") + FormatNumber(content.ItemStat[kItemFood][item]));
            dc.SetTextColor(kWhite);
        }
        // The ornament label shares its column with the armour label further down. Requiring a
        // power of 0 here and a power other than 0 there keeps the two from overprinting.
        if (content.ItemStat[kItemCharm][item] != 0 && content.ItemPower[item] == 0) {
            dc.SetTextColor(kOrnament);
            dc.TextOut(x + 850, y, SJIS("装飾+") + FormatNumber(content.ItemStat[kItemCharm][item]));
            dc.SetTextColor(kWhite);
        }
        // In this tab a durability when new, not the equipment slot, decides whether the weapon
        // label is drawn. Items without one get a dash in the durability column.
        if (content.ItemStat[kItemNewDurability][item] != 0) {
            // Colours only the durability figures, such as 0/30; the label after them selects its
            // own colour.
            if (game.Inventory[kInvDurability][k][m] == 0) dc.SetTextColor(kBroken);
            dc.TextOut(x + 905, y,
                       FormatNumber(game.Inventory[kInvDurability][k][m]) + "/" +
                           FormatNumber(content.ItemStat[kItemNewDurability][item]));
            dc.SetTextColor(kWeaponKind);
            dc.TextOut(x + 850, y, WeaponTypeLabel(content.ItemStat[kItemWeaponClass][item]) + "+");
            dc.TextOut(x + 880, y, FormatNumber(content.ItemPower[item]));
            dc.SetTextColor(kWhite);
        } else {
            dc.SetTextColor(kWhite);
            dc.TextOut(x + 915, y, "-");
        }
        // Slots 2 to 5 take the armour label; slot 1 and slots above 5 are left out.
        if (content.ItemPower[item] != 0 && slot >= 2 && slot <= 5) {
            dc.SetTextColor(kArmourKind);
            dc.TextOut(x + 850, y, EquipSlotLabel(slot) + "+");
            dc.TextOut(x + 880, y, FormatNumber(content.ItemPower[item]));
            dc.SetTextColor(kWhite);
        }
    }

    // A pending battle ends the tab here, without the line and the total.
    if (screen.ScreenStep == kStepBattlePending) return;
    const int p = screen.PanelOffsetY;
    dc.SelectPen(PenWhite);
    dc.MoveTo(560, p + 720);
    dc.LineTo(1016, p + 720);
    dc.SetTextColor(kWhite);
    dc.TextOut(x + 880, p + 720, SJIS("合計"));
    const int limit = game.MemberLoadLimit[m];
    // A total equal to the limit is still white; red starts one above it.
    dc.SetTextColor(total > limit ? Rgb(255, 55, 55) : kWhite);
    // The share of the limit, floored after the quotient is rounded to a
    // double (29 of 100 shows 28, as it always has). No limit, no share.
    long long percent = 0;
    if (limit > 0) {
        // The share is not capped: 90 carried against a limit of 60 shows 150.
        const double quotient = static_cast<double>(total) / static_cast<double>(limit);
        percent = static_cast<long long>(std::floor(quotient * 100.0));
    }
    dc.TextOut(x + 930, p + 720, FormatNumber(total) + SJIS(" （") + FormatNumber(percent) + SJIS("％）"));
}

void DrawSpellList(platform::Surface& dc) {
    const int m = Member();
    // Here WorkValue shifts the columns to the left, whereas the bag and the character's figures
    // use it to move downwards.
    const int o = game.WorkValue;
    const int x0 = screen.TextOriginX;
    const int p = screen.PanelOffsetY;

    if (screen.tit == kSpellPopup) {
        dc.SelectBrush(BrushDarkRed);
        dc.SelectPen(PenBlack);
        // WorkValue2 is the entry the popup acts on, so the bar marks the spell that a click would
        // cast, exchange or forget.
        const int row_top = p + kPanelTop + kInfoRowHeight * game.WorkValue2;
        dc.Rectangle(513, row_top - 1, 1022, row_top + kInfoRowHeight - 1);
    }
    // Selected again after the highlight, which may have left its own brush and pen; the level
    // cell below needs these.
    dc.SelectBrush(BrushDarkCyan);
    dc.SelectPen(PenBlue);
    static const char* const kDigits[4] = {"１", "２", "３", "４"};
    for (int k = 0; k < kSpellEntries; ++k) {
        const int mode = game.SpellBook[kSpellMode][k][m];
        // A free entry leaves a gap instead of closing up, so the row number stays equal to the
        // entry index that the popup's click handler works out from y.
        if (mode == 0) continue;
        const int rune = game.SpellBook[kSpellRune][k][m];
        const int level = game.SpellBook[kSpellLevel][k][m];
        const int y = p + kPanelTop + 1 + kInfoRowHeight * k;
        dc.TextOut(x0 + 550 - o, y, game.SpellName[m * 20 + k]);
        dc.TextOut(x0 + 720 - o, y, SJIS("【") + RuneTextAt(2, rune) + SJIS("／") + RuneTextAt(1, mode) + SJIS("】"));
        dc.TextOut(x0 + 830 - o, y, "Lv ");
        // Frames the cell of the present level. It comes before the digits so that they remain
        // readable: at level 3 the filled cell lies under the third digit.
        dc.Rectangle(x0 + SpellLevelCellLeft(level) - o, y, x0 + SpellLevelCellLeft(level) + kSpellLevelPitch - o,
                     p + kPanelTop + kInfoRowHeight * (k + 1));
        for (int d = 0; d < 4; ++d) dc.TextOut(x0 + SpellLevelCellLeft(d + 1) + 1 - o, y, Utf8ToCp932(kDigits[d]));
        dc.TextOut(x0 + 940 - o, y, SJIS("消費 ") + FormatNumber(SpellCost(m, k)));
    }
}

void DrawCharacterDetails(platform::Surface& dc) {
    const int m = Member();
    const int x = screen.TextOriginX;
    // Relies on the WorkValue left by earlier code as a downward shift of the whole tab.
    const int top = screen.PanelOffsetY + kPanelTop + game.WorkValue;
    auto at = [&](int px, int py, const std::string& text) { dc.TextOut(x + px, top + py, text); };
    const int level = game.MemberLevel[m];

    at(530, 0, SJIS("レベル"));
    at(600, 0, FormatNumber(level));
    at(530, 60, "NEXT");
    // The experience the next level needs: (level + 3) ^ 2.3, floored, in full.
    const double next = LevelExperiencePower(level);
    // Converting an infinite or undefined double to an integer has no defined result in C++, so
    // such a figure is shown as 0.
    const long long next_figure = std::isfinite(next) ? static_cast<long long>(std::floor(next)) : 0;
    at(530, 80, ">" + FormatNumber(next_figure));
    at(530, 20, SJIS("経験値"));
    at(600, 20, FormatNumber(game.MemberExp[m]));
    at(530, 120, SJIS("総重量／許容重量"));
    // Uses the stored load, unlike the bag tab, which adds up the rows itself; a MemberLoad that
    // has not been recomputed shows here as an old figure.
    dc.SetTextColor(game.MemberLoad[m] > game.MemberLoadLimit[m] ? Rgb(255, 55, 55) : kWhite);
    at(530, 140, FormatNumber(game.MemberLoad[m]));
    dc.SetTextColor(kWhite);
    at(585, 140, SJIS("／") + FormatNumber(game.MemberLoadLimit[m]));

    // column indexes MemberSheet, and y is measured from the top of the tab.
    struct Shadow {
        const char* label;
        int column;
        int y;
    };
    // Each line's black copy, then the line itself, fame before adventure points.
    for (const Shadow& s : {Shadow{"名声", 15, 0}, Shadow{"冒険点", 26, 20}}) {
        dc.SetTextColor(0);
        at(761, s.y + 1, Utf8ToCp932(s.label));
        at(851, s.y + 1, FormatNumber(game.MemberSheet[s.column][m]));
        dc.SetTextColor(kWhite);
        at(760, s.y, Utf8ToCp932(s.label));
        at(850, s.y, FormatNumber(game.MemberSheet[s.column][m]));
    }

    struct Maximum {
        const char* label;
        // Row of GrowthRate. The rows are not in display order, so each entry must keep its own
        // number when the lines are rearranged.
        int rate_row;
        int bounded;
    };
    const Maximum maxima[5] = {{"体力M", 1, game.CombatantMaxHP[m]},
                               {"腕力M", 3, game.CombatantBaseStr[m]},
                               {"敏捷M", 5, game.CombatantBaseAgi[m]},
                               {"魔力M", 2, game.CombatantMaxMP[m]},
                               {"知性M", 4, game.CombatantBaseInt[m]}};
    for (int i = 0; i < 5; ++i) {
        const int cap = GrowthLimit(level, game.GrowthRate[maxima[i].rate_row][m]);
        // Cyan means the limit is still above the member's own figure, magenta that the figure has
        // reached it: a limit of 40 is cyan against 35 and magenta against 40.
        dc.SetTextColor(cap > maxima[i].bounded ? Rgb(55, 255, 255) : Rgb(255, 55, 255));
        at(640, 20 * i, Utf8ToCp932(maxima[i].label));
        at(720, 20 * i, FormatNumber(cap));
    }

    // Used by the remaining tables of this function; the bare numbers in them are MemberSheet
    // columns and do not follow the order on screen.
    struct Labelled {
        const char* label;
        int column;
        int y;
    };
    dc.SetTextColor(kWhite);
    at(530, 180, SJIS("習熟度"));
    dc.SetTextColor(Rgb(55, 155, 255));
    at(530, 230, SJIS("武器　＋"));
    at(530, 250, FormatNumber(game.MemberSheet[kSheetWeaponSkill][m]));
    for (const Labelled& l : {Labelled{"素手", 2, 200}, Labelled{"剣", 3, 220}, Labelled{"槍", 4, 240},
                              Labelled{"斧", 5, 260}, Labelled{"弓", 6, 280}}) {
        at(640, l.y, Utf8ToCp932(l.label));
        at(720, l.y, FormatNumber(game.MemberSheet[l.column][m]));
    }
    dc.SetTextColor(Rgb(255, 155, 55));
    at(530, 320, SJIS("魔法　＋"));
    at(530, 340, FormatNumber(game.MemberSheet[kSheetMagicSkill][m]));
    for (const Labelled& l :
         {Labelled{"攻撃", 7, 300}, Labelled{"回復", 8, 320}, Labelled{"他", 9, 340}, Labelled{"防御", 19, 360}}) {
        at(640, l.y, Utf8ToCp932(l.label));
        at(720, l.y, FormatNumber(game.MemberSheet[l.column][m]));
    }

    dc.SetTextColor(kWhite);
    // The base figure stands left of the arrow and the present one right of it, so a base of 10
    // raised to 13 reads as 10 ⇒ 13.
    auto base_current = [](int base, int current) { return FormatNumber(base) + SJIS(" ⇒ ") + FormatNumber(current); };
    at(760, 60, SJIS("腕力"));
    at(850, 60, base_current(game.CombatantBaseStr[m], game.CombatantStr[m]));
    at(760, 80, SJIS("知性"));
    at(850, 80, base_current(game.CombatantBaseInt[m], game.CombatantInt[m]));
    at(760, 100, SJIS("魅力"));
    at(850, 100, base_current(game.MemberBaseCharm[m], game.MemberCharm[m]));
    for (const Labelled& l : {Labelled{"耐毒", 12, 120}, Labelled{"耐火", 13, 140}, Labelled{"知識", 1, 160},
                              Labelled{"器用", 25, 180}, Labelled{"運勢", 14, 200}, Labelled{"カルマ", 16, 220}}) {
        at(760, l.y, Utf8ToCp932(l.label));
        at(850, l.y, FormatNumber(game.MemberSheet[l.column][m]));
    }

    // Extra sheet columns for debugging, placed to the right of the ordinary figures.
    if (screen.DebugMode == 1) {
        for (const Labelled& l :
             {Labelled{"愛", 30, 200}, Labelled{"腕", 20, 240}, Labelled{"敏", 21, 260}, Labelled{"知", 22, 280},
              Labelled{"魔", 23, 300}, Labelled{"腹", 17, 340}, Labelled{"疲", 18, 360}})
            at(980, l.y, Utf8ToCp932(l.label) + FormatNumber(game.MemberSheet[l.column][m]));
    }
}

void DrawItemDetailsList(platform::Surface& dc) {
    const int m = Member();
    const int x = screen.TextOriginX;
    const int p = screen.PanelOffsetY;
    // Makes room for the header line at the top of the panel; the highlight and the rows must both
    // add it to stay aligned. It remains in WorkValue afterwards.
    game.WorkValue = 20;

    struct Header {
        const char* label;
        int x;
    };
    for (const Header& h : {Header{"種類", 705}, Header{"重量", 750}, Header{"腕力", 795}, Header{"知性", 840},
                            Header{"魅力", 885}, Header{"耐毒", 930}, Header{"耐火", 975}})
        dc.TextOut(x + h.x, p + kPanelTop, Utf8ToCp932(h.label));

    if (screen.tit == kItemPopup) {
        dc.SelectBrush(BrushDarkRed);
        dc.SelectPen(PenBlack);
        const int row_top = p + kPanelTop + kInfoRowHeight * game.ItemRow + game.WorkValue;
        dc.Rectangle(513, row_top - 1, 1022, row_top + kInfoRowHeight - 1);
    }

    for (int r = 0; r < kBagRows; ++r) {
        if (game.Inventory[kInvItem][r][m] == 0) continue;
        const int item = ItemOfRow(m, r);
        const int y = p + kPanelTop + game.WorkValue + kInfoRowHeight * r;
        // Only the name turns red for a worn-out item; white is selected again right after it is
        // drawn.
        if (game.Inventory[kInvDurability][r][m] == 0 && content.ItemStat[kItemNewDurability][item] != 0)
            dc.SetTextColor(kBroken);
        // A name longer than its column ends short of the kind's label.
        game.TextScratch = FitToWidth(dc, ItemName(item), 705 - 542 - 4);
        dc.TextOut(x + 542, y, game.TextScratch);
        dc.SetTextColor(kWhite);
        dc.TextOut(x + 760, y, FormatNumber(content.ItemWeight[item]));

        const int power = content.ItemPower[item];
        const int slot = content.ItemEquipSlot[item];
        // Four labels compete for the column at 705. Ornament needs a power of 0, weapon needs
        // slot 1 and armour needs slots 2 to 5, so at most one of those three appears.
        if (content.ItemStat[kItemFood][item] != 0) {
            dc.SetTextColor(kFood);
            dc.TextOut(x + 705, y, SJIS("腹+") + FormatNumber(content.ItemStat[kItemFood][item]));
            dc.SetTextColor(kWhite);
        }
        if (content.ItemStat[kItemCharm][item] != 0 && power == 0) {
            dc.SetTextColor(kOrnament);
            dc.TextOut(x + 705, y, SJIS("飾+") + FormatNumber(content.ItemStat[kItemCharm][item]));
            dc.SetTextColor(kWhite);
        }
        // Goes by slot and power, while the bag tab goes by the durability when new, so an item
        // can carry the weapon label in one tab and not in the other.
        if (power != 0 && slot == 1) {
            dc.SetTextColor(kWeaponKind);
            dc.TextOut(x + 705, y,
                       WeaponTypeLabel(content.ItemStat[kItemWeaponClass][item]) + "+" + FormatNumber(power));
            dc.SetTextColor(kWhite);
        }
        if (power != 0 && slot >= 2 && slot <= 5) {
            dc.SetTextColor(kArmourKind);
            dc.TextOut(x + 705, y, EquipSlotLabel(slot) + "+" + FormatNumber(power));
            dc.SetTextColor(kWhite);
        }
        struct Bonus {
            int column;
            int x;
        };
        // Each figure stands 10 to the right of its header, 805 under 795 for instance. The
        // columns are listed in header order, not in number order, so a header and its entry must
        // move together.
        for (const Bonus& b : {Bonus{14, 805}, Bonus{15, 850}, Bonus{11, 895}, Bonus{12, 940}, Bonus{13, 985}}) {
            const int value = content.ItemStat[b.column][item];
            // Overwrites LineBuffer for every cell: a message still waiting there is lost once
            // this tab is drawn, so it has to be shown or logged beforehand.
            game.LineBuffer = value != 0 ? "+" + FormatNumber(value) : std::string("-");
            dc.TextOut(x + b.x, y, game.LineBuffer);
        }
    }
}
