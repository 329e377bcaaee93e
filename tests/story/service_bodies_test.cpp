// The town's services on the real content: shops, counters, the auction, the
// door locks, the spell composer, inns and meals, one table of cases per
// family, run through the game's table of bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/counter.h"
#include "party/items.h"
#include "party/record.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace {

std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }

class ServiceBodyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LoadGameContent();
        static const bool made = (CreateDrawingResources(), true);
        (void)made;
    }
    void SetUp() override {
        ResetGameState();
        RestoreStartingShopPrices();
        game.PartySize = 1;
        screen.SelectedMember = 1;
        screen.tit = kParagraph;
        for (int m = 1; m <= 5; ++m) {
            game.CombatantName[m] = "m" + std::to_string(m);
            game.CombatantMaxHP[m] = 40;
            game.CombatantHP[m] = 20;
            game.CombatantMaxMP[m] = 10;
            game.CombatantMP[m] = 3;
            game.CombatantHunger[m] = 500;
            game.CombatantFatigue[m] = 600;
        }
    }

    // Enters paragraph `key` by choice `choice` and runs its body.
    void Enter(int key, int choice = 1) {
        game.pr = static_cast<std::int16_t>(key);
        game.ClickedChoice = static_cast<std::int16_t>(choice);
        for (const EventBody& row : GameEventBodies()) {
            if (row.key != key) continue;
            ASSERT_NE(row.run, nullptr) << key;
            row.run(row, dc);
            return;
        }
        FAIL() << "no body for " << key;
    }

    static void PutRow(int m, int row, int item, int count = 1, int durability = 0) {
        ClearInventoryRow(m, row);
        game.Inventory[kInvItem][row][m] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][row][m] = static_cast<std::int16_t>(count);
        game.Inventory[kInvDurability][row][m] = static_cast<std::int16_t>(durability);
    }
    static void GiveGold(int m, int count) { PutRow(m, 0, kGoldCoins, count); }
    static int Gold(int m) {
        int sum = 0;
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][m] == kGoldCoins) sum += game.Inventory[kInvCount][r][m];
        return sum;
    }
    static int CountOf(int m, int item) {
        int sum = 0;
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][m] == item) sum += game.Inventory[kInvCount][r][m];
        return sum;
    }
    // Every bag row of a member taken by something kept (item 7, which can be
    // neither sold in bulk nor handed over to make room is not needed: the
    // others have no room either).
    static void FillBag(int m) {
        for (int r = 0; r < kBagRows; ++r) PutRow(m, r, 7);
    }
    static bool Paused() { return screen.tit == kTitle && screen.ScreenStep == kStepMessagePause; }
    static std::string Log0() { return screen.LogTag[0] == 0 ? std::string() : U(screen.LogLine[0]); }

    platform::Surface dc{1024, 768};
};

// --- Shops -------------------------------------------------------------------

TEST_F(ServiceBodyTest, EntriesRecordTheirPlaceInTheirOwnRegister) {
    // The places of the shops' own table (args: the kind, the number).
    struct Case {
        int paragraph, shop, inn;
    };
    std::vector<Case> cases;
    for (const EventBody& row : ShopBodies()) {
        if (row.args[0] == kPlaceShop) cases.push_back({row.key, row.args[1], 0});
        if (row.args[0] == kPlaceInn) cases.push_back({row.key, 0, row.args[1]});
    }
    ASSERT_GT(std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.shop != 0; }), 1);
    ASSERT_GT(std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.inn != 0; }), 1);
    for (const Case c : cases) {
        SCOPED_TRACE(c.paragraph);
        game.ServiceShop = 99;
        game.ServiceInn = 99;
        game.WorkArg = 7;  // the shared argument is left to healing, food, spells and battles
        Enter(c.paragraph);
        EXPECT_EQ(game.ServiceShop, c.shop ? c.shop : 99);
        EXPECT_EQ(game.ServiceInn, c.inn ? c.inn : 99);
        EXPECT_EQ(game.WorkArg, 7);
        if (c.shop) {
            EXPECT_TRUE(IsStockedShop(c.shop));
            EXPECT_EQ(ShopEntryParagraph(c.shop), c.paragraph);
            // Leaving through 53 lands on the entry.
            Enter(53);
            EXPECT_EQ(game.pr, c.paragraph);
        } else {
            EXPECT_EQ(InnLobbyParagraph(c.inn), c.paragraph);
        }
    }
    // Numbers that name no shop: every number without an entry, and those
    // beyond the table; none of them is stocked.
    std::set<int> shops;
    for (const Case& c : cases) shops.insert(c.shop);
    for (int stale = -1; stale <= 81; ++stale) {
        if (shops.count(stale) != 0 && stale != 0) continue;
        SCOPED_TRACE(stale);
        EXPECT_FALSE(IsStockedShop(stale));
        EXPECT_EQ(ShopEntryParagraph(stale), 0);
        game.ServiceShop = static_cast<std::int16_t>(stale);
        Enter(53);
        EXPECT_EQ(game.pr, 24);  // the first shop
    }
    int lastInn = 0;
    for (const Case& c : cases) lastInn = std::max(lastInn, c.inn);
    for (const int stale : {0, lastInn + 1, -2, 1000}) EXPECT_EQ(InnLobbyParagraph(stale), 35) << stale;
}

TEST_F(ServiceBodyTest, TheServicePagesAreTheSharedStepsNeverAPlace) {
    // A way through the story's choices walks into a shop or an inn by its
    // entry, never through a page whose way out the registers decide: the
    // shops' shared steps are service pages, their entries and the inns'
    // lobbies are not, and every service page is a written record.
    int steps = 0, places = 0;
    for (const EventBody& row : ShopBodies()) {
        SCOPED_TRACE(row.key);
        const bool place = row.args[0] == kPlaceShop || row.args[0] == kPlaceInn;
        EXPECT_EQ(IsServicePage(row.key), !place);
        (place ? places : steps) += 1;
        if (place) {
            EXPECT_NE(content.gopr[row.key], 0);
        }
    }
    EXPECT_GT(steps, 0);
    EXPECT_GT(places, 0);
    for (int p = 0; p <= decltype(content.gopr)::Bound(); ++p) {
        if (IsServicePage(p)) {
            EXPECT_NE(content.gopr[p], 0) << p << " is a service page without a record";
        }
    }
    for (const int p : {-1, 0, 24, 35, 27, 3000}) EXPECT_FALSE(IsServicePage(p)) << p;
}

