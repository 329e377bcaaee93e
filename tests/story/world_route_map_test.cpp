/*
 * Checks the route map: a grid on a canvas that outlives single paints, the party's position in
 * cells, and the view of that canvas on the frame. Choice steps change the position or ask for a
 * new map; the next UpdateMapCanvas then resets the map or adds the latest step, and shows the
 * result when the map tab is open. Position, pending reset and canvas are shared globals, so a
 * move has to be followed by an update before its segment appears. Recordings give the order of
 * the drawn shapes, and single pixels show what remains after overdrawing.
 */
#include "story/world_route_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/state.h"
#include "content/content.h"
#include "platform/surface.h"
#include "ui/resources.h"
#include "world_support.h"

namespace {

using platform::RecordedShape;
using platform::Recording;
using platform::Rgb;
using world_test::kTestRecord;

constexpr platform::Color kGrey = Rgb(125, 125, 125);
constexpr platform::Color kCyan = Rgb(0, 255, 255);
constexpr platform::Color kWhite = Rgb(255, 255, 255);

// Works on the shared content tables and the global map canvas. The choice steps of the test
// record are overwritten by the tests, so SetUp keeps a copy and TearDown writes it back.
class RouteMapTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CreateMapCanvas();
        // An ordinary paragraph: with any kind that starts a map, UpdateMapCanvas would put the
        // party back on cell (20, 20) and spoil the positions a test has set.
        content.ParaAttr[1][kTestRecord] = 0;
        for (int c = 1; c <= 8; ++c) {
            saved_step_x_[c] = content.ChoiceStepX[c][kTestRecord];
            saved_step_y_[c] = content.ChoiceStepY[c][kTestRecord];
        }
        // This dark grey is neither the grid's grey nor the canvas black, so a frame pixel that
        // still has it was not painted by the map view.
        frame_.Clear(0x00111111);
        frame_.SelectPen(PenBlack);
        frame_.SelectBrush(BrushBlack);
    }
    void TearDown() override {
        for (int c = 1; c <= 8; ++c) {
            content.ChoiceStepX[c][kTestRecord] = saved_step_x_[c];
            content.ChoiceStepY[c][kTestRecord] = saved_step_y_[c];
        }
        WorldTest::TearDown();
    }

    // Takes cells, not pixels. A cell is 20 pixels wide and high and its centre lies at 20 * n +
    // 10, so cell 20 has its centre at canvas pixel 410 and cell 22 at 450.
    void SetPos(int x, int y, int px, int py) {
        game.MapPosX = static_cast<std::int16_t>(x);
        game.MapPosY = static_cast<std::int16_t>(y);
        game.MapPrevX = static_cast<std::int16_t>(px);
        game.MapPrevY = static_cast<std::int16_t>(py);
    }

    // Filters by kind but keeps the drawing order, which lets the tests speak of the first ring or
    // the k-th line.
    static std::vector<RecordedShape> Of(const Recording& rec, RecordedShape::Kind kind) {
        std::vector<RecordedShape> out;
        for (const auto& s : rec.shapes)
            if (s.kind == kind) out.push_back(s);
        return out;
    }

    platform::Surface frame_{1024, 768};
    // Nine slots let the choice numbers 1 to 8 serve as indexes directly; slot 0 stays unused.
    std::int16_t saved_step_x_[9] = {};
    std::int16_t saved_step_y_[9] = {};
};

// Fifty columns of 20 pixels end at x 1000 and 38 rows end at y 760. A line leaves out its end
// pixel, so the last column line stops at y 759 and the last row line at x 999, and their common
// corner (1000, 760) stays black. The margin beyond the grid must be black too, which shows that
// the old red canvas was wiped.
TEST_F(RouteMapTest, GridOfFiftyByThirtyEightCellsOnBlack) {
    platform::Surface& canvas = *MapCanvasDC;
    canvas.Clear(0x00FF0000);  // an old route
    DrawMapGrid(canvas);
    EXPECT_EQ(canvas.PixelAt(0, 0), kGrey);
    EXPECT_EQ(canvas.PixelAt(400, 410), kGrey);   // the column line left of the start cell
    EXPECT_EQ(canvas.PixelAt(410, 410), 0u);      // the start cell's centre
    EXPECT_EQ(canvas.PixelAt(1000, 759), kGrey);  // the last column line
    EXPECT_EQ(canvas.PixelAt(1000, 760), 0u);
    EXPECT_EQ(canvas.PixelAt(999, 760), kGrey);  // the last row line
    EXPECT_EQ(canvas.PixelAt(1001, 5), 0u);
    EXPECT_EQ(canvas.PixelAt(5, 761), 0u);
    EXPECT_EQ(canvas.PixelAt(1023, 767), 0u);
    EXPECT_EQ(canvas.CurrentBrush().color, BrushBlack.color);
}

