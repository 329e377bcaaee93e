/*
 * Checks how items enter and leave the party's bags, through a protocol that passes its arguments
 * and its result in shared game state. The item number goes into WorkValue and the count into
 * WorkValue2, with flags for a quiet call and an unidentified item; afterwards WorkValue is
 * kItemDone on success and still the item number on failure. Give and Take wrap the two calls, and
 * the tests then read the bag fields, the message line and the log. The loot test at the end
 * drives the same protocol through TakeSelectedLoot, which makes one call after another.
 */
#include "party/items.h"

#include <gtest/gtest.h>

#include "common/random.h"
#include "party_fixture.h"

namespace party_test {
namespace {

// Bags are read as Inventory[field][row][slot], with fields 1 to 6 for item, count, durability,
// unidentified, cursed and worn slot. An item number of 0 alone makes a row empty.
class ItemProtocolTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        SetRandomSeed(12345);
        // The names M2 to M4 and vize appear in the expected messages, which therefore show who
        // gave and who received.
        for (int s = 1; s <= 4; ++s) game.CombatantName[s] = Utf8ToCp932(std::string("M") + char('0' + s));
        game.CombatantName[1] = Utf8ToCp932("vize");
    }
    // All four inputs are set on every call, so a quiet or unidentified flag from an earlier call
    // cannot leak into the next one.
    void Give(int item, int count, int quiet = 0, int unidentified = 0) {
        game.WorkValue = static_cast<std::int16_t>(item);
        game.WorkValue2 = static_cast<std::int16_t>(count);
        game.ItemQuiet = static_cast<std::int16_t>(quiet);
        game.ObtainUnidentified = static_cast<std::int16_t>(unidentified);
        ObtainItem();
    }
    void Take(int item, int count, int quiet = 0) {
        game.WorkValue = static_cast<std::int16_t>(item);
        game.WorkValue2 = static_cast<std::int16_t>(count);
        game.ItemQuiet = static_cast<std::int16_t>(quiet);
        RemoveInventoryItem();
    }
    // Fills all 18 rows with single pieces, so a new item finds no empty row.
    static void FillBag(int slot, int item) {
        for (int r = 0; r < 18; ++r) PutRow(slot, r, item, 1);
    }
    // An entry with tag 0 is unused, whatever text its line still holds.
    static int UsedLogLines() {
        int n = 0;
        for (int i = 0; i <= 18; ++i) n += screen.LogTag[i] != 0;
        return n;
    }
};

TEST_F(ItemProtocolTest, CountedItemsStackInTheRowThatHoldsThem) {
    // The stack lies behind empty rows on purpose: the 7 new coins must join the 20 in row 5, not
    // open a row nearer the top.
    PutRow(1, 5, kGoldCoins, 20);
    screen.InfoTab = 3;
    Give(17, 7);
    EXPECT_EQ(game.WorkValue, kItemDone);
    EXPECT_EQ(game.Inventory[2][5][1], 27);
    EXPECT_EQ(game.Inventory[1][2][1], 0);  // rows 2 and 3 stay empty
    EXPECT_EQ(screen.InfoTab, 0);
    EXPECT_EQ(U(game.LineBuffer), "vizeは 金貨 を手に入れた。");
    EXPECT_EQ(screen.LogTag[0], 11);
    EXPECT_EQ(U(screen.LogLine[0]), "vizeは 金貨 を手に入れた。");
}

TEST_F(ItemProtocolTest, AStackNeverWrapsIntoANegativeCount) {
    PutRow(1, 0, kGoldCoins, 32000);
    // 32000 + 1000 = 33000 does not fit a signed 16-bit count and would wrap to -32536, so the
    // count stops at 32767.
    Give(17, 1000);
    EXPECT_EQ(game.Inventory[2][0][1], 32767);
}

TEST_F(ItemProtocolTest, SingleItemsTakeRowsOfTheirOwnWithTheirDurability) {
    // A stale 9 shows that the first call really writes row 0 here. The second sword-like single
    // item then takes row 1 instead of raising the count.
    game.ObtainedRow = 9;
    Give(100, 1);
    EXPECT_EQ(game.ObtainedRow, 0);
    Give(100, 1);
    EXPECT_EQ(game.ObtainedRow, 1);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(game.Inventory[1][r][1], 100);
        EXPECT_EQ(game.Inventory[2][r][1], 1);
        EXPECT_EQ(game.Inventory[3][r][1], 99);
    }
}

