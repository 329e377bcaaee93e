// Resting, sleeping and pooling gold.
#include "common/random.h"
#include "party/items.h"
#include "party/record.h"
#include "save_fixture.h"
#include "story/paragraph_battle_hooks.h"
#include "story/world_rest.h"

namespace save_test {
namespace {

int Minutes() { return game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute]; }

// A paragraph of the given danger kind from the content (2 = random encounters).
int ParagraphOfKind(int kind) {
    for (int p = 1; p <= 10000; ++p)
        if (content.gopr[p] != 0 && content.ParaAttr[kAttrKind][content.gopr[p]] == kind) return p;
    return 0;
}

class RestTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        game.PartySize = 5;
        for (int m = 1; m <= 5; ++m) {
            game.CombatantHP[m] = game.CombatantMaxHP[m] = 50;
            game.CombatantHunger[m] = 800;
            game.CombatantFatigue[m] = 600;
            game.MemberSheet[18][m] = 2;
        }
        game.GameClock[kClockHour] = 8;
        game.GameClock[kClockMinute] = 0;
        surface_.SetRecording(&recording_);
    }
    void TearDown() override {
        StartRandomEncounterHook = nullptr;
        SaveTest::TearDown();
    }
    const platform::RecordedText* TextAt(int x, int y) const {
        for (const platform::RecordedText& t : recording_.texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }

    platform::Surface surface_{1024, 768};
    platform::Recording recording_;
};

TEST_F(RestTest, RestLowersFatigueOfTheFirstFourSlotsEachStep) {
    for (int ticks : {3, 6, 12}) {
        SCOPED_TRACE(ticks);
        for (int m = 1; m <= 5; ++m) game.CombatantFatigue[m] = 600;
        const int start = Minutes();
        game.RestTicks = static_cast<std::int16_t>(ticks);
        RestParty();
        EXPECT_EQ(Minutes() - start, 10 * ticks);
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(game.CombatantFatigue[m], 600 + 2 * ticks - 12 * ticks) << m;
        EXPECT_EQ(game.CombatantFatigue[5], 600 + 2 * ticks);  // the guest: the step alone
        EXPECT_EQ(game.RestScreenNotice, 2);
    }
}

TEST_F(RestTest, RestedPartyWakesAtTheFirstStep) {
    game.pr = static_cast<std::int16_t>(ParagraphOfKind(0));
    game.PartySize = 1;
    game.CombatantFatigue[1] = 0;
    screen.tit = 27;
    game.RestTicks = 0;
    const int start = Minutes();
    RunSleep(surface_);
    EXPECT_EQ(Minutes() - start, 10);
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 6);
    ASSERT_NE(TextAt(473, 302), nullptr);
    EXPECT_EQ(Cp932ToUtf8(TextAt(473, 302)->bytes), "ＺＺＺ・・・");
    ASSERT_NE(TextAt(473, 342), nullptr);
    EXPECT_EQ(Cp932ToUtf8(TextAt(473, 342)->bytes), "おはよう！！");
    EXPECT_GE(game.EncounterType, 1);  // the roll is drawn all the same
    EXPECT_LE(game.EncounterType, 37);
}

// Each ten minutes of sleep lowers every sleeper's fatigue by 20 (less what
// the step itself adds, 2 here); the party wakes at the first step after which
// its fatigue totals less than 10 a sleeper, or sleeps on through the hour.
TEST_F(RestTest, SleepersTireLessEachStepAndWakeOnceTheirFatigueTotalsUnderTenEach) {
    struct Case {
        std::vector<int> fatigue;  // the sleepers' fatigue before
        int minutes;               // how long the sleep ran
        bool woke;
        std::vector<int> after;
    } const cases[] = {
        {{118}, 60, false, {10}},                           // 10 a sleeper is not yet rested
        {{117}, 60, true, {9}},                             // woken at the last step of the hour
        {{70, 50, 30}, 30, true, {16, 0, 0}},               // the total counts, not each sleeper; never below 0
        {{600, 0}, 60, false, {492, 0}},                    // one tired sleeper keeps the party asleep
        {{20, 20, 20, 20, 20}, 10, true, {2, 2, 2, 2, 2}},  // the guest sleeps too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.fatigue));
        game.pr = static_cast<std::int16_t>(ParagraphOfKind(0));
        game.PartySize = static_cast<std::int16_t>(c.fatigue.size());
        for (std::size_t m = 1; m <= c.fatigue.size(); ++m)
            game.CombatantFatigue[m] = static_cast<std::int16_t>(c.fatigue[m - 1]);
        screen.tit = 27;
        game.RestTicks = 0;
        const int start = Minutes();
        RunSleep(surface_);
        EXPECT_EQ(Minutes() - start, c.minutes);
        EXPECT_EQ(screen.tit == 27, !c.woke);
        for (std::size_t m = 1; m <= c.after.size(); ++m) EXPECT_EQ(game.CombatantFatigue[m], c.after[m - 1]) << m;
    }
}