// A page that offers the goods (a choice to 50) or a room (a choice to 361)
// must first have told the registers which shop or inn it is, or the goods
// and the prices shown are those of the place the party was in before: the
// pages with such a choice, the shared steps aside, are exactly the table's
// shop entries and inn lobbies.
TEST_F(ServiceBodyTest, EveryPageOfferingGoodsOrARoomIsItsPlacesEntry) {
    constexpr int kGoods = 50, kRoom = 361;
    std::set<int> shopEntries, innLobbies;
    for (const EventBody& row : ShopBodies()) {
        if (row.args[0] == kPlaceShop) shopEntries.insert(row.key);
        if (row.args[0] == kPlaceInn) innLobbies.insert(row.key);
    }
    std::set<int> offersGoods, offersRoom;
    for (int p = 1; p <= decltype(content.gopr)::Bound(); ++p) {
        const int record = content.gopr[p];
        if (record == 0 || IsServicePage(p)) continue;
        for (int c = 1; c <= 8; ++c) {
            if (content.ChoiceTarget[c][record] == kGoods) offersGoods.insert(p);
            if (content.ChoiceTarget[c][record] == kRoom) offersRoom.insert(p);
        }
    }
    EXPECT_GT(offersGoods.size(), 1u);
    EXPECT_GT(offersRoom.size(), 1u);
    EXPECT_EQ(offersGoods, shopEntries);
    EXPECT_EQ(offersRoom, innLobbies);
}

TEST_F(ServiceBodyTest, PurchasesRaiseThePriceByATenth) {
    struct Case {
        int shop, slot, item, count;
        int prices[4];
    };
    const Case cases[] = {{1, 1, 9, 1, {10, 11, 12, 13}},
                          {1, 2, 11, 1, {25, 27, 29, 31}},
                          {2, 2, 102, 1, {45, 49, 53, 58}},
                          {31, 3, 38, 8, {120, 132, 145, 159}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop * 10 + c.slot);
        SetUp();
        Enter(ShopEntryParagraph(c.shop));
        Enter(51, c.slot);
        EXPECT_EQ(game.ServiceShopSlot, c.slot);
        GiveGold(1, 1000);
        int paid = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(content.ShopStock[3][c.slot][c.shop], c.prices[k]);
            screen.tit = kParagraph;
            Enter(52);
            paid += c.prices[k];
            EXPECT_EQ(game.pr, 52);
            EXPECT_TRUE(Paused());
            EXPECT_EQ(Gold(1), 1000 - paid);
        }
        EXPECT_EQ(CountOf(1, c.item), 4 * c.count);
    }
    // Shops 10 and 30 share shop 2's stock but not its prices.
    EXPECT_EQ(content.ShopStock[3][2][10], 45);
    EXPECT_EQ(content.ShopStock[3][2][30], 45);
}

TEST_F(ServiceBodyTest, PurchaseFailuresTakeNothingOrGiveThePriceBack) {
    Enter(24);
    Enter(51, 1);

    // Exactly the price: bought, no gold left.
    GiveGold(1, 10);
    Enter(52);
    EXPECT_EQ(game.pr, 52);
    EXPECT_EQ(Gold(1), 0);
    EXPECT_EQ(CountOf(1, 9), 1);

    // Not enough: 55 at once, no pause, nothing changed.
    screen.tit = kParagraph;
    GiveGold(1, 10);  // the price is 11 now
    Enter(52);
    EXPECT_EQ(game.pr, 55);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Gold(1), 10);
    EXPECT_EQ(content.ShopStock[3][1][1], 11);

    // A full bag: 60, the price paid comes back quietly, the price has risen.
    FillBag(1);
    GiveGold(1, 30);
    Enter(52);
    EXPECT_EQ(game.pr, 60);
    EXPECT_EQ(Gold(1), 30);
    EXPECT_EQ(content.ShopStock[3][1][1], 12);
    EXPECT_EQ(game.ItemQuiet, 1);
}

TEST_F(ServiceBodyTest, AStaleShopOrSlotSellsNothingAndChargesNothing) {
    struct Case {
        int shop, slot;
    };
    // A shop without stock, a number past the table, a negative one; a slot
    // of 0, past the shop slots (never stocked), 100 (a load of an old
    // choice) or below 0.
    int unstocked = 1;
    while (IsStockedShop(unstocked)) ++unstocked;
    const int pastTable = decltype(content.ShopStock)::Bound(2) + 1;
    for (const Case c : {Case{unstocked, 1}, Case{pastTable, 1}, Case{-3, 1}, Case{0, 1}, Case{1, 0},
                         Case{1, kShopSlots + 1}, Case{1, 100}, Case{1, -1}}) {
        SCOPED_TRACE(std::to_string(c.shop) + "/" + std::to_string(c.slot));
        SetUp();
        GiveGold(1, 500);
        game.ServiceShop = static_cast<std::int16_t>(c.shop);
        game.ServiceShopSlot = static_cast<std::int16_t>(c.slot);
        Enter(52);
        EXPECT_EQ(game.pr, 55);
        EXPECT_EQ(Gold(1), 500);
        EXPECT_EQ(content.ShopStock[3][1][1], 10);
    }
}

