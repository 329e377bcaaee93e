// The victory: experience, gold, levels, growth and the loot.
#include "battle/victory.h"

#include "battle/battle_screens.h"
#include "battle/casting.h"
#include "battle_fixture.h"
#include "content/counts.h"
#include "party/items.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

class VictoryTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MonsterDef d;
        d.exp = 20;
        d.gold = 7;
        d.hp = 30;
        DefineMonster(kTestType, "テスト鬼", d);
    }
    // A party of `size` that has killed `killed` of its monsters.
    void WonBattle(int size, int monsters, int killed) {
        game.PartySize = static_cast<std::int16_t>(size);
        for (int s = 1; s <= size; ++s) Member(s, s == 1 ? "ユウ" : "リナ");
        StartBattle(std::vector<int>(static_cast<std::size_t>(monsters), kTestType));
        for (int k = 1; k <= killed; ++k) {
            game.CombatantHP[size + k] = 0;
            game.MonsterAlive[size + k] = 0;
        }
        game.KillCount = static_cast<std::int16_t>(killed);
        screen.SelectedMember = 1;
        screen.tit = kVictory;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& t : recording_.texts) out.push_back(Cp932ToUtf8(t.bytes));
        return out;
    }
};

TEST_F(VictoryTest, OneMonsterForAPartyOfOneWithGoldAndALevel) {
    WonBattle(1, 1, 1);
    game.MemberExp[1] = 5;  // 25 after the victory: level 2
    game.boss = 1;
    battle::ResolveVictory(dc_);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"魔物を倒した！！", "ユウは20の経験値を得た。",
                                                 "ユウは7枚の金貨を得た。", "ユウはレベルが上がった。"}));
    EXPECT_EQ(game.MemberExp[1], 25);
    EXPECT_EQ(game.MemberLevel[1], 2);
    EXPECT_EQ(game.boss, 0);
    EXPECT_EQ(game.Inventory[kInvItem][0][1], kGoldCoins);
    EXPECT_EQ(game.Inventory[kInvCount][0][1], 7);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/win.mp3");
    // No loot: the finished pause that returns to the paragraph.
    EXPECT_EQ(screen.tit, kTitle);
    EXPECT_EQ(screen.ScreenStep, 5);
    EXPECT_EQ(game.ReenterParagraph, 1);
}

// Every monster the tables give the flight ability: one that flees is out of
// the battle without being killed. The victory says it fled, never that it
// was killed, and it gives nothing; beside a killed one of its kind the line
// says the fled one gave nothing, and only the killed one counts.
TEST_F(VictoryTest, AMonsterThatFledIsToldAsFledNotKilled) {
    std::vector<int> fleers;
    for (int type = 0; type <= kLastMonster; ++type)
        if (content.MonsterStat[kMonFirstSpell][type] == battle::kRuneFlight ||
            content.MonsterStat[kMonFirstSpell + 3][type] == battle::kRuneFlight)
            fleers.push_back(type);
    ASSERT_FALSE(fleers.empty());
    for (int type : fleers) {
        for (int killed : {0, 1}) {
            SetUp();
            game.PartySize = 1;
            Member(1, "ユウ", 40, 9, 0);  // slower than any monster
            StartBattle(std::vector<int>(static_cast<std::size_t>(1 + killed), type));
            if (killed == 1) {
                game.CombatantHP[2] = 0;
                game.MonsterAlive[2] = 0;
                game.KillCount = 1;
            }
            // The last monster's turn: the die picks the spell column that holds the flight.
            const int a = 2 + killed;
            game.CurrentTurn = 1;
            game.TurnTable[1][1] = static_cast<std::int16_t>(a);
            const bool first = content.MonsterStat[kMonFirstSpell][type] == battle::kRuneFlight;
            QueueRandomFractions({first ? 0.0 : 0.75});
            battle::RunMonsterSpell(dc_, a);
            ASSERT_EQ(game.CombatantHP[a], 0) << "type " << type << " did not flee";
            ASSERT_EQ(game.KillCount, game.MonsterCount);
            recording_.Clear();
            battle::ResolveVictory(dc_);
            const auto texts = Texts();
            ASSERT_GE(texts.size(), 2u);
            const int exp = killed * content.MonsterExp[type];
            EXPECT_EQ(texts[0], killed == 0 ? "魔物は逃げ去った。"
                                            : "魔物の群れを退けた！！（逃げ去った魔物からは、何も得られない）")
                << "type " << type;
            EXPECT_EQ(texts[1], "ユウは" + std::to_string(exp) + "の経験値を得た。") << "type " << type;
            EXPECT_EQ(game.MemberExp[1], exp) << "type " << type;
        }
    }
}