TEST_F(RouteMapTest, ChoiceStepsMoveOrStartANewMap) {
    content.ChoiceStepX[1][kTestRecord] = 2;
    content.ChoiceStepY[1][kTestRecord] = -1;
    content.ChoiceStepX[2][kTestRecord] = 0;
    content.ChoiceStepY[2][kTestRecord] = 0;
    content.ChoiceStepX[3][kTestRecord] = 100;
    content.ChoiceStepY[3][kTestRecord] = 100;
    content.ChoiceStepX[4][kTestRecord] = 100;  // only the pair (100, 100) means a new map
    content.ChoiceStepY[4][kTestRecord] = 0;

    SetPos(20, 20, 20, 20);
    ApplyChoiceMapStep(1);
    EXPECT_EQ(game.MapPosX, 22);
    EXPECT_EQ(game.MapPosY, 19);
    EXPECT_EQ(game.MapPrevX, 20);
    EXPECT_EQ(game.MapPrevY, 20);

    // A step of (0, 0) still moves the previous cell up to the current one, so the last segment
    // shrinks to a point instead of being the old step again.
    ApplyChoiceMapStep(2);
    EXPECT_EQ(game.MapPrevX, 22);
    EXPECT_EQ(game.MapPrevY, 19);
    EXPECT_EQ(game.MapPosX, 22);

    // The pair (100, 100) leaves the position alone and just raises the flag; the reset itself is
    // left to the next UpdateMapCanvas.
    ApplyChoiceMapStep(3);
    EXPECT_EQ(game.MapResetPending, 1);
    EXPECT_EQ(game.MapPosX, 22);
    EXPECT_EQ(game.MapPrevX, 22);

    // With y 0 the 100 is a plain step: 22 + 100 = 122, past the fifty columns and not clamped.
    ApplyChoiceMapStep(4);
    EXPECT_EQ(game.MapPosX, 122);
}