TEST_F(ItemProtocolTest, ANewItemInheritsNothingFromAnEmptiedRow) {
    // Rows emptied by their item number alone, with a curse, a mark, wear and a worn slot left.
    PutRow(1, 0, 0, 5, 33, 1, 1, 1);
    PutRow(1, 1, 0, 5, 33, 1, 1, 4);
    Give(200, 1);
    Give(17, 3);
    // Index 0 is padding, so that the indexes match the field numbers 1 to 6.
    const int want_single[7] = {0, 200, 1, 0, 0, 0, 0};
    const int want_counted[7] = {0, 17, 3, 0, 0, 0, 0};
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(game.Inventory[f][0][1], want_single[f]) << "field " << f;
        EXPECT_EQ(game.Inventory[f][1][1], want_counted[f]) << "field " << f;
    }
}

TEST_F(ItemProtocolTest, UnidentifiedFlagMarksSingleItemsOnly) {
    game.ObtainedRow = 7;
    Give(17, 5, 0, 1);
    EXPECT_EQ(game.Inventory[4][0][1], 0);
    EXPECT_EQ(game.ObtainedRow, 7);  // not written for a counted item
    Give(103, 1, 0, 1);
    EXPECT_EQ(game.Inventory[4][1][1], 1);
    EXPECT_EQ(game.ObtainedRow, 1);
}

TEST_F(ItemProtocolTest, CurseOnlyOnTheLootScreenAboveOneHalfAndPowerAboveEight) {
    // Find the draws of a seed: the curse follows the fraction the protocol draws.
    struct Case {
        int screen_number, item;
        bool can_curse;
    };
    // Only the first case meets both conditions: the second has an item too weak to be cursed, the
    // third is not on the loot screen.
    const Case cases[] = {{35, 301, true}, {35, 300, false}, {0, 301, false}};
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            // An empty bag for every seed keeps the placed item in row 0, where the curse is read.
            SetUp();
            screen.tit = static_cast<std::int16_t>(c.screen_number);
            SetRandomSeed(seed);
            // The fraction is drawn ahead and the seed set again, so Give draws the very same
            // number.
            const double fraction = GenerateRandomFraction();
            SetRandomSeed(seed);
            Give(c.item, 1);
            // The sum exceeds 6 only for a fraction above one half: 0.62 gives 7.2 and a curse,
            // 0.5 gives exactly 6 and none.
            const bool want = c.can_curse && 10.0 * fraction + 1.0 > 6.0;
            EXPECT_EQ(game.Inventory[5][0][1], want ? 1 : 0) << "tit " << c.screen_number << " item " << c.item;
            // One draw for every single item placed, whatever the screen.
            SetRandomSeed(seed);
            // The draw is made even where no curse is possible. Skipping it there would shift
            // every later random result for the same seed.
            GenerateRandomFraction();
            const std::uint32_t after_one = RandomSeed();
            SetRandomSeed(seed);
            Give(c.item, 1);
            EXPECT_EQ(RandomSeed(), after_one);
        }
    }
}

TEST_F(ItemProtocolTest, QuietCallLogsNothingButEmptiesTheLog) {
    game.LineBuffer = "old";
    screen.NextLogTag = 11;
    // Old entries are planted because a quiet gain still empties the log, unlike a quiet removal;
    // the message itself still reaches LineBuffer.
    for (int i = 0; i < 5; ++i) screen.LogTag[i] = 11;
    Give(9, 1, 1);
    EXPECT_EQ(game.WorkValue, kItemDone);
    EXPECT_EQ(UsedLogLines(), 0);
    EXPECT_EQ(U(game.LineBuffer), "vizeは 傷薬 を手に入れた。");
}

