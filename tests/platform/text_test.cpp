// Japanese text: the four fonts' sizes, placement, colour, faulty bytes.
#include "common/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/font.h"
#include "platform/surface.h"
#include "tests/platform/case_name.h"

using platform::Font;
using platform::FontFace;
using platform::FontSpec;
using platform::Surface;

namespace {

// Draws and measures Japanese text on in-memory surfaces, then checks widths and pixels against
// the expected layout. The fixture initialises the fonts and builds four shared Font objects once
// per suite. The tests select one of these on a Surface, convert UTF-8 literals to CP932, and call
// TextWidth or TextOut. Ink or direct pixel reads then show where the glyphs landed and in which
// colours. A final test outside the fixture runs InitFonts in a child process whose fontconfig
// setup has no fonts.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // ASSERT_TRUE returns from this function on failure, so no Font is built unless InitFonts
        // succeeded.
        ASSERT_TRUE(platform::InitFonts(&error)) << error;
        // Zero height and width ask for the default size, which the tests below measure as a 16 px
        // cell.
        body_ = new Font(FontSpec{FontFace::kMincho, 0, 0, 0, false});
        heavy_italic_ = new Font(FontSpec{FontFace::kMincho, 0, 0, 900, true});
        large_ = new Font(FontSpec{FontFace::kMincho, 48, 28, 900, false});
        title_ = new Font(FontSpec{FontFace::kGothic, 76, 38, 0, false});
    }
    static void TearDownTestSuite() {
        delete body_;
        delete heavy_italic_;
        delete large_;
        delete title_;
    }

    // The box of pixels that differ from the background, as l, t, r, b (exclusive).
    struct Box {
        // These extremes let the first differing pixel set every edge through min and max. With no
        // such pixel the box stays inverted (l > r) and count stays 0, so check count before
        // trusting the edges.
        int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
        int count = 0;
    };
    static Box Ink(const Surface& s, platform::Color background) {
        Box box;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.PixelAt(x, y) != background) {
                    box.l = std::min(box.l, x), box.t = std::min(box.t, y);
                    // The + 1 makes the right and bottom edges exclusive: a single pixel at (3, 4)
                    // gives l 3, t 4, r 4, b 5.
                    box.r = std::max(box.r, x + 1), box.b = std::max(box.b, y + 1);
                    ++box.count;
                }
        return box;
    }

    static Font* body_;
    static Font* heavy_italic_;
    static Font* large_;
    static Font* title_;
};

Font* TextTest::body_ = nullptr;
Font* TextTest::heavy_italic_ = nullptr;
Font* TextTest::large_ = nullptr;
Font* TextTest::title_ = nullptr;

struct AdvanceCase {
    // GoogleTest finds this PrintTo by argument-dependent lookup and prints the case's name
    // instead of its raw bytes.
    friend void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Indexes the fonts array in the test body, so the two orders must stay in step.
    int font;  // 0 body, 1 heavy italic, 2 large, 3 title
    const char* utf8;
    // Both bounds are inclusive; equal bounds pin the advance to one exact value.
    int min_advance, max_advance;
};

// This is a suite of its own, so the inherited set-up and tear-down run again for it and the
// static pointers are filled afresh.
class TextAdvance : public TextTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(TextAdvance, MatchesTheLayoutTheScreensCountOn) {
    const AdvanceCase& c = GetParam();
    // The array is built inside the test because the pointers are still null when the parameter
    // table is initialised.
    const Font* fonts[] = {body_, heavy_italic_, large_, title_};
    Surface s(1024, 100);
    s.SelectFont(fonts[c.font]);
    const int w = s.TextWidth(Utf8ToCp932(c.utf8));
    EXPECT_GE(w, c.min_advance) << c.name;
    EXPECT_LE(w, c.max_advance) << c.name;
}

// A full-width character takes two of the font's width units: 2 x 28 = 56 for large and 2 x 38 =
// 76 for title. Half-width text takes one CP932 byte per character, so the 11 characters of
// "Status 1234" may span 55 to 110 px.
const AdvanceCase kAdvanceCases[] = {
    {"body: a full-width kanji is 16 px", 0, "漢", 16, 16},
    {"body: ten full-width kanji are 160 px", 0, "錫羽根琥珀鷺冒険宿屋", 160, 160},
    {"body: kana are proportional, never wider than 16 px", 0, "あいうえおかきくけこ", 100, 160},
    {"body: half-width text runs about 8 px a byte", 0, "Status 1234", 11 * 5, 11 * 10},
    {"body: half-width katakana is half-width", 0, "ｱｲｳｴｵ", 5 * 6, 5 * 10},
    {"large: 48 x 28 stretches a full-width kanji to 56 px (and one for the weight)", 2, "錫", 56, 57},
    {"title: 76 x 38 keeps a full-width kanji at 76 px", 3, "琥", 76, 76},
    {"title: digits are about half the height wide", 3, "9", 30, 48},
};