TEST_F(VictoryTest, TheVictoryIsAwardedOnlyOnce) {
    WonBattle(2, 2, 2);
    battle::ResolveVictory(dc_);
    battle::ResolveVictory(dc_);
    EXPECT_EQ(game.MemberExp[1], 40);
    EXPECT_EQ(game.MemberExp[2], 40);
    EXPECT_EQ(game.Inventory[kInvCount][0][1], 14);
    EXPECT_EQ(Texts().front(), "魔物の群れを倒した！！");
    EXPECT_EQ(Texts()[1], "パーティのメンバーは、それぞれ40の経験値を得た。");
}

TEST_F(VictoryTest, LevelThresholds) {
    struct Case {
        int level, exp_before, level_after;
    };
    // 20 experience per victory; the next level needs more than (level + 3) ^ 2.3.
    for (const Case& c : {Case{1, 4, 1}, Case{1, 5, 2}, Case{1, 480, 2}, Case{10, 344, 10}, Case{10, 345, 11}}) {
        SetUp();
        WonBattle(1, 1, 1);
        game.MemberLevel[1] = static_cast<std::int16_t>(c.level);
        game.MemberExp[1] = static_cast<std::int16_t>(c.exp_before);
        battle::ResolveVictory(dc_);
        EXPECT_EQ(game.MemberLevel[1], c.level_after) << c.level << " " << c.exp_before;
    }
}

TEST_F(VictoryTest, GrowthCapsAndCounters) {
    struct Case {
        const char* what;
        int level, rate_row, rate, value, counter;
        bool grows;
    };
    const Case cases[] = {
        {"hit points below 15.5", 5, battle::kGrowHP, 170, 15, 0, true},
        {"hit points at 16", 5, battle::kGrowHP, 170, 16, 0, false},
        {"strength below exactly 18", 10, battle::kGrowStrength, 110, 17, 400, true},
        {"strength at 18", 10, battle::kGrowStrength, 110, 18, 400, false},
        {"strength counter 82 over 9 squared", 1, battle::kGrowStrength, 500, 9, 82, true},
        {"strength counter 81", 1, battle::kGrowStrength, 500, 9, 81, false},
        {"strength 107 below 7 + 100 x 101 / 100", 100, battle::kGrowStrength, 101, 107, 11450, true},
    };
    for (const Case& c : cases) {
        SetUp();
        WonBattle(1, 1, 1);
        game.MemberLevel[1] = static_cast<std::int16_t>(c.level);
        game.MemberExp[1] = -1000;  // no level this time
        game.GrowthRate[c.rate_row][1] = static_cast<std::int16_t>(c.rate);
        std::int16_t& value = c.rate_row == battle::kGrowHP ? game.CombatantMaxHP[1] : game.CombatantBaseStr[1];
        value = static_cast<std::int16_t>(c.value);
        game.MemberSheet[kSheetGrowthStrength][1] = static_cast<std::int16_t>(c.counter);
        battle::ResolveVictory(dc_);
        EXPECT_EQ(value, c.value + (c.grows ? 1 : 0)) << c.what;
        if (c.rate_row == battle::kGrowStrength) {
            EXPECT_EQ(game.MemberSheet[kSheetGrowthStrength][1], c.grows ? 0 : c.counter) << c.what;
        }
    }
}

