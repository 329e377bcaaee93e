// The action step: turn order, one action per step, the member methods,
// flight and parley, the monster's turn and the end checks.
#include "battle/action_step.h"

#include "battle_fixture.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

using battle::RollTurnOrder;
using battle::RunNextBattleAction;

class ActionStepTest : public BattleTest {
protected:
    void Party(int size) {
        game.PartySize = static_cast<std::int16_t>(size);
        static const char* const kNames[6] = {"", "ユウ", "リナ", "ゴロウ", "ミオ", "客人"};
        for (int s = 1; s <= size; ++s) Member(s, kNames[s]);
    }
    void Command(int member, int command) {
        game.ActionRecord[battle::kActCommand][member] = static_cast<std::int16_t>(command);
    }
    int Separators() const {
        int n = 0;
        for (const std::string& line : LogLines()) n += line.find("Ｂ　ｒ　ｅ　ａ　ｋ") != std::string::npos;
        return n;
    }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (int i = 1; i <= game.PartySize + game.MonsterCount; ++i) order.push_back(game.TurnTable[1][i]);
        return order;
    }
};

TEST_F(ActionStepTest, WorkedInitiativeAndTheSortedOrder) {
    struct Case {
        const char* what;
        int hero_command, companion_command;
        std::vector<int> initiatives;  // slots 1, 2, 3 after the sort's order below
        std::vector<int> order;
    };
    const Case cases[] = {
        // hero 12 x 0.85 = 10, x1.4 = 14; companion 14 x 0.7 = 9; monster 10
        {"light jabs", 4, 4, {14, 10, 9}, {1, 3, 2}},
        // companion by battle order escapes the 0.7
        {"battle order", 4, 10, {14, 10, 10}, {1, 2, 3}},
        // equal values keep party before monsters
        {"ties", 1, 10, {10, 10, 10}, {1, 2, 3}},
        // a defender has ten times its roll
        {"defend", 1, 5, {70, 10, 10}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(2);
        MonsterDef d;
        d.agility = 12;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle({kTestType});
        game.CombatantAgi[1] = game.CombatantAgi[2] = 12;
        Command(1, c.hero_command);
        Command(2, c.companion_command);
        QueueRandomFractions({0.5, 0.5, 0.5});
        RollTurnOrder();
        EXPECT_EQ(Order(), c.order) << c.what;
        std::vector<int> initiatives;
        for (int i = 1; i <= 3; ++i) initiatives.push_back(game.TurnTable[2][i]);
        EXPECT_EQ(initiatives, c.initiatives) << c.what;
    }
}

TEST_F(ActionStepTest, EachStepResolvesOneLivingCombatantAndPassesOverTheDead) {
    Party(2);
    StartBattle({kTestType, kTestType});
    Command(1, battle::kCmdDefend);
    Command(2, battle::kCmdDefend);
    game.CombatantHP[2] = 0;  // a fallen companion
    game.CombatantAgi[1] = 100;
    game.CombatantAgi[2] = 90;
    game.CombatantAgi[3] = 1;
    game.CombatantAgi[4] = 1;
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    EXPECT_EQ(game.MarkedTurn, 1);
    EXPECT_EQ(LogLines().front(), "ユウは、後ろへ退がり身を守っている。");
    EXPECT_EQ(Separators(), 1);
    // The fallen companion is passed over within the same step.
    EXPECT_EQ(game.CurrentTurn, 2);
    EXPECT_EQ(screen.tit, kBattleAction);
    RunNextBattleAction(dc_);
    EXPECT_EQ(game.MarkedTurn, 3);
    EXPECT_EQ(Separators(), 2);
}

TEST_F(ActionStepTest, DeathOfTheLastMonsterEndsTheTurnAtOnce) {
    Party(1);
    MonsterDef d;
    d.hp = 1;
    d.agility = 0;
    DefineMonster(kTestType, "テスト鬼", d);
    StartBattle({kTestType});
    Wear(1, 0, kSword, 1);
    game.CombatantAgi[1] = 50;
    game.BattleMod[kModPosition][2] = 1;
    Command(1, battle::kCmdNormalBlow);
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    EXPECT_EQ(game.KillCount, 1);
    EXPECT_EQ(screen.tit, kBattleTurnEnd);
    EXPECT_EQ(game.MarkedTurn, 1);
}

TEST_F(ActionStepTest, WipedPartyIsGameOverAlsoWithTheGuestStanding) {
    Party(5);
    StartBattle({kTestType});
    for (int s = 1; s <= 4; ++s) game.CombatantHP[s] = 0;
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    EXPECT_EQ(screen.tit, kGameOver);
    EXPECT_EQ(game.CurrentTurn, 0);  // nobody acted
}

TEST_F(ActionStepTest, NoStepActsWithoutALivingMonster) {
    Party(2);
    StartBattle({kTestType, kTestType});
    game.CombatantHP[3] = game.CombatantHP[4] = 0;  // out, yet not counted as killed
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    EXPECT_EQ(screen.tit, kBattleTurnEnd);
    EXPECT_EQ(game.CurrentTurn, 0);
    EXPECT_EQ(Separators(), 1);
}

TEST_F(ActionStepTest, FrenzyStrikesTheLowestTwoLivingMonstersAndStepsForward) {
    Party(1);
    MonsterDef d;
    d.agility = 0;
    d.hp = 100;
    DefineMonster(kTestType, "テスト鬼", d);
    StartBattle({kTestType, kTestType, kTestType});
    Wear(1, 0, kSword, 1);
    game.BattleMod[kModPosition][1] = 3;
    for (int s = 2; s <= 4; ++s) game.BattleMod[kModPosition][s] = 1;
    game.CombatantAgi[1] = 50;
    game.CombatantStr[1] = 30;
    game.ChosenTarget[1] = 13;  // the third monster: not used by a frenzy
    Command(1, battle::kCmdFrenzy);
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    EXPECT_EQ(game.FirstBlowTarget, 2);
    EXPECT_EQ(game.WeaponTarget, 3);
    EXPECT_LT(game.CombatantHP[2], 100);
    EXPECT_LT(game.CombatantHP[3], 100);
    EXPECT_EQ(game.CombatantHP[4], 100);
    EXPECT_EQ(game.BattleMod[kModPosition][1], 2);
    EXPECT_EQ(game.CombatantFatigue[1], 5);
    EXPECT_EQ(LogLines().front(), "ユウは試しの剣を手にして、力の限り暴れ回った！");
}

// The four attack commands and defend through the action step, armed and
// unarmed: the narration, the method's factors (the hit factor as the
// formula line shows it), the fatigue charged before the blow and the
// position after it.
TEST_F(ActionStepTest, EachAttackMethodNarratesChargesFatigueAndMoves) {
    struct Case {
        int command;
        bool armed;
        const char* narration;
        float damage_factor;
        const char* hit_factor;  // in the attack line; null: no blow
        int fatigue;             // change
        int from, to;            // position
    };
    const Case cases[] = {
        {battle::kCmdFrenzy, true, "ユウは試しの剣を手にして、力の限り暴れ回った！", 1.0f, "攻撃法100％", 5, 3, 2},
        {battle::kCmdFrenzy, false, "ユウは、力の限り暴れ回った！", 1.0f, "攻撃法100％", 5, 2, 2},
        {battle::kCmdThrust, true, "ユウは試しの剣を構え、渾身の力を込めて突き刺した！", 1.4f, "攻撃法100％", 3, 3, 2},
        {battle::kCmdThrust, false, "ユウは、渾身の力を込めて殴りかかった！", 1.4f, "攻撃法100％", 3, 2, 2},
        {battle::kCmdNormalBlow, true, "ユウはテスト鬼1に試しの剣で斬りかかった。", 1.0f, "攻撃法120％", 2, 3, 3},
        {battle::kCmdNormalBlow, false, "ユウはテスト鬼1に殴りかかった。", 1.0f, "攻撃法120％", 2, 2, 2},
        {battle::kCmdLightJabs, true, "ユウは試しの剣を構え狙いを定め、小刻みに突いた。", 0.6f, "攻撃法140％", 1, 3, 3},
        {battle::kCmdLightJabs, false, "ユウは、狙いをすまして軽いパンチを見舞った。", 0.6f, "攻撃法140％", 1, 2, 2},
        {battle::kCmdDefend, true, "ユウは、後ろへ退がり身を守っている。", 7.0f, nullptr, -1, 2, 3},
        {battle::kCmdDefend, false, "ユウは、後ろへ退がり身を守っている。", 7.0f, nullptr, -1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narration);
        SetUp();
        Party(1);
        MonsterDef d;
        d.hp = 500;
        d.agility = 0;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle({kTestType});
        if (c.armed) Wear(1, 0, kSword, 1);
        game.CombatantAgi[1] = 40;
        game.CombatantFatigue[1] = 100;
        game.BattleMod[kModPosition][1] = static_cast<std::int16_t>(c.from);
        game.BattleMod[kModPosition][2] = 1;
        game.ChosenTarget[1] = 11;
        game.HitLocChoice[1] = 3;
        game.MethodDamageFactor = 7.0f;  // left alone by defend
        Command(1, c.command);
        // The monster has acted; the hero's entry is next.
        game.TurnTable[1][1] = 2;
        game.TurnTable[1][2] = 1;
        game.CurrentTurn = 1;
        screen.DebugMode = 1;
        screen.tit = kBattleAction;
        const std::uint32_t seed = RandomSeed();
        if (c.hit_factor != nullptr) QueueRandomFractions({0.3, 0.5, 0.5, 0.25, 0.5});
        RunNextBattleAction(dc_);
        const auto lines = LogLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.narration);
        EXPECT_EQ(LogTags()[0], 1);
        EXPECT_EQ(game.CombatantFatigue[1], 100 + c.fatigue);
        EXPECT_EQ(game.BattleMod[kModPosition][1], c.to);
        EXPECT_FLOAT_EQ(game.MethodDamageFactor, c.damage_factor);
        if (c.hit_factor != nullptr) {
            EXPECT_NE(lines[1].find(c.hit_factor), std::string::npos) << lines[1];
            EXPECT_EQ(QueuedRandomFractions(), 0);
            EXPECT_LT(game.CombatantHP[2], 500);
        } else {
            EXPECT_EQ(game.WeaponTarget, 0);
            EXPECT_EQ(game.CombatantHP[2], 500);
            EXPECT_EQ(RandomSeed(), seed);  // no die for a defence
        }
        SetRandomSeed(1);
    }
}

