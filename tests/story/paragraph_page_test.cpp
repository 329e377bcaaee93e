// The paragraph page: paging, positions and colours, the end of the text,
// the fixed battle after the last page and the inserted lines.
#include "paragraph_fixture.h"
#include "party/counter.h"
#include "party/items.h"
#include "story/events/services.h"
#include "story/page.h"

namespace {

using namespace story_fixture;

// Draw empties the recording first, so each check sees the latest drawing alone. The tests set
// game.pr (the paragraph) and game.prpage (the line its page starts at), and DrawParagraphText
// answers in game.PageState: -1 once the text is finished, otherwise the number of lines to add to
// prpage for the next page.
class PageTest : public ParagraphTest {
protected:
    void Draw() {
        recording.Clear();
        DrawParagraphText(dc);
    }
};

// An empty line is the page break and counts in the advance: A, B and the break make 3, so prpage
// goes from 0 to 3, which is the line "C". Row n of a page stands at y = 20 + 20 * n.
TEST_F(PageTest, TurnsPagesAtBreaksAndFinishesAtTheEndOfTheText) {
    BuildStory({{0, {"序"}}, {5, {"A", "B", "", "C", "D"}}, {6, {"次の段落"}}});
    game.pr = 5;
    Draw();
    EXPECT_EQ(game.PageState, 3);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "A"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 40, "B"));
    EXPECT_FALSE(DrewText(recording, "C"));

    game.prpage = static_cast<std::int16_t>(game.prpage + game.PageState);
    Draw();
    EXPECT_EQ(game.PageState, -1);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "C"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 40, "D"));
    // The end of the record stops the page: the next record's line is never drawn.
    EXPECT_FALSE(DrewText(recording, "次の段落"));
}

// The advance is 2 here, "A" and the break. A single line left over must still get a page of its
// own, so the state may not be -1 yet.
TEST_F(PageTest, OneLineAfterABreakStillLeavesThePageUnfinished) {
    BuildStory({{0, {"A", "", "B"}}});
    Draw();
    EXPECT_EQ(game.PageState, 2);
}

// Record 7 sits between two records with text, so a drawing that ran on past its empty text would
// show the line of record 8.
TEST_F(PageTest, RecordWithoutTextIsFinishedAtOnce) {
    BuildStory({{0, {"序"}}, {7, {}}, {8, {"八"}}});
    game.pr = 7;
    Draw();
    EXPECT_EQ(game.PageState, -1);
    EXPECT_TRUE(WhiteTexts(recording).empty());
}

// No further record follows 2653 to stop the page, so only the end mark can. Both lines must be
// drawn, and nothing after them.
TEST_F(PageTest, LastRecordOfTheStoryEndsAtTheEndMark) {
    BuildStory({{0, {"序"}}, {2653, {"終わり", "完"}}});
    game.pr = 2653;
    Draw();
    EXPECT_EQ(game.PageState, -1);
    EXPECT_EQ(WhiteTexts(recording).size(), 2u);
}

// One line of text gives two drawings, and their order matters: the coloured shadow comes first so
// that the white text lies over it. With the origin at (3, 4), row 0 puts the white text at (3,
// 24) and the shadow at (4, 25).
TEST_F(PageTest, TextHasAShadowOnePixelRightAndDown) {
    BuildStory({{0, {"影"}}});
    screen.TextOriginX = 3;
    screen.TextOriginY = 4;
    Draw();
    ASSERT_EQ(recording.texts.size(), 2u);
    EXPECT_EQ(recording.texts[0].color, platform::Rgb(105, 55, 180));
    EXPECT_EQ(recording.texts[0].x, 4);
    EXPECT_EQ(recording.texts[0].y, 25);
    EXPECT_EQ(recording.texts[1].color, platform::Rgb(255, 255, 255));
    EXPECT_EQ(recording.texts[1].x, 3);
    EXPECT_EQ(recording.texts[1].y, 24);
}

