// The title, record menu, prologue, how-to-play and game-over screens, and
// the shared drawing routines they use.
#include "app/screens.h"

#include <gtest/gtest.h>

#include "app/dispatch.h"
#include "app/screen_texts.h"
#include "app_test_support.h"
#include "common/random.h"
#include "common/state.h"
#include "tests/support/stand_in_rows.h"
#include "ui/drawing.h"

namespace {

using app_test::RecordingFrame;

// Fixture for the tests that draw or click through the global screen and game state. The
// free-standing tests further down skip it, so those that depend on that state reset it
// themselves.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // Has to follow ResetGameState, which puts the seed back to 0. A fixed seed gives the
        // random stars the same places on every run.
        SetRandomSeed(12345);
        LoadScreenTexts();
        // The reset state is used here without InitNewGameState, so the values the title page
        // needs are set by hand. The page prints this one as "Ver 1.19".
        screen.VersionNumber = 1.19f;
        screen.PanelOffsetY = 26;
        // The title's clicks lead to the load screen and the battle menu
        // once those are in the game.
        InitScreenTable();
        InstallStandInRow(kLoad);
        InstallStandInRow(kBattleCommandMenu);
    }
    void TearDown() override { ClearScreenTable(); }
};

// Drawing step 0 also moves the step on to 1, the step at which the click test below finds the
// start menu's rows answering.
TEST_F(ScreensTest, TitlePageDrawsWordsVersionAndStartMenu) {
    RecordingFrame f;
    screen.tit = 1;
    screen.ScreenStep = 0;
    DrawTitleOrPrologue(f.dc);
    EXPECT_EQ(screen.ScreenStep, 1);

    struct Expected {
        const char* text;
        int x, y;
        platform::Color color;
    } expected[] = {
        {"The", 290, 190, platform::Rgb(255, 55, 55)},
        {"Tin", 410, 190, platform::Rgb(255, 55, 55)},
        {"Quill", 530, 190, platform::Rgb(255, 55, 55)},
        {"And", 430, 235, platform::Rgb(55, 255, 255)},
        {"Amber Heron", 330, 280, platform::Rgb(155, 155, 155)},
        {"Ver 1.19", 680, 310, platform::Rgb(255, 255, 255)},
        {"Tavex2 Presents", 445, 660, platform::Rgb(255, 255, 255)},
        {"∇最初から始める", 435, 500, platform::Rgb(255, 255, 255)},
        {"∇記録を再開する", 435, 520, platform::Rgb(255, 255, 255)},
        {"∇ゲームの進め方", 435, 540, platform::Rgb(255, 255, 255)},
    };
    for (const auto& e : expected) {
        // The last copy of a word is the word itself (its shadow comes first).
        const platform::RecordedText* found = nullptr;
        for (const auto& t : f.rec.texts)
            if (Cp932ToUtf8(t.bytes) == e.text) found = &t;
        ASSERT_NE(found, nullptr) << e.text;
        EXPECT_EQ(found->x, e.x) << e.text;
        EXPECT_EQ(found->y, e.y) << e.text;
        EXPECT_EQ(found->color, e.color) << e.text;
    }
    // Find gives an earlier copy than the loop above settles on, here the shadow: 3 right of and 2
    // below the word, so (290, 190) becomes (293, 192). The font check on "The" therefore looks at
    // the shadow's font too.
    const platform::RecordedText* shadow = f.Find("The");
    EXPECT_EQ(shadow->x, 293);
    EXPECT_EQ(shadow->y, 192);
    EXPECT_EQ(shadow->color, platform::Rgb(105, 55, 55));
    EXPECT_EQ(f.Find("The")->font, FontLarge);
    EXPECT_EQ(f.Find("Tavex2 Presents")->font, FontBody);

    // The menu box: yellow outline, black fill.
    bool menu_box = false;
    // Other shapes are drawn on the page as well, so the box is picked out by its exact corners.
    // It encloses the three menu rows at 500, 520 and 540.
    for (const auto& s : f.rec.shapes)
        if (s.kind == platform::RecordedShape::kRectangle && s.l == 390 && s.t == 495 && s.r == 630 && s.b == 565)
            menu_box = s.pen == platform::Rgb(255, 255, 0) && s.brush == platform::Rgb(0, 0, 0);
    EXPECT_TRUE(menu_box);
    // The streak runs from black at (800, 30) to white at (290, 422).
    EXPECT_EQ(f.dc.PixelAt(290, 422), platform::Rgb(255, 255, 255));
}

