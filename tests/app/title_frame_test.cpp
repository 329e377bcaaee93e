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

#include "run_folder.h"
#include "tests/support/kept_frames.h"
#include "tools/play/game_driver.h"

namespace {

TEST(TitleFrameTest, MatchesTheKeptFrame) {
    const app_test::InRunFolder run_folder;
    play::Game driver;
    std::string error;
    ASSERT_TRUE(driver.Start({.seed = 20240601}, &error)) << error;  // the sky of the kept frame
    const platform::Surface& image = driver.Window().Image();

    const std::string golden = std::string(APP_TEST_DATA_DIR) + "/title_frame.png";
    EXPECT_TRUE(kept_frames::MatchesKeptFrame(image, golden, "title_frame"));
}

}  // namespace
