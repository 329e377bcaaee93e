#include "party/item_commands.h"

#include <string>

#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/hand_over.h"
#include "party/items.h"
#include "party/panels.h"
#include "party/record.h"
#include "party/result_line.h"
#include "party/story_view.h"
#include "party/upkeep.h"
#include "ui/drawing.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
constexpr platform::Color kBrokenWeapon = platform::Rgb(255, 55, 55);

// The popup's member and row as the tables may read them.
bool PopupRow(int& member, int& row) {
    member = screen.SelectedMember;
    row = game.ItemRow;
    return member >= 1 && IsSlot(member) && row >= 0 && row < kBagRows;
}

// The hand-over entry of member k is offered: another member of the party.
bool OffersHandOverTo(int k) { return k != screen.SelectedMember && (k == 1 || k <= game.PartySize) && k <= 4; }

// The record whose floor the current paragraph is (-1 when it has none).
int FloorRecord() {
    const int rec = content.gopr[game.pr];
    return decltype(game.FloorItem)::InRange(1, rec) ? rec : -1;
}

// The floor an item may be laid on: the current record's, where its page
// offers the pick-up entry (-1 elsewhere).
int DiscardFloorRecord() {
    const int rec = FloorRecord();
    return rec >= 0 && PageOffersRestAndPickUp(rec) ? rec : -1;
}

}  // namespace

void DrawItemCommandMenu(platform::Surface& dc) {
    const int x = screen.TextOriginX;
    const int p = screen.PanelOffsetY;
    int member = 0;
    int row = 0;
    if (!PopupRow(member, row)) return;
    const int item = ItemIndex(game.ItemInUse);

    dc.SetTextColor(kWhite);
    dc.TextOut(x + 680, p + 240, SJIS("∇使う"));
    if (screen.ScreenStep != kStepBattlePending) dc.TextOut(x + 680, p + 280, SJIS("∇調べる"));
    // The entry follows what its click does: it stands for every item with
    // an equipment slot, named by the item's power.
    const int slot = content.ItemEquipSlot[item];
    if (slot >= 1) {
        if (content.ItemPower[item] != 0) {
            const bool broken = slot == 1 && game.Inventory[kInvDurability][row][member] == 0;
            dc.SetTextColor(broken ? kBrokenWeapon : kWhite);
            dc.TextOut(x + 680, p + 260, SJIS("∇装備する/外す"));
            dc.SetTextColor(kWhite);
        } else {
            dc.TextOut(x + 680, p + 260, SJIS("∇身に着ける/外す"));
        }
    }
    dc.TextOut(x + 680, p + 300, SJIS("∇捨てる"));
    for (int k = 1; k <= 4; ++k)
        if (OffersHandOverTo(k))
            dc.TextOut(x + 835, p + 220 + 20 * k, SJIS("∇") + game.CombatantName[k] + SJIS("に渡す"));
}

void ExchangeBagRows(int a, int b) {
    const int m = screen.SelectedMember;
    for (int f = kInvItem; f <= kInvWornSlot; ++f) {
        game.Inventory[f][kScratchRow][m] = game.Inventory[f][a][m];
        game.Inventory[f][a][m] = game.Inventory[f][b][m];
        game.Inventory[f][b][m] = game.Inventory[f][kScratchRow][m];
    }
}

void PutOnOrTakeOff() {
    int m = 0;
    int r = 0;
    if (!PopupRow(m, r)) return;
    const int e = IsItemNumber(game.ItemInUse) ? content.ItemEquipSlot[game.ItemInUse] : 0;
    if (e < 1 || e > 6) return;
    // What is worn in the slot now: a cursed piece there can be neither taken
    // off nor replaced. A weapon worn out to durability 0 is worn by nobody.
    const int w = WornRow(m, e);
    const bool broken = e == 1 && game.Inventory[kInvDurability][w][m] <= 0;
    if (game.Inventory[kInvItem][w][m] != 0 && game.Inventory[kInvCursed][w][m] != 0 && !broken) {
        screen.tit = kCursedItem;
        return;
    }
    const int worn = game.Inventory[kInvWornSlot][r][m];
    if (worn != 0) {
        if (worn >= 1 && worn <= 6) game.EquipRow[worn][m] = kEmptyRow;
        game.Inventory[kInvWornSlot][r][m] = 0;
        return;
    }
    if (e == 1 && game.Inventory[kInvDurability][r][m] <= 0) return;
    WearBagRow(m, r, e);
}

