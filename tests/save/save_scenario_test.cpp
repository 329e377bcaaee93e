// The whole game headless: rest, sleep until morning, save in slot 2, quit,
// start again and load slot 2 from the title; the window system's repaints
// in between change nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/application.h"
#include "app/shell.h"
#include "platform/surface.h"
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
    HeadlessGameTest::TearDown();  // NOLINT(bugprone-parent-virtual-call): the game itself ends and starts
    HeadlessGameTest::SetUp();     // NOLINT(bugprone-parent-virtual-call): again, the run folder kept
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

// The texts a frame draws, kept while the test runs.
class RecordingScenario : public SaveScenario {
protected:
    void SetUp() override {
        SaveScenario::SetUp();
        if (HasFatalFailure()) return;
        Run();  // the title page
        BackBufferDC->SetRecording(&rec_);
    }
    void TearDown() override {
        if (BackBufferDC != nullptr) BackBufferDC->SetRecording(nullptr);
        SaveScenario::TearDown();
    }
    void Step(int x, int y) {
        rec_.Clear();
        ClickAndReveal(x, y);
    }
    bool Shows(const char* utf8) const {
        for (const platform::RecordedText& t : rec_.texts)
            if (t.bytes == Utf8ToCp932(utf8)) return true;
        return false;
    }
    platform::Recording rec_;
};

constexpr const char* kDamaged = "記録データが壊れています！！";
constexpr const char* kNoRecord = "この記録には、まだ何も書き込まれていません。";

// From the title nothing is in play: a slot without a record says so (it is
// not called damaged) and a new game starts at its opening paragraph, whose
// page is shown as after the prologue.
TEST_F(RecordingScenario, TheTitlesRecordMenuWithAnEmptySlotStartsANewGame) {
    Step(500, 530);
    ASSERT_EQ(screen.tit, kRecordMenu);
    Step(500, 570);
    EXPECT_EQ(screen.tit, kRest);
    EXPECT_TRUE(Shows(kNoRecord));
    EXPECT_FALSE(Shows(kDamaged));
    EXPECT_EQ(game.pr, 0);
    EXPECT_FALSE(std::filesystem::exists("save3.dat"));  // reading creates nothing
    Step(340, 450);                                      // the rest screen again (the speed it has): the notice is gone
    EXPECT_EQ(screen.tit, kRest);
    EXPECT_FALSE(Shows(kNoRecord));

    const int minutes = game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute];
    EXPECT_EQ(minutes, 14 * 60);
    Step(200, 550);  // back to the adventure: the opening page, its entry not run
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.pr, 0);
    EXPECT_EQ(game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute], minutes);
}

// The record menu is no dead end: a click above or below its frame leads
// back to the title page; inside the frame only the three rows act.
TEST_F(RecordingScenario, TheRecordMenuLeadsBackToTheTitle) {
    for (int y : {600, 470, 100}) {
        SCOPED_TRACE(y);
        Step(500, 530);
        ASSERT_EQ(screen.tit, kRecordMenu);
        for (int inside : {490, 510, 582}) {
            Step(500, inside);
            EXPECT_EQ(screen.tit, kRecordMenu);
            EXPECT_TRUE(rec_.texts.empty()) << "no repaint for " << inside;
        }
        Step(100, y);
        EXPECT_EQ(screen.tit, kTitle);
        EXPECT_TRUE(Shows("∇記録を再開する"));
        EXPECT_FALSE(Shows("∇冒険の記録１"));
    }
    Step(500, 510);  // the title's rows act again: the prologue
    EXPECT_EQ(screen.tit, kPrologue);
}

