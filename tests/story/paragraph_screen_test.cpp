// The paragraph screen on a small fixture story: the entry with its ten
// minutes, the event run at most twice, the day guard, the message pause, the
// encounter roll, the fixed battle after the last page, and the clicks.
#include "story/paragraph_screen.h"

#include "app/dispatch.h"
#include "paragraph_fixture.h"
#include "tools/play/game_driver.h"
#include "ui/message_log.h"

namespace {

using namespace story_fixture;

int runsOf20 = 0, runsOf21 = 0, runsOf22 = 0, runsOf30 = 0, runsOf905 = 0;
int choiceSeenBy20 = -1;

void Body20(const EventBody&, platform::Surface&) {
    ++runsOf20;
    choiceSeenBy20 = game.ClickedChoice;
    SetFlag(1, 1);
    RedirectTo(21);
}
void Body21(const EventBody&, platform::Surface&) {
    ++runsOf21;
    RedirectTo(22);
}
void Body22(const EventBody&, platform::Surface&) { ++runsOf22; }
// Two redirects in a row: the later one stands.
void Body23(const EventBody&, platform::Surface&) {
    RedirectTo(21);
    RedirectTo(22);
}
void Body30(const EventBody&, platform::Surface&) {
    ++runsOf30;
    RedirectTo(30);
}
// A message: the item routines leave their line as log line 0.
void Body40(const EventBody&, platform::Surface&) {
    ClearMessageLog();
    game.LineBuffer = Utf8ToCp932("勇者は 鍵 を手に入れた。");
    screen.NextLogTag = 11;
    AppendLogLine();
    OpenMessagePause();
}
// A message of two lines: two finds.
void Body41(const EventBody& row, platform::Surface& dc) {
    Body40(row, dc);
    game.LineBuffer = Utf8ToCp932("勇者は 地図 を手に入れた。");
    AppendLogLine();
}
// A message and a fixed battle in the same body.
void Body45(const EventBody& row, platform::Surface& dc) {
    Body40(row, dc);
    ArmScriptedBattle(5, 2);
}
// A fixed battle with no message of its own.
void Body46(const EventBody&, platform::Surface&) { ArmScriptedBattle(5, 2); }
// A fixed battle's start as the battle starts it: the announcement in the log.
void AnnounceBossBattle(platform::Surface&) {
    ++bossBattleStarts;
    ClearMessageLog();
    game.LineBuffer = Utf8ToCp932("番人が襲いかかってきた！");
    screen.NextLogTag = 11;
    AppendLogLine();
}
// A safe pass that leads into the wilds, and a dangerous valley that leads
// out to the meadow: the roll follows the paragraph the redirect shows.
void Body52(const EventBody&, platform::Surface&) { RedirectTo(50); }
void Body53(const EventBody&, platform::Surface&) { RedirectTo(51); }
void Body905(const EventBody&, platform::Surface&) { ++runsOf905; }

const EventBody kFixtureBodies[] = {
    {20, &Body20}, {21, &Body21}, {22, &Body22}, {23, &Body23}, {30, &Body30}, {40, &Body40},
    {41, &Body41}, {45, &Body45}, {46, &Body46}, {52, &Body52}, {53, &Body53}, {905, &Body905},
};

class ParagraphScreenTest : public ParagraphTest {
protected:
    void SetUp() override {
        ParagraphTest::SetUp();
        InitScreenTable();
        runsOf20 = runsOf21 = runsOf22 = runsOf30 = runsOf905 = 0;
        choiceSeenBy20 = -1;
        UseEventBodies(kFixtureBodies);
        BuildStory({
            {0, {"ようこそ", "", "物語の始まり"}, 0, 1, {{1, 5, "城へ", 1, -1}, {2, 20, "森へ"}, {3, 30, "塔へ"}}},
            {5, {"城の門", "", "城の中"}, 0, 1, {{1, 0 + 6, "戻る"}}},
            {6, {"六"}, 1, 1, {{1, 5, "五へ"}}},
            {20, {"森"}},
            {21, {"小道"}},
            {22, {"泉"}, 0, 1, {{1, 5, "城へ"}}},
            {30, {"塔"}},
            {40, {"宝箱", "", "空の宝箱"}, 0, 1, {{1, 5, "城へ"}}},
            {41, {"宝箱", "", "空の宝箱"}, 0, 1, {{1, 5, "城へ"}}},
            {45, {"番人", "", "番人が立ちはだかる"}},
            {46, {"番人"}},
            {50, {"荒野"}, 2, 1, {{1, 50, "進む"}}},
            {51, {"草原"}, 0, 1, {{1, 50, "進む"}}},
            {52, {"峠"}},
            {53, {"谷"}, 2},
            {23, {"岐路"}},
            {905, {"館"}, 1, 33, {{1, 5, "出る"}}},
            {951, {"閉じた門"}, 1, 11, {{1, 5, "城へ"}}},
        });
    }