TEST_F(ServiceBodyTest, PricesStopAt32767AndAPriceOfNothingNeverSells) {
    game.ServiceShop = 1;
    game.ServiceShopSlot = 1;
    GiveGold(1, 32767);
    content.ShopStock[3][1][1] = 29790;
    Enter(52);
    EXPECT_EQ(content.ShopStock[3][1][1], 32767);
    GiveGold(1, 32767);
    Enter(52);
    EXPECT_EQ(content.ShopStock[3][1][1], 32767);
    EXPECT_EQ(Gold(1), 0);

    for (const int price : {0, -5}) {
        content.ShopStock[3][1][1] = static_cast<std::int16_t>(price);
        GiveGold(1, 40);
        const int before = CountOf(1, 9);
        Enter(52);
        EXPECT_EQ(game.pr, 55) << price;
        EXPECT_EQ(Gold(1), 40);
        EXPECT_EQ(CountOf(1, 9), before);
        EXPECT_EQ(content.ShopStock[3][1][1], price);
    }
    // The cheapest price there is still sells.
    content.ShopStock[3][1][1] = 1;
    GiveGold(1, 40);
    const int item = content.ShopStock[kShopItem][1][1];
    const int before = CountOf(1, item);
    Enter(52);
    EXPECT_EQ(game.pr, 52);
    EXPECT_EQ(Gold(1), 39);
    EXPECT_EQ(CountOf(1, item), before + content.ShopStock[kShopPieces][1][1]);
    RestoreStartingShopPrices();
    EXPECT_EQ(content.ShopStock[3][1][1], 10);
}

// --- Counters ----------------------------------------------------------------

TEST_F(ServiceBodyTest, ASaleActsOnTheRowThatWasPlaced) {
    game.PartySize = 2;
    PutRow(2, 3, 101, 1, 12);
    game.Inventory[kInvCursed][3][2] = 1;
    game.Inventory[kInvWornSlot][3][2] = 1;
    PlaceItemOnCounter(2, 3, 101);
    screen.SelectedMember = 1;  // another member selected after placing it
    Enter(271);
    EXPECT_EQ(game.pr, 271);
    Enter(272);
    EXPECT_EQ(game.pr, 272);
    for (int f = kInvItem; f <= kInvWornSlot; ++f) EXPECT_EQ(game.Inventory[f][3][2], 0) << f;
    EXPECT_EQ(Gold(2), 5);
    EXPECT_EQ(Gold(1), 0);
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(game.CounterItem, 0);

    // Counted items and an empty counter are refused.
    for (const int item : {kGoldCoins, 18, 0}) {
        PutRow(1, 4, item, 5);
        PlaceItemOnCounter(1, 4, item);
        Enter(271);
        EXPECT_EQ(game.pr, 273) << item;
    }

    // The row no longer holds the placed item (exchanged, handed over, sold):
    // refused, nothing changes.
    PutRow(1, 5, 101);
    PlaceItemOnCounter(1, 5, 101);
    PutRow(1, 5, 38);
    screen.tit = kParagraph;
    Enter(272);
    EXPECT_EQ(game.pr, 273);
    EXPECT_EQ(game.Inventory[kInvItem][5][1], 38);
    EXPECT_EQ(Gold(1), 0);
    EXPECT_FALSE(Paused());
}

TEST_F(ServiceBodyTest, BulkSaleSellsTheBottomRowsOnceEach) {
    PutRow(1, 14, 7);       // kept: stays
    PutRow(1, 15, 18, 20);  // arrows: sold once for 2
    PutRow(1, 16, 101);     // 5
    game.Inventory[kInvWornSlot][16][1] = 1;
    PutRow(1, 13, 101);  // above the bottom rows: stays
    Enter(300);
    EXPECT_EQ(Gold(1), 7);
    EXPECT_EQ(game.Inventory[kInvItem][14][1], 7);
    EXPECT_EQ(game.Inventory[kInvItem][15][1], 0);
    EXPECT_EQ(game.Inventory[kInvWornSlot][16][1], 0);
    EXPECT_EQ(game.Inventory[kInvItem][13][1], 101);
    EXPECT_TRUE(Paused());

    // Only kept items and empty rows: the receipt of 0 gold is still made,
    // with its pause.
    screen.tit = kParagraph;
    screen.LogLine[0] = "old";
    screen.LogTag[0] = 11;
    Enter(300);
    EXPECT_EQ(Gold(1), 7);
    EXPECT_TRUE(Paused());
    EXPECT_NE(Log0(), "old");
    EXPECT_NE(Log0().find("を手に入れた。"), std::string::npos);

    // A member without gold receives 0 coins: the receipt is told, and no
    // row of 0 coins takes a place in his bag.
    ClearInventoryRow(2, 0);
    game.PartySize = 2;
    screen.SelectedMember = 2;
    screen.tit = kParagraph;
    Enter(300);
    EXPECT_TRUE(Paused());
    for (int r = 0; r < 18; ++r) EXPECT_EQ(game.Inventory[kInvItem][r][2], 0) << r;
}

// Every one of the bottom rows is sold and paid, the last one too.
TEST_F(ServiceBodyTest, BulkSaleSellsEachOfTheBottomRowsToTheLast) {
    const int club = 101;
    for (int r = kJunkFirstRow; r <= kJunkLastRow; ++r) PutRow(1, r, club);
    const int total = (kJunkLastRow - kJunkFirstRow + 1) * content.ItemStat[kItemSalePrice][club];
    EXPECT_EQ(JunkSaleTotal(1), total);
    Enter(300);
    EXPECT_EQ(Gold(1), total);
    for (int r = kJunkFirstRow; r <= kJunkLastRow; ++r) EXPECT_EQ(game.Inventory[kInvItem][r][1], 0) << r;
}

TEST_F(ServiceBodyTest, ASaleOfAnItemWorthNothingStillMakesItsReceipt) {
    const std::int16_t price = content.ItemStat[kItemSalePrice][101];
    content.ItemStat[kItemSalePrice][101] = 0;  // a club worth nothing
    PutRow(1, 3, 101);
    PlaceItemOnCounter(1, 3, 101);
    Enter(272);
    content.ItemStat[kItemSalePrice][101] = price;
    EXPECT_EQ(game.pr, 272);
    EXPECT_EQ(game.Inventory[kInvItem][3][1], 0);
    EXPECT_TRUE(Paused());
    EXPECT_NE(Log0().find("を手に入れた。"), std::string::npos);
    for (int r = 0; r < 18; ++r) EXPECT_NE(game.Inventory[kInvItem][r][1], kGoldCoins) << r;
}