void WearBagRow(int m, int r, int e) {
    game.Inventory[kInvUnidentified][r][m] = 0;
    // Every other row of the slot comes off, also one the worn-equipment
    // table does not name (a broken weapon), so no two rows claim the slot.
    for (int k = 0; k < kBagRows; ++k)
        if (game.Inventory[kInvWornSlot][k][m] == e) game.Inventory[kInvWornSlot][k][m] = 0;
    game.Inventory[kInvWornSlot][r][m] = static_cast<std::int16_t>(e);
    game.EquipRow[e][m] = static_cast<std::int16_t>(r);
}

void PaintItemPopup(platform::Surface& dc) {
    DrawPageUnderPopup(dc);
    DrawItemCommandMenu(dc);
}

void HandleItemPopupClick() {
    screen.tit = kParagraph;
    screen.RepaintWanted = 1;
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    const int p = screen.PanelOffsetY;
    int member = 0;
    int row = 0;
    if (!PopupRow(member, row)) return;

    // A click at the height of a bag row, anywhere across the window,
    // exchanges the rows; on the item-details tab the header line takes the
    // first band.
    int k = -1;
    for (int band = 0; band < kBagRows; ++band)
        if (Inside(y, p + 360 + 20 * band, p + 380 + 20 * band)) k = band;
    if (k >= 0 && screen.InfoTab == 3) --k;
    if (k >= 0) {
        ExchangeBagRows(row, k);
        return;
    }

    if (x < 680 || x > 980) return;
    if (x <= 835) {
        if (Inside(y, p + 240, p + 260)) screen.tit = kItemUse;
        if (Inside(y, p + 300, p + 320)) screen.tit = kDiscard;
        if (Inside(y, p + 280, p + 300)) screen.tit = kItemExamination;
        if (Inside(y, p + 260, p + 280)) PutOnOrTakeOff();
        return;
    }
    if (IsKeepsake(ItemOfRow(member, row))) {
        screen.tit = kHandOverRefused;
        return;
    }
    for (int target = 1; target <= 4; ++target) {
        if (OffersHandOverTo(target) && Inside(y, p + 220 + 20 * target, p + 240 + 20 * target)) {
            game.GiveTarget = static_cast<std::int16_t>(target);
            GiveItemToMember();
            return;
        }
    }
}

namespace {

// The discard of the popup's row onto the floor of the paragraph; the line
// that tells the result is left in LineBuffer. False when the row is empty.
bool DiscardPopupRow() {
    int m = 0;
    int r = 0;
    if (!PopupRow(m, r) || game.Inventory[kInvItem][r][m] == 0) return false;
    const int item = ItemOfRow(m, r);
    const int rec = DiscardFloorRecord();
    if (!MayBeDiscarded(item)) {
        game.LineBuffer = SJIS("これは、いつか必要になるかもしれない。捨てないほうが良さそうだ。");
    } else if (rec < 0) {
        game.LineBuffer = SJIS("ここには何も置いておけない。");
    } else {
        const int lying = game.FloorItem[1][rec];
        const bool joins = lying == item && IsCountedItem(item);
        if (lying != 0 && !joins) {
            // Nothing is destroyed unasked: the floor holds one item.
            game.LineBuffer =
                SJIS("ここには既に ") + ItemName(lying) + SJIS(" が落ちている。これ以上は置いておけない。");
        } else {
            game.LineBuffer = game.CombatantName[m] + SJIS("は、") + ItemName(item) + SJIS("を捨てた。");
            const long long count = (joins ? game.FloorItem[2][rec] : 0LL) + game.Inventory[kInvCount][r][m];
            game.FloorItem[1][rec] = static_cast<std::int16_t>(item);
            game.FloorItem[2][rec] = Clamp16(count);
            ClearInventoryRow(m, r);
        }
    }
    return true;
}

}  // namespace