    void Paint() {
        recording.Clear();
        PaintParagraphScreen(dc);
    }
    void Click(int x, int y) {
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleParagraphScreenClick();
    }
    // Enters paragraph `number` as a choice click does, from a finished page.
    void Enter(int number) {
        play::EnterAsChoice(number);
        Paint();
    }
    // The click on screen 1 that ends a pause, then the paint it asks for.
    void EndPause() {
        ASSERT_EQ(screen.tit, 1);
        screen.ClickX = 700;
        screen.ClickY = 200;
        HandleScreenClick();
        Paint();
    }
    int Minutes() const { return game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute]; }
};

TEST_F(ParagraphScreenTest, WelcomePageRunsNoEntryUntilItsPageIsTurned) {
    Paint();
    EXPECT_EQ(Minutes(), 12 * 60);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "ようこそ"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "∇ 続く"));
    Click(700, 700);
    EXPECT_EQ(game.prpage, 2);
    EXPECT_EQ(game.ClickedChoice, 1);
    EXPECT_EQ(screen.RepaintWanted, 1);
    Paint();
    EXPECT_EQ(Minutes(), 12 * 60 + 10);
    EXPECT_EQ(game.ParaEventsDone, 1);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "物語の始まり"));
    EXPECT_TRUE(DrewTextAt(recording, 26, 280, "城へ"));
}

TEST_F(ParagraphScreenTest, ChoiceMovesOnTheMapAndEntersOnceAtTheNextPaint) {
    game.ParaEventsDone = 1;
    game.prpage = 2;
    game.MapPosX = 25;
    game.MapPosY = 20;
    Paint();
    Click(100, 290);
    EXPECT_EQ(game.pr, 5);
    EXPECT_EQ(game.ClickedChoice, 1);
    EXPECT_EQ(game.ParaEventsDone, 0);
    EXPECT_EQ(game.MapPrevX, 25);
    EXPECT_EQ(game.MapPrevY, 20);
    EXPECT_EQ(game.MapPosX, 26);
    EXPECT_EQ(game.MapPosY, 19);
    Paint();
    EXPECT_EQ(Minutes(), 12 * 60 + 10);
    EXPECT_EQ(game.ClickedChoice, 0);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "城の門"));
    // Turning the page runs no second entry.
    Click(10, 10);
    Paint();
    EXPECT_EQ(Minutes(), 12 * 60 + 10);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "城の中"));
    EXPECT_EQ(game.PageState, -1);
}

TEST_F(ParagraphScreenTest, EventRunsAtMostTwicePerEntry) {
    Enter(20);
    EXPECT_EQ(runsOf20, 1);
    EXPECT_EQ(choiceSeenBy20, 1);
    EXPECT_EQ(runsOf21, 1);
    EXPECT_EQ(runsOf22, 0);  // the second run's redirect is shown without its body
    EXPECT_EQ(game.pr, 22);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "泉"));
    EXPECT_EQ(game.StoryFlag[1], 1);
}

TEST_F(ParagraphScreenTest, LaterRedirectOfABodyReplacesTheEarlierOne) {
    Enter(23);
    EXPECT_EQ(game.pr, 22);
    EXPECT_EQ(runsOf21, 0);
    EXPECT_EQ(runsOf22, 1);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "泉"));
}

TEST_F(ParagraphScreenTest, BodyThatKeepsItsOwnParagraphRunsOnce) {
    Enter(30);
    EXPECT_EQ(runsOf30, 1);
    EXPECT_EQ(game.pr, 30);
}

