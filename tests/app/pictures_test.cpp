// The screen pictures: read from ./grh/ at every paint that shows them and
// copied to their fixed places; a missing file leaves the page as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/screen_texts.h"
#include "app/screens.h"
#include "app_test_support.h"
#include "common/random.h"
#include "common/state.h"

namespace {

namespace fs = std::filesystem;

// A w x h 24-bit Windows bitmap of one colour.
void WriteBmp(const fs::path& path, int w, int h, int r, int g, int b) {
    const int row = (w * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * h);
    std::string bytes(size, '\0');
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](int at, std::uint16_t v) {
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>(v >> 8);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<std::uint32_t>(row * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int at = 54 + y * row + x * 3;
            bytes[at] = static_cast<char>(b);
            bytes[at + 1] = static_cast<char>(g);
            bytes[at + 2] = static_cast<char>(r);
        }
    std::ofstream(path, std::ios::binary) << bytes;
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        LoadScreenTexts();
        SetRandomSeed(7);
        old_dir_ = fs::current_path();
        // A folder of its own per test and process: ctest runs tests side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            fs::path(::testing::TempDir()) / ("tinquill_pictures_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "grh");
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_dir_);
        fs::remove_all(dir_);
    }
    fs::path old_dir_, dir_;
};

TEST_F(PicturesTest, HelpPicturesLieAtTheirPlacesOverTheStars) {
    struct Case {
        int page;
        const char* file;
        int x, y, w, h;
    } cases[] = {{1, "intro1.gdt", 205, 240, 615, 461},
                 {2, "intro2.gdt", 60, 356, 902, 355},
                 {3, "help.gdt", 820, 16, 197, 330}};
    for (const auto& c : cases) {
        // A picture larger than its place: only the place is covered.
        WriteBmp(dir_ / "grh" / c.file, c.w + 40, c.h + 40, 10, 200, 30);
        app_test::RecordingFrame f;
        screen.ScreenStep = static_cast<std::int16_t>(c.page);
        DrawHowToPlayPage(f.dc);
        const platform::Color green = platform::Rgb(10, 200, 30);
        EXPECT_EQ(f.dc.PixelAt(c.x, c.y + c.h - 1), green) << c.file;
        EXPECT_EQ(f.dc.PixelAt(c.x + c.w - 1, c.y + c.h - 1), green) << c.file;
        EXPECT_NE(f.dc.PixelAt(c.x + c.w, c.y + c.h - 1), green) << c.file;
        EXPECT_NE(f.dc.PixelAt(c.x, c.y + c.h), green) << c.file;
        int covered = 0;  // no star shows through the picture
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < std::min(c.x + c.w, 1024); ++x) covered += f.dc.PixelAt(x, y) == green;
        EXPECT_EQ(covered, (std::min(c.x + c.w, 1024) - c.x) * c.h) << c.file;
    }
}

TEST_F(PicturesTest, ASmallerTitlePictureFillsOnlyItsOwnSize) {
    WriteBmp(dir_ / "grh" / "title.gdt", 100, 60, 0, 0, 250);
    app_test::RecordingFrame f;
    screen.tit = 1;
    screen.ScreenStep = 0;
    DrawTitleOrPrologue(f.dc);
    // The stars are drawn over the picture; compare a few pixels that no
    // star can leave blue only by chance.
    int blue_inside = 0, blue_outside = 0;
    for (int y = 50; y < 110; ++y)
        for (int x = 46; x < 146; ++x)
            if (f.dc.PixelAt(x, y) == platform::Rgb(0, 0, 250)) ++blue_inside;
    for (int y = 112; y < 160; ++y)
        for (int x = 46; x < 146; ++x)
            if (f.dc.PixelAt(x, y) == platform::Rgb(0, 0, 250)) ++blue_outside;
    EXPECT_GT(blue_inside, 100 * 60 - 60);
    EXPECT_EQ(blue_outside, 0);
    EXPECT_EQ(game.PicturePath, "./grh/title.gdt");
}

TEST_F(PicturesTest, ProloguePictureLiesUnderTheStarsAndTheText) {
    WriteBmp(dir_ / "grh" / "op1.gdt", 438, 283, 120, 0, 0);
    app_test::RecordingFrame f;
    screen.tit = 30;
    screen.ScreenStep = 2;
    DrawTitleOrPrologue(f.dc);
    EXPECT_EQ(f.dc.PixelAt(296, 184), platform::Rgb(120, 0, 0));
    EXPECT_EQ(f.dc.PixelAt(296 + 437, 184 + 282), platform::Rgb(120, 0, 0));
    EXPECT_EQ(f.rec.texts.size(), 2u);  // the two lines over the picture
}

}  // namespace