TEST_F(ServiceBodyTest, RepairChargesPowerTimesTheDurabilityLost) {
    // Item 101: power 2, full durability 60.
    struct Case {
        int left, gold;
        int to;
        int goldAfter, durabilityAfter;
    };
    const Case cases[] = {
        {30, 100, 283, 40, 60},  // 2 x 30
        {30, 59, 55, 59, 30},    // not enough
        {60, 0, 283, 0, 60},     // full already: a fee of 0 counts as paid, even without gold
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.left * 1000 + c.gold);
        SetUp();
        PutRow(1, 2, 101, 1, c.left);
        if (c.gold > 0) GiveGold(1, c.gold);
        PlaceItemOnCounter(1, 2, 101);
        EXPECT_EQ(CounterRepairFee(), 2 * (60 - c.left));
        Enter(283);
        EXPECT_EQ(game.pr, c.to);
        EXPECT_EQ(Gold(1), c.goldAfter);
        EXPECT_EQ(game.Inventory[kInvDurability][2][1], c.durabilityAfter);
        EXPECT_TRUE(Paused());
    }
    // The row now holds something else: nothing is charged or mended.
    SetUp();
    PutRow(1, 2, 101, 1, 30);
    GiveGold(1, 100);
    PlaceItemOnCounter(1, 2, 101);
    PutRow(1, 2, 100, 1, 30);
    EXPECT_EQ(CounterRepairFee(), 0);
    Enter(283);
    EXPECT_EQ(game.pr, 55);
    EXPECT_EQ(Gold(1), 100);
    EXPECT_EQ(game.Inventory[kInvDurability][2][1], 30);
}

TEST_F(ServiceBodyTest, AppraisalAndUncursing) {
    // Appraisal fees: sale price 2 gives 5; 12 gives 9 or 10; 150 gives 57 to 79.
    struct Fee {
        int item, low, high;
    };
    SetRandomSeed(31);
    for (const Fee f : {Fee{9, 5, 5}, Fee{11, 9, 10}, Fee{34, 57, 79}}) {
        std::set<int> seen;
        PutRow(1, 1, f.item);
        PlaceItemOnCounter(1, 1, f.item);
        for (int k = 0; k < 300; ++k) {
            Enter(286);
            seen.insert(game.QuotedFee);
        }
        EXPECT_EQ(*seen.begin(), f.low) << f.item;
        EXPECT_EQ(*seen.rbegin(), f.high) << f.item;
    }

    // The deal: paid, the item is known; not paid, it stays unknown.
    PutRow(1, 1, 11);
    game.Inventory[kInvUnidentified][1][1] = 1;
    PlaceItemOnCounter(1, 1, 11);
    game.QuotedFee = 9;
    GiveGold(1, 8);
    Enter(287);
    EXPECT_EQ(game.pr, 55);
    EXPECT_EQ(game.Inventory[kInvUnidentified][1][1], 1);
    GiveGold(1, 9);
    Enter(287);
    EXPECT_EQ(game.pr, 287);
    EXPECT_EQ(game.Inventory[kInvUnidentified][1][1], 0);
    EXPECT_EQ(Gold(1), 0);

    // Uncursing: ten gold coins; without them the curse is lifted all the same.
    game.Inventory[kInvCursed][1][1] = 1;
    Enter(291);
    EXPECT_EQ(game.QuotedFee, 10);
    Enter(292);
    EXPECT_EQ(game.pr, 294);
    EXPECT_EQ(game.Inventory[kInvCursed][1][1], 0);
    game.Inventory[kInvCursed][1][1] = 1;
    GiveGold(1, 12);
    Enter(292);
    EXPECT_EQ(game.pr, 292);
    EXPECT_EQ(game.Inventory[kInvCursed][1][1], 0);
    EXPECT_EQ(Gold(1), 2);
    // The item was moved away meanwhile: nothing is charged, nothing lifted.
    game.Inventory[kInvCursed][1][1] = 1;
    PutRow(1, 6, 11);
    game.Inventory[kInvCursed][6][1] = 1;
    ClearInventoryRow(1, 1);
    Enter(292);
    EXPECT_EQ(game.pr, 294);
    EXPECT_EQ(game.Inventory[kInvCursed][6][1], 1);
    EXPECT_EQ(Gold(1), 2);
}

TEST_F(ServiceBodyTest, TradesPayReceiveOrGiveThePriceBack) {
    struct Case {
        int paragraph, price, item, count, notEnough, noRoom, flag;
    };
    const Case cases[] = {{771, 200, 51, 1, 773, 772, 163},
                          {979, 50, 43, 1, 982, 983, 0},
                          {980, 40, 44, 8, 982, 983, 0},
                          {981, 150, 45, 1, 982, 983, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        SetUp();
        GiveGold(1, c.price - 1);
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, c.notEnough);
        EXPECT_EQ(Gold(1), c.price - 1);
        EXPECT_TRUE(Paused());

        GiveGold(1, c.price);
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, c.paragraph);
        EXPECT_EQ(Gold(1), 0);
        EXPECT_EQ(CountOf(1, c.item), c.count);
        if (c.flag) {
            EXPECT_EQ(game.StoryFlag[c.flag], 1);
        }

        // No room: the price comes back, and the log says so.
        SetUp();
        FillBag(1);
        GiveGold(1, c.price + 3);
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, c.noRoom);
        EXPECT_EQ(Gold(1), c.price + 3);
        EXPECT_EQ(CountOf(1, c.item), 0);
        EXPECT_NE(Log0().find("を手に入れた"), std::string::npos) << Log0();
        if (c.flag) {
            EXPECT_EQ(game.StoryFlag[c.flag], 0);
        }
    }
}