// The same routine draws both menus at step 0, and screen.tit decides which: 28 gives the three
// records in place of the start menu.
TEST_F(ScreensTest, RecordMenuReplacesTheStartMenu) {
    RecordingFrame f;
    screen.tit = 28;
    screen.ScreenStep = 0;
    DrawTitleOrPrologue(f.dc);
    EXPECT_EQ(f.Find("∇最初から始める"), nullptr);
    struct {
        const char* text;
        int x, y;
    } expected[] = {{"記録を読み込みます", 430, 480},
                    {"∇冒険の記録１", 430, 520},
                    {"∇冒険の記録２", 430, 540},
                    {"∇冒険の記録３", 430, 560}};
    for (const auto& e : expected) {
        const auto* t = f.Find(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->x, e.x);
        EXPECT_EQ(t->y, e.y);
    }
}

// A line is centred on x 512 by its byte count: half its width is 4 pixels per byte, or 2 on page
// 1 with its smaller letters. The 70-byte motto thus starts at 512 - 140 = 372. Page 4 leaves the
// step at 5, which HandlePrologueClick takes as the end of the sequence.
TEST_F(ScreensTest, ProloguePagesAreCentredByBytesAndStepOn) {
    for (int page = 1; page <= 4; ++page) {
        RecordingFrame f;
        screen.tit = 30;
        screen.ScreenStep = static_cast<std::int16_t>(page);
        DrawTitleOrPrologue(f.dc);
        EXPECT_EQ(screen.ScreenStep, page + 1);
        ASSERT_EQ(f.rec.texts.size(), ScreenTexts.prologue[page].size()) << "page " << page;
        for (const auto& t : f.rec.texts) {
            const int bytes = static_cast<int>(t.bytes.size());
            EXPECT_EQ(t.x, 512 - (page == 1 ? 2 : 4) * bytes) << Cp932ToUtf8(t.bytes);
            EXPECT_EQ(t.color, platform::Rgb(255, 255, 255));
        }
    }
}

// A step without a page must stay as it is, not merely draw nothing: the title's click handler
// still tells 5, 6 and 100 apart afterwards.
TEST_F(ScreensTest, OtherStepsDrawNothing) {
    for (int step : {5, 6, 100, -1}) {
        RecordingFrame f;
        screen.tit = 1;
        screen.ScreenStep = static_cast<std::int16_t>(step);
        DrawTitleOrPrologue(f.dc);
        EXPECT_TRUE(f.rec.texts.empty()) << step;
        EXPECT_TRUE(f.rec.shapes.empty()) << step;
        EXPECT_EQ(screen.ScreenStep, step);
    }
    for (int step : {0, 4, 100}) {
        RecordingFrame f;
        screen.tit = 37;
        screen.ScreenStep = static_cast<std::int16_t>(step);
        DrawHowToPlayPage(f.dc);
        EXPECT_TRUE(f.rec.texts.empty()) << step;
        EXPECT_EQ(screen.ScreenStep, step);
    }
}

TEST_F(ScreensTest, HowToPlayPagesStepOnAndEndWithTheClosingLine) {
    for (int page = 1; page <= 3; ++page) {
        RecordingFrame f;
        screen.tit = 37;
        screen.ScreenStep = static_cast<std::int16_t>(page);
        DrawHowToPlayPage(f.dc);
        EXPECT_EQ(screen.ScreenStep, page + 1);
        // At least, not exactly: page 3 adds the closing line, which is not among the lines in
        // ScreenTexts.
        EXPECT_GE(f.rec.texts.size(), ScreenTexts.help[page].size());
    }
    RecordingFrame f;
    screen.ScreenStep = 3;
    DrawHowToPlayPage(f.dc);
    const auto* closing = f.Find("それでは、オープニングに進みましょう・・・");
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->x, 120);
    EXPECT_EQ(closing->y, 420);
    EXPECT_EQ(closing->color, platform::Rgb(255, 255, 255));
}

// The whole list of texts is compared first, and with an ASSERT, so the indexes 0 to 2 used below
// are sure to exist.
TEST_F(ScreensTest, GameOverWordingDependsOnPartySizeOnly) {
    struct Case {
        std::int16_t size;
        const char* first;
    } cases[] = {{1, "あなたは力尽き、もはや動けない！！"},
                 {2, "パーティは力尽き、もはや誰も動けない！！"},
                 {4, "パーティは力尽き、もはや誰も動けない！！"}};
    for (const auto& c : cases) {
        RecordingFrame f;
        game.PartySize = c.size;
        DrawGameOver(f.dc);
        ASSERT_EQ(f.Texts(), (std::vector<std::string>{c.first, "あなたの冒険もここまでだ・・・", "ＴＨＥ　ＥＮＤ"}));
        EXPECT_EQ(f.rec.texts[0].y, 10);
        EXPECT_EQ(f.rec.texts[1].y, 30);
        EXPECT_EQ(f.rec.texts[2].y, 70);
        EXPECT_EQ(f.rec.texts[2].x, 0);
    }
}

