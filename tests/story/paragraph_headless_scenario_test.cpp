// The paragraph screen inside the headless game (main loop, reveal, click
// frame and screen dispatcher) on a small fixture story.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "paragraph_fixture.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "story/event_script.h"
#include "tests/support/headless_game.h"
#include "ui/message_log.h"

namespace {

using namespace story_fixture;

// Paragraphs 11, 12 and 13 form a redirect chain, and these counters show how far along it the
// bodies were run.
int runsOf12 = 0;
int runsOf13 = 0;
void Body11(const EventBody&, platform::Surface&) { RedirectTo(12); }
void Body12(const EventBody&, platform::Surface&) {
    ++runsOf12;
    RedirectTo(13);
}
void Body13(const EventBody&, platform::Surface&) { ++runsOf13; }
void Body20(const EventBody&, platform::Surface&) {
    ClearMessageLog();
    game.LineBuffer = Utf8ToCp932("古い地図を見つけた。");
    // AppendLogLine takes no arguments, so the text and its tag have to be in the shared state
    // before the call.
    screen.NextLogTag = 11;
    AppendLogLine();
    OpenMessagePause();
}
const EventBody kBodies[] = {{11, &Body11}, {12, &Body12}, {13, &Body13}, {20, &Body20}};

class ParagraphHeadlessScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so this one has to stop by
        // itself before it uses the game.
        if (HasFatalFailure()) return;
        RunMainLoop();  // the title page

        // The empty line splits paragraph 0 into two pages, so its choices appear after one more
        // click. The last two numbers of a choice are its map step.
        BuildStory({
            {0,
             {"はじめに", "", "旅立ちの朝"},
             0,
             1,
             {{1, 10, "街道へ", 1, 0}, {2, 11, "古道へ", 0, 1}, {3, 20, "小屋へ"}}},
            {10, {"街道"}, 0, 1, {{1, 13, "石碑へ", -1, 0}}},
            {11, {"古道"}},
            {12, {"分かれ道"}},
            {13, {"石碑"}, 0, 1, {{1, 10, "街道へ"}}},
            {20, {"小屋"}, 1, 1, {{1, 10, "街道へ"}}},
        });
        UseEventBodies(kBodies);
        // The end of the prologue: the welcome page, no entry armed.
        screen.tit = 0;
        game.pr = 0;
        game.prpage = 0;
        // The state was changed outside the main loop, so the window is invalidated to have the
        // next run draw the welcome page.
        InvalidateMainWindow();
        RunMainLoop();
    }
    void TearDown() override {
        UseEventBodies({});
        HeadlessGameTest::TearDown();
    }
    // The day is left out, so differences hold as long as the clock does not cross midnight.
    int Minutes() const { return game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute]; }
};

TEST_F(ParagraphHeadlessScenario, PagesTurnAndAChoiceMovesTheParty) {
    const int start = Minutes();
    EXPECT_EQ(game.PageState, 2);
    ClickAndReveal(600, 600);  // turns the welcome page and arms its entry
    EXPECT_EQ(game.PageState, -1);
    EXPECT_EQ(Minutes(), start + 10);
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 3);
    EXPECT_EQ(game.ChoiceMenu[RestChoice], 4);

    const int x = game.MapPosX;
    // The rows are 20 high from y 280, so 290 hits the first choice, 310 the second and 330 the
    // third. The first has step (1, 0), and entering its paragraph costs another 10 minutes.
    ClickAndReveal(100, 290);
    EXPECT_EQ(game.pr, 10);
    EXPECT_EQ(game.MapPosX, x + 1);
    EXPECT_EQ(game.MapPrevX, x);
    EXPECT_EQ(Minutes(), start + 20);
    EXPECT_EQ(game.ParaEventsDone, 1);
}

TEST_F(ParagraphHeadlessScenario, RedirectsRunTwoBodiesAtMost) {
    ClickAndReveal(600, 600);
    // The bodies of 11 and 12 run; 12 still moves the party to 13, but the body there is not run.
    ClickAndReveal(100, 310);  // 11 -> 12 -> 13
    EXPECT_EQ(game.pr, 13);
    EXPECT_EQ(runsOf12, 1);
    EXPECT_EQ(runsOf13, 0);
    EXPECT_EQ(screen.tit, 0);
}

TEST_F(ParagraphHeadlessScenario, MessagePauseHoldsTheChoicesBackUntilTheNextClick) {
    ClickAndReveal(600, 600);
    ClickAndReveal(100, 330);
    EXPECT_EQ(game.pr, 20);
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 6);
    const int minutes = Minutes();
    // This click closes the pause and brings up the choices. It does not enter the paragraph
    // again, so the clock stands still.
    ClickAndReveal(600, 600);
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(Minutes(), minutes);
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 1);
    ClickAndReveal(100, 290);
    EXPECT_EQ(game.pr, 10);
}

}  // namespace
