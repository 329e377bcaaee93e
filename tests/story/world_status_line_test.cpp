/*
 * Checks the status line at the top of the frame, which is built anew from clock, weather, area
 * and debug mode on each drawing. The recorded texts have a fixed order that the indexes rely on:
 * the line's shadow, the line, and then either the title with its shadow or six debug values.
 * Emblems are read from files below the run directory and show up as blits. Drawing must leave the
 * body font selected for the paints that follow.
 */
#include "story/world_status_line.h"

#include <gtest/gtest.h>

#include <string>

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

// Sets the names in CP932, the encoding the drawn texts are recorded in; the tests turn them into
// UTF-8 for comparison or compare the raw bytes.
class StatusLineTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        content.WeatherName[1] = SJIS("快晴");
        content.WeatherName[6] = SJIS("雷雨");
        content.AreaName[world_test::kTestArea] = SJIS("港町");
        SetClock(5, 3, 9, 0);
        dc_.SelectFont(FontBody);
        dc_.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc_.SetRecording(&rec_);
    }

    // Counts copies whose upper left corner is exactly at this point, so 0 means that no emblem
    // was drawn there.
    int BlitsAt(int x, int y) const {
        int n = 0;
        for (const auto& s : rec_.shapes)
            if (s.kind == RecordedShape::kBlit && s.l == x && s.t == y) ++n;
        return n;
    }

    platform::Surface dc_{1024, 768};
    Recording rec_;
};

TEST_F(StatusLineTest, DateTimeWeatherAndAreaWithShadow) {
    DrawStatusLine(dc_);
    ASSERT_GE(rec_.texts.size(), 4u);
    const std::string line = SJIS("5月3日 9：00 快晴　【港町】");
    EXPECT_EQ(Cp932ToUtf8(rec_.texts[0].bytes), "5月3日 9：00 快晴　【港町】");
    // The shadow lies one pixel to the right and below and is drawn first, so the white line ends
    // up on top of it.
    EXPECT_EQ(rec_.texts[0].x, 1);
    EXPECT_EQ(rec_.texts[0].y, 1);
    EXPECT_EQ(rec_.texts[0].color, Rgb(105, 55, 180));
    EXPECT_EQ(rec_.texts[0].font, FontBody);
    EXPECT_EQ(rec_.texts[1].bytes, line);
    EXPECT_EQ(rec_.texts[1].x, 0);
    EXPECT_EQ(rec_.texts[1].y, 0);
    EXPECT_EQ(rec_.texts[1].color, Rgb(255, 255, 255));
}

TEST_F(StatusLineTest, MinuteAndHourTexts) {
    struct Case {
        int month, day, hour, minute, weather;
        const char* want;
    };
    // Month, day and hour have no leading zero, while minutes have two digits: midnight reads
    // 0：00.
    const Case cases[] = {
        {10, 25, 14, 10, 1, "10月25日 14：10 快晴　【港町】"},
        {12, 31, 0, 0, 6, "12月31日 0：00 雷雨　【港町】"},
        {1, 1, 23, 50, 1, "1月1日 23：50 快晴　【港町】"},
    };
    for (const Case& c : cases) {
        rec_.Clear();
        SetClock(c.month, c.day, c.hour, c.minute);
        game.WeatherNow = static_cast<std::int16_t>(c.weather);
        DrawStatusLine(dc_);
        ASSERT_GE(rec_.texts.size(), 2u);
        EXPECT_EQ(Cp932ToUtf8(rec_.texts[1].bytes), c.want);
    }
}