// The first page ends at a break, so the armed battle has to wait; the second page ends the text
// and starts it. AutoHelp decides which screen follows, 1 without it and 24 with it. Drawing
// neither disarms game.boss nor changes ScreenStep.
TEST_F(PageTest, ArmedBattleStartsOnlyWhenTheLastPageIsDrawn) {
    struct Case {
        int autoHelp;
        int expectedTit;
    };
    for (const Case c : {Case{0, 1}, Case{1, 24}}) {
        // The framework runs SetUp once per test, so the second case calls it again to start from
        // zero battle starts and the first page.
        SetUp();
        BuildStory({{0, {"序"}}, {9, {"一頁", "", "二頁"}}});
        game.pr = 9;
        game.boss = 1;
        screen.AutoHelp = static_cast<std::int16_t>(c.autoHelp);
        screen.ScreenStep = 100;
        Draw();
        EXPECT_EQ(bossBattleStarts, 0);
        EXPECT_EQ(screen.tit, 0);
        game.prpage = static_cast<std::int16_t>(game.prpage + game.PageState);
        Draw();
        EXPECT_EQ(bossBattleStarts, 1);
        EXPECT_EQ(screen.tit, c.expectedTit);
        EXPECT_EQ(game.boss, 1);
        EXPECT_EQ(screen.ScreenStep, 100);
    }
}

// Inserted lines read the shop, counter and auction values.
class InsertedLinesTest : public PageTest {
protected:
    // Names are stored at twice the item number. In these tables ItemStat[8] is the price,
    // ItemStat[5] the full durability and ItemPower the repair cost per lost point; a nonzero
    // ItemStat[6] keeps an item out of the junk sale.
    void SetUp() override {
        PageTest::SetUp();
        content.ItemText[2 * kGoldCoins] = Utf8ToCp932("金貨");
        content.ItemText[2 * 30] = Utf8ToCp932("松明");
        content.ItemText[2 * 100] = Utf8ToCp932("長剣");
        content.ItemStat[8][30] = 3;
        content.ItemStat[8][100] = 40;
        content.ItemStat[5][100] = 50;
        content.ItemPower[100] = 7;
        content.ItemStat[6][17] = 1;  // kept
    }
};

// ShopStock is indexed by field, slot and shop, with fields 1 to 3 holding the item, the quantity
// and the price. Slot s is drawn on row s + 1, so slot 1 stands at y = 60 and slot 7 at y = 180.
TEST_F(InsertedLinesTest, ShopListsAllSevenSlotsUnderTheParagraphsLine) {
    BuildStory({{0, {"序"}}, {50, {"品書き"}}});
    game.pr = 50;
    game.ServiceShop = 3;
    content.ShopStock[1][1][3] = 30;
    content.ShopStock[2][1][3] = 5;
    content.ShopStock[3][1][3] = 12;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "品書き"));
    for (const DrawnText& t : WhiteTexts(recording)) EXPECT_NE(t.y, 40) << t.text;  // row 1 stays empty
    EXPECT_TRUE(DrewTextAt(recording, 0, 60, "【1】松明×5"));
    EXPECT_TRUE(DrewTextAt(recording, 200, 60, "金貨12枚"));
    // Empty slots are listed as well, down to row 8.
    EXPECT_TRUE(DrewTextAt(recording, 0, 180, "【7】×0"));
    EXPECT_TRUE(DrewTextAt(recording, 200, 180, "金貨0枚"));
    EXPECT_EQ(game.PageState, -1);

    // A register that names no stocked shop (another place's number, a
    // damaged value) lists seven empty slots and reads no table out of range.
    std::int16_t unstocked = 1;
    while (IsStockedShop(unstocked)) ++unstocked;
    // One more than the bound of the shop index lies outside the table. Together with the first
    // unstocked number and a negative one, it covers both ends of the range and a gap in the
    // stocked shops.
    const auto pastTable = static_cast<std::int16_t>(decltype(content.ShopStock)::Bound(2) + 1);
    for (const std::int16_t stale : {unstocked, pastTable, std::int16_t{-3}}) {
        game.ServiceShop = stale;
        Draw();
        EXPECT_TRUE(DrewTextAt(recording, 0, 60, "【1】×0")) << stale;
        EXPECT_TRUE(DrewTextAt(recording, 200, 60, "金貨0枚")) << stale;
    }
}