TEST_F(ServiceBodyTest, TheLanternAndThePassageGate) {
    Enter(279);
    EXPECT_EQ(CountOf(1, 11), 1);
    EXPECT_EQ(game.StoryFlag[104], 1);
    EXPECT_TRUE(Paused());

    struct Gate {
        int flag10, flag11;
        int to, flag11After;
    };
    for (const Gate g : {Gate{0, 0, 297, 0}, Gate{1, 0, 195, 1}, Gate{0, 1, 340, 1}, Gate{1, 1, 340, 1}}) {
        game.StoryFlag[10] = static_cast<std::int16_t>(g.flag10);
        game.StoryFlag[11] = static_cast<std::int16_t>(g.flag11);
        Enter(297);
        EXPECT_EQ(game.pr, g.to) << g.flag10 << g.flag11;
        EXPECT_EQ(game.StoryFlag[11], g.flag11After);
    }
}

// --- Auction -------------------------------------------------------------------

TEST_F(ServiceBodyTest, TheReceptionAnnouncesASaleTwoDaysAhead) {
    struct Case {
        int month, day, saleMonth, saleDay;
    };
    for (const Case c : {Case{10, 30, 11, 1}, Case{11, 29, 12, 1}, Case{12, 31, 1, 2}, Case{3, 5, 3, 7}}) {
        game.GameClock[kClockMonth] = static_cast<std::int16_t>(c.month);
        game.GameClock[kClockDay] = static_cast<std::int16_t>(c.day);
        game.GameClock[kClockHour] = 20;
        Enter(637);
        EXPECT_EQ(game.Deadline[kClockMonth], c.saleMonth);
        EXPECT_EQ(game.Deadline[kClockDay], c.saleDay);
        EXPECT_EQ(game.Deadline[kClockHour], 15);
    }
    Enter(638);
    EXPECT_EQ(game.StoryFlag[61], 1);
    Enter(671);
    EXPECT_EQ(game.StoryFlag[64], 1);
}

TEST_F(ServiceBodyTest, TheHallOpensOnTheDayAtItsHours) {
    struct Case {
        int registered, dayOffset, hour, to;
    };
    const Case cases[] = {{1, 0, 8, 649},  {1, 0, 9, 650},  {1, 0, 10, 650}, {1, 0, 11, 649}, {1, 0, 14, 651},
                          {1, 0, 15, 651}, {1, 0, 16, 649}, {1, 1, 9, 649},  {0, 0, 9, 649}};
    for (const Case c : cases) {
        game.StoryFlag[61] = static_cast<std::int16_t>(c.registered);
        game.Deadline[kClockMonth] = 4;
        game.Deadline[kClockDay] = 12;
        game.GameClock[kClockMonth] = 4;
        game.GameClock[kClockDay] = static_cast<std::int16_t>(12 + c.dayOffset);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        Enter(649);
        EXPECT_EQ(game.pr, c.to) << c.registered << " +" << c.dayOffset << " " << c.hour << ":00";
    }
}

TEST_F(ServiceBodyTest, AuctionPricesLieInTheirRanges) {
    struct Case {
        int paragraph, low, high;
    };
    const Case cases[] = {{647, 61, 95},   {653, 111, 155}, {655, 116, 130}, {659, 96, 130},
                          {661, 181, 245}, {664, 421, 555}, {666, 621, 855}};
    SetRandomSeed(5);
    for (const Case c : cases) {
        std::set<int> seen;
        for (int k = 0; k < 2000; ++k) {
            game.WorkArg = 3;
            Enter(c.paragraph);
            seen.insert(game.ServiceAuctionPrice);
            EXPECT_EQ(game.WorkArg, 3);
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.paragraph;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.paragraph;
    }
    // Article 4's raise: 2 to 16 more.
    std::set<int> raised;
    for (int k = 0; k < 500; ++k) {
        game.ServiceAuctionPrice = 120;
        Enter(656);
        raised.insert(game.ServiceAuctionPrice - 120);
    }
    EXPECT_EQ(*raised.begin(), 2);
    EXPECT_EQ(*raised.rbegin(), 16);
    game.ServiceAuctionPrice = 32760;
    Enter(656);
    EXPECT_EQ(game.ServiceAuctionPrice, 32767);
}

TEST_F(ServiceBodyTest, AuctionPurchases) {
    struct Case {
        int paragraph, item, fixedPrice;
    };
    const Case cases[] = {{648, 34, 0}, {652, 35, 80}, {654, 14, 0},  {657, 36, 0},  {658, 37, 380},
                          {660, 38, 0}, {662, 115, 0}, {663, 39, 20}, {665, 213, 0}, {667, 116, 0}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.paragraph);
        SetUp();
        const int price = c.fixedPrice ? c.fixedPrice : 90;
        game.ServiceAuctionPrice = 90;
        game.WorkArg = 1;  // a spell cast meanwhile does not touch the price
        GiveGold(1, price);
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, c.paragraph);
        EXPECT_EQ(Gold(1), 0);
        EXPECT_EQ(CountOf(1, c.item), 1);
        EXPECT_EQ(game.StoryFlag[62], c.paragraph == 657 ? 1 : 0);

        // Not enough in the selected member's bag, though the party has it.
        SetUp();
        game.PartySize = 2;
        game.ServiceAuctionPrice = 90;
        GiveGold(1, price - 1);
        GiveGold(2, 1000);
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, 669);
        EXPECT_EQ(Gold(1), price - 1);
        EXPECT_TRUE(Paused());

        // No room: the price paid comes back, flag 62 stays.
        SetUp();
        FillBag(1);
        game.ServiceAuctionPrice = 90;
        GiveGold(1, price + 1);  // the gold row stays taken
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, 670);
        EXPECT_EQ(Gold(1), price + 1);
        EXPECT_EQ(game.StoryFlag[62], 0);
    }
    // A price of 0 or below (a register never drawn) sells nothing.
    for (const int stale : {0, -40}) {
        SetUp();
        game.ServiceAuctionPrice = static_cast<std::int16_t>(stale);
        GiveGold(1, 50);
        Enter(648);
        EXPECT_EQ(game.pr, 669);
        EXPECT_EQ(Gold(1), 50);
        EXPECT_EQ(CountOf(1, 34), 0);
    }
}

// --- Door locks --------------------------------------------------------------

