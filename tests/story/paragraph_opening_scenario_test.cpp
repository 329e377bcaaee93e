// The opening of the real story on the headless game: from the title through
// the prologue to the welcome page, into paragraph 1 and a few paragraphs on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "story/event_script.h"
#include "tests/support/headless_game.h"

namespace {

// True when the game's event script has a body for the paragraph (only a
// body can move the party elsewhere than the choice's target).
bool GameParagraphBodiesHold(int paragraph) {
    for (const EventBody& e : GameEventBodies())
        if (e.key == paragraph) return true;
    return false;
}

class OpeningScenario : public HeadlessGameTest {
protected:
    // Turns the pages of the current paragraph until its choices are shown.
    void ReadToTheLastPage() {
        for (int turn = 0; turn < 20 && game.PageState != -1; ++turn) ClickAndReveal(700, 200);
        ASSERT_EQ(game.PageState, -1) << "paragraph " << game.pr;
    }
    int Minutes() const {
        return ((game.GameClock[kClockDay] * 24) + game.GameClock[kClockHour]) * 60 + game.GameClock[kClockMinute];
    }
};

TEST_F(OpeningScenario, NewGameLeadsThroughThePrologueIntoTheStory) {
    RunMainLoop();
    ClickAndReveal(500, 510);  // ∇最初から始める
    for (int page = 0; page < 10 && screen.tit == 30; ++page) ClickAndReveal(10, 10);
    ASSERT_EQ(screen.tit, 0);
    EXPECT_EQ(game.pr, 0);

    // The welcome page leads to paragraph 1.
    ReadToTheLastPage();
    ASSERT_GE(game.ChoiceMenu[ChoiceCount], 1);
    for (int taken = 0; taken < 5 && game.pr != 1; ++taken) {
        ClickAndReveal(100, 290);
        ReadToTheLastPage();
    }
    ASSERT_EQ(game.pr, 1);
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.ParaEventsDone, 1);
    EXPECT_EQ(screen.MusicNumber, 1);  // the castle where the story opens

    // Walk on by the first choice: every entry costs ten minutes.
    for (int step = 0; step < 4; ++step) {
        if (game.ChoiceMenu[ChoiceCount] < 1 || screen.tit != 0) break;
        const int from = game.pr;
        const int target = content.ChoiceTarget[1][content.gopr[from]];
        const int before = Minutes();
        ClickAndReveal(100, 290);
        EXPECT_EQ(Minutes(), before + 10) << "from " << from;
        if (screen.tit == 1 && screen.ScreenStep == 6) ClickAndReveal(700, 200);  // a story message
        EXPECT_EQ(screen.tit, 0) << "from " << from;
        EXPECT_TRUE(content.gopr[game.pr] != 0 || game.pr == 0) << "entered " << game.pr << " without a record";
        EXPECT_TRUE(game.pr == target || GameParagraphBodiesHold(target)) << "from " << from << " to " << game.pr;
        ReadToTheLastPage();
    }
}

}  // namespace
