// The spell step and its per-target routines: attack damage by power, level,
// rain and place; the fire's blast indoors; the contests; the holy light;
// the support spells; melting, the abilities and the charge.
#include "battle/spell_effects.h"

#include "spell_test_fixture.h"

namespace battle_test {
namespace {

using battle::ApplyBattleSpell;

constexpr double kTop = 0.99999;  // the largest fraction the generator gives

class SpellEffectsTest : public SpellTest {};

// The figures fit trunc(power x level x (0.5 + 0.7 r)), r being the one fraction drawn. Lightning
// at level 3 is 12 x 3 = 36, so r = 0 gives 18 and the largest r gives trunc(43.2) = 43.
TEST_F(SpellEffectsTest, AttackDamageSpansItsRangeByPowerAndLevel) {
    struct Case {
        int rune, level;
        double r;
        int damage;
    };
    const Case cases[] = {
        {10, 1, 0.0, 3},  {10, 1, kTop, 7},  {10, 4, 0.0, 12}, {10, 4, kTop, 28},  // storm, power 6
        {1, 2, 0.0, 8},   {1, 2, kTop, 19},  {1, 3, 0.0, 12},  {1, 3, kTop, 28},   // fire, power 8
        {2, 4, 0.0, 16},  {2, 4, kTop, 38},                                        // earth, power 8
        {13, 3, 0.0, 18}, {13, 3, kTop, 43}, {13, 4, 0.0, 24}, {13, 4, kTop, 57},  // lightning, 12
        {21, 1, 0.0, 6},  {21, 1, kTop, 14},                                       // flame, 12
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case, so that the log, the hit points and the growth counter
        // start afresh; the exact comparison of the counter below depends on it.
        SetUp();
        Party(1);
        // 200 hit points outlast the largest damage in the table, 57. A kill would add the death
        // to the log line and break the comparison.
        Monsters(1, 200);
        // The arguments are caster, rune, mode, level and target. Mode 1 is a single target and
        // mode 2 the whole side. With a party of one the first monster is in slot 2.
        Aim(1, c.rune, 1, c.level, 2);
        QueueExactly({c.r});
        ApplyBattleSpell(dc_);
        EXPECT_EQ(game.DamageTaken[2], c.damage) << c.rune << " level " << c.level << " r " << c.r;
        EXPECT_EQ(game.CombatantHP[2], 200 - c.damage) << c.rune;
        EXPECT_EQ(LogLines().back(), "テスト鬼1に" + std::to_string(c.damage) + "のダメージを与えた！") << c.rune;
        EXPECT_TRUE(DrewExactlyTheQueue()) << c.rune;
        // Damage grows the member's intelligence counter by all of it.
        EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], c.damage) << c.rune;
    }
}

// The damage is cut to a whole number before the rain is applied, and cut again after it. Level 4
// at the largest fraction shows this: trunc(32 x 1.2) = 38, then trunc(38 x 0.6) = 22, while a
// single cut at the end would give 23.
TEST_F(SpellEffectsTest, FireInRainInTheOpenIsWeakenedByTheRain) {
    struct Case {
        int weather, level;
        double r;
        int damage;
        const char* percent;
    };
    const Case cases[] = {
        {4, 1, 0.0, 2, "60"}, {4, 1, kTop, 5, "60"},  {5, 1, 0.0, 1, "40"}, {5, 1, kTop, 3, "40"},
        {6, 1, 0.0, 0, "20"}, {6, 1, kTop, 1, "20"},  {4, 4, 0.0, 9, "60"}, {4, 4, kTop, 22, "60"},
        {5, 4, 0.0, 6, "40"}, {5, 4, kTop, 15, "40"}, {6, 4, 0.0, 3, "20"}, {6, 4, kTop, 7, "20"},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(1);
        Monsters(1, 100);
        // Weather 4, 5 and 6 leave 60, 40 and 20 percent of the fire. At level 1 with r = 0 the
        // full damage of 4 becomes 2, 1 and 0.
        game.WeatherNow = static_cast<std::int16_t>(c.weather);
        Aim(1, 1, 1, c.level, 2);
        QueueRandomFractions({c.r});
        ApplyBattleSpell(dc_);
        const auto lines = LogLines();
        // The rain has no line to itself: its remark opens the damage line, after the
        // announcement.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "ユウの指先から火炎がほとばしる！");
        EXPECT_EQ(lines[1], std::string("雨により火炎の威力が") + c.percent + "％になり、テスト鬼1に" +
                                std::to_string(c.damage) + "のダメージを与えた！")
            << c.weather << " level " << c.level;
        // A blast of 0 leaves the row without a mark for the animation.
        EXPECT_EQ(game.DamageTaken[2], c.damage);
        EXPECT_EQ(game.CombatantHP[2], 100 - c.damage);
    }
}

