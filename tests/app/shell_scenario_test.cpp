// Scenarios on the headless game: start-up, the reveal, the title menu, the
// prologue and help pages, quitting, the game-over screen and the music.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/dispatch.h"
#include "app/shell.h"
#include "app_test_support.h"
#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/support/headless_game.h"
#include "tests/support/stand_in_rows.h"
#include "ui/message_log.h"
#include "ui/screen_table.h"
#include "ui/shared_screens.h"

namespace {

class ShellScenario : public HeadlessGameTest {};

TEST_F(ShellScenario, StartUpRevealsTheTitlePageInTwentyPasses) {
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ScreenStep, 0);
    EXPECT_EQ(screen.RevealDelay, 20);
    const std::uint32_t start = platform::TickCount();

    EXPECT_EQ(Run(), LoopEnd::kNoMoreInput);
    EXPECT_EQ(screen.ScreenStep, 1);  // the title page was drawn
    EXPECT_EQ(screen.RevealActive, 0);
    EXPECT_EQ(screen.RevealPass, 0);
    EXPECT_EQ(screen.RevealLine, 0);
    EXPECT_EQ(window_->PresentCount(), 20);
    EXPECT_EQ(platform::TickCount() - start, 400u);  // 20 pauses of 20 ms

    // Every line of the frame reached the window.
    const platform::Surface& image = window_->Image();
    for (int y = 0; y < 768; ++y)
        for (int x : {0, 290, 512, 1023}) ASSERT_EQ(image.PixelAt(x, y), BackBufferDC->PixelAt(x, y)) << x << "," << y;
    EXPECT_EQ(image.PixelAt(290, 422), platform::Rgb(255, 255, 255));  // the streak's white end
    // The title page records its track; the opening plays on under it.
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/title.mp3");
    EXPECT_EQ(screen.MusicNumber, 1);
    EXPECT_EQ(MusicDevice->OpenPath(), PlayingTrack());
    EXPECT_NE(PlayingTrack(), "./music/title.mp3");
}

TEST_F(ShellScenario, ClicksDuringARevealAreLost) {
    // Run the reveal halfway, then click the "∇最初から始める" row.
    ASSERT_TRUE(PaintPending());
    PaintFrame();
    for (int i = 0; i < 39 * 10; ++i) RevealNextLine();
    EXPECT_EQ(screen.RevealPass, 10);
    screen.ClickX = 3;
    screen.ClickY = 4;
    Click(500, 510);
    Run();
    EXPECT_EQ(screen.tit, 1);
    EXPECT_EQ(screen.ClickX, 3);
    EXPECT_EQ(screen.ClickY, 4);
    EXPECT_EQ(window_->PresentCount(), 20);
    // The first click after the reveal counts.
    ClickAndReveal(500, 510);
    EXPECT_EQ(screen.tit, 30);
    EXPECT_EQ(screen.ClickY, 510);
}

// A fast double click on a choice: the second click arrives before the new
// page is painted. It is lost, so the choice's entry runs and the page shown
// is the first choice's (the monkey found the shops' way out, 53, shown
// without its entry and so without a way on).
TEST_F(ShellScenario, ASecondClickBeforeThePaintIsLost) {
    Run();
    ShowParagraph(2);
    const int target = content.ChoiceTarget[1][content.gopr[2]];
    ASSERT_GT(target, 0);
    Click(100, 290);  // choice 1
    Click(100, 290);  // again, before the paint
    Run();
    EXPECT_EQ(game.pr, target);
    EXPECT_EQ(game.ParaEventsDone, 1);  // the entry ran
    EXPECT_EQ(game.ClickedChoice, 0);
}

TEST_F(ShellScenario, TitleLeadsThroughThePrologueToTheParagraphScreen) {
    Run();
    ClickAndReveal(500, 510);  // ∇最初から始める
    EXPECT_EQ(screen.tit, 30);
    EXPECT_EQ(screen.ScreenStep, 2);  // page 1 shown
    for (int page = 2; page <= 4; ++page) {
        ClickAndReveal(10, 10);
        EXPECT_EQ(screen.ScreenStep, page + 1);
    }
    EXPECT_EQ(screen.tit, 30);
    game.ClickedChoice = 3;
    Click(10, 10);
    // The last click leaves for the paragraph screen without arming an entry.
    Run();
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.ClickedChoice, 0);
}

TEST_F(ShellScenario, HowToPlayLeadsIntoThePrologue) {
    Run();
    ClickAndReveal(500, 550);  // ∇ゲームの進め方
    EXPECT_EQ(screen.tit, 37);
    EXPECT_EQ(screen.ScreenStep, 2);
    ClickAndReveal(10, 10);
    ClickAndReveal(10, 10);
    EXPECT_EQ(screen.ScreenStep, 4);  // page 3 shown
    ClickAndReveal(10, 10);
    EXPECT_EQ(screen.tit, 30);
    EXPECT_EQ(screen.ScreenStep, 2);  // prologue page 1 shown
}

