// The event script: the guard, the first-match selection, the game's table
// and the primitives that have a rule of their own.
#include <cmath>
#include <set>

#include "paragraph_fixture.h"
#include "party/items.h"
#include "story/event_script.h"
#include "story/world_route_map.h"

namespace {

using namespace story_fixture;

// Event bodies are plain functions here and cannot hold state of their own, so they count their
// runs in these globals.
int firstRuns = 0;
int secondRuns = 0;
void CountFirst(const EventBody&, platform::Surface&) { ++firstRuns; }
void CountSecond(const EventBody&, platform::Surface&) { ++secondRuns; }

class EventScriptTest : public ParagraphTest {
protected:
    // The counters are cleared together with the game, so a test can call SetUp again for each
    // case of a table and expect counts from zero.
    void SetUp() override {
        ParagraphTest::SetUp();
        firstRuns = secondRuns = 0;
    }
};

// The guard sends the party to 951 when the area is 33 or 34, the hour is below 17 and flag 102 is
// 0. The cases sit on the edges: hours 16 and 17, and the neighbouring areas 32 and 35.
TEST_F(EventScriptTest, GuardClosesAreas33And34InTheDaytimeUntilFlag102) {
    struct Case {
        int area;
        int hour;
        int flag102;
        int shown;
    };
    const Case cases[] = {
        {33, 16, 0, 951}, {34, 0, 0, 951},  {33, 17, 0, 905}, {34, 23, 0, 905},
        {33, 12, 1, 905}, {32, 12, 0, 905}, {35, 12, 0, 905},
    };
    for (const Case& c : cases) {
        SetUp();
        BuildStory({{0, {"序"}}, {905, {"館"}, 1, c.area}, {951, {"門"}, 1, 11}});
        static const EventBody bodies[] = {{905, &CountFirst}};
        UseEventBodies(bodies);
        game.pr = 905;
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.StoryFlag[102] = static_cast<std::int16_t>(c.flag102);
        RunParagraphEvent(dc);
        EXPECT_EQ(game.pr, c.shown) << c.area << " " << c.hour << " " << c.flag102;
        // A closed guard must also keep the body of 905 from running, so the count is 0 whenever
        // the party ends at 951, which has no body in this table.
        EXPECT_EQ(firstRuns, c.shown == 905 ? 1 : 0);
    }
}

TEST_F(EventScriptTest, SelectionRunsTheFirstEqualKeyAndNothingWithoutAKey) {
    BuildStory({{0, {"序"}}, {10, {"十"}}, {11, {"十一"}}});
    // Both entries have key 10, so the order in the table decides which one runs. Paragraph 11 has
    // no entry: the total stays at 1 and the paragraph does not change.
    static const EventBody bodies[] = {{10, &CountFirst}, {10, &CountSecond}};
    UseEventBodies(bodies);
    game.pr = 10;
    RunParagraphEvent(dc);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    game.pr = 11;
    RunParagraphEvent(dc);
    EXPECT_EQ(firstRuns + secondRuns, 1);
    EXPECT_EQ(game.pr, 11);
}

TEST_F(EventScriptTest, DateTestsAgainstTheDeadline) {
    struct Case {
        int month, day;
        int dlMonth, dlDay;
        // A deadline on the same date has not passed yet. The parity looks at the day alone, so
        // 5/12 is even and 12/31 is odd. Around the new year the plain month x 31 + day comparison
        // is not enough: 12/31 gives 403 against 32 for 1/1, yet that deadline is still ahead.
        bool sameDate, passed, even;
    };
    const Case cases[] = {
        {4, 12, 4, 12, true, false, true},
        {5, 12, 4, 12, false, true, true},
        {4, 13, 4, 12, false, true, false},
        {3, 31, 4, 1, false, false, false},
        // month x 31 + day: 4/1 (125) is past 3/31 (124).
        {4, 1, 3, 31, false, true, false},
        // A deadline carried into the new year is still ahead on the last
        // days of the old one, and past once its day has gone by.
        {12, 31, 1, 1, false, false, false},
        {1, 2, 1, 1, false, true, true},
        {1, 3, 12, 30, false, true, false},
    };
    for (const Case& c : cases) {
        game.GameClock[kClockMonth] = static_cast<std::int16_t>(c.month);
        game.GameClock[kClockDay] = static_cast<std::int16_t>(c.day);
        game.Deadline[kClockMonth] = static_cast<std::int16_t>(c.dlMonth);
        game.Deadline[kClockDay] = static_cast<std::int16_t>(c.dlDay);
        EXPECT_EQ(DateIsDeadlineDate(), c.sameDate) << c.month << "/" << c.day;
        EXPECT_EQ(DatePassedDeadline(), c.passed) << c.month << "/" << c.day;
        EXPECT_EQ(DayIsEven(), c.even) << c.month << "/" << c.day;
    }
}

TEST_F(EventScriptTest, DeadlineAndMorningCarryIntoTheNextMonth) {
    game.GameClock[kClockMonth] = 4;
    game.GameClock[kClockDay] = 29;
    game.GameClock[kClockHour] = 21;
    game.GameClock[kClockMinute] = 30;
    // The argument is the hour of the deadline. The date moves on from 4/29 to 5/1, and the
    // minutes become 0 instead of keeping the clock's 30.
    SetDeadline(15);
    EXPECT_EQ(game.Deadline[kClockMonth], 5);
    EXPECT_EQ(game.Deadline[kClockDay], 1);
    EXPECT_EQ(game.Deadline[kClockHour], 15);
    EXPECT_EQ(game.Deadline[kClockMinute], 0);

    game.GameClock[kClockMonth] = 12;
    game.GameClock[kClockDay] = 31;
    // The clock still reads 21:30 from above, so both the hour and the minute have to be
    // overwritten, and the last day of December has to wrap to month 1.
    SetClockToNextMorning();
    EXPECT_EQ(game.GameClock[kClockMonth], 1);
    EXPECT_EQ(game.GameClock[kClockDay], 1);
    EXPECT_EQ(game.GameClock[kClockHour], 10);
    EXPECT_EQ(game.GameClock[kClockMinute], 0);
}

TEST_F(EventScriptTest, FlagsStepAndScriptedBattlesArm) {
    SetFlag(96, 5);
    StepFlag(96);
    EXPECT_EQ(game.StoryFlag[96], 6);
    ArmScriptedBattle(12, 3);
    EXPECT_EQ(game.EncounterType, 12);
    EXPECT_EQ(game.MonsterCount, 3);
    EXPECT_EQ(game.boss, 1);
    EXPECT_EQ(game.WorkArg, 1);
    std::set<int> seen;
    // The fixture sets a fixed seed before the test, and 200 draws make it practically certain
    // that each of three values turns up. Comparing whole sets also rules out a 0 or a 4.
    for (int i = 0; i < 200; ++i) seen.insert(DrawMonsterCount());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(EventScriptTest, RandomValueIsTruncatedTowardZero) {
    SetRandomSeed(99);
    const double f = GenerateRandomFraction();
    // Setting the same seed again makes the draw use the fraction already held in f. The base is
    // negative because truncation and rounding down differ there: with f = 0.5 the sum is -3.5,
    // which gives -3, not -4.
    SetRandomSeed(99);
    EXPECT_EQ(DrawRandomValue(-5, 3), static_cast<int>(std::trunc(-5 + 3 * f)));
}

TEST_F(EventScriptTest, PartyLoopChangesMembersUpToPartySizeOnly) {
    // Three slots are filled but the party has two members, so slot 3 shows whether a loop runs
    // too far.
    game.PartySize = 2;
    for (int s = 1; s <= 3; ++s) {
        game.CombatantHP[s] = 10;
        game.MemberSheet[26][s] = 1;
    }
    game.CombatantHP[2] = 0;  // a member who is down is harmed like the others
    // Adding has no lower limit, so the member at 0 goes to -2; DamageParty, tested below, stops
    // at 0 instead.
    AddToParty(PartyValue::HitPoints, -2);
    AddToParty(PartyValue::AdventurePoints, 5);
    EXPECT_EQ(game.CombatantHP[1], 8);
    EXPECT_EQ(game.CombatantHP[2], -2);
    EXPECT_EQ(game.CombatantHP[3], 10);
    EXPECT_EQ(game.MemberSheet[26][2], 6);
    EXPECT_EQ(game.MemberSheet[26][3], 1);
    SetForParty(PartyValue::Fatigue, 0);
    CompanionLeaves(1, 2);
    EXPECT_EQ(game.PartySize, 1);
    // The slot held -2 before the companion left, so the 0 shows that leaving clears it.
    EXPECT_EQ(game.CombatantHP[2], 0);
}

TEST_F(EventScriptTest, DamageNeverLeavesHitPointsBelowZero) {
    game.PartySize = 3;
    // Slots count from 1, so the first 0 is a filler. A damage of 12 turns 30 into 18, while 5
    // would fall to -7 and is held at 0.
    const int before[] = {0, 30, 5, 0, 17};
    for (int s = 1; s <= 4; ++s) game.CombatantHP[s] = static_cast<std::int16_t>(before[s]);
    DamageParty(12);
    EXPECT_EQ(game.CombatantHP[1], 18);
    EXPECT_EQ(game.CombatantHP[2], 0);
    EXPECT_EQ(game.CombatantHP[3], 0);
    EXPECT_EQ(game.CombatantHP[4], 17);  // beyond the party
}

TEST_F(EventScriptTest, MapStepKeepsThePreviousCell) {
    game.MapPosX = 25;
    game.MapPosY = 20;
    // The arguments are the steps in x and y. The old cell has to be saved before the step is
    // added, otherwise the previous position would equal the new one.
    MovePartyOnMap(0, 1);
    EXPECT_EQ(game.MapPrevX, 25);
    EXPECT_EQ(game.MapPrevY, 20);
    EXPECT_EQ(game.MapPosX, 25);
    EXPECT_EQ(game.MapPosY, 21);
}

TEST_F(EventScriptTest, PriceRiseTruncatesAndNeverWraps) {
    content.ShopStock[3][2][5] = 19;
    RaiseShopPrice(5, 2);
    EXPECT_EQ(content.ShopStock[3][2][5], 20);
    // A rise from 32000 would go past 32767, the largest signed 16-bit value, so the price stops
    // there instead of turning negative.
    content.ShopStock[3][2][5] = 32000;
    RaiseShopPrice(5, 2);
    EXPECT_EQ(content.ShopStock[3][2][5], 32767);
}

TEST_F(EventScriptTest, EventTextLineIsDrawnShadowedBelowTheStatusLine) {
    game.LineBuffer = Utf8ToCp932("扉が開いた。");
    DrawEventTextLine(dc);
    ASSERT_EQ(recording.texts.size(), 2u);
    // The shadow is recorded first, one pixel right and down, so that the white text drawn
    // afterwards lies on top of it.
    EXPECT_EQ(recording.texts[0].color, platform::Rgb(105, 55, 180));
    EXPECT_EQ(recording.texts[0].x, 1);
    EXPECT_EQ(recording.texts[0].y, 81);
    EXPECT_TRUE(DrewTextAt(recording, 0, 80, "扉が開いた。"));
}

TEST_F(EventScriptTest, OpeningParagraphRecordsTheCastleTrack) {
    BuildStory({{0, {"序"}}, {1, {"城"}}});
    // UseEventBodies is not called here, so paragraph 1 runs its entry in the game's own table.
    game.pr = 1;
    RunParagraphEvent(dc);
    EXPECT_EQ(screen.MusicNumber, 1);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/castle.mp3");
}

TEST_F(EventScriptTest, TheWellRecordsItsTrackAndLeadsOnOnceTheSluiceIsOpen) {
    BuildStory({{0, {"序"}}, {1, {"城"}}, {100, {"井戸"}}, {278, {"水門の先"}}});
    struct Case {
        int flag104;
        int paragraph_after;
    };
    for (const Case c : {Case{0, 100}, Case{1, 278}}) {
        // Both cases run on the same game state. The track is put back each time, as the second
        // case would otherwise pass on the values left by the first.
        screen.MusicNumber = 1;
        screen.MusicOpenParams.TrackName = "./music/rest.mp3";
        game.StoryFlag[104] = static_cast<std::int16_t>(c.flag104);
        game.pr = 100;
        RunParagraphEvent(dc);
        EXPECT_EQ(game.pr, c.paragraph_after) << c.flag104;
        EXPECT_EQ(screen.MusicNumber, 2) << c.flag104;
        EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/well.mp3") << c.flag104;
    }
}

TEST_F(EventScriptTest, GivesTakesAndRefundsGoThroughTheItemProtocol) {
    // Item names lie at twice the item number. This name and the member's are needed for the log
    // line checked further down.
    content.ItemText[2 * kGoldCoins] = Utf8ToCp932("金貨");
    game.CombatantName[1] = Utf8ToCp932("勇者");
    screen.InfoTab = 2;
    GiveItem(dc, kGoldCoins, 50);
    EXPECT_TRUE(ItemCallSucceeded());
    EXPECT_EQ(game.Inventory[kInvItem][0][1], kGoldCoins);
    EXPECT_EQ(game.Inventory[kInvCount][0][1], 50);
    EXPECT_EQ(screen.InfoTab, 0);

    // A take that finds no row with enough pieces takes nothing and keeps the item number.
    TakeItem(dc, kGoldCoins, 60);
    // The row holds 50, so a take of 60 is refused as a whole rather than emptying the row.
    EXPECT_FALSE(ItemCallSucceeded());
    EXPECT_EQ(game.WorkValue, 17);
    EXPECT_EQ(game.Inventory[kInvCount][0][1], 50);
    TakeItem(dc, kGoldCoins, 20);
    EXPECT_TRUE(ItemCallSucceeded());
    EXPECT_EQ(game.Inventory[kInvCount][0][1], 30);
    EXPECT_EQ(Cp932ToUtf8(screen.LogLine[0]), "勇者は 金貨 を失った！");

    // The refund is quiet: the log keeps nothing of it.
    RefundGold(dc, 20);
    EXPECT_TRUE(ItemCallSucceeded());
    // The 20 coins join the 30 left in the first row, which brings it back to 50.
    EXPECT_EQ(game.Inventory[kInvCount][0][1], 50);
    EXPECT_EQ(screen.LogTag[0], 0);
}

}  // namespace
