// Deadlines and the time of day, and the theatre's doors and the places'
// music: the tournament's appointment met, missed and across the new year,
// the windows of the hour and the day, the steps on the map.
#include <vector>

#include "body_fixture.h"

namespace {

using body_fixture::BodyTest;

// Each test puts flags, the clock and sometimes a deadline into the shared game state, runs one
// paragraph's body with Run, and reads the outcome from game.pr: the body's own key when it lets
// the page stand, another number when it redirects. Flags, the map position and the music are
// checked for side effects. The tests that loop over cases call SetUp before each one, so that
// flags set by one case do not decide the next; the others carry state from step to step on
// purpose.
class DeadlineTest : public BodyTest {
protected:
    static void Clock(int month, int day, int hour, int minute = 0) {
        game.GameClock[kClockMonth] = static_cast<std::int16_t>(month);
        game.GameClock[kClockDay] = static_cast<std::int16_t>(day);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(hour);
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(minute);
    }
};

TEST_F(DeadlineTest, TheNoticeFixesTheDayTwoDaysAhead) {
    struct Case {
        int month, day, dueMonth, dueDay;
    };
    // The months differ in length: October and December have 31 days, so 10/30 gives 32 - 31 = 1
    // November, while November and February have 30, so 2/30 gives 32 - 30 = 2 March.
    const Case cases[] = {{10, 30, 11, 1}, {11, 29, 12, 1}, {2, 30, 3, 2}, {12, 31, 1, 2}, {4, 10, 4, 12}};
    for (const Case& c : cases) {
        SetUp();
        Flags({{17, 1}});
        Clock(c.month, c.day, 9, 30);
        Run(17);
        EXPECT_EQ(game.pr, 68);
        EXPECT_EQ(game.StoryFlag[18], 1);
        EXPECT_EQ(game.Deadline[kClockMonth], c.dueMonth) << c.month << "/" << c.day;
        EXPECT_EQ(game.Deadline[kClockDay], c.dueDay) << c.month << "/" << c.day;
        EXPECT_EQ(game.Deadline[kClockHour], 14);
        EXPECT_EQ(game.Deadline[kClockMinute], 0);
        Clock(c.month, c.day, 18);
        Run(17);  // read again: the day stays
        EXPECT_EQ(game.Deadline[kClockDay], c.dueDay);
    }
    // Flag 23 overrides flag 17: the page stays at 17 and no appointment is made.
    SetUp();
    Flags({{17, 1}, {23, 1}});
    Run(17);
    EXPECT_EQ(game.pr, 17);
    EXPECT_EQ(game.StoryFlag[18], 0);
}

// On the day itself a registered party is let in from 12:00 up to but not including 18:00, though
// the deadline's hour is 14. Outside those hours, or unregistered, the page stays at 34. Once the
// day is past the result is 256, registered or not.
TEST_F(DeadlineTest, TheSquareKeepsOrMissesTheAppointment) {
    struct Case {
        int month, day, hour, minute;
        bool registered;
        int shown;
    };
    // The deadline is 1 November.
    const Case cases[] = {
        {11, 1, 11, 50, true, 34},
        {11, 1, 12, 0, true, 69},
        {11, 1, 17, 50, true, 69},
        {11, 1, 18, 0, true, 34},
        {10, 31, 14, 0, true, 34},
        {11, 2, 9, 0, true, 256},
        {11, 2, 9, 0, false, 256},
        {11, 1, 14, 0, false, 34},
        // Another month's first day is not the day of the tournament.
        {12, 1, 14, 0, true, 256},
    };
    for (const Case& c : cases) {
        SetUp();
        Flags({{18, 1}, {24, c.registered ? 1 : 0}});
        game.Deadline[kClockMonth] = 11;
        game.Deadline[kClockDay] = 1;
        game.Deadline[kClockHour] = 14;
        Clock(c.month, c.day, c.hour, c.minute);
        Run(34);
        EXPECT_EQ(game.pr, c.shown) << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
        // Only a missed appointment clears flags 18 and 24; coming too early or too late on the
        // day leaves both for another try.
        const bool missed = c.shown == 256;
        EXPECT_EQ(game.StoryFlag[18], missed ? 0 : 1);
        EXPECT_EQ(game.StoryFlag[24], missed ? 0 : (c.registered ? 1 : 0));
    }
}

// The steps build on each other without a reset. 30 December plus two days is 32 - 31 = 1 January,
// so the due month is numerically below the current one, and a plain comparison of months would
// call 31 December late.
TEST_F(DeadlineTest, AnAppointmentAcrossTheNewYear) {
    Flags({{17, 1}});
    Clock(12, 30, 10);
    Run(17);
    ASSERT_EQ(game.Deadline[kClockMonth], 1);
    ASSERT_EQ(game.Deadline[kClockDay], 1);
    // Flags has to add to what is set: flag 18, left by Run(17), is still expected to be 1 below.
    Flags({{24, 1}});
    Clock(12, 31, 14);
    Run(34);
    EXPECT_EQ(game.pr, 34) << "the day before is not past the day";
    EXPECT_EQ(game.StoryFlag[18], 1);
    Clock(1, 1, 13);
    Run(34);
    EXPECT_EQ(game.pr, 69);
    Clock(1, 2, 9);
    Run(34);
    EXPECT_EQ(game.pr, 256);
    EXPECT_EQ(game.StoryFlag[24], 0);
}

TEST_F(DeadlineTest, TheGraveyardByTheHour) {
    struct Case {
        int hour;
        std::vector<std::pair<int, int>> flags;
        int size;
        int shown;
        int flag47;
    };
    // Flag 46 at 3 opens a window that wraps past midnight, from 18 to 4 inclusive, and sets flag
    // 47. In the first row flag 8 then redirects to 49 over 124, yet flag 47 stays set. With flag
    // 9 the party's size picks the page, and flag 17 cancels that.
    const std::vector<Case> cases = {
        {19, {{46, 3}, {8, 1}}, 1, 49, 1},  // both steps: the later redirect wins
        {18, {{46, 3}}, 1, 124, 1},        {4, {{46, 3}}, 1, 124, 1}, {5, {{46, 3}}, 1, 22, 0},
        {17, {{8, 1}}, 1, 22, 0},          {18, {{8, 1}}, 1, 49, 0},  {3, {{8, 1}}, 1, 22, 0},
        {12, {{9, 1}}, 1, 64, 0},          {12, {{9, 1}}, 2, 296, 0}, {12, {{9, 1}}, 3, 22, 0},
        {12, {{9, 1}, {17, 1}}, 1, 22, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const auto& [flag, value] : c.flags) game.StoryFlag[flag] = static_cast<std::int16_t>(value);
        game.PartySize = static_cast<std::int16_t>(c.size);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        Run(22);
        EXPECT_EQ(game.pr, c.shown) << "hour " << c.hour;
        EXPECT_EQ(game.StoryFlag[47], c.flag47) << "hour " << c.hour;
    }
}

TEST_F(DeadlineTest, TheTheatresPlayByTheDay) {
    struct Case {
        int day, hour, ticket, shown, play;
    };
    // Day 12 gives the first play, days 31 and 1 the second. Hour 17 is already open and 16 is
    // not; without flag 93 the page stays and flag 82 remains 0.
    const Case cases[] = {
        {12, 17, 1, 900, 1}, {31, 20, 1, 945, 2}, {1, 23, 1, 945, 2}, {12, 16, 1, 67, 0}, {12, 20, 0, 67, 0}};
    for (const Case& c : cases) {
        SetUp();
        Flags({{93, c.ticket}});
        game.GameClock[kClockDay] = static_cast<std::int16_t>(c.day);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        Run(67);
        EXPECT_EQ(game.pr, c.shown) << c.day << " " << c.hour;
        EXPECT_EQ(game.StoryFlag[82], c.play);
    }
}

TEST_F(DeadlineTest, NightParagraphs) {
    struct Member {
        int key, target, lastMorningHour;
    };
    for (const Member& m : {Member{1300, 1302, 5}, Member{1301, 1303, 5}, Member{1650, 1651, 4}}) {
        for (int hour = 0; hour < 24; ++hour) {
            SetUp();
            game.GameClock[kClockHour] = static_cast<std::int16_t>(hour);
            Run(m.key);
            // Night wraps past midnight, hence the "or". Going through all 24 hours checks both
            // edges: at 5 the first two keys still redirect, while 1650 has stopped after 4.
            const bool night = hour <= m.lastMorningHour || hour >= 20;
            EXPECT_EQ(game.pr, night ? m.target : m.key) << m.key << " at " << hour;
        }
    }
}

TEST_F(DeadlineTest, TheatreDoorsStepOnTheMap) {
    // dx and dy are the expected move from the starting square, and after lists flags to check
    // once the body has run.
    struct Case {
        int key;
        std::vector<std::pair<int, int>> flags;
        int shown, dx, dy;
        std::vector<std::pair<int, int>> after;
    };
    // A step and a redirect are independent: 909 steps without redirecting when flag 82 is 1, and
    // redirects without stepping when it is 2. Body 911 sets flag 101, which stops it from acting
    // again. For 934, flag 82 or 118 outweighs flag 102.
    const std::vector<Case> cases = {
        {909, {{82, 2}}, 996, 0, 0, {}},           {909, {{82, 1}}, 909, 1, 0, {}},
        {911, {}, 964, 1, 0, {{101, 1}}},          {911, {{101, 1}}, 911, 0, 0, {}},
        {916, {{84, 1}}, 949, 0, 1, {}},           {916, {}, 916, 0, 0, {}},
        {918, {{82, 1}}, 963, 0, 1, {{118, 0}}},   {918, {{82, 2}}, 918, 0, 0, {{118, 1}}},
        {934, {{102, 1}}, 934, 0, 1, {}},          {934, {}, 971, 0, 0, {}},
        {934, {{102, 1}, {82, 1}}, 971, 0, 0, {}}, {934, {{102, 1}, {118, 1}}, 971, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const auto& [flag, value] : c.flags) game.StoryFlag[flag] = static_cast<std::int16_t>(value);
        // The previous square starts at 24, different from the current 25, so finding 25 there
        // afterwards proves that the step saved the square it left.
        game.MapPosX = 25;
        game.MapPosY = 20;
        game.MapPrevX = 24;
        game.MapPrevY = 20;
        Run(c.key);
        EXPECT_EQ(game.pr, c.shown) << c.key;
        EXPECT_EQ(game.MapPosX, 25 + c.dx) << c.key;
        EXPECT_EQ(game.MapPosY, 20 + c.dy) << c.key;
        if (c.dx != 0 || c.dy != 0) {
            EXPECT_EQ(game.MapPrevX, 25);
            EXPECT_EQ(game.MapPrevY, 20);
        }
        for (const auto& [flag, value] : c.after) EXPECT_EQ(game.StoryFlag[flag], value) << c.key;
    }
}

TEST_F(DeadlineTest, PlacesRecordTheirTrack) {
    Run(1);
    EXPECT_EQ(screen.MusicNumber, 1);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/castle.mp3");
    Run(100);
    EXPECT_EQ(screen.MusicNumber, 2);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/well.mp3");
    EXPECT_EQ(game.pr, 100);
    // The number is put back to 1 so that the 2 expected below must come from this run, which
    // shows that the track is recorded even when flag 104 redirects the page to 278.
    screen.MusicNumber = 1;
    Flags({{104, 1}});
    Run(100);
    EXPECT_EQ(screen.MusicNumber, 2);
    EXPECT_EQ(game.pr, 278);
}

}  // namespace