// At steps 1 and 3 the row decides, and the edges 500, 520, 540 and 560 belong to no row. At 5, 6
// and 100 the height of the click does not matter. Opening the prologue keeps the step (3 stays
// 3), while the record menu starts again at 0.
TEST_F(ScreensTest, TitleClicksByRowAndStep) {
    struct Case {
        std::int16_t step;
        int y;
        std::int16_t tit;        // after the click
        std::int16_t next_step;  // after the click
        bool repaint;
    } cases[] = {
        {1, 510, 30, 1, true},  {1, 530, 28, 0, true}, {1, 550, 37, 1, true}, {1, 500, 1, 1, false},
        {1, 520, 1, 1, false},  {1, 540, 1, 1, false}, {1, 560, 1, 1, false}, {1, 10, 1, 1, false},
        {3, 510, 30, 3, true},  {3, 530, 28, 0, true},  // leafed on by keys
        {5, 530, 0, 5, true},   {6, 510, 0, 6, true},  {6, 550, 0, 6, true},  {100, 530, 8, 100, true},
        {100, 5, 8, 100, true},
    };
    for (const auto& c : cases) {
        // Clears the repaint request of the case before; otherwise the cases that expect none
        // would fail.
        ResetGameState();
        screen.tit = kTitle;
        screen.ScreenStep = c.step;
        screen.ClickY = static_cast<std::int16_t>(c.y);
        // Any value but 0 would do: it shows whether the handler cleared the choice or left it
        // alone.
        game.ClickedChoice = 7;
        HandleTitleScreenClick();
        EXPECT_EQ(screen.tit, c.tit) << "step " << c.step << " y " << c.y;
        EXPECT_EQ(screen.ScreenStep, c.next_step) << "step " << c.step << " y " << c.y;
        EXPECT_EQ(screen.RepaintWanted == 1, c.repaint) << "step " << c.step << " y " << c.y;
        // Ending a pause or a finished sequence clears the choice trigger.
        EXPECT_EQ(game.ClickedChoice, (c.step == 5 || c.step == 6) ? 0 : 7);
    }
}

// Each record answers 10 below the top of its text, so the one drawn at 520 is hit at 530. The
// edge at 540 between two rows chooses nothing. Slot 0 with an empty file name means no record was
// chosen, and the menu then stays open without a repaint.
TEST_F(ScreensTest, RecordMenuChoosesARecordOnlyOnItsRows) {
    struct Case {
        int y;
        std::int16_t slot;
        const char* file;
    } cases[] = {{530, 1, "save1.dat"}, {550, 2, "save2.dat"}, {570, 3, "save3.dat"},
                 {490, 0, ""},          {582, 0, ""},          {540, 0, ""}};  // inside the frame
    for (const auto& c : cases) {
        ResetGameState();
        screen.tit = 28;
        screen.ClickY = static_cast<std::int16_t>(c.y);
        HandleRecordMenuClick();
        EXPECT_EQ(screen.SaveSlot, c.slot) << c.y;
        EXPECT_EQ(game.SaveFileName, c.file) << c.y;
        EXPECT_EQ(screen.tit, c.slot ? 18 : 28) << c.y;
        EXPECT_EQ(screen.RepaintWanted, c.slot ? 1 : 0) << c.y;
    }
}

// The step is the one the last paint left behind, one past the page on show. The prologue ends at
// 5, after page 4, and how-to-play at 4, after page 3, where it goes on to the prologue's first
// page.
TEST_F(ScreensTest, PrologueAndHowToPlayClicksEndTheirSequences) {
    screen.tit = 30;
    screen.ScreenStep = 3;
    HandlePrologueClick();
    EXPECT_EQ(screen.tit, 30);
    EXPECT_EQ(screen.RepaintWanted, 1);
    screen.ScreenStep = 5;
    game.ClickedChoice = 4;
    HandlePrologueClick();
    EXPECT_EQ(screen.tit, 0);
    EXPECT_EQ(game.ClickedChoice, 0);

    screen.tit = 37;
    screen.ScreenStep = 2;
    HandleHowToPlayClick();
    EXPECT_EQ(screen.tit, 37);
    screen.ScreenStep = 4;
    HandleHowToPlayClick();
    EXPECT_EQ(screen.tit, 30);
    EXPECT_EQ(screen.ScreenStep, 1);
}

