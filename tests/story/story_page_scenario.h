// The real story on the headless game, from the title page: a paragraph's
// page shown with its choices, read to its last page, and the choice that
// leads to a paragraph clicked.
#pragma once

#include <gtest/gtest.h>

#include "common/state.h"
#include "content/content.h"
#include "tests/support/headless_game.h"

class StoryPageScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        Run();  // the title page
    }
    // The page of a paragraph shown with its choices, no entry pending; no
    // random encounter for the next few entries.
    void ShowPage(int pr) {
        game.EncounterCooldown = 5;
        ShowParagraph(pr);
        ReadToTheLastPage();
    }
    void ReadToTheLastPage() {
        for (int turn = 0; turn < 20 && game.PageState != -1; ++turn) ClickAndReveal(700, 200);
        ASSERT_EQ(game.PageState, -1) << "paragraph " << game.pr;
    }
    // Clicks the choice of the shown paragraph that leads to `target`.
    void TakeChoiceTo(int target) {
        const int rec = content.gopr[game.pr];
        for (int c = 1; c <= 9; ++c) {
            if (content.ChoiceTarget[c][rec] != target) continue;
            ClickAndReveal(100 + (c <= 5 ? 0 : 480), 290 + 20 * ((c - 1) % 5));
            return;
        }
        FAIL() << "no choice from " << game.pr << " to " << target;
    }
};