INSTANTIATE_TEST_SUITE_P(Text, TextAdvance, ::testing::ValuesIn(kAdvanceCases),
                         CaseName<std::remove_cvref_t<decltype(kAdvanceCases[0])>>);

TEST_F(TextTest, CellHeightsFollowTheLogicalHeights) {
    EXPECT_EQ(body_->CellHeight(), 16);
    EXPECT_EQ(large_->CellHeight(), 48);
    EXPECT_EQ(title_->CellHeight(), 76);
}

TEST_F(TextTest, TextLandsInItsCellAtTheGivenCornerInTheTextColour) {
    Surface s(300, 80);
    s.Clear(0);
    s.SelectFont(body_);
    s.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    s.SetTextColor(0xFFFFFF);
    const std::string text = Utf8ToCp932("見張台地");
    const int advance = s.TextOut(100, 40, text);
    // Four full-width kanji at 16 px each make 64, so the cells cover x 100 to 163 and y 40 to 55.
    EXPECT_EQ(advance, 64);
    const Box ink = Ink(s, 0);
    ASSERT_GT(ink.count, 20);
    EXPECT_GE(ink.l, 100);
    EXPECT_LE(ink.l, 103);
    EXPECT_LE(ink.r, 100 + advance);
    // Ink may stop up to 4 px short of the advance because glyphs have side bearings; together
    // with the bound above, r lies between 160 and 164.
    EXPECT_GE(ink.r, 100 + advance - 4);
    EXPECT_GE(ink.t, 40);
    EXPECT_LE(ink.b, 40 + 16);
    // Grey antialiasing blended onto black keeps white's balance; the cores are pure white.
    bool has_bright = false, has_grey = false;
    for (int y = ink.t; y < ink.b; ++y)
        for (int x = ink.l; x < ink.r; ++x) {
            const auto p = s.PixelAt(x, y);
            ASSERT_TRUE(platform::RedOf(p) == platform::GreenOf(p) && platform::GreenOf(p) == platform::BlueOf(p));
            has_bright |= platform::RedOf(p) >= 200;
            has_grey |= platform::RedOf(p) > 0 && platform::RedOf(p) < 200;
        }
    EXPECT_TRUE(has_bright);
    EXPECT_TRUE(has_grey);
}

// Each channel of a text pixel is (text x a + pixel x (255 - a) + 127) / 255
// for the glyph's coverage a, at every position along a row (texts start at
// every offset of the pixel groups the blend takes at once) and over a
// background of every kind of colour. White on black gives a itself.
TEST_F(TextTest, TextBlendsByCoverageOverWhateverLiesUnderIt) {
    const std::string text = Utf8ToCp932("紋章の騎士、見張台地へ");
    // The masks wrap each channel into 0 to 255, and the differing multipliers keep the channels
    // from moving together. At (10, 2) the colour is (136, 196, 236).
    auto background = [](int x, int y) {
        return platform::Rgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 73) & 0xFF, (x * 151 + y * 3) & 0xFF);
    };
    // In the large font the eight kanji alone need 8 x 56 = 448 px, more than the 400 px surface,
    // so this also blends text cut off at the right edge.
    for (const Font* font : {body_, heavy_italic_, large_}) {
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(offset);
            Surface coverage(400, 60), blended(400, 60);
            coverage.Clear(0);
            for (Surface* s : {&coverage, &blended}) {
                s->SelectFont(font);
                s->SetBackgroundMode(platform::BackgroundMode::kTransparent);
            }
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 400; ++x) blended.SetPixel(x, y, background(x, y));
            coverage.SetTextColor(0xFFFFFF);
            coverage.TextOut(10 + offset, 5, text);
            const platform::Color colour = platform::Rgb(250, 120, 7);
            blended.SetTextColor(colour);
            blended.TextOut(10 + offset, 5, text);
            int partial = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 400; ++x) {
                    // White text on black leaves equal channels, so reading red alone is enough to
                    // recover the coverage.
                    const int a = platform::RedOf(coverage.PixelAt(x, y));
                    partial += a > 0 && a < 255;
                    const platform::Color under = background(x, y);
                    auto channel = [a](int text_level, int under_level) {
                        // Adding 127 rounds to the nearest level instead of down: text 250 over 0
                        // at coverage 1 gives (250 + 127) / 255 = 1, where plain division would
                        // give 0. Coverage 0 returns the background exactly and 255 the text
                        // colour.
                        return (text_level * a + under_level * (255 - a) + 127) / 255;
                    };
                    const platform::Color want =
                        platform::Rgb(channel(platform::RedOf(colour), platform::RedOf(under)),
                                      channel(platform::GreenOf(colour), platform::GreenOf(under)),
                                      channel(platform::BlueOf(colour), platform::BlueOf(under)));
                    ASSERT_EQ(blended.PixelAt(x, y), want) << x << "," << y << " coverage " << a;
                }
            // Without enough partly covered pixels the comparison would exercise little beyond the
            // two trivial ends, 0 and 255.
            EXPECT_GT(partial, 100);
        }
    }
}