// Agility and intelligence grow as strength does: a counter above the
// square of the base value raises it by one, up to the cap, and the counter
// starts again from 0; each growth has its line.
TEST_F(VictoryTest, AgilityAndIntelligenceGrowFromTheirCounters) {
    struct Case {
        const char* what;
        int counter_column, rate_row;
        int value, counter, rate;
        bool grows;
        const char* line;
    };
    const Case cases[] = {
        {"agility 50 over 7 squared", kSheetGrowthAgility, battle::kGrowAgility, 7, 50, 500, true,
         "敏捷が１上がった。"},
        {"agility 49", kSheetGrowthAgility, battle::kGrowAgility, 7, 49, 500, false, "敏捷が１上がった。"},
        {"agility at its cap of 7", kSheetGrowthAgility, battle::kGrowAgility, 7, 500, 0, false, "敏捷が１上がった。"},
        {"intelligence 101 over 10 squared", kSheetGrowthIntelligence, battle::kGrowIntelligence, 10, 101, 500, true,
         "知性が１上がった。"},
        {"intelligence 100", kSheetGrowthIntelligence, battle::kGrowIntelligence, 10, 100, 500, false,
         "知性が１上がった。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        recording_.Clear();
        WonBattle(1, 1, 1);
        game.MemberExp[1] = -1000;  // no level this time
        game.GrowthRate[c.rate_row][1] = static_cast<std::int16_t>(c.rate);
        std::int16_t& value = c.rate_row == battle::kGrowAgility ? game.CombatantBaseAgi[1] : game.CombatantBaseInt[1];
        value = static_cast<std::int16_t>(c.value);
        game.MemberSheet[c.counter_column][1] = static_cast<std::int16_t>(c.counter);
        battle::ResolveVictory(dc_);
        EXPECT_EQ(value, c.value + (c.grows ? 1 : 0));
        EXPECT_EQ(game.MemberSheet[c.counter_column][1], c.grows ? 0 : c.counter);
        bool told = false;
        for (const std::string& t : Texts()) told = told || t.find(c.line) != std::string::npos;
        EXPECT_EQ(told, c.grows);
    }
}

// The victory wakes every member: the sleep counters are cleared.
TEST_F(VictoryTest, EveryMemberWakesAtTheVictory) {
    WonBattle(2, 1, 1);
    game.CombatantCond[kCondSleep][1] = 3;
    game.CombatantCond[kCondSleep][2] = 1;
    game.CombatantCond[kCondSilence][2] = 2;  // other conditions stay
    battle::ResolveVictory(dc_);
    EXPECT_EQ(game.CombatantCond[kCondSleep][1], 0);
    EXPECT_EQ(game.CombatantCond[kCondSleep][2], 0);
    EXPECT_EQ(game.CombatantCond[kCondSilence][2], 2);
}

// A member who grows in nothing gets no line of his own.
TEST_F(VictoryTest, NoGrowthNoMemberLine) {
    WonBattle(1, 1, 1);
    game.MemberExp[1] = -1000;
    battle::ResolveVictory(dc_);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"魔物を倒した！！", "ユウは20の経験値を得た。", "ユウは7枚の金貨を得た。"}));
}

// A monster without gold or possessions: no gold line, no loot even at
// the highest drop value (an empty row drops nothing), and the paragraph
// opens again at its first page. The lines stand white, 20 pixels apart,
// a member's growth on row 80 + 20m.
TEST_F(VictoryTest, NothingToGainGivesNoGoldLineAndNoLoot) {
    MonsterDef d;
    d.exp = 20;
    d.gold = 0;
    d.drop = 10;
    DefineMonster(kTestType, "テスト鬼", d);
    WonBattle(1, 1, 1);
    game.MemberExp[1] = 5;  // a level
    game.prpage = 3;
    for (int row = 0; row <= 5; ++row) game.Inventory[kInvItem][row][2] = 0;
    battle::ResolveVictory(dc_);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"魔物を倒した！！", "ユウは20の経験値を得た。", "ユウはレベルが上がった。"}));
    ASSERT_EQ(recording_.texts.size(), 3u);
    const int ys[3] = {20, 40, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recording_.texts[static_cast<std::size_t>(i)].y, ys[i]) << i;
        EXPECT_EQ(recording_.texts[static_cast<std::size_t>(i)].color, platform::Rgb(255, 255, 255)) << i;
    }
    for (int r = 0; r < 18; ++r) EXPECT_NE(game.Inventory[kInvItem][r][1], kGoldCoins) << r;
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(game.LootTable[1][e][1], 0) << e;
    EXPECT_EQ(screen.tit, kTitle);  // no loot screen
    EXPECT_EQ(game.prpage, 0);
}

TEST_F(VictoryTest, MagicGrowsFromItsKeptCounterOnlyAgainstMonstersWithMagic) {
    MonsterDef d;
    d.magic = 20;
    DefineMonster(kTestType, "テスト鬼", d);
    WonBattle(1, 1, 1);
    game.MemberExp[1] = -1000;
    game.MemberLevel[1] = 10;
    game.GrowthRate[battle::kGrowMP][1] = 100;
    game.CombatantMaxMP[1] = 5;
    game.MemberSheet[kSheetGrowthMagic][1] = 50;
    for (int victory = 0; victory < 4; ++victory) {
        game.VictoryAwarded = 0;
        battle::ResolveVictory(dc_);
    }
    EXPECT_EQ(game.CombatantMaxMP[1], 8);  // 6, 7, 8, then 8 squared is not below 50
    EXPECT_EQ(game.MemberSheet[kSheetGrowthMagic][1], 50);
}