TEST_F(ParagraphScreenTest, DayGuardSeesTheClockAfterTheTenMinutes) {
    struct Case {
        int minute;
        int shown;
        int bodyRuns;
    };
    for (const Case c : {Case{40, 951, 0}, Case{50, 905, 1}}) {
        SetUp();
        game.GameClock[kClockHour] = 16;
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(c.minute);
        Enter(905);
        EXPECT_EQ(game.pr, c.shown) << c.minute;
        EXPECT_EQ(runsOf905, c.bodyRuns) << c.minute;
    }
}

TEST_F(ParagraphScreenTest, MessagePauseShowsTheMessageInsteadOfTheChoicesUntilTheNextClick) {
    Enter(40);
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 6);
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "勇者は 鍵 を手に入れた。"));
    EXPECT_FALSE(DrewText(recording, "∇ 続く"));
    EXPECT_EQ(screen.LogTag[0], 0);  // counts as empty for the next append
    const int minutes = Minutes();

    EndPause();
    EXPECT_EQ(Minutes(), minutes);
    EXPECT_FALSE(DrewText(recording, "勇者は 鍵 を手に入れた。"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "∇ 続く"));
}

TEST_F(ParagraphScreenTest, MessagePauseShowsBothLinesOfItsMessageOneUnderTheOther) {
    Enter(41);
    EXPECT_EQ(screen.tit, 1);
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "勇者は 鍵 を手に入れた。"));
    EXPECT_TRUE(DrewTextAt(recording, 0, 300, "勇者は 地図 を手に入れた。"));
    EXPECT_EQ(screen.LogTag[0], 0);  // both count as empty for the next append
    EXPECT_EQ(screen.LogTag[1], 0);
}

TEST_F(ParagraphScreenTest, PauseAndFixedBattleStartTheBattleOnlyOnTheLastPage) {
    Enter(45);
    // The pause shows its message; the battle is not pending yet.
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 6);
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "勇者は 鍵 を手に入れた。"));
    EXPECT_EQ(bossBattleStarts, 0);

    EndPause();
    EXPECT_EQ(bossBattleStarts, 0);
    Click(10, 10);  // turn to the last page
    Paint();
    EXPECT_EQ(bossBattleStarts, 1);
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 100);
    EXPECT_EQ(game.EncounterType, 5);
}

// On the last page the fixed battle starts and its announcement stands under
// the page at once.
TEST_F(ParagraphScreenTest, AFixedBattleOnTheLastPageShowsItsAnnouncement) {
    StartBossBattleHook = &AnnounceBossBattle;
    Enter(46);
    EXPECT_EQ(bossBattleStarts, 1);
    EXPECT_EQ(screen.ScreenStep, kStepBattlePending);
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "番人が襲いかかってきた！"));
    EXPECT_EQ(screen.LogTag[0], 0);
}

// A pause ended leaves its step behind on the page; a fixed battle armed
// later, without a message of its own, is still pending on its last page, so
// that the next click opens the battle and not the page again.
TEST_F(ParagraphScreenTest, AFixedBattleAfterAnEndedPauseIsPending) {
    Enter(40);
    EndPause();
    Click(10, 10);  // turn to the last page
    Paint();
    ASSERT_EQ(game.PageState, -1);
    ASSERT_EQ(screen.ScreenStep, kStepMessagePause);  // the ended pause's step stays
    content.ChoiceTarget[1][content.gopr[40]] = 46;
    Click(100, 290);
    Paint();
    EXPECT_EQ(game.pr, 46);
    EXPECT_EQ(bossBattleStarts, 1);
    EXPECT_EQ(screen.ScreenStep, kStepBattlePending);
}

// The lines under the page are the pause's own: a shorter message after a
// longer one does not show the longer one's last line again.
TEST_F(ParagraphScreenTest, APauseShowsNoLineOfAnEarlierMessage) {
    Enter(41);
    EndPause();
    Enter(40);
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "勇者は 鍵 を手に入れた。"));
    EXPECT_FALSE(DrewText(recording, "勇者は 地図 を手に入れた。"));
}