TEST_F(ItemProtocolTest, FullBagHandsTheLastFreeRowToTheLastMemberWithRoom) {
    game.PartySize = 3;
    FillBag(1, 9);
    PutRow(1, 17, 23, 1);            // a keepsake
    game.Inventory[6][15][1] = 4;    // a worn row
    PutRow(1, 16, 200, 1, 7, 1, 1);  // the row to pass on, with its marks
    // Members 2 and 3 both have room, and member 3 has two free rows, so the expected place, row
    // 14 of member 3, shows that the search prefers the last of each.
    FillBag(2, 1);
    game.Inventory[1][6][2] = 0;
    FillBag(3, 1);
    game.Inventory[1][10][3] = 0;
    game.Inventory[1][14][3] = 0;

    Give(103, 1);
    EXPECT_EQ(game.WorkValue, kItemDone);
    // Wear, the unidentified mark and the curse travel with the item, and the sword then takes the
    // vacated row 16.
    const int passed[7] = {0, 200, 1, 7, 1, 1, 0};
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(game.Inventory[f][14][3], passed[f]) << f;
    EXPECT_EQ(game.Inventory[1][16][1], 103);
    EXPECT_EQ(game.Inventory[3][16][1], 80);
    EXPECT_EQ(game.Inventory[5][16][1], 0);  // the passed row's curse stayed with the passed item
    EXPECT_EQ(game.ObtainedRow, 16);
    EXPECT_EQ(U(screen.LogLine[0]), "vizeはこれ以上持てなかったため、 布の服 をM3 に手渡した。");
    EXPECT_EQ(U(screen.LogLine[1]), "vizeは ロングソード を手に入れた。");
    EXPECT_EQ(UsedLogLines(), 2);
}

TEST_F(ItemProtocolTest, FullBagFailuresLeaveWorkValueAndEveryBagAsTheyWere) {
    struct Case {
        const char* what;
        int size;
        bool keepsakes;
    };
    const Case cases[] = {
        {"party of one", 1, false}, {"nobody else has room", 2, false}, {"every row a keepsake or worn", 2, true}};
    for (const Case& c : cases) {
        SetUp();
        game.PartySize = static_cast<std::int16_t>(c.size);
        FillBag(1, c.keepsakes ? 24 : 9);
        if (c.keepsakes) {
            game.Inventory[1][3][1] = 100;
            game.Inventory[6][3][1] = 1;
        }
        FillBag(2, 1);
        // Member 2 has room here, so the call can fail only because the receiver has nothing that
        // may be passed on.
        if (c.keepsakes) game.Inventory[1][4][2] = 0;
        game.ObtainedRow = 5;
        screen.InfoTab = 2;
        Give(103, 1);
        // The untouched item number is how a caller learns of the failure. The tab is still reset
        // and the message still logged.
        EXPECT_EQ(game.WorkValue, 103) << c.what;
        EXPECT_EQ(game.ObtainedRow, 5) << c.what;
        EXPECT_EQ(screen.InfoTab, 0) << c.what;
        EXPECT_EQ(U(game.LineBuffer), "vizeは袋が一杯で、これ以上入れることができない。") << c.what;
        EXPECT_EQ(U(screen.LogLine[0]), "vizeは袋が一杯で、これ以上入れることができない。") << c.what;
        for (int r = 0; r < 18; ++r) EXPECT_NE(game.Inventory[1][r][1], 103) << c.what;
        if (c.keepsakes) {
            EXPECT_EQ(game.Inventory[1][4][2], 0) << c.what;
        }
    }
}

TEST_F(ItemProtocolTest, NoItemOrNoReceiverChangesNothing) {
    for (int item : {0, -1, 401, 5000}) {
        Give(item, 1);
        EXPECT_EQ(game.WorkValue, item);
        for (int r = 0; r < 18; ++r) EXPECT_EQ(game.Inventory[1][r][1], 0);
    }
    // With no valid receiver the call ends as it does for a bad item number: WorkValue keeps the
    // 9.
    screen.SelectedMember = 11;
    Give(9, 1);
    EXPECT_EQ(game.WorkValue, 9);
}

TEST_F(ItemProtocolTest, RemovingTakesFromTheFirstRowWithEnoughAndClearsAnEmptiedRow) {
    PutRow(1, 2, kGoldCoins, 3);
    PutRow(1, 4, kGoldCoins, 50);
    // Rows are not added together: the 3 coins in row 2 are too few and stay, and row 4 pays all
    // 10, going from 50 to 40.
    Take(17, 10);
    EXPECT_EQ(game.WorkValue, kItemDone);
    EXPECT_EQ(game.Inventory[2][2][1], 3);
    EXPECT_EQ(game.Inventory[2][4][1], 40);
    EXPECT_EQ(U(screen.LogLine[0]), "vizeは 金貨 を失った！");

    PutRow(1, 6, 103, 1, 30, 1, 1, 1);
    Take(103, 1);
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(game.Inventory[f][6][1], 0) << "field " << f;
}

