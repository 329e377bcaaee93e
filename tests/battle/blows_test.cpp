// The melee blow and the missile: the worked examples line by line, and the
// cases around them.
#include "battle/blows.h"

#include <algorithm>

#include "battle_fixture.h"

namespace battle_test {
namespace {

using battle::ResolveMeleeAttack;

class MeleeTest : public BattleTest {
protected:
    // The worked example: a swordsman (strength 9, agility 6, skill bonuses 1
    // and 2, luck 10) strikes with a normal blow at distance 1 a monster of
    // size 6 and agility 5 at location 1 (damage modifier 14, shock 1).
    void SetUpExample() {
        MonsterDef d;
        d.hp = 40;
        d.mod[1] = 14;
        d.shock[1] = 1;
        DefineMonster(kTestType, "テスト鬼", d);
        game.PartySize = 1;
        Member(1, "ユウ", 40, 9, 6);
        Wear(1, 0, kSword, 1);
        game.MemberSheet[kSheetLuck][1] = 10;
        StartBattle({kTestType});
        game.BattleMod[kModPosition][1] = 2;
        game.BattleMod[kModPosition][2] = 1;
        game.TurnTable[1][1] = 1;
        game.CurrentTurn = 1;
        game.WeaponTarget = 2;
        game.CheckValue = 1;
        game.SkillBonusGeneral = 1;
        game.SkillBonusClass = 2;
        game.MethodDamageFactor = 1.0f;
        game.MethodHitFactor = 12.0f;
        game.HitLocChoice[1] = 1;
        screen.DebugMode = 1;
        ClearLog();
    }
    static void ClearLog() {
        for (int i = 0; i <= 18; ++i) screen.LogTag[i] = 0;
    }
};

TEST_F(MeleeTest, WorkedExampleHitsForSeventeenWithItsFormulaLinesAndEffects) {
    SetUpExample();
    QueueExactly({0.3, 0.5, 0.5, 0.25, 0.5});
    ResolveMeleeAttack(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(game.MemberSheet[kSheetWeaponSkill][1], 1);
    EXPECT_EQ(game.MemberSheet[kSheetFirstProficiency + 1][1], 0);
    EXPECT_FLOAT_EQ(game.WorkFloat, 0.9f);
    EXPECT_EQ(game.AttackDie, 7);
    EXPECT_EQ(game.DefenceDie, 4);
    EXPECT_EQ(game.AttackPoints, 26);
    EXPECT_EQ(game.DefencePoints, 9);
    EXPECT_EQ(game.DamagePoints, 17);
    EXPECT_EQ(game.CombatantHP[2], 40 - 17);
    const std::vector<std::string> expected = {
        "　攻撃ポイント：26　【（目標の大きさ6＋敏捷6＋武器習熟（1＋2）＋ダイス7）×距離100％×攻撃法120％×疲労100％】",
        "　防御ポイント：9　【（敏捷5＋ダイス4）×防御姿勢100％】",
        "　ダメージポイント：17　【（攻撃力9＋使用武器5－敵の防具0－防御力0）×距離100％×箇所修正140％×体力100％×90％】",
        "テスト鬼1の頭にヒットして17のダメージ。",
        "急所を貫かれたテスト鬼1は悶え苦しんでいる！！",
        "テスト鬼1は激しい衝撃に呆然としている！！",
    };
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(LogTags(), (std::vector<int>{10, 10, 10, 1, 1, 1}));
    EXPECT_EQ(game.CombatantCond[kCondSilence][2], 3);
    EXPECT_EQ(game.HitEffectSeen[battle::kEffectVitalSpot][1][kTestType], 1);
    EXPECT_EQ(game.HitEffectSeen[battle::kEffectDazed][1][kTestType], 1);
    EXPECT_EQ(game.HitEffectSeen[battle::kEffectWeaponDropped][1][kTestType], 0);
    EXPECT_EQ(game.Inventory[kInvDurability][0][1], 79);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthStrength][1], 17);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthAgility][1], 2);  // equal base agility... 5 < 6: +2
}

TEST_F(MeleeTest, OutOfDebugModeOnlyTheStoryLinesReachTheLog) {
    SetUpExample();
    screen.DebugMode = 0;
    QueueRandomFractions({0.3, 0.5, 0.5, 0.25, 0.5});
    ResolveMeleeAttack(dc_);
    EXPECT_EQ(LogTags(), (std::vector<int>{1, 1, 1}));
}

