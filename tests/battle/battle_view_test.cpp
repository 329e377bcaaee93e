// The battle view and the strike marker.
#include "battle/battle_view.h"

#include "battle/battle_screens.h"
#include "battle_fixture.h"
#include "story/world_scene.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

// Tests here paint into dc_ and then read back what recording_ caught, so they check recorded
// texts and shapes, not pixels. With two members in slots 1 and 2, the monsters start at slot 3.
// Monsters are drawn left of x 421 and members to the right, in rows 80 pixels high.
class BattleViewTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        TwoMembersAgainstThree();
    }
    // Counts recorded texts whose y lies from y0 up to but not including y1. The limit of x 421
    // keeps the members' texts out, so a row with a dead monster can count zero.
    int TextsAt(int y0, int y1) const {
        int n = 0;
        for (const auto& t : recording_.texts) n += t.y >= y0 && t.y < y1 && t.x < 421;
        return n;
    }
    // Bytes and position must both match exactly; the same words drawn one pixel off do not count.
    bool Drew(const char* utf8, int x, int y) const {
        for (const auto& t : recording_.texts)
            if (t.bytes == U(utf8) && t.x == x && t.y == y) return true;
        return false;
    }
};

TEST_F(BattleViewTest, DeadMonsterLeavesItsRowEmptyAndTheOthersKeepTheirs) {
    game.CombatantHP[4] = 0;  // monster 2
    battle::DrawBattleScreen(dc_);
    EXPECT_GT(TextsAt(0, 80), 0);
    EXPECT_EQ(TextsAt(80, 160), 0);
    EXPECT_GT(TextsAt(160, 240), 0);
    // The third row starts at 160, so this text sits 40 into it. Had the rows closed up over the
    // dead monster, it would be at y 120.
    EXPECT_TRUE(Drew("Ｎｏｎ", 100, 200));
    EXPECT_EQ(screen.TextOriginX, 0);
    EXPECT_EQ(screen.PanelOffsetY, 26);
    EXPECT_EQ(game.WorkValue, 20);
}

TEST_F(BattleViewTest, CommandMenuMarksTheChosenTargetAndItsAimedLocation) {
    screen.tit = kBattleCommandMenu;
    game.WorkArg = 1;
    // The value 12 selects monster 2 here: its yellow box is expected at y 79, one above the row's
    // start at 80.
    game.ChosenTarget[1] = 12;
    game.HitLocChoice[1] = 3;
    battle::DrawBattleScreen(dc_);
    int marked = 0, aimed = 0;
    for (const auto& s : recording_.shapes) {
        if (s.kind != platform::RecordedShape::kRectangle || s.l >= 421) continue;  // the monster boxes only
        if (s.brush == platform::Rgb(255, 255, 0) && s.l == 0) {
            ++marked;
            EXPECT_EQ(s.t, 79);
        }
        if (s.brush == platform::Rgb(125, 0, 125)) {
            ++aimed;
            EXPECT_EQ(s.l, 255);  // location 3: 100 + 160 - 5
            EXPECT_EQ(s.t, 80 + 58);
        }
    }
    // The checks inside the loop run only for boxes that were found, so the counts are what fails
    // when a mark is missing or drawn twice.
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(aimed, 1);
}