TEST_F(SpellEffectsTest, OnlyFireWeakensAndOnlyInTheOpen) {
    Party(1);
    Monsters(1, 100);
    game.WeatherNow = 6;
    Aim(1, 13, 1, 1, 2);
    QueueRandomFractions({0.0});
    ApplyBattleSpell(dc_);
    // 12 x 1 x 0.5 = 6, the full strength of lightning at level 1.
    EXPECT_EQ(game.DamageTaken[2], 6);  // lightning in a thunderstorm
    // Fire indoors in the rain: full strength, after the blast on the caster.
    SetUp();
    Party(1);
    StartBattle({kTestType});
    game.WeatherNow = 6;
    Place(1, 1);
    Aim(1, 1, 1, 1, 2);
    // The first fraction goes to the blast on the caster, the second to the monster. Swapped, the
    // blast would be 4 and the monster's damage 4.
    QueueRandomFractions({0.0, kTop});
    ApplyBattleSpell(dc_);
    EXPECT_EQ(game.DamageTaken[1], 2);  // trunc(4 x 1 x 0.5)
    EXPECT_EQ(game.DamageTaken[2], 9);
    EXPECT_EQ(LogLines()[2], "テスト鬼1に9のダメージを与えた！");
}

TEST_F(SpellEffectsTest, BodilessAndFloatingTargetsAreUntouchedWithoutADraw) {
    struct Case {
        const char* what;
        int rune, body, floats;
        const char* line;
    };
    // The missing body is checked before the floating: a target with both gets the general refusal
    // and not the one about floating. Floating matters to earth only, so lightning goes through.
    const Case cases[] = {
        {"earth on a floater", 2, 1, 1, "テスト鬼1は浮遊しているため、効果が無かった！！"},
        {"fire on a bodiless one", 1, 0, 0, "しかし、テスト鬼1には効果が無かった！！"},
        {"earth on a bodiless floater", 2, 0, 1, "しかし、テスト鬼1には効果が無かった！！"},
        {"lightning on a floater", 13, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(1);
        StartBattle({kTestType});
        // Body and floating are read from the monster's type and not from its slot. Both are
        // written in each case, so that none inherits the values of the one before.
        content.MonsterStat[kMonBody][kTestType] = static_cast<std::int16_t>(c.body);
        content.MonsterStat[kMonFloats][kTestType] = static_cast<std::int16_t>(c.floats);
        Aim(1, c.rune, 1, 1, 2);
        QueueRandomFractions({0.5});
        ApplyBattleSpell(dc_);
        if (c.line != nullptr) {
            EXPECT_EQ(LogLines().back(), c.line) << c.what;
            // The queued fraction must still be there: a refused target may not use up a draw, or
            // the draws of later targets would shift.
            EXPECT_EQ(QueuedRandomFractions(), 1) << c.what;
            EXPECT_EQ(game.DamageTaken[2], 0) << c.what;
            EXPECT_EQ(game.CombatantHP[2], 30) << c.what;
        } else {
            EXPECT_GT(game.DamageTaken[2], 0) << c.what;
        }
    }
}

TEST_F(SpellEffectsTest, EarthOnBareGroundAndStormIndoorsDoNothingButCost) {
    struct Case {
        int rune, enclosure, ground;
    };
    // Earth is tried in the open on grounds 0 and 2, storm on ground 1 inside enclosures 1 and 3.
    // The place is judged once for the cast, so the refusal is the only line and even the
    // announcement is missing.
    for (const Case& c : {Case{2, 0, 0}, Case{2, 0, 2}, Case{10, 1, 1}, Case{10, 3, 1}}) {
        SetUp();
        Party(1);
        StartBattle({kTestType});
        Place(c.enclosure, c.ground);
        game.CombatantMP[1] = 20;
        Aim(1, c.rune, 2, 1, 2);
        ApplyBattleSpell(dc_);
        EXPECT_EQ(LogLines(), std::vector<std::string>{"しかし、この場所では効果が無かった！！"}) << c.rune;
        EXPECT_EQ(game.CombatantHP[2], 30);
        // Cost: 4 (whole side) x base cost x level 1.
        EXPECT_EQ(game.CombatantMP[1], 20 - 4 * (c.rune == 2 ? 3 : 2)) << c.rune;
    }
}

TEST_F(SpellEffectsTest, AWholeSideSpellPassesOverTheDeadInSlotOrder) {
    Party(1);
    Monsters(3, 100);
    game.CombatantHP[3] = 0;
    Aim(1, 13, 2, 1, 2);
    // Two fractions for three monsters: the dead one in slot 3 draws none, so the second fraction
    // falls to slot 4 and gives trunc(12 x 1.2) = 14.
    QueueRandomFractions({0.0, kTop});
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"激しい閃光と共に稲妻がほとばしった！", "テスト鬼1に6のダメージを与えた！",
                                        "テスト鬼3に14のダメージを与えた！"}));
    EXPECT_EQ(game.DamageTaken[2], 6);
    EXPECT_EQ(game.DamageTaken[3], 0);
    EXPECT_EQ(game.DamageTaken[4], 14);
    // SpellTarget is moved along by the walk over the side and stays on the last slot, though the
    // cast was aimed at 2.
    EXPECT_EQ(game.SpellTarget, 4);
    EXPECT_EQ(LogTags(), (std::vector<int>{1, 1, 1}));
}

