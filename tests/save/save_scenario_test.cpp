// The whole game headless: rest, sleep until morning, save in slot 2, quit,
// start again and load slot 2 from the title; the window system's repaints
// in between change nothing.
#include <filesystem>

#include "app/application.h"
#include "app/shell.h"
#include "save_fixture.h"
#include "tests/support/headless_game.h"

namespace save_test {
namespace {

constexpr int kLeftSlotY[] = {0, 290, 310, 330, 350, 370};

class SaveScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = EnterFreshRunDirectory("save_scenario_");
        HeadlessGameTest::SetUp();
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }

    // A safe paragraph of the story whose rest entry stands in the left column.
    void StandInASafeParagraph() {
        for (int p = 1; p <= 10000; ++p) {
            const int record = content.gopr[p];
            if (record == 0 || content.ParaAttr[kAttrKind][record] != 0) continue;
            screen.tit = 0;
            game.pr = static_cast<std::int16_t>(p);
            game.prpage = 0;
            game.ParaEventsDone = 1;
            InvalidateMainWindow();
            Run();
            for (int turn = 0; turn < 10 && game.PageState != -1; ++turn) ClickAndReveal(600, 100);
            if (game.ChoiceMenu[RestChoice] >= 1 && game.ChoiceMenu[RestChoice] <= 5) return;
        }
        FAIL() << "no safe paragraph with a rest entry";
    }

    // A repaint that the window system asks for changes nothing and runs nothing.
    void ExposeChangesNothing() {
        const SavedValues before = LiveValues();
        const int tit = screen.tit;
        const int files = static_cast<int>(std::distance(std::filesystem::directory_iterator(dir_), {}));
        window_->PushExpose();
        Run();
        EXPECT_TRUE(LiveValues() == before);
        EXPECT_EQ(screen.tit, tit);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), files);
    }

    std::filesystem::path home_, dir_;
};

TEST_F(SaveScenario, RestSleepSaveQuitRestartAndLoadFromTheTitle) {
    Run();  // the title page
    StandInASafeParagraph();
    const int paragraph = game.pr;

    // The rest entry, then two hours of rest.
    ClickAndReveal(100, kLeftSlotY[game.ChoiceMenu[RestChoice]]);
    ASSERT_EQ(screen.tit, 5);
    ExposeChangesNothing();
    ClickAndReveal(300, 230);
    EXPECT_EQ(game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute], 16 * 60);  // 14:00 + 2 hours

    // Sleep until the party wakes.
    game.CombatantFatigue[1] = 900;
    ClickAndReveal(200, 250);
    ASSERT_EQ(screen.tit, 27);
    int hours = 1;
    while (screen.tit == 27 && hours < 24) {
        ExposeChangesNothing();
        ClickAndReveal(500, 500);
        ++hours;
    }
    ASSERT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 6);
    EXPECT_GT(hours, 3);
    ClickAndReveal(500, 500);  // the message pause ends
    ASSERT_EQ(screen.tit, 0);
    EXPECT_EQ(game.pr, paragraph);

    // Save in slot 2: the save row, the question, then "⇒実行".
    ClickAndReveal(100, kLeftSlotY[game.ChoiceMenu[RestChoice]]);
    ASSERT_EQ(screen.tit, 5);
    ClickAndReveal(200, 310);
    ASSERT_EQ(screen.tit, 17);
    ExposeChangesNothing();
    EXPECT_FALSE(std::filesystem::exists("save2.dat"));
    ClickAndReveal(100, 630);
    EXPECT_EQ(screen.tit, 5);
    ASSERT_TRUE(std::filesystem::exists("save2.dat"));
    ExposeChangesNothing();
    const SavedValues saved = LiveValues();
    const std::string caption = content.SaveSlotLabel[2];
    EXPECT_NE(caption.find(std::to_string(game.GameClock[kClockHour]) + SJIS("：")), std::string::npos);

    // The end: "▼冒険を終える", then "⇒実行".
    ClickAndReveal(200, 570);
    ASSERT_EQ(screen.tit, 26);
    ExposeChangesNothing();
    EXPECT_EQ(ClickAndReveal(100, 630), LoopEnd::kQuit);

    // A new run of the game: the title's record menu, slot 2.
    HeadlessGameTest::TearDown();
    HeadlessGameTest::SetUp();
    Run();
    ClickAndReveal(500, 530);
    ASSERT_EQ(screen.tit, 28);
    ExposeChangesNothing();
    ClickAndReveal(500, 550);
    EXPECT_EQ(screen.tit, 5);
    EXPECT_EQ(game.RestScreenNotice, 0);
    EXPECT_TRUE(LiveValues() == saved);
    EXPECT_EQ(content.SaveSlotLabel[2], caption);

    // Back to the adventure: the paragraph as it was saved, no time passing.
    const int minutes = game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute];
    ClickAndReveal(200, 550);
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.pr, paragraph);
    EXPECT_EQ(game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute], minutes);
}

TEST_F(SaveScenario, LoadingAnEmptySlotStartsANewGameWithTheNotice) {
    Run();
    ClickAndReveal(500, 530);
    window_->PushClick(500, 570);
    Run();
    EXPECT_EQ(screen.tit, 5);
    EXPECT_EQ(game.pr, 1);
    EXPECT_FALSE(std::filesystem::exists("save3.dat"));  // reading creates nothing
    // The notice was drawn by that frame and is gone from the next.
    EXPECT_EQ(game.RestScreenNotice, 0);
    const int minutes = game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute];
    ClickAndReveal(200, 550);  // back: paragraph 1's entry runs
    EXPECT_EQ(game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute], minutes + 10);
}

}  // namespace
}  // namespace save_test