TEST_F(MeleeTest, CriticalDoublesTheDamageAfterTheFormulaLine) {
    SetUpExample();
    game.MemberSheet[kSheetLuck][1] = 255;
    QueueRandomFractions({0.7, 0.5, 0.5, 0.25, 0.99});
    ResolveMeleeAttack(dc_);
    EXPECT_EQ(game.DamagePoints, 34);
    EXPECT_EQ(game.MemberSheet[kSheetFirstProficiency + 1][1], 1);  // R above 0.5: the sword
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NE(lines[2].find("ダメージポイント：17"), std::string::npos);
    EXPECT_EQ(lines[3], "テスト鬼1に致命的な一撃を与えた！！");
    EXPECT_EQ(lines[4], "テスト鬼1の頭にヒットして34のダメージ。");
    EXPECT_EQ(game.MemberSheet[kSheetGrowthStrength][1], 34);

    // The chance is 255 x R below the luck: at luck 10, R 0.0391 gives
    // 9.97 (critical), R 0.0393 gives 10.02 (not).
    for (const auto& [r, critical] : {std::pair{0.0391, true}, std::pair{0.0393, false}}) {
        SCOPED_TRACE(r);
        SetUp();
        SetUpExample();
        QueueExactly({0.3, 0.5, 0.5, 0.25, r});
        ResolveMeleeAttack(dc_);
        EXPECT_TRUE(DrewExactlyTheQueue());
        EXPECT_EQ(game.DamagePoints, critical ? 34 : 17);
    }
}

// A member's agility growth: 2 for a slower or equal target, 3 for each
// point the target's base agility stands above the member's.
TEST_F(MeleeTest, AgilityGrowthFollowsTheTargetsLeadInAgility) {
    for (const auto& [target_agility, growth] : {std::pair{6, 2}, std::pair{7, 3}, std::pair{9, 9}}) {
        SCOPED_TRACE(target_agility);
        SetUp();
        SetUpExample();
        game.CombatantBaseAgi[2] = static_cast<std::int16_t>(target_agility);
        game.CombatantAgi[2] = 0;  // the blow still hits
        QueueExactly({0.3, 0.5, 0.5, 0.25, 0.5});
        ResolveMeleeAttack(dc_);
        EXPECT_TRUE(DrewExactlyTheQueue());
        ASSERT_GT(game.DamagePoints, 0);
        EXPECT_EQ(game.MemberSheet[kSheetGrowthAgility][1], growth);
    }
}

