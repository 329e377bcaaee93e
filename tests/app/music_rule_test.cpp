// The music rule on the headless game: which track the device is asked to
// play at start-up, on the title page, in the story and on the screens that
// record a track of their own, and that a repaint never restarts a track.
#include "app/music_rule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/shell.h"
#include "common/state.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "platform/window.h"
#include "tools/play/game_driver.h"
#include "ui/music_record.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

using Log = std::vector<std::string>;

// Logs what it is asked to do: "open <path>", "once" (a play that ends with
// a notice) and "loop". It plays until the test ends the track.
class LoggingMusicDevice final : public platform::MusicDevice {
public:
    explicit LoggingMusicDevice(Log* log) : log_(log) {}
    bool Open(const std::string& path) override {
        Close();
        path_ = path;
        log_->push_back("open " + path);
        return true;
    }
    void Play(platform::Window*) override { Start("once"); }
    void PlayLooped() override { Start("loop"); }
    void Rewind() override { playing_ = false; }
    void Close() override {
        path_.clear();
        playing_ = false;
    }
    const std::string& OpenPath() const override { return path_; }
    bool IsSilent() const override { return false; }
    bool IsPlaying() const override { return playing_; }
    void End() { playing_ = false; }

private:
    void Start(const char* how) {
        playing_ = !path_.empty();
        log_->push_back(how);
    }
    Log* log_;
    std::string path_;
    bool playing_ = false;
};

// Screens that join the rule by recording their track when painted, as the
// battle, victory and loot screens do. The rest screen records nothing here:
// the rule gives it its track.
template <Track kTrack>
void PaintRecording(platform::Surface&) {
    RecordTrack(kTrack);
}
void PaintNothing(platform::Surface&) {}
// A victory without loot: the win track, then the pause that returns to the
// story at the next click.
void PaintVictory(platform::Surface&) {
    RecordTrack(Track::kWin);
    screen.tit = kTitle;
    screen.ScreenStep = kStepFinished;
}

class MusicRuleScenario : public ::testing::Test {
protected:
    void SetUp() override {
        play::Options options = play::Untitled();
        options.makeMusic = [this] {
            auto device = std::make_unique<LoggingMusicDevice>(&log_);
            device_ = device.get();
            return std::unique_ptr<platform::MusicDevice>(std::move(device));
        };
        std::string error;
        ASSERT_TRUE(game_.Start(options, &error)) << error;
        window_ = &game_.Window();
        static constexpr ScreenRow kRows[] = {
            {kRest, PaintNothing, nullptr, ScreenLayout::kStory},
            {kSleep, PaintNothing, nullptr, ScreenLayout::kStory},
            {kItemPopup, PaintNothing, nullptr, ScreenLayout::kStory},
            {kLoad, PaintNothing, nullptr, ScreenLayout::kStory},  // lets the title's record menu open
            {kBattleCommandMenu, PaintRecording<Track::kBattle>, nullptr, ScreenLayout::kBattle},
            {kBattleHelp, PaintRecording<Track::kBoss>, nullptr, ScreenLayout::kBattle},
            {kVictory, PaintVictory, nullptr, ScreenLayout::kBattle},
            {kLoot, PaintRecording<Track::kItemGet>, nullptr, ScreenLayout::kFullPage},
        };
        InstallScreenRows(kRows);
        opening_ = screen.MusicOpenParams.TrackName;
    }
    void TearDown() override { game_.Stop(); }

    // What the device was asked since the last call.
    Log Asked() { return std::exchange(log_, Log{}); }
    // Clicks, lets the frame be revealed and returns what the device was asked.
    Log Click(int x, int y) {
        window_->PushClick(x, y);
        RunMainLoop();
        return Asked();
    }
    // Shows `screen_id` with a composed paint (as a click that opens it would).
    Log Show(ScreenId screen_id) {
        screen.tit = screen_id;
        return Repaint();
    }
    Log Repaint() {
        InvalidateMainWindow();
        RunMainLoop();
        return Asked();
    }
    // The track ends and the device's notice reaches the window.
    Log EndTrack() {
        device_->End();
        window_->Push({platform::EventType::kMusicDone, 0, 0, 0});
        RunMainLoop();
        return Asked();
    }
    // A new game up to its first paragraph, through the title and prologue;
    // returns what the device was asked at the paragraph's first paint.
    Log StartNewGame() {
        RunMainLoop();
        Log asked = Click(500, 510);  // "∇最初から始める"
        for (int i = 0; i < 10 && screen.tit != kParagraph; ++i) asked = Click(500, 400);
        EXPECT_EQ(screen.tit, kParagraph);
        return asked;
    }
    static Log Plays(Track track) {
        const TrackInfo& info = InfoOf(track);
        return {std::string("open ") + info.path, info.play == TrackPlay::kLoop ? "loop" : "once"};
    }

    play::Game game_;
    platform::HeadlessWindow* window_ = nullptr;
    LoggingMusicDevice* device_ = nullptr;
    Log log_;
    std::string opening_;
};