TEST_F(ParagraphScreenTest, FixedBattleSkipsTheEncounterRoll) {
    static const EventBody bodies[] = {{50, [](const EventBody&, platform::Surface&) { ArmScriptedBattle(9, 1); }}};
    UseEventBodies(bodies);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SetRandomSeed(seed);
        screen.tit = 0;
        screen.ScreenStep = 0;
        game.boss = 0;
        Enter(50);
        EXPECT_EQ(game.EncounterType, 9);
        EXPECT_EQ(randomEncounterStarts, 0);
        EXPECT_EQ(bossBattleStarts, static_cast<int>(seed));
        EXPECT_EQ(screen.ScreenStep, 100);
    }
}

TEST_F(ParagraphScreenTest, EncounterRollStartsABattleOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        int paragraph;  // 50 dangerous, 51 safe; 52 and 53 redirect to them
        int cooldown;
        int seal;
        bool pause;
        bool canStart;
    };
    const Case cases[] = {
        {"dangerous", 50, 0, 0, false, true},
        {"cool-down 1 drops to 0 first", 50, 1, 0, false, true},
        {"cool-down 2", 50, 2, 0, false, false},
        {"safe paragraph", 51, 0, 0, false, false},
        {"redirected into danger", 52, 0, 0, false, true},
        {"redirected out of danger", 53, 0, 0, false, false},
        {"sealed", 50, 0, 1, false, false},
        {"message pause", 50, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        int starts = 0;
        int lowRolls = 0, highRolls = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            SetUp();
            static const EventBody pauseBody[] = {
                {50, [](const EventBody&, platform::Surface&) { OpenMessagePause(); }}};
            if (c.pause) UseEventBodies(pauseBody);
            SetRandomSeed(seed);
            game.EncounterCooldown = static_cast<std::int16_t>(c.cooldown);
            game.EnemySeal = static_cast<std::int16_t>(c.seal);
            Enter(c.paragraph);
            if (c.seal) {
                EXPECT_EQ(game.EncounterType, 10) << c.name;
            } else {
                EXPECT_TRUE(game.EncounterType >= 1 && game.EncounterType <= 7) << c.name;
            }
            const bool low = game.EncounterType < 3;
            lowRolls += low;
            highRolls += !low;
            EXPECT_EQ(randomEncounterStarts, c.canStart && low ? 1 : 0) << c.name << " seed " << seed;
            if (randomEncounterStarts == 1) {
                EXPECT_EQ(game.WorkArg, 1);
                EXPECT_EQ(screen.ScreenStep, 100);
                EXPECT_EQ(game.boss, 0);
            }
            starts += randomEncounterStarts;
        }
        if (c.canStart) {
            EXPECT_GT(starts, 0) << c.name;
        }
        // The roll is 1 to 7: a battle on some entries, not on every one.
        if (!c.seal) {
            EXPECT_GT(lowRolls, 0) << c.name;
            EXPECT_GT(highRolls, 0) << c.name;
        }
    }
}

TEST_F(ParagraphScreenTest, ReentryAfterAVictoryRunsTheBodyAgainWithoutAChoice) {
    Enter(20);
    game.pr = 20;
    game.ParaEventsDone = 0;  // the victory
    game.ReenterParagraph = 1;
    Paint();
    EXPECT_EQ(runsOf20, 2);
    EXPECT_EQ(choiceSeenBy20, 0);
    EXPECT_EQ(game.ReenterParagraph, 0);
}

TEST_F(ParagraphScreenTest, ReturnAfterAFlightShowsTheParagraphWithoutItsEntry) {
    Enter(20);
    const int minutes = Minutes();
    game.ReenterParagraph = 1;  // the flight leaves ParaEventsDone at 1
    Paint();
    EXPECT_EQ(runsOf20, 1);
    EXPECT_EQ(Minutes(), minutes);
    EXPECT_EQ(game.ReenterParagraph, 0);
}

TEST_F(ParagraphScreenTest, LoadedParagraphIsShownWithoutRunningItsBody) {
    // A load straight after start-up: no paragraph has been entered yet.
    game.pr = 20;
    game.prpage = 3;
    game.boss = 1;  // left over from the game played before the load
    game.ClickedChoice = 100;
    ShowLoadedParagraph();
    Paint();
    EXPECT_EQ(runsOf20, 0);
    EXPECT_EQ(Minutes(), 12 * 60);
    EXPECT_EQ(game.prpage, 0);
    EXPECT_TRUE(DrewTextAt(recording, 0, 20, "森"));
    EXPECT_EQ(bossBattleStarts, 0);
    EXPECT_EQ(screen.tit, 0);
}