TEST_F(ItemProtocolTest, ATakeOfNothingIsPaidAndANegativeTakeFails) {
    PutRow(1, 0, kGoldCoins, 3);
    // A count of zero succeeds before any search or message, which is why the same call also works
    // for an item nobody holds.
    Take(17, 0);  // a repair that costs nothing
    EXPECT_EQ(game.WorkValue, kItemDone);
    EXPECT_EQ(game.Inventory[2][0][1], 3);
    EXPECT_EQ(game.LineBuffer, "");
    EXPECT_EQ(screen.LogLine[0], "");
    Take(99, 0);  // also without the item
    EXPECT_EQ(game.WorkValue, kItemDone);
    // Subtracting -4 would turn 3 coins into 7, so a negative count is refused and the stack stays
    // as it is.
    Take(17, -4);
    EXPECT_EQ(game.WorkValue, 17);
    EXPECT_EQ(game.Inventory[2][0][1], 3);
    EXPECT_EQ(game.LineBuffer, "");
}

TEST_F(ItemProtocolTest, FailedRemovalLogsAnEmptyLineUnlessQuiet) {
    PutRow(1, 0, kGoldCoins, 3);
    screen.InfoTab = 4;
    Take(17, 5);
    EXPECT_EQ(game.WorkValue, 17);
    EXPECT_EQ(game.Inventory[2][0][1], 3);
    EXPECT_EQ(game.LineBuffer, "");
    EXPECT_EQ(screen.LogTag[0], 11);
    EXPECT_EQ(screen.LogLine[0], "");
    EXPECT_EQ(screen.InfoTab, 0);

    screen.LogTag[0] = 0;
    // One tag is cleared and another set, so the quiet call is caught both if it writes an entry
    // and if it empties the log.
    screen.LogTag[3] = 11;
    Take(17, 5, 1);
    EXPECT_EQ(screen.LogTag[0], 0);
    EXPECT_EQ(screen.LogTag[3], 11);  // a quiet removal leaves the log alone
}

}  // namespace
}  // namespace party_test

namespace party_test {
namespace {

class LootTest : public PartyTest {};

TEST_F(LootTest, TakesTheMarkedEntriesAndKeepsThoseThatDoNotFit) {
    screen.tit = 35;
    game.MonsterCount = 2;
    game.LootStep = 1;
    // Seventeen worn rows leave only row 17 free, and nothing can be handed on to make more room.
    for (int r = 0; r < 17; ++r) PutRow(1, r, 9, 1, 0, 0, 0, 1);  // worn rows cannot be passed on
    // Monster 1: an unidentified sword (marked) and a potion (not marked).
    game.LootTable[1][1][1] = 103;
    // LootTable is read as [field][entry][monster]: field 1 is the item, 2 the mark for taking, 3
    // the count and 4 the unidentified flag.
    game.LootTable[2][1][1] = 1;
    game.LootTable[3][1][1] = 1;
    game.LootTable[4][1][1] = 1;
    game.LootTable[1][2][1] = 9;
    game.LootTable[3][2][1] = 1;
    // Monster 2: gold (marked), which no longer fits.
    game.LootTable[1][3][2] = 17;
    game.LootTable[2][3][2] = 1;
    // The sword has taken the last row by now, and there is no coin stack to join, so these 40
    // coins are refused.
    game.LootTable[3][3][2] = 40;

    TakeSelectedLoot();
    EXPECT_EQ(game.Inventory[1][17][1], 103);
    EXPECT_EQ(game.Inventory[4][17][1], 1);
    // The flag is back at 0 after the sword, so a later gain is not marked as unidentified by
    // mistake.
    EXPECT_EQ(game.ObtainUnidentified, 0);
    EXPECT_EQ(game.LootTable[1][1][1], 0);
    EXPECT_EQ(game.LootTable[2][1][1], 0);
    EXPECT_EQ(game.LootTable[3][1][1], 1);   // count and mark are left
    EXPECT_EQ(game.LootTable[1][2][1], 9);   // not marked: not taken
    EXPECT_EQ(game.LootTable[1][3][2], 17);  // did not fit: still offered
    EXPECT_EQ(game.LootTable[2][3][2], 1);
    // The last call failed, so its item number is still there although the sword was taken before
    // it.
    EXPECT_EQ(game.WorkValue, 17);
    EXPECT_EQ(game.LootStep, 0);
    // The log holds only the last call's line.
    EXPECT_EQ(U(screen.LogLine[0]), "vizeは袋が一杯で、これ以上入れることができない。");
    EXPECT_EQ(screen.LogTag[1], 0);
}

}  // namespace
}  // namespace party_test