// From the rest screen of a game in play, a load that cannot be carried out
// (no record, a damaged one, a hostile file) changes nothing of the game:
// the player stays on the rest screen with the notice, and goes back to the
// same paragraph at the same time with the same party and bag.
TEST_F(RecordingScenario, ALoadThatCannotBeCarriedOutLeavesTheGameInPlay) {
    StandInASafeParagraph();
    const int restY = kLeftSlotY[game.ChoiceMenu[RestChoice]];
    Step(100, restY);
    ASSERT_EQ(screen.tit, kRest);
    Step(300, 230);  // two hours of rest: the clock is not the new game's
    // A sound record in slot 2, then damaged by one digit.
    Step(200, 310);
    Step(100, 630);
    ASSERT_TRUE(std::filesystem::exists("save2.dat"));
    std::string record = ReadBytes("save2.dat");
    const std::size_t digit = record.find_first_of("123456789", record.size() / 2);
    record[digit] = record[digit] == '1' ? '2' : '1';
    WriteBytes("save2.dat", record);
    // The party and bag in play differ from any record.
    game.CombatantHP[1] = 5;
    game.Inventory[kInvCount][1][1] = 3;
    const SavedValues inPlay = LiveValues();
    const int paragraph = game.pr;
    const int minutes = game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute];
    ASSERT_NE(minutes, 14 * 60);

    struct Case {
        const char* what;
        int slot;
        const char* notice;
        void (*prepare)();
    };
    const Case cases[] = {
        {"no record", 1, kNoRecord, [] {}},
        {"a damaged record", 2, kDamaged, [] {}},
        {"a named pipe", 3, kDamaged, [] { ASSERT_EQ(::mkfifo("save3.dat", 0644), 0); }},
        {"a folder", 3, kDamaged, [] { std::filesystem::create_directory("save3.dat"); }},
        {"a link to the null device", 3, kDamaged, [] { std::filesystem::create_symlink("/dev/null", "save3.dat"); }},
        {"a huge file", 3, kDamaged, [] { WriteBytes("save3.dat", std::string(1 << 20, '7')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("save3.dat");
        c.prepare();
        ::alarm(20);  // a load that waits on the file fails here instead of hanging
        Step(200, 350 + 20 * c.slot);
        ASSERT_EQ(screen.tit, kLoad);
        Step(100, 630);
        ::alarm(0);
        EXPECT_EQ(screen.tit, kRest);
        EXPECT_TRUE(Shows(c.notice));
        EXPECT_TRUE(LiveValues() == inPlay);
        EXPECT_EQ(game.pr, paragraph);
        EXPECT_EQ(game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute], minutes);
    }

    Step(200, 550);  // back to the adventure: the same paragraph, no time passing
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.pr, paragraph);
    EXPECT_EQ(game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute], minutes);
    EXPECT_TRUE(LiveValues() == inPlay);
}

// The game stops in the middle of a save, with the record moved aside and
// the new names file already in place: the next start of the game puts the
// previous save back whole, and the title's record menu loads it with its
// caption.
TEST_F(SaveScenario, TheNextStartPutsBackTheSaveAGameStoppedInTheMiddleOf) {
    Run();
    StandInASafeParagraph();
    ClickAndReveal(100, kLeftSlotY[game.ChoiceMenu[RestChoice]]);
    ASSERT_EQ(screen.tit, kRest);
    ClickAndReveal(200, 310);  // save row 2
    ClickAndReveal(100, 630);  // "⇒実行"
    ASSERT_TRUE(std::filesystem::exists("save2.dat"));
    const SavedValues saved = LiveValues();
    const std::string caption = content.SaveSlotLabel[2];
    const std::string names = ReadBytes("pnamesave2.dat");

    // Another game, saved into slot 2 until the game stops with the record
    // not in place.
    game.CombatantName[1] = "another";
    game.GameClock[kClockDay] = 1;
    content.SaveSlotLabel[2] = "another caption";
    game.SaveFileName = RecordFileName(2);
    int step = 1;
    for (;; ++step) {
        ASSERT_LT(step, 40) << "the save never left the record aside";
        platform::InjectFileCrash(step);
        SaveGame();
        platform::InjectFileFault(0);
        if (!std::filesystem::exists("save2.dat")) break;
        ASSERT_TRUE(FinishInterruptedSave());
    }
    EXPECT_NE(ReadBytes("pnamesave2.dat"), names);

    // A new run of the game: the title's record menu, slot 2.
    HeadlessGameTest::TearDown();  // NOLINT(bugprone-parent-virtual-call): the game itself ends and starts
    HeadlessGameTest::SetUp();     // NOLINT(bugprone-parent-virtual-call): again, the run folder kept
    EXPECT_EQ(ReadBytes("pnamesave2.dat"), names);
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
        const std::string f = e.path().filename().string();
        EXPECT_TRUE(f == "save2.dat" || f == "pnamesave2.dat" || f == "filename.dat") << f;
    }
    Run();
    ClickAndReveal(500, 530);
    ClickAndReveal(500, 550);
    EXPECT_EQ(screen.tit, kRest);
    EXPECT_EQ(game.RestScreenNotice, 0);
    EXPECT_TRUE(LiveValues() == saved);
    EXPECT_EQ(content.SaveSlotLabel[2], caption);
}

}  // namespace
}  // namespace save_test