// --- Clicks ---------------------------------------------------------------

class ParagraphClickTest : public ParagraphScreenTest {
protected:
    void SetUp() override {
        ParagraphScreenTest::SetUp();
        std::vector<Choice> nine;
        for (int s = 1; s <= 9; ++s) nine.push_back({s, 100 + s, ""});
        std::vector<Paragraph> story = {{0, {"序"}, 1, 1, nine}};
        for (int s = 1; s <= 9; ++s) story.push_back({100 + s, {"先"}});
        BuildStory(story);
        game.ParaEventsDone = 1;
        Paint();
        ASSERT_EQ(game.PageState, -1);
    }
};

TEST_F(ParagraphClickTest, ChoicePositionsAreStrictRectangles) {
    struct Case {
        int x, y;
        int slot;  // 0: nothing taken
    };
    const Case cases[] = {
        {0, 290, 1},   {479, 281, 1}, {100, 299, 1}, {100, 310, 2}, {100, 370, 5}, {481, 290, 6},
        {919, 350, 9}, {480, 290, 0}, {920, 290, 0}, {100, 280, 0}, {100, 300, 0}, {100, 380, 0},
        {500, 370, 0}, {100, 279, 0}, {100, 361, 5}, {100, 379, 5},  // the fifth row's edges
    };
    for (const Case& c : cases) {
        game.pr = 0;
        game.ParaEventsDone = 1;
        Click(c.x, c.y);
        EXPECT_EQ(game.pr, c.slot == 0 ? 0 : 100 + c.slot) << c.x << "," << c.y;
        EXPECT_EQ(game.ParaEventsDone, c.slot == 0 ? 1 : 0) << c.x << "," << c.y;
        if (c.slot == 0) {
            EXPECT_EQ(screen.RepaintWanted, 0) << c.x << "," << c.y;
        }
    }
    // Below the fifth row lie the panels: a click there takes no choice.
    game.pr = 0;
    game.ParaEventsDone = 1;
    Click(100, 390);
    EXPECT_EQ(game.pr, 0);
    EXPECT_EQ(game.ParaEventsDone, 1);
}

TEST_F(ParagraphClickTest, NewMapStepLeavesThePositionAndAskForAFreshMap) {
    content.ChoiceStepX[1][0] = 100;
    content.ChoiceStepY[1][0] = 100;
    game.MapPosX = 22;
    game.MapPosY = 23;
    game.MapPrevX = 21;
    game.MapPrevY = 23;
    Click(100, 290);
    EXPECT_EQ(game.MapResetPending, 1);
    EXPECT_EQ(game.MapPosX, 22);
    EXPECT_EQ(game.MapPrevX, 21);
    // A zero step still copies the position into the previous one.
    game.pr = 0;
    Click(100, 310);
    EXPECT_EQ(game.MapPrevX, 22);
    EXPECT_EQ(game.MapPosX, 22);
}

TEST_F(ParagraphClickTest, UnfinishedPageOnlyTurns) {
    game.PageState = 4;
    game.prpage = 2;
    Click(600, 360 + 26 - 10);  // on the tab strip
    EXPECT_EQ(game.prpage, 6);
    EXPECT_EQ(game.ClickedChoice, 1);
    EXPECT_EQ(screen.InfoTab, 0);
    EXPECT_EQ(game.pr, 0);
}

TEST_F(ParagraphClickTest, ChoiceWithoutARecordIsNeverEntered) {
    content.ChoiceTarget[2][0] = 999;  // no record
    Paint();
    Click(100, 310);
    EXPECT_EQ(game.pr, 0);
    EXPECT_EQ(game.ParaEventsDone, 1);
}

TEST_F(ParagraphClickTest, DebugEntryAnswersOnlyInDebugMode) {
    for (int mode : {0, 2, 3}) {  // off, armed, a value out of range
        screen.DebugMode = static_cast<std::int16_t>(mode);
        Click(950, 290);
        EXPECT_EQ(screen.tit, kParagraph) << mode;
    }
    screen.DebugMode = 1;
    Click(950, 290);
    EXPECT_EQ(screen.tit, kDebugMenu);
}

