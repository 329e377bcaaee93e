// The rest screen: its rows, colours and notices, and every click.
#include "save/rest_screen.h"

#include "save/save_screens.h"
#include "save_fixture.h"
#include "ui/screen_ids.h"
#include "ui/shared_screens.h"

namespace save_test {
namespace {

class RestScreenTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        screen.tit = kRest;
        surface_.SetRecording(&recording_);
    }
    void Click(int x, int y) {
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleRestScreenClick();
    }
    const platform::RecordedText* Drawn(const char* utf8) const {
        for (const platform::RecordedText& t : recording_.texts)
            if (t.bytes == Utf8ToCp932(utf8)) return &t;
        return nullptr;
    }
    platform::Surface surface_{1024, 768};
    platform::Recording recording_;
};

TEST_F(RestScreenTest, ClicksActOnTheirRowsOnly) {
    struct Case {
        const char* what;
        int x, y;
        int tit;
        bool repaint;
    };
    const Case cases[] = {
        {"pool the gold", 140, 190, kParagraph, true},
        {"rest half an hour", 180, 230, kRest, true},
        {"between two rest rows", 210, 230, kRest, false},
        {"sleep", 200, 250, kSleep, true},
        {"save row 3", 440, 330, kSaveConfirmation, true},
        {"right of the save rows", 450, 330, kRest, false},
        {"load row 2 far right", 590, 390, kLoadConfirmation, true},
        {"a heading", 200, 270, kRest, false},
        {"back to the adventure", 131, 550, kParagraph, true},
        {"on the left edge", 130, 550, kRest, false},
        {"end the adventure", 300, 570, kQuitConfirmation, true},
        {"back row right of x 600, party of one", 700, 550, kParagraph, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.tit = kRest;
        game.PartySize = 1;
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, c.tit);
        EXPECT_EQ(screen.RepaintWanted == 1, c.repaint);
    }
}

// Each of the three rest rows rests its own time, and the party is the less
// tired for it.
TEST_F(RestScreenTest, EachRestRowRestsItsOwnTime) {
    struct Case {
        const char* row;
        int x, minutes;
    };
    for (const Case& c : {Case{"half an hour", 180, 30}, Case{"one hour", 240, 60}, Case{"two hours", 300, 120}}) {
        SCOPED_TRACE(c.row);
        game.PartySize = 1;
        game.GameClock[kClockHour] = 9;
        game.GameClock[kClockMinute] = 0;
        game.CombatantFatigue[1] = 500;
        Click(c.x, 230);
        EXPECT_EQ(60 * (game.GameClock[kClockHour] - 9) + game.GameClock[kClockMinute], c.minutes);
        EXPECT_LT(game.CombatantFatigue[1], 500);
        EXPECT_EQ(game.RestScreenNotice, 2);
        EXPECT_EQ(screen.tit, kRest);
    }
}

TEST_F(RestScreenTest, SaveAndLoadRowsChooseTheSlot) {
    game.GameClock[kClockMinute] = 30;
    Click(200, 310);  // save row 2
    EXPECT_EQ(screen.SaveSlot, 2);
    EXPECT_EQ(game.SaveFileName, "save2.dat");
    EXPECT_EQ(content.SaveSlotLabel[2], "NO DATA");  // captioned only once saved

    screen.tit = kRest;
    Click(500, 410);  // load row 3
    EXPECT_EQ(screen.SaveSlot, 3);
    EXPECT_EQ(game.SaveFileName, "save3.dat");
    EXPECT_EQ(screen.tit, kLoadConfirmation);
    EXPECT_NE(content.SaveSlotLabel[3], game.SaveFileName);  // the caption is not touched
}

TEST_F(RestScreenTest, SettingsTakeEffectAtOnce) {
    struct Case {
        int x, y;
        std::int16_t ScreenState::*option;
        int value;
    };
    const Case cases[] = {
        {250, 450, &ScreenState::DisplaySpeed, 3},     {420, 450, &ScreenState::DisplaySpeed, 2},
        {520, 450, &ScreenState::DisplaySpeed, 1},     {345, 470, &ScreenState::AutoIllustration, 0},
        {320, 470, &ScreenState::AutoIllustration, 1}, {399, 490, &ScreenState::AutoHelp, 0},
        {301, 490, &ScreenState::AutoHelp, 1},
    };
    for (const Case& c : cases) {
        Click(c.x, c.y);
        EXPECT_EQ(screen.*c.option, c.value) << c.x << "," << c.y;
    }
    EXPECT_EQ(screen.RevealDelay, 10);  // the last speed chosen: fast
}

