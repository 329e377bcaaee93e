// The route player's real policy decides from what the battle screen shows:
// the log's lines, the foes' boxes (their figures, armour and the marks of
// past blows), the spell books; never from a monster's record.
#include <gtest/gtest.h>

#include "battle/blows.h"
#include "common/state.h"
#include "content/content.h"
#include "platform/window.h"
#include "story/world_scene.h"
#include "tests/battle/battle_fixture.h"
#include "tools/routes/route_play.h"

namespace battle_test {
namespace {

class PolicyTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadRuneTables(kRuneTargetData, kRuneData);  // the spells' costs
        route::ForgetWhatWasSeen();
    }
    void TearDown() override {
        route::ForgetWhatWasSeen();
        BattleTest::TearDown();
    }

    // Yu with the test sword against a foe of kTestType (10 hit points,
    // without a body in its record) and one of kTestType2 (20 hit points).
    void YuAgainstTwo() {
        MonsterDef spirit;
        spirit.hp = 10;
        spirit.body = 0;
        DefineMonster(kTestType, "テスト鬼", spirit);
        MonsterDef beast;
        beast.hp = 20;
        DefineMonster(kTestType2, "テスト獣", beast);
        game.PartySize = 1;
        Member(1, "ユウ", 40, 9, 6);
        Wear(1, 0, kSword, 1);
        StartBattle({kTestType, kTestType2});
    }

    // Yu's blow at the first foe, as the action screen resolves it.
    void BlowAtTheFirstFoe() {
        game.TurnTable[1][1] = 1;
        game.CurrentTurn = 1;
        game.WeaponTarget = 2;
        game.CheckValue = 1;
        game.MethodDamageFactor = 1.0f;
        game.MethodHitFactor = 12.0f;
        game.HitLocChoice[1] = 1;
        ResolveMeleeAttack(dc_);
    }
    static void ResolveMeleeAttack(platform::Surface& dc) { battle::ResolveMeleeAttack(dc); }
};

TEST_F(PolicyTest, ABodilessFoeIsKnownByWhatTheLogShowedNotByItsRecord) {
    YuAgainstTwo();
    // Nothing on the screen says yet that blows pass through the first foe:
    // it is the weakest, and the odds are even.
    EXPECT_EQ(route::WeakestFoe(), 1);
    EXPECT_FALSE(route::OddsAreBad());

    BlowAtTheFirstFoe();
    const route::Order o = route::DecideOrder(1, true);
    EXPECT_EQ(o.command, battle::kCmdNormalBlow);
    EXPECT_EQ(o.target, 2) << "the blows go to the foe they can hurt";
    EXPECT_TRUE(route::OddsAreBad()) << "a foe the party's weapon passes through";

    // Another weapon has not been seen to pass through it.
    Wear(1, 1, kSpiritBlade, 1);
    EXPECT_FALSE(route::OddsAreBad());
    EXPECT_EQ(route::WeakestFoe(), 1);
}

TEST_F(PolicyTest, AFoeWhoseBoxNamesAGhostIsLeftAlone) {
    YuAgainstTwo();
    content.MonsterText[kTestType * 10 + 1] = U("さまよう亡霊");
    EXPECT_TRUE(route::OddsAreBad());
    EXPECT_EQ(route::WeakestFoe(), 2);
}

TEST_F(PolicyTest, TheBlowGoesWhereTheArmourFigureIsWeakestNotWhereTheHiddenFactorIsLargest) {
    MonsterDef d;
    d.mod[1] = 10;
    d.mod[4] = 20;  // the largest damage factor, which no screen shows
    DefineMonster(kTestType, "テスト鬼", d);
    game.PartySize = 1;
    Member(1, "ユウ");
    Wear(1, 0, kSword, 1);
    StartBattle({kTestType});
    Wear(2, 0, kHelmet, 2);  // the foe's helmet covers location 1
    EXPECT_EQ(route::OpenLocation(1), 2);
    // A vital spot struck there before (the red mark of its box) wins among equals.
    game.HitEffectSeen[battle::kEffectVitalSpot][3][kTestType] = 1;
    EXPECT_EQ(route::OpenLocation(1), 3);
    EXPECT_EQ(route::DecideOrder(1, true).location, 3);
}