// A flight that succeeds on the last entry of the turn: the message pause
// stays, the turn does not end.
TEST_F(ActionStepTest, ASuccessfulFlightOnTheLastEntryLeavesThePauseStanding) {
    Party(1);
    MonsterDef d;
    d.agility = 0;
    DefineMonster(kTestType, "テスト鬼", d);
    StartBattle({kTestType});
    game.CombatantAgi[1] = 30;
    Command(1, battle::kCmdFlee);
    game.TurnTable[1][1] = 2;  // the monster has acted
    game.TurnTable[1][2] = 1;
    game.CurrentTurn = 1;
    screen.tit = kBattleAction;
    QueueRandomFractions({0.5, 0.5});
    RunNextBattleAction(dc_);
    EXPECT_EQ(game.CurrentTurn, 2);
    EXPECT_EQ(screen.tit, kTitle);
    EXPECT_EQ(screen.ScreenStep, kStepMessagePause);
    EXPECT_EQ(game.ReenterParagraph, 1);
    EXPECT_EQ(LogLines()[0], "ユウは、モンスターに背を向け駆け出した！");  // a party of one
    EXPECT_EQ(LogLines()[1], "どうやら逃げ切れたようだ。");

    // A failed flight on the last entry ends the turn as usual.
    SetUp();
    Party(1);
    d.agility = 60;
    DefineMonster(kTestType, "テスト鬼", d);
    StartBattle({kTestType});
    game.CombatantAgi[1] = 1;
    Command(1, battle::kCmdFlee);
    game.TurnTable[1][1] = 2;
    game.TurnTable[1][2] = 1;
    game.CurrentTurn = 1;
    screen.tit = kBattleAction;
    QueueRandomFractions({0.0, 0.99});
    RunNextBattleAction(dc_);
    EXPECT_EQ(screen.tit, kBattleTurnEnd);
    EXPECT_EQ(game.ReenterParagraph, 0);
}