struct DoorCase {
    int approach, target, room, dx, dy;
};
constexpr DoorCase kDoorCases[] = {
    {151, 80, 167, 1, 0},   {153, 108, 168, 0, 1}, {154, 42, 169, 0, 1},  {155, 28, 170, 0, 1},
    {157, 162, 165, -1, 0}, {159, 72, 164, 0, -1}, {160, 84, 163, 0, -1}, {161, 120, 162, 0, -1},
};

TEST_F(ServiceBodyTest, EachDoorOpensExactlyForItsProduct) {
    game.StoryFlag[11] = 1;
    game.StoryFlag[13] = 1;
    for (const DoorCase& d : kDoorCases) {
        SCOPED_TRACE(d.approach);
        int opened = 0;
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                for (int c = 1; c <= 3; ++c) {
                    game.ReturnParagraph = 618;  // the shared return point, written elsewhere
                    Enter(d.approach);
                    EXPECT_EQ(game.ServiceReturnParagraph, d.approach);
                    Enter(200, 3);
                    EXPECT_EQ(game.pr, 200);
                    Enter(201, a);
                    Enter(202, b);
                    Enter(203, c);
                    const int product = a * (3 + b) * (6 + c);
                    EXPECT_EQ(game.ShopPick, product);
                    EXPECT_EQ(game.pr, product == d.target ? 204 : 203) << a << b << c;
                    if (product == d.target) ++opened;
                }
        EXPECT_GE(opened, 1);

        // Through the door: one cell into the room.
        game.MapPosX = 20;
        game.MapPosY = 20;
        Enter(205);
        EXPECT_EQ(game.pr, d.room);
        EXPECT_EQ(game.MapPrevX, 20);
        EXPECT_EQ(game.MapPrevY, 20);
        EXPECT_EQ(game.MapPosX, 20 + d.dx);
        EXPECT_EQ(game.MapPosY, 20 + d.dy);

        // And back: the approach again, on the same cell.
        Enter(206);
        EXPECT_EQ(game.pr, d.approach);
        EXPECT_EQ(game.MapPosX, 20 + d.dx);
    }
    // A choice other than 1 to 3 (none at all when the page is entered
    // without a click) turns no dial, the first one neither.
    for (const int choice : {0, 4, 5, -1}) {
        for (const int dial : {201, 202, 203}) {
            game.ShopPick = 28;
            Enter(dial, choice);
            EXPECT_EQ(game.ShopPick, 28) << dial << " choice " << choice;
        }
    }
}

TEST_F(ServiceBodyTest, LockPreconditionsAndStaleReturnPoints) {
    struct Case {
        int door, flag11, flag13, to;
    };
    const Case cases[] = {{151, 0, 0, 196}, {155, 0, 0, 200}, {157, 0, 1, 196}, {157, 1, 0, 197},
                          {157, 1, 1, 200}, {151, 1, 0, 200}, {0, 0, 0, 196},   {0, 1, 0, 200}};
    for (const Case c : cases) {
        game.StoryFlag[11] = static_cast<std::int16_t>(c.flag11);
        game.StoryFlag[13] = static_cast<std::int16_t>(c.flag13);
        game.ServiceReturnParagraph = static_cast<std::int16_t>(c.door);
        Enter(200);
        EXPECT_EQ(game.pr, c.to) << c.door << " " << c.flag11 << c.flag13;
    }
    // The temple records itself as a way back.
    Enter(27);
    EXPECT_EQ(game.ServiceReturnParagraph, 27);
    Enter(206);
    EXPECT_EQ(game.pr, 27);

    // A register that names no door (a damaged or very old record): the way
    // back and the step through lead to the first door; the code opens nothing.
    for (const int stale : {0, 618, 204, -1}) {
        game.ServiceReturnParagraph = static_cast<std::int16_t>(stale);
        Enter(206);
        EXPECT_EQ(game.pr, 155) << stale;
        game.ShopPick = 28;
        Enter(203, 0);
        EXPECT_EQ(game.pr, 203);
        game.MapPosX = 20;
        Enter(205);
        EXPECT_EQ(game.pr, 155);
        EXPECT_EQ(game.MapPosX, 20);
    }
}

TEST_F(ServiceBodyTest, TheArenaWaitingRoomLeadsToTheNextMatch) {
    for (const int next : {136, 137, 138, 139}) {
        game.ReturnParagraph = static_cast<std::int16_t>(next);
        Enter(141);
        EXPECT_EQ(game.pr, next);
    }
    // A return point that is not a match (the payment of 680, nothing at all):
    // the first match, whose body sorts the party by its flags again.
    for (const int stale : {0, 618, 155}) {
        game.ReturnParagraph = static_cast<std::int16_t>(stale);
        Enter(141);
        EXPECT_EQ(game.pr, 135) << stale;
    }
}

// --- Spell composer ----------------------------------------------------------

TEST_F(ServiceBodyTest, EachRuneParagraphAddsItsCode) {
    // The rune paragraphs of the composer's own table, at the temple (below
    // 320) and at the magic shop; each adds the code of its rune.
    struct Case {
        int paragraph, rune;
        std::string code;
    };
    std::vector<Case> cases;
    for (const EventBody& row : ComposerBodies())
        if (const int rune = ComposerRuneAt(row.key); rune != 0)
            cases.push_back({row.key, rune, U(RuneTextAt(4, rune))});
    ASSERT_GT(cases.size(), 1u);
    for (const Case& c : cases) {
        ASSERT_FALSE(c.code.empty()) << c.paragraph;
        const bool temple = c.paragraph < 320;
        Enter(temple ? 302 : 320);
        EXPECT_TRUE(game.ComposedSpellName.empty());
        Enter(c.paragraph);
        EXPECT_EQ(game.ComposeRune, c.rune);
        Enter(temple ? 311 : 330, 2);
        EXPECT_EQ(U(game.ComposedSpellName), std::string(c.code) + "ＡＬＬ");
        EXPECT_EQ(game.ShopPick, 2);
        EXPECT_EQ(U(game.LineBuffer), std::string("完成する魔法は「") + c.code + "ＡＬＬ」です。");
    }
}

