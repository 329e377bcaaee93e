// Frames of the game as the player sees them, compared pixel by pixel with
// the pictures kept under tests/app/data/kept/: the map tab on the first
// paragraph (a new map), the paragraph a choice leads to (its scene, text
// and picture), and the two heaviest spell frames of a battle (the earth's
// spikes and the flame over every row). The drawing layer may be made
// faster; these pictures must never change with it. With TINQUILL_UPDATE_FRAMES=1 in the
// environment the test writes them anew instead.
#include "tests/support/kept_frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "party/panels.h"
#include "run_folder.h"
#include "tests/support/battle_of_four.h"
#include "tests/support/headless_game.h"

namespace {

class KeptFramesTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        run_folder_.emplace();
        HeadlessGameTest::SetUp();
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        run_folder_.reset();
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        // The revealed window and the composed frame are the same picture.
        const platform::Surface& image = window_->Image();
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.PixelAt(x, y) != BackBufferDC->PixelAt(x, y))
                    return ::testing::AssertionFailure()
                           << name << ": the window differs from the frame at " << x << "," << y;
        return kept_frames::MatchesKeptFrame(image, std::string(APP_TEST_DATA_DIR) + "/kept/" + name + ".png", name);
    }
    std::optional<app_test::InRunFolder> run_folder_;
};

TEST_F(KeptFramesTest, TheMapTabOfANewMapAndTheParagraphAChoiceLeadsTo) {
    SetRandomSeed(20240601);
    Run();
    ClickAndReveal(500, 510);  // ∇最初から始める
    for (int page = 1; page <= 4; ++page) ClickAndReveal(10, 10);
    ASSERT_EQ(screen.tit, kParagraph);
    ClickAndReveal(10, 10);  // the first paragraph's next page, with its choice

    // The map tab, clicked on the tab strip above the panel: the new map.
    const int strip = screen.PanelOffsetY + kPanelTop - kTabHeight / 2;
    const int map_tab = TabFootLeft(kTabMap) + kTabFootWidth / 2;
    ClickAndReveal(map_tab, strip);
    ASSERT_EQ(screen.InfoTab, kTabMap);
    EXPECT_TRUE(Matches("map_tab"));

    // The choice: a paragraph with its scene and its picture.
    const int before = game.pr;
    ClickAndReveal(40, 290);
    ASSERT_NE(game.pr, before);
    EXPECT_TRUE(Matches("paragraph"));
    if (kept_frames::Updating()) GTEST_SKIP() << "wrote the kept frames";
}

// The battle view with the spell's picture over every harmed row, as composed
// before it is revealed.
TEST(KeptSpellFramesTest, TheEarthAndTheFlameOverEveryRow) {
    const app_test::InRunFolder run_folder;
    const struct {
        int spell;
        const char* name;
    } cases[] = {{2, "spell_earth"}, {21, "spell_flame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play::Game driver;
        ASSERT_TRUE(battle_of_four::Start(driver));
        battle_of_four::DrawSpellFrame(*BackBufferDC, c.spell);
        EXPECT_TRUE(kept_frames::MatchesKeptFrame(*BackBufferDC,
                                                  std::string(APP_TEST_DATA_DIR) + "/kept/" + c.name + ".png", c.name));
    }
}

}  // namespace
