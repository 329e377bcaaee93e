// The state of a new game.
#include "app/new_game.h"

#include <gtest/gtest.h>

#include "common/random.h"
#include "common/state.h"
#include "content/content.h"

namespace {

class NewGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadGameContent(); }
    void SetUp() override { ResetGameState(); }
};

// A reset leaves nothing of the game before it: the weather and the random
// generator (its seed and any queued fractions) are game state too.
TEST_F(NewGameTest, AResetClearsTheWeatherAndTheRandomGenerator) {
    game.WeatherNow = 6;
    SetRandomSeed(12345);
    QueueRandomFractions({0.5, 0.25});
    ResetGameState();
    EXPECT_EQ(game.WeatherNow, 1);
    EXPECT_EQ(RandomSeed(), 0u);
    EXPECT_EQ(QueuedRandomFractions(), 0);
}

TEST_F(NewGameTest, StartsOnTheTitleWithTheOptionsAndTheClock) {
    InitNewGameState();
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 0);
    EXPECT_EQ(game.pr, 0);
    EXPECT_EQ(game.PartySize, 1);
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_EQ(screen.DisplaySpeed, 2);
    EXPECT_EQ(screen.RevealDelay, 20);
    EXPECT_EQ(screen.AutoIllustration, 1);
    EXPECT_EQ(screen.AutoHelp, 1);
    EXPECT_EQ(game.WeatherDrifts, 1);
    EXPECT_EQ(screen.DebugMode, 0);
    EXPECT_EQ(screen.InfoTab, 0);
    EXPECT_EQ(screen.PanelOffsetY, 26);
    EXPECT_EQ(screen.SavedFieldTwenty, 20);
    EXPECT_EQ(game.GameClock[kClockMonth], 10);
    EXPECT_EQ(game.GameClock[kClockDay], 25);
    EXPECT_EQ(game.GameClock[kClockHour], 14);
    EXPECT_EQ(game.GameClock[kClockMinute], 0);
    EXPECT_EQ(game.MapPosX, 25);
    EXPECT_EQ(game.MapPrevY, 20);
    EXPECT_FLOAT_EQ(screen.VersionNumber, 1.19f);
    EXPECT_EQ(game.NextLevelExponent, 2.3f);
}

TEST_F(NewGameTest, TheHeroStartsWithTheBagAndThreeWornPieces) {
    InitNewGameState();
    EXPECT_EQ(game.CombatantName[1], "vize");
    EXPECT_EQ(game.CombatantHP[1], 18);
    EXPECT_EQ(game.CombatantMaxHP[1], 18);
    EXPECT_EQ(game.CombatantMP[1], 0);
    EXPECT_EQ(game.CombatantHunger[1], 650);
    EXPECT_EQ(game.MemberSheet[1][1], 5);
    EXPECT_EQ(game.MemberSheet[14][1], 12);

    struct Row {
        int row;
        std::int16_t item, count, worn;
    } rows[] = {{0, 1, 1, 0},   {1, 17, 20, 0}, {2, 100, 1, 1}, {3, 200, 1, 4},
                {4, 360, 1, 5}, {5, 0, 0, 0},   {20, 0, 0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(game.Inventory[kInvItem][r.row][1], r.item) << r.row;
        EXPECT_EQ(game.Inventory[kInvCount][r.row][1], r.count) << r.row;
        EXPECT_EQ(game.Inventory[kInvWornSlot][r.row][1], r.worn) << r.row;
    }
    EXPECT_EQ(game.Inventory[kInvDurability][2][1], content.ItemStat[5][100]);
    EXPECT_GT(game.Inventory[kInvDurability][2][1], 0);
    EXPECT_EQ(game.Inventory[kInvDurability][3][1], 0);
    const std::int16_t equip[7] = {0, 2, 20, 20, 3, 4, 20};
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(game.EquipRow[e][1], equip[e]) << e;

    // The guest slot and the growth rates.
    EXPECT_EQ(game.CombatantMP[5], 6);
    EXPECT_EQ(game.CombatantInt[5], 12);
    EXPECT_EQ(game.CombatantHP[5], 0);
    EXPECT_EQ(game.GrowthRate[1][1], 170);
    EXPECT_EQ(game.GrowthRate[2][3], 180);
    EXPECT_EQ(game.GrowthRate[5][5], 65);
}

TEST_F(NewGameTest, AfterARejectedRecordKeepsWhatItDoesNotSet) {
    // As the loader leaves things before it falls back to a new game.
    game.StoryFlag[12] = 1;
    game.CombatantName[2] = "companion";
    game.CombatantHP[2] = 33;
    game.MemberExp[1] = 250;
    game.Inventory[kInvItem][7][1] = 45;  // cleared: the hero's bag is rebuilt
    screen.DisplaySpeed = 3;
    screen.DebugMode = 1;
    game.EnemySeal = 1;
    game.DebugStatusAilment = 1;
    game.DebugMonsterSpell[1] = 3;
    screen.MusicNumber = 2;
    game.PartySize = 4;
    InitNewGameState();
    // A new game ends the debug menu's toggles.
    EXPECT_EQ(game.EnemySeal, 0);
    EXPECT_EQ(game.DebugStatusAilment, 0);
    EXPECT_EQ(game.DebugMonsterSpell[1], 0);
    EXPECT_EQ(game.StoryFlag[12], 1);
    EXPECT_EQ(game.CombatantName[2], "companion");
    EXPECT_EQ(game.CombatantHP[2], 33);
    EXPECT_EQ(game.MemberExp[1], 250);
    EXPECT_EQ(screen.MusicNumber, 2);
    EXPECT_EQ(game.Inventory[kInvItem][7][1], 0);
    EXPECT_EQ(screen.DisplaySpeed, 2);
    EXPECT_EQ(screen.DebugMode, 0);
    EXPECT_EQ(game.PartySize, 1);
}

TEST_F(NewGameTest, StartsWithTheShopsStartingPrices) {
    // An earlier game in the same run raised prices (slot 1 of shop 1 from
    // 10, slot 3 of shop 31 from 120).
    content.ShopStock[3][1][1] = 13;
    content.ShopStock[3][3][31] = 159;
    InitNewGameState();
    EXPECT_EQ(content.ShopStock[3][1][1], 10);
    EXPECT_EQ(content.ShopStock[3][3][31], 120);
    EXPECT_EQ(content.ShopStock[1][3][31], 38);  // the goods stay as they are
    EXPECT_EQ(content.ShopStock[2][3][31], 8);
}

}  // namespace
