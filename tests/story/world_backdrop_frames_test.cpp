// The scene backdrop as the player sees it, one kept picture for each kind of
// sky: day, dusk, night with the moon, an enclosed place, rain and a storm.
// Each is compared pixel by pixel with its PNG under world_backdrops/. With
// TINQUILL_UPDATE_FRAMES=1 in the environment the test writes them anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "platform/surface.h"
#include "story/world_scene.h"
#include "tests/support/kept_frames.h"
#include "ui/drawing.h"
#include "world_support.h"

namespace {

using world_test::kTestRecord;

std::filesystem::path KeptFramesDir() { return std::filesystem::path(__FILE__).parent_path() / "world_backdrops"; }

class BackdropFrameTest : public world_test::WorldTest {};

TEST_F(BackdropFrameTest, EachKindOfSkyMatchesItsKeptPicture) {
    struct Case {
        const char* name;
        int enclosure, ground, day, hour, minute, weather;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"day", 0, 3, 15, 10, 0, 1, 1},           // a blue sky, the moon faint in it, green ground
        {"dusk", 0, 1, 20, 18, 30, 2, 1},         // a darker sky, brown ground
        {"night_moon", 0, 0, 7, 0, 0, 3, 1},      // a black sky, a crescent of day 7, grey ground
        {"enclosed", 1, 5, 15, 0, 0, 6, 1},       // only the bands, whatever the weather
        {"rain", 0, 2, 10, 15, 0, 5, 4242},       // heavy rain over blue ground
        {"storm", 0, 4, 25, 21, 0, 6, 20240601},  // rain and three bolts at night
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.ParaAttr[2][kTestRecord] = static_cast<std::int16_t>(c.enclosure);
        content.ParaAttr[3][kTestRecord] = static_cast<std::int16_t>(c.ground);
        SetClock(10, c.day, c.hour, c.minute);
        game.WeatherNow = static_cast<std::int16_t>(c.weather);
        SetRandomSeed(c.seed);
        platform::Surface frame(1024, 768);
        ClearScreen(frame);  // as the paint leaves the frame
        DrawSceneBackdrop(frame);

        const std::filesystem::path kept = KeptFramesDir() / (std::string(c.name) + ".png");
        EXPECT_TRUE(kept_frames::MatchesKeptFrame(frame, kept, std::string("backdrop_") + c.name));
    }
    if (kept_frames::Updating()) GTEST_SKIP() << "wrote the kept pictures to " << KeptFramesDir();
}

}  // namespace