TEST_F(MusicRuleScenario, TheOpeningPlaysOnceUnderTheTitlePageThenTheTitleTrackLoops) {
    ASSERT_TRUE(opening_ == "./music/atlantis.mp3" || opening_ == "./music/kazefuru-chi.mp3") << opening_;
    // Start-up picks the opening but opens no device before the title is on
    // the window: the device is made in the pause after the first pass, and
    // the opening starts on it at once.
    EXPECT_EQ(device_, nullptr);
    EXPECT_EQ(PlayingTrack(), opening_);
    ASSERT_TRUE(PaintPending());
    PaintFrame();
    for (int line = 0; line < 38; ++line) RevealNextLine();
    EXPECT_EQ(device_, nullptr);
    RevealNextLine();  // the first pass's last line: the window is presented
    ASSERT_NE(device_, nullptr);
    EXPECT_EQ(MusicDevice, device_);
    EXPECT_EQ(window_->PresentCount(), 1);
    EXPECT_EQ(Asked(), (Log{"open " + opening_, "once"}));

    RunMainLoop();  // the title page records its track but the opening goes on
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/title.mp3");
    EXPECT_EQ(screen.MusicNumber, 1);
    EXPECT_EQ(Asked(), Log{});
    EXPECT_EQ(Click(500, 530), Log{});  // "∇記録を再開する": the record menu keeps it too
    ASSERT_EQ(screen.tit, kRecordMenu);

    EXPECT_EQ(EndTrack(), Plays(Track::kTitle));
    EXPECT_EQ(EndTrack(), Log{});  // a looping track sends no notice; a stray one changes nothing
}

TEST_F(MusicRuleScenario, LeavingTheTitlePageHandsOverToTheTitleTrackOnce) {
    RunMainLoop();
    Asked();
    EXPECT_EQ(Click(500, 510), Plays(Track::kTitle));  // the prologue's first page
    ASSERT_EQ(screen.tit, kPrologue);
    EXPECT_EQ(Click(500, 400), Log{});  // further pages keep it playing
    // The opening's notice arrives late, after it was replaced: nothing changes.
    window_->Push({platform::EventType::kMusicDone, 0, 0, 0});
    RunMainLoop();
    EXPECT_EQ(Asked(), Log{});
    EXPECT_EQ(PlayingTrack(), "./music/title.mp3");
}

TEST_F(MusicRuleScenario, TheStoryPlaysItsPlacesTrackAndARepaintNeverRestartsIt) {
    EXPECT_EQ(StartNewGame(), Plays(Track::kCastle));  // paragraph 1, the castle
    EXPECT_EQ(screen.MusicNumber, 1);
    EXPECT_EQ(Repaint(), Log{});

    screen.MusicNumber = 2;  // the old wells
    EXPECT_EQ(Repaint(), Plays(Track::kWell));
    EXPECT_EQ(Repaint(), Log{});
    screen.MusicNumber = 3;  // Reme
    EXPECT_EQ(Repaint(), Plays(Track::kRemu));
    screen.MusicNumber = 100;  // a record saved at the game over: the castle town
    EXPECT_EQ(Repaint(), Plays(Track::kCastle));
}

TEST_F(MusicRuleScenario, RestBattleVictoryAndLootPlayTheirTracksAndTheStoryTrackComesBack) {
    StartNewGame();
    EXPECT_EQ(Show(kRest), Plays(Track::kRest));
    EXPECT_EQ(Show(kSleep), Log{});  // screens under the rest keep its track
    EXPECT_EQ(Show(kRest), Log{});
    EXPECT_EQ(Show(kParagraph), Plays(Track::kCastle));
    EXPECT_EQ(Show(kItemPopup), Log{});  // a popup over the story keeps the place's track

    EXPECT_EQ(Show(kBattleCommandMenu), Plays(Track::kBattle));
    EXPECT_EQ(Repaint(), Log{});
    EXPECT_EQ(Show(kVictory), Plays(Track::kWin));
    EXPECT_EQ(EndTrack(), Log{});  // the fanfare plays once, then silence
    EXPECT_EQ(Repaint(), Log{});   // the pause's repaint does not play it again
    EXPECT_EQ(Show(kParagraph), Plays(Track::kCastle));

    EXPECT_EQ(Show(kBattleHelp), Plays(Track::kBoss));
    EXPECT_EQ(Show(kLoot), Plays(Track::kItemGet));
    EXPECT_EQ(EndTrack(), Log{});
    EXPECT_EQ(Repaint(), Log{});
    EXPECT_EQ(Show(kParagraph), Plays(Track::kCastle));
    // A second rest starts the rest track again, though the record still held it.
    EXPECT_EQ(Show(kRest), Plays(Track::kRest));
}

// A load from the title lands on the rest screen with the title's track in
// the record: the rest track takes over there, and the place's track at the
// return to the story.
TEST_F(MusicRuleScenario, ALoadFromTheTitleLandsOnTheRestTrack) {
    RunMainLoop();
    Asked();
    EXPECT_EQ(EndTrack(), Plays(Track::kTitle));
    EXPECT_EQ(Click(500, 530), Log{});  // the record menu keeps the title's track
    ASSERT_EQ(screen.tit, kRecordMenu);
    EXPECT_EQ(Show(kRest), Plays(Track::kRest));
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/rest.mp3");
    EXPECT_EQ(Show(kSleep), Log{});
    EXPECT_EQ(Show(kParagraph), Plays(Track::kCastle));
}

TEST_F(MusicRuleScenario, TheGameOverPlaysOnceAndItsRepaintsLeaveSilence) {
    StartNewGame();
    EXPECT_EQ(Show(kGameOver), Plays(Track::kGameOver));
    EXPECT_EQ(screen.MusicNumber, 100);
    EXPECT_EQ(Click(500, 400), Log{});  // the first click repaints
    EXPECT_EQ(EndTrack(), Log{});
    EXPECT_EQ(Repaint(), Log{});
}

}  // namespace