TEST_F(PolicyTest, SpellsAreCastWhereTheyHelp) {
    game.PartySize = 2;
    Member(1, "ユウ");
    Member(2, "シモン", 20, 5, 6);
    Wear(1, 0, kSword, 1);
    game.CombatantMP[2] = game.CombatantMaxMP[2] = 30;
    game.CombatantInt[2] = 15;
    const struct { int mode, rune; } book[] = {{1, battle::kRuneFire}, {1, battle::kRuneLife}, {1, battle::kRuneCure}};
    for (int e = 0; e < 3; ++e) {
        game.SpellBook[kSpellMode][e][2] = static_cast<std::int16_t>(book[e].mode);
        game.SpellBook[kSpellRune][e][2] = static_cast<std::int16_t>(book[e].rune);
        game.SpellBook[kSpellLevel][e][2] = 1;
    }
    StartBattle({kTestType, kTestType});
    route::RememberSky(true);  // the page showed the sky

    // An easy random fight: the blow, the magic kept.
    EXPECT_EQ(route::DecideOrder(2, false).command, battle::kCmdNormalBlow);
    // A fixed battle: fire at the weakest foe.
    game.CombatantHP[4] = 5;
    route::Order o = route::DecideOrder(2, true);
    EXPECT_EQ(o.command, battle::kCmdSpell);
    EXPECT_EQ(o.row, 0);
    EXPECT_EQ(o.target, 2);
    // A poisoned member is cured first.
    game.CombatantCond[kCondPoison][1] = 1;
    o = route::DecideOrder(2, true);
    EXPECT_EQ(o.row, 2);
    EXPECT_EQ(o.member, 1);
    // Life for a member below half his hit points comes before everything.
    game.CombatantHP[1] = 15;
    o = route::DecideOrder(2, false);
    EXPECT_EQ(o.command, battle::kCmdSpell);
    EXPECT_EQ(o.row, 1);
    EXPECT_EQ(o.member, 1);
    // Without the magic for it, the blow.
    game.CombatantMP[2] = 0;
    EXPECT_EQ(route::DecideOrder(2, false).command, battle::kCmdNormalBlow);
    // The order reaches the action record as the menu would write it.
    game.CombatantMP[2] = 30;
    o = route::DecideOrder(2, false);
    route::EnterOrder(2, o);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][2], battle::kCmdSpell);
    EXPECT_EQ(game.ActionRecord[battle::kActRow][2], 1);
    EXPECT_EQ(game.ActionRecord[battle::kActSpellTarget][2], 1);
}

// Fire in an enclosed place blasts the caster's own side first. Whether a
// place is enclosed the player sees in the picture above the page: a sky
// (blue by day, the moon by night) or none. The policy reads the picture the
// game paints for the record's place and casts fire only under a sky.
TEST_F(PolicyTest, FireIsCastOnlyUnderASkyThePictureShows) {
    game.PartySize = 2;
    Member(1, "ユウ");
    Member(2, "シモン", 20, 5, 6);
    game.CombatantMP[2] = game.CombatantMaxMP[2] = 30;
    game.CombatantInt[2] = 15;
    game.SpellBook[kSpellMode][0][2] = 1;
    game.SpellBook[kSpellRune][0][2] = battle::kRuneFire;
    game.SpellBook[kSpellLevel][0][2] = 1;
    StartBattle({kTestType, kTestType});
    const int rec = content.gopr[game.pr];
    const std::int16_t enclosure = content.ParaAttr[kAttrEnclosure][rec];
    const struct {
        int enclosure, hour, day;
        bool sky;
        const char* what;
    } cases[] = {
        {0, 12, 10, true, "the open air at noon"},
        {0, 6, 10, true, "the open air in the morning"},
        {0, 0, 15, true, "the open air at midnight: the full moon in a black sky"},
        {0, 0, 1, false, "the open air at a moonless midnight: no sky to be seen"},
        {1, 12, 10, false, "a roofed place at noon"},
        {2, 12, 10, false, "a cave at noon"},
        {3, 0, 15, false, "a mine at midnight"},
    };
    for (const auto& c : cases) {
        content.ParaAttr[kAttrEnclosure][rec] = static_cast<std::int16_t>(c.enclosure);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.GameClock[kClockMinute] = 0;
        game.GameClock[kClockDay] = static_cast<std::int16_t>(c.day);
        game.WeatherNow = 1;
        platform::Surface frame{platform::kWindowWidth, platform::kWindowHeight};
        DrawSceneBackdrop(frame);
        route::NoteTheSky(frame);
        EXPECT_EQ(route::SkyWasShown(), c.sky) << c.what;
        const route::Order o = route::DecideOrder(2, true);
        EXPECT_EQ(o.command, c.sky ? battle::kCmdSpell : battle::kCmdNormalBlow) << c.what;
    }
    content.ParaAttr[kAttrEnclosure][rec] = enclosure;
    // What was seen is forgotten with the rest.
    route::RememberSky(true);
    route::ForgetWhatWasSeen();
    EXPECT_FALSE(route::SkyWasShown());
}

// A wait for tomorrow's evening counts the clock's minutes by the game's own
// calendar: across the end of a month of 30 days an hour is sixty minutes, not
// a day and sixty (a wait that counted 31 days a month ended at midnight and
// sent the party to the box office at one in the morning).
TEST(RouteClock, MinutesCountOnAcrossTheEndOfAMonth) {
    struct Case {
        int month, day, nextMonth, nextDay;
    };
    for (const Case c : {Case{11, 30, 12, 1}, Case{10, 31, 11, 1}, Case{11, 15, 11, 16}}) {
        ClockValue before{"before"}, after{"after"};
        before[kClockMonth] = static_cast<std::int16_t>(c.month);
        before[kClockDay] = static_cast<std::int16_t>(c.day);
        after[kClockMonth] = static_cast<std::int16_t>(c.nextMonth);
        after[kClockDay] = static_cast<std::int16_t>(c.nextDay);
        EXPECT_EQ(route::ClockMinutes(after, 0, 10) - route::ClockMinutes(before, 23, 10), 60)
            << c.month << "/" << c.day;
    }
}

}  // namespace
}  // namespace battle_test
