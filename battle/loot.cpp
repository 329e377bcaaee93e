/*
 * Draws the loot screen and handles its clicks in two steps kept in LootStep: at 0 entries are
 * marked in LootTable, at 1 the member who takes them is chosen. Drawing is not passive:
 * DrawLootScreen clears LootChosen and DrawLootGrid sets it again from the marks, and the click
 * that ends the selection relies on it. A click that changes a mark must therefore be followed by
 * a repaint. The members' bags below are only shown, with ListView switching the weights on and
 * off.
 */
#include "battle/loot.h"

#include <cmath>

#include "battle/battle_records.h"
#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/items.h"
#include "party/record.h"
#include "story/world_status_line.h"
#include "ui/drawing.h"
#include "ui/music_record.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace battle {

namespace {

using platform::Rgb;

constexpr platform::Color kWhite = Rgb(255, 255, 255);
constexpr platform::Color kNameColor = Rgb(155, 255, 255);
constexpr platform::Color kMarkedColor = Rgb(255, 155, 205);
constexpr platform::Color kEntryColor = Rgb(205, 255, 255);

// One column of 256 pixels for each monster and for each member.
constexpr int kColumnWidth = 256;
// The grid: drop k of a monster on the row 120 + 20 (k - 1).
constexpr int kGridTop = 120;
constexpr int kRowHeight = 20;
constexpr int kDrops = 6;
// The lines under the grid.
constexpr int kRequestY = 240;
constexpr int kDoneY = 260;
constexpr int kLeaveY = 280;
constexpr int kBagHeaderY = 340;
constexpr int kBagTop = 380;
// A bag row's weight, from its column's left edge.
constexpr int kWeightX = 180;

// LootTable fields.
constexpr int kLootItem = 1;
// Holds 0 or 1, toggled by a click on the entry.
constexpr int kLootChosen = 2;
constexpr int kLootCount = 3;
constexpr int kLootUnidentified = 4;

int ColumnX(int n) { return kColumnWidth * (n - 1); }

// The monsters whose drops the table holds (the loot table has four columns).
int LootColumns() { return game.MonsterCount < kMostMonsters ? game.MonsterCount : kMostMonsters; }

// Floor division, rounded toward minus infinity.
int FloorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

// Besides drawing, this sets LootChosen to 1 when an entry is marked, for the request lines and
// the next click. The caller must have cleared it first.
void DrawLootGrid(platform::Surface& dc) {
    dc.SelectPen(PenWhite);
    dc.SelectBrush(BrushDarkMagenta);
    for (int n = 1; n <= LootColumns(); ++n) {
        const int x = ColumnX(n);
        // One pixel wider than the column, so that neighbouring frames overlap at the edge.
        dc.Rectangle(x, kGridTop, x + kColumnWidth + 1, kGridTop + kDrops * kRowHeight);
        dc.SetTextColor(kNameColor);
        dc.TextOut(x, 100, game.CombatantName[game.PartySize + n]);
        bool any = false;
        for (int k = 1; k <= kDrops; ++k) {
            const int y = kGridTop + kRowHeight * (k - 1);
            const int item = game.LootTable[kLootItem][k][n];
            const bool present = item > 0;
            // Counted before the unidentified branch leaves the loop pass, so a monster with only
            // unidentified drops is not shown as empty.
            any = any || present;
            if (game.LootTable[kLootChosen][k][n] == 1) {
                game.LootChosen = 1;
                dc.SetTextColor(kMarkedColor);
            } else {
                dc.SetTextColor(kEntryColor);
            }
            // Shows the kind alone; the name and the count stay hidden until the item is
            // identified.
            if (game.LootTable[kLootUnidentified][k][n] != 0) {
                dc.TextOut(x + 2, y, UnidentifiedKind(item));
                continue;
            }
            dc.TextOut(x + 2, y, ItemName(item));
            const int count = game.LootTable[kLootCount][k][n];
            if (present && count >= 2) {
                dc.TextOut(x + 210, y, SJIS("×"));
                dc.TextOut(x + 230, y, FormatNumber(count));
            }
        }
        if (!any) {
            dc.SetTextColor(kMarkedColor);
            dc.TextOut(x + 110, 170, SJIS("Ｎｏｎ"));
        }
    }
}

bool AnyEntryLeft() {
    for (int n = 1; n <= LootColumns(); ++n)
        for (int k = 1; k <= kDrops; ++k)
            if (game.LootTable[kLootItem][k][n] > 0) return true;
    return false;
}

// Both steps write to the same rows below the grid: at step 0 the rows at 260 and 280 end the
// selection or leave, at step 1 they name members 1 and 2. The click handlers are split by
// LootStep for the same reason.
void DrawLootRequest(platform::Surface& dc) {
    dc.SetTextColor(kWhite);
    if (game.LootStep == 0) {
        if (AnyEntryLeft()) dc.TextOut(0, kRequestY, SJIS("アイテムを選択してください（複数選択可）"));
        else dc.TextOut(0, kDoneY, SJIS("全てのアイテムを取得しました"));
        if (game.LootChosen == 1) dc.TextOut(0, kDoneY, SJIS("▼選択終了"));
        dc.TextOut(0, kLeaveY, SJIS("▼この場を立ち去る"));
        return;
    }
    dc.TextOut(0, kRequestY, SJIS("取得するメンバーを選択してください"));
    for (int m = 1; m <= game.PartySize; ++m)
        dc.TextOut(0, kRequestY + kRowHeight * m, SJIS("▼") + game.CombatantName[m]);
}

void DrawMemberBags(platform::Surface& dc) {
    dc.SetTextColor(kWhite);
    dc.TextOut(0, kBagHeaderY, SJIS("パーティ所持品一覧（▼表示切替え）"));
    for (int n = 1; n <= game.PartySize; ++n) {
        const int x = ColumnX(n);
        dc.SelectPen(PenWhite);
        dc.SelectBrush(BrushDarkCyan);
        dc.Rectangle(x, kBagTop, x + kColumnWidth + 1, 760);
        dc.SetTextColor(kNameColor);
        dc.TextOut(x, 360, game.CombatantName[n]);
        dc.SetTextColor(kWhite);
        long long total = 0;
        for (int r = 0; r < kBagRows; ++r) {
            if (game.Inventory[kInvItem][r][n] <= 0) continue;
            const int item = ItemOfRow(n, r);
            const int y = kBagTop + kRowHeight * r;
            const int count = game.Inventory[kInvCount][r][n];
            // A counted kind (ItemStat column 4 is 0) weighs once per piece.
            const bool counted = content.ItemStat[kItemOnePerRow][item] == 0;
            // Three pieces of weight 5 add 15, while a kind kept one per row adds 5 whatever its
            // count says. The cast comes before the product so that it is computed in the wider
            // type. Unidentified items are included, since they are skipped only after this line.
            total += counted ? static_cast<long long>(content.ItemWeight[item]) * count : content.ItemWeight[item];
            if (game.Inventory[kInvUnidentified][r][n] != 0) {
                dc.TextOut(x, y, UnidentifiedKind(item));
                continue;
            }
            // With the weights shown, a name longer than its column ends
            // short of the weight.
            if (game.ListView == 1) dc.TextOut(x + 2, y, FitToWidth(dc, ItemName(item), kWeightX - 4));
            else dc.TextOut(x + 2, y, ItemName(item));
            // Only the view with weights shows the count, and only for a counted kind.
            if (game.ListView == 1) {
                dc.TextOut(x + kWeightX, y, SJIS("重 ") + FormatNumber(content.ItemWeight[item]));
                if (counted) dc.TextOut(x + 210, y, SJIS("×") + FormatNumber(count));
            }
        }
        dc.TextOut(x + 100, 740, SJIS("重量合計"));
        dc.TextOut(x + 200, 740, FormatNumber(total));
    }
}

void HandleEntryClicks(int x, int y) {
    const int n = FloorDiv(x, kColumnWidth) + 1;
    // The rounding matters above the grid: y = 110 gives floor(-0.5) = -1 and so k = 0, which is
    // refused, where plain integer division would give row 1. Inside it, x = 600 and y = 165 give
    // monster 3, drop 3.
    const int k = FloorDiv(y - kGridTop, kRowHeight) + 1;
    if (k >= 1 && k <= kDrops) {
        // A column without a monster holds no entries: nothing to mark there.
        if (n >= 1 && n <= LootColumns()) {
            std::int16_t& chosen = game.LootTable[kLootChosen][k][n];
            // A marked entry is unmarked, an unmarked one is marked only if it holds an item, and
            // an empty one stays 0.
            chosen = chosen == 0 && game.LootTable[kLootItem][k][n] > 0 ? 1 : 0;
        }
        screen.RepaintWanted = 1;
    }
    // Tests the mark flag left by the last drawing, so the selection cannot be ended while no
    // entry is shown as marked. Here and in the two rows below x is ignored: the whole width
    // reacts.
    if (Inside(y, kDoneY, kDoneY + kRowHeight) && game.LootChosen >= 1) {
        game.LootStep = 1;
        screen.RepaintWanted = 1;
    }
    if (Inside(y, kLeaveY, kLeaveY + kRowHeight)) {
        game.ReenterParagraph = 1;
        screen.tit = kParagraph;
        screen.RepaintWanted = 1;
    }
    if (Inside(y, kBagHeaderY, kBagHeaderY + kRowHeight)) {
        game.ListView = game.ListView == 0 ? 1 : 0;
        screen.RepaintWanted = 1;
    }
}

// Member m answers to the row from 240 + 20 m, where DrawLootRequest wrote his name. With a party
// of 2, y = 310 falls in row 3 and is ignored.
void HandleMemberClick(int y) {
    // Members 1 to 4: the guest never receives loot.
    for (int m = 1; m <= 4; ++m) {
        if (!Inside(y, kRequestY + kRowHeight * m, kRequestY + kRowHeight * (m + 1))) continue;
        if (m >= 2 && game.PartySize < m) continue;
        // Stored before the call because TakeSelectedLoot is given no argument.
        screen.SelectedMember = static_cast<std::int16_t>(m);
        TakeSelectedLoot();
        screen.RepaintWanted = 1;
    }
}

}  // namespace

void DrawLootScreen(platform::Surface& dc) {
    // The value 100 works as a one-time signal: it is reset here so that later repaints do not
    // record the track again.
    if (screen.SaveSlot == 100) {
        screen.SaveSlot = 0;
        RecordTrack(Track::kItemGet);
    }
    // Cleared before the grid is drawn, otherwise the flag would stay set after the last mark is
    // removed.
    game.LootChosen = 0;
    dc.SetTextColor(kWhite);
    dc.TextOut(0, 60, SJIS("取得アイテム"));
    DrawLootGrid(dc);
    DrawLootRequest(dc);
    DrawMemberBags(dc);
}

void PaintLoot(platform::Surface& dc) {
    DrawStatusLine(dc);
    DrawLootScreen(dc);
}

void HandleLootScreenClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    // Any other LootStep ignores the click.
    if (game.LootStep == 0) HandleEntryClicks(x, y);
    else if (game.LootStep == 1) HandleMemberClick(y);
}

}  // namespace battle
