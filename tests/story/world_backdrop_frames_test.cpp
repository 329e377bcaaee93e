// The scene backdrop as the player sees it, one kept picture for each kind of
// sky: day, dusk, night with the moon, an enclosed place, rain and a storm.
// Each is compared pixel by pixel with its PNG under world_backdrops/. With
// TINQUILL_UPDATE_FRAMES=1 in the environment the test writes them anew.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/drawing.h"
#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "platform/surface.h"
#include "story/world_scene.h"
#include "world_support.h"

namespace {

using world_test::kTestRecord;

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

std::filesystem::path KeptFramesDir() { return std::filesystem::path(__FILE__).parent_path() / "world_backdrops"; }

class BackdropFrameTest : public world_test::WorldTest {};

TEST_F(BackdropFrameTest, EachKindOfSkyMatchesItsKeptPicture) {
    struct Case {
        const char* name;
        int enclosure, ground, day, hour, minute, weather;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"day", 0, 3, 15, 10, 0, 1, 1},         // a blue sky, the moon faint in it, green ground
        {"dusk", 0, 1, 20, 18, 30, 2, 1},       // a darker sky, brown ground
        {"night_moon", 0, 0, 7, 0, 0, 3, 1},    // a black sky, a crescent of day 7, grey ground
        {"enclosed", 1, 5, 15, 0, 0, 6, 1},     // only the bands, whatever the weather
        {"rain", 0, 2, 10, 15, 0, 5, 4242},     // heavy rain over blue ground
        {"storm", 0, 4, 25, 21, 0, 6, 20240601},  // rain and three bolts at night
    };
    const char* update = std::getenv("TINQUILL_UPDATE_FRAMES");
    const bool updating = update != nullptr && std::string(update) == "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.ParaAttr[2][kTestRecord] = static_cast<std::int16_t>(c.enclosure);
        content.ParaAttr[3][kTestRecord] = static_cast<std::int16_t>(c.ground);
        SetClock(10, c.day, c.hour, c.minute);
        content.WeatherNow = static_cast<std::int16_t>(c.weather);
        SetRandomSeed(c.seed);
        platform::Surface frame(1024, 768);
        ClearScreen(frame);  // as the paint leaves the frame
        DrawSceneBackdrop(frame);

        const std::filesystem::path kept = KeptFramesDir() / (std::string(c.name) + ".png");
        if (updating) {
            std::filesystem::create_directories(kept.parent_path());
            ASSERT_TRUE(platform::SaveSurfacePng(frame, kept.string()));
            continue;
        }
        int width = 0, height = 0;
        std::vector<std::uint32_t> expected;
        ASSERT_TRUE(ReadPng(kept.string(), width, height, expected)) << kept;
        ASSERT_EQ(width, frame.Width());
        ASSERT_EQ(height, frame.Height());
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (frame.PixelAt(x, y) != expected[static_cast<std::size_t>(y) * width + x]) ++differing;
        const std::string actual = ::testing::TempDir() + "backdrop_" + c.name + "_actual.png";
        if (differing != 0) platform::SaveSurfacePng(frame, actual);
        EXPECT_EQ(differing, 0) << "the backdrop differs; it was written to " << actual;
    }
    if (updating) GTEST_SKIP() << "wrote the kept pictures to " << KeptFramesDir();
}

}  // namespace