TEST_F(SpellEffectsTest, AKillingSpellEndsItsLineWithTheDeathAndCountsAMonsterOnce) {
    Party(1);
    // The smallest lightning damage, 6, is already more than the 5 hit points here.
    Monsters(1, 5);
    Aim(1, 13, 1, 1, 2);
    QueueRandomFractions({0.0});
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines().back(), "テスト鬼1に6のダメージを与えた！テスト鬼1は息絶えた！");
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(game.MonsterAlive[2], 0);
    // The growth takes the full damage of 6, not the 5 hit points that were left to lose.
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 6);
}

TEST_F(SpellEffectsTest, FireIndoorsFirstBlastsTheCastersOwnSide) {
    Party(2);
    Monsters(1, 100);
    // Enclosure 2 makes a stronger blast than enclosure 1: the lowest damage is trunc(8 x 0.5) = 4
    // here against 2 there.
    Place(2, 1);
    Aim(1, 1, 1, 1, 3);
    // Drawn in the order caster, second member, target. The target's share is trunc(8 x 0.85) = 6.
    QueueRandomFractions({0.0, kTop, 0.5});
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "ユウの指先から火炎がほとばしる！",
                              "炎は閉ざされた空間で吹き荒れ、ユウは4のダメージを受けた！残り体力56",
                              "炎は閉ざされた空間で吹き荒れ、リナは9のダメージを受けた！残り体力51",
                              "テスト鬼1に6のダメージを与えた！",
                          }));
    // A line is tagged with a slot: the caster's for the announcement and the damage to the
    // target, the harmed combatant's own for a blast. Hence the single 2, on the second member's
    // line.
    EXPECT_EQ(LogTags(), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(game.DamageTaken[1], 4);
    EXPECT_EQ(game.DamageTaken[2], 9);
    EXPECT_EQ(game.DamageTaken[3], 6);
    // The blast grows nothing: only the damage to the monster counts.
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 6);
}

TEST_F(SpellEffectsTest, AMonstersFireIndoorsCanKillAFellowMonster) {
    Party(1);
    StartBattle({kTestType, kTestType});
    Place(1, 1);
    // One hit point left, so that even the smallest blast, 2, kills the fellow monster in slot 3.
    game.CombatantHP[3] = 1;
    Aim(2, 1, 1, 1, 1);
    // One fraction for each of the two monsters, the caster included, and one for the member aimed
    // at.
    QueueRandomFractions({0.0, 0.0, 0.0});
    ApplyBattleSpell(dc_);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "炎は閉ざされた空間で吹き荒れ、テスト鬼1は2のダメージを受けた！残り体力28");
    EXPECT_EQ(lines[2], "炎は閉ざされた空間で吹き荒れ、テスト鬼2は2のダメージを受けた！テスト鬼2は息絶えた！");
    EXPECT_EQ(lines[3], "ユウに4のダメージを与えた！");
    EXPECT_EQ(LogTags(), (std::vector<int>{2, 2, 3, 2}));
    // A monster killed by its own side counts as a kill just like one killed by the party.
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(game.MonsterAlive[3], 0);
    EXPECT_EQ(game.DamageTaken[1], 4);
}

