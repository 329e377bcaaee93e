// Pixel coverage of the drawing surface: shapes, lines, hatch, blits, state.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/case_name.h"

using platform::Brush;
using platform::Point;
using platform::Surface;

namespace {

// Three different colours, so each pixel tells which tool drew it. The background is not zero,
// because zero is also what PixelAt gives outside the surface.
constexpr platform::Color kPen = 0x0000FF;
constexpr platform::Color kBrush = 0x00FF00;
constexpr platform::Color kOld = 0x404040;

// One character per pixel: P pen colour, B brush colour, . untouched, ? other.
std::string Art(const Surface& s) {
    // One line of text per row, top row first, each ended by a newline, so a failed comparison
    // prints the two pictures. The '?' exposes a mixed or stray colour.
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const auto c = s.PixelAt(x, y);
            out += c == kPen ? 'P' : c == kBrush ? 'B' : c == kOld ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// Builds the expected picture in the form Art returns, with a newline after the last row too.
std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) (out += r) += '\n';
    return out;
}

// One drawing and the picture it must leave on a small surface.
struct ShapeCase {
    // Googletest finds this through the argument's type and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int width, height;
    // Called with kPen and a solid kBrush already selected on a surface cleared to kOld; a case
    // may select others.
    std::function<void(Surface&)> draw;
    std::string expected;
};

class ShapeCoverage : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCoverage, MatchesExpectedPixels) {
    const ShapeCase& c = GetParam();
    Surface s(c.width, c.height);
    s.Clear(kOld);
    s.SelectPen(platform::CreatePen(kPen));
    s.SelectBrush(platform::CreateSolidBrush(kBrush));
    c.draw(s);
    EXPECT_EQ(Art(s), c.expected) << c.name;
}

