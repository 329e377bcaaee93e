// The title page as the player sees it, compared pixel by pixel with the
// frame kept in tests/app/data/title_frame.png. With TINQUILL_UPDATE_FRAMES=1
// in the environment the test writes the frame anew instead.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "platform/clock.h"

#ifndef APP_TEST_DATA_DIR
#error "APP_TEST_DATA_DIR must name tests/app/data"
#endif

namespace {

// Reads an 8-bit RGB or RGBA PNG into 0x00RRGGBB pixels; false on failure.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (std::uint32_t{buffer[3 * i]} << 16) | (std::uint32_t{buffer[3 * i + 1]} << 8) | buffer[3 * i + 2];
    return true;
}

TEST(TitleFrameTest, MatchesTheKeptFrame) {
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
    const char* update = std::getenv("TINQUILL_UPDATE_FRAMES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(platform::SaveSurfacePng(image, golden));
        EndApplication();
        platform::UseRealClock();
        GTEST_SKIP() << "wrote " << golden;
    }

    int width = 0, height = 0;
    std::vector<std::uint32_t> expected;
    ASSERT_TRUE(ReadPng(golden, width, height, expected)) << golden;
    ASSERT_EQ(width, image.Width());
    ASSERT_EQ(height, image.Height());
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image.PixelAt(x, y) != expected[static_cast<std::size_t>(y) * width + x]) ++differing;
    if (differing != 0) platform::SaveSurfacePng(image, ::testing::TempDir() + "title_frame_actual.png");
    EXPECT_EQ(differing, 0) << "the frame differs; it was written to " << ::testing::TempDir()
                            << "title_frame_actual.png";
    EndApplication();
    platform::UseRealClock();
}

}  // namespace
