// Shared set-up of the world tests: a fresh game state, the drawing objects,
// and one test paragraph whose attributes a test sets (the content entries it
// touches are put back afterwards).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/state.h"
#include "content/content.h"
#include "platform/font.h"
#include "ui/resources.h"

namespace world_test {

// A paragraph number and a record the game's content leaves unused.
constexpr int kTestParagraph = 9999;
constexpr int kTestRecord = 1999;
constexpr int kTestArea = 150;

// Writes a 24-bit Windows bitmap of one colour (0x00RRGGBB).
inline void WriteTestBitmap(const std::filesystem::path& path, int width, int height, std::uint32_t color) {
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t image = static_cast<std::uint32_t>(row * height);
    std::vector<unsigned char> bytes(54 + image, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + image);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* px = &bytes[54 + y * row + x * 3];
            px[0] = static_cast<unsigned char>(color & 0xFF);
            px[1] = static_cast<unsigned char>((color >> 8) & 0xFF);
            px[2] = static_cast<unsigned char>((color >> 16) & 0xFF);
        }
    }
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Runs a test inside a fresh directory of its own (the game reads its
// pictures by paths relative to the current directory) and goes back after.
class ScopedRunDirectory {
public:
    explicit ScopedRunDirectory(const std::string& name) : previous_(std::filesystem::current_path()) {
        dir_ = std::filesystem::temp_directory_path() / ("world_test_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "grh");
        std::filesystem::current_path(dir_);
    }
    ~ScopedRunDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

class WorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        fonts_ok_ = platform::InitFonts(&error);
        CreateDrawingResources();
    }

    // Safe to call again inside a test (to start a case afresh): the content
    // entries are saved only the first time.
    void SetUp() override {
        ResetGameState();
        if (!saved_) Save();
        content.gopr[kTestParagraph] = kTestRecord;
        for (int c = 0; c <= 8; ++c) content.ParaAttr[c][kTestRecord] = 0;
        content.ParaAttr[0][kTestRecord] = kTestArea;
        game.pr = kTestParagraph;
        game.WeatherNow = 1;
    }

    void Save() {
        saved_ = true;
        saved_gopr_ = content.gopr[kTestParagraph];
        for (int c = 0; c <= 8; ++c) saved_attr_[c] = content.ParaAttr[c][kTestRecord];
        for (int w = 0; w <= 10; ++w) saved_weather_name_[w] = content.WeatherName[w];
        saved_area_name_ = content.AreaName[kTestArea];
        saved_weather_ = game.WeatherNow;
    }

    void TearDown() override {
        content.gopr[kTestParagraph] = saved_gopr_;
        for (int c = 0; c <= 8; ++c) content.ParaAttr[c][kTestRecord] = saved_attr_[c];
        for (int w = 0; w <= 10; ++w) content.WeatherName[w] = saved_weather_name_[w];
        content.AreaName[kTestArea] = saved_area_name_;
        game.WeatherNow = saved_weather_;
    }

    void SetClock(int month, int day, int hour, int minute) {
        game.GameClock[1] = static_cast<std::int16_t>(month);
        game.GameClock[2] = static_cast<std::int16_t>(day);
        game.GameClock[3] = static_cast<std::int16_t>(hour);
        game.GameClock[4] = static_cast<std::int16_t>(minute);
    }

    static inline bool fonts_ok_ = false;

private:
    bool saved_ = false;
    std::int16_t saved_gopr_ = 0;
    std::int16_t saved_attr_[9] = {};
    std::string saved_weather_name_[11];
    std::string saved_area_name_;
    std::int16_t saved_weather_ = 0;
};

}  // namespace world_test