// Boxes are half open: Rectangle(1, 1, 7, 6) covers columns 1 to 6 and rows 1 to 5, with the
// border as its outermost pixels.
const ShapeCase kShapeCases[] = {
    {"rectangle: right and bottom edges excluded, pen border inside the box", 9, 7,
     [](Surface& s) { s.Rectangle(1, 1, 7, 6); },
     Rows({".........", ".PPPPPP..", ".PBBBBP..", ".PBBBBP..", ".PBBBBP..", ".PPPPPP..", "........."})},
    {"rectangle: corners given in reverse order", 9, 7, [](Surface& s) { s.Rectangle(7, 6, 1, 1); },
     Rows({".........", ".PPPPPP..", ".PBBBBP..", ".PBBBBP..", ".PBBBBP..", ".PPPPPP..", "........."})},
    {"rectangle: two pixels wide is all border", 5, 4, [](Surface& s) { s.Rectangle(1, 0, 3, 4); },
     Rows({".PP..", ".PP..", ".PP..", ".PP.."})},
    {"rectangle: empty box draws nothing", 5, 4, [](Surface& s) { s.Rectangle(2, 0, 2, 4); },
     Rows({".....", ".....", ".....", "....."})},
    {"rectangle: clipped at negative coordinates", 6, 5, [](Surface& s) { s.Rectangle(-3, -2, 3, 3); },
     Rows({"BBP...", "BBP...", "PPP...", "......", "......"})},
    {"rectangle: moved by the viewport origin", 7, 6,
     [](Surface& s) {
         // The origin is added to the coordinates: the box (0, 0, 4, 4) covers columns 2 to 5 and
         // rows 1 to 4 of the surface.
         s.SetViewportOrigin(2, 1);
         s.Rectangle(0, 0, 4, 4);
     },
     Rows({".......", "..PPPP.", "..PBBP.", "..PBBP.", "..PPPP.", "......."})},
    {"rectangle: a null pen leaves no border and fills one pixel short", 7, 6,
     [](Surface& s) {
         // With a visible pen this box would cover columns 1 to 5 and rows 1 to 4. Without one the
         // last column and row drop out, leaving columns 1 to 4 and rows 1 to 3.
         s.SelectPen(platform::Pen{kPen, true});
         s.Rectangle(1, 1, 6, 5);
     },
     Rows({".......", ".BBBB..", ".BBBB..", ".BBBB..", ".......", "......."})},
    {"ellipse: inscribed in the half-open box", 7, 7, [](Surface& s) { s.Ellipse(1, 1, 6, 6); },
     Rows({".......", "..PPP..", ".PBBBP.", ".PBBBP.", ".PBBBP.", "..PPP..", "......."})},
    {"ellipse: corners in reverse order are normalised", 7, 7, [](Surface& s) { s.Ellipse(6, 6, 1, 1); },
     Rows({".......", "..PPP..", ".PBBBP.", ".PBBBP.", ".PBBBP.", "..PPP..", "......."})},
    {"ellipse: empty box draws nothing", 5, 5, [](Surface& s) { s.Ellipse(2, 2, 2, 2); },
     Rows({".....", ".....", ".....", ".....", "....."})},
    {"ellipse: one-pixel box is one pixel", 3, 3, [](Surface& s) { s.Ellipse(1, 1, 2, 2); },
     Rows({"...", ".P.", "..."})},
    {"ellipse: flat streak three pixels high", 12, 3, [](Surface& s) { s.Ellipse(0, 0, 12, 3); },
     Rows({"..PPPPPPPP..", "PPBBBBBBBBPP", "..PPPPPPPP.."})},
    {"ellipse: same pen and brush colour is one solid disc", 6, 6,
     [](Surface& s) {
         // With one colour for both tools the outline cannot be told from the fill, so the picture
         // shows the outer shape alone.
         s.SelectBrush(platform::CreateSolidBrush(kPen));
         s.Ellipse(0, 0, 6, 6);
     },
     Rows({".PPPP.", "PPPPPP", "PPPPPP", "PPPPPP", "PPPPPP", ".PPPP."})},
    {"ellipse: clipped at negative coordinates and moved by the origin", 5, 4,
     [](Surface& s) {
         // The box moves to (-2, -1, 3, 4), so its first two columns and first row are cut off.
         // What remains must match the unclipped ellipse, not one squeezed into the visible part.
         s.SetViewportOrigin(-3, -2);
         s.Ellipse(1, 1, 6, 6);
     },
     Rows({"BBP..", "BBP..", "BBP..", "PP..."})},
    {"line: from (x, y) to (x + 1, y + 1) sets exactly (x, y)", 4, 4,
     [](Surface& s) {
         // Sets a single pixel, because the end point is left out.
         s.MoveTo(1, 2);
         s.LineTo(2, 3);
     },
     Rows({"....", "....", ".P..", "...."})},
    {"line: horizontal leaves out its end point", 7, 2,
     [](Surface& s) {
         s.MoveTo(1, 0);
         s.LineTo(5, 0);
     },
     Rows({".PPPP..", "......."})},
    {"line: steep and leftward, end point left out", 4, 5,
     [](Surface& s) {
         // One pixel per row. The exact x runs 3, 2.5, 2, 1.5, and the halves go on in the
         // direction of travel, which gives 3, 2, 2, 1.
         s.MoveTo(3, 0);
         s.LineTo(1, 4);
     },
     Rows({"...P", "..P.", "..P.", ".P..", "...."})},
    {"line: LineTo moves the current position", 6, 3,
     [](Surface& s) {
         // The first line stops short of (3, 0). The second begins there and sets it, so joined
         // lines leave no gap at the corner.
         s.MoveTo(0, 0);
         s.LineTo(3, 0);
         s.LineTo(3, 2);
     },
     Rows({"PPPP..", "...P..", "......"})},
    {"line: from off the surface is clipped", 4, 3,
     [](Surface& s) {
         // Of the columns -100 to 1, just 0 and 1 are on the surface.
         s.MoveTo(-100, 1);
         s.LineTo(2, 1);
     },
     Rows({"....", "PP..", "...."})},
    {"line: zero length draws nothing", 3, 3,
     [](Surface& s) {
         s.MoveTo(1, 1);
         s.LineTo(1, 1);
     },
     Rows({"...", "...", "..."})},
    {"polygon: closed triangle with every vertex outlined", 7, 7,
     [](Surface& s) {
         // Three points make three edges: the last vertex is joined to the first without being
         // repeated. The slanted edge holds the pixels with x + y = 6.
         const Point pts[] = {{0, 0}, {6, 0}, {0, 6}};
         s.Polygon(pts, 3);
     },
     Rows({"PPPPPPP", "PBBBBP.", "PBBBP..", "PBBP...", "PBP....", "PP.....", "P......"})},
};

