// The spell effect drawn over the harmed combatants' rows.
#include "battle/spell_effect_view.h"

#include <map>

#include "battle_fixture.h"
#include "ui/resources.h"

namespace battle_test {
namespace {

using platform::RecordedShape;

// Slots 1 and 2 are the members and 3 to 5 the monsters. The tests write harm marks straight into
// DamageTaken, call the drawing and compare what recording_ caught; no spell is cast, so hit
// points play no part.
class SpellPictureTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        TwoMembersAgainstThree();
    }
    // Queues n fractions spread over 0..1 and returns how many the drawing
    // took.
    template <typename Draw>
    int FractionsTaken(Draw draw, int n = 20000) {
        // The fractional part of i times 0.618 gives 0, 0.618, 0.236 and so on: the same varied
        // values on each run, whatever the seed. The queue must be longer than the drawing needs,
        // or the count would stop at n; the largest figure expected below is 2128.
        for (int i = 0; i < n; ++i) QueueRandomFractions({(i * 0.6180339) - static_cast<int>(i * 0.6180339)});
        draw();
        // The count has to be read before the reseeding empties the queue.
        const int left = QueuedRandomFractions();
        SetRandomSeed(1);  // drops what is left
        return n - left;
    }
    // A kind that was not drawn has no entry, and operator[] on the returned copy then yields 0,
    // so callers can compare it with 0 directly.
    std::map<RecordedShape::Kind, int> Kinds() const {
        std::map<RecordedShape::Kind, int> n;
        for (const auto& s : recording_.shapes) ++n[s.kind];
        return n;
    }
    void Harm(int slot, int damage) { game.DamageTaken[slot] = static_cast<std::int16_t>(damage); }
};

TEST_F(SpellPictureTest, EachSpellDrawsItsShapesAtTheRowOriginAndTakesItsFractions) {
    struct Case {
        int spell;
        // An ellipse count of -1 means no fixed number: the height of the earth spikes, and with
        // it the total, depends on the fractions. Texts are 2 where a number is written, shadow
        // and digits, and 0 where none is.
        int ellipses, lines, rectangles, polygons, fractions, texts;
    };
    // Earth: 26 mound ellipses and 85 spikes of trunc(80 + 10 r) + 1 discs,
    // counted from the drawing itself below.
    const Case cases[] = {
        {1, 728, 0, 0, 0, 112, 2},  {3, 256, 0, 0, 0, 0, 0},      {8, 0, 1152, 0, 1, 2128, 2},
        {10, 728, 0, 0, 0, 112, 2}, {13, 0, 512, 21, 0, 1024, 2}, {21, 6930, 0, 0, 0, 714, 2},
        {2, -1, 0, 0, 0, 170, 2},
    };
    for (const Case& c : cases) {
        // The mark on slot 4 stays from case to case, but the recording must start empty or the
        // counts would add up.
        recording_.Clear();
        game.SpellId = static_cast<std::int16_t>(c.spell);
        Harm(4, 6);  // monster 2: row origin (0, 80)
        EXPECT_EQ(FractionsTaken([&] { battle::DrawSpellEffect(dc_); }), c.fractions) << c.spell;
        auto kinds = Kinds();
        if (c.ellipses >= 0) {
            EXPECT_EQ(kinds[RecordedShape::kEllipse], c.ellipses) << c.spell;
        }
        EXPECT_EQ(kinds[RecordedShape::kLine], c.lines) << c.spell;
        EXPECT_EQ(kinds[RecordedShape::kRectangle], c.rectangles) << c.spell;
        EXPECT_EQ(kinds[RecordedShape::kPolygon], c.polygons) << c.spell;
        // A shape is recorded with the viewport origin it was drawn under, so one harmed row means
        // one origin for the whole picture. The checks after the texts want the origin back at
        // zero.
        for (const auto& s : recording_.shapes) {
            ASSERT_EQ(s.ox, 0) << c.spell;
            ASSERT_EQ(s.oy, 80) << c.spell;
        }
        EXPECT_EQ(recording_.texts.size(), static_cast<std::size_t>(c.texts)) << c.spell;
        EXPECT_EQ(dc_.ViewportOrigin().x, 0);
        EXPECT_EQ(dc_.ViewportOrigin().y, 0);
    }
}

