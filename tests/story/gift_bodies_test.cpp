// Gifts and payments: every gift, every gift kept from being had twice and
// every fee, the bodies of their own shape, a full bag and a member who is
// not in the party.
#include <algorithm>
#include <span>
#include <vector>

#include "body_fixture.h"
#include "party/items.h"
#include "story/events/families.h"

namespace {

using body_fixture::BodyTest;

class GiftTest : public BodyTest {
protected:
    // The rows of the gift family that share the body of the row of `key`: the
    // gifts, the gifts kept from being had twice and the fees are one body
    // each, told apart by their rows' constants.
    static std::vector<const EventBody*> RowsShapedAs(int key) {
        const std::span<const EventBody> family = GiftBodies();
        const auto sample =
            std::find_if(family.begin(), family.end(), [&](const EventBody& r) { return r.key == key; });
        std::vector<const EventBody*> rows;
        if (sample == family.end()) return rows;
        for (const EventBody& r : family)
            if (r.run == sample->run) rows.push_back(&r);
        return rows;
    }

    // Every row of the member's bag holds a sword.
    static void FillBag(int slot) {
        for (int row = 0; row < kBagRows; ++row) PutRow(slot, row, 100);
    }
};

TEST_F(GiftTest, GiftsPlaceTheirItemAndSetTheirFlags) {
    const std::vector<const EventBody*> rows = RowsShapedAs(88);
    ASSERT_FALSE(rows.empty());
    for (const EventBody* row : rows) {
        const int key = row->key, item = row->args[0], count = row->args[1];
        // The member the row names, else the one selected (not the hero).
        const int member = row->args[2] != 0 ? row->args[2] : 2;
        const int placedFlag = row->args[3], alwaysFlag = row->args[4];
        EXPECT_GE(count, 1) << key << ": a gift of nothing";
        for (bool full : {false, true}) {
            SetUp();
            game.PartySize = 3;
            screen.SelectedMember = 2;
            if (full)
                for (int s = 1; s <= 3; ++s) FillBag(s);
            Run(key);
            EXPECT_TRUE(Paused()) << key;
            EXPECT_EQ(game.pr, key);
            EXPECT_EQ(screen.SelectedMember, member) << key;
            EXPECT_EQ(Count(member, item), full ? 0 : count) << key << (full ? " full" : "");
            if (placedFlag != 0) {
                EXPECT_EQ(game.StoryFlag[placedFlag], full ? 0 : 1) << key;
            }
            if (alwaysFlag != 0) {
                EXPECT_EQ(game.StoryFlag[alwaysFlag], 1) << key;
            }
        }
    }
}

TEST_F(GiftTest, GiftsOnceGiveUntilPlacedThenLeadOn) {
    const std::vector<const EventBody*> rows = RowsShapedAs(113);
    ASSERT_FALSE(rows.empty());
    for (const EventBody* row : rows) {
        const int key = row->key, item = row->args[0], count = row->args[1];
        // The member the row names, else the one selected (not the hero).
        const int member = row->args[2] != 0 ? row->args[2] : 2;
        const int flag = row->args[3];
        const int onward = row->redirects[0] != 0 ? row->redirects[0] : key;
        ASSERT_NE(flag, 0) << key << ": a gift kept from being had twice needs its flag";
        EXPECT_GE(count, 1) << key << ": a gift of nothing";
        SetUp();
        game.PartySize = 2;
        FillBag(1);
        FillBag(2);
        Run(key);  // refused: the bag is full, the flag stays
        EXPECT_TRUE(Paused()) << key;
        EXPECT_EQ(game.StoryFlag[flag], 0) << key;
        EXPECT_EQ(game.pr, key);

        SetUp();
        game.PartySize = 2;
        screen.SelectedMember = 2;
        Run(key);
        EXPECT_TRUE(Paused()) << key;
        EXPECT_EQ(Count(member, item), count) << key;
        EXPECT_EQ(game.StoryFlag[flag], 1) << key;
        EXPECT_EQ(game.pr, key);

        screen.tit = 0;
        screen.ScreenStep = 0;
        Run(key);  // had already: nothing more, and the way on
        EXPECT_FALSE(Paused()) << key;
        EXPECT_EQ(Count(member, item), count) << key << " given twice";
        EXPECT_EQ(game.pr, onward) << key;
    }
}

// A thing had changes the way on where the story asks after it: the cave of
// the fallen altar shows the scarlet parchment only until it is taken, and
// after Bernard's reward his clerk comes to the tavern's supper.
TEST_F(GiftTest, WhatIsFoundChangesTheWayOnWhereTheStoryAsksForIt) {
    struct Case {
        int gift;           // the page that gives the thing
        int reader, gold;   // a page that asks after it, and the gold it costs
        int before, after;  // where that page leads before and after the gift
    };
    for (const Case c : {Case{511, 464, 0, 511, 464}, Case{864, 133, 5, 133, 868}}) {
        SCOPED_TRACE(c.gift);
        for (const bool found : {false, true}) {
            SetUp();
            if (found) {
                Run(c.gift);
                ASSERT_EQ(game.pr, c.gift);
            }
            if (c.gold > 0) PutRow(1, 0, kGoldCoins, c.gold);
            Run(c.reader);
            EXPECT_EQ(game.pr, found ? c.after : c.before) << (found ? "after" : "before");
        }
    }
}

TEST_F(GiftTest, FeesAreTakenFromTheSelectedMemberAloneOrLeadToTheirRefusal) {
    const std::vector<const EventBody*> rows = RowsShapedAs(128);
    ASSERT_FALSE(rows.empty());
    for (const EventBody* row : rows) {
        const int key = row->key, coins = row->args[0];
        const bool perHead = row->args[1] == 1;
        const int paidFlag = row->args[2], refused = row->redirects[0];
        ASSERT_NE(refused, 0) << key << ": a fee needs the way of its refusal";
        for (int size : {1, 5}) {
            const int fee = perHead ? coins * size : coins;
            // Exactly the fee: paid, the row emptied.
            SetUp();
            game.PartySize = static_cast<std::int16_t>(size);
            PutRow(1, 0, kGoldCoins, fee);
            Run(key);
            EXPECT_TRUE(Paused());
            EXPECT_EQ(game.pr, key) << key << " party " << size;
            EXPECT_EQ(Count(1, kGoldCoins), 0);
            EXPECT_EQ(game.Inventory[kInvItem][0][1], 0);
            if (paidFlag != 0) {
                EXPECT_EQ(game.StoryFlag[paidFlag], 1);
            }
            // One coin short, the rest with another member: nothing is taken.
            SetUp();
            game.PartySize = static_cast<std::int16_t>(size);
            PutRow(1, 0, kGoldCoins, fee - 1);
            PutRow(2, 0, kGoldCoins, 100);
            Run(key);
            EXPECT_TRUE(Paused());
            EXPECT_EQ(game.pr, refused) << key << " party " << size;
            EXPECT_EQ(Count(1, kGoldCoins), fee - 1);
            EXPECT_EQ(Count(2, kGoldCoins), 100);
            if (paidFlag != 0) {
                EXPECT_EQ(game.StoryFlag[paidFlag], 0);
            }
            // A fee that buys something once: paid already, nothing is taken
            // again and the page stays (it says what was bought), even for
            // a purse that could not pay it.
            if (paidFlag == 0) continue;
            for (int purse : {fee, 0}) {
                SetUp();
                game.PartySize = static_cast<std::int16_t>(size);
                if (purse > 0) PutRow(1, 0, kGoldCoins, purse);
                Flags({{paidFlag, 1}});
                Run(key);
                EXPECT_EQ(game.pr, key) << key << " paid before, purse " << purse;
                EXPECT_EQ(Count(1, kGoldCoins), purse) << key;
                EXPECT_EQ(game.StoryFlag[paidFlag], 1);
            }
        }
    }
}

TEST_F(GiftTest, InnRoomAndTheTaleAfterIt) {
    game.PartySize = 2;
    PutRow(1, 0, kGoldCoins, 25);
    Flags({{52, 1}});
    Run(361);
    EXPECT_EQ(game.pr, 364);
    EXPECT_EQ(game.StoryFlag[53], 1);
    EXPECT_EQ(Count(1, kGoldCoins), 15);
    Run(361);
    EXPECT_EQ(game.pr, 361);
    EXPECT_EQ(Count(1, kGoldCoins), 5);
    Run(361);
    EXPECT_EQ(game.pr, 362);
    EXPECT_EQ(Count(1, kGoldCoins), 5);
    EXPECT_TRUE(Paused());
}

TEST_F(GiftTest, FeePaidInAdvanceSetsTheWayBack) {
    PutRow(1, 0, kGoldCoins, 5);
    game.ReturnParagraph = 27;
    Run(680);
    EXPECT_EQ(game.pr, 680);
    EXPECT_EQ(game.ReturnParagraph, 618);
    Run(680);
    EXPECT_EQ(game.pr, 681);
    EXPECT_EQ(game.ReturnParagraph, 618);
}

TEST_F(GiftTest, TakingsWithoutATestCarryOn) {
    Run(47);  // no mirror to give: the flag all the same
    EXPECT_TRUE(Paused());
    EXPECT_EQ(game.StoryFlag[6], 1);
    SetUp();
    PutRow(1, 2, 13);
    Run(47);
    EXPECT_EQ(Count(1, 13), 0);
    // Carried by a companion, not the member selected: handed over all the
    // same, so that the daughter's mirror later is not a second one.
    SetUp();
    game.PartySize = 3;
    screen.SelectedMember = 1;
    PutRow(3, 4, 13);
    Run(47);
    EXPECT_EQ(Count(3, 13), 0);
    EXPECT_EQ(game.StoryFlag[6], 1);

    // Reme's gate: the permit stamped once and handed back, so the party
    // keeps it for the way home; a party that never had one is let through.
    SetUp();
    game.PartySize = 3;
    PutRow(3, 0, 29);
    Flags({{57, 1}});
    Run(601);
    EXPECT_EQ(screen.MusicNumber, 3);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/remu.mp3");
    EXPECT_EQ(Count(3, 29), 1);
    EXPECT_EQ(game.StoryFlag[67], 1);
    EXPECT_EQ(game.pr, 673);
    screen.tit = 0;
    screen.MusicNumber = 1;
    Run(601);  // again: only the music
    EXPECT_EQ(screen.MusicNumber, 3);
    EXPECT_EQ(game.pr, 601);
    EXPECT_FALSE(Paused());

    SetUp();
    game.PartySize = 2;
    Run(601);
    EXPECT_EQ(game.pr, 601);
    EXPECT_EQ(game.StoryFlag[67], 0);
}

// The coach to Reme: without the permit, or a coin short of ten a head, the
// ticket seller's hut; with both, the fare taken and the ride recorded.
TEST_F(GiftTest, TheCoachToRemeAsksForThePermitAndTheFare) {
    struct Case {
        int permit, coins, size;
        int pr, left, rode;
    } cases[] = {{0, 100, 3, 42, 100, 0}, {1, 29, 3, 42, 29, 0}, {1, 30, 3, 623, 0, 1}, {1, 12, 1, 623, 2, 1}};
    for (const Case& c : cases) {
        SetUp();
        game.PartySize = static_cast<std::int16_t>(c.size);
        Flags({{57, c.permit}});
        PutRow(1, 0, kGoldCoins, c.coins);
        Run(623);
        EXPECT_EQ(game.pr, c.pr) << c.permit << " " << c.coins;
        EXPECT_EQ(Count(1, kGoldCoins), c.left) << c.permit << " " << c.coins;
        EXPECT_EQ(game.StoryFlag[60], c.rode) << c.permit << " " << c.coins;
    }
}

TEST_F(GiftTest, AGiftForACompanionWhoIsNotThereGoesToTheHero) {
    screen.SelectedMember = 1;
    Run(194);  // member 2's ring with the hero alone
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_EQ(Count(1, 14), 1);
    EXPECT_EQ(game.StoryFlag[10], 1);

    SetUp();
    game.PartySize = 2;
    Run(268);  // Simon's permit with a party of two
    EXPECT_EQ(Count(1, 29), 1);
    EXPECT_EQ(Count(3, 29), 0);

    SetUp();
    game.PartySize = 3;
    screen.SelectedMember = 1;
    Run(194);
    EXPECT_EQ(screen.SelectedMember, 2);
    EXPECT_EQ(Count(2, 14), 1);
}

TEST_F(GiftTest, AFullBagMakesRoomThroughAnotherMember) {
    game.PartySize = 2;
    FillBag(1);
    Run(99);
    EXPECT_EQ(Count(1, 108), 1);
    EXPECT_EQ(Count(2, 100), 1);  // one sword went to member 2
    EXPECT_EQ(game.StoryFlag[4], 1);
    EXPECT_NE(LogLine(0).find("手渡した"), std::string::npos) << LogLine(0);
}

TEST_F(GiftTest, StateAndCounterGifts) {
    // The brass key once the story has asked for it.
    Run(118);
    EXPECT_EQ(game.pr, 118);
    EXPECT_FALSE(Paused());
    Flags({{3, 1}});
    Run(118);
    EXPECT_EQ(game.pr, 119);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Count(1, 8), 1);
    EXPECT_EQ(game.StoryFlag[3], 2);

