// The debug tools in the running game: the gesture on the rest screen
// switches the mode on, the status line shows the debug values, the story's
// debug entry opens the menu, and every page opens, shows the content and
// returns.
#include <gtest/gtest.h>

#include <string>

#include "app/shell.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/surface.h"
#include "tests/support/headless_game.h"

namespace {

class DebugScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        Run();  // the title page
        BackBufferDC->SetRecording(&rec_);
    }
    void TearDown() override {
        if (BackBufferDC != nullptr) BackBufferDC->SetRecording(nullptr);
        HeadlessGameTest::TearDown();
    }
    // Clicks, lets the frame be composed and revealed, and keeps what it drew.
    void Step(int x, int y) {
        rec_.Clear();
        ClickAndReveal(x, y);
    }
    bool Shows(const std::string& utf8) const {
        for (const platform::RecordedText& t : rec_.texts)
            if (t.bytes == Utf8ToCp932(utf8)) return true;
        return false;
    }
    std::string TextAt(int x, int y) const {
        for (const platform::RecordedText& t : rec_.texts)
            if (t.x == x && t.y == y) return Cp932ToUtf8(t.bytes);
        return "";
    }
    platform::Recording rec_;
};

TEST_F(DebugScenario, TheGestureOpensTheMenuAndEveryPageOpensAndReturns) {
    ShowParagraph(1);
    screen.tit = kRest;
    InvalidateMainWindow();
    Run();

    Step(5, 5);  // arms: nothing is repainted
    EXPECT_EQ(screen.DebugMode, 2);
    EXPECT_TRUE(rec_.texts.empty());
    Step(1015, 5);
    EXPECT_EQ(screen.DebugMode, 1);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(TextAt(400, 0), "tit=0");
    EXPECT_EQ(TextAt(560, 0), "pr=1");
    EXPECT_EQ(TextAt(630, 0), "gopr=" + std::to_string(content.gopr[1]));
    EXPECT_FALSE(Shows("The Tin Quill And Amber Heron"));

    for (int turn = 0; turn < 10 && game.PageState != -1; ++turn) Step(500, 100);
    ASSERT_EQ(game.PageState, -1);
    ASSERT_TRUE(Shows("∇ デバッグ"));
    Step(930, 290);
    ASSERT_EQ(screen.tit, kDebugMenu);
    EXPECT_TRUE(Shows("▼総パラグラフ数"));
    EXPECT_EQ(TextAt(560, 80), std::to_string(content.ParaRecordCount));
    const std::string records = "Chkpr=" + std::to_string(content.ParaRecordCount);
    EXPECT_EQ(TextAt(400, 0), "tit=38");

    const struct {
        const char* entry;
        int x, y;
        int page;
        const char* shown;  // a text of the real content the page shows
        int backX, backY;
    } pages[] = {
        {"item table", 800, 90, kItemTable, nullptr, 260, 10},
        {"paragraph manager", 800, 110, kParagraphManager, records.c_str(), 340, 10},
        {"monster list", 800, 130, kMonsterList, nullptr, 340, 10},
        {"monster list by area", 800, 150, kMonsterListByArea, nullptr, 340, 10},
        {"flag check", 300, 170, kFlagCheck, "490)", 10, 10},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.entry);
        Step(p.x, p.y);
        EXPECT_EQ(screen.tit, p.page);
        if (p.shown != nullptr) {
            EXPECT_TRUE(Shows(p.shown));
        }
        Step(p.backX, p.backY);
        EXPECT_EQ(screen.tit, kDebugMenu);
    }
    // The first rows of the item table and the monster lists hold the content's names.
    Step(800, 90);
    EXPECT_EQ(TextAt(0, 40), Cp932ToUtf8(content.ItemText[2 * 100]));
    Step(260, 10);
    Step(800, 130);
    EXPECT_EQ(TextAt(0, 60), Cp932ToUtf8(content.MonsterText[10]));
    Step(340, 10);
    Step(800, 150);
    EXPECT_EQ(TextAt(0, 20), Cp932ToUtf8(content.AreaName[0]));
    Step(340, 10);

    // The level table leads back to the story, and the story's entry to the menu.
    Step(800, 250);
    EXPECT_EQ(screen.tit, kLevelTable);
    EXPECT_EQ(TextAt(60, 40), "24");
    Step(500, 500);
    EXPECT_EQ(screen.tit, kParagraph);
    Step(930, 290);
    EXPECT_EQ(screen.tit, kDebugMenu);

    // Normal mode: the title is back on the status line and the entry is gone.
    Step(800, 70);
    EXPECT_EQ(screen.DebugMode, 0);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_TRUE(Shows("The Tin Quill And Amber Heron"));
    EXPECT_FALSE(Shows("∇ デバッグ"));
    Step(930, 290);
    EXPECT_EQ(screen.tit, kParagraph);
}

}  // namespace