TEST_F(SpellPictureTest, EarthSpikesAreColumnsOfEightyOneToNinetyDiscs) {
    game.SpellId = 2;
    Harm(3, 4);
    int smallest = 1 << 20, largest = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        recording_.Clear();
        SetRandomSeed(static_cast<std::uint32_t>(seed));
        battle::DrawSpellEffect(dc_);
        ASSERT_EQ(recording_.shapes.front().r - recording_.shapes.front().l, 230);  // the mound's outer ellipse
        // The spikes: columns of 12 x 10 discs, each one pixel above the last.
        int columns = 0;
        // The mound takes indices 0 to 25. From there a spike runs on while the left edge stays
        // the same and each top is one less than the one before; the first shape to break either
        // condition is the foot of the next spike.
        for (std::size_t i = 26; i < recording_.shapes.size();) {
            const auto& foot = recording_.shapes[i];
            std::size_t j = i + 1;
            while (j < recording_.shapes.size() && recording_.shapes[j].t == recording_.shapes[j - 1].t - 1 &&
                   recording_.shapes[j].l == foot.l)
                ++j;
            const int discs = static_cast<int>(j - i);
            EXPECT_GE(discs, 81);
            EXPECT_LE(discs, 90);
            EXPECT_EQ(foot.brush, platform::Rgb(205, 40, 20));
            ++columns;
            i = j;
        }
        EXPECT_EQ(columns, 85);
        const int total = static_cast<int>(recording_.shapes.size());
        smallest = std::min(smallest, total);
        largest = std::max(largest, total);
    }
    // 26 + 85 x 81 = 6911 if each spike had the lowest height, and 26 + 85 x 90 = 7676 if each had
    // the greatest.
    EXPECT_GE(smallest, 6911);
    EXPECT_LE(largest, 7676);
    EXPECT_LT(smallest, largest);  // the heights vary
}

TEST_F(SpellPictureTest, RowsFollowTheHarmedSlotsSidePartyFirst) {
    game.SpellId = 1;  // fire indoors burns the caster's side too
    Harm(2, 9);        // member 2: (582, 80)
    Harm(3, 10);       // monster 1: (0, 0)
    Harm(5, 120);      // monster 3: (0, 160)
    battle::DrawSpellEffect(dc_);
    // Three rows of 728 shapes, drawn in slot order 2, 3, 5, so the rows begin at indices 0, 728
    // and 1456.
    ASSERT_EQ(recording_.shapes.size(), 3u * 728u);
    EXPECT_EQ(recording_.shapes[0].ox, 582);
    EXPECT_EQ(recording_.shapes[0].oy, 80);
    EXPECT_EQ(recording_.shapes[728].ox, 0);
    EXPECT_EQ(recording_.shapes[728].oy, 0);
    EXPECT_EQ(recording_.shapes[2 * 728].oy, 160);
    // Each number: the shadow 2 pixels right and down in black, then white;
    // one digit at x0 + 200, two or more at x0 + 180.
    ASSERT_EQ(recording_.texts.size(), 6u);
    // Row origin plus offset: 582 + 200 for the member's single digit, 0 + 180 for the monsters'
    // 10 and 120. Y is that of the row, 80 pixels per place on its side.
    const int at[3][2] = {{782, 80}, {180, 0}, {180, 160}};
    const char* digits[3] = {"9", "10", "120"};
    for (int i = 0; i < 3; ++i) {
        const auto& shadow = recording_.texts[2 * i];
        const auto& number = recording_.texts[2 * i + 1];
        EXPECT_EQ(shadow.x, at[i][0] + 2);
        EXPECT_EQ(shadow.y, at[i][1] + 2);
        EXPECT_EQ(shadow.color, platform::Rgb(0, 0, 0));
        EXPECT_EQ(number.x, at[i][0]);
        EXPECT_EQ(number.y, at[i][1]);
        EXPECT_EQ(number.color, platform::Rgb(255, 255, 255));
        EXPECT_EQ(number.font, FontTitle);
        EXPECT_EQ(Cp932ToUtf8(number.bytes), digits[i]);
    }
    EXPECT_EQ(dc_.CurrentFont(), FontBody);
    EXPECT_EQ(dc_.CurrentBrush().color, BrushBlack.color);
    EXPECT_EQ(dc_.CurrentPen().color, PenBlack.color);
}

