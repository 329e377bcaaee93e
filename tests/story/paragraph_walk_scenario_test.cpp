// Walks through a small fixture story on the headless game (main loop,
// reveal, click frame and screen dispatcher): a body that keeps its own
// paragraph, the day guard of areas 33 and 34, the encounter roll with its
// conditions, and the pick-up and rest entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "paragraph_fixture.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "story/event_script.h"
#include "story/paragraph_battle_hooks.h"
#include "story/paragraph_screen.h"
#include "tests/support/headless_game.h"
#include "tests/support/stand_in_rows.h"
#include "ui/shared_screens.h"

namespace {

using namespace story_fixture;

int runsOf30 = 0;
int runsOf905 = 0;
int encounterStarts = 0;

void Body30(const EventBody&, platform::Surface&) {
    ++runsOf30;
    RedirectTo(30);
}
void Body905(const EventBody&, platform::Surface&) { ++runsOf905; }
const EventBody kBodies[] = {{30, &Body30}, {905, &Body905}};

// Stands in for the battle's set-up of a random encounter: counts the start
// and sets the cool-down as the set-up does, so the walk can go on.
void CountEncounter(platform::Surface&) {
    ++encounterStarts;
    game.EncounterCooldown = 2;
}

// The slot rows of the left column.
constexpr int kSlotY[] = {0, 290, 310, 330, 350, 370};

class ParagraphWalkScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        RunMainLoop();  // the title page

        BuildStory({
            {0, {"はじめに"}, 1, 1, {{1, 1, "広場へ"}}},
            {1, {"広場"}, 1, 1, {{1, 30, "塔へ"}, {2, 905, "館へ"}, {3, 50, "荒野へ"}, {4, 60, "小屋へ"}}},
            {30, {"塔"}, 1, 1, {{1, 1, "広場へ"}}},
            {50, {"荒野"}, 2, 1, {{1, 51, "草原へ"}, {2, 50, "さらに進む"}}},
            {51, {"草原"}, 0, 1, {{1, 50, "荒野へ"}}},
            {60, {"小屋"}, 0, 1, {{1, 1, "広場へ"}}},
            {905, {"館"}, 1, 33, {{1, 1, "広場へ"}}},
            {951, {"閉じた門"}, 1, 11, {{1, 1, "広場へ"}}},
        });
        game.FloorItem[1][content.gopr[60]] = 30;
        game.FloorItem[2][content.gopr[60]] = 1;
        UseEventBodies(kBodies);
        runsOf30 = runsOf905 = encounterStarts = 0;
        StartRandomEncounterHook = &CountEncounter;
        SetRandomSeed(4242);

        // The end of the prologue: the welcome page; its choice leads to the square.
        screen.tit = 0;
        game.pr = 0;
        game.prpage = 0;
        InvalidateMainWindow();
        RunMainLoop();
        ClickAndReveal(100, kSlotY[1]);
        EXPECT_EQ(game.pr, 1);
    }
    void TearDown() override {
        StartRandomEncounterHook = nullptr;
        UseEventBodies({});
        HeadlessGameTest::TearDown();
    }
    void TakeChoice(int slot) { ClickAndReveal(100, kSlotY[slot]); }
    int Minutes() const {
        return (game.GameClock[kClockDay] * 24 + game.GameClock[kClockHour]) * 60 + game.GameClock[kClockMinute];
    }
};

TEST_F(ParagraphWalkScenario, BodyThatKeepsItsOwnParagraphRunsOnce) {
    TakeChoice(1);
    EXPECT_EQ(game.pr, 30);
    EXPECT_EQ(runsOf30, 1);
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.PageState, -1);
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 1);
}