TEST_F(ParagraphClickTest, BattleRowToggleActsOnlyOnMembersOfTheParty) {
    const int p = 386;
    Click(130, p + 10);
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_EQ(game.MemberRow[1], 1);
    EXPECT_EQ(screen.RepaintWanted, 1);
    Click(130, p + 90);
    EXPECT_EQ(game.MemberRow[2], 0);
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_EQ(screen.RepaintWanted, 0);
    game.PartySize = 2;
    Click(130, p + 90);
    EXPECT_EQ(game.MemberRow[2], 1);
    EXPECT_EQ(screen.SelectedMember, 2);
}

TEST_F(ParagraphClickTest, TabsSwitchAndThePictureTabNeedsAnIllustration) {
    const int y = 386 - 10;
    Click(700, y);
    EXPECT_EQ(screen.InfoTab, 2);
    Click(850, y);
    EXPECT_EQ(screen.InfoTab, 2);
    content.ParaAttr[4][0] = 1;
    Click(850, y);
    EXPECT_EQ(screen.InfoTab, 4);
    Click(950, y);
    EXPECT_EQ(screen.InfoTab, 5);
    Click(619, y);  // the edge between two tabs
    EXPECT_EQ(screen.InfoTab, 5);
}

// On a safe page and on a dangerous one (the wilds, where a party rests too).
TEST_F(ParagraphClickTest, RestAndPickUpEntriesOpenTheirScreens) {
    for (const int kind : {0, 2}) {
        BuildStory({{0, {"序"}, kind, 1, {{1, 5, "a"}}}, {5, {"五"}}});
        game.FloorItem[1][0] = 30;
        screen.tit = kParagraph;
        game.RestMusicState = 0;
        Paint();
        ASSERT_EQ(game.ChoiceMenu[PickUpChoice], 2) << kind;
        ASSERT_EQ(game.ChoiceMenu[RestChoice], 3) << kind;
        Click(100, 310);
        EXPECT_EQ(screen.tit, kPickUp) << kind;
        EXPECT_EQ(game.RestMusicState, 0) << kind;
        screen.tit = kParagraph;
        Click(100, 330);
        EXPECT_EQ(screen.tit, kRest) << kind;
        EXPECT_EQ(game.RestMusicState, 1) << kind;
    }
}

TEST_F(ParagraphClickTest, InventoryAndSpellRowsOpenThePopups) {
    const int p = 386;
    game.Inventory[kInvItem][0][1] = 30;
    game.Inventory[kInvItem][3][1] = 31;
    game.SpellBook[kSpellMode][2][1] = 1;
    game.SpellName[1 * 20 + 2] = Utf8ToCp932("ＦＩＲＥＳ");

    struct Case {
        int tab;
        int x, y;
        int tit, itemRow, item;
    };
    const Case cases[] = {
        {0, 600, p + 70, 10, 3, 31},  // inventory row 3
        {0, 600, p + 30, 0, 0, 0},    // an empty row
        {0, 900, p + 70, 0, 0, 0},    // right of the list
        {3, 600, p + 10, 0, 0, 0},    // the heading of the item details
        {3, 520, p + 30, 10, 0, 30},  // item details: the second row is bag row 0
    };
    for (const Case& c : cases) {
        screen.tit = 0;
        game.ItemRow = 0;
        game.ItemInUse = 0;
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, c.tit) << c.tab << " " << c.x << "," << c.y;
        EXPECT_EQ(game.ItemRow, c.itemRow) << c.tab << " " << c.x << "," << c.y;
        EXPECT_EQ(game.ItemInUse, c.item) << c.tab << " " << c.x << "," << c.y;
    }

    screen.tit = 0;
    screen.InfoTab = 1;
    Click(897, p + 50);  // the level cell "３" of entry 2
    EXPECT_EQ(game.SpellBook[kSpellLevel][2][1], 3);
    EXPECT_EQ(screen.tit, 0);
    Click(600, p + 50);
    EXPECT_EQ(screen.tit, 11);
    EXPECT_EQ(game.WorkValue2, 2);
    EXPECT_EQ(Cp932ToUtf8(game.CastMessageName), "ＦＩＲＥＳ");
}

}  // namespace