// The attacker's agility modifier counts in the attack points.
TEST_F(MeleeTest, TheAttackersAgilityModifierCounts) {
    SetUpExample();
    game.BattleMod[kModAgility][1] = 3;
    QueueExactly({0.3, 0.5, 0.5, 0.25, 0.5});
    ResolveMeleeAttack(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(game.AttackPoints, 30);  // (6 + 9 + 3 + 7) x 120 %, against 26 without it
    EXPECT_EQ(LogLines()[0].rfind("　攻撃ポイント：30　【（目標の大きさ6＋敏捷9＋", 0), 0u) << LogLines()[0];
}

TEST_F(MeleeTest, MissLeavesDamageAtZeroAndWearsNothing) {
    SetUpExample();
    game.CombatantAgi[2] = 20;
    QueueRandomFractions({0.3, 0.5, 0.0, 0.99});  // dice 1 and 12
    ResolveMeleeAttack(dc_);
    EXPECT_EQ(game.DamagePoints, 0);
    EXPECT_EQ(LogLines().back(), "テスト鬼1への攻撃は空を切った。");
    EXPECT_EQ(game.Inventory[kInvDurability][0][1], 80);
    EXPECT_EQ(game.CombatantHP[2], 40);
}

TEST_F(MeleeTest, BodilessTargetLetsAPlainWeaponPassThroughAndASpiritBladeStrike) {
    SetUpExample();
    content.MonsterStat[kMonBody][kTestType] = 0;
    QueueExactly({0.3});
    ResolveMeleeAttack(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(
        LogLines(),
        (std::vector<std::string>{
            "ユウは、テスト鬼1を攻撃した。しかし、攻撃はテスト鬼1の身体を突き抜けてしまいダメージを与えられない！"}));
    EXPECT_EQ(game.DamagePoints, 0);
    EXPECT_EQ(game.Inventory[kInvDurability][0][1], 80);

    ClearLog();
    Wear(1, 0, kSpiritBlade, 1);
    QueueRandomFractions({0.3, 0.5, 0.5, 0.25, 0.5});
    ResolveMeleeAttack(dc_);
    EXPECT_EQ(game.DamagePoints, 17);
}

// A pass-through line longer than a log line (a five-letter member against a
// nine-letter monster) is shown whole: its end goes on in the next line,
// under the attacker's tag.
TEST_F(MeleeTest, ALongPassThroughLineGoesOnInTheNextLogLine) {
    MonsterDef d;
    d.hp = 13;
    DefineMonster(kTestType, "ライトニングボール", d);
    content.MonsterStat[kMonBody][kTestType] = 0;
    game.PartySize = 1;
    Member(1, "ラスティン", 22, 9, 6);
    Wear(1, 0, kSword, 1);
    StartBattle({kTestType});
    game.TurnTable[1][1] = 1;
    game.CurrentTurn = 1;
    game.WeaponTarget = 2;
    ClearLog();
    QueueExactly({0.3});
    ResolveMeleeAttack(dc_);
    const std::string whole =
        "ラスティンは、ライトニングボール1を攻撃した。しかし、攻撃はライトニングボール1の身体を突き抜けてしまいダメー"
        "ジを与えられない！";
    ASSERT_GT(Utf8ToCp932(whole).size(), 120u);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + lines[1], whole);
    EXPECT_EQ(LogTags(), (std::vector<int>{1, 1}));
    EXPECT_EQ(game.CombatantHP[2], 13);
}

TEST_F(MeleeTest, LastDurabilityBreaksTheWeaponAtTheEndOfTheLastLineBeforeTheDeathLine) {
    SetUpExample();
    game.CombatantHP[2] = 10;
    game.Inventory[kInvDurability][0][1] = 1;
    QueueRandomFractions({0.3, 0.5, 0.5, 0.25, 0.5});
    ResolveMeleeAttack(dc_);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "テスト鬼1は激しい衝撃に呆然としている！！試しの剣は、壊れて使い物にならなくなった！");
    EXPECT_EQ(lines[6], "テスト鬼1は息絶えた！");
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(game.MonsterAlive[2], 0);
    EXPECT_EQ(game.Inventory[kInvDurability][0][1], 0);
}

// The armour of the struck location counts against the blow: the head
// (location 1) is covered by the helmet's slot 2, the arm (location 2) by
// the shield's slot 3, so a helmet does not cover the arm.
TEST_F(MeleeTest, TheArmourWornOverTheStruckLocationCounts) {
    for (const int location : {1, 2}) {
        SCOPED_TRACE(location);
        SetUp();
        SetUpExample();
        content.HitLocDamageMod[2][kTestType] = 14;
        Wear(2, 1, kHelmet, 2);  // power 3
        game.HitLocChoice[1] = static_cast<std::int16_t>(location);
        QueueExactly({0.3, 0.5, 0.5, 0.25, 0.5});
        ResolveMeleeAttack(dc_);
        EXPECT_TRUE(DrewExactlyTheQueue());
        const int armour = location == 1 ? 3 : 0;
        const auto lines = LogLines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NE(lines[2].find("敵の防具" + std::to_string(armour) + "－"), std::string::npos) << lines[2];
        // (9 + 5 - armour) x 140 % x 90 %, truncated
        EXPECT_EQ(game.DamagePoints, location == 1 ? 13 : 17);
        // The hit names the armour it struck, or the bare location.
        EXPECT_EQ(lines[3], location == 1 ? "テスト鬼1の試しの兜にヒットして13のダメージ。"
                                          : "テスト鬼1の腕にヒットして17のダメージ。");
    }
}

// The target's defence, lowered (a spell, a blow to it) or raised (the
// protection rune), is taken from the blow's strength before the factors.
TEST_F(MeleeTest, TheTargetsLoweredOrRaisedDefenceCounts) {
    struct Case {
        int defence, damage;
    };
    // (9 + 5 - 0 - defence) x 140 % x 90 %, truncated
    for (const Case c : {Case{-3, 21}, Case{0, 17}, Case{3, 13}, Case{14, 0}}) {
        SCOPED_TRACE(c.defence);
        SetUp();
        SetUpExample();
        game.BattleMod[kModDefence][2] = static_cast<std::int16_t>(c.defence);
        QueueRandomFractions({0.3, 0.5, 0.5, 0.25, 0.5});
        ResolveMeleeAttack(dc_);
        EXPECT_EQ(game.DamagePoints, c.damage);
        EXPECT_EQ(game.CombatantHP[2], 40 - c.damage);
    }
}

