// Frames drawn through the surface alone, kept from before the raster was
// made faster: the heaviest spell frame of discs (a picture under data/) and
// a long random mix of every shape, pen, brush, background mode and origin,
// nested boxes among them (its pixels kept as a hash: a picture of noise
// would tell a reader nothing; it is taken every few shapes). Neither may change by a single pixel.
// With TINQUILL_UPDATE_FRAMES=1 the picture is written anew and the hash printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/surface.h"
#include "tests/support/disc_frame.h"
#include "tests/support/kept_frames.h"

#ifndef PLATFORM_TEST_DATA_DIR
#error "PLATFORM_TEST_DATA_DIR must name tests/platform/data"
#endif

using platform::Surface;

namespace {

// Folds the surface's pixels into a running hash.
void HashPixels(const Surface& s, std::uint64_t& h) {
    const std::uint32_t* p = s.Pixels();
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.Width()) * s.Height(); ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

TEST(KeptShapesTest, TheSpellFrameOfDiscs) {
    Surface frame(1024, 768);
    disc_frame::DrawDiscs(frame, disc_frame::SpellDiscs());
    EXPECT_TRUE(kept_frames::MatchesKeptFrame(frame, PLATFORM_TEST_DATA_DIR "/spell_discs.png", "spell_discs"));
}

// Every shape the surface draws, at random places and sizes (many of them
// partly or wholly off the surface), with runs of nested boxes and of discs
// of one size in between, as the game's gradients and spell effects draw them.
// The pixels are hashed every few shapes, so that a later shape hides no fault.
std::uint64_t DrawRandomMix(Surface& s) {
    std::uint64_t hash = 14695981039346656037ull;
    unsigned seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) & 0xFFFFFF) % n;
    };
    auto colour = [&] { return platform::Rgb(next(256), next(256), next(256)); };
    auto pick_tools = [&] {
        const int p = next(6);
        const platform::Color c = colour();
        s.SelectPen(p == 0 ? platform::Pen{0, true} : platform::CreatePen(p == 1 ? colour() : c));
        const int b = next(6);
        s.SelectBrush(b == 0   ? platform::Brush{c, platform::Brush::kNull}
                      : b == 1 ? platform::CreateHatchBrush(colour())
                               : platform::CreateSolidBrush(b == 2 ? colour() : c));
        s.SetBackgroundMode(next(2) == 0 ? platform::BackgroundMode::kOpaque : platform::BackgroundMode::kTransparent);
        s.SetBackgroundColor(colour());
    };
    Surface other(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) other.SetPixel(x, y, platform::Rgb(x, y, x ^ y));
    for (int n = 0; n < 3000; ++n) {
        if (next(10) == 0) s.SetViewportOrigin(next(200) - 100, next(200) - 100);
        pick_tools();
        const int x = next(1300) - 140, y = next(1000) - 120;
        const int w = next(20) == 0 ? next(1400) - 200 : next(80) - 5,
                  h = next(20) == 0 ? next(1000) - 150 : next(80) - 5;
        switch (next(12)) {
            case 0:
            case 1: s.Rectangle(x, y, x + w, y + h); break;
            case 2: {  // nested boxes, each a band of its own colour
                const int bands = next(40), dx = next(3), dy = next(3);
                const bool one_colour = next(3) != 0;
                for (int i = 0; i < bands; ++i) {
                    const platform::Color c = colour();
                    s.SelectPen(platform::CreatePen(c));
                    s.SelectBrush(platform::CreateSolidBrush(one_colour ? c : colour()));
                    s.Rectangle(x + dx * i, y + dy * i, x + w - dx * i, y + h - dy * i);
                }
                break;
            }
            case 3: s.Ellipse(x, y, x + w, y + h); break;
            case 4: {  // a column of discs of one size
                const int size = next(35) + 1;
                const int discs = next(60);
                for (int j = 0; j < discs; ++j) {
                    const platform::Color c = colour();
                    s.SelectPen(platform::CreatePen(c));
                    s.SelectBrush(platform::CreateSolidBrush(next(4) == 0 ? colour() : c));
                    s.Ellipse(x, y - j, x + size, y + size * 10 / 12 - j);
                }
                break;
            }
            case 5:
                s.Pie(x, y, x + w, y + h, next(1200) - 100, next(900) - 100, next(1200) - 100, next(900) - 100);
                break;
            case 6: {
                std::vector<platform::Point> points;
                for (int k = next(7); k >= 0; --k) points.push_back({x + next(200) - 100, y + next(200) - 100});
                s.Polygon(points);
                break;
            }
            case 7:
            case 8: {
                const int len = next(3) == 0 ? 3000 : 200;
                s.MoveTo(x, y);
                for (int k = next(5); k >= 0; --k) {
                    const int kind = next(4);  // any slope, horizontal, vertical, diagonal
                    const int ex = x + next(len) - len / 2, ey = y + next(len) - len / 2;
                    s.LineTo(kind == 2 ? x : ex, kind == 1 ? y : kind == 3 ? y + (ex - x) : ey);
                }
                break;
            }
            case 9: {  // from another surface, just drawn on
                const platform::Color c = colour();
                other.SelectPen(platform::CreatePen(c));
                other.SelectBrush(platform::CreateSolidBrush(next(2) == 0 ? c : colour()));
                other.Rectangle(next(300), next(200), next(300), next(200));
                s.BitBlt(x, y, w, h, other, next(400) - 50, next(300) - 50);
                break;
            }
            case 10: s.BitBlt(x, y, w, h, s, next(1100) - 40, next(800) - 40); break;
            default: s.SetPixel(x, y, colour()); break;
        }
        if (next(200) == 0) s.Clear(colour());
        if (n % 20 == 19) HashPixels(s, hash);
    }
    return hash;
}

TEST(KeptShapesTest, ARandomMixOfEveryShape) {
    Surface frame(1024, 768);
    const std::uint64_t hash = DrawRandomMix(frame);
    if (kept_frames::Updating()) std::printf("random mix hash: 0x%016llx\n", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, 0x6d9842034437dbf1ull);
}

}  // namespace