// The attack is 2 x level + intelligence and the resistance a die of 12 + intelligence. The spell
// takes only if the attack is greater, so 7 against 7 fails and 11 against 10 succeeds.
TEST_F(SpellEffectsTest, ContestedSpellsWriteTheirFiguresAndResult) {
    struct Case {
        const char* what;
        int rune, level, caster_int, target_int;
        double r;
        std::vector<std::string> lines;
    };
    // The die is trunc(12 r) + 1: r = 0 gives 1, 5/12 + 0.001 gives 6, 0.5 gives 7 and 0.75 gives
    // 10. The small addition keeps the tie from falling just short of 6 through rounding.
    const Case cases[] = {
        {"a tie resists",
         16,
         1,
         5,
         1,
         5.0 / 12 + 0.001,
         {"眠りの精がテスト鬼1の意識を闇へ引きずり込もうとする！", "魔法攻撃力：7【２×レベル：1＋知性：5】",
          "魔法抵抗力：7【ダイス：6＋知性：1】", "しかし、テスト鬼1には効かなかった。"}},
        {"sleep takes",
         16,
         3,
         12,
         5,
         0.0,
         {"眠りの精がテスト鬼1の意識を闇へ引きずり込もうとする！", "魔法攻撃力：18【２×レベル：3＋知性：12】",
          "魔法抵抗力：6【ダイス：1＋知性：5】", "テスト鬼1深い眠りに落ちた！"}},
        {"silence takes",
         15,
         1,
         9,
         0,
         0.75,
         {"静寂を好む精霊達が魔物の魔法を封じ込めようとする！", "魔法攻撃力：11【２×レベル：1＋知性：9】",
          "魔法抵抗力：10【ダイス：10＋知性：0】", "テスト鬼1魔力を封じられ、魔法を唱えることができなくなった！"}},
        {"death takes",
         3,
         2,
         10,
         3,
         0.5,
         {"目に見えぬ死の恐怖が襲い掛かる！", "魔法攻撃力：14【２×レベル：2＋知性：10】",
          "魔法抵抗力：10【ダイス：7＋知性：3】", "テスト鬼1は悶え苦しみ、息絶えた！"}},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(1);
        StartBattle({kTestType});
        screen.DebugMode = 0;  // the figures are not formula lines: they show all the same
        game.CombatantInt[1] = static_cast<std::int16_t>(c.caster_int);
        game.CombatantInt[2] = static_cast<std::int16_t>(c.target_int);
        // The base value 7 differs from each target_int in the table, so the growth check below
        // shows which of the two the caster learns from.
        game.CombatantBaseInt[2] = 7;
        // A silence of 4 is already there, so that assigning 3 can be told from adding it, which
        // would make 7.
        game.CombatantCond[kCondSilence][2] = 4;
        Aim(1, c.rune, 1, c.level, 2);
        QueueRandomFractions({c.r});
        ApplyBattleSpell(dc_);
        EXPECT_EQ(LogLines(), c.lines) << c.what;
        EXPECT_EQ(LogTags(), (std::vector<int>{1, 1, 1, 1})) << c.what;
        // The failure line opens with しかし and the success lines lack it, so the expected text
        // itself tells which result to check.
        const bool took = c.lines.back().find("しかし") == std::string::npos;
        EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], took ? 7 : 0) << c.what;
        if (c.rune == 15) {
            EXPECT_EQ(game.CombatantCond[kCondSilence][2], 3) << c.what;  // assigned, not added
        }
        if (c.rune == 16 && took) {
            EXPECT_EQ(game.CombatantCond[kCondSleep][2], 4) << c.what;
        }
        if (c.rune == 3) {
            EXPECT_EQ(game.CombatantHP[2], 0);
            // The mark is a fixed 10, although the monster lost its full 30 hit points.
            EXPECT_EQ(game.DamageTaken[2], 10);
            EXPECT_EQ(game.KillCount, 1);
            EXPECT_EQ(game.MonsterAlive[2], 0);
        } else {
            EXPECT_EQ(game.DamageTaken[2], 0) << c.what;
        }
    }
}

