// The reveal keeps its pacing: the pause after each pass ends a display delay
// after the one before, the first a display delay after the paint started,
// however long composing the frame and copying and presenting the passes took.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "common/state.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "platform/window.h"
#include "tools/play/game_driver.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

// A window whose every present takes `present_ms` of the (virtual) clock.
class SlowPresentWindow : public platform::HeadlessWindow {
public:
    explicit SlowPresentWindow(std::uint32_t present_ms) : present_ms_(present_ms) {}
    void Present() override {
        HeadlessWindow::Present();
        platform::SleepMs(present_ms_);
    }

private:
    std::uint32_t present_ms_;
};

// How long the title's paint takes in the test below (of the virtual clock).
std::uint32_t g_paint_ms = 0;
void SlowPaint(platform::Surface&) { platform::SleepMs(g_paint_ms); }

TEST(RevealPacingTest, APaintOrAPassThatTakesTimeShortensThePausesButNeverBelowNothing) {
    struct Case {
        std::uint32_t paint_ms;
        std::uint32_t present_ms;
        std::uint32_t total_ms;  // from the paint to the end of the last pause
    };
    const Case cases[] = {
        {0, 0, 400},    // 20 pauses of 20 ms
        {0, 7, 400},    // the first present's 7 ms come out of the first pause, then every pass ends on its beat
        {15, 0, 400},   // so does the paint's time
        {45, 0, 400},   // a paint longer than a pause: the first passes follow it at once, then the beat goes on
        {500, 0, 500},  // a paint longer than the reveal's pacing: the passes follow it at once
        {0, 30, 600},   // each present longer than a pause: passes follow each other at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paint_ms << " ms paint, " << c.present_ms << " ms present");
        play::Options options = play::Untitled();
        const std::uint32_t present_ms = c.present_ms;
        options.makeWindow = [present_ms] { return std::make_unique<SlowPresentWindow>(present_ms); };
        play::Game driver;
        std::string error;
        ASSERT_TRUE(driver.Start(options, &error)) << error;
        g_paint_ms = c.paint_ms;
        const ScreenRow slow_title{kTitle, SlowPaint, nullptr, ScreenLayout::kFullPage};
        InstallScreenRows({&slow_title, 1});
        ASSERT_EQ(screen.RevealDelay, 20);
        const std::uint32_t start = platform::TickCount();
        EXPECT_EQ(RunMainLoop(), LoopEnd::kNoMoreInput);
        EXPECT_EQ(platform::TickCount() - start, c.total_ms);
    }
}

// Start-up opens the audio device in the pause after the title's first pass:
// the opening takes its time out of the reveal's pauses, and a reveal longer
// than them only when it outlasts them all.
TEST(RevealPacingTest, OpeningTheMusicDeviceAfterTheFirstPassTakesItsTimeFromThePauses) {
    struct Case {
        std::uint32_t open_ms;
        std::uint32_t total_ms;  // from the paint to the end of the last pause
    };
    const Case cases[] = {{0, 400}, {12, 400}, {35, 400}, {500, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open_ms);
        play::Options options = play::Untitled();
        int made = 0;
        const std::uint32_t open_ms = c.open_ms;
        options.makeMusic = [open_ms, &made] {
            ++made;
            platform::SleepMs(open_ms);
            return platform::CreateSilentMusicDevice();
        };
        play::Game driver;
        std::string error;
        ASSERT_TRUE(driver.Start(options, &error)) << error;
        const std::uint32_t start = platform::TickCount();
        EXPECT_EQ(RunMainLoop(), LoopEnd::kNoMoreInput);
        EXPECT_EQ(platform::TickCount() - start, c.total_ms);
        EXPECT_EQ(made, 1);
        ASSERT_NE(MusicDevice, nullptr);
        EXPECT_EQ(MusicDevice->OpenPath(), PlayingTrack());
        // Later frames open nothing again.
        InvalidateMainWindow();
        RunMainLoop();
        EXPECT_EQ(made, 1);
        EXPECT_EQ(driver.Window().PresentCount(), 40);
    }
}

}  // namespace