TEST_F(StatusLineTest, TitleInHeavyItalicAndBodyFontAfter) {
    screen.TextOriginX = 5;  // the line follows the text origin, the title does not
    screen.TextOriginY = 7;
    // Mode 2 behaves like 0 here: the title still appears, with its own fixed place at x 650 even
    // though the line has moved to (5, 7).
    for (int debug : {0, 2}) {
        rec_.Clear();
        screen.DebugMode = static_cast<std::int16_t>(debug);
        DrawStatusLine(dc_);
        ASSERT_EQ(rec_.texts.size(), 4u);
        EXPECT_EQ(rec_.texts[0].x, 6);
        EXPECT_EQ(rec_.texts[0].y, 8);
        EXPECT_EQ(rec_.texts[1].x, 5);
        EXPECT_EQ(rec_.texts[1].y, 7);
        for (int i : {2, 3}) {
            EXPECT_EQ(rec_.texts[i].bytes, "The Tin Quill And Amber Heron");
            EXPECT_EQ(rec_.texts[i].font, FontHeavyItalic);
        }
        EXPECT_EQ(rec_.texts[2].x, 651);
        EXPECT_EQ(rec_.texts[2].y, 1);
        EXPECT_EQ(rec_.texts[2].color, Rgb(105, 55, 180));
        EXPECT_EQ(rec_.texts[3].x, 650);
        EXPECT_EQ(rec_.texts[3].y, 0);
        EXPECT_EQ(rec_.texts[3].color, Rgb(255, 255, 255));
        // The title switches to the heavy italic font, so the font has to be put back or later
        // texts would come out in italics.
        EXPECT_EQ(dc_.CurrentFont(), FontBody);
        EXPECT_EQ(dc_.TextColor(), Rgb(255, 255, 255));
    }
}

TEST_F(StatusLineTest, EmblemsAreCopiedWhenTheirFilesAreThere) {
    world_test::ScopedRunDirectory run("emblems");
    // Larger than the emblem's place on purpose: 26 x 20 pixels are copied, so column 625 + 25 =
    // 650 and row 19 are the last ones painted.
    world_test::WriteTestBitmap(run.Path() / "grh" / "tin.gdt", 40, 30, 0x00C08040);

    DrawStatusLine(dc_);
    EXPECT_EQ(BlitsAt(625, 0), 1);
    EXPECT_EQ(BlitsAt(925, 0), 0);  // amber.gdt is missing: its place stays as it was
    EXPECT_EQ(dc_.PixelAt(625, 0), 0x00C08040u);
    EXPECT_EQ(dc_.PixelAt(650, 19), 0x00C08040u);
    EXPECT_EQ(dc_.PixelAt(651, 19), 0u);  // only 26 x 20 pixels
    EXPECT_EQ(dc_.PixelAt(625, 20), 0u);
    // The path keeps the last file that was tried, even though loading it failed.
    EXPECT_EQ(Cp932ToUtf8(game.PicturePath), "./grh/amber.gdt");

    world_test::WriteTestBitmap(run.Path() / "grh" / "amber.gdt", 26, 20, 0x00102030);
    rec_.Clear();
    DrawStatusLine(dc_);  // read anew at every drawing
    EXPECT_EQ(BlitsAt(925, 0), 1);
    EXPECT_EQ(dc_.PixelAt(930, 10), 0x00102030u);
}

TEST_F(StatusLineTest, DebugRowReplacesTitleAndEmblems) {
    world_test::ScopedRunDirectory run("debugrow");
    // The file is there, so a missing blit below is due to the debug mode and not to a missing
    // picture.
    world_test::WriteTestBitmap(run.Path() / "grh" / "tin.gdt", 26, 20, 0x00FFFFFF);
    screen.DebugMode = 1;
    screen.tit = 0;
    // The moved origin shows that the debug values keep their fixed columns and row 0.
    screen.TextOriginX = 30;
    screen.TextOriginY = 40;
    content.ParaAttr[4][world_test::kTestRecord] = 1;
    game.prpage = 12;
    game.boss = -1;
    const platform::Font* before = dc_.CurrentFont();

    DrawStatusLine(dc_);
    // Two texts for the line and its shadow plus six values, which are drawn once each, without a
    // shadow.
    ASSERT_EQ(rec_.texts.size(), 8u);
    struct Want {
        const char* text;
        int x;
    };
    const Want want[] = {{"tit=0", 400},     {"statm=1", 480},   {"pr=9999", 560},
                         {"gopr=1999", 630}, {"prpage=12", 720}, {"boss=-1", 800}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rec_.texts[2 + i].bytes, want[i].text);
        EXPECT_EQ(rec_.texts[2 + i].x, want[i].x);
        EXPECT_EQ(rec_.texts[2 + i].y, 0);
        EXPECT_EQ(rec_.texts[2 + i].color, Rgb(255, 255, 255));
    }
    EXPECT_EQ(BlitsAt(625, 0), 0);
    EXPECT_EQ(dc_.CurrentFont(), before);
}

}  // namespace
