/*
 * Checks how the scene above the ground line is made from clock, weather and place, and how the
 * picture tab opens and closes. The clock gives a shade that colours the sky, moves and dims the
 * moon and tints the rain; the weather picks the number of streaks and adds lightning; an enclosed
 * place leaves just the ground. Random draws are counted through the generator's seed, so the
 * drawing must use a fixed number of them. Shapes are read from a recording in drawing order, with
 * pixels checked where later shapes cover earlier ones.
 */
#include "story/world_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/surface.h"
#include "ui/resources.h"
#include "world_support.h"

namespace {

using platform::RecordedShape;
using platform::Recording;
using platform::Rgb;
using world_test::kTestRecord;

// Starts from midnight on the 15th with clear weather and a fixed seed, so positions that come
// from the generator are the same on each run.
class SceneTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        content.WeatherName[1] = SJIS("快晴");
        content.WeatherName[4] = SJIS("小雨");
        content.WeatherName[5] = SJIS("大雨");
        content.WeatherName[6] = SJIS("雷雨");
        content.AreaName[world_test::kTestArea] = SJIS("森");
        SetClock(10, 15, 0, 0);
        game.WeatherNow = 1;
        SetRandomSeed(12345);
        // The frame as the paint leaves it: cleared with the black pen and brush.
        dc_.SelectPen(PenBlack);
        dc_.SelectBrush(BrushBlack);
        dc_.Rectangle(0, 0, 1024, 768);
        // Recording starts after the black rectangle, which would otherwise be counted among the
        // ground bands and sky rectangles.
        dc_.SetRecording(&rec_);
    }

    // Enclosure 0 is open air; 1, 2 and 3 hide the sky. The ground number picks the colour of the
    // bands.
    void SetPlace(int enclosure, int ground) {
        content.ParaAttr[2][kTestRecord] = static_cast<std::int16_t>(enclosure);
        content.ParaAttr[3][kTestRecord] = static_cast<std::int16_t>(ground);
    }

    std::vector<RecordedShape> Shapes(RecordedShape::Kind kind) const {
        std::vector<RecordedShape> out;
        for (const auto& s : rec_.shapes)
            if (s.kind == kind) out.push_back(s);
        return out;
    }

    // The generator's seed after `fractions` more fractions from `seed`.
    static std::uint32_t SeedAfter(std::uint32_t seed, int fractions) {
        SetRandomSeed(seed);
        for (int i = 0; i < fractions; ++i) GenerateRandomFraction();
        const std::uint32_t after = RandomSeed();
        // Puts the generator back at the given seed, so a drawing that follows starts there and
        // its end seed can be compared with the returned one.
        SetRandomSeed(seed);
        return after;
    }

    platform::Surface dc_{1024, 768};
    Recording rec_;
};

// The thunderstorm is set on purpose: even the weather with the most lines must draw nothing in an
// enclosed place. An unchanged seed also proves that no streak was computed and then dropped.
TEST_F(SceneTest, EnclosedPlaceShowsOnlyTheGroundAndDrawsNoDice) {
    for (int enclosure : {1, 2, 3}) {
        rec_.Clear();
        SetPlace(enclosure, 0);
        game.WeatherNow = 6;
        SetRandomSeed(777);
        DrawSceneBackdrop(dc_);
        EXPECT_EQ(RandomSeed(), 777u);
        EXPECT_EQ(Shapes(RecordedShape::kRectangle).size(), 10u);
        EXPECT_TRUE(Shapes(RecordedShape::kEllipse).empty());
        EXPECT_TRUE(Shapes(RecordedShape::kLine).empty());
        EXPECT_EQ(dc_.PixelAt(500, 100), 0u);  // no sky
    }
}

