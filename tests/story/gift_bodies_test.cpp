// Gifts and payments: every gift, every gift kept from being had twice and
// every fee, the bodies of their own shape, a full bag and a member who is
// not in the party.
#include "body_fixture.h"

namespace {

using body_fixture::BodyTest;

constexpr int kGold = 17;

class GiftTest : public BodyTest {
protected:
    // Every row of the member's bag holds a sword.
    static void FillBag(int slot) {
        for (int row = 0; row < kBagRows; ++row) PutRow(slot, row, 100);
    }
};

TEST_F(GiftTest, GiftsPlaceTheirItemAndSetTheirFlags) {
    struct Member {
        int key, item, count, member, placedFlag, alwaysFlag;
    };
    const Member members[] = {
        {88, 13, 1, 1, 0, 8},       {99, 108, 1, 1, 4, 0},    {124, 330, 1, 1, 0, 0}, {241, 20, 1, 1, 0, 0},
        {267, kGold, 100, 1, 0, 0}, {268, 29, 1, 3, 57, 0},   {487, 21, 1, 1, 40, 0}, {496, 25, 1, 1, 41, 0},
        {500, 26, 1, 1, 38, 0},     {501, 27, 1, 1, 38, 0},   {502, 28, 1, 1, 38, 0}, {511, 46, 1, 1, 105, 0},
        {677, 40, 1, 1, 0, 68},     {857, 29, 1, 1, 72, 0},   {947, 42, 1, 1, 85, 0}, {986, 56, 1, 1, 0, 110},
        {993, 41, 1, 1, 0, 0},      {1154, 117, 1, 1, 98, 0},
    };
    for (const Member& m : members) {
        for (bool full : {false, true}) {
            SetUp();
            game.PartySize = 3;
            if (full)
                for (int s = 1; s <= 3; ++s) FillBag(s);
            Run(m.key);
            EXPECT_TRUE(Paused()) << m.key;
            EXPECT_EQ(game.pr, m.key);
            EXPECT_EQ(screen.SelectedMember, m.member) << m.key;
            EXPECT_EQ(Count(m.member, m.item), full ? 0 : m.count) << m.key << (full ? " full" : "");
            if (m.placedFlag != 0) {
                EXPECT_EQ(game.StoryFlag[m.placedFlag], full ? 0 : 1) << m.key;
            }
            if (m.alwaysFlag != 0) {
                EXPECT_EQ(game.StoryFlag[m.alwaysFlag], 1) << m.key;
            }
        }
    }
}

TEST_F(GiftTest, GiftsOnceGiveUntilPlacedThenLeadOn) {
    struct Member {
        int key, item, count, member, flag, target;
    };
    const Member members[] = {
        {113, kGold, 23, 1, 4, 120}, {149, 19, 1, 1, 25, 149},      {167, 15, 1, 1, 12, 198},
        {194, 14, 1, 2, 10, 193},    {207, 16, 1, 1, 16, 208},      {208, 106, 1, 1, 17, 208},
        {253, 104, 1, 1, 50, 254},   {864, kGold, 150, 1, 78, 864},
    };
    for (const Member& m : members) {
        SetUp();
        game.PartySize = 2;
        FillBag(1);
        FillBag(2);
        Run(m.key);  // refused: the bag is full, the flag stays
        EXPECT_TRUE(Paused()) << m.key;
        EXPECT_EQ(game.StoryFlag[m.flag], 0) << m.key;
        EXPECT_EQ(game.pr, m.key);

        SetUp();
        game.PartySize = 2;
        Run(m.key);
        EXPECT_TRUE(Paused()) << m.key;
        EXPECT_EQ(Count(m.member, m.item), m.count) << m.key;
        EXPECT_EQ(game.StoryFlag[m.flag], 1) << m.key;
        EXPECT_EQ(game.pr, m.key);

        screen.tit = 0;
        screen.ScreenStep = 0;
        Run(m.key);  // had already: nothing more, and the way on
        EXPECT_FALSE(Paused()) << m.key;
        EXPECT_EQ(Count(m.member, m.item), m.count) << m.key << " given twice";
        EXPECT_EQ(game.pr, m.target) << m.key;
    }
}

TEST_F(GiftTest, FeesAreTakenFromTheSelectedMemberAloneOrLeadToTheirRefusal) {
    struct Member {
        int key, coins;
        bool perHead;
        int paidFlag, refused;
    };
    const Member members[] = {{128, 5, false, 34, 127},
                              {622, 10, true, 0, 625},
                              {1661, 10, true, 0, 1662},
                              {2061, 10, true, 0, 2062},
                              {2261, 10, true, 0, 2262}};
    for (const Member& m : members) {
        for (int size : {1, 5}) {
            const int fee = m.perHead ? m.coins * size : m.coins;
            // Exactly the fee: paid, the row emptied.
            SetUp();
            game.PartySize = static_cast<std::int16_t>(size);
            PutRow(1, 0, kGold, fee);
            Run(m.key);
            EXPECT_TRUE(Paused());
            EXPECT_EQ(game.pr, m.key) << m.key << " party " << size;
            EXPECT_EQ(Count(1, kGold), 0);
            EXPECT_EQ(game.Inventory[kInvItem][0][1], 0);
            if (m.paidFlag != 0) {
                EXPECT_EQ(game.StoryFlag[m.paidFlag], 1);
            }
            // One coin short, the rest with another member: nothing is taken.
            SetUp();
            game.PartySize = static_cast<std::int16_t>(size);
            PutRow(1, 0, kGold, fee - 1);
            PutRow(2, 0, kGold, 100);
            Run(m.key);
            EXPECT_TRUE(Paused());
            EXPECT_EQ(game.pr, m.refused) << m.key << " party " << size;
            EXPECT_EQ(Count(1, kGold), fee - 1);
            EXPECT_EQ(Count(2, kGold), 100);
            if (m.paidFlag != 0) {
                EXPECT_EQ(game.StoryFlag[m.paidFlag], 0);
            }
        }
    }
}

TEST_F(GiftTest, InnRoomAndTheTaleAfterIt) {
    game.PartySize = 2;
    PutRow(1, 0, kGold, 25);
    Flags({{52, 1}});
    Run(361);
    EXPECT_EQ(game.pr, 364);
    EXPECT_EQ(game.StoryFlag[53], 1);
    EXPECT_EQ(Count(1, kGold), 15);
    Run(361);
    EXPECT_EQ(game.pr, 361);
    EXPECT_EQ(Count(1, kGold), 5);
    Run(361);
    EXPECT_EQ(game.pr, 362);
    EXPECT_EQ(Count(1, kGold), 5);
    EXPECT_TRUE(Paused());
}

TEST_F(GiftTest, FeePaidInAdvanceSetsTheWayBack) {
    PutRow(1, 0, kGold, 5);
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
        PutRow(1, 0, kGold, c.coins);
        Run(623);
        EXPECT_EQ(game.pr, c.pr) << c.permit << " " << c.coins;
        EXPECT_EQ(Count(1, kGold), c.left) << c.permit << " " << c.coins;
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