// Each ten minutes of sleep heals every sleeper one hit point on top of what
// the step itself heals (one while his fatigue is under 500, none from 800),
// never beyond his most hit points.
TEST_F(RestTest, EachStepOfSleepHealsEverySleeperOneHitPointOnTopOfTheStep) {
    struct Case {
        int fatigue, hp, after;
    } const cases[] = {
        {1000, 10, 16},  // too tired for the step to heal: the sleep's six
        {300, 10, 22},   // rested enough: the step's six besides
        {1000, 47, 50},  // up to the most hit points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>{c.fatigue, c.hp}));
        game.pr = static_cast<std::int16_t>(ParagraphOfKind(0));
        for (int m = 1; m <= 5; ++m) {
            game.CombatantFatigue[m] = static_cast<std::int16_t>(c.fatigue);
            game.CombatantHP[m] = static_cast<std::int16_t>(c.hp);
        }
        screen.tit = 27;
        game.RestTicks = 0;
        const int start = Minutes();
        RunSleep(surface_);
        ASSERT_EQ(Minutes() - start, 60);  // a whole hour asleep
        for (int m = 1; m <= 5; ++m) EXPECT_EQ(game.CombatantHP[m], c.after) << m;
    }
}

// The greeting stands under the sleep line wherever the hours have moved it.
TEST_F(RestTest, TheGreetingStandsUnderTheSleepLineOfTheHourThePartyWakes) {
    game.pr = static_cast<std::int16_t>(ParagraphOfKind(0));
    game.PartySize = 1;
    game.CombatantFatigue[1] = 0;
    for (int before : {0, 9, 40}) {
        SCOPED_TRACE(before);
        recording_.Clear();
        screen.tit = 27;
        game.RestTicks = static_cast<std::int16_t>(before);
        RunSleep(surface_);
        const int marks = before + 1;
        ASSERT_NE(TextAt(480 - 7 * marks, 300 + 2 * marks), nullptr);
        ASSERT_NE(TextAt(480 - 7 * marks, 340 + 2 * marks), nullptr);
        EXPECT_EQ(Cp932ToUtf8(TextAt(480 - 7 * marks, 340 + 2 * marks)->bytes), "おはよう！！");
    }
}

TEST_F(RestTest, SleepLineGrowsHourByHourUpTo94Marks) {
    game.pr = static_cast<std::int16_t>(ParagraphOfKind(0));
    for (int m = 1; m <= 5; ++m) game.MemberSheet[18][m] = 100;  // never rested
    struct Case {
        int before, x, y, marks;
    };
    const Case cases[] = {{0, 473, 302, 3},
                          {9, 410, 320, 12},
                          {68, 480 - 7 * 69, 300 + 2 * 69, 71},
                          {93, 480 - 7 * 94, 300 + 2 * 94, 96},
                          {300, 480 - 7 * 94, 300 + 2 * 94, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        recording_.Clear();
        screen.tit = 27;
        game.RestTicks = static_cast<std::int16_t>(c.before);
        const int start = Minutes();
        RunSleep(surface_);
        EXPECT_EQ(screen.tit, 27);
        EXPECT_EQ((Minutes() - start + 1440) % 1440, 60);
        ASSERT_NE(TextAt(c.x, c.y), nullptr);
        EXPECT_EQ(TextAt(c.x, c.y)->bytes.size(), static_cast<std::size_t>(2 * c.marks + 6));
    }
}

int g_ambushes = 0;
void AmbushHook(platform::Surface&) {
    ++g_ambushes;
    screen.tit = 24;
}

TEST_F(RestTest, SleepInTheWildEndsInAnAmbushOnlyThroughTheBattleHook) {
    game.pr = static_cast<std::int16_t>(ParagraphOfKind(2));
    ASSERT_NE(game.pr, 0);
    for (int m = 1; m <= 5; ++m) game.MemberSheet[18][m] = 100;
    game.Inventory[kInvItem][0][1] = 103;
    game.Inventory[kInvWornSlot][0][1] = 1;
    game.Inventory[kInvDurability][0][1] = 0;  // broken: it comes off all the same
    game.EquipRow[1][1] = 0;
    game.Inventory[kInvItem][1][1] = 301;
    game.Inventory[kInvWornSlot][1][1] = 2;
    game.Inventory[kInvCursed][1][1] = 1;
    game.EquipRow[2][1] = 1;

    // No battle installed: the sleep goes on, nothing comes off.
    SetRandomSeed(5);
    for (int hour = 0; hour < 50; ++hour) {
        screen.tit = 27;
        RunSleep(surface_);
        ASSERT_EQ(screen.tit, 27);
    }
    EXPECT_EQ(game.Inventory[kInvWornSlot][0][1], 1);

    StartRandomEncounterHook = AmbushHook;
    g_ambushes = 0;
    for (int hour = 0; hour < 200 && g_ambushes == 0; ++hour) {
        screen.tit = 27;
        RunSleep(surface_);
    }
    ASSERT_EQ(g_ambushes, 1);
    EXPECT_LT(game.EncounterType, 3);
    EXPECT_EQ(screen.tit, 24);
    EXPECT_EQ(screen.ScreenStep, 100);
    EXPECT_EQ(game.WorkArg, 1);
    EXPECT_EQ(game.boss, 0);
    EXPECT_EQ(game.Inventory[kInvWornSlot][0][1], 0);  // weapon off
    EXPECT_EQ(game.Inventory[kInvWornSlot][1][1], 0);  // cursed helmet off too
    EXPECT_EQ(game.Inventory[kInvItem][1][1], 301);    // still in the bag
}

// In the wild each ten minutes of sleep draws 1 to 37 (the truncation of a
// fraction x 37 + 1): 1 or 2 is an ambush, 3 and up is not.
TEST_F(RestTest, ASleepStepInTheWildIsAmbushedOnADrawOfOneOrTwoOf37) {
    game.pr = static_cast<std::int16_t>(ParagraphOfKind(2));
    ASSERT_NE(game.pr, 0);
    for (int m = 1; m <= 5; ++m) game.MemberSheet[18][m] = 100;  // never rested
    StartRandomEncounterHook = AmbushHook;
    // Each step draws the weather's drift (0.5: none) and then the roll.
    const double justAmbushed = 2.0 / 37 - 0.0001, justSpared = 2.0 / 37 + 0.0001;
    g_ambushes = 0;
    screen.tit = 27;
    QueueRandomFractions(
        {0.5, justSpared, 0.5, justSpared, 0.5, justSpared, 0.5, justSpared, 0.5, justSpared, 0.5, justSpared});
    RunSleep(surface_);
    EXPECT_EQ(g_ambushes, 0);
    EXPECT_EQ(game.EncounterType, 3);
    EXPECT_EQ(QueuedRandomFractions(), 0);
    screen.tit = 27;
    QueueRandomFractions({0.5, justAmbushed});
    RunSleep(surface_);
    EXPECT_EQ(g_ambushes, 1);
    EXPECT_EQ(game.EncounterType, 2);
    EXPECT_EQ(QueuedRandomFractions(), 0);
}

// --- Pooling ---------------------------------------------------------------

struct Gold {
    int member, row, count;
};

struct PoolCase {
    const char* what;
    std::vector<Gold> before;
    std::vector<Gold> after;  // every gold row afterwards
};

std::vector<Gold> GoldRows() {
    std::vector<Gold> rows;
    for (int m = 1; m <= 5; ++m)
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][m] == kGoldCoins) rows.push_back({m, r, game.Inventory[kInvCount][r][m]});
    return rows;
}