TEST_F(SceneTest, GroundBandsByGroundColour) {
    // Slot 0 is unused. The bands get taller toward the viewer, from 3 pixels (221 to 224) up to
    // 28 (325 to 353) before the last one. Each rectangle reaches down to 400 and the next one
    // covers its lower part, so the drawing must go from top to bottom or band 1 would hide the
    // others.
    const int tops[11] = {0, 221, 224, 229, 237, 248, 262, 279, 300, 325, 353};
    struct Case {
        int ground;
        platform::Color band1, band10;
    };
    // Band 10 is four times as bright as band 1 for grounds 0, 1, 2, 3 and 5, as in (6, 24, 9) to
    // (24, 96, 36) for ground 3. Ground 4 rises tenfold, from 20 to 200, and ground 100 is black
    // throughout.
    const Case cases[] = {
        {0, Rgb(24, 24, 24), Rgb(96, 96, 96)},    {1, Rgb(24, 18, 6), Rgb(96, 72, 24)},
        {2, Rgb(6, 9, 24), Rgb(24, 36, 96)},      {3, Rgb(6, 24, 9), Rgb(24, 96, 36)},
        {4, Rgb(20, 20, 20), Rgb(200, 200, 200)}, {5, Rgb(27, 27, 3), Rgb(108, 108, 12)},
        {100, Rgb(0, 0, 0), Rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground);
        rec_.Clear();
        SetPlace(1, c.ground);
        DrawTerrainBands(dc_);
        const auto bands = Shapes(RecordedShape::kRectangle);
        ASSERT_EQ(bands.size(), 10u);
        for (int b = 1; b <= 10; ++b) {
            EXPECT_EQ(bands[b - 1].l, 0);
            EXPECT_EQ(bands[b - 1].t, tops[b]);
            EXPECT_EQ(bands[b - 1].r, 1024);
            EXPECT_EQ(bands[b - 1].b, 400);
            // Pen and brush are the same, so no outline separates the bands.
            EXPECT_EQ(bands[b - 1].pen, bands[b - 1].brush);
        }
        EXPECT_EQ(bands[0].brush, c.band1);
        EXPECT_EQ(bands[9].brush, c.band10);
        EXPECT_EQ(dc_.PixelAt(512, 222), c.band1);
        EXPECT_EQ(dc_.PixelAt(512, 399), c.band10);
        // The bottom edge of a rectangle is left out: row 399 is the last ground row, and 400
        // still has the black of the frame.
        EXPECT_EQ(dc_.PixelAt(512, 400), 0u);
        EXPECT_EQ(dc_.CurrentPen().color, PenBlack.color);
        EXPECT_EQ(dc_.CurrentBrush().color, BrushBlack.color);
    }
}

