// The debug mode's two-corner gesture, its place in the rest screen's click,
// and the end of the debug toggles.
#include "debug/debug_mode.h"

#include <gtest/gtest.h>

#include "common/state.h"
#include "save/rest_screen.h"
#include "ui/screen_ids.h"

namespace {

// Checks the gesture that turns the debug mode on from the rest screen. DebugMode is 0 when off, 2
// when armed and 1 when on: a click in the top left corner arms it, and a later one in the top
// right corner switches it on and opens the story page.
class DebugGestureTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    // Puts the rest screen back first, since an earlier click may have left it, and clears the
    // repaint request so that the result belongs to this click.
    void ClickOnRest(int x, int y) {
        screen.tit = kRest;
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleRestScreenClick();
    }
};

TEST_F(DebugGestureTest, TheCornersArmAndSwitchOn) {
    // Both corners are 20 pixels square: x 0 to 19 and x 1004 to 1023, each with y 0 to 19. The
    // cases take the outermost cells and their neighbours.
    struct Case {
        const char* what;
        int x, y;
        int before, after;
        int tit;
        bool repaint;
    };
    const Case cases[] = {
        {"arming corner, off", 0, 0, 0, 2, kRest, false},
        {"arming corner's far cell", 19, 19, 0, 2, kRest, false},
        {"arming corner while on", 10, 5, 1, 2, kRest, false},
        {"arming corner while armed", 10, 5, 2, 2, kRest, false},
        {"right of the arming corner", 20, 5, 0, 0, kRest, false},
        {"below the arming corner", 5, 20, 0, 0, kRest, false},
        {"switching corner, armed", 1023, 0, 2, 1, kParagraph, true},
        {"switching corner's first cell", 1004, 19, 2, 1, kParagraph, true},
        {"switching corner, off", 1010, 10, 0, 0, kRest, false},
        {"switching corner, on", 1010, 10, 1, 1, kRest, false},
        {"left of the switching corner", 1003, 10, 2, 2, kRest, false},
        {"below the switching corner", 1010, 20, 2, 2, kRest, false},
        {"a value out of range stays", 1010, 10, 7, 7, kRest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets its own start value, so the order of the cases does not matter.
        screen.DebugMode = static_cast<std::int16_t>(c.before);
        ClickOnRest(c.x, c.y);
        EXPECT_EQ(screen.DebugMode, c.after);
        EXPECT_EQ(screen.tit, c.tit);
        EXPECT_EQ(screen.RepaintWanted == 1, c.repaint);
    }
}

TEST_F(DebugGestureTest, TheArmedStateOutlastsOtherClicksAndTheWrongOrder) {
    ClickOnRest(1010, 10);  // switching corner first: nothing
    ClickOnRest(5, 5);      // then arming
    EXPECT_EQ(screen.DebugMode, 2);
    ClickOnRest(200, 550);  // back to the adventure
    EXPECT_EQ(screen.tit, kParagraph);
    // Leaving the rest screen must not disarm the gesture; the two clicks may belong to different
    // visits.
    EXPECT_EQ(screen.DebugMode, 2);
    ClickOnRest(1010, 10);  // a later visit switches it on
    EXPECT_EQ(screen.DebugMode, 1);
}

}  // namespace
