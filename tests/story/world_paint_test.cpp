// The world in the paint of the paragraph screen: the status line, a scene
// that follows the clock, the weather and the place, and the route on the
// map tab, composed by the shell's frame cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dispatch.h"
#include "app/new_game.h"
#include "app/shell.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/music.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "story/world_route_map.h"
#include "story/world_time_step.h"
#include "world_support.h"

namespace {

using platform::Rgb;
using world_test::kTestRecord;

constexpr platform::Color kCyan = Rgb(0, 255, 255);

class WorldPaintTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        InitScreenTable();
        for (int c = 1; c <= 8; ++c) {
            saved_target_[c] = content.ChoiceTarget[c][kTestRecord];
            saved_step_x_[c] = content.ChoiceStepX[c][kTestRecord];
            saved_step_y_[c] = content.ChoiceStepY[c][kTestRecord];
        }
        saved_weather_name_ = content.WeatherName[1];
        content.WeatherName[1] = SJIS("快晴");
        content.WeatherName[6] = SJIS("雷雨");
        content.AreaName[world_test::kTestArea] = SJIS("港町");

        InitNewGameState();
        screen.tit = 0;
        game.pr = world_test::kTestParagraph;
        game.ParaEventsDone = 1;  // the entry has run: the paints only draw
        game.WeatherNow = 1;
        content.ParaAttr[1][kTestRecord] = 3;  // a paragraph that starts a new map
        content.ParaAttr[2][kTestRecord] = 0;  // open air
        content.ParaAttr[3][kTestRecord] = 3;  // green ground
        music_ = platform::CreateSilentMusicDevice();
        CreateMainWindow(&window_, music_.get());
        BackBufferDC->SetRecording(&rec_);
    }
    void TearDown() override {
        BackBufferDC->SetRecording(nullptr);
        ReleaseMainWindow();
        for (int c = 1; c <= 8; ++c) {
            content.ChoiceTarget[c][kTestRecord] = saved_target_[c];
            content.ChoiceStepX[c][kTestRecord] = saved_step_x_[c];
            content.ChoiceStepY[c][kTestRecord] = saved_step_y_[c];
        }
        WorldTest::TearDown();
    }

    void Paint() {
        rec_.Clear();
        PaintFrame();
        screen.RevealActive = 0;
    }

    std::string StatusLine() const {
        for (const auto& t : rec_.texts)
            if (t.x == 0 && t.y == 0) return Cp932ToUtf8(t.bytes);
        return "";
    }

    platform::HeadlessWindow window_;
    std::unique_ptr<platform::MusicDevice> music_;
    platform::Recording rec_;

private:
    std::int16_t saved_target_[9] = {};
    std::int16_t saved_step_x_[9] = {};
    std::int16_t saved_step_y_[9] = {};
    std::string saved_weather_name_;
};

TEST_F(WorldPaintTest, ParagraphFrameShowsTheClockTheSceneAndTheRoute) {
    Paint();
    EXPECT_EQ(StatusLine(), "10月25日 14：00 快晴　【港町】");
    EXPECT_EQ(BackBufferDC->PixelAt(600, 100), Rgb(0, 0, 100));    // 14:00: t 140, shade 100
    EXPECT_EQ(BackBufferDC->PixelAt(1000, 380), Rgb(24, 96, 36));  // the lowest green band
    EXPECT_EQ(game.MapPosX, 20);
    EXPECT_EQ(game.MapPosY, 20);

    // The party walks two cells east and one north into an ordinary paragraph.
    content.ParaAttr[1][kTestRecord] = 0;
    content.ChoiceStepX[1][kTestRecord] = 2;
    content.ChoiceStepY[1][kTestRecord] = -1;
    ApplyChoiceMapStep(1);
    screen.InfoTab = 5;
    Paint();
    // The view is centred on cell (22, 19): canvas (420, 405), on the segment
    // from (410, 410) to (450, 390), lands at (738, 592).
    EXPECT_EQ(BackBufferDC->PixelAt(738, 592), kCyan);
    EXPECT_EQ(BackBufferDC->PixelAt(768, 570), kCyan);  // the pin

    // Night falls: a black sky and the moon of day 26, lit at its lower right.
    while (game.GameClock[3] != 0) AdvanceTenMinutes();
    game.WeatherNow = 1;
    Paint();
    EXPECT_EQ(BackBufferDC->PixelAt(600, 100), 0u);
    EXPECT_EQ(BackBufferDC->PixelAt(520, 90), Rgb(120, 120, 0));
    EXPECT_EQ(BackBufferDC->PixelAt(490, 60), 0u);

    // A thunderstorm comes up.
    game.WeatherNow = 6;
    Paint();
    EXPECT_EQ(StatusLine(), "10月26日 0：00 雷雨　【港町】");
    int storm_lines = 0;
    for (const auto& s : rec_.shapes)
        if (s.kind == platform::RecordedShape::kLine && (s.pen == Rgb(10, 10, 110) || s.pen == Rgb(100, 100, 10)))
            ++storm_lines;
    EXPECT_EQ(storm_lines, 1201 + 24);

    // Indoors the same storm leaves only the ground.
    content.ParaAttr[2][kTestRecord] = 1;
    Paint();
    for (const auto& s : rec_.shapes) EXPECT_NE(s.pen, Rgb(10, 10, 110));
    EXPECT_EQ(BackBufferDC->PixelAt(600, 100), 0u);
}

}  // namespace