TEST_F(SceneTest, SkyAndMoonFollowTheClock) {
    struct Case {
        int hour, minute;
        int shade, moon_x, moon_y;
    };
    // The shade counts tenths of an hour, up to 120 at noon and back down after it, with fractions
    // cut: 18:30 is 185, and 240 - 185 = 55. The moon's x gains 40 an hour and 7 for every ten
    // minutes, from 480 at midnight and from 0 at noon, so 18:30 gives 6 * 40 + 3 * 7 = 261. Its y
    // is 50 plus the shade, here 105.
    const Case cases[] = {
        {0, 0, 0, 480, 50},     {6, 0, 60, 720, 110}, {12, 0, 120, 0, 170}, {18, 0, 60, 240, 110},
        {18, 30, 55, 261, 105}, {0, 50, 8, 515, 58},  {1, 0, 10, 520, 60},  {23, 50, 1, 475, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        rec_.Clear();
        SetClock(10, 15, c.hour, c.minute);
        DrawSkyAndMoon(dc_);
        EXPECT_EQ(game.SkyShade, c.shade);
        EXPECT_EQ(game.MoonX, c.moon_x);
        EXPECT_EQ(game.MoonY, c.moon_y);
        EXPECT_EQ(game.MoonDay, 15);
        const auto sky = Shapes(RecordedShape::kRectangle);
        ASSERT_EQ(sky.size(), 1u);
        EXPECT_EQ(sky[0].brush, Rgb(0, 0, c.shade));
        EXPECT_EQ(sky[0].pen, PenBlack.color);
        EXPECT_EQ(sky[0].b, 387);
        const auto moon = Shapes(RecordedShape::kEllipse);
        ASSERT_EQ(moon.size(), 2u);
        EXPECT_EQ(moon[0].l, c.moon_x);
        EXPECT_EQ(moon[0].t, c.moon_y);
        EXPECT_EQ(moon[0].r, c.moon_x + 50);
        EXPECT_EQ(moon[0].b, c.moon_y + 50);
        // The moon fades into the sky as the shade grows: at midnight it is (120, 120, 0), and at
        // noon 120 - 120 = 0 makes it (0, 0, 120), exactly the sky's colour.
        EXPECT_EQ(moon[0].brush, Rgb(120 - c.shade, 120 - c.shade, c.shade));
        EXPECT_EQ(moon[0].pen, Rgb(0, 0, c.shade));
        // The second disc is the phase shadow. It has the colour of the sky in both pen and brush,
        // so it cuts a piece out of the moon without leaving a rim.
        EXPECT_EQ(moon[1].brush, Rgb(0, 0, c.shade));
        EXPECT_EQ(moon[1].pen, Rgb(0, 0, c.shade));
        EXPECT_EQ(dc_.CurrentPen().color, PenBlack.color);
        EXPECT_EQ(dc_.CurrentBrush().color, BrushBlack.color);
    }
}

TEST_F(SceneTest, MoonPhaseShadowByDayOfTheMonth) {
    // The shadow moves 2.3 pixels a day, cut to whole pixels: day 7 gives 16.1 and so 16, day 15
    // gives 34.5 and so 34. After that the days left to 30 count, so day 16 equals day 14, day 30
    // gives 0, and day 31 gives -2, which puts the shadow 2 pixels to the lower right.
    const int offsets[32] = {0,  2,  4,  6,  9,  11, 13, 16, 18, 20, 23, 25, 27, 29, 32, 34,
                             32, 29, 27, 25, 23, 20, 18, 16, 13, 11, 9,  6,  4,  2,  0,  -2};
    for (int day = 1; day <= 31; ++day) {
        rec_.Clear();
        // September has no 31st, so that day is taken from October; the month itself plays no part
        // in the offsets.
        SetClock(day == 31 ? 10 : 9, day, 0, 0);
        DrawSkyAndMoon(dc_);
        const auto moon = Shapes(RecordedShape::kEllipse);
        ASSERT_EQ(moon.size(), 2u);
        EXPECT_EQ(moon[1].l, 480 - offsets[day]) << "day " << day;
        EXPECT_EQ(moon[1].t, 50 - offsets[day]) << "day " << day;
        EXPECT_EQ(moon[1].r, 530 - offsets[day]) << "day " << day;
    }
}

TEST_F(SceneTest, MidnightMoonShowsItsCrescent) {
    SetPlace(0, 1);
    // The offset of 34 puts the shadow's box at (446, 16) to (496, 66). It covers the point (488,
    // 58) of the moon but does not reach (520, 92).
    SetClock(10, 15, 0, 0);  // widest crescent
    DrawSceneBackdrop(dc_);
    EXPECT_EQ(dc_.PixelAt(520, 92), Rgb(120, 120, 0));  // lower right: lit
    EXPECT_EQ(dc_.PixelAt(488, 58), Rgb(0, 0, 0));      // upper left: shadow in the sky's colour

    SetClock(10, 30, 0, 0);  // the shadow covers the moon exactly
    DrawSceneBackdrop(dc_);
    EXPECT_EQ(dc_.PixelAt(505, 75), Rgb(0, 0, 0));
    EXPECT_EQ(dc_.PixelAt(520, 92), Rgb(0, 0, 0));

    SetClock(10, 30, 12, 0);  // noon: a blue sky
    DrawSceneBackdrop(dc_);
    EXPECT_EQ(dc_.PixelAt(600, 100), Rgb(0, 0, 120));
}

TEST_F(SceneTest, RainStreaksByWeatherAndTheirDraws) {
    struct Case {
        int weather, hour, minute;
        int streaks;
        int c;  // rain colour (c, c, 110)
        bool lightning;
    };
    // The rain colour is half the shade plus 10, cut to a whole number: 120 / 2 + 10 = 70 at noon,
    // 10 at midnight, and 55 / 2 + 10 = 37 at 18:30. Weather 3 has no streaks, so its colour is
    // never compared.
    const Case cases[] = {
        {3, 12, 0, 0, 0, false},     {4, 12, 0, 601, 70, false},  {5, 0, 0, 901, 10, false},
        {6, 18, 30, 1201, 37, true}, {4, 18, 30, 601, 37, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weather " << c.weather);
        rec_.Clear();
        SetPlace(0, 0);
        SetClock(10, 15, c.hour, c.minute);
        const int c_want = c.c;
        game.WeatherNow = static_cast<std::int16_t>(c.weather);
        // A streak takes two fractions and the lightning 24 in total, so the thunderstorm uses 2 *
        // 1201 + 24 = 2426. One draw more or less in the scene would change the end seed and fail
        // the comparison.
        const int draws = 2 * c.streaks + (c.lightning ? 24 : 0);
        const std::uint32_t want_seed = SeedAfter(4242, draws);
        DrawSceneBackdrop(dc_);
        EXPECT_EQ(RandomSeed(), want_seed);

        const auto lines = Shapes(RecordedShape::kLine);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.streaks + (c.lightning ? 24 : 0)));
        // The streaks come first in the recording, with the lightning after them, so the first
        // c.streaks lines can be checked as rain. A streak runs one pixel to the right and ten
        // down.
        for (int i = 0; i < c.streaks; ++i) {
            const auto& s = lines[i];
            ASSERT_EQ(s.pen, Rgb(c_want, c_want, 110));
            ASSERT_EQ(s.r, s.l + 1);
            ASSERT_EQ(s.b, s.t + 10);
            ASSERT_TRUE(s.l >= 0 && s.l <= 1023 && s.t >= 0 && s.t <= 467);
        }
        EXPECT_EQ(dc_.CurrentPen().color, PenBlack.color);
    }
}

