/*
 * Moves an item from one member's bag to another's and paints the screens around it. A single item
 * goes at once, while a counted one goes by way of the quantity bar, where the click sets how many
 * pieces move. Both paths obtain the item for the receiver first, change the giver's row only on
 * success and then open the message screen. SelectedMember, ItemRow and GiveTarget name the
 * parties from screen to screen; ItemInUse and HandOverDone carry the outcome to the message.
 */
#include "party/hand_over.h"

#include <algorithm>
#include <string>

#include "common/format.h"
#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/items.h"
#include "party/panels.h"
#include "party/record.h"
#include "party/result_line.h"
#include "party/story_view.h"
#include "party/upkeep.h"
#include "ui/drawing.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

// The giver and the row, the receiver: as the tables may read them.
bool HandOverParties(int& giver, int& row, int& receiver) {
    giver = screen.SelectedMember;
    row = game.ItemRow;
    receiver = game.GiveTarget;
    // Giver and row must be in range because they index Inventory. The outputs are filled even
    // when the answer is false, so callers must not use them then.
    return giver >= 1 && giver <= 4 && row >= 0 && row < kBagRows && IsPartyMember(receiver) && receiver != giver;
}

// ObtainItem for the receiver, not quiet; SelectedMember stays the giver.
bool ObtainForReceiver(int receiver, int item, int count) {
    // ObtainItem works through globals: item and count go in by WorkValue and WorkValue2, and the
    // result comes back in WorkValue. SelectedMember names the receiver for the length of the call
    // only, since the message screen later reads the giver from it.
    const std::int16_t giver = screen.SelectedMember;
    game.WorkValue = static_cast<std::int16_t>(item);
    game.WorkValue2 = static_cast<std::int16_t>(count);
    screen.SelectedMember = static_cast<std::int16_t>(receiver);
    game.ItemQuiet = 0;
    ObtainItem();
    screen.SelectedMember = giver;
    return game.WorkValue == kItemDone;
}

void FinishHandOver(bool done) {
    game.HandOverDone = done ? 1 : 0;
    screen.tit = kHandOverMessage;
}

}  // namespace

void GiveItemToMember() {
    int giver = 0;
    int row = 0;
    int receiver = 0;
    if (!HandOverParties(giver, row, receiver)) return;
    const int item = ItemOfRow(giver, row);
    if (item == 0) return;
    game.ItemInUse = static_cast<std::int16_t>(item);
    if (IsCountedItem(item)) {
        // A counted row holding no pieces opens nothing, and the current screen stays.
        if (game.Inventory[kInvCount][row][giver] >= 1) screen.tit = kQuantitySelector;
        return;
    }
    const bool done = ObtainForReceiver(receiver, item, game.Inventory[kInvCount][row][giver]);
    if (done) {
        const int to = game.ObtainedRow;
        // Copied before the giver's row is cleared, into the row named by ObtainedRow. The loop
        // relies on the field numbers from kInvDurability to kInvCursed following one another.
        for (int f = kInvDurability; f <= kInvCursed; ++f)
            game.Inventory[f][to][receiver] = game.Inventory[f][row][giver];
        ClearInventoryRow(giver, row);
    }
    FinishHandOver(done);
}

void DrawQuantitySelector(platform::Surface& dc) {
    const int x = screen.TextOriginX;
    const int p = screen.PanelOffsetY;
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    dc.TextOut(x + 680, p + 240, SJIS("数量の選択"));
    dc.TextOut(x + 680, p + 260, SJIS("ＭＩＮ"));
    dc.TextOut(x + 955, p + 260, SJIS("ＭＡＸ"));
    dc.SelectBrush(BrushLightGrey);
    dc.SelectPen(PenLightGrey);
    dc.Rectangle(x + 680, p + 280, x + 1000, p + 300);
    dc.TextOut(x + 680, p + 300, SJIS("１"));
    int giver = 0;
    int row = 0;
    int receiver = 0;
    // Without valid parties the bar still appears, but with no count under it.
    if (HandOverParties(giver, row, receiver)) {
        // The count stands under ＭＡＸ; a count too wide for that place (three
        // digits and more) ends where the bar ends, inside the popup's frame.
        const std::string count = FormatNumber(game.Inventory[kInvCount][row][giver]);
        // A count 20 pixels wide starts at 975; one 40 pixels wide starts at 960 and ends at 1000.
        const int left = std::min(975, 1000 - dc.TextWidth(count));
        dc.TextOut(x + left, p + 300, count);
    }
}