TEST_F(BattleViewTest, StrikeMarkerGoesToTheStruckRowOfItsSide) {
    // x0 and y0 are the origin of the struck row: monster rows begin at x 0, member rows at x 582.
    // A single digit starts 200 right of that origin, two or three digits 180, so 120 damage on
    // member 2 starts at 582 + 180 = 762.
    struct Case {
        const char* what;
        int actor, target, damage, cursed;
        int x0, y0, digits_x;
    };
    const Case cases[] = {
        {"member on monster 2", 1, 4, 7, 0, 0, 80, 200},
        {"member on monster 1, two digits", 1, 3, 12, 0, 0, 0, 180},
        {"monster on member 2", 3, 2, 120, 0, 582, 80, 762},
        {"cursed return", 1, 1, 5, 1, 582, 0, 782},
    };
    for (const Case& c : cases) {
        recording_.Clear();
        game.TurnTable[1][1] = static_cast<std::int16_t>(c.actor);
        // MarkedTurn points at the turn entry just filled, which makes the case's actor the one
        // whose strike is marked.
        game.MarkedTurn = 1;
        game.WeaponTarget = static_cast<std::int16_t>(c.target);
        game.DamagePoints = static_cast<std::int16_t>(c.damage);
        game.CursedReturnFlag = static_cast<std::int16_t>(c.cursed);
        battle::DrawTargetMarker(dc_);
        // The number is drawn twice, first in black two pixels right and down, then in white on
        // top, so the order of the two texts matters.
        ASSERT_EQ(recording_.texts.size(), 2u) << c.what;
        EXPECT_EQ(recording_.texts[0].x, c.digits_x + 2) << c.what;
        EXPECT_EQ(recording_.texts[0].y, c.y0 + 2) << c.what;
        EXPECT_EQ(recording_.texts[1].x, c.digits_x) << c.what;
        EXPECT_EQ(Cp932ToUtf8(recording_.texts[1].bytes), std::to_string(c.damage)) << c.what;
        EXPECT_EQ(recording_.texts[0].color, platform::Rgb(0, 0, 0)) << c.what;
        EXPECT_EQ(recording_.texts[1].color, platform::Rgb(255, 255, 255)) << c.what;
        // The burst: one dark-red polygon with a dark-magenta outline, its
        // 26 points spanning x 100 to 355 and y -30 to 105 of the row.
        ASSERT_EQ(recording_.shapes.size(), 1u) << c.what;
        const auto& burst = recording_.shapes[0];
        EXPECT_EQ(burst.kind, platform::RecordedShape::kPolygon) << c.what;
        // The polygon's own box is the same in every case; only the viewport origin, recorded as
        // ox and oy, moves it to the struck row.
        EXPECT_EQ(std::vector<int>({burst.l, burst.t, burst.r, burst.b}), std::vector<int>({100, -30, 355, 105}))
            << c.what;
        EXPECT_EQ(burst.ox, c.x0) << c.what;
        EXPECT_EQ(burst.oy, c.y0) << c.what;
        EXPECT_EQ(burst.brush, platform::Rgb(125, 0, 0)) << c.what;
        EXPECT_EQ(burst.pen, platform::Rgb(125, 0, 125)) << c.what;
        // The origin must be back at zero, or whatever is painted next would be shifted to the
        // struck row.
        EXPECT_EQ(dc_.ViewportOrigin().x, 0);
        EXPECT_EQ(dc_.ViewportOrigin().y, 0);
    }
    recording_.Clear();
    // The other fields still hold the last case, so zero damage alone must suppress both number
    // and burst.
    game.DamagePoints = 0;
    battle::DrawTargetMarker(dc_);
    EXPECT_TRUE(recording_.texts.empty());
    EXPECT_TRUE(recording_.shapes.empty());
}