// A blow that leaves exactly 0 hit points kills; one that leaves 1 does not.
TEST_F(MeleeTest, ABlowThatLeavesNoHitPointsKills) {
    for (const int hp : {17, 18}) {
        SCOPED_TRACE(hp);
        SetUp();
        SetUpExample();
        game.CombatantHP[2] = static_cast<std::int16_t>(hp);
        QueueExactly({0.3, 0.5, 0.5, 0.25, 0.5});  // 17 damage
        ResolveMeleeAttack(dc_);
        EXPECT_TRUE(DrewExactlyTheQueue());
        EXPECT_EQ(game.CombatantHP[2], hp - 17);
        EXPECT_EQ(LogLines().back() == "テスト鬼1は息絶えた！", hp == 17);
        EXPECT_EQ(game.KillCount, hp == 17 ? 1 : 0);
        EXPECT_EQ(game.MonsterAlive[2], hp == 17 ? 0 : 1);
    }
}

TEST_F(MeleeTest, DefendingMemberMeetsThePostureFactorAndAMonsterUsesNoSkillTerms) {
    SetUpExample();
    // The monster strikes the member, who defends.
    game.TurnTable[1][1] = 2;
    game.WeaponTarget = 1;
    game.CheckValue = 0;
    game.ActionRecord[battle::kActCommand][1] = battle::kCmdDefend;
    game.HitLocChoice[2] = 3;
    game.MethodDamageFactor = 1.4f;
    game.MethodHitFactor = 10.0f;
    QueueRandomFractions({0.3, 0.5, 0.5, 0.25, 0.5});
    ResolveMeleeAttack(dc_);
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // size 6 (the human body) + agility 5 + die 7 at distance 1 (bare hands 100)
    EXPECT_EQ(lines[0], "　攻撃ポイント：18　【（目標の大きさ6＋敏捷5＋ダイス7）×距離100％】");
    EXPECT_EQ(lines[1], "　防御ポイント：14　【（敏捷6＋ダイス4）×防御姿勢140％】");
    EXPECT_FLOAT_EQ(game.MethodHitFactor, 14.0f);
    // A monster's slot raises no proficiency.
    EXPECT_EQ(game.MemberSheet[kSheetWeaponSkill][2], 0);
}

