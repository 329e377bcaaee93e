/*
 * Checks the carries of the game clock and of an appointment's deadline, and the date comparison
 * that tells whether the appointment was missed. Most tests store a raw date with Store, which may
 * be out of range, normalize it, and read the four fields back through ExpectClock. Both clocks
 * live in the global game state, so a test resets that state, or stores every field it reads,
 * before it relies on them. The clock's hour carry also wears down the battle modifiers, while the
 * deadline's must not. The last test plays the whole path over the turn of the year in ten-minute
 * steps.
 */
#include "story/world_clock.h"

#include <gtest/gtest.h>

#include "common/state.h"
#include "story/world_time_step.h"
#include "world_support.h"

namespace {

using world_test::WorldTest;

// Filled by position in the tables below: {12, 31, 14, 0} is December 31, 14:00.
struct Date {
    int month, day, hour, minute;
};

// Writes the fields as given, without normalizing, so a case can hold day 32 or minute 130 and
// leave the carry to the call under test.
void Store(ClockValue& clock, const Date& d) {
    clock[kClockMonth] = static_cast<std::int16_t>(d.month);
    clock[kClockDay] = static_cast<std::int16_t>(d.day);
    clock[kClockHour] = static_cast<std::int16_t>(d.hour);
    clock[kClockMinute] = static_cast<std::int16_t>(d.minute);
}

void ExpectClock(const ClockValue& clock, const Date& d) {
    EXPECT_EQ(clock[kClockMonth], d.month);
    EXPECT_EQ(clock[kClockDay], d.day);
    EXPECT_EQ(clock[kClockHour], d.hour);
    EXPECT_EQ(clock[kClockMinute], d.minute);
}

// Entry 0 only pads the table so that months index it from 1.
TEST(WorldClockTest, MonthLengthsFollowTheGameCalendar) {
    const int lengths[13] = {0, 31, 30, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthLength(m), lengths[m]) << "month " << m;
}

TEST(WorldClockTest, TenMinutesCarryIntoHourDayMonthAndYear) {
    struct Case {
        Date before, after;
    };
    const Case cases[] = {
        {{10, 25, 14, 0}, {10, 25, 14, 10}}, {{10, 25, 14, 50}, {10, 25, 15, 0}}, {{12, 31, 23, 50}, {1, 1, 0, 0}},
        {{2, 29, 23, 50}, {2, 30, 0, 0}},  // February has 30 days
        {{2, 30, 23, 50}, {3, 1, 0, 0}},     {{4, 30, 23, 50}, {5, 1, 0, 0}},     {{5, 31, 23, 50}, {6, 1, 0, 0}},
        {{7, 31, 23, 50}, {8, 1, 0, 0}},     {{8, 30, 23, 50}, {8, 31, 0, 0}},
    };
    for (const Case& c : cases) {
        ResetGameState();
        Store(game.GameClock, c.before);
        // The test adds the minutes itself; NormalizeClock only carries. From 2/30 23:50 the
        // minute reaches 60, the hour 24 and the day 31, and one call must settle all three into
        // 3/1 0:00.
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(game.GameClock[kClockMinute] + 10);
        NormalizeClock();
        SCOPED_TRACE(testing::Message() << c.before.month << "/" << c.before.day << " " << c.before.hour << ":"
                                        << c.before.minute);
        ExpectClock(game.GameClock, c.after);
    }
}

// One call takes at most one hour out of the minutes: 7:130 becomes 8:70, not 9:10. Code that adds
// more than an hour at once cannot count on a single call.
TEST(WorldClockTest, EachFieldCarriesOnceAndValidValuesStay) {
    ResetGameState();
    Store(game.GameClock, {3, 12, 7, 130});
    NormalizeClock();
    ExpectClock(game.GameClock, {3, 12, 8, 70});

    Store(game.GameClock, {11, 30, 23, 50});
    NormalizeClock();
    ExpectClock(game.GameClock, {11, 30, 23, 50});
    Store(game.Deadline, {12, 31, 14, 0});
    NormalizeDeadline();
    ExpectClock(game.Deadline, {12, 31, 14, 0});
}

TEST(WorldClockTest, HourCarryWearsBattleModifiersTowardZero) {
    ResetGameState();
    game.BattleMod[2][1] = 5;   // strength +5 on the hero
    game.BattleMod[4][3] = -3;  // defence -3 on a companion
    game.BattleMod[3][10] = 1;  // the parking slot takes part
    game.BattleMod[5][1] = 4;   // other fields are left alone
    game.BattleMod[2][0] = 2;   // slot 0 holds nobody
    Store(game.GameClock, {10, 25, 14, 0});

    // The inn's new morning (day + 1, hour 10) carries no minute: nothing wears off.
    game.GameClock[kClockDay] = 26;
    game.GameClock[kClockHour] = 10;
    NormalizeClock();
    EXPECT_EQ(game.BattleMod[2][1], 5);

    int hour_carries = 0;
    while (hour_carries < 5) {
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(game.GameClock[kClockMinute] + 10);
        // Read after the minutes are added but before the carry, so a difference afterwards can
        // only come from NormalizeClock.
        const int hour = game.GameClock[kClockHour];
        NormalizeClock();
        if (game.GameClock[kClockHour] != hour) ++hour_carries;
        // Holds for all six ten-minute steps until the fourth carry, so it also shows that nothing
        // wears off between carries: 5 - 3 = 2, and -3 has come up to 0.
        if (hour_carries == 3) {
            EXPECT_EQ(game.BattleMod[4][3], 0);
            EXPECT_EQ(game.BattleMod[2][1], 2);
        }
    }
    EXPECT_EQ(game.BattleMod[2][1], 0);
    // Two carries after reaching 0 it is still 0: the wear does not overshoot into the other sign.
    EXPECT_EQ(game.BattleMod[4][3], 0);
    EXPECT_EQ(game.BattleMod[3][10], 0);
    EXPECT_EQ(game.BattleMod[5][1], 4);
    EXPECT_EQ(game.BattleMod[2][0], 2);
}

TEST(WorldClockTest, DeadlineCarriesWithoutTouchingTheModifiers) {
    ResetGameState();
    game.BattleMod[2][1] = 3;
    Store(game.Deadline, {4, 32, 14, 0});  // set on 4/30 for two days later
    NormalizeDeadline();
    ExpectClock(game.Deadline, {5, 2, 14, 0});

    // Minute, day and month carry together: 15:60 gives 16:00, and day 32 of December gives 1/1.
    Store(game.Deadline, {12, 32, 15, 60});
    NormalizeDeadline();
    ExpectClock(game.Deadline, {1, 1, 16, 0});
    EXPECT_EQ(game.BattleMod[2][1], 3);
}

// Only month and day decide, and the year is a ring: 12/1 lies 31 days before 1/1 and counts as
// earlier, while 11/30, one day further back, counts as later.
TEST(WorldClockTest, DateComparisonRunsRoundTheTurnOfTheYear) {
    struct Case {
        Date a, b;
        bool later;
    };
    const Case cases[] = {
        {{10, 28, 0, 0}, {10, 27, 14, 0}, true},
        {{10, 27, 23, 50}, {10, 27, 14, 0}, false},  // the same day is not later
        {{10, 26, 0, 0}, {10, 27, 14, 0}, false},
        {{11, 1, 0, 0}, {10, 31, 14, 0}, true},
        {{12, 31, 0, 0}, {1, 1, 14, 0}, false},  // the appointment set on 12/30 is still ahead
        {{1, 1, 0, 0}, {1, 1, 14, 0}, false},
        {{1, 2, 0, 0}, {1, 1, 14, 0}, true},  // and is missed the day after
        {{1, 3, 0, 0}, {12, 30, 14, 0}, true},
        {{6, 1, 0, 0}, {1, 1, 0, 0}, true},
        {{8, 1, 0, 0}, {1, 1, 0, 0}, true},    // an appointment ignored for months is missed
        {{12, 1, 0, 0}, {1, 1, 0, 0}, false},  // up to 31 days before counts as before
        {{11, 30, 0, 0}, {1, 1, 0, 0}, true},  // further back it was last year's
    };
    for (const Case& c : cases) {
        ClockValue a{"a"}, b{"b"};
        Store(a, c.a);
        Store(b, c.b);
        EXPECT_EQ(DateIsLater(a, b), c.later) << c.a.month << "/" << c.a.day << " vs " << c.b.month << "/" << c.b.day;
    }
}

TEST_F(WorldTest, DeadlineSetOnDecember30IsNotMissedOnDecember31) {
    SetClock(12, 30, 9, 0);
    game.Deadline[kClockMonth] = game.GameClock[kClockMonth];
    game.Deadline[kClockDay] = static_cast<std::int16_t>(game.GameClock[kClockDay] + 2);
    game.Deadline[kClockHour] = 14;
    game.Deadline[kClockMinute] = 0;
    NormalizeDeadline();
    EXPECT_EQ(game.Deadline[kClockMonth], 1);
    EXPECT_EQ(game.Deadline[kClockDay], 1);
    EXPECT_EQ(DateOrdinal(game.Deadline), 32);

    // Six steps an hour for 24 hours make one day, so each loop stops at 9:00 again, on 12/31, 1/1
    // and 1/2 in turn.
    for (int step = 0; step < 6 * 24; ++step) AdvanceTenMinutes();  // a day later: 12/31
    EXPECT_EQ(game.GameClock[kClockDay], 31);
    EXPECT_FALSE(DateIsLater(game.GameClock, game.Deadline));
    EXPECT_FALSE(SameDate(game.GameClock, game.Deadline));
    for (int step = 0; step < 6 * 24; ++step) AdvanceTenMinutes();  // the appointed day
    EXPECT_TRUE(SameDate(game.GameClock, game.Deadline));
    EXPECT_FALSE(DateIsLater(game.GameClock, game.Deadline));
    for (int step = 0; step < 6 * 24; ++step) AdvanceTenMinutes();
    EXPECT_TRUE(DateIsLater(game.GameClock, game.Deadline));
}

}  // namespace