TEST_F(RestTest, PoolingGathersTheGoldWithoutWrappingOrLosingIt) {
    const PoolCase cases[] = {
        {"several bags", {{1, 2, 10}, {2, 0, 30}, {5, 4, 5}}, {{1, 0, 45}}},
        {"nobody has gold", {}, {}},
        {"past one row", {{2, 0, 20000}, {3, 0, 20000}}, {{1, 0, 32767}, {3, 0, 7233}}},
        {"near the top of 16 bits",
         {{1, 0, 32767}, {2, 0, 32767}, {3, 0, 2}},
         {{1, 0, 32767}, {2, 0, 2}, {3, 0, 32767}}},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int m = 1; m <= 5; ++m)
            for (int r = 0; r <= 20; ++r) ClearInventoryRow(m, r);
        for (const Gold& g : c.before) {
            game.Inventory[kInvItem][g.row][g.member] = kGoldCoins;
            game.Inventory[kInvCount][g.row][g.member] = static_cast<std::int16_t>(g.count);
        }
        screen.SelectedMember = 1;
        screen.tit = 5;
        PoolPartyGold();
        EXPECT_EQ(screen.tit, 0);
        const std::vector<Gold> after = GoldRows();
        ASSERT_EQ(after.size(), c.after.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].member, c.after[i].member);
            EXPECT_EQ(after[i].row, c.after[i].row);
            EXPECT_EQ(after[i].count, c.after[i].count);
        }
    }
}

TEST_F(RestTest, PoolingKeepsEveryRowWhenTheReceiverCannotTakeTheCoins) {
    game.PartySize = 2;
    for (int r = 0; r < kBagRows; ++r) {  // keepsakes only: nothing can be handed on
        game.Inventory[kInvItem][r][1] = 23;
        game.Inventory[kInvCount][r][1] = 1;
    }
    game.Inventory[kInvItem][5][2] = kGoldCoins;
    game.Inventory[kInvCount][5][2] = 99;
    game.Inventory[kInvDurability][5][2] = 4;
    screen.SelectedMember = 1;
    PoolPartyGold();
    EXPECT_EQ(game.Inventory[kInvItem][5][2], kGoldCoins);
    EXPECT_EQ(game.Inventory[kInvCount][5][2], 99);
    EXPECT_EQ(game.Inventory[kInvDurability][5][2], 4);
}

}  // namespace
}  // namespace save_test