TEST_F(SceneTest, ThreeLightningBoltsFromTheTopToTheGround) {
    SetPlace(0, 0);
    game.WeatherNow = 6;
    DrawSceneBackdrop(dc_);
    const auto lines = Shapes(RecordedShape::kLine);
    ASSERT_EQ(lines.size(), 1201u + 24u);
    for (int bolt = 0; bolt < 3; ++bolt) {
        const RecordedShape* l = &lines[1201 + bolt * 8];
        for (int i = 0; i < 8; ++i) EXPECT_EQ(l[i].pen, Rgb(100, 100, 10));
        // (X0, 0) to (X1, Y1), then two legs from (X1, Y1) to (X2, Y2) and (X2 + 1, Y2).
        EXPECT_EQ(l[0].t, 0);
        EXPECT_TRUE(l[0].l >= 100 && l[0].l <= 923);
        EXPECT_TRUE(l[0].b >= 50 && l[0].b <= 95);
        EXPECT_EQ(l[1].l, l[0].r);
        EXPECT_EQ(l[1].t, l[0].b);
        EXPECT_EQ(l[2].l, l[0].r);
        // The two legs share their start and end one pixel apart, which makes the middle of the
        // bolt look thicker.
        EXPECT_EQ(l[2].r, l[1].r + 1);
        EXPECT_EQ(l[2].b, l[1].b);
        EXPECT_TRUE(l[1].b >= l[0].b + 50 && l[1].b <= l[0].b + 95);
        EXPECT_TRUE(l[1].r >= l[0].r - 50 && l[1].r <= l[0].r + 49);
        // Five branches from (X2, Y2) to the bottom of the sky.
        for (int i = 3; i < 8; ++i) {
            EXPECT_EQ(l[i].l, l[1].r);
            EXPECT_EQ(l[i].t, l[1].b);
            EXPECT_EQ(l[i].b, 387);
        }
        // The branches end in two groups: a pair 2 pixels apart, and three ends at 0, 2 and 4
        // pixels from XB.
        EXPECT_EQ(l[4].r, l[3].r + 2);
        EXPECT_EQ(l[6].r, l[5].r + 2);
        EXPECT_EQ(l[7].r, l[5].r + 4);
        EXPECT_TRUE(l[5].r >= l[0].r - 100 && l[5].r <= l[0].r + 99);  // XB measured from X1
    }
}

