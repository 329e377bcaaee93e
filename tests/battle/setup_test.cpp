// The battle set-up, the random encounter and the fixed battle's start.
#include "battle/setup.h"

#include "battle_fixture.h"
#include "story/page.h"
#include "story/paragraph_battle_hooks.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

class SetupTest : public BattleTest {
protected:
    // An area (44) of the test's own, and a dangerous paragraph record in it.
    void UseTestArea(std::vector<int> types, int most) {
        for (int c = 1; c <= 5; ++c) content.AreaEncounter[c][kArea] = static_cast<std::int16_t>(types[c - 1]);
        content.AreaEncounter[kAreaMostMonsters][kArea] = static_cast<std::int16_t>(most);
        game.pr = 1;
        saved_record_ = content.gopr[1];
        content.gopr[1] = kRecord;
        content.ParaAttr[kAttrArea][kRecord] = kArea;
    }
    void TearDown() override {
        if (saved_record_ >= 0) content.gopr[1] = static_cast<std::int16_t>(saved_record_);
        BattleTest::TearDown();
    }
    static constexpr int kArea = 150;
    static constexpr int kRecord = 1999;
    int saved_record_ = -1;
};

TEST_F(SetupTest, MonstersGetTheirValuesEquipmentAndAFreshSheet) {
    MonsterDef d;
    d.hp = 33;
    d.weapon = kSword;
    DefineMonster(kTestType, "テスト鬼", d);
    content.MonsterStat[kMonPossessionCount][kTestType] = 6;
    content.MonsterStat[kMonFirstItem + 5][kTestType] = 18;
    game.PartySize = 1;
    Member(1, "ユウ");
    game.MemberRow[1] = 1;
    // A former member's sheet and stale hit points in the slots.
    game.MemberSheet[kSheetLuck][2] = 200;
    for (int s = 3; s <= 9; ++s) game.CombatantHP[s] = 50;
    game.MonsterCount = 1;
    game.CombatantMonsterType[2] = kTestType;
    screen.AutoHelp = 1;
    QueueRandomFractions({0.7});
    battle::InitBattle(dc_);
    EXPECT_EQ(screen.tit, kBattleHelp);
    EXPECT_EQ(game.CombatantHP[2], 33);
    EXPECT_EQ(game.CombatantMaxHP[2], 33);
    EXPECT_EQ(game.BattleMod[kModPosition][2], 1);
    EXPECT_EQ(game.BattleMod[kModPosition][1], 3);
    EXPECT_EQ(game.EquipRow[1][2], 0);
    EXPECT_EQ(game.Inventory[kInvItem][0][2], kSword);
    EXPECT_EQ(game.Inventory[kInvWornSlot][0][2], 1);
    EXPECT_EQ(game.Inventory[kInvDurability][0][2], 80);
    EXPECT_EQ(game.EquipRow[2][2], kEmptyRow);
    EXPECT_EQ(game.Inventory[kInvCount][1][2], 1);  // an empty row counts 1
    EXPECT_EQ(game.Inventory[kInvItem][5][2], 18);
    EXPECT_EQ(game.Inventory[kInvCount][5][2], 6);
    EXPECT_EQ(game.MemberSheet[kSheetLuck][2], 0);
    for (int s = 3; s <= 9; ++s) EXPECT_EQ(game.CombatantHP[s], 0) << s;
    EXPECT_EQ(game.MonsterAlive[2], 1);
    EXPECT_EQ(game.EncounterCooldown, 2);
    EXPECT_EQ(game.HitLocChoice[1], 1);
}

TEST_F(SetupTest, PartyOfFiveAgainstFourWithTheDebugToggle) {
    game.PartySize = 5;
    for (int s = 1; s <= 5; ++s) Member(s, "仲間");
    game.DebugStatusAilment = 1;
    game.CombatantCond[2][9] = 0;
    StartBattle({kTestType, kTestType, kTestType, kTestType});
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(game.CombatantCond[2][s], 3) << s;
    EXPECT_EQ(game.CombatantCond[2][9], 0);
    EXPECT_EQ(game.CombatantHP[9], 30);
    EXPECT_EQ(screen.tit, kParagraph);  // a fixed battle leaves the screen to the page
}