// The type of an array element is a const reference; stripping both gives CaseName the plain
// struct, from whose cases the test names are made.
INSTANTIATE_TEST_SUITE_P(Surface, ShapeCoverage, ::testing::ValuesIn(kShapeCases),
                         CaseName<std::remove_cvref_t<decltype(kShapeCases[0])>>);

// ---- Pie: direction of the sector ----

struct PieCase {
    friend void PrintTo(const PieCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int x1, y1, x2, y2;
    Point inside;
    Point outside;
};

class PieSector : public ::testing::TestWithParam<PieCase> {};

TEST_P(PieSector, RunsCounterclockwiseOnScreen) {
    const PieCase& c = GetParam();
    Surface s(21, 21);
    s.Clear(kOld);
    s.SelectPen(platform::CreatePen(kPen));
    s.SelectBrush(platform::CreateSolidBrush(kBrush));
    // The box spans pixels 0 to 20, so its centre is at about (10, 10) and the ray points of the
    // cases lie on the middle of its sides.
    s.Pie(0, 0, 21, 21, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(s.PixelAt(c.inside.x, c.inside.y), kBrush) << c.name;
    EXPECT_EQ(s.PixelAt(c.outside.x, c.outside.y), kOld) << c.name;
}

// Counterclockwise as seen with y growing downwards: from the right over the top to the left. The
// first case therefore holds (10, 3) and not (10, 17), and exchanging the rays in the second turns
// that round.
const PieCase kPieCases[] = {
    {"from the right ray to the left ray: the upper half", 20, 10, 0, 10, {10, 3}, {10, 17}},
    {"from the left ray to the right ray: the lower half", 0, 10, 20, 10, {10, 17}, {10, 3}},
    {"a quarter: from the top ray to the left ray", 10, 0, 0, 10, {5, 5}, {15, 5}},
    {"three quarters: from the left ray round to the top ray", 0, 10, 10, 0, {15, 15}, {5, 5}},
};

INSTANTIATE_TEST_SUITE_P(Surface, PieSector, ::testing::ValuesIn(kPieCases),
                         CaseName<std::remove_cvref_t<decltype(kPieCases[0])>>);

TEST(SurfacePie, BattleFigureIsTheUpperSectorOutlinedWithBothRadii) {
    // A monster of size 6 in the first row: box (cx-10, 11, cx+10, 108),
    // rays towards (cx+10, 35) and (cx-10, 35).
    Surface s(100, 120);
    s.Clear(kOld);
    const int cx = 50;
    s.SelectPen(platform::CreatePen(kPen));
    s.SelectBrush(platform::CreateSolidBrush(kBrush));
    // For cx = 50 the box is (40, 11, 60, 108) with its centre near (50, 59.5). The rays go
    // through (60, 35) and (40, 35), so both point steeply upwards and enclose a narrow sector.
    s.Pie(cx - 10, 11, cx + 10, 108, cx + 10, 35, cx - 10, 35);
    EXPECT_EQ(s.PixelAt(cx, 11), kPen);       // top of the arc
    EXPECT_EQ(s.PixelAt(cx, 30), kBrush);     // inside the upper sector
    EXPECT_EQ(s.PixelAt(cx, 90), kOld);       // the lower part stays empty
    EXPECT_EQ(s.PixelAt(cx - 10, 59), kOld);  // right edge excluded, left outside the sector
    EXPECT_EQ(s.PixelAt(cx + 10, 59), kOld);
    // Both radii are outlined: in a row between the centre and the arc the
    // sector's first and last pixels are pen, next to the radius lines
    // (x about cx - 4 and cx + 3 at y 50), with the brush between them.
    int first = -1, last = -1;
    // Finds the outermost drawn pixels of row 50, whichever tool drew them.
    for (int x = 0; x < 100; ++x)
        if (s.PixelAt(x, 50) != kOld) {
            if (first < 0) first = x;
            last = x;
        }
    // Row 50 is 9.5 above the centre, and the rays move 10 sideways for every 24.5 upwards: 9.5 *
    // 10 / 24.5 is about 3.9. One pixel of tolerance allows for rounding of the radius lines.
    EXPECT_NEAR(first, cx - 4, 1);
    EXPECT_NEAR(last, cx + 3, 1);
    EXPECT_EQ(s.PixelAt(first, 50), kPen);
    EXPECT_EQ(s.PixelAt(last, 50), kPen);
    EXPECT_EQ(s.PixelAt(cx, 50), kBrush);
}

// ---- Polygon: alternate fill ----

TEST(SurfacePolygon, AlternateFillLeavesTheCentreOfAStarEmpty) {
    // A five-pointed star drawn through every second point.
    Surface s(100, 100);
    s.Clear(kOld);
    // The null pen leaves no outline, so the checks see the fill alone.
    s.SelectPen(platform::Pen{0, true});
    s.SelectBrush(platform::CreateSolidBrush(kBrush));
    // The edges cross one another and enclose the middle twice; the tips are enclosed once.
    const Point star[] = {{50, 5}, {76, 85}, {8, 35}, {92, 35}, {24, 85}};
    s.Polygon(star, 5);
    EXPECT_EQ(s.PixelAt(50, 50), kOld);    // covered twice: outside under the alternate rule
    EXPECT_EQ(s.PixelAt(50, 20), kBrush);  // a tip
    EXPECT_EQ(s.PixelAt(15, 37), kBrush);  // another tip
    EXPECT_EQ(s.PixelAt(5, 5), kOld);
}

TEST(SurfacePolygon, VectorFormAndViewportOrigin) {
    Surface a(20, 20), b(20, 20);
    for (Surface* s : {&a, &b}) {
        s->Clear(kOld);
        s->SelectPen(platform::CreatePen(kPen));
        s->SelectBrush(platform::CreateSolidBrush(kBrush));
    }
    // The same triangle twice: in b each corner is 5 less in both directions, and the viewport
    // origin adds it back.
    a.Polygon(std::vector<Point>{{5, 5}, {15, 5}, {10, 15}});
    b.SetViewportOrigin(5, 5);
    b.Polygon(std::vector<Point>{{0, 0}, {10, 0}, {5, 10}});
    EXPECT_EQ(Art(a), Art(b));
    // Two surfaces left blank would also be equal, so one pixel inside the triangle proves that
    // something was drawn.
    EXPECT_EQ(a.PixelAt(10, 8), kBrush);
}

// ---- Hatch brush ----

struct HatchCase {
    friend void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Point origin;
    bool opaque;
};

class HatchPattern : public ::testing::TestWithParam<HatchCase> {};

TEST_P(HatchPattern, DiagonalCrossAlignedToTheSurface) {
    const HatchCase& c = GetParam();
    Surface s(24, 24);
    s.Clear(kOld);
    s.SelectPen(platform::CreatePen(kPen));
    s.SelectBrush(platform::CreateHatchBrush(kBrush));
    s.SetBackgroundMode(c.opaque ? platform::BackgroundMode::kOpaque : platform::BackgroundMode::kTransparent);
    // Takes effect in opaque mode, where it fills the gaps between the hatch lines.
    s.SetBackgroundColor(kPen);
    s.SetViewportOrigin(c.origin.x, c.origin.y);
    // Taking off the origin cancels the viewport, so the box runs from -1 to 24 on the surface in
    // each case. Its pen border falls just outside the 24 x 24 pixels and the hatch covers them
    // all.
    s.Rectangle(-1 - c.origin.x, -1 - c.origin.y, 25 - c.origin.x, 25 - c.origin.y);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Two sets of diagonals that repeat every 8 pixels: (0, 0), (1, 1) and (8, 0) are on
            // the first, (7, 0) and (6, 1) on the second. Negative differences work as well, since
            // -8 % 8 is 0. The origin does not appear, because the pattern is tied to the surface.
            const bool line = (x - y) % 8 == 0 || (x + y) % 8 == 7;
            const platform::Color want = line ? kBrush : (c.opaque ? kPen : kOld);
            // Stops at the first wrong pixel, so a shifted pattern gives one message and not
            // hundreds.
            ASSERT_EQ(s.PixelAt(x, y), want) << c.name << " at " << x << "," << y;
        }
}

const HatchCase kHatchCases[] = {
    {"transparent background leaves the gaps", {0, 0}, false},
    {"the pattern stays put when the viewport origin moves", {3, 5}, false},
    {"opaque background fills the gaps", {0, 0}, true},
};

INSTANTIATE_TEST_SUITE_P(Surface, HatchPattern, ::testing::ValuesIn(kHatchCases),
                         CaseName<std::remove_cvref_t<decltype(kHatchCases[0])>>);

// ---- BitBlt ----

struct BlitCase {
    friend void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int x, y, w, h, sx, sy;
    std::string expected;  // 6 x 4 destination; digits are source columns, . kept
};

class BlitClipping : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitClipping, CopiesOnlyWhatBothSurfacesHold) {
    const BlitCase& c = GetParam();
    Surface src(4, 3);
    // Each source pixel carries its own position, the row in the second hex digit and the column
    // in the last. The high part keeps it different from kOld.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, static_cast<platform::Color>(0x100000 + y * 16 + x));
    Surface dst(6, 4);
    dst.Clear(kOld);
    dst.BitBlt(c.x, c.y, c.w, c.h, src, c.sx, c.sy);
    std::string art;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const auto p = dst.PixelAt(x, y);
            // Turns a pixel back into row * 4 + column, counted from the character '0'. Source
            // pixel (3, 1) prints as 7; row 2 runs on past the digits, so (2, 2) is 10 and prints
            // as ':' and (3, 2) as ';'.
            art += p == kOld ? '.' : static_cast<char>('0' + ((p & 0xF0) >> 4) * 4 + (p & 0xF));
        }
        art += '\n';
    }
    EXPECT_EQ(art, c.expected) << c.name;
}