// The paint of an action: a frenzy whose two blows both hurt gets two
// markers, the second blow's first; when the first blow passes through a
// bodiless monster only the second blow's marker is drawn.
TEST_F(BattleViewTest, AFrenzyPaintsAMarkerForEachBlowThatHurt) {
    for (const bool first_hurts : {true, false}) {
        SCOPED_TRACE(first_hurts);
        // Sets the battle up afresh, so the second pass does not inherit the hit points and
        // targets of the first.
        SetUp();
        MonsterDef d;
        d.agility = 0;
        d.hp = 500;
        d.body = first_hurts ? 1 : 0;
        DefineMonster(kTestType2, "テスト霊", d);
        // The same record is reused with only the body changed, so the second target can be hurt
        // in both passes.
        d.body = 1;
        DefineMonster(kTestType, "テスト鬼", d);
        game.PartySize = 2;
        StartBattle({kTestType2, kTestType, kTestType});
        Wear(1, 0, kSword, 1);
        game.CombatantAgi[1] = 60;
        game.CombatantStr[1] = 40;
        game.BattleMod[kModPosition][1] = 2;
        for (int s = 3; s <= 5; ++s) game.BattleMod[kModPosition][s] = 1;
        game.ActionRecord[battle::kActCommand][1] = battle::kCmdFrenzy;
        // The hero stands in entry 2 while CurrentTurn is 1, and it is his frenzy that the paint
        // is expected to resolve.
        game.TurnTable[1][1] = 3;
        game.TurnTable[1][2] = 1;
        game.CurrentTurn = 1;
        screen.tit = kBattleAction;
        recording_.Clear();
        battle::PaintBattleAction(dc_);
        std::vector<const platform::RecordedShape*> bursts;
        for (const auto& shape : recording_.shapes)
            if (shape.kind == platform::RecordedShape::kPolygon && shape.l == 100 && shape.t == -30 && shape.r == 355)
                bursts.push_back(&shape);
        ASSERT_EQ(bursts.size(), first_hurts ? 2u : 1u);
        EXPECT_EQ(bursts[0]->oy, 80);  // the second blow: monster row 2
        EXPECT_EQ(bursts[0]->ox, 0);
        if (first_hurts) {
            EXPECT_EQ(bursts[1]->oy, 0);  // then the first blow: monster row 1
            // The shared target and damage end on the marker painted last: the first blow, slot 3.
            // In the other pass they stay on the second blow, slot 4.
            EXPECT_EQ(game.WeaponTarget, 3);
            EXPECT_EQ(game.DamagePoints, 500 - game.CombatantHP[3]);
        } else {
            EXPECT_EQ(game.FirstBlowTarget, 0);
            EXPECT_EQ(game.CombatantHP[3], 500);
            EXPECT_EQ(game.WeaponTarget, 4);
        }
        EXPECT_GT(500 - game.CombatantHP[4], 0);
    }
}

TEST(BattleGround, KindsWithoutABattleColourUseTheScenesNearestGroundBand) {
    EXPECT_EQ(battle::BattleGroundColor(0), platform::Rgb(96, 96, 96));
    EXPECT_EQ(battle::BattleGroundColor(1), platform::Rgb(96, 72, 24));
    EXPECT_EQ(battle::BattleGroundColor(2), platform::Rgb(24, 36, 96));
    EXPECT_EQ(battle::BattleGroundColor(3), platform::Rgb(24, 96, 36));
    for (int kind : {4, 5, 100}) EXPECT_EQ(battle::BattleGroundColor(kind), GroundBandColor(kind, 10)) << kind;
}

// The battle view stands every figure on the ground of the place: the
// shadow under a member is drawn in the colour of the paragraph's ground.
TEST_F(BattleViewTest, FiguresStandOnTheGroundOfThePlace) {
    // A reference into the content table, found through the current paragraph's record, so
    // assigning to it changes the ground the next paint reads.
    std::int16_t& ground = content.ParaAttr[kAttrGround][content.gopr[game.pr]];
    const std::int16_t kept = ground;
    std::vector<platform::Color> seen;
    for (int kind : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        ground = static_cast<std::int16_t>(kind);
        recording_.Clear();
        battle::DrawBattleScreen(dc_);
        // Each position step moves the figure 30 pixels: position 2 gives 455 + 60 = 515, and a
        // shadow from 503 to 527.
        const int cx = 455 + 30 * game.BattleMod[kModPosition][1];
        const platform::RecordedShape* shadow = nullptr;
        for (const auto& r : recording_.shapes)
            if (r.kind == platform::RecordedShape::kEllipse && r.l == cx - 12 && r.t == 54 && r.r == cx + 12 &&
                r.b == 66)
                shadow = &r;
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->brush, battle::BattleGroundColor(kind));
        seen.push_back(shadow->brush);
    }
    ground = kept;
    // Compares neighbouring kinds only, enough to catch a paint that ignores the ground.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_NE(seen[i], seen[i + 1]) << i;
}

}  // namespace
}  // namespace battle_test