TEST_F(SpellEffectsTest, AMonstersDeathSpellOnTheWholePartyCountsNoKillAndGrowsNobody) {
    Party(3);
    StartBattle({kTestType});
    game.CombatantHP[2] = 0;
    // 2 x 1 + 40 = 42 is beyond what a die of at most 12 and a member's intelligence reach here,
    // so the fractions do not decide the result.
    game.CombatantInt[4] = 40;  // always takes
    Aim(4, 3, 2, 1, 1);
    QueueRandomFractions({0.0, 0.0});
    ApplyBattleSpell(dc_);
    const auto lines = LogLines();
    // 1 + 2 x 3 = 7: a contest writes attack, resistance and result. The results are therefore at
    // indices 3 and 6.
    ASSERT_EQ(lines.size(), 7u);  // the announcement and two contests: the fallen member has none
    EXPECT_EQ(lines[3], "ユウは悶え苦しみ、息絶えた！");
    EXPECT_EQ(lines[6], "ゴロウは悶え苦しみ、息絶えた！");
    EXPECT_EQ(game.CombatantHP[1], 0);
    EXPECT_EQ(game.CombatantHP[3], 0);
    // KillCount is for monsters; dead members leave it alone.
    EXPECT_EQ(game.KillCount, 0);
    EXPECT_EQ(game.DamageTaken[1], 10);
    EXPECT_EQ(game.DamageTaken[2], 0);
    // The loop includes slot 4, the caster's own, as a monster must not gain growth either.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][s], 0) << s;
}

TEST_F(SpellEffectsTest, TheHolyLightHarmsOnlyTheBodiless) {
    Party(1);
    StartBattle({kTestType, kTestType2, kTestType2});
    content.MonsterStat[kMonBody][kTestType2] = 0;
    Aim(1, 8, 2, 1, 2);
    // Two fractions for three targets: the monster with a body is refused before a draw, and the
    // two without take 4 and 9, from trunc(8 x 0.5) and trunc(8 x 1.2).
    QueueRandomFractions({0.0, kTop});
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"聖なる息吹が、彷徨う魂を優しく包み浄化させる！",
                                        "しかし、テスト鬼1には効果が無かった！！", "テスト霊2に4のダメージを与えた！",
                                        "テスト霊3に9のダメージを与えた！"}));
    EXPECT_EQ(game.DamageTaken[2], 0);
    EXPECT_EQ(game.DamageTaken[3], 4);
    EXPECT_EQ(game.DamageTaken[4], 9);
    // 4 + 9 = 13: growth adds up over the targets of one cast.
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 13);
    EXPECT_EQ(game.WorkArg, 8);
    // A monster's holy light on the party: every member has a body.
    SetUp();
    Party(2);
    StartBattle({kTestType});
    // Even level 4 does nothing to the members. No fraction is queued, as none of them gets as far
    // as the damage.
    Aim(3, 8, 2, 4, 1);
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"聖なる息吹が、彷徨う魂を優しく包み浄化させる！",
                                        "しかし、ユウには効果が無かった！！", "しかし、リナには効果が無かった！！"}));
}

TEST_F(SpellEffectsTest, AWholePartyHealRaisesAFallenMemberAndSaysTheFullAmount) {
    Party(4);
    StartBattle({kTestType});
    game.CombatantHP[2] = 0;
    game.CombatantHP[3] = 55;
    game.CombatantMP[1] = 30;
    // The heal is 6 x level, here 12. The maximum is 60, so the member at 55 gains 5 and the
    // unhurt ones nothing, yet the log names 12 for each.
    Aim(1, 4, 2, 2, 2);
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ユウの体力が12回復した。", "リナの体力が12回復した。",
                                                    "ゴロウの体力が12回復した。", "ミオの体力が12回復した。"}));
    EXPECT_EQ(game.CombatantHP[1], 60);
    EXPECT_EQ(game.CombatantHP[2], 12);
    EXPECT_EQ(game.CombatantHP[3], 60);
    // 4 x 12 = 48: growth follows the amount named, not the hit points really gained.
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 48);
    // 4 for the whole side x base cost 2 x level 2 = 16.
    EXPECT_EQ(game.CombatantMP[1], 30 - 16);
}