// Clipping one side must shift the other to match. With sx = -2 the destination columns 0 and 1
// have no source and are kept, while 2 and 3 get source columns 0 and 1. With the destination at
// (-1, -1), its pixel (0, 0) gets source pixel (1, 1), printed as 5.
const BlitCase kBlitCases[] = {
    {"inside both", 1, 1, 2, 2, 1, 0, Rows({"......", ".12...", ".56...", "......"})},
    {"source rectangle reaching left of the source keeps the destination there", 0, 0, 4, 1, -2, 0,
     Rows({"..01..", "......", "......", "......"})},
    {"source rectangle reaching past the source's bottom right", 3, 2, 5, 5, 2, 1,
     Rows({"......", "......", "...67.", "...:;."})},
    {"destination off the left and top", -1, -1, 3, 3, 0, 0, Rows({"56....", "9:....", "......", "......"})},
    {"empty size copies nothing", 0, 0, 0, 3, 0, 0, Rows({"......", "......", "......", "......"})},
};

INSTANTIATE_TEST_SUITE_P(Surface, BlitClipping, ::testing::ValuesIn(kBlitCases),
                         CaseName<std::remove_cvref_t<decltype(kBlitCases[0])>>);

TEST(SurfaceBitBlt, OverlappingCopyWithinOneSurface) {
    // The pixels are numbered 1 to 16, so each one shows where it came from.
    Surface s(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) s.SetPixel(x, y, static_cast<platform::Color>(y * 4 + x + 1));
    // Source rows 0 to 2 go to rows 1 to 3 of the same surface. Copied from the top down, row 1
    // would be overwritten before it was read, and row 0 would be repeated to the bottom.
    s.BitBlt(0, 1, 4, 3, s, 0, 0);  // shift down by one
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.PixelAt(x, y), static_cast<platform::Color>((y - 1) * 4 + x + 1));
}

