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
#include "run_folder.h"
#include "tests/support/kept_frames.h"

namespace {

TEST(TitleFrameTest, MatchesTheKeptFrame) {
    const app_test::InRunFolder run_folder;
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