// The hit-location effects that weaken the target, for a blow and for a
// missile: the attack and agility losses (a missile's lines name the weapon
// stuck in the target) and the dropped weapon, which leaves the weapon slot
// empty and the row unworn. A target with nothing in its hand (a weapon
// dropped by an earlier blow) drops nothing and the log says nothing of it.
TEST_F(MeleeTest, LocationEffectsLowerAttackAndAgilityOrDropTheWeapon) {
    struct Case {
        const char* what;
        int shock, attack_loss, agility_loss;
        bool missile, armed;
        const char* line;
    };
    const Case cases[] = {
        {"blow, attack", 0, 3, 0, false, true, "テスト鬼1は攻撃力が3低下した！！"},
        {"blow, agility", 0, 0, 1, false, true, "テスト鬼1は敏捷が1低下した！！"},
        {"blow, weapon", 2, 0, 0, false, true, "テスト鬼1は手にしていた武器を取り落とした！！"},
        {"missile, attack", 0, 1, 0, true, true, "テスト鬼1は刺さった武器によって攻撃力が1低下した！！"},
        {"missile, agility", 0, 0, 2, true, true, "テスト鬼1は刺さった武器によって敏捷が2低下した！！"},
        {"missile, weapon", 2, 0, 0, true, true, "テスト鬼1は手にしていた武器を取り落とした！！"},
        {"blow, empty hand", 2, 0, 0, false, false, nullptr},
        {"missile, empty hand", 2, 0, 0, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SetUpExample();
        content.HitLocDamageMod[2][kTestType] = 10;
        content.HitLocShock[2][kTestType] = static_cast<std::int16_t>(c.shock);
        content.HitLocAttackLoss[2][kTestType] = static_cast<std::int16_t>(c.attack_loss);
        content.HitLocAgilityLoss[2][kTestType] = static_cast<std::int16_t>(c.agility_loss);
        Wear(2, 0, kSpear, 1);
        if (!c.armed) {
            game.Inventory[kInvWornSlot][0][2] = 0;
            game.EquipRow[1][2] = kEmptyRow;
        }
        game.HitLocChoice[1] = 2;
        screen.DebugMode = 0;
        if (c.missile) {
            game.BattleActor = 1;
            game.WorkArg = 20;
            game.WorkFloat = 1.2f;
            game.AttackDistance = 1;
            battle::ApplyMissileDamage(dc_);
        } else {
            QueueExactly({0.3, 0.5, 0.5, 0.25, 0.5});
            ResolveMeleeAttack(dc_);
            EXPECT_TRUE(DrewExactlyTheQueue());
        }
        EXPECT_GT(game.DamagePoints, 0);
        std::vector<std::string> lines = LogLines();
        lines.push_back(Cp932ToUtf8(game.LineBuffer));  // a missile leaves its last line to the caller
        EXPECT_EQ(game.BattleMod[kModStrength][2], -c.attack_loss);
        EXPECT_EQ(game.BattleMod[kModAgility][2], -c.agility_loss);
        EXPECT_EQ(game.EquipRow[1][2], c.shock == 2 || !c.armed ? kEmptyRow : 0);
        EXPECT_EQ(game.Inventory[kInvWornSlot][0][2], c.shock == 2 || !c.armed ? 0 : 1);
        EXPECT_EQ(game.Inventory[kInvItem][0][2], kSpear);  // dropped, not lost
        if (!c.armed) {
            for (const std::string& line : lines) EXPECT_EQ(line.find("取り落とした"), std::string::npos) << line;
            EXPECT_EQ(game.HitEffectSeen[battle::kEffectWeaponDropped][2][kTestType], 0);
            continue;
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        const int effect = c.shock == 2        ? battle::kEffectWeaponDropped
                           : c.attack_loss > 0 ? battle::kEffectAttackLowered
                                               : battle::kEffectAgilityLowered;
        EXPECT_EQ(game.HitEffectSeen[effect][2][kTestType], 1);
    }
}

TEST(BattlePercentages, FatigueAndVigour) {
    struct Case {
        int fatigue, pct;
    };
    for (const Case& c : {Case{0, 100}, Case{881, 100}, Case{882, 99}, Case{885, 98}, Case{1000, 70}})
        EXPECT_EQ(battle::FatiguePercent(c.fatigue), c.pct) << c.fatigue;
    EXPECT_EQ(battle::VigourPercent(20, 40), 100);
    EXPECT_EQ(battle::VigourPercent(14, 27), 100);  // 101 before the cap
    EXPECT_EQ(battle::VigourPercent(10, 40), 75);
    EXPECT_EQ(battle::VigourPercent(0, 40), 50);
    EXPECT_EQ(battle::VigourPercent(0, 0), 0);  // no maximum: no division
}

class MissileTest : public BattleTest {
protected:
    // A monster shoots the hero alone in the head: power 6, multiplier 1.2,
    // no armour, at the nearest distance.
    void MonsterShootsTheHerosHead() {
        game.PartySize = 1;
        Member(1, "ユウ");
        StartBattle({kTestType});
        game.BattleActor = 2;
        game.WeaponTarget = 1;
        game.HitLocChoice[2] = 1;
        game.WorkArg = 6;
        game.WorkFloat = 1.2f;
        game.AttackDistance = 1;
    }
    // The hero (agility 6) shoots from the back row (3) at the monster in
    // the far row (0), aiming at location 2, power 6 and factor 1.2.
    void ShooterAtTheBack() {
        game.PartySize = 1;
        Member(1, "ユウ", 40, 9, 6);
        StartBattle({kTestType});
        game.BattleMod[kModPosition][1] = 3;
        game.BattleMod[kModPosition][2] = 0;
        game.BattleActor = 1;
        game.WeaponTarget = 2;
        game.HitLocChoice[1] = 2;
        game.WorkArg = 6;
        game.WorkFloat = 1.2f;
        screen.DebugMode = 1;
    }
};

TEST_F(MissileTest, WoodenArrowAtTheHumanHeadDoesEightWithItsLines) {
    MonsterShootsTheHerosHead();
    screen.DebugMode = 1;
    for (int i = 0; i <= 18; ++i) screen.LogTag[i] = 0;
    battle::ApplyMissileDamage(dc_);
    EXPECT_EQ(game.DamagePoints, 8);
    EXPECT_EQ(game.CombatantHP[1], 32);
    EXPECT_EQ(
        LogLines(),
        (std::vector<std::string>{
            "　ダメージポイント：8　【（武器攻撃力6－敵の防具0－防御力0）×距離修正100％×攻撃箇所修正120％×120％】",
            "ユウの頭部に命中し、8のダメージを与えた！", "急所を貫かれたユウは悶え苦しんでいる！！"}));
    // The last line is left for the caller.
    EXPECT_EQ(Cp932ToUtf8(game.LineBuffer), "ユウは激しい衝撃に呆然としている！！");
    EXPECT_EQ(game.CombatantCond[kCondSilence][1], 3);
    EXPECT_EQ(game.HitEffectSeen[battle::kEffectVitalSpot][1][0], 1);
    EXPECT_EQ(game.HitEffectSeen[battle::kEffectDazed][1][0], 1);
}

// The target's lowered or raised defence is taken from the missile's power.
TEST_F(MissileTest, TheTargetsLoweredOrRaisedDefenceCounts) {
    struct Case {
        int defence, damage;
    };
    // (6 - 0 - defence) x 120 % (the head) x 120 %, truncated
    for (const Case c : {Case{-2, 11}, Case{0, 8}, Case{2, 5}, Case{6, 0}}) {
        SCOPED_TRACE(c.defence);
        SetUp();
        MonsterShootsTheHerosHead();
        game.BattleMod[kModDefence][1] = static_cast<std::int16_t>(c.defence);
        battle::ApplyMissileDamage(dc_);
        EXPECT_EQ(game.DamagePoints, c.damage);
        EXPECT_EQ(game.CombatantHP[1], 40 - c.damage);
    }
}

// The shooter's agility modifier counts in the missile's attack points.
TEST_F(MissileTest, TheShootersAgilityModifierCounts) {
    ShooterAtTheBack();
    game.BattleMod[kModAgility][1] = 4;
    QueueExactly({0.0, 0.99});  // dice 1 and 12
    battle::RollMissileHit(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    // (6 + 10 + 0 + 0 + 1) x 80% at distance 3
    EXPECT_EQ(game.AttackPoints, 13);
    EXPECT_NE(LogLines()[0].find("自分敏捷10"), std::string::npos) << LogLines()[0];
}

TEST_F(MissileTest, HitRollLinesAMissAndAnArmourThatStopsTheDamage) {
    ShooterAtTheBack();
    game.MemberSheet[kSheetFirstProficiency + battle::kMissileClass][1] = 45;
    game.SkillBonusGeneral = 1;
    for (int i = 0; i <= 18; ++i) screen.LogTag[i] = 0;
    QueueRandomFractions({0.0, 0.99});  // dice 1 and 12
    battle::RollMissileHit(dc_);
    // (6 + 6 + 1 + 2 + 1) x 80% at distance 3
    EXPECT_EQ(game.AttackPoints, 12);
    EXPECT_EQ(
        LogLines(),
        (std::vector<std::string>{
            "　攻撃ポイント：12　【（目標の大きさ6＋自分敏捷6＋（武器習熟度1＋弓習熟度45）＋ダイス1）×距離修正80％】",
            "　防御ポイント：17　【敵敏捷5＋ダイス12】"}));
    EXPECT_EQ(Cp932ToUtf8(game.LineBuffer), "しかし、放った武器は外れてしまった！");
    EXPECT_EQ(game.DamagePoints, 0);

    Wear(2, 2, kHelmet, 3);  // location 2 is covered by equipment slot 3
    game.WorkArg = 3;
    battle::ApplyMissileDamage(dc_);
    EXPECT_EQ(game.DamagePoints, 0);
    EXPECT_EQ(Cp932ToUtf8(game.LineBuffer), "テスト鬼1へダメージを与えることができない！");
    EXPECT_EQ(game.CombatantHP[2], 30);
}

}  // namespace
}  // namespace battle_test
