/*
 * Checks what one ten-minute step of the world does to the clock, the party, poisoned slots and
 * the weather. Each test fills slots of the global `game` and `screen` by hand, calls
 * AdvanceTenMinutes and reads the same globals back. The fixture supplies a fixed date, party
 * size, weather and random seed, and the table tests call SetUp again for each row so that it
 * starts from those values. Slots count from 1, with the party first and the monsters of the
 * battle right after it.
 */
#include "story/world_time_step.h"

#include <gtest/gtest.h>

#include <string>

#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "world_support.h"

namespace {

class TimeStepTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        // Must come first: the base resets the game state and sets the weather to 1, which would
        // undo the values below.
        WorldTest::SetUp();
        SetClock(10, 25, 14, 0);
        game.PartySize = 1;
        game.WeatherDrifts = 1;
        // Weather 3 lies inside the range 1 to 6, so a drift could show in either direction.
        game.WeatherNow = 3;
        SetRandomSeed(1);  // first fraction 0.53204: no drift
    }

    // Member m with the given values and the rates 3 (satiety) and 2 (fatigue).
    void SetMember(int m, int hp, int fatigue, int satiety) {
        game.CombatantName[m] = "m" + std::to_string(m);
        game.CombatantHP[m] = static_cast<std::int16_t>(hp);
        game.CombatantFatigue[m] = static_cast<std::int16_t>(fatigue);
        // The field named for hunger holds satiety: it falls by the rate in row 17 each step, so
        // 500 becomes 497.
        game.CombatantHunger[m] = static_cast<std::int16_t>(satiety);
        game.MemberSheet[17][m] = 3;
        game.MemberSheet[18][m] = 2;
    }
};

// The last ten minutes of the year carry through every clock field at once: minute, hour, day and
// month.
TEST_F(TimeStepTest, MovesTheClockTenMinutes) {
    SetClock(12, 31, 23, 50);
    AdvanceTenMinutes();
    EXPECT_EQ(game.GameClock[1], 1);
    EXPECT_EQ(game.GameClock[2], 1);
    EXPECT_EQ(game.GameClock[3], 0);
    EXPECT_EQ(game.GameClock[4], 0);
}