void PaintQuantityBar(platform::Surface& dc) {
    DrawPageUnderPopup(dc);
    DrawQuantitySelector(dc);
}

void HandleQuantityBarClick() {
    screen.RepaintWanted = 1;
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    const int p = screen.PanelOffsetY;
    int giver = 0;
    int row = 0;
    int receiver = 0;
    const bool on_bar = Inside(x, 680, 1000) && Inside(y, p + 280, p + 300);
    // The parties are read afresh from the globals at the click; if they do not hold, the click
    // cancels just like one off the bar.
    if (!on_bar || !HandOverParties(giver, row, receiver)) {
        // A click off the bar cancels the hand-over; no time passes.
        screen.tit = kParagraph;
        return;
    }
    const int item = ItemOfRow(giver, row);
    const long long count = game.Inventory[kInvCount][row][giver];
    if (item == 0 || count < 1) {
        screen.tit = kParagraph;
        return;
    }
    // With 10 pieces each one takes 32 pixels: x 680 to 711 gives 1, x 712 gives 2 and x 968 gives
    // 10. At x 1000 the formula would reach 11, which the next line brings back to 10.
    long long n = 1 + count * (x - 680) / 320;
    if (n > count) n = count;
    game.ItemInUse = static_cast<std::int16_t>(item);
    const bool done = ObtainForReceiver(receiver, item, static_cast<int>(n));
    if (done) {
        // A failed hand-over leaves the giver's count as it was. When the last piece goes, the row
        // is cleared so that no item number stays behind with a count of 0.
        game.Inventory[kInvCount][row][giver] = static_cast<std::int16_t>(count - n);
        if (count == n) ClearInventoryRow(giver, row);
    }
    FinishHandOver(done);
}

void PaintHandOverMessage(platform::Surface& dc) {
    BeginTimedResultScreen(dc);
    screen.ResultRow = 1;
    partyStoryView.draw_status_line(dc);
    const int giver = screen.SelectedMember;
    const int receiver = game.GiveTarget;
    // Both numbers are checked before they index CombatantName; if either fails, the scene and the
    // panel appear without a message.
    if (IsPartyMember(giver) && IsPartyMember(receiver)) {
        if (game.HandOverDone == 1)
            game.LineBuffer = game.CombatantName[giver] + SJIS("は、") + game.CombatantName[receiver] + SJIS("に ") +
                              ItemName(game.ItemInUse) + SJIS(" を手渡した。");
        else game.LineBuffer = game.CombatantName[receiver] + SJIS("は袋が一杯で、これ以上入れることができない。");
        DrawResultLine(dc, game.LineBuffer);
    }
    DrawInfoPanel(dc);
}

void PaintItemRefusal(platform::Surface& dc) {
    BeginTimedResultScreen(dc);
    screen.ResultRow = 1;
    partyStoryView.draw_status_line(dc);
    // Indexed by member number, so entry 0 only fills the place before member 1.
    static const char* const kRemarks[5] = {
        "",
        "「これは、俺が持っておくよ。」",
        "「こいつは、俺が持っておくよ。いいだろ？」",
        "「この品は、私の手元に置いておきたいと思います。」",
        "「これは、私にとって大事なものなの。ごめんね。」",
    };
    const int m = screen.SelectedMember;
    if (m >= 1 && m <= 4) {
        // Member 1 is addressed as the player, with あなた in place of a name.
        const std::string who = m == 1 ? SJIS("あなたは、") : game.CombatantName[m] + SJIS("は、");
        game.LineBuffer = who + ItemName(game.ItemInUse) + SJIS("をしばらく見つめてから言った。");
        DrawResultLine(dc, game.LineBuffer);
        screen.ResultRow = 2;
        game.LineBuffer = Utf8ToCp932(kRemarks[m]);
        DrawResultLine(dc, game.LineBuffer);
    }
    DrawInfoPanel(dc);
}