TEST_F(SpellPictureTest, TheFourthMonsterBesideAFullPartyGetsItsPictureToo) {
    // The fixture's two-member party is cleared first. Five members fill slots 1 to 5 ahead of the
    // monsters, so the fourth monster is in slot 5 + 4 = 9, and its row lies at 3 x 80 = 240.
    ResetGameState();
    game.PartySize = 5;
    for (int s = 1; s <= 5; ++s) Member(s, "仲間");
    StartBattle({kTestType, kTestType, kTestType, kTestType});
    game.SpellId = 10;
    Harm(9, 7);  // monster 4: (0, 240)
    battle::DrawSpellEffect(dc_);
    ASSERT_EQ(recording_.shapes.size(), 728u);
    EXPECT_EQ(recording_.shapes.back().oy, 240);
    ASSERT_EQ(recording_.texts.size(), 2u);
    EXPECT_EQ(recording_.texts[1].x, 200);
    EXPECT_EQ(recording_.texts[1].y, 240);
}

TEST_F(SpellPictureTest, NothingHarmedDrawsAndSelectsNothing) {
    game.SpellId = 13;
    // Only a mark above zero counts as harm; zero and negative marks are passed over.
    Harm(3, 0);
    Harm(4, -2);
    // Neither choice is black, so a drawing that reset the brush or pen with nothing to show would
    // be noticed. The seed likewise tells whether a fraction was drawn.
    dc_.SelectBrush(BrushDarkRed);
    dc_.SelectPen(PenDarkMagenta);
    const std::uint32_t seed = RandomSeed();
    battle::DrawSpellEffect(dc_);
    EXPECT_TRUE(recording_.shapes.empty());
    EXPECT_TRUE(recording_.texts.empty());
    EXPECT_EQ(dc_.CurrentBrush().color, BrushDarkRed.color);
    EXPECT_EQ(dc_.CurrentPen().color, PenDarkMagenta.color);
    EXPECT_EQ(RandomSeed(), seed);
}

TEST_F(SpellPictureTest, ASpellWithoutAPictureStillShowsItsNumberAndDeathShowsNone) {
    game.SpellId = 5;
    Harm(3, 3);
    battle::DrawSpellEffect(dc_);
    EXPECT_TRUE(recording_.shapes.empty());
    ASSERT_EQ(recording_.texts.size(), 2u);
    EXPECT_EQ(Cp932ToUtf8(recording_.texts[1].bytes), "3");

    recording_.Clear();
    game.SpellId = 3;
    // 10 is the mark a death spell leaves on its victim, whatever hit points were lost, so it
    // calls up the picture but is not written as a number.
    Harm(3, 10);
    battle::DrawSpellEffect(dc_);
    EXPECT_TRUE(recording_.texts.empty());
    ASSERT_EQ(recording_.shapes.size(), 256u);
    // The rim is black and spans (92, -23) to (347, 103); the heart is white at (220, 40).
    EXPECT_EQ(recording_.shapes.front().brush, platform::Rgb(0, 0, 0));
    EXPECT_EQ(recording_.shapes.front().l, 92);
    EXPECT_EQ(recording_.shapes.front().t, -23);
    EXPECT_EQ(recording_.shapes.front().r, 347);
    EXPECT_EQ(recording_.shapes.front().b, 103);
    EXPECT_EQ(recording_.shapes.back().brush, platform::Rgb(255, 255, 255));
    EXPECT_EQ(recording_.shapes.back().l, 220);
    EXPECT_EQ(recording_.shapes.back().t, 40);
}