TEST_F(TextTest, ShadowThenTextAndTheViewportOrigin) {
    Surface a(200, 40), b(200, 40);
    const std::string text = Utf8ToCp932("宿屋");
    for (Surface* s : {&a, &b}) {
        s->Clear(0);
        s->SelectFont(body_);
        s->SetBackgroundMode(platform::BackgroundMode::kTransparent);
    }
    a.SetTextColor(platform::Rgb(105, 55, 180));
    // The shadow has to be drawn first so that the white text covers it where they overlap.
    a.TextOut(11, 6, text);
    a.SetTextColor(0xFFFFFF);
    a.TextOut(10, 5, text);
    // The same through a moved origin.
    b.SetViewportOrigin(10, 5);
    b.SetTextColor(platform::Rgb(105, 55, 180));
    b.TextOut(1, 1, text);
    b.SetTextColor(0xFFFFFF);
    b.TextOut(0, 0, text);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(a.PixelAt(x, y), b.PixelAt(x, y)) << x << "," << y;
    // The shadow's purple shows below and right of the white text.
    int shadow = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const auto p = a.PixelAt(x, y);
            // The shadow's blue exceeds its red by 75 at full coverage, while white and grey have
            // no gap. The margin of 30 therefore counts only pixels where the shadow is fairly
            // strong.
            shadow += platform::BlueOf(p) > platform::RedOf(p) + 30;
        }
    EXPECT_GT(shadow, 20);
}

TEST_F(TextTest, OpaqueBackgroundFillsTheCell) {
    Surface s(100, 30);
    s.Clear(0);
    s.SelectFont(body_);
    s.SetBackgroundMode(platform::BackgroundMode::kOpaque);
    s.SetBackgroundColor(0x0000FF);
    s.SetTextColor(0xFFFFFF);
    const int w = s.TextOut(10, 5, Utf8ToCp932("漢字"));
    EXPECT_EQ(s.PixelAt(10, 5), 0x0000FFu);
    // The cell is w wide and 16 high, so its last pixel is (10 + w - 1, 20). The next two checks
    // probe one step beyond the right and bottom edges, where the cleared 0 must remain.
    EXPECT_EQ(s.PixelAt(10 + w - 1, 5 + 15), 0x0000FFu);
    EXPECT_EQ(s.PixelAt(10 + w, 5), 0u);
    EXPECT_EQ(s.PixelAt(10, 5 + 16), 0u);
}

TEST_F(TextTest, HeavyItalicDiffersFromTheBodyFace) {
    const std::string text = Utf8ToCp932("錫の羽根ペン");
    Surface a(200, 30), b(200, 30);
    for (Surface* s : {&a, &b}) {
        s->Clear(0);
        s->SetBackgroundMode(platform::BackgroundMode::kTransparent);
        s->SetTextColor(0xFFFFFF);
    }
    a.SelectFont(body_);
    b.SelectFont(heavy_italic_);
    a.TextOut(4, 4, text);
    b.TextOut(4, 4, text);
    long ink_a = 0, ink_b = 0;
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            ink_a += platform::RedOf(a.PixelAt(x, y));
            ink_b += platform::RedOf(b.PixelAt(x, y));
            differing += a.PixelAt(x, y) != b.PixelAt(x, y);
        }
    // The sums add up brightness rather than counting pixels, so antialiased edges weigh in by
    // their coverage. The heavy face must exceed the body by more than a tenth.
    EXPECT_GT(ink_b, ink_a * 11 / 10);  // heavier
    EXPECT_GT(differing, 100);
    // Italic leans right: the heavy italic ink reaches further right at the top rows.
    auto right_at = [](const Surface& s, int y) {
        int r = -1;
        for (int x = 0; x < 30; ++x)
            if (s.PixelAt(x, y) != 0) r = x;
        return r;
    };
    int lean = 0;
    // Summing over twelve rows lets single rows go either way, as long as the overall reach is
    // further right.
    for (int y = 6; y < 18; ++y) lean += right_at(b, y) - right_at(a, y);
    EXPECT_GT(lean, 0);
}