// On the monsters' side 0 hit points shuts a target out of the heal, whereas a member at 0 is
// raised. MonsterAlive cannot decide it, because one that fled still has its mark. A raised
// monster would also leave KillCount too high.
TEST_F(SpellEffectsTest, AMonstersWholeSideHealNeverRaisesTheKilledOrTheFled) {
    Party(1);
    Monsters(3, 30);
    game.CombatantHP[2] = 10;
    game.CombatantHP[3] = 0;  // killed
    game.KillCount = 2;
    game.MonsterAlive[3] = 0;
    game.CombatantHP[4] = 0;  // fled: still marked alive
    Aim(2, 4, 2, 1, 1);
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"テスト鬼1の体力が6回復した。"});
    EXPECT_EQ(game.CombatantHP[2], 16);
    EXPECT_EQ(game.CombatantHP[3], 0);
    EXPECT_EQ(game.CombatantHP[4], 0);
    EXPECT_EQ(game.KillCount, 2);
    EXPECT_EQ(game.MonsterAlive[3], 0);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][2], 0);
}

TEST_F(SpellEffectsTest, SupportSpellsRaiseCureAndWake) {
    struct Case {
        int rune, mode, level;
        const char* line;
        // Field 0 means that the spell changes no modifier, and the check on BattleMod is then
        // left out.
        int field, raised;
    };
    const Case cases[] = {
        {5, 1, 3, "リナの防御力が9上昇した。", kModDefence, 9},
        {6, 1, 1, "リナの腕力が3上昇した。", kModStrength, 3},
        {7, 1, 2, "リナの敏捷が6上昇した。", kModAgility, 6},
        {11, 1, 1, "リナは正常状態に回復した。", 0, 0},
        {12, 1, 1, "リナ眠りから覚めた。", 0, 0},
        {5, 3, 1, nullptr, kModDefence, 0},  // no such mode: nothing, free
    };
    for (const Case& c : cases) {
        SetUp();
        Party(2);
        StartBattle({kTestType});
        game.CombatantMP[1] = 10;
        // The four conditions all start at 2, so a spell that clears too many shows as clearly as
        // one that clears too few.
        for (int k = 1; k <= 4; ++k) game.CombatantCond[k][2] = 2;
        // The target on the other side is slot 3, the monster; the last argument, 2, names the
        // member a support spell works on.
        Aim(1, c.rune, c.mode, c.level, 3, 2);
        ApplyBattleSpell(dc_);
        if (c.line == nullptr) {
            EXPECT_TRUE(LogLines().empty());
            EXPECT_EQ(game.CombatantMP[1], 10);
            continue;
        }
        EXPECT_EQ(LogLines(), std::vector<std::string>{c.line}) << c.rune;
        if (c.field != 0) {
            EXPECT_EQ(game.BattleMod[c.field][2], c.raised) << c.rune;
        }
        // The raise is 3 x level, and growth is the same amount: 9 for defence at level 3. Curing
        // and waking raise nothing and so give no growth.
        EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], c.raised) << c.rune;
        // The cure lifts silence, stone and poison but leaves sleep, and the waking spell lifts
        // sleep alone.
        const bool cure = c.rune == 11, wake = c.rune == 12;
        EXPECT_EQ(game.CombatantCond[kCondSilence][2], cure ? 0 : 2) << c.rune;
        EXPECT_EQ(game.CombatantCond[kCondStone][2], cure ? 0 : 2) << c.rune;
        EXPECT_EQ(game.CombatantCond[kCondPoison][2], cure ? 0 : 2) << c.rune;
        EXPECT_EQ(game.CombatantCond[kCondSleep][2], wake ? 0 : 2) << c.rune;
    }
}

