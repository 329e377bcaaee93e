#include "story/page.h"

#include <string>

#include "common/format.h"
#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "story/events/services.h"
#include "story/paragraph_battle_hooks.h"
#include "ui/drawing.h"
#include "ui/screen_ids.h"

void DrawStoryText(platform::Surface& dc, int x, int y, std::string_view text) {
    DrawShadowedString(dc, x, y, text, kStoryShadowColor);
}

namespace {

// The y of page row r.
int RowY(int row) { return screen.TextOriginY + 20 + 20 * row; }

void DrawAtRow(platform::Surface& dc, int row, int dx, const std::string& text) {
    DrawStoryText(dc, screen.TextOriginX + dx, RowY(row), text);
}

// The values the inserted lines read come from other routines (the shop the
// party is in, the item last selected): the content readers check them.
int MemberIndex(int slot) { return decltype(game.Inventory)::InRange(2, slot) ? slot : 0; }

// Paragraph 50: the seven slots of the shop the party is in (a register that
// names no shop lists seven empty slots).
void DrawShopGoods(platform::Surface& dc) {
    const int shop = CurrentShop();
    for (int k = 1; k <= kShopSlots; ++k) {
        const int item = content.ShopStock[kShopItem][k][shop];
        std::string& t = game.TextScratch;
        t = SJIS("【") + FormatNumber(k) + SJIS("】") + ItemName(item) + SJIS("×") +
            FormatNumber(content.ShopStock[kShopPieces][k][shop]);
        DrawAtRow(dc, k + 1, 0, t);
        t = SJIS("金貨") + FormatNumber(content.ShopStock[kShopPrice][k][shop]) + SJIS("枚");
        DrawAtRow(dc, k + 1, 200, t);
    }
}

// Paragraph 51: the offer for the slot picked.
void DrawPurchaseOffer(platform::Surface& dc) {
    const int shop = CurrentShop();
    const int slot = PickedShopSlot();
    std::string& t = game.TextScratch;
    t = SJIS("「") + ItemName(content.ShopStock[kShopItem][slot][shop]) + SJIS("だね。金貨") +
        FormatNumber(content.ShopStock[kShopPrice][slot][shop]) + SJIS("枚だよ。");
    DrawAtRow(dc, 0, 0, t);
    t = SJIS("この品物を買うかい？」");
    DrawAtRow(dc, 1, 0, t);
}

// Paragraph 68: the tournament notice; its eighth line is completed with the date.
void DrawTournamentNotice(platform::Surface& dc, int rec) {
    const int slot = content.ParaFirstLine[rec] + 7;
    std::string& t = game.TextScratch;
    t = slot < content.ParaFirstLine[rec + 1] ? content.ParaLineText[slot] : std::string();
    t += FormatNumber(game.Deadline[kClockMonth]) + SJIS("月") + FormatNumber(game.Deadline[kClockDay]) +
         SJIS("日の１４：００となっており、場所は街の広場と書かれている。");
    DrawAtRow(dc, 7, 0, t);
}

// Row 0 of the counters 271, 282 and 299: the dwarf takes the item on the counter.
void DrawDwarfTakesItem(platform::Surface& dc, int item) {
    std::string& t = game.TextScratch;
    t = SJIS("ドワーフは、カウンターに置いた") + ItemName(item) + SJIS("を手に取り、丹念に調べた。");
    DrawAtRow(dc, 0, 0, t);
}

// The counter lines name and price the item that was placed on the counter,
// which the deal then acts on.
void DrawSaleOffer(platform::Surface& dc) {
    DrawDwarfTakesItem(dc, game.CounterItem);
    std::string& t = game.TextScratch;
    t = SJIS("「だいぶ痛んでるな。こいつなら、金貨") + FormatNumber(ItemStatOf(kItemSalePrice, game.CounterItem)) +
        SJIS("枚がいいとこだ。それでいいかい？」");
    DrawAtRow(dc, 1, 0, t);
}

void DrawRepairOffer(platform::Surface& dc) {
    DrawDwarfTakesItem(dc, game.CounterItem);
    const std::int16_t fee = CounterRepairFee();
    std::string& t = game.TextScratch;
    t = SJIS("「ふーむ、だいぶ痛んでるな。でも、何とかなりそうだ。金貨") + FormatNumber(fee) +
        SJIS("枚で請け負おう。どうかな？」");
    DrawAtRow(dc, 1, 0, t);
}

void DrawAppraisalOffer(platform::Surface& dc) {
    std::string& t = game.TextScratch;
    t = SJIS("ホビットは、カウンターに置いた") + ItemName(game.CounterItem) + SJIS("を手に取った。");
    DrawAtRow(dc, 0, 0, t);
    t = SJIS("「ふーむ、ふむふむ・・・。うむ、何とかなりそうだ。金貨") + FormatNumber(game.QuotedFee) +
        SJIS("枚ってとこかの。どうかな？」");
    DrawAtRow(dc, 1, 0, t);
}

void DrawBlessingOffer(platform::Surface& dc) {
    std::string& t = game.TextScratch;
    t = SJIS("司祭は、呪われた") + ItemName(game.CounterItem) + SJIS("にそっと手を添えた。");
    DrawAtRow(dc, 0, 0, t);
    t = SJIS("「されば、わが寺院に金貨") + FormatNumber(game.QuotedFee) + SJIS("枚の御寄附を。よろしいですか？」");
    DrawAtRow(dc, 1, 0, t);
}

// Paragraph 299: the junk sale of bag rows 14 to 17 of the selected member.
void DrawJunkSale(platform::Surface& dc) {
    DrawDwarfTakesItem(dc, game.ItemInUse);
    std::string& t = game.TextScratch;
    t = SJIS("「なんだ、ガラクタばっかりだな・・・。");
    DrawAtRow(dc, 1, 0, t);
    const int member = MemberIndex(screen.SelectedMember);
    // Every row but a kept item's is listed, an empty one with no name and 0.
    for (int row = kJunkFirstRow; row <= kJunkLastRow; ++row) {
        const int item = game.Inventory[kInvItem][row][member];
        if (ItemStatOf(kItemKeeping, item) != 0) continue;
        t = ItemName(item);
        DrawAtRow(dc, row - 11, 0, t);
        t = FormatNumber(ItemStatOf(kItemSalePrice, item)) + SJIS("枚");
        DrawAtRow(dc, row - 11, 240, t);
    }
    t = SJIS("全部で、金貨") + FormatNumber(JunkSaleTotal(screen.SelectedMember)) +
        SJIS("枚がいいとこだ。それでいいかい？」");
    DrawAtRow(dc, 8, 0, t);
}

// Paragraph 637: the date of the next auction.
void DrawAuctionDate(platform::Surface& dc) {
    std::string& t = game.TextScratch;
    t = SJIS("「次回の開催は、") + FormatNumber(game.Deadline[kClockMonth]) + SJIS("月") +
        FormatNumber(game.Deadline[kClockDay]) + SJIS("日の予定です。");
    DrawAtRow(dc, 5, 0, t);
}

// The auction paragraphs: the highest bid so far.
void DrawAuctionPrice(platform::Surface& dc, int row, bool comma) {
    std::string& t = game.TextScratch;
    t = (comma ? SJIS("「現在の最高価格は、金貨") : SJIS("「現在の最高価格は金貨")) +
        FormatNumber(game.ServiceAuctionPrice) + SJIS("枚です。これ以上の方、おられませんか？」");
    DrawAtRow(dc, row, 0, t);
}

void DrawInsertedLines(platform::Surface& dc, int rec) {
    switch (game.pr) {
        case 50: DrawShopGoods(dc); break;
        case 51: DrawPurchaseOffer(dc); break;
        case 68: DrawTournamentNotice(dc, rec); break;
        case 271: DrawSaleOffer(dc); break;
        case 282: DrawRepairOffer(dc); break;
        case 286: DrawAppraisalOffer(dc); break;
        case 291: DrawBlessingOffer(dc); break;
        case 299: DrawJunkSale(dc); break;
        case 637: DrawAuctionDate(dc); break;
        case 647: DrawAuctionPrice(dc, 3, true); break;
        case 653: DrawAuctionPrice(dc, 4, true); break;
        case 655: DrawAuctionPrice(dc, 5, true); break;
        case 656: DrawAuctionPrice(dc, 6, true); break;
        case 659: DrawAuctionPrice(dc, 3, false); break;
        case 661: DrawAuctionPrice(dc, 4, true); break;
        case 664: DrawAuctionPrice(dc, 4, true); break;
        case 666: DrawAuctionPrice(dc, 3, true); break;
        default: break;
    }
}

}  // namespace

