// The click cases of the screens that take a single kind of click, and the
// screens that the dispatcher draws itself.
#include "app/dispatch.h"

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "common/state.h"

namespace {

class DispatchClickTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    void ClickOn(std::int16_t tit, int y) {
        screen.tit = tit;
        screen.ClickX = 500;
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleScreenClick();
    }
};

TEST_F(DispatchClickTest, SimpleScreensReturnToTheParagraphOrRepaint) {
    struct Case {
        std::int16_t tit;
        std::int16_t after;
        bool repaint;
    } cases[] = {
        {7, 0, true},   {9, 0, true},   {19, 0, true},  {21, 0, true},  {22, 0, true},  {23, 0, true},
        {25, 0, true},  {36, 0, true},  {39, 0, true},  {2, 2, true},   {24, 24, true}, {27, 27, true},
        {29, 29, true}, {15, 15, false}, {16, 16, false}, {40, 40, false}, {-1, -1, false}, {100, 100, false},
    };
    for (const auto& c : cases) {
        ClickOn(c.tit, 300);
        EXPECT_EQ(screen.tit, c.after) << "screen " << c.tit;
        EXPECT_EQ(screen.RepaintWanted == 1, c.repaint) << "screen " << c.tit;
    }
}

TEST_F(DispatchClickTest, MapReadingRepaintsOnBothClicksAndReturnsOnTheSecond) {
    game.MapViewToggle = 0;
    ClickOn(14, 300);
    EXPECT_EQ(screen.tit, 14);
    EXPECT_EQ(game.MapViewToggle, 1);
    EXPECT_EQ(screen.RepaintWanted, 1);
    ClickOn(14, 700);
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.MapViewToggle, 0);
    EXPECT_EQ(screen.RepaintWanted, 1);
}

TEST_F(DispatchClickTest, SaveAndLoadConfirmationsAnswerOnTheExecuteRowOnly) {
    struct Case {
        std::int16_t tit;
        int y;
        std::int16_t after;
    } cases[] = {{17, 630, 17}, {18, 630, 18}, {17, 620, 5}, {18, 640, 5}, {17, 650, 5}, {18, 100, 5}};
    for (const auto& c : cases) {
        ClickOn(c.tit, c.y);
        EXPECT_EQ(screen.tit, c.after) << c.tit << " at " << c.y;
        EXPECT_EQ(screen.RepaintWanted, 1);
    }
}

TEST_F(DispatchClickTest, VictoryOpensTheLootOnTheSecondClick) {
    screen.SaveSlot = 0;  // as the battle set-up leaves it
    ClickOn(3, 10);
    EXPECT_EQ(screen.tit, 3);
    EXPECT_EQ(screen.SaveSlot, 100);
    ClickOn(3, 10);
    EXPECT_EQ(screen.tit, 35);
    EXPECT_EQ(screen.RepaintWanted, 1);
}

TEST(DispatchPaintTest, ConfirmationScreensHandOverAndAsk) {
    struct Case {
        std::int16_t tit;
        std::int16_t after;
        const char* question;
    } cases[] = {{15, 17, "冒険の記録 2 に書き込みます"}, {16, 18, "記録 2 を読み込みます"}, {26, 26, "冒険を終了します。"}};
    for (const auto& c : cases) {
        ResetGameState();
        game.PartySize = 1;
        game.CombatantHP[1] = 10;
        game.CombatantMaxHP[1] = 10;
        screen.SaveSlot = 2;
        screen.tit = c.tit;
        app_test::RecordingFrame f;
        DispatchScreen(f.dc);
        EXPECT_EQ(screen.tit, c.after);
        const auto* question = f.Find(c.question);
        ASSERT_NE(question, nullptr) << c.question;
        EXPECT_EQ(question->x, 380);
        EXPECT_EQ(question->y, 600);
        ASSERT_NE(f.Find("⇒実行"), nullptr);
        EXPECT_EQ(f.Find("⇒実行")->y, 620);
        EXPECT_EQ(f.Find("⇒取り止め")->y, 640);
    }
}

TEST(DispatchPaintTest, AWipedOutPartyShowsTheGameOverInTheSamePaint) {
    ResetGameState();
    game.PartySize = 2;
    game.CombatantHP[1] = 0;
    game.CombatantHP[2] = 0;
    screen.tit = 1;
    screen.ScreenStep = 1;
    screen.GameOverLatch = 1;
    app_test::RecordingFrame f;
    DispatchScreen(f.dc);
    EXPECT_EQ(screen.tit, 4);
    EXPECT_EQ(screen.GameOverLatch, 0);  // the screen opened with its latch cleared
    EXPECT_NE(f.Find("パーティは力尽き、もはや誰も動けない！！"), nullptr);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/gameover.mp3");
    EXPECT_EQ(screen.MusicNumber, 100);
}

TEST(DispatchPaintTest, ScreensOutsideTheTableDrawABlackFrame) {
    ResetGameState();
    game.PartySize = 1;
    game.CombatantHP[1] = 10;
    game.CombatantMaxHP[1] = 10;
    for (std::int16_t tit : {40, -3}) {
        screen.tit = tit;
        app_test::RecordingFrame f;
        f.dc.Clear(platform::Rgb(50, 50, 50));
        DispatchScreen(f.dc);
        EXPECT_TRUE(f.rec.texts.empty());
        EXPECT_EQ(f.dc.PixelAt(512, 384), 0u);
    }
}

}  // namespace