TEST_F(ParagraphWalkScenario, DayGuardSeesTheClockAfterTheTenMinutes) {
    struct Case {
        int minute;  // at 16:mm before the choice
        int shown;
        int bodyRuns;
    };
    for (const Case c : {Case{40, 951, 0}, Case{50, 905, 1}, Case{40, 951, 0}}) {
        ASSERT_EQ(game.pr, 1);
        const int runsBefore = runsOf905;
        game.GameClock[kClockHour] = 16;
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(c.minute);
        TakeChoice(2);
        EXPECT_EQ(game.pr, c.shown) << "16:" << c.minute;
        EXPECT_EQ(runsOf905 - runsBefore, c.bodyRuns) << "16:" << c.minute;
        EXPECT_EQ(screen.tit, 0);
        TakeChoice(1);  // back to the square
    }
    // Once flag 102 is set the mansion stands open in the daytime.
    game.StoryFlag[102] = 1;
    game.GameClock[kClockHour] = 9;
    game.GameClock[kClockMinute] = 0;
    TakeChoice(2);
    EXPECT_EQ(game.pr, 905);
}

TEST_F(ParagraphWalkScenario, EncounterRollStartsBattlesOnlyWhereAndWhenItMay) {
    TakeChoice(3);  // into the wilds
    int heldBackByTheMeadow = 0;
    int heldBackByTheCooldown = 0;
    for (int entry = 0; entry < 80; ++entry) {
        ASSERT_EQ(screen.tit, 0);
        const int cooldownBefore = game.EncounterCooldown;
        const int startsBefore = encounterStarts;
        // Mostly deeper into the wilds, now and then out to the meadow and back.
        const int slot = game.pr == 50 && entry % 4 == 0 ? 1 : game.pr == 50 ? 2 : 1;
        const int target = game.pr == 50 && slot == 1 ? 51 : 50;
        TakeChoice(slot);
        ASSERT_EQ(game.pr, target);
        ASSERT_GE(game.EncounterType, 1);
        ASSERT_LE(game.EncounterType, 7);
        const bool danger = target == 50;
        const int cooldownAfterStep = cooldownBefore > 0 ? cooldownBefore - 1 : 0;
        const bool low = game.EncounterType < 3;
        const bool mayStart = danger && low && cooldownAfterStep == 0;
        EXPECT_EQ(encounterStarts - startsBefore, mayStart ? 1 : 0) << "entry " << entry;
        if (mayStart) {
            EXPECT_EQ(game.WorkArg, 1);
            EXPECT_EQ(screen.ScreenStep, 100);
            EXPECT_EQ(game.boss, 0);
        }
        if (low && !danger) ++heldBackByTheMeadow;
        if (low && danger && cooldownAfterStep > 0) ++heldBackByTheCooldown;
    }
    EXPECT_GT(encounterStarts, 0);
    EXPECT_GT(heldBackByTheMeadow, 0);
    EXPECT_GT(heldBackByTheCooldown, 0);

    // Sealed by the debug menu: every entry reads 10 and nothing starts.
    game.EnemySeal = 1;
    const int starts = encounterStarts;
    for (int entry = 0; entry < 20; ++entry) {
        TakeChoice(game.pr == 50 ? 2 : 1);
        EXPECT_EQ(game.EncounterType, 10);
    }
    EXPECT_EQ(encounterStarts, starts);
}

TEST_F(ParagraphWalkScenario, PickUpAndRestEntriesFollowTheStoryChoices) {
    TakeChoice(4);
    ASSERT_EQ(game.pr, 60);
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 1);
    EXPECT_EQ(game.ChoiceMenu[PickUpChoice], 2);
    EXPECT_EQ(game.ChoiceMenu[RestChoice], 3);
    const int minutes = Minutes();

    TakeChoice(2);  // the pick-up: the item is taken, then a message pause
    EXPECT_EQ(screen.tit, kTitle);
    EXPECT_EQ(screen.ScreenStep, kStepMessagePause);
    ClickAndReveal(500, 500);  // back to the paragraph, without a new entry
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.pr, 60);
    EXPECT_EQ(Minutes(), minutes);

    // The item is gone: the rest entry moves up and opens the rest screen,
    // whose first paint names its track.
    EXPECT_EQ(game.ChoiceMenu[PickUpChoice], 100);
    EXPECT_EQ(game.ChoiceMenu[RestChoice], 2);
    TakeChoice(2);
    EXPECT_EQ(screen.tit, kRest);
    EXPECT_EQ(game.RestMusicState, 0);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/rest.mp3");
    EXPECT_EQ(Minutes(), minutes);
}

}  // namespace