TEST_F(SpellPictureTest, HolyStarHasItsOwnFillAndSparksBelowZeroAreBlack) {
    game.SpellId = 8;
    Harm(3, 2);
    // Every fraction 0: the outer rings' levels are -5k, below 0 from the
    // second ring on.
    SetRandomSeed(kUntouchedSeed);
    // As many zeros as the table above lists for this spell, so that the check after the drawing
    // can ask for an exact match.
    for (int i = 0; i < 2128; ++i) QueueRandomFractions({0.0});
    dc_.SelectBrush(BrushDarkRed);  // whatever an earlier drawing left
    battle::DrawSpellEffect(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    ASSERT_EQ(recording_.shapes.size(), 1153u);
    // Of the 1152 lines the first 176 have a pen of their own; the other 976 are the sparks, whose
    // negative levels must come out black and not as some stray colour.
    for (int i = 0; i < 176; ++i) EXPECT_EQ(recording_.shapes[i].pen, platform::Rgb(0, 150, 150));
    for (int i = 176; i < 1152; ++i) {
        ASSERT_EQ(recording_.shapes[i].kind, RecordedShape::kLine);
        ASSERT_EQ(recording_.shapes[i].pen, platform::Rgb(0, 0, 0)) << i;
        // A spark is the one pixel of a line to the next diagonal point.
        ASSERT_EQ(recording_.shapes[i].r, recording_.shapes[i].l + 1);
    }
    const auto& star = recording_.shapes.back();
    EXPECT_EQ(star.kind, RecordedShape::kPolygon);
    EXPECT_EQ(star.pen, platform::Rgb(50, 150, 150));
    EXPECT_EQ(star.brush, platform::Rgb(0, 125, 125));
    EXPECT_EQ(star.l, 170);
    EXPECT_EQ(star.r, 270);
    // The brush selected before the drawing is back, while the pen ends up black.
    EXPECT_EQ(dc_.CurrentBrush().color, BrushDarkRed.color);
    EXPECT_EQ(dc_.CurrentPen().color, PenBlack.color);
}

TEST_F(SpellPictureTest, AFlameTongueSwellsForTenStepsAndShrinksToNothing) {
    game.SpellId = 21;
    Harm(3, 30);
    battle::DrawSpellEffect(dc_);
    // One tongue is 3 + 5 + .. + 21 = 120 ellipses while it swells and 20 + 19 + .. + 1 = 210
    // while it shrinks, 330 in all, and 6930 is 21 such tongues.
    ASSERT_EQ(recording_.shapes.size(), 6930u);
    // The first tongue: steps 0..9 draw 3, 5, .. 21 ellipses, steps 10..29
    // 20 down to 1, step 30 none.
    std::size_t first = 0;
    // 3 + 5 + .. + 19 = 99, so step 9 has indices 99 to 119, from the outermost disc to the core.
    for (int k = 0; k < 9; ++k) first += 3 + 2 * k;
    const auto& outer9 = recording_.shapes[first];  // step 9's outermost: a disc of radius 20
    // The sizes are negative because the right and bottom edges lie before the left and top ones;
    // the radius is still 20.
    EXPECT_EQ(outer9.r - outer9.l, -40);
    EXPECT_EQ(outer9.b - outer9.t, -40);
    EXPECT_EQ(outer9.brush, platform::Rgb(255, 35, 20));
    const auto& core9 = recording_.shapes[first + 20];
    EXPECT_EQ(core9.brush, platform::Rgb(255, 255, 20));
    EXPECT_EQ(core9.b - core9.t, 0);
    const auto& last = recording_.shapes[329];  // step 29: one empty ellipse
    EXPECT_EQ(last.l, last.r);
    EXPECT_EQ(last.t, last.b);
}

}  // namespace
}  // namespace battle_test