// The frenzy's second blow may fall on the last monster slot; a first blow
// that kills the last living monster strikes no second blow and leaves the
// first target marked; a harmless second blow leaves no damage behind.
TEST_F(ActionStepTest, FrenzyAtTheEdgesOfTheMonsterSlots) {
    struct Case {
        const char* what;
        int first_hp;          // of slot 2
        bool second_dead;      // slot 3 killed before
        bool second_bodiless;  // slot 3 a spirit: the blow passes through
        int target_after;
        bool second_struck;
    };
    const Case cases[] = {
        {"the second blow on the last slot", 500, false, false, 3, true},
        {"the first blow kills the last one standing", 1, true, false, 2, false},
        {"a harmless second blow", 500, false, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Party(1);
        MonsterDef d;
        d.agility = 0;
        d.hp = 500;
        d.body = c.second_bodiless ? 0 : 1;
        DefineMonster(kTestType2, "テスト霊", d);
        d.body = 1;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle({kTestType, kTestType2});
        Wear(1, 0, kSword, 1);
        game.CombatantAgi[1] = 60;
        game.CombatantStr[1] = 40;
        game.BattleMod[kModPosition][1] = 2;
        game.BattleMod[kModPosition][2] = game.BattleMod[kModPosition][3] = 1;
        game.CombatantHP[2] = static_cast<std::int16_t>(c.first_hp);
        if (c.second_dead) {
            game.CombatantHP[3] = 0;
            game.MonsterAlive[3] = 0;
            game.KillCount = 1;
        }
        Command(1, battle::kCmdFrenzy);
        game.TurnTable[1][1] = 3;  // entry 1 has acted; the hero's is next
        game.TurnTable[1][2] = 1;
        game.CurrentTurn = 1;
        game.DamageTaken[3] = 5;  // a spell's mark from an earlier action
        screen.tit = kBattleAction;
        RunNextBattleAction(dc_);
        EXPECT_EQ(game.WeaponTarget, c.target_after);
        EXPECT_EQ(game.CombatantHP[3] < 500 && game.CombatantHP[3] > 0, c.second_struck);
        if (!c.second_struck) {
            EXPECT_EQ(game.DamagePoints, 0);
        }
        EXPECT_EQ(game.FirstBlowTarget, 2);
        EXPECT_EQ(game.DamageTaken[3], 0);
    }
}

TEST_F(ActionStepTest, FlightByAgilityTotalsAndNeverFromAFixedBattle) {
    struct Case {
        const char* what;
        int boss;
        double party_die, monster_die;
        bool fled;
        const char* formula;
    };
    const Case cases[] = {
        // party 20 + 15, fallen, 10 = 31 against a monster's 31
        {"equal sums flee", 0, 0.0, 0.0, true, "味方敏捷合計：31＋ダイス：1＞敵敏捷合計：31＋ダイス：1"},
        {"fixed battle", 1, 0.99, 0.0, false, "味方敏捷合計：31＋ダイス：12＜敵敏捷合計：31＋ダイス：1"},
        {"the monsters' die counts", 0, 0.0, 0.99, false, "味方敏捷合計：31＋ダイス：1＜敵敏捷合計：31＋ダイス：12"},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(4);
        MonsterDef d;
        d.agility = 31;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle({kTestType});
        game.boss = static_cast<std::int16_t>(c.boss);
        const int agility[5] = {0, 20, 15, 1, 10};
        for (int s = 1; s <= 4; ++s) {
            game.CombatantAgi[s] = static_cast<std::int16_t>(agility[s]);
            Command(s, battle::kCmdFlee);
        }
        game.CombatantHP[3] = 0;
        // The monster acts first, asleep; then the hero flees.
        game.CombatantCond[kCondSleep][5] = 1;
        screen.DebugMode = 1;
        screen.tit = kBattleAction;
        screen.ScreenStep = 5;
        QueueRandomFractions({0.0, 0.0, 0.0, 0.0, 0.0});
        RunNextBattleAction(dc_);
        for (int i = 0; i <= 18; ++i) screen.LogTag[i] = 0;
        QueueRandomFractions({c.party_die, c.monster_die});
        RunNextBattleAction(dc_);
        const auto lines = LogLines();
        ASSERT_GE(lines.size(), 3u) << c.what;
        EXPECT_EQ(lines[0], "ユウ達は、モンスターに背を向け駆け出した！") << c.what;
        EXPECT_EQ(lines[1], c.formula) << c.what;
        EXPECT_EQ(lines[2], c.fled ? "どうやら逃げ切れたようだ。" : "しかし、回り込まれてしまった。") << c.what;
        EXPECT_EQ(screen.tit, c.fled ? kTitle : kBattleAction) << c.what;
        EXPECT_EQ(screen.ScreenStep, c.fled ? 6 : 5) << c.what;
        EXPECT_EQ(game.ReenterParagraph, c.fled ? 1 : 0) << c.what;
    }
}

TEST_F(ActionStepTest, TalkAsleepAndTheGuest) {
    Party(5);
    StartBattle({kTestType});
    game.CombatantAgi[1] = 100;
    game.CombatantAgi[2] = 90;
    game.CombatantAgi[5] = 80;
    game.CombatantAgi[6] = 0;
    Command(1, battle::kCmdTalk);
    Command(2, battle::kCmdNormalBlow);
    game.CombatantCond[kCondSleep][2] = 1;  // the last count of sleep still sleeps
    game.CombatantHP[3] = game.CombatantHP[4] = 0;
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    RunNextBattleAction(dc_);
    RunNextBattleAction(dc_);  // the guest: no command, no line
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "ユウは、テスト鬼1に話しかけた。");
    EXPECT_EQ(lines[1], "「話すことはない」");
    EXPECT_EQ(lines[3], "リナは深い眠りに落ちている・・・");
    EXPECT_NE(lines[5].find("Ｂ　ｒ　ｅ　ａ　ｋ"), std::string::npos);
    EXPECT_EQ(game.CombatantHP[6], 30);
}