TEST(SurfaceBitBlt, DestinationFollowsTheViewportOrigin) {
    Surface src(2, 2);
    src.Clear(kBrush);
    Surface dst(6, 6);
    dst.Clear(kOld);
    dst.SetViewportOrigin(3, 2);
    // The destination (0, 0) becomes (3, 2), so the 2 x 2 block ends at (4, 3). The pixel to its
    // left is checked as well, to catch an origin applied in part.
    dst.BitBlt(0, 0, 2, 2, src, 0, 0);
    EXPECT_EQ(dst.PixelAt(3, 2), kBrush);
    EXPECT_EQ(dst.PixelAt(4, 3), kBrush);
    EXPECT_EQ(dst.PixelAt(2, 2), kOld);
    EXPECT_EQ(dst.PixelAt(0, 0), kOld);
}

// ---- Device-context state ----

TEST(SurfaceState, SelectionsPersistAndReturnThePreviousOne) {
    Surface s(10, 10);
    const auto black_pen = platform::CreatePen(0);
    const auto black_brush = platform::CreateSolidBrush(0);
    s.Clear(kOld);
    // Like clearing a frame: select black, draw; a later shape uses them still.
    s.SelectPen(black_pen);
    s.SelectBrush(black_brush);
    s.Rectangle(0, 0, 10, 10);
    // The rectangle has already made this pixel black. Giving it another colour first means that
    // the check below can pass only if the ellipse fills it anew.
    s.SetPixel(5, 5, kOld);
    // Changes the pen alone; the black brush must stay selected for the ellipse.
    const platform::Pen before = s.SelectPen(platform::CreatePen(kPen));
    EXPECT_EQ(before.color, 0u);
    s.Ellipse(3, 3, 8, 8);
    EXPECT_EQ(s.PixelAt(5, 5), 0u);  // filled with the black brush left selected
    EXPECT_EQ(s.SelectBrush(platform::CreateSolidBrush(kBrush)).color, 0u);
    // Returns the colour before this call, which on a new surface is 0.
    EXPECT_EQ(s.SetTextColor(0xFFFFFF), 0u);
    EXPECT_EQ(s.SetTextColor(0x123456), 0xFFFFFFu);
    EXPECT_EQ(s.TextColor(), 0x123456u);
    // The same rule of returning the previous value: (0, 0) at first, then the (4, 4) set here.
    const Point o = s.SetViewportOrigin(4, 4);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(s.SetViewportOrigin(0, 0).x, 4);
    s.MoveTo(7, 8);
    EXPECT_EQ(s.CurrentPosition().x, 7);
    EXPECT_EQ(s.CurrentPosition().y, 8);
}