// The shade is half the distance from the middle column, 512, rounded down: 412 / 2 = 206 at x 100
// and 511 / 2 = 255 at x 1023. Only x 0 gives 256, one more than a colour channel holds, hence the
// clamp.
TEST(StarfieldTest, ShadeIsDarkInTheMiddleAndClampedAtTheLeftEdge) {
    EXPECT_EQ(StarShade(512), 0);
    EXPECT_EQ(StarShade(1), 255);
    EXPECT_EQ(StarShade(0), 255);  // would be 256
    EXPECT_EQ(StarShade(1023), 255);
    EXPECT_EQ(StarShade(100), 206);
}

TEST(StarfieldTest, DrawsOneThousandAndOneStarsAndLeavesTheBlackPen) {
    ResetGameState();
    RecordingFrame f;
    SetRandomSeed(99);
    DrawStarfield(f.dc);
    int lines = 0;
    for (const auto& s : f.rec.shapes)
        if (s.kind == platform::RecordedShape::kLine) ++lines;
    EXPECT_EQ(lines, 1001);
    EXPECT_EQ(f.dc.CurrentPen().color, PenBlack.color);
    // Two thousand and two fractions were drawn.
    SetRandomSeed(99);
    // Two fractions for each of the 1001 stars. Comparing the seeds afterwards catches a change in
    // that number, which would shift every random result that follows a starfield.
    for (int i = 0; i < 2002; ++i) GenerateRandomFraction();
    const std::uint32_t expected_seed = RandomSeed();
    SetRandomSeed(99);
    DrawStarfield(f.dc);
    EXPECT_EQ(RandomSeed(), expected_seed);
}

TEST(DrawingTest, ClearScreenLeavesBlackPenAndBrush) {
    RecordingFrame f;
    // Starts from a red brush and a grey page, so that a ClearScreen that did nothing would fail
    // the checks.
    f.dc.SelectBrush(BrushRed);
    f.dc.Clear(platform::Rgb(9, 9, 9));
    ClearScreen(f.dc);
    EXPECT_EQ(f.dc.PixelAt(0, 0), 0u);
    EXPECT_EQ(f.dc.PixelAt(1023, 767), 0u);
    EXPECT_EQ(f.dc.CurrentBrush().color, BrushBlack.color);
    EXPECT_EQ(f.dc.CurrentPen().color, PenBlack.color);
}

// With these origins the frame lies partly off the screen (its shadow starts at x 1189, y -123),
// so the recorded shapes are checked instead of pixels. The shadow has to come first for the box
// to cover it. The white pen and purple brush stay selected for whatever is drawn next.
TEST(DrawingTest, PopupFrameFollowsTheOrigins) {
    ResetGameState();
    RecordingFrame f;
    screen.TextOriginX = 512;
    screen.PanelOffsetY = -360;
    DrawPopupFrame(f.dc);
    ASSERT_GE(f.rec.shapes.size(), 3u);
    const auto& shadow = f.rec.shapes[0];
    EXPECT_EQ(shadow.l, 512 + 677);
    EXPECT_EQ(shadow.t, -360 + 237);
    EXPECT_EQ(shadow.pen, platform::Rgb(125, 125, 125));
    const auto& box = f.rec.shapes[1];
    EXPECT_EQ(box.r, 512 + 1003);
    EXPECT_EQ(box.b, -360 + 320);
    EXPECT_EQ(box.brush, platform::Rgb(65, 40, 65));
    EXPECT_EQ(f.dc.CurrentPen().color, PenWhite.color);
    EXPECT_EQ(f.dc.CurrentBrush().color, BrushPurple.color);
}

// The point (100, 100) lies inside the picture's place, so it would show anything painted there in
// spite of the failed read.
TEST(DrawingTest, MissingPictureDrawsNothing) {
    ResetGameState();
    RecordingFrame f;
    game.PicturePath = "./grh/no-such-picture.gdt";
    EXPECT_FALSE(DrawPictureFile(f.dc, 46, 50, 931, 467));
    EXPECT_TRUE(f.rec.shapes.empty());
    EXPECT_EQ(f.dc.PixelAt(100, 100), 0u);
}

}  // namespace
