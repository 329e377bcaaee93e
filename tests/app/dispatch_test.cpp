// The table of screens as the game installs it, the dispatcher's common start
// of every paint, and the click cases it hands over to.
#include "app/dispatch.h"

#include <gtest/gtest.h>

#include "app/screens.h"
#include "app_test_support.h"
#include "common/state.h"
#include "ui/screen_table.h"

namespace {

// Ids run from 0 to kScreenCount - 1, and each needs a row that carries its own id and a paint
// function. The click function is not checked, since a screen may have no click case.
TEST(ScreenTableTest, EveryScreenOfTheGameHasItsRow) {
    InitScreenTable();
    for (int tit = 0; tit < kScreenCount; ++tit) {
        const ScreenRow* row = FindScreenRow(tit);
        // ASSERT ends the test here, because the lines below dereference the row.
        ASSERT_NE(row, nullptr) << "screen " << tit
                                << " can be reached but has no row: add {screen, paint, click, layout} to its "
                                   "subsystem's row function (StoryScreenRows, PartyScreenRows, ... in that "
                                   "folder's screens.cpp)";
        EXPECT_EQ(row->screen, tit);
        EXPECT_NE(row->paint, nullptr) << "screen " << tit;
    }
    // The ids just outside the range must give nullptr, not a neighbouring row.
    EXPECT_EQ(FindScreenRow(kScreenCount), nullptr);
    EXPECT_EQ(FindScreenRow(-1), nullptr);
}

TEST(ScreenTableTest, EachScreenTakesTheLayoutOfItsRow) {
    InitScreenTable();
    // The last check covers an id without a row: it falls back to the full page.
    EXPECT_EQ(LayoutOfScreen(kParagraph), ScreenLayout::kStory);
    EXPECT_EQ(LayoutOfScreen(kTitle), ScreenLayout::kFullPage);
    EXPECT_EQ(LayoutOfScreen(kScreenCount), ScreenLayout::kFullPage);
}

// Resets the state and installs the table before each test, so clicks depend only on what the test
// itself sets.
class DispatchClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        InitScreenTable();
    }
    // Clears RepaintWanted before the click, so a 1 afterwards comes from this click alone. Other
    // state, such as MapViewToggle or ScreenStep, carries over from one call to the next.
    void ClickOn(std::int16_t tit, int y) {
        screen.tit = tit;
        screen.ClickX = 500;
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleScreenClick();
    }
};

// kScreenCount and -1 have no row either, so the click must get past a failed lookup without
// changing the screen or asking for a repaint.
TEST_F(DispatchClickTest, ScreensWithoutAClickCaseChangeNothing) {
    for (std::int16_t tit :
         {std::int16_t{15}, std::int16_t{16}, std::int16_t{kScreenCount}, std::int16_t{-1}, std::int16_t{100}}) {
        ClickOn(tit, 300);
        EXPECT_EQ(screen.tit, tit);
        EXPECT_EQ(screen.RepaintWanted, 0) << "screen " << tit;
    }
}

// MapViewToggle counts the clicks: the first turns 0 into 1 and stays on the screen, the second
// turns it back to 0 and leaves for the paragraph.
TEST_F(DispatchClickTest, MapReadingRepaintsOnBothClicksAndReturnsOnTheSecond) {
    game.MapViewToggle = 0;
    ClickOn(kMapReading, 300);
    EXPECT_EQ(screen.tit, kMapReading);
    EXPECT_EQ(game.MapViewToggle, 1);
    EXPECT_EQ(screen.RepaintWanted, 1);
    ClickOn(kMapReading, 700);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.MapViewToggle, 0);
    EXPECT_EQ(screen.RepaintWanted, 1);
}