// The choice a player takes to a rune paragraph names, in its label, the rune
// that paragraph composes (the rune table's name, 【防護】): a paragraph that
// composed another rune would teach a spell the player did not pick.
TEST_F(ServiceBodyTest, EachRuneChoiceNamesTheRuneItsParagraphComposes) {
    constexpr int kRuneNameRow = 2;
    int labels = 0;
    for (const EventBody& row : ComposerBodies()) {
        const int rune = ComposerRuneAt(row.key);
        if (rune == 0) continue;
        const std::string name = U(RuneTextAt(kRuneNameRow, rune));
        ASSERT_FALSE(name.empty()) << row.key;
        for (int p = 1; p <= decltype(content.gopr)::Bound(); ++p) {
            const int record = content.gopr[p];
            if (record == 0) continue;
            for (int c = 1; c <= 8; ++c) {
                if (content.ChoiceTarget[c][record] != row.key) continue;
                ++labels;
                EXPECT_NE(U(content.ChoiceLabel[record * 8 + c - 1]).find(name), std::string::npos)
                    << p << " -> " << row.key << " composes rune " << rune << " (" << name << ")";
            }
        }
    }
    EXPECT_GT(labels, 1);
}

TEST_F(ServiceBodyTest, AComposedSpellIsLearntAndReported) {
    game.PartySize = 2;
    screen.SelectedMember = 2;
    Enter(320);
    Enter(328);
    Enter(330, 1);
    game.ItemQuiet = 1;  // the fee was the last item call, and it was quiet
    Enter(331);
    EXPECT_EQ(U(game.SpellName[2 * 20 + 0]), "ＴＨＲＥＳ");
    EXPECT_EQ(game.SpellBook[kSpellMode][0][2], 1);
    EXPECT_EQ(game.SpellBook[kSpellRune][0][2], 13);
    EXPECT_EQ(game.SpellBook[kSpellLevel][0][2], 1);
    EXPECT_EQ(Log0(), "m2は ＴＨＲＥＳ の魔法を習得した！");
    EXPECT_TRUE(Paused());

    // A choice other than 1 or 2 adds no direction; the mode stays.
    Enter(320);
    Enter(322);
    Enter(330, 3);
    EXPECT_EQ(U(game.ComposedSpellName), "ＦＩＲ");
    EXPECT_EQ(game.ShopPick, 1);

    // Rune paragraphs entered again and again never grow the name past 39
    // bytes, and the cut falls between characters.
    for (int k = 0; k < 12; ++k) Enter(322);
    Enter(330, 2);
    EXPECT_LE(game.ComposedSpellName.size(), 39u);
    EXPECT_EQ(game.ComposedSpellName.size() % 2, 0u);
    EXPECT_EQ(U(game.ComposedSpellName).substr(0, 9), "ＦＩＲ");

    // Learning with nothing composed is refused with a line.
    Enter(320);
    Enter(331);
    EXPECT_EQ(game.SpellBook[kSpellMode][1][2], 0);
    EXPECT_EQ(Log0(), "その魔法を覚えることはできなかった。");
}

TEST_F(ServiceBodyTest, TheTempleGivesTheThirdCompanionAHealingSpell) {
    game.PartySize = 3;
    game.SpellBook[kSpellMode][0][3] = 2;  // his first entry is taken
    game.ItemQuiet = 1;
    Enter(269);
    EXPECT_EQ(screen.SelectedMember, 3);
    EXPECT_EQ(U(game.SpellName[3 * 20 + 1]), "ＬＩＦＥＳ");
    EXPECT_EQ(game.SpellBook[kSpellRune][1][3], 4);
    EXPECT_EQ(game.SpellBook[kSpellMode][1][3], 1);
    EXPECT_EQ(Log0(), "m3は ＬＩＦＥＳ の魔法を習得した！");
}

// --- Inns, meals and recovery --------------------------------------------------

TEST_F(ServiceBodyTest, MealsChargeEveryMemberAndFeedThem) {
    struct Case {
        int paragraph, partySize, price, hp, satiety, cantPay;
    };
    const Case cases[] = {{627, 5, 20, 3, 25, 630},
                          {628, 2, 12, 5, 50, 630},
                          {629, 3, 36, 8, 100, 630},
                          {133, 3, 15, 5, 250, 362},
                          {682, 1, 7, 2, 55, 685}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.paragraph);
        SetUp();
        game.StoryFlag[46] = 3;
        game.StoryFlag[109] = 2;
        game.PartySize = static_cast<std::int16_t>(c.partySize);
        game.CombatantHP[2] = 0;             // fed like the others
        game.CombatantHP[3] = 40 - 1;        // one short of the maximum
        game.CombatantHunger[3] = 1000 - 2;  // two short of full
        GiveGold(1, c.price - 1);
        GiveGold(2, 100);  // another member's gold does not count
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, c.cantPay);
        EXPECT_TRUE(Paused());
        EXPECT_EQ(game.CombatantHP[1], 20);

        GiveGold(1, c.price);
        Enter(c.paragraph);
        EXPECT_EQ(game.pr, c.paragraph);
        EXPECT_EQ(Gold(1), 0);
        EXPECT_EQ(game.CombatantHP[1], 20 + c.hp);
        EXPECT_EQ(game.CombatantHunger[1], 500 + c.satiety);
        if (c.partySize >= 2) {
            EXPECT_EQ(game.CombatantHP[2], c.hp);
        }
        if (c.partySize >= 3) {
            EXPECT_EQ(game.CombatantHP[3], 40);
            EXPECT_EQ(game.CombatantHunger[3], 1000);
        }
    }
}