    // The widow's mirror: only after the well's reward and only once.
    SetUp();
    Run(114);
    EXPECT_EQ(game.pr, 122);
    Flags({{4, 1}});
    Run(114);
    EXPECT_EQ(game.pr, 114);
    EXPECT_EQ(Count(1, 13), 1);
    EXPECT_EQ(game.StoryFlag[5], 1);
    Run(114);
    EXPECT_EQ(game.pr, 122);
    EXPECT_EQ(Count(1, 13), 1);

    // Four blind fruits, then the way on without a pause.
    SetUp();
    for (int entry = 1; entry <= 4; ++entry) {
        Run(432);
        EXPECT_EQ(game.StoryFlag[59], entry);
    }
    screen.tit = 0;
    Run(432);
    EXPECT_EQ(game.pr, 508);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Count(1, 33), 4);

    // A full bag gives no fruit and counts none.
    SetUp();
    FillBag(1);
    Run(432);
    EXPECT_EQ(game.StoryFlag[59], 0);
}

TEST_F(GiftTest, DynamiteOnlyWhileNobodyCarriesAny) {
    game.PartySize = 2;
    Run(505);
    EXPECT_EQ(Count(1, 22), 3);
    EXPECT_TRUE(Paused());
    screen.tit = 0;
    Run(505);  // the loop through the hut again
    EXPECT_EQ(Count(1, 22), 3);
    EXPECT_FALSE(Paused());
    game.Inventory[kInvItem][0][1] = 0;
    PutRow(2, 0, 22, 1);
    Run(505);
    EXPECT_EQ(Count(1, 22), 0);
    game.Inventory[kInvItem][0][2] = 0;
    Run(505);  // all used up: the hut has sticks again
    EXPECT_EQ(Count(1, 22), 3);
}

}  // namespace
