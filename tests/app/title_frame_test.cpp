// The title page as the player sees it, with its picture read from the
// game's run directory, compared pixel by pixel with the frame kept in
// tests/app/data/title_frame.png. With TINQUILL_UPDATE_FRAMES=1
// in the environment the test writes the frame anew instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "platform/clock.h"
#include "tests/support/kept_frames.h"

#ifndef APP_TEST_DATA_DIR
#error "APP_TEST_DATA_DIR must name tests/app/data"
#endif
#ifndef GAME_RUN_DIR
#error "GAME_RUN_DIR must name the game's run directory"
#endif

namespace {

TEST(TitleFrameTest, MatchesTheKeptFrame) {
    // The game reads its pictures from the current directory, as it does when run from game/.
    struct RunDirectory {
        std::filesystem::path old = std::filesystem::current_path();
        RunDirectory() { std::filesystem::current_path(GAME_RUN_DIR); }
        ~RunDirectory() { std::filesystem::current_path(old); }
    } run_directory;
    ResetGameState();
    platform::UseVirtualClock(0);
    platform::HeadlessWindow* window = nullptr;
    ApplicationDevices devices = HeadlessDevices(&window);
    std::string error;
    ASSERT_TRUE(StartApplication(devices, &error)) << error;
    SetRandomSeed(20240601);  // the sky of the kept frame
    RunMainLoop();
    const platform::Surface& image = window->Image();

    const std::string golden = std::string(APP_TEST_DATA_DIR) + "/title_frame.png";
    EXPECT_TRUE(kept_frames::MatchesKeptFrame(image, golden, "title_frame"));
    EndApplication();
    platform::UseRealClock();
}

}  // namespace