// Kind 3 or a pending flag is enough for a reset, while kind 2 is not. A reset puts both the
// current and the previous cell on (20, 20), so no segment leads in from the old map. The flag has
// to be 0 afterwards in each case, or the next paint would reset again.
TEST_F(RouteMapTest, NewMapOnItsParagraphsAndOnAPendingReset) {
    struct Case {
        int kind, pending;
        bool reset;
    };
    const Case cases[] = {{3, 0, true}, {0, 1, true}, {2, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pending " << c.pending);
        content.ParaAttr[1][kTestRecord] = static_cast<std::int16_t>(c.kind);
        game.MapResetPending = static_cast<std::int16_t>(c.pending);
        SetPos(25, 22, 24, 22);
        // Pixel (1010, 5) lies to the right of the grid, where no route reaches in this test. It
        // turns black when the canvas is wiped and stays red otherwise.
        MapCanvasDC->Clear(0x00FF0000);
        UpdateMapCanvas(frame_);
        EXPECT_EQ(game.MapResetPending, 0);
        EXPECT_EQ(game.MapPosX, c.reset ? 20 : 25);
        EXPECT_EQ(game.MapPosY, c.reset ? 20 : 22);
        EXPECT_EQ(game.MapPrevX, c.reset ? 20 : 24);
        EXPECT_EQ(game.MapPrevY, c.reset ? 20 : 22);
        EXPECT_EQ(MapCanvasDC->PixelAt(1010, 5), c.reset ? 0u : 0x00FF0000u);
    }
}

TEST_F(RouteMapTest, ANewMapPaintedAgainIsDrawnOnlyOnce) {
    content.ParaAttr[1][kTestRecord] = 3;
    UpdateMapCanvas(frame_);
    Recording rec;
    MapCanvasDC->SetRecording(&rec);
    // The stray position proves that the repeated update still returns the party to (20, 20), even
    // though it draws nothing.
    SetPos(25, 22, 24, 22);
    UpdateMapCanvas(frame_);  // the same page painted again: the map is there already
    EXPECT_TRUE(rec.shapes.empty());
    EXPECT_EQ(game.MapPosX, 20);
    EXPECT_EQ(game.MapPrevY, 20);

    // Anything drawn on the canvas in between has the map drawn anew.
    MapCanvasDC->SetPixel(1010, 5, 0x00FF0000);
    UpdateMapCanvas(frame_);
    EXPECT_FALSE(rec.shapes.empty());
    EXPECT_EQ(MapCanvasDC->PixelAt(1010, 5), 0u);
    MapCanvasDC->SetRecording(nullptr);
}

TEST_F(RouteMapTest, EachStepIsDrawnOnTheCanvasAndTheRouteStays) {
    content.ParaAttr[1][kTestRecord] = 3;
    UpdateMapCanvas(frame_);  // the paragraph that starts a new map
    content.ParaAttr[1][kTestRecord] = 0;
    content.ChoiceStepX[1][kTestRecord] = 2;
    content.ChoiceStepY[1][kTestRecord] = -1;

    Recording rec;
    MapCanvasDC->SetRecording(&rec);
    ApplyChoiceMapStep(1);
    UpdateMapCanvas(frame_);
    // The recording is a local of this test while the canvas is global, so it is detached once the
    // step is drawn; the second move below is judged by pixels alone.
    MapCanvasDC->SetRecording(nullptr);

    const auto lines = Of(rec, RecordedShape::kLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].l, 410);
    EXPECT_EQ(lines[0].t, 410);
    EXPECT_EQ(lines[0].r, 450);
    EXPECT_EQ(lines[0].b, 390);
    EXPECT_EQ(lines[0].pen, kCyan);
    const auto rings = Of(rec, RecordedShape::kEllipse);
    // A ring is a box of 11 pixels around the cell centre: 450 - 5 = 445 to 456. Both come after
    // the line, so their black filling covers the line's ends and leaves a dark dot in the current
    // cell.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].l, 445);  // the current cell first
    EXPECT_EQ(rings[0].t, 385);
    EXPECT_EQ(rings[0].r, 456);
    EXPECT_EQ(rings[0].b, 396);
    EXPECT_EQ(rings[1].l, 405);
    EXPECT_EQ(rings[1].t, 405);
    EXPECT_EQ(rings[0].pen, kWhite);
    EXPECT_EQ(rings[0].brush, BrushBlack.color);
    // The segment climbs 5 pixels for every 10 to the right, so from (410, 410) it passes (420,
    // 405), which is outside the ring of the start cell.
    EXPECT_EQ(MapCanvasDC->PixelAt(420, 405), kCyan);
    EXPECT_EQ(MapCanvasDC->PixelAt(450, 390), 0u);  // the dot inside the ring

    // Three cells down leads from (22, 19) to (22, 22), a vertical segment at x 450 from y 390 to
    // 450 with (450, 420) at its middle.
    MovePartyOnMap(0, 3);
    UpdateMapCanvas(frame_);
    EXPECT_EQ(MapCanvasDC->PixelAt(420, 405), kCyan);  // the earlier segment stays
    EXPECT_EQ(MapCanvasDC->PixelAt(450, 420), kCyan);
}