TEST_F(ActionStepTest, MonsterAttacksALivingMemberWithItsPhrase) {
    Party(2);
    StartBattle({kTestType});
    game.CombatantHP[1] = 0;
    game.CombatantAgi[3] = 100;
    screen.tit = kBattleAction;
    RunNextBattleAction(dc_);
    EXPECT_EQ(game.WeaponTarget, 2);
    EXPECT_EQ(screen.SelectedMember, 2);
    EXPECT_EQ(LogLines().front(), "テスト鬼1は牙で噛みついた！");
    EXPECT_GE(game.HitLocChoice[3], 1);
    EXPECT_LE(game.HitLocChoice[3], 4);
}

// A monster that wields a weapon names it and its target; then it draws
// its aim like any blow.
TEST_F(ActionStepTest, AnArmedMonsterBrandishesItsWeapon) {
    Party(1);
    StartBattle({kTestType});
    Wear(2, 0, kSpear, 1);
    game.CombatantAgi[2] = 100;
    screen.tit = kBattleAction;
    // The initiatives, the target, the item die, the spell die, the aim.
    QueueRandomFractions({0.5, 0.5, 0.0, 0.99, 0.99, 0.6});
    RunNextBattleAction(dc_);
    EXPECT_EQ(LogLines().front(), "テスト鬼1は試しの槍を振りかざし、ユウを攻撃した！");
    EXPECT_EQ(LogTags().front(), 2);
    EXPECT_EQ(game.HitLocChoice[2], 3);
}