TEST_F(TextTest, InvalidCp932DrawsAReplacementMarkAndNeverCrashes) {
    // The "A" is a separate literal because a hex escape takes in every hex digit after it, so
    // \x20A would be one escape. The last string passes its length, since construction from a
    // plain C string would stop at the NUL.
    const std::string cases[] = {
        std::string("\x81"),  // a lead byte alone at the end
        std::string("\x82\x20"
                    "A"),             // a lead byte before a byte that cannot follow it
        std::string("\xFF\xFD\xFE"),  // bytes CP932 never uses
        std::string("\x85\x40"),      // an unassigned pair
        std::string("\0x", 2),        // an embedded NUL
    };
    for (const std::string& bytes : cases) {
        Surface s(200, 30);
        s.Clear(0);
        s.SelectFont(body_);
        s.SetTextColor(0xFFFFFF);
        s.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        const int w = s.TextOut(5, 5, bytes);
        EXPECT_GT(w, 0);
        // Measuring and drawing must agree on how faulty bytes are split up, or text placed by its
        // measured width would drift.
        EXPECT_EQ(w, s.TextWidth(bytes));
    }
    Surface s(200, 30);
    s.Clear(0);
    s.SelectFont(body_);
    s.SetTextColor(0xFFFFFF);
    s.TextOut(5, 5, std::string("\xFF"));
    EXPECT_GT(Ink(s, 0).count, 0);  // a visible mark
}

TEST_F(TextTest, TextIsClippedOnlyByTheSurfaceEdge) {
    Surface s(40, 20);
    s.Clear(0);
    s.SelectFont(title_);
    s.SetTextColor(0xFFFFFF);
    const std::string text = Utf8ToCp932("琥９");
    // The first glyph's 76 px cell starts at (-30, -40), so the surface shows its columns 30 to 69
    // and rows 40 to 59. The second starts at x 46, outside the 40 px width, yet still counts in
    // the returned advance.
    const int w = s.TextOut(-30, -40, text);  // mostly off the surface
    EXPECT_EQ(w, s.TextWidth(text));
    EXPECT_GT(Ink(s, 0).count, 0);
    // Coordinates near the top of the int range must be clipped away; the call only has to return.
    s.TextOut(2000000000, 2000000000, Utf8ToCp932("９"));
}

TEST_F(TextTest, NoFontSelectedDrawsWithTheBodySize) {
    Surface s(100, 30);
    EXPECT_EQ(s.CurrentFont(), nullptr);
    // Two kanji at the default 16 px give 32, although no font was ever selected.
    EXPECT_EQ(s.TextWidth(Utf8ToCp932("漢字")), 32);
}

TEST_F(TextTest, RecordingKeepsTextPositionColourAndBytes) {
    Surface s(100, 30);
    platform::Recording rec;
    s.SetRecording(&rec);
    s.SelectFont(body_);
    s.SetViewportOrigin(3, 3);
    s.SetTextColor(platform::Rgb(255, 255, 215));
    const std::string text = Utf8ToCp932("毒");
    s.TextOut(5, 7, text);
    ASSERT_EQ(rec.texts.size(), 1u);
    // The recorded position is the one passed to TextOut, not the device position (8, 10) that the
    // origin (3, 3) would give.
    EXPECT_EQ(rec.texts[0].x, 5);
    EXPECT_EQ(rec.texts[0].y, 7);
    EXPECT_EQ(rec.texts[0].color, platform::Rgb(255, 255, 215));
    EXPECT_EQ(rec.texts[0].bytes, text);
    EXPECT_EQ(rec.texts[0].font, body_);
    rec.Clear();
    EXPECT_TRUE(rec.texts.empty());
}

}  // namespace

namespace {

// Run in a fresh process: fontconfig given a configuration without any font.
TEST(FontSetup, MissingFontsNameThePackageToInstall) {
    // The threadsafe style re-executes the test binary for the child, so fonts already loaded by
    // earlier tests do not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string empty_config = ::testing::TempDir() + "platform_no_fonts.conf";
    {
        std::FILE* f = std::fopen(empty_config.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
        // Closing flushes the text to disk before InitFonts reads the configuration.
        std::fclose(f);
    }
    // The child exits with 3 only when InitFonts fails, and its stderr must contain the package
    // name. The environment change stays in the child.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", empty_config.c_str(), 1);
            std::string error;
            const bool ok = platform::InitFonts(&error);
            std::fprintf(stderr, "%s\n", error.c_str());
            // Text still draws nothing rather than crashing.
            Surface s(50, 20);
            s.TextOut(0, 0, "abc");
            std::exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "fonts-ipafont-mincho");
    std::remove(empty_config.c_str());
}

}  // namespace