TEST_F(RouteMapTest, MapTabShowsTheCanvasCentredOnTheParty) {
    struct Case {
        int x, y;
        int first_column;  // frame x of canvas column 0 or 20, the first grid line in view
        int first_row;     // frame y of canvas row 0 or 20
        bool left_strip_untouched, top_strip_untouched;
    };
    // The view is 507 x 378 pixels with its corner at frame (514, 388). Cell 13 has its centre at
    // 270, and 270 - 253.5 = 16.5 gives sx 16; cell 12 gives 250 - 253.5 = -3.5 and sx -3, so the
    // half is cut toward zero. Row 8 gives sy 170 - 189 = -19, and canvas row 0 lands at 388 + 19
    // = 407.
    const Case cases[] = {
        {13, 20, 518, 0, false, false},  // sx 16: canvas x 20 lands at 518
        {12, 8, 517, 407, true, true},   // sx -3, sy -19: the view starts off the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << ", " << c.y);
        frame_.Clear(0x00111111);
        DrawMapGrid(*MapCanvasDC);
        SetPos(c.x, c.y, c.x, c.y);
        screen.tit = 0;
        screen.InfoTab = 5;
        UpdateMapCanvas(frame_);
        EXPECT_EQ(frame_.PixelAt(c.first_column, 700), kGrey);
        EXPECT_EQ(frame_.PixelAt(c.first_column + 1, 700), 0u);
        // With a negative sx the canvas does not reach the first columns of the view, and the
        // frame keeps its own colour there. With sx 16 this pixel shows canvas x 17, the black
        // inside of a cell.
        EXPECT_EQ(frame_.PixelAt(515, 700), c.left_strip_untouched ? 0x00111111u : 0u);
        if (c.top_strip_untouched) {
            EXPECT_EQ(frame_.PixelAt(600, 406), 0x00111111u);
            EXPECT_EQ(frame_.PixelAt(600, c.first_row), kGrey);
        }
        EXPECT_EQ(frame_.PixelAt(513, 700), 0x00111111u);  // outside the view
        EXPECT_EQ(frame_.PixelAt(768, 570), kCyan);        // the pin
    }
}

TEST_F(RouteMapTest, PinIsADiscAndATrianglePointingAtTheParty) {
    SetPos(20, 20, 20, 20);
    screen.tit = 0;
    screen.InfoTab = 5;
    Recording rec;
    frame_.SetRecording(&rec);
    UpdateMapCanvas(frame_);
    const auto discs = Of(rec, RecordedShape::kEllipse);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0].l, 763);
    EXPECT_EQ(discs[0].t, 555);
    EXPECT_EQ(discs[0].r, 774);
    EXPECT_EQ(discs[0].b, 566);
    EXPECT_EQ(discs[0].brush, kCyan);
    const auto lines = Of(rec, RecordedShape::kLine);
    ASSERT_EQ(lines.size(), 19u);
    // The triangle is a fan of 19 lines from x 759 to 777 at y 565 that meet at (768, 580),
    // overlapping the bottom row of the disc.
    for (int k = 1; k <= 19; ++k) {
        EXPECT_EQ(lines[k - 1].l, 758 + k);
        EXPECT_EQ(lines[k - 1].t, 565);
        EXPECT_EQ(lines[k - 1].r, 768);
        EXPECT_EQ(lines[k - 1].b, 580);
        EXPECT_EQ(lines[k - 1].pen, kCyan);
    }
}

TEST_F(RouteMapTest, NoMapViewOffTheParagraphScreenOrOtherTabs) {
    struct Case {
        int tit, tab;
    };
    // The view needs both tit 0 and tab 5. The cases break one condition at a time, and tit 14 is
    // refused here because that screen is drawn by DrawMapViewScreen.
    for (const Case& c : {Case{7, 5}, Case{0, 4}, Case{0, 0}, Case{14, 5}}) {
        Recording rec;
        frame_.SetRecording(&rec);
        screen.tit = static_cast<std::int16_t>(c.tit);
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        UpdateMapCanvas(frame_);
        frame_.SetRecording(nullptr);
        EXPECT_TRUE(rec.shapes.empty()) << "tit " << c.tit << " tab " << c.tab;
    }
}

TEST_F(RouteMapTest, MapViewScreenShowsTheLastStepAndTakesTwoClicks) {
    SetPos(21, 20, 20, 20);
    screen.tit = 14;
    Recording rec;
    frame_.SetRecording(&rec);
    DrawMapViewScreen(frame_);
    ASSERT_EQ(rec.shapes.size(), 3u);
    EXPECT_EQ(rec.shapes[0].kind, RecordedShape::kLine);
    EXPECT_EQ(rec.shapes[0].l, 410);
    EXPECT_EQ(rec.shapes[0].r, 430);

    // The first click just sets the toggle; the second finds it set, clears it and goes back to
    // the paragraph screen.
    HandleMapViewClick();
    EXPECT_EQ(screen.tit, 14);
    EXPECT_EQ(game.MapViewToggle, 1);
    HandleMapViewClick();
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.MapViewToggle, 0);
}

}  // namespace