// The two rows at fatigue 499 pin the order of the step. Fed, the member still heals and ends at
// 501, so the usual 2 points come after the healing check. Starving, the extra point makes 500
// first, which already counts as tired, and at minute 20 a tired member gets no healing: 10 - 1 =
// 9, fatigue 502.
TEST_F(TimeStepTest, StarvationHealingHungerAndFatigue) {
    struct Case {
        // minute_before is the clock before the step, while the row names give the minute after
        // it: 50 before means minute 0 of the next hour. A tit of 29 marks a battle turn's end.
        const char* what;
        int hp, fatigue, satiety, minute_before, tit;
        int want_hp, want_fatigue, want_satiety;
    };
    const Case cases[] = {
        {"rested member heals", 10, 100, 500, 0, 0, 11, 102, 497},
        {"starving and rested: loses one, heals one", 10, 100, 0, 0, 0, 10, 103, -3},
        {"starving at a battle turn's end: loses one", 10, 100, 0, 0, 29, 9, 103, -3},
        {"no healing at a battle turn's end", 10, 100, 500, 0, 29, 10, 102, 497},
        {"member at 0 hit points still heals", 0, 0, 500, 0, 0, 1, 2, 497},
        {"tired member heals at minute 10", 10, 650, 500, 0, 0, 11, 652, 497},
        {"tired member heals at minute 30", 10, 650, 500, 20, 0, 11, 652, 497},
        {"tired member heals at minute 50", 10, 650, 500, 40, 0, 11, 652, 497},
        {"tired member does not heal at minute 20", 10, 650, 500, 10, 0, 10, 652, 497},
        {"tired member does not heal at minute 0", 10, 650, 500, 50, 0, 10, 652, 497},
        {"fatigue 499 heals always", 10, 499, 500, 10, 0, 11, 501, 497},
        {"exhausted member never heals", 10, 800, 500, 0, 0, 10, 802, 497},
        {"starving tips fatigue into the tired band", 10, 499, 0, 10, 0, 9, 502, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp sets the minute back to 0, so it has to run before the row's own values are
        // written.
        SetUp();
        SetMember(1, c.hp, c.fatigue, c.satiety);
        game.GameClock[4] = static_cast<std::int16_t>(c.minute_before);
        screen.tit = static_cast<std::int16_t>(c.tit);
        AdvanceTenMinutes();
        EXPECT_EQ(game.CombatantHP[1], c.want_hp);
        EXPECT_EQ(game.CombatantFatigue[1], c.want_fatigue);
        EXPECT_EQ(game.CombatantHunger[1], c.want_satiety);
    }
}

TEST_F(TimeStepTest, EveryMemberOfThePartyAndNobodyElseGetsHungry) {
    game.PartySize = 5;
    for (int m = 1; m <= 10; ++m) SetMember(m, 10, 0, 500);
    AdvanceTenMinutes();
    for (int m = 1; m <= 5; ++m) EXPECT_EQ(game.CombatantHunger[m], 497) << "slot " << m;
    for (int m = 6; m <= 10; ++m) EXPECT_EQ(game.CombatantHunger[m], 500) << "slot " << m;
}

// Rows 15 and 26 of the member sheet are added up over the party: 30 + 20 + 29 = 79 falls one
// short, although slot 3 holds 50 more.
TEST_F(TimeStepTest, FameFlagNeedsEightyPointsFromPartyMembers) {
    game.PartySize = 2;
    SetMember(1, 10, 0, 500);
    SetMember(2, 10, 0, 500);
    SetMember(3, 10, 0, 500);
    game.MemberSheet[15][1] = 30;
    game.MemberSheet[26][1] = 20;
    game.MemberSheet[15][2] = 29;
    game.MemberSheet[15][3] = 50;  // not in the party
    AdvanceTenMinutes();
    EXPECT_EQ(game.StoryFlag[178], 0);

    game.MemberSheet[26][2] = 1;  // 80
    AdvanceTenMinutes();
    EXPECT_EQ(game.StoryFlag[178], 1);

    game.MemberSheet[15][1] = 0;  // the step never clears the flag
    AdvanceTenMinutes();
    EXPECT_EQ(game.StoryFlag[178], 1);
}

// Poison takes twice its remaining count in hit points, adds that count to fatigue, then drops by
// one. From count 3: 10 - 6 = 4 hit points, fatigue 3, count 2; the next step takes 4 and kills.
TEST_F(TimeStepTest, PoisonKillsAMonsterOfTheBattleOverTwoTurnEnds) {
    screen.tit = 29;
    game.MonsterCount = 1;
    SetMember(1, 18, 0, 500);
    game.CombatantName[2] = SJIS("ゴブリン1");
    game.CombatantHP[2] = 10;
    game.CombatantCond[4][2] = 3;
    game.MonsterAlive[2] = 1;

    AdvanceTenMinutes();
    EXPECT_EQ(game.CombatantHP[2], 4);
    EXPECT_EQ(game.CombatantCond[4][2], 2);
    EXPECT_EQ(game.CombatantFatigue[2], 3);
    EXPECT_EQ(game.CheckValue, 6);
    EXPECT_EQ(Cp932ToUtf8(screen.LogLine[0]), "ゴブリン1は毒により6のダメージ！");
    EXPECT_EQ(screen.LogTag[0], 2);
    EXPECT_EQ(game.KillCount, 0);

    AdvanceTenMinutes();
    EXPECT_EQ(game.CombatantHP[2], 0);
    EXPECT_EQ(Cp932ToUtf8(screen.LogLine[1]), "ゴブリン1は毒により4のダメージ！ゴブリン1は息絶えた！");
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(game.MonsterAlive[2], 0);
    EXPECT_EQ(game.CombatantCond[4][2], 1);

    AdvanceTenMinutes();  // a dead slot is left alone
    EXPECT_EQ(game.CombatantHP[2], 0);
    EXPECT_EQ(game.CombatantCond[4][2], 1);
    // A tag of 0 here means that no third line was logged; CheckValue likewise still holds the 4
    // of the last damage.
    EXPECT_EQ(screen.LogTag[2], 0);
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(game.CheckValue, 4);
}

TEST_F(TimeStepTest, RestedMemberHealsBeforeThePoisonStrikes) {
    SetMember(1, 10, 0, 500);
    game.CombatantCond[4][1] = 1;
    AdvanceTenMinutes();
    EXPECT_EQ(game.CombatantHP[1], 9);  // + 1, then - 2
    // The usual 2 points plus 1 from the poison count.
    EXPECT_EQ(game.CombatantFatigue[1], 3);
    EXPECT_EQ(game.CombatantCond[4][1], 0);
    EXPECT_EQ(screen.LogTag[0], 1);
}

TEST_F(TimeStepTest, OnlyAMonsterOfTheBattleCountsAsAKill) {
    // Party of one, one monster in slot 2; a stale monster in slot 4 and a
    // parked companion in slot 10 die of poison too.
    SetMember(1, 18, 0, 500);
    // With a party of one and one monster, only slot 2 belongs to the battle, so the other two
    // keep their MonsterAlive mark.
    game.MonsterCount = 1;
    for (int s : {2, 4, 10}) {
        game.CombatantName[s] = "s" + std::to_string(s);
        // Count 1 does 2 damage, exactly enough to bring each of these slots to 0.
        game.CombatantHP[s] = 2;
        game.CombatantCond[4][s] = 1;
        game.MonsterAlive[s] = 1;
    }
    AdvanceTenMinutes();
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(game.MonsterAlive[2], 0);
    EXPECT_EQ(game.MonsterAlive[4], 1);
    EXPECT_EQ(game.MonsterAlive[10], 1);
    // Slot 10's line is a system line, kept whatever the debug mode.
    EXPECT_EQ(screen.LogTag[0], 2);
    EXPECT_EQ(screen.LogTag[1], 4);
    // Slots 2 and 4 are tagged with their own number, but slot 10 gets 11.
    EXPECT_EQ(screen.LogTag[2], 11);
    EXPECT_EQ(screen.LogLine[2], std::string("s10") + SJIS("は毒により2のダメージ！") + "s10" + SJIS("は息絶えた！"));
}

TEST_F(TimeStepTest, ConditionsCountDownExceptStone) {
    SetMember(1, 18, 0, 500);
    for (int c = 0; c <= 10; ++c) game.CombatantCond[c][1] = 2;
    // Index 4 is poison, which would cost hit points and write a log line, so it is taken out of
    // the count-down check.
    game.CombatantCond[4][1] = 0;
    AdvanceTenMinutes();
    EXPECT_EQ(game.CombatantCond[0][1], 2);
    EXPECT_EQ(game.CombatantCond[3][1], 2);
    for (int c : {1, 2, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(game.CombatantCond[c][1], 1) << "condition " << c;
    EXPECT_EQ(screen.LogTag[0], 0);  // no poison, no line
}

// The fraction drawn after the step shows how many the step used up. One is drawn even with
// drifting off (seed 19 leaves 0.72448 next); a drift takes a second for its direction, even where
// the weather is already at its limit of 1 or 6 and stays there.
TEST_F(TimeStepTest, WeatherDriftDrawsFromTheSharedGenerator) {
    // Fractions of the game's generator, worked out by hand from its formula:
    // seed 19: 0.11416, 0.72448, 0.39698 (drift, stormier)
    // seed 2:  0.17836, 0.26446, 0.53515 (drift, clearer)
    // seed 1:  0.53204, 0.29195, 0.23977 (no drift)
    struct Case {
        std::uint32_t seed;
        int drifts, before, after;
        double next_fraction;
    };
    const Case cases[] = {
        {19, 1, 3, 4, 0.39698}, {19, 1, 6, 6, 0.39698}, {2, 1, 3, 2, 0.53515}, {2, 1, 1, 1, 0.53515},
        {1, 1, 3, 3, 0.29195},  {19, 0, 3, 3, 0.72448}, {2, 0, 1, 1, 0.26446},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " drifts " << c.drifts << " weather " << c.before);
        SetUp();
        game.WeatherDrifts = static_cast<std::int16_t>(c.drifts);
        game.WeatherNow = static_cast<std::int16_t>(c.before);
        // Has to follow SetUp, which seeds the generator with 1.
        SetRandomSeed(c.seed);
        AdvanceTenMinutes();
        EXPECT_EQ(game.WeatherNow, c.after);
        EXPECT_DOUBLE_EQ(GenerateRandomFraction(), c.next_fraction);
    }
}

}  // namespace