// A monster's potion is drunk without an aim: the target, the item die and
// the potion's own draw, nothing more.
TEST_F(ActionStepTest, AMonsterDrinksItsPotionWithoutDrawingAnAim) {
    Party(1);
    StartBattle({kTestType});
    content.MonsterStat[kMonPossessionUse][kTestType] = 10;
    game.Inventory[kInvItem][5][2] = 9;  // a salve
    game.Inventory[kInvCount][5][2] = 1;
    game.CombatantHP[2] = 10;
    game.TurnTable[1][1] = 1;
    game.TurnTable[1][2] = 2;
    game.CurrentTurn = 1;
    screen.tit = kBattleAction;
    QueueExactly({0.0, 0.0, 0.0});
    RunNextBattleAction(dc_);
    content.MonsterStat[kMonPossessionUse][kTestType] = 0;
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_GT(game.CombatantHP[2], 10);
}

// The agility modifier counts in the initiative.
TEST_F(ActionStepTest, TheAgilityModifierCountsInTheInitiative) {
    Party(1);
    StartBattle({kTestType});
    game.CombatantAgi[1] = 10;
    game.CombatantAgi[2] = 10;
    game.BattleMod[kModAgility][2] = 10;
    Command(1, battle::kCmdThrust);
    QueueExactly({0.5, 0.5});
    RollTurnOrder();
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
    EXPECT_EQ(game.TurnTable[2][1], 17);  // trunc(20 x 0.85)
    EXPECT_EQ(game.TurnTable[2][2], 8);   // trunc(10 x 0.85)
}

TEST_F(ActionStepTest, AsleepMonsterOnlySleepsAndDrawsNothing) {
    Party(1);
    StartBattle({kTestType});
    game.CombatantAgi[2] = 100;
    game.CombatantCond[kCondSleep][2] = 1;
    screen.tit = kBattleAction;
    SetRandomSeed(777);
    QueueRandomFractions({0.5, 0.5});  // the two initiatives only
    RunNextBattleAction(dc_);
    EXPECT_EQ(QueuedRandomFractions(), 0);
    EXPECT_EQ(RandomSeed(), 777u);  // and nothing more
    EXPECT_EQ(LogLines().front(), "テスト鬼1は深い眠りに落ちている。");
}

}  // namespace
}  // namespace battle_test