// The time step, the discard, then the frame: the panel shows the bag as
// the discard left it.
void PaintDiscard(platform::Surface& dc) {
    partyStoryView.advance_ten_minutes();
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    const bool tried = DiscardPopupRow();
    const std::string line = game.LineBuffer;  // the status line reuses the buffer
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    partyStoryView.draw_scene_and_status(dc);
    if (!tried) return;
    game.LineBuffer = line;
    screen.ResultRow = 1;
    DrawResultLine(dc, game.LineBuffer);
}

void PaintExamination(platform::Surface& dc) {
    partyStoryView.advance_ten_minutes();
    for (int pass = 0; pass < 2; ++pass) {
        RecalcPartyStats();
        RecomputeLoadAndAgility();
    }
    partyStoryView.draw_scene_and_status(dc);
    screen.ResultRow = 1;
    partyStoryView.draw_status_line(dc);
    const int m = screen.SelectedMember;
    const int item = ItemIndex(game.ItemInUse);
    if (m >= 1 && IsSlot(m) && item != 0) {
        game.LineBuffer = game.CombatantName[m] + SJIS("は、") + ItemName(item) + SJIS(" を手に取り調べてみた。");
        DrawResultLine(dc, game.LineBuffer);
        screen.ResultRow = 2;
        DrawResultLine(dc, ItemDescription(item));
    }
    DrawInfoPanel(dc);
}

void PaintCursedNotice(platform::Surface& dc) {
    partyStoryView.draw_scene_and_status(dc);
    screen.ResultRow = 1;
    const int m = screen.SelectedMember;
    const int item = ItemIndex(game.ItemInUse);
    if (m < 1 || !IsSlot(m)) return;
    const int e = content.ItemEquipSlot[item];
    const int cursed = (e >= 1 && e <= 6) ? WornItem(m, e) : 0;
    game.LineBuffer = SJIS("身に付けている ") + ItemName(cursed) + SJIS(" は呪われており、外すことができない！");
    DrawResultLine(dc, game.LineBuffer);
}

// The pick-up, then the frame: the panel shows the bag with the item in it.
void PaintPickUp(platform::Surface& dc) {
    const int m = screen.SelectedMember;
    const int rec = FloorRecord();
    const bool lying = rec >= 0 && m >= 1 && IsSlot(m) && game.FloorItem[1][rec] != 0;
    if (lying) {
        const int item = game.FloorItem[1][rec];
        game.WorkValue = static_cast<std::int16_t>(item);
        game.WorkValue2 = game.FloorItem[2][rec];
        game.ItemQuiet = 0;
        ObtainItem();
        if (game.WorkValue == kItemDone) {
            game.LineBuffer = game.CombatantName[m] + SJIS("は ") + ItemName(item) + SJIS(" を拾った。");
            game.FloorItem[1][rec] = 0;
            game.FloorItem[2][rec] = 0;
        } else {
            game.LineBuffer = game.CombatantName[m] + SJIS("は、これ以上持つことができない！");
        }
    }
    const std::string line = game.LineBuffer;  // the status line reuses the buffer
    partyStoryView.draw_scene_and_status(dc);
    // A message pause, whatever the result: the next click returns to the page.
    screen.tit = kMessagePause;
    screen.ScreenStep = kStepMessagePause;
    if (!lying) return;
    game.LineBuffer = line;
    screen.ResultRow = 1;
    DrawResultLine(dc, game.LineBuffer);
}