TEST_F(SceneTest, PictureTabSwitch) {
    struct Case {
        const char* what;
        int statm, clicked, automatic, tab, saved;
        int want_tab, want_saved;
    };
    // A picture takes over the tab when statm is 1, the option is on, a choice of 2 or 3 led here
    // and tab 4 is not open yet; the old tab is then remembered, so tab 5 with 0 saved becomes tab
    // 4 with 5 saved. If tab 4 is already open the saved value must stay, or 4 would be remembered
    // and there would be no way back. Without a picture, tab 4 gives way to the saved tab whatever
    // the option says.
    const Case cases[] = {
        {"choice into an illustrated paragraph", 1, 3, 1, 5, 0, 4, 5},
        {"picture already open keeps the remembered tab", 1, 3, 1, 4, 2, 4, 2},
        {"page turn keeps the picture", 1, 1, 1, 4, 2, 4, 2},
        {"item given by the event: remembers 0", 1, 2, 1, 0, 5, 4, 0},
        {"re-entry after a battle: no switch", 1, 0, 1, 2, 0, 2, 0},
        {"option off: no switch", 1, 3, 0, 2, 0, 2, 0},
        {"no picture: back to the remembered tab", 0, 3, 1, 4, 5, 5, 5},
        {"no picture, option off: still back", 0, 0, 0, 4, 3, 3, 3},
        {"no picture, other tab stays", 0, 3, 1, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.ParaAttr[4][kTestRecord] = static_cast<std::int16_t>(c.statm);
        game.ClickedChoice = static_cast<std::int16_t>(c.clicked);
        screen.AutoIllustration = static_cast<std::int16_t>(c.automatic);
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        game.SavedInfoTab = static_cast<std::int16_t>(c.saved);
        DrawStatusAndInfoPanel(dc_);
        EXPECT_EQ(screen.InfoTab, c.want_tab);
        EXPECT_EQ(game.SavedInfoTab, c.want_saved);
    }
}

TEST_F(SceneTest, SceneAndStatusDrawsTheBackdropThenTheStatusLine) {
    SetPlace(0, 1);
    SetClock(10, 15, 12, 0);
    DrawSceneAndStatus(dc_);
    ASSERT_FALSE(rec_.shapes.empty());
    EXPECT_EQ(rec_.shapes[0].kind, RecordedShape::kRectangle);
    EXPECT_EQ(rec_.shapes[0].brush, Rgb(0, 0, 120));
    // Text 0 is the shadow of the status line and text 1 the line itself, hence at least two
    // texts.
    ASSERT_GE(rec_.texts.size(), 2u);
    EXPECT_EQ(Cp932ToUtf8(rec_.texts[1].bytes), "10月15日 12：00 快晴　【森】");
}

TEST_F(SceneTest, ParagraphPictureOrItsFailureText) {
    world_test::ScopedRunDirectory run("picture");
    world_test::WriteTestBitmap(run.Path() / "grh" / "grh9999.gdt", 600, 400, 0x00336699);
    screen.PanelOffsetY = 26;
    screen.InfoTab = 4;
    screen.tit = 0;
    DrawParagraphPicture(dc_);
    EXPECT_EQ(game.PicturePath, "./grh/grh9999.gdt");
    // The picture starts at (514, 388) and is cut to 507 x 378, so its last pixel is (514 + 506,
    // 388 + 377) = (1020, 765) although the file holds 600 x 400.
    EXPECT_EQ(dc_.PixelAt(514, 388), 0x00336699u);
    EXPECT_EQ(dc_.PixelAt(1020, 765), 0x00336699u);
    EXPECT_EQ(dc_.PixelAt(1021, 765), 0u);  // cut to 507 x 378
    EXPECT_TRUE(rec_.texts.empty());

    // The missing file must give one text in place of the picture. The list was empty before, so
    // that text has index 0.
    game.pr = 9998;  // no picture file for this paragraph
    DrawParagraphPicture(dc_);
    ASSERT_EQ(rec_.texts.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(rec_.texts[0].bytes), "画像読込み失敗！！");
    EXPECT_EQ(rec_.texts[0].x, 725);
    EXPECT_EQ(rec_.texts[0].y, 536);
}

TEST_F(SceneTest, ParagraphPictureOnlyOnItsScreens) {
    struct Case {
        int tab, tit, step;
        bool shown;
    };
    // Tab 4 is needed in any case. With it, tit 0 and 24 show the picture at step 0, while tit 1
    // shows it at step 6 but not at 5 or 100.
    const Case cases[] = {
        {4, 0, 0, true},  {4, 24, 0, true}, {4, 1, 6, true},  {4, 1, 100, false},
        {4, 1, 5, false}, {4, 7, 0, false}, {5, 0, 0, false}, {0, 0, 0, false},
    };
    world_test::ScopedRunDirectory run("picture_screens");  // no pictures: the failure text shows when drawn
    for (const Case& c : cases) {
        rec_.Clear();
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        screen.tit = static_cast<std::int16_t>(c.tit);
        screen.ScreenStep = static_cast<std::int16_t>(c.step);
        DrawParagraphPicture(dc_);
        EXPECT_EQ(rec_.texts.size(), c.shown ? 1u : 0u) << "tab " << c.tab << " tit " << c.tit << " step " << c.step;
    }
}

}  // namespace