TEST_F(VictoryTest, ExperienceStopsAt32767) {
    WonBattle(1, 1, 1);
    game.MemberExp[1] = 32760;
    battle::ResolveVictory(dc_);
    EXPECT_EQ(game.MemberExp[1], 32767);
}

TEST_F(VictoryTest, GoldThatNobodyCanCarryIsReported) {
    WonBattle(1, 1, 1);
    for (int r = 0; r < kBagRows; ++r) {
        game.Inventory[kInvItem][r][1] = 9;
        game.Inventory[kInvCount][r][1] = 1;
    }
    battle::ResolveVictory(dc_);
    const auto texts = Texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[2], "ユウは7枚の金貨を得た。");
    EXPECT_EQ(texts[3], "しかし、誰の袋にも空きがなく、金貨は持ち帰れなかった。");
}

TEST_F(VictoryTest, LootDrawsOnceForEachOfTheSixRowsOfEveryKilledMonster) {
    MonsterDef d;
    d.drop = 5;
    d.weapon = kSword;
    DefineMonster(kTestType, "テスト鬼", d);
    WonBattle(1, 3, 2);  // the third monster still stands
    game.MemberSheet[kSheetKnowledge][1] = 4;
    // Six rows of monster 1 (the sword row drops), six of monster 2 (it does not).
    QueueExactly({0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.6, 0.0, 0.0, 0.0, 0.0, 0.0});
    battle::ResolveVictory(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(game.LootTable[1][1][1], kSword);
    EXPECT_EQ(game.LootTable[3][1][1], 1);
    EXPECT_EQ(game.LootTable[4][1][1], 1);  // power 5 over knowledge 4
    EXPECT_EQ(game.LootTable[1][1][2], 0);
    EXPECT_EQ(screen.tit, kVictory);  // the loot waits for the next click
}

// A drop comes identified when the most knowing member of the party knows at
// least its power; whoever of the members that is. A party that knows nothing
// (knowledge 0) still sees what a drop of power 0 is, not one of power 1.
TEST_F(VictoryTest, ADropComesIdentifiedWhenTheMostKnowingMemberKnowsItsPower) {
    struct Case {
        int knowledge[3];
        int power;  // the sword's
        int unidentified;
    } const cases[] = {{{4, 0, 0}, 5, 1}, {{5, 0, 0}, 5, 0}, {{6, 0, 0}, 5, 0}, {{0, 0, 5}, 5, 0}, {{1, 5, 2}, 5, 0},
                       {{4, 4, 4}, 5, 1}, {{0, 0, 0}, 1, 1}, {{0, 1, 0}, 1, 0}, {{0, 0, 0}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.knowledge, c.knowledge + 3)) + " power " +
                     std::to_string(c.power));
        SetUp();
        content.ItemPower[kSword] = static_cast<std::int16_t>(c.power);
        MonsterDef d;
        d.drop = 5;
        d.weapon = kSword;
        DefineMonster(kTestType, "テスト鬼", d);
        WonBattle(3, 1, 1);
        for (int m = 1; m <= 3; ++m)
            game.MemberSheet[kSheetKnowledge][m] = static_cast<std::int16_t>(c.knowledge[m - 1]);
        QueueExactly({0.1, 0.9, 0.9, 0.9, 0.9, 0.9});
        battle::ResolveVictory(dc_);
        EXPECT_TRUE(DrewExactlyTheQueue());
        ASSERT_EQ(game.LootTable[1][1][1], kSword);
        EXPECT_EQ(game.LootTable[4][1][1], c.unidentified);
    }
}

TEST_F(VictoryTest, FirstClickShowsTheVictoryAndTheSecondOpensTheLoot) {
    screen.tit = kVictory;
    screen.SaveSlot = 0;  // as the set-up leaves it
    battle::HandleBattleVictoryClick();
    EXPECT_EQ(screen.tit, kVictory);
    EXPECT_EQ(screen.SaveSlot, 100);
    EXPECT_EQ(screen.RepaintWanted, 1);
    battle::HandleBattleVictoryClick();
    EXPECT_EQ(screen.tit, kLoot);
    EXPECT_EQ(screen.SaveSlot, 100);  // the loot screen's first paint takes the latch
}

}  // namespace
}  // namespace battle_test