PageShownHook PageShownObserver = nullptr;

void DrawParagraphText(platform::Surface& dc) {
    if (PageShownObserver != nullptr) PageShownObserver(game.pr, game.prpage);
    const int rec = content.gopr[game.pr];
    DrawInsertedLines(dc, rec);

    // The page: from prpage up to the first empty line or the end of the text.
    // The end of the record is tested before a line is read, so a page never
    // reads the next record's first line.
    const int first = content.ParaFirstLine[rec];
    const int end = content.ParaFirstLine[rec + 1];
    int i = 0;
    bool finished = false;
    for (;;) {
        const int slot = first + game.prpage + i;
        if (slot >= end) {
            finished = true;
            break;
        }
        const std::string& line = content.ParaLineText[slot];
        if (line.empty()) break;
        DrawAtRow(dc, i, 0, line);
        ++i;
    }
    game.PageState = Wrap16(i + 1);
    if (!finished) return;

    game.PageState = -1;
    if (game.boss == 1 && StartBossBattleHook != nullptr) {
        StartBossBattleHook(dc);
        screen.tit = screen.AutoHelp == 1 ? kBattleHelp : kTitle;
        // The battle is pending from here on, whatever the event left in
        // ScreenStep (a message pause opened in the same entry), so that the
        // next click opens the command menu only once the monsters stand.
        screen.ScreenStep = kStepBattlePending;
    }
}