TEST_F(SpellEffectsTest, FlashBlindsOnlyThoseWithEyes) {
    Party(1);
    StartBattle({kTestType, kTestType2, kTestType});
    content.MonsterStat[kMonEyes][kTestType] = 1;
    content.MonsterStat[kMonEyes][kTestType2] = 0;
    Aim(1, 9, 2, 2, 2);
    ApplyBattleSpell(dc_);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "テスト鬼1は目が見えなくなり、腕力と敏捷が6減少した。");
    EXPECT_EQ(lines[2], "しかし、テスト霊2には効果が無かった！！");
    // The loss is 3 x level = 6 for both strength and agility. Slot 4 is checked to show that the
    // walk goes on after the eyeless monster in slot 3.
    EXPECT_EQ(game.BattleMod[kModStrength][4], -6);
    EXPECT_EQ(game.BattleMod[kModAgility][4], -6);
    EXPECT_EQ(game.BattleMod[kModAgility][3], 0);
    // Two monsters were blinded, 6 for each. The second ability lowered does not count again.
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 12);
}

TEST_F(SpellEffectsTest, MeltingDestroysOnlyAMetalWeapon) {
    struct Case {
        const char* what;
        int weapon, metal;
        const char* line;
    };
    const Case cases[] = {
        {"metal", kSword, 1, "テスト鬼1の手にする試しの剣はどろどろに溶解し始め、跡形もなく崩れ去った！"},
        {"wood", kSpear, 0, "テスト鬼1の手にする試しの槍には効果が無かったようだ！"},
        {"bare hands", 0, 0, "しかし灼熱の熱気は、獲物を捕らえることが出来ず彷徨い遂には消え去った・・"},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(1);
        StartBattle({kTestType});
        if (c.weapon != 0) {
            content.ItemStat[kItemMetal][c.weapon] = static_cast<std::int16_t>(c.metal);
            // Row 0 of the monster's inventory holds the weapon as worn. With bare hands the row
            // stays empty, which gives the third message.
            Wear(2, 0, c.weapon, kEquipWeapon);
        }
        Aim(1, 14, 1, 1, 2);
        ApplyBattleSpell(dc_);
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0], "鋼鉄をも溶かす灼熱の熱気が、食らうべき獲物を求めテスト鬼1目掛けてほとばしる！");
        EXPECT_EQ(lines[1], c.line) << c.what;
        // Only the metal weapon leaves its row. For bare hands c.weapon is 0, so the same
        // comparison holds.
        EXPECT_EQ(game.Inventory[kInvItem][0][2], c.metal == 1 ? 0 : c.weapon) << c.what;
        // The sword's metal mark is put back by hand, so that it cannot carry over into a later
        // case or test.
        content.ItemStat[kItemMetal][kSword] = 0;
    }
}

TEST_F(SpellEffectsTest, TheftTakesTheLooseItemOfTheLastLuckyTry) {
    Party(1);
    StartBattle({kTestType});
    Wear(1, 0, kSword, kEquipWeapon);
    game.Inventory[kInvItem][4][1] = 9;
    game.Inventory[kInvCount][4][1] = 2;
    game.Inventory[kInvItem][11][1] = 18;
    game.Inventory[kInvCount][11][1] = 12;
    // Level 3 gives three tries. Each picks one of 18 rows as trunc(18 r), so 4.5 / 18 means row
    // 4.
    Aim(2, 18, 1, 3, 1);
    // Rows 4 (loose), 0 (worn) and 11 (loose).
    QueueRandomFractions({4.5 / 18, 0.5 / 18, 11.5 / 18});
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"テスト鬼1はユウの持ち物を舐めるように見ている。",
                                                    "ユウは木の矢を奪われた！"}));
    // The second try hit the worn sword and failed, and the third replaced the first one's row 4.
    // Only row 11 changes hands, with its whole count of 12.
    EXPECT_EQ(game.Inventory[kInvItem][11][2], 18);
    EXPECT_EQ(game.Inventory[kInvCount][11][2], 12);
    EXPECT_EQ(game.Inventory[kInvItem][11][1], 0);
    EXPECT_EQ(game.Inventory[kInvCount][11][1], 0);  // an emptied row keeps nothing
    EXPECT_EQ(game.Inventory[kInvItem][4][1], 9);
    EXPECT_EQ(game.Inventory[kInvItem][0][1], kSword);
    // A theft of level 0 tries nothing.
    ClearLog();
    Aim(2, 18, 1, 0, 1);
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines().back(), "しかし、何も起こらなかった。");
}