// The fee is 7 * (50 - durability left): 0 for an undamaged sword and 7 * 30 = 210 with 20 left.
// Paragraph 282 has no text of its own, so the inserted lines begin at row 0.
TEST_F(InsertedLinesTest, RepairFeeIsPowerTimesDurabilityLost) {
    BuildStory({{0, {"序"}}, {282, {}}});
    game.pr = 282;
    game.Inventory[kInvItem][2][1] = 100;
    PlaceItemOnCounter(1, 2, 100);
    struct Case {
        int left;
        const char* line;
    };
    for (const Case c :
         {Case{50, "「ふーむ、だいぶ痛んでるな。でも、何とかなりそうだ。金貨0枚で請け負おう。どうかな？」"},
          Case{20, "「ふーむ、だいぶ痛んでるな。でも、何とかなりそうだ。金貨210枚で請け負おう。どうかな？」"}}) {
        game.Inventory[kInvDurability][2][1] = static_cast<std::int16_t>(c.left);
        Draw();
        EXPECT_TRUE(DrewTextAt(recording, 0, 20, "ドワーフは、カウンターに置いた長剣を手に取り、丹念に調べた。"));
        EXPECT_TRUE(DrewTextAt(recording, 0, 40, c.line)) << c.left;
    }
    // The fee belongs to the item placed: selecting another member or row
    // after placing it changes nothing, and a row that no longer holds the
    // item quotes nothing.
    screen.SelectedMember = 2;
    game.ItemRow = 5;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 40,
                           "「ふーむ、だいぶ痛んでるな。でも、何とかなりそうだ。金貨210枚で請け負おう。どうかな？」"));
    // Only the item number is cleared. The durability of 20 stays in the row and would still give
    // 210, so the fee of 0 shows that the row is checked for the placed item first.
    game.Inventory[kInvItem][2][1] = 0;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 40,
                           "「ふーむ、だいぶ痛んでるな。でも、何とかなりそうだ。金貨0枚で請け負おう。どうかな？」"));
}

// The sale looks at bag rows 14 to 17 of the member. The kept item in row 14 adds nothing, and the
// rest sum to 3 + 40 + 0 = 43.
TEST_F(InsertedLinesTest, JunkSaleListsDiscardableRowsAndTheirTotal) {
    BuildStory({{0, {"序"}}, {299, {}}});
    game.pr = 299;
    game.Inventory[kInvItem][14][1] = 17;  // kept: not listed
    game.Inventory[kInvItem][15][1] = 30;
    game.Inventory[kInvItem][16][1] = 100;
    // Row 17 is empty: listed with an empty name and the price 0.
    Draw();
    EXPECT_FALSE(DrewText(recording, "金貨"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 100, "松明"));
    EXPECT_TRUE(DrewTextAt(recording, 240, 100, "3枚"));
    EXPECT_TRUE(DrewTextAt(recording, 240, 120, "40枚"));
    EXPECT_TRUE(DrewTextAt(recording, 240, 140, "0枚"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 180, "全部で、金貨43枚がいいとこだ。それでいいかい？」"));
}

// Gold coins cannot be sold as junk, so four rows of them leave nothing to list. The count of 3
// includes the total line and would rise if a name or a price were still drawn.
TEST_F(InsertedLinesTest, JunkSaleWithNothingListedTotalsZero) {
    BuildStory({{0, {"序"}}, {299, {}}});
    game.pr = 299;
    for (int row = 14; row <= 17; ++row) game.Inventory[kInvItem][row][1] = kGoldCoins;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 180, "全部で、金貨0枚がいいとこだ。それでいいかい？」"));
    EXPECT_EQ(WhiteTexts(recording).size(), 3u);
}

// Paragraph 68 has eight lines, and the inserted date line is drawn on the row of the last one,
// row 7 at y = 160, beginning with the same words. The match and the next auction both take their
// date from game.Deadline.
TEST_F(InsertedLinesTest, NoticeAndAuctionLinesShowTheDeadlineAndThePrice) {
    BuildStory({{0, {"序"}},
                {68, {"1", "2", "3", "4", "5", "6", "7", "試合は"}},
                {637, {"受付"}},
                {647, {"競り"}},
                {659, {"競り"}}});
    game.Deadline[kClockMonth] = 5;
    game.Deadline[kClockDay] = 3;
    game.ServiceAuctionPrice = 120;
    game.WorkArg = 9;  // healing or a spell used meanwhile: the price is not touched
    game.pr = 68;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 160, "試合は5月3日の１４：００となっており、場所は街の広場と書かれている。"));
    game.pr = 637;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 120, "「次回の開催は、5月3日の予定です。"));
    game.pr = 647;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 80, "「現在の最高価格は、金貨120枚です。これ以上の方、おられませんか？」"));
    game.pr = 659;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 80, "「現在の最高価格は金貨120枚です。これ以上の方、おられませんか？」"));
}