TEST_F(SetupTest, RandomEncounterDrawsGroupsOfDifferentTypesAndNamesThem) {
    UseTestArea({kTestType, kTestType2, kTestType, kTestType2, kTestType}, 4);
    game.PartySize = 2;
    Member(1, "ユウ");
    Member(2, "リナ");
    // Total 4; type draws: column 1; size 2; then column 1 again (taken) and
    // column 2; size 4, cut to 2; then one position draw per monster.
    QueueExactly({0.9, 0.0, 0.3, 0.0, 0.2, 0.9, 0.1, 0.1, 0.1, 0.1});
    battle::StartRandomEncounter(dc_);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(game.MonsterCount, 4);
    EXPECT_EQ(game.EncounterType, kTestType2);
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[3]), "テスト鬼1");
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[4]), "テスト鬼2");
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[5]), "テスト霊1");
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[6]), "テスト霊2");
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/battle.mp3");
    std::vector<std::pair<int, std::string>> texts;
    for (const auto& t : recording_.texts) texts.emplace_back(t.y, Cp932ToUtf8(t.bytes));
    const std::vector<std::pair<int, std::string>> expected = {
        {281, "気配を感じて立ち止まった。何者かが、忍び寄ってくる・・・・"},
        {280, "気配を感じて立ち止まった。何者かが、忍び寄ってくる・・・・"},
        {301, "テスト鬼が2匹現れた！"},
        {300, "テスト鬼が2匹現れた！"},
        {321, "テスト霊が2匹現れた！"},
        {320, "テスト霊が2匹現れた！"},
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(screen.TextOriginX, 0);
}

TEST_F(SetupTest, AmbushInSleepDrawsAtTheSleepScreensPlaceAndResetsTheOrigin) {
    UseTestArea({kTestType, kTestType2, kTestType, kTestType2, kTestType}, 1);
    game.PartySize = 1;
    Member(1, "ユウ");
    screen.tit = kSleep;
    battle::StartRandomEncounter(dc_);
    EXPECT_EQ(game.MonsterCount, 1);
    ASSERT_GE(recording_.texts.size(), 4u);
    EXPECT_EQ(recording_.texts[1].x, 200);
    EXPECT_EQ(recording_.texts[1].y, 360);
    EXPECT_EQ(recording_.texts[3].y, 380);
    EXPECT_EQ(screen.TextOriginX, 0);
    EXPECT_EQ(screen.TextOriginY, 0);
}

TEST_F(SetupTest, TypeDrawStopsWhenTheAreaOffersNoTypeLeft) {
    // One type only: a second group has nothing to draw, so the encounter
    // keeps its first group instead of drawing for ever.
    UseTestArea({kTestType, 0, 0, 0, 0}, 4);
    content.MonsterGroupMax[kTestType] = 1;
    game.PartySize = 1;
    Member(1, "ユウ");
    QueueRandomFractions({0.9, 0.0, 0.0});
    battle::StartRandomEncounter(dc_);
    EXPECT_EQ(game.MonsterCount, 1);
}

TEST_F(SetupTest, FixedBattleAnnouncesItselfAloneInTheLogAndKeepsItsCountInRange) {
    game.PartySize = 1;
    Member(1, "ユウ");
    screen.LogTag[5] = 3;
    game.EncounterType = kTestType;
    game.MonsterCount = 3;
    game.boss = 1;
    screen.tit = kParagraph;
    battle::StartBossBattle(dc_);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"テスト鬼3匹との戦いが始まった！"}));
    EXPECT_EQ(LogTags(), (std::vector<int>{11}));
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[4]), "テスト鬼3");
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/boss.mp3");

    game.MonsterCount = 9;  // out of range: kept within the four monster slots
    battle::StartBossBattle(dc_);
    EXPECT_EQ(game.MonsterCount, 4);
}

// Once installed, the story's page starts the fixed battle when its last
// page is drawn, and the encounter hook meets the monsters of the place.
TEST_F(SetupTest, TheInstalledHooksStartTheBattlesFromTheStory) {
    StartRandomEncounterHook = nullptr;
    StartBossBattleHook = nullptr;
    InstallBattleHooks();

    game.PartySize = 1;
    Member(1, "ユウ");
    game.EncounterType = kTestType;
    game.MonsterCount = 2;
    game.boss = 1;
    screen.AutoHelp = 0;
    screen.tit = kParagraph;
    game.pr = 1;
    game.prpage = 0;
    DrawParagraphText(dc_);  // the test loads no text: the page is the last
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"テスト鬼2匹との戦いが始まった！"}));
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[3]), "テスト鬼2");
    EXPECT_EQ(screen.tit, kTitle);
    EXPECT_EQ(screen.ScreenStep, kStepBattlePending);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/boss.mp3");

    UseTestArea({kTestType2, 0, 0, 0, 0}, 1);
    game.boss = 0;
    screen.tit = kParagraph;
    ASSERT_NE(StartRandomEncounterHook, nullptr);
    StartRandomEncounterHook(dc_);
    EXPECT_EQ(game.MonsterCount, 1);
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[2]), "テスト霊1");
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/battle.mp3");
}

}  // namespace
}  // namespace battle_test