// Each case is tried a coin short first: an unpaid meal moves no talk.
TEST_F(ServiceBodyTest, TheTavernAndTheBarMoveTheirTalkOneStepPerPaidVisit) {
    struct Tavern {
        int f79, f78, f76, f73, f46, f23, f25, f34;
        int to;
        int f46After;
        int setFlag;  // a flag the step sets to 1 (0 none)
    };
    const Tavern tavern[] = {
        {1, 1, 1, 1, 0, 0, 0, 0, 871, 0, 0},  {0, 1, 1, 1, 0, 0, 0, 0, 868, 0, 92},
        {0, 0, 1, 1, 0, 0, 0, 0, 861, 0, 77}, {0, 0, 0, 1, 0, 0, 0, 0, 859, 0, 74},
        {0, 0, 0, 0, 0, 0, 0, 0, 133, 1, 0},  {0, 0, 0, 0, 1, 0, 0, 0, 123, 2, 0},
        {0, 0, 0, 0, 2, 0, 0, 0, 125, 3, 0},  {0, 0, 0, 0, 3, 0, 0, 0, 133, 3, 0},
        {0, 0, 0, 0, 1, 1, 0, 0, 134, 2, 0},  {0, 0, 0, 0, 3, 1, 0, 1, 148, 3, 35},
    };
    for (const Tavern& t : tavern) {
        SetUp();
        game.StoryFlag[79] = static_cast<std::int16_t>(t.f79);
        game.StoryFlag[78] = static_cast<std::int16_t>(t.f78);
        game.StoryFlag[76] = static_cast<std::int16_t>(t.f76);
        game.StoryFlag[73] = static_cast<std::int16_t>(t.f73);
        game.StoryFlag[46] = static_cast<std::int16_t>(t.f46);
        game.StoryFlag[23] = static_cast<std::int16_t>(t.f23);
        game.StoryFlag[25] = static_cast<std::int16_t>(t.f25);
        game.StoryFlag[34] = static_cast<std::int16_t>(t.f34);
        // A coin short: the supper is refused and the talk stays where it was.
        GiveGold(1, 4);
        const auto unpaid = game.StoryFlag;
        Enter(133);
        EXPECT_EQ(game.pr, 362);
        EXPECT_TRUE(game.StoryFlag == unpaid) << "the talk moved on an unpaid supper";
        GiveGold(1, 5);
        Enter(133);
        EXPECT_EQ(game.pr, t.to) << t.f79 << t.f78 << t.f76 << t.f73 << t.f46 << t.f23 << t.f25 << t.f34;
        EXPECT_EQ(game.StoryFlag[46], t.f46After);
        if (t.setFlag) {
            EXPECT_EQ(game.StoryFlag[t.setFlag], 1);
        }
    }

    struct Bar {
        int f70, f109, to, f70After, f109After;
    };
    for (const Bar b : {Bar{0, 0, 682, 0, 1}, Bar{1, 1, 697, 1, 2}, Bar{1, 2, 683, 2, 2}, Bar{0, 2, 682, 0, 2}}) {
        SetUp();
        game.StoryFlag[70] = static_cast<std::int16_t>(b.f70);
        game.StoryFlag[109] = static_cast<std::int16_t>(b.f109);
        GiveGold(1, 6);
        Enter(682);
        EXPECT_EQ(game.pr, 685);
        EXPECT_EQ(game.StoryFlag[70], b.f70) << "the talk moved on unpaid wine";
        EXPECT_EQ(game.StoryFlag[109], b.f109) << "the talk moved on unpaid wine";
        GiveGold(1, 7);
        Enter(682);
        EXPECT_EQ(game.pr, b.to) << b.f70 << b.f109;
        EXPECT_EQ(game.StoryFlag[70], b.f70After);
        EXPECT_EQ(game.StoryFlag[109], b.f109After);
    }
}

TEST_F(ServiceBodyTest, ANightAtTheInnEndsAtTenTheNextMorning) {
    struct Case {
        int month, day, hour, minute;
        int toMonth, toDay;
    };
    for (const Case c : {Case{11, 30, 23, 50, 12, 1}, Case{12, 31, 1, 0, 1, 1}, Case{10, 30, 9, 0, 10, 31},
                         Case{2, 30, 12, 0, 3, 1}}) {
        SetUp();
        game.PartySize = 2;
        game.CombatantCond[1][1] = 4;  // poisoned: the night neither harms nor heals it
        game.GameClock[kClockMonth] = static_cast<std::int16_t>(c.month);
        game.GameClock[kClockDay] = static_cast<std::int16_t>(c.day);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(c.minute);
        Enter(363);
        EXPECT_EQ(game.GameClock[kClockMonth], c.toMonth);
        EXPECT_EQ(game.GameClock[kClockDay], c.toDay);
        EXPECT_EQ(game.GameClock[kClockHour], 10);
        EXPECT_EQ(game.GameClock[kClockMinute], 0);
        for (int m = 1; m <= 2; ++m) {
            EXPECT_EQ(game.CombatantFatigue[m], 0);
            EXPECT_EQ(game.CombatantHunger[m], 1000);
            EXPECT_EQ(game.CombatantMP[m], 10);
            EXPECT_EQ(game.CombatantHP[m], 20);
        }
        EXPECT_EQ(game.CombatantMP[3], 3);  // not in the party
        EXPECT_EQ(game.CombatantCond[1][1], 4);
    }
}

TEST_F(ServiceBodyTest, FreeRecoveries) {
    struct Case {
        int paragraph, hp, mp, hunger, fatigue;
    };
    for (const Case c : {Case{186, 20, 3, 500, 0}, Case{881, 28, 7, 500, 600}, Case{885, 40, 10, 600, 0}}) {
        SetUp();
        game.PartySize = 2;
        game.CombatantHP[2] = 0;
        Enter(c.paragraph);
        EXPECT_EQ(game.CombatantHP[1], c.hp) << c.paragraph;
        EXPECT_EQ(game.CombatantMP[1], c.mp) << c.paragraph;
        EXPECT_EQ(game.CombatantHunger[1], c.hunger) << c.paragraph;
        EXPECT_EQ(game.CombatantFatigue[1], c.fatigue) << c.paragraph;
        EXPECT_EQ(game.CombatantHP[3], 20) << c.paragraph;  // not in the party
    }
    // The altar's gains stop at the maximum.
    game.CombatantHP[1] = 38;
    game.CombatantMP[1] = 9;
    Enter(881);
    EXPECT_EQ(game.CombatantHP[1], 40);
    EXPECT_EQ(game.CombatantMP[1], 10);
}

}  // namespace