// The row is fixed by the paragraph and not by the length of its text: each record here has one
// line, yet the price appears on row 3 to 6. Paragraph 659 words its line without the comma.
TEST_F(InsertedLinesTest, EachAuctionParagraphShowsThePriceOnItsOwnRow) {
    struct Case {
        int pr;
        int row;
        const char* opening;
    };
    const Case cases[] = {
        {647, 3, "「現在の最高価格は、金貨"}, {653, 4, "「現在の最高価格は、金貨"},
        {655, 5, "「現在の最高価格は、金貨"}, {656, 6, "「現在の最高価格は、金貨"},
        {659, 3, "「現在の最高価格は金貨"},   {661, 4, "「現在の最高価格は、金貨"},
        {664, 4, "「現在の最高価格は、金貨"}, {666, 3, "「現在の最高価格は、金貨"},
    };
    std::vector<Paragraph> story = {{0, {"序"}}};
    for (const Case& c : cases) story.push_back({c.pr, {"競り"}});
    story.push_back({648, {"競り"}});  // a paragraph of the auction without a price line
    BuildStory(story);
    // A negative price is printed as it stands, neither clamped to 0 nor hidden.
    game.ServiceAuctionPrice = -7;
    for (const Case& c : cases) {
        game.pr = static_cast<std::int16_t>(c.pr);
        Draw();
        const std::string line = std::string(c.opening) + "-7枚です。これ以上の方、おられませんか？」";
        EXPECT_TRUE(DrewTextAt(recording, 0, 20 + 20 * c.row, line)) << c.pr;
        // The paragraph's own line and the price line make two, so no price is drawn twice or left
        // over from another paragraph.
        EXPECT_EQ(WhiteTexts(recording).size(), 2u) << c.pr;
    }
    game.pr = 648;
    Draw();
    EXPECT_EQ(WhiteTexts(recording).size(), 1u);
}

// Paragraph 51 sells, so its item and price come from slot 4 of shop 2. The other three name the
// sword on the counter: 271 buys it at its table price of 40, while 286 and 291 show the stored
// QuotedFee of 25.
TEST_F(InsertedLinesTest, OffersOfTheCountersNameTheItemAndTheFee) {
    BuildStory({{0, {"序"}}, {51, {}}, {271, {}}, {286, {}}, {291, {}}});
    game.Inventory[kInvItem][3][1] = 100;
    PlaceItemOnCounter(1, 3, 100);
    // Items 30 and 100 have different names, so an offer that followed the selection would name
    // the torch instead of the sword.
    game.ItemInUse = 30;  // selected after placing: the offers keep to the item on the counter
    game.QuotedFee = 25;
    game.ServiceShop = 2;
    game.ServiceShopSlot = 4;
    content.ShopStock[1][4][2] = 30;
    content.ShopStock[3][4][2] = 9;
    struct Case {
        int pr;
        const char* row0;
        const char* row1;
    };
    for (const Case c : {
             Case{51, "「松明だね。金貨9枚だよ。", "この品物を買うかい？」"},
             Case{271, "ドワーフは、カウンターに置いた長剣を手に取り、丹念に調べた。",
                  "「だいぶ痛んでるな。こいつなら、金貨40枚がいいとこだ。それでいいかい？」"},
             Case{286, "ホビットは、カウンターに置いた長剣を手に取った。",
                  "「ふーむ、ふむふむ・・・。うむ、何とかなりそうだ。金貨25枚ってとこかの。どうかな？」"},
             Case{291, "司祭は、呪われた長剣にそっと手を添えた。",
                  "「されば、わが寺院に金貨25枚の御寄附を。よろしいですか？」"},
         }) {
        game.pr = static_cast<std::int16_t>(c.pr);
        Draw();
        EXPECT_TRUE(DrewTextAt(recording, 0, 20, c.row0)) << c.pr;
        EXPECT_TRUE(DrewTextAt(recording, 0, 40, c.row1)) << c.pr;
        EXPECT_EQ(game.PageState, -1);
    }
}

}  // namespace