TEST_F(ShellScenario, KeysLeafThroughThePrologueOnTheTitleScreen) {
    Run();
    for (int page = 1; page <= 4; ++page) {
        Key(platform::kKeySpace);
        Run();
        EXPECT_EQ(screen.tit, 1);
        EXPECT_EQ(screen.ScreenStep, page + 1);
    }
    Key(platform::kKeyReturn);
    EXPECT_EQ(Run(), LoopEnd::kNoMoreInput);
    EXPECT_EQ(screen.tit, 0);
}

TEST_F(ShellScenario, ModifiersAloneAndSystemKeysTurnNoPage) {
    Run();
    ASSERT_EQ(screen.ScreenStep, 1);  // the title page is shown
    const int presents = window_->PresentCount();
    for (int key : {static_cast<int>(platform::kKeyModifier), static_cast<int>(platform::kKeySystem)}) {
        Key(key);
        Run();
        EXPECT_EQ(screen.ScreenStep, 1) << key;
    }
    EXPECT_EQ(window_->PresentCount(), presents);
    // On the last prologue page they do not return to the story either.
    screen.ScreenStep = 5;
    Key(platform::kKeySystem);
    Run();
    EXPECT_EQ(screen.tit, kTitle);
    Key('Q');  // an ordinary key does
    Run();
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(ShellScenario, AKeyDoesNotWipeAMessagePauseOrAPendingBattle) {
    Run();
    for (std::int16_t step : {6, 100}) {
        screen.tit = 1;
        screen.ScreenStep = step;
        const int presents = window_->PresentCount();
        Key(platform::kKeySpace);
        Run();
        EXPECT_EQ(window_->PresentCount(), presents) << step;
        EXPECT_EQ(screen.ScreenStep, step);
        EXPECT_EQ(screen.tit, 1);
    }
}

TEST_F(ShellScenario, EventsThatAskForNoRepaintComposeNoFrame) {
    Run();
    ASSERT_EQ(screen.ScreenStep, 1);
    const int presents = window_->PresentCount();
    Click(500, 600);                                            // misses every row
    window_->Push({platform::EventType::kMusicDone, 0, 0, 0});  // the track ended
    Run();
    screen.tit = 4;  // any key but Esc on any screen but 1
    screen.PaintedScreen = 4;
    Key(platform::kKeySpace);
    Run();
    screen.tit = 1;
    EXPECT_EQ(screen.ScreenStep, 1);  // no paint drew a further page
    EXPECT_EQ(window_->PresentCount(), presents);
    EXPECT_EQ(screen.RevealActive, 0);
}

TEST_F(ShellScenario, EscQuitsDuringARevealAndNoFurtherLineIsCopied) {
    PaintFrame();
    for (int i = 0; i < 39 * 3 + 5; ++i) RevealNextLine();
    const int presents = window_->PresentCount();
    Key(platform::kKeyEscape);
    EXPECT_EQ(Run(), LoopEnd::kQuit);
    EXPECT_TRUE(window_->IsDestroyed());
    EXPECT_EQ(window_->PresentCount(), presents);
    EXPECT_EQ(MusicDevice->OpenPath(), "");  // the device was closed
    // Lines of the passes after the fourth never reached the window, though
    // the frame has drawing on some of them.
    bool frame_has_later_lines = false;
    for (int y = 0; y < 768; ++y) {
        if (y % 20 < 4) continue;
        for (int x = 0; x < 1024; ++x) {
            ASSERT_EQ(window_->Image().PixelAt(x, y), 0u) << x << "," << y;
            if (BackBufferDC->PixelAt(x, y) != 0) frame_has_later_lines = true;
        }
    }
    EXPECT_TRUE(frame_has_later_lines);
}

TEST_F(ShellScenario, ACloseRequestQuits) {
    Run();
    window_->Push({platform::EventType::kClose, 0, 0, 0});
    Click(500, 510);  // after the quit message nothing more is handled
    EXPECT_EQ(Run(), LoopEnd::kQuit);
    EXPECT_TRUE(window_->IsDestroyed());
    EXPECT_EQ(screen.tit, 1);
}

TEST_F(ShellScenario, QuitConfirmationEndsTheGameOnlyFromItsRow) {
    Run();
    // The rest screen's quit question, as its subsystem installs it.
    const ScreenRow quit_row{kQuitConfirmation, DrawConfirmationLines, HandleConfirmationClick,
                             ScreenLayout::kFullPage};
    InstallScreenRows({&quit_row, 1});
    screen.tit = 26;
    ClickAndReveal(10, 650);  // ⇒取り止め
    EXPECT_EQ(screen.tit, 5);
    screen.tit = 26;
    Click(700, 630);  // ⇒実行
    EXPECT_EQ(Run(), LoopEnd::kQuit);
    EXPECT_FALSE(PaintPending());
}

TEST_F(ShellScenario, GameOverNeedsTwoClicksEvenAfterAVictoryLatch) {
    Run();
    screen.tit = 4;
    screen.SaveSlot = 100;  // left over from a victory without loot
    game.PartySize = 1;
    InvalidateMainWindow();
    Run();
    EXPECT_EQ(screen.MusicNumber, 100);
    EXPECT_EQ(PlayingTrack(), "./music/gameover.mp3");
    EXPECT_EQ(ClickAndReveal(10, 10), LoopEnd::kNoMoreInput);
    EXPECT_FALSE(window_->IsDestroyed());
    EXPECT_EQ(ClickAndReveal(10, 10), LoopEnd::kQuit);
    EXPECT_TRUE(window_->IsDestroyed());
}

TEST_F(ShellScenario, RecordMenuOpensFromTheTitle) {
    Run();
    ClickAndReveal(500, 530);  // ∇記録を再開する
    EXPECT_EQ(screen.tit, 28);
    EXPECT_EQ(screen.ScreenStep, 1);  // the title page with the record menu was drawn
    Click(500, 490);                  // the heading: nothing
    Run();
    EXPECT_EQ(screen.tit, 28);
}

TEST_F(ShellScenario, MessageLogPanelColoursByTag) {
    Run();
    game.LineBuffer = "hero";
    screen.NextLogTag = 1;
    AppendLogLine();
    game.LineBuffer = "system";
    screen.NextLogTag = 11;
    AppendLogLine();
    screen.LogTag[0] = 0;  // an emptied line leaves its row empty
    app_test::RecordingFrame f;
    DrawMessageLog(f.dc);
    ASSERT_EQ(f.rec.texts.size(), 2u);
    EXPECT_EQ(f.rec.texts[0].color, platform::Rgb(105, 55, 180));
    EXPECT_EQ(f.rec.texts[0].x, 6);
    EXPECT_EQ(f.rec.texts[0].y, 385 + 20);
    EXPECT_EQ(f.rec.texts[1].color, platform::Rgb(205, 205, 205));
    EXPECT_EQ(f.rec.texts[1].y, 384 + 20);
    EXPECT_EQ(f.dc.TextColor(), platform::Rgb(205, 205, 205));
    ASSERT_FALSE(f.rec.shapes.empty());
    EXPECT_EQ(f.rec.shapes[0].pen, platform::Rgb(0, 0, 255));
    EXPECT_EQ(f.rec.shapes[0].t, 382);
}

TEST(OpeningTrackTest, PickedAtEvenOddsFromTheSeed) {
    // Over a hundred seeds each opening comes up about half the time, and a
    // seed picks the same one again.
    auto openingOf = [](std::uint32_t seed) {
        ResetGameState();
        SetRandomSeed(seed);
        platform::HeadlessWindow window;
        auto music = platform::CreateSilentMusicDevice();
        CreateMainWindow(&window, music.get());
        const std::string picked = screen.MusicOpenParams.TrackName;
        EXPECT_EQ(music->OpenPath(), picked) << seed;
        EXPECT_TRUE(PaintPending());
        ReleaseMainWindow();
        return picked;
    };
    std::map<std::string, int> picks;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const std::string picked = openingOf(seed);
        ++picks[picked];
        if (seed <= 3) {
            EXPECT_EQ(openingOf(seed), picked) << seed;
        }
    }
    ASSERT_EQ(picks.size(), 2u);
    for (const char* track : {"./music/atlantis.mp3", "./music/kazefuru-chi.mp3"}) {
        EXPECT_GE(picks[track], 30) << track;
        EXPECT_LE(picks[track], 70) << track;
    }
}

TEST(DisplaySpeedTest, SetsThePauseAfterEachPass) {
    struct Case {
        std::int16_t speed, before, after;
    } cases[] = {{1, 0, 10}, {2, 0, 20}, {3, 0, 30}, {0, 20, 20}, {4, 30, 30}, {-1, 10, 10}};
    for (const auto& c : cases) {
        screen.DisplaySpeed = c.speed;
        screen.RevealDelay = c.before;
        ApplyDisplaySpeed();
        EXPECT_EQ(screen.RevealDelay, c.after) << c.speed;
    }
}

}  // namespace

namespace {

TEST(StartUpFailureTest, AWindowThatCannotBeMadeIsReported) {
    ResetGameState();
    platform::UseVirtualClock(0);
    ApplicationDevices devices;
    devices.make_window = [](std::string* error) {
        *error = "no display";
        return std::unique_ptr<platform::Window>();
    };
    std::string error;
    EXPECT_FALSE(StartApplication(devices, &error));
    EXPECT_NE(error.find("window"), std::string::npos) << error;
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EndApplication();
    platform::UseRealClock();
}

}  // namespace