TEST_F(RestScreenTest, BattleOrderGridAnswersInsideTheDrawnBlocksOnly) {
    struct Case {
        int party, x, y;
        int slot, order;  // slot 0: the grid does not take the click
    };
    const Case cases[] = {
        {3, 700, 250, 2, 3}, {3, 700, 330, 3, 1}, {3, 650, 370, 3, 3},
        {3, 601, 439, 3, 6}, {3, 700, 200, 0, 0},  // y must exceed 200
        {3, 600, 250, 0, 0},                       // x must exceed 600
        {3, 700, 441, 0, 0},                       // slot 4 is not in the party
        {5, 700, 670, 5, 6}, {5, 700, 700, 0, 0},  // below the guest's block
        {1, 700, 250, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        game.PartySize = static_cast<std::int16_t>(c.party);
        for (int s = 0; s <= 6; ++s) game.MemberTactic[s] = 0;
        screen.tit = kRest;
        Click(c.x, c.y);
        for (int s = 0; s <= 6; ++s) EXPECT_EQ(game.MemberTactic[s], s == c.slot ? c.order : 0) << s;
        if (c.slot != 0) {
            EXPECT_EQ(screen.tit, kRest);
        }
    }
}

TEST_F(RestScreenTest, DebugCornersArmThenSwitchOn) {
    Click(1010, 10);  // the switching corner alone does nothing
    EXPECT_EQ(screen.DebugMode, 0);
    Click(5, 5);
    EXPECT_EQ(screen.DebugMode, 2);
    EXPECT_EQ(screen.RepaintWanted, 0);  // the arming click shows nothing
    Click(200, 190);                     // any other click leaves it armed
    EXPECT_EQ(screen.DebugMode, 2);
    screen.tit = kRest;
    Click(1010, 10);
    EXPECT_EQ(screen.DebugMode, 1);
    EXPECT_EQ(screen.tit, kParagraph);
    screen.tit = kRest;
    Click(5, 5);
    EXPECT_EQ(screen.DebugMode, 2);
}

TEST_F(RestScreenTest, DrawsEveryRowWithItsColourAndTheNoticeOnce) {
    game.PartySize = 5;
    game.CombatantName[3] = "Rastin";
    game.MemberTactic[3] = 2;
    game.MemberTactic[5] = 0;
    screen.DisplaySpeed = 1;
    game.RestScreenNotice = 2;
    content.SaveSlotLabel[2] = "caption";
    screen.tit = kSaveConfirmation;  // the captions file is not read under a question
    PaintConfirmation(surface_);

    const struct {
        const char* text;
        int x, y;
        platform::Color colour;
    } rows[] = {
        {"－　休憩中　－", 420, 120, platform::Rgb(255, 255, 255)},
        {"▼金貨を集める", 130, 180, platform::Rgb(185, 255, 205)},
        {"（要注意！！）", 240, 240, platform::Rgb(255, 55, 55)},
        {"　【冒険の記録２：caption】", 130, 380, platform::Rgb(255, 255, 255)},
        {"【　ＦＡＳＴ　】", 430, 440, platform::Rgb(255, 255, 255)},
        {"【　ＳＬＯＷ　】", 230, 440, platform::Rgb(85, 85, 85)},
        {"休憩を取り、疲労が回復したようだ。", 380, 620, platform::Rgb(255, 255, 255)},
        {"冒険の記録 0 に書き込みます", 380, 600, platform::Rgb(255, 255, 255)},
        {"Rastin", 640, 320, platform::Rgb(185, 255, 205)},
        {"肉弾攻撃", 740, 340, platform::Rgb(255, 255, 255)},
        {"果敢に行け！", 740, 320, platform::Rgb(105, 105, 105)},
        {"アイテム使おう", 700, 660, platform::Rgb(105, 105, 105)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const platform::RecordedText* t = nullptr;
        for (const platform::RecordedText& d : recording_.texts)
            if (d.x == r.x && d.y == r.y && d.bytes == Utf8ToCp932(r.text)) t = &d;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->color, r.colour);
    }
    EXPECT_EQ(screen.tit, kSave);
    EXPECT_EQ(game.RestScreenNotice, 0);

    recording_.Clear();
    screen.tit = kRest;
    PaintRestScreen(surface_);
    EXPECT_EQ(Drawn("休憩を取り、疲労が回復したようだ。"), nullptr);
}

TEST_F(RestScreenTest, SaveAndLoadRunOnlyInThePaintAfterTheConfirmingClick) {
    screen.SaveSlot = 1;
    game.SaveFileName = "save1.dat";
    screen.tit = kSave;
    PaintSaveStep(surface_);  // a repaint without the click
    EXPECT_FALSE(platform::FileExists("save1.dat"));
    EXPECT_EQ(screen.tit, kSave);

    screen.FileStepArmed = 1;
    PaintSaveStep(surface_);
    EXPECT_TRUE(platform::FileExists("save1.dat"));
    EXPECT_EQ(screen.tit, kRest);

    game.GameClock[kClockHour] = 20;
    screen.tit = kLoad;
    PaintLoadStep(surface_);  // again without the click: nothing is loaded
    EXPECT_EQ(game.GameClock[kClockHour], 20);
    screen.FileStepArmed = 1;
    PaintLoadStep(surface_);
    EXPECT_EQ(game.GameClock[kClockHour], 14);
    EXPECT_EQ(game.ClickedChoice, 100);
    EXPECT_EQ(game.EncounterCooldown, 2);
    EXPECT_EQ(game.RestMusicState, 100);
}

// A load that finds no save: from the title the new game's opening page is
// shown without its entry; from a game in play that game goes on untouched.
TEST_F(RestScreenTest, AFailedLoadOpensTheNewGameFromTheTitleAndLeavesAGameInPlayAlone) {
    const struct {
        int fromTitle;
        int clickedChoice, restMusic;  // after the load
    } cases[] = {{1, 0, 100}, {0, 7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromTitle);
        screen.SaveSlot = 3;
        game.SaveFileName = "save3.dat";
        ASSERT_FALSE(platform::FileExists("save3.dat"));
        game.ClickedChoice = 7;
        game.RestMusicState = 3;
        screen.LoadFromTitle = static_cast<std::int16_t>(c.fromTitle);
        screen.tit = kLoad;
        screen.FileStepArmed = 1;
        PaintLoadStep(surface_);
        EXPECT_EQ(game.ClickedChoice, c.clickedChoice);
        EXPECT_EQ(game.RestMusicState, c.restMusic);
        EXPECT_EQ(screen.LoadFromTitle, 0);
    }
}

// A save asked for and then cancelled, in a folder where nothing was ever
// saved: no file is written and every caption stays as it was, so the load
// rows never show a record that is not there; the next save captions only
// its own slot. A save that fails leaves the captions alone as well.
TEST_F(RestScreenTest, ACancelledOrFailedSaveLeavesEveryCaptionAsItWas) {
    game.GameClock[kClockMonth] = 10;
    game.GameClock[kClockDay] = 26;
    game.GameClock[kClockHour] = 10;
    game.GameClock[kClockMinute] = 10;
    const std::string noData = "NO DATA";
    auto loadRow = [&](int slot) {
        const char* digit[] = {"", "１", "２", "３"};
        return std::string("　【冒険の記録") + digit[slot] + "：" + Cp932ToUtf8(noData) + "】";
    };
    // The rest screen as the player sees it, and the question over it.
    auto paint = [&](void (*paint)(platform::Surface&)) {
        recording_.Clear();
        paint(surface_);
    };
    auto answer = [&](int y) {
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleConfirmationClick();
    };

    struct Case {
        const char* what;
        int slot;
        int answerY;  // the click on the question
        int fault;    // the file operation that fails (0: none)
    };
    const Case cases[] = {
        {"cancelled on its row", 1, 650, 0},
        {"cancelled above the rows", 2, 610, 0},
        {"cancelled below the rows", 3, 700, 0},
        {"confirmed, its first file cannot be written", 1, 630, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.tit = kRest;
        paint(PaintRestScreen);
        Click(200, 270 + 20 * c.slot);  // the save row
        ASSERT_EQ(screen.tit, kSaveConfirmation);
        paint(PaintConfirmation);
        EXPECT_NE(Drawn(loadRow(c.slot).c_str()), nullptr);  // under the question too
        answer(c.answerY);
        platform::InjectFileFault(c.fault);
        paint(screen.tit == kSave ? PaintSaveStep : PaintRestScreen);
        platform::InjectFileFault(0);
        EXPECT_EQ(screen.tit, kRest);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(content.SaveSlotLabel[s], noData) << s;
            EXPECT_NE(Drawn(loadRow(s).c_str()), nullptr) << s;
        }
        EXPECT_TRUE(Files().empty());
        game.RestScreenNotice = 0;
    }

    // Saved at last, into slot 2: its caption, and the other two as they were.
    screen.tit = kRest;
    Click(200, 310);
    paint(PaintConfirmation);
    answer(630);
    paint(PaintSaveStep);
    const std::string caption = ComposeSlotCaption();
    EXPECT_EQ(Cp932ToUtf8(caption).rfind("10月26日 10：10 ", 0), 0u);
    EXPECT_EQ(ReadBytes(kCaptionsFile), noData + "\r\n" + caption + "\r\n" + noData + "\r\n");
    EXPECT_EQ(content.SaveSlotLabel[2], caption);
    EXPECT_NE(Drawn(("　【冒険の記録２：" + Cp932ToUtf8(caption) + "】").c_str()), nullptr);
    EXPECT_NE(Drawn(loadRow(1).c_str()), nullptr);
    EXPECT_NE(Drawn(loadRow(3).c_str()), nullptr);
}

}  // namespace
}  // namespace save_test