TEST_F(SpellEffectsTest, AMonsterFleesWhenFasterThanThePartysAverage) {
    // The average is (6 + 7 + 9) / 3, which comes to 7. Agility 7 is therefore a failure and 8 an
    // escape. Without the fallen member it would be 13 / 2, and 7 would be enough to flee.
    for (int agility : {7, 8}) {
        SetUp();
        Party(3);
        StartBattle({kTestType});
        game.CombatantAgi[1] = 6;
        game.CombatantAgi[2] = 7;
        game.CombatantAgi[3] = 9;
        game.CombatantHP[3] = 0;  // a fallen member counts too
        game.CombatantAgi[4] = static_cast<std::int16_t>(agility);
        // The comparison of agilities is a formula line, written here with DebugMode on, under tag
        // 10 and not under a slot.
        screen.DebugMode = 1;
        Aim(4, 19, 1, 1, 1);
        ApplyBattleSpell(dc_);
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], "敵の敏捷：" + std::to_string(agility) + "修正0＜＞味方敏捷平均：7");
        EXPECT_EQ(LogTags()[1], 10);
        const bool fled = agility == 8;
        EXPECT_EQ(lines[2], fled ? "テスト鬼1は、その場から逃げ去った！" : "しかし、逃走は失敗した。");
        EXPECT_EQ(game.CombatantHP[4], fled ? 0 : 30);
        // A monster that fled is counted in KillCount like a killed one; only MonsterAlive tells
        // the two apart.
        EXPECT_EQ(game.KillCount, fled ? 1 : 0);
        EXPECT_EQ(game.MonsterAlive[4], 1);  // fled, not killed: no reward
    }
}

TEST_F(SpellEffectsTest, PoisonSpitOnOneAndOnAll) {
    Party(2);
    StartBattle({kTestType});
    game.MemberSheet[kSheetPoisonResist][1] = 2;
    Aim(3, 17, 1, 2, 1);
    // Each contest takes two fractions. Here both sides reach 3.5, and the poison needs more than
    // a tie.
    QueueRandomFractions({0.3, 0.3});  // 2 + 1.5 against 2 + 1.5: a tie resists
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"テスト鬼1は毒液（レベル2）を吹きかけた！", "渦巻く毒霧が襲う！",
                                                    "ユウには効果が無かった"}));
    EXPECT_EQ(game.CombatantCond[kCondPoison][1], 0);
    ClearLog();
    Aim(3, 17, 2, 3, 1);
    // The target's fraction comes first, then the spitter's: 2 + 5 x 0.9 = 6.5 holds against 3 +
    // 0, while the second member's zero draw does not.
    QueueRandomFractions({0.9, 0.0, 0.0, 0.0});  // Yu resists, Rina does not
    ApplyBattleSpell(dc_);
    EXPECT_EQ(LogLines().back(), "リナは毒に犯された！");
    // The spit, the mist and one victim: against the whole party a member who resists gets no
    // line, unlike the single target above.
    EXPECT_EQ(LogLines().size(), 3u);
    EXPECT_EQ(game.CombatantCond[kCondPoison][2], 1);
    EXPECT_EQ(game.CombatantCond[kCondPoisonGroup][2], 3);
}

TEST_F(SpellEffectsTest, TheChargeIsTheCastsCostWhateverTheEffect) {
    struct Case {
        int rune, mode, level, cost;
    };
    // Cost is 4 for the whole side or 1 for a single target, x base cost x level: fire 4 x 2 x 2 =
    // 16, death 1 x 8 x 2 = 16. Runes 17 and 20 are free, and so is mode 0. The mode 0 case must
    // stay last, because the check after the loop reads its log.
    const Case cases[] = {{1, 2, 2, 16}, {4, 2, 3, 24}, {3, 1, 2, 16}, {17, 1, 3, 0}, {20, 1, 1, 0}, {5, 0, 2, 0}};
    for (const Case& c : cases) {
        SetUp();
        Party(1);
        StartBattle({kTestType});
        game.CombatantMP[1] = 50;
        Aim(1, c.rune, c.mode, c.level, 2);
        // CastCost works from what Aim set up, so it can be asked before the cast.
        EXPECT_EQ(battle::CastCost(), c.cost) << c.rune;
        // Four fractions are more than these cases need; what is left over does not matter here.
        QueueRandomFractions({0.5, 0.5, 0.5, 0.5});
        ApplyBattleSpell(dc_);
        EXPECT_EQ(game.CombatantMP[1], 50 - c.cost) << c.rune;
    }
    // A support spell without a target mode says nothing.
    EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace battle_test