TEST(SurfaceState, ClearIgnoresOriginAndSelectionAndOutsidePixelsReadZero) {
    Surface s(3, 2);
    s.SetViewportOrigin(5, 5);
    // If Clear followed the origin (5, 5), it would miss this 3 x 2 surface altogether.
    s.Clear(0xABCDEF);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(s.PixelAt(x, y), 0xABCDEFu);
    // Reading one pixel beyond either side gives 0, not the colour of the nearest pixel. The
    // origin is still (5, 5), so PixelAt evidently takes plain surface coordinates.
    EXPECT_EQ(s.PixelAt(-1, 0), 0u);
    EXPECT_EQ(s.PixelAt(3, 0), 0u);
    s.SetPixel(7, 7, 1);  // ignored, no crash
}

TEST(SurfaceShapes, FarOffShapesAreClippedWithoutHarm) {
    Surface s(8, 8);
    s.Clear(kOld);
    s.SelectPen(platform::CreatePen(kPen));
    s.SelectBrush(platform::CreateSolidBrush(kBrush));
    // The box is 4,000,000,000 wide, more than a signed 32-bit int holds (2,147,483,647), so its
    // size cannot be worked out in plain int.
    s.Rectangle(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(s.PixelAt(4, 4), kBrush);
    s.Ellipse(-40000, -40000, 40000, 40000);
    s.MoveTo(-2000000000, 3);
    // Four thousand million steps long: the line has to be cut to the surface before it is walked,
    // or the test would take far too long.
    s.LineTo(2000000000, 3);
    EXPECT_EQ(s.PixelAt(4, 3), kPen);
    // The origin moves the diagonal one column to the right, through (1, 0), (2, 1) and so on,
    // which is the pixel checked below.
    s.SetViewportOrigin(1, 0);
    s.MoveTo(-2000000000, -2000000000);
    s.LineTo(2000000000, 2000000000);  // the diagonal through the surface
    s.SetViewportOrigin(0, 0);
    EXPECT_EQ(s.PixelAt(1, 0), kPen);
    // Position plus size passes the range of an int here as well. This copy and the two shapes
    // after it have no pixel checks: they must return without a crash.
    s.BitBlt(2000000000, 2000000000, 2000000000, 2000000000, s, 0, 0);
    const Point far[] = {{-1000000, -1000000}, {1000000, 4}, {4, 1000000}};
    s.Polygon(far, 3);
    s.Pie(-70, -70, 1120, 1120, 0, 0, 5, 5);
}

// One-colour rectangles and discs are drawn late, many at once; whatever the
// order of shapes, the pixels must end as if each shape had been drawn at its
// call. A surface read after every call (which draws what waits) is the
// reference for the same script drawn without reads.
TEST(SurfaceShapes, ShapesDrawnLateEndAsIfDrawnAtOnce) {
    // A named list of drawing calls that can be run on either of two surfaces.
    struct Script {
        const char* name;
        std::function<void(Surface&, const std::function<void()>&)> draw;  // calls `step` after each shape
    };
    // One colour for pen and brush makes this an ellipse of the kind that may be drawn late.
    auto disc = [](Surface& s, int l, int t, int r, int b, platform::Color c) {
        s.SelectPen(platform::CreatePen(c));
        s.SelectBrush(platform::CreateSolidBrush(c));
        s.Ellipse(l, t, r, b);
    };
    const Script scripts[] = {
        {"nested discs, outermost first",
         [&](Surface& s, const std::function<void()>& step) {
             // Each disc is one pixel smaller on every side than the last, from 40 x 40 down to 16
             // x 16, so a wrong order would bury the inner ones. The comma keeps the step inside
             // the loop without braces.
             for (int j = 0; j <= 12; ++j) disc(s, 10 + j, 8 + j, 50 - j, 48 - j, 0x100000u * j + 0x40), step();
         }},
        {"flat and tall discs about one middle column, wider ones last",
         [&](Surface& s, const std::function<void()>& step) {
             // The box is 48 - 2j wide and 2j high, with its corners given in reverse: 24 x 24 at
             // j = 12, then wider and flatter until j = 0 is empty. Each k moves the middle 4
             // columns to the right.
             for (int k = 0; k < 6; ++k)
                 for (int j = 12; j >= 0; --j)
                     disc(s, 30 + 4 * k + 24 - j, 30 + j, 30 + 4 * k - 24 + j, 30 - j, 0x001100u * j + k), step();
         }},
        {"a column of discs one pixel apart, cut by the surface's edges",
         [&](Surface& s, const std::function<void()>& step) {
             // Discs 12 wide and 10 high climb the left edge, partly outside it, from below the
             // bottom to above the top. The next loop runs a second column down across the right
             // edge at 64.
             for (int j = 0; j <= 70; ++j) disc(s, -5, 62 - j, 7, 72 - j, 0x030201u * j), step();
             for (int j = 0; j <= 20; ++j) disc(s, 55, 10 + j, 70, 30 + j, 0x0A0000u * j), step();
         }},
        {"an outlined ellipse after discs whose sizes share its slot in the cache of rows",
         [&](Surface& s, const std::function<void()>& step) {
             // 32 x 27 and 3 x 4, 3 x 30 and 36 x 3 meet in the cache.
             disc(s, 2, 2, 34, 29, 0x112233), step();
             // Has to be selected again after every disc, because disc leaves its own pen and
             // brush behind.
             s.SelectPen(platform::CreatePen(kPen));
             s.SelectBrush(platform::CreateSolidBrush(kBrush));
             // Outlined and 3 x 4, straight after a disc of 32 x 27: row widths left over from the
             // disc would spoil this shape.
             s.Ellipse(40, 40, 43, 44), step();
             disc(s, 50, 5, 53, 35, 0x445566), step();
             s.SelectPen(platform::CreatePen(kPen));
             s.SelectBrush(platform::CreateSolidBrush(kBrush));
             s.Ellipse(10, 50, 46, 53), step();
         }},
        {"discs among boxes, lines, outlined ellipses, a blit and a clear",
         [&](Surface& s, const std::function<void()>& step) {
             // A fixed start value gives the same script in each run and on both surfaces; a
             // random one would make the two pictures differ.
             std::uint32_t seed = 7;
             // Returns 0 to n - 1. The unsigned product may wrap, which is well defined, and the
             // upper bits are used because the lower ones of such a generator repeat quickly.
             auto next = [&seed](int n) {
                 seed = seed * 1103515245u + 12345u;
                 return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
             };
             int middle = 30;
             for (int i = 0; i < 400; ++i) {
                 const int kind = next(10);
                 const platform::Color c = static_cast<platform::Color>(next(0x1000000));
                 if (kind < 6) {
                     // Three discs in four keep the middle column of the one before, so runs of
                     // discs about one column are common and are broken now and then.
                     if (next(4) == 0) middle = next(64);  // a new middle column
                     const int half = 1 + next(20);
                     const int t = next(70) - 5;
                     // The extra next(2) gives even and odd widths. The order of two calls within
                     // one argument list is not fixed by the language, but the same code draws
                     // both surfaces, so their scripts still agree.
                     disc(s, middle - half, t, middle + half + next(2), t + 1 + next(25), c);
                 } else if (kind == 6) {
                     s.SelectPen(platform::CreatePen(c));
                     s.SelectBrush(platform::CreateSolidBrush(c));
                     const int l = next(60), t = next(60);
                     s.Rectangle(l, t, l + 1 + next(30), t + 1 + next(30));
                 } else if (kind == 7) {
                     s.SelectPen(platform::CreatePen(c));
                     s.MoveTo(next(64), next(64));
                     s.LineTo(next(64), next(64));
                 } else if (kind == 8) {
                     s.SelectPen(platform::CreatePen(c));
                     // The inverted colour always differs from c, so this ellipse has a visible
                     // outline and is not a one-colour disc.
                     s.SelectBrush(platform::CreateSolidBrush(c ^ 0xFFFFFF));
                     const int l = next(60), t = next(60);
                     s.Ellipse(l, t, l + 2 + next(20), t + 2 + next(20));
                 } else if (next(8) == 0) {
                     s.Clear(c);
                 } else {
                     // Reads from the surface it writes to, so shapes still waiting have to be
                     // drawn before the copy.
                     s.BitBlt(next(40), next(40), 20, 20, s, next(40), next(40));
                 }
                 step();
             }
         }},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        Surface at_once(64, 64), late(64, 64);
        at_once.Clear(kOld);
        late.Clear(kOld);
        // The value read does not matter; reading is what forces the waiting shapes to be drawn
        // after each step.
        script.draw(at_once, [&at_once] { (void)at_once.PixelAt(0, 0); });
        // No reads at all, so shapes may wait until the comparison below.
        script.draw(late, [] {});
        // The pixels are counted rather than checked singly, so a fault gives one number per
        // script and not up to 4096 messages.
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += at_once.PixelAt(x, y) != late.PixelAt(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// ---- Recording mode ----

TEST(SurfaceRecording, ListsShapesAsGivenWithTheirColours) {
    Surface s(50, 50);
    // The surface is handed a pointer to this, so it must stay alive until recording is switched
    // off.
    platform::Recording rec;
    s.SetRecording(&rec);
    s.SelectPen(platform::CreatePen(kPen));
    s.SelectBrush(platform::CreateSolidBrush(kBrush));
    // Set to show that the list holds coordinates as the caller gave them: the rectangle's left
    // side is recorded as 1, not 11.
    s.SetViewportOrigin(10, 10);
    s.Rectangle(1, 2, 3, 4);
    s.Ellipse(5, 6, 7, 8);
    s.MoveTo(0, 0);
    s.LineTo(9, 9);
    const Point tri[] = {{1, 1}, {20, 3}, {4, 15}};
    s.Polygon(tri, 3);
    s.SetRecording(nullptr);
    s.Rectangle(0, 0, 1, 1);  // not recorded
    // Rectangle, ellipse, line and polygon. Selecting tools, setting the origin and MoveTo add no
    // entry, nor does the rectangle drawn after recording ended.
    ASSERT_EQ(rec.shapes.size(), 4u);
    EXPECT_EQ(rec.shapes[0].kind, platform::RecordedShape::kRectangle);
    EXPECT_EQ(rec.shapes[0].l, 1);
    EXPECT_EQ(rec.shapes[0].b, 4);
    EXPECT_EQ(rec.shapes[0].pen, kPen);
    EXPECT_EQ(rec.shapes[0].brush, kBrush);
    EXPECT_EQ(rec.shapes[1].kind, platform::RecordedShape::kEllipse);
    EXPECT_EQ(rec.shapes[2].kind, platform::RecordedShape::kLine);
    // For a line, r is the x of its end point as given to LineTo, though that pixel is not drawn.
    EXPECT_EQ(rec.shapes[2].r, 9);
    EXPECT_EQ(rec.shapes[3].kind, platform::RecordedShape::kPolygon);
    // For a polygon r and b are the largest x and y among its points: 20 from the second and 15
    // from the third.
    EXPECT_EQ(rec.shapes[3].r, 20);
    EXPECT_EQ(rec.shapes[3].b, 15);
    // The rectangle's corner (1, 2) moved by the origin (10, 10).
    EXPECT_EQ(s.PixelAt(11, 12), kPen);  // drawing still happens while recording
}

}  // namespace