TEST_F(DispatchClickTest, TheRecordMenuLeadsToTheLoadOfTheChosenRecord) {
    screen.ScreenStep = 1;  // the title page is up
    ClickOn(kTitle, 530);   // ∇記録を再開する
    EXPECT_EQ(screen.tit, kRecordMenu);
    // These heights lie inside the menu but choose no record, so the menu stays up without a
    // repaint.
    for (int y : {500, 520, 585}) {  // the heading, a row's edge, the frame's lower edge
        ClickOn(kRecordMenu, y);
        EXPECT_EQ(screen.tit, kRecordMenu) << y;
        EXPECT_EQ(screen.RepaintWanted, 0) << y;
    }
    // 550 falls inside the second record's row, hence slot 2 and save2.dat.
    ClickOn(kRecordMenu, 550);
    EXPECT_EQ(screen.tit, kLoad);
    EXPECT_EQ(screen.SaveSlot, 2);
    EXPECT_EQ(game.SaveFileName, "save2.dat");
    EXPECT_EQ(screen.FileStepArmed, 1);  // the next paint loads without a question
    EXPECT_EQ(screen.LoadFromTitle, 1);  // nothing is in play yet
}

// Heights 474 and 590 lie just outside the frame: 585 still counts as inside in the test above,
// while 590 already leaves the menu. FileStepArmed must stay 0, or a load would be under way.
TEST_F(DispatchClickTest, AClickAboveOrBelowTheRecordMenuLeadsBackToTheTitle) {
    for (int y : {474, 590, 700}) {
        screen.ScreenStep = 1;
        screen.tit = kRecordMenu;
        ClickOn(kRecordMenu, y);
        EXPECT_EQ(screen.tit, kTitle) << y;
        EXPECT_EQ(screen.ScreenStep, kStepTitleDue) << y;  // the title page is drawn again
        EXPECT_EQ(screen.RepaintWanted, 1) << y;
        EXPECT_EQ(screen.FileStepArmed, 0) << y;
    }
}

// One DispatchScreen call has to notice that both members are at 0 HP, switch from the title to
// the game over and paint it, so the text is looked for in that same recording.
TEST(DispatchPaintTest, AWipedOutPartyShowsTheGameOverInTheSamePaint) {
    ResetGameState();
    InitScreenTable();
    game.PartySize = 2;
    game.CombatantHP[1] = 0;
    game.CombatantHP[2] = 0;
    screen.tit = kTitle;
    screen.ScreenStep = 1;
    // Starts at 1 so that the 0 expected below can only come from the dispatcher's opening of the
    // screen.
    screen.GameOverLatch = 1;
    app_test::RecordingFrame f;
    DispatchScreen(f.dc);
    EXPECT_EQ(screen.tit, kGameOver);
    EXPECT_EQ(screen.GameOverLatch, 0);  // the screen opened with its latch cleared
    EXPECT_NE(f.Find("パーティは力尽き、もはや誰も動けない！！"), nullptr);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/gameover.mp3");
    EXPECT_EQ(screen.MusicNumber, 100);
}

TEST(DispatchPaintTest, ScreensWithoutARowDrawABlackFrame) {
    ResetGameState();
    InitScreenTable();
    // One living member keeps the party from counting as wiped out, which would switch to the game
    // over screen instead.
    game.PartySize = 1;
    game.CombatantHP[1] = 10;
    game.CombatantMaxHP[1] = 10;
    std::int16_t rowless = -1;  // a screen whose subsystem is not in the game yet, if any
    for (std::int16_t tit = 0; tit < kScreenCount && rowless < 0; ++tit)
        if (!ScreenHasRow(tit)) rowless = tit;
    // While every screen has its row, rowless stays -1, which is itself an id without a row, so
    // the third case still holds.
    for (std::int16_t tit : {std::int16_t{kScreenCount}, std::int16_t{-3}, rowless}) {
        screen.tit = tit;
        app_test::RecordingFrame f;
        // Grey first, so a black centre pixel afterwards proves that the dispatcher painted the
        // frame.
        f.dc.Clear(platform::Rgb(50, 50, 50));
        DispatchScreen(f.dc);
        EXPECT_TRUE(f.rec.texts.empty());
        EXPECT_EQ(f.dc.PixelAt(512, 384), 0u);
    }
}

}  // namespace
