// The words that tell a player how magic points come back. Every spell spends
// them; a night at the inn fills them, and a rest or a sleep on the rest
// screen, however long, gives none back. A player who slept his only healer
// through a day below the town and found him as empty as before did not know
// where to take him.

#include <gtest/gtest.h>

#include <string>

#include "app/screen_texts.h"
#include "common/state.h"
#include "common/state_party.h"
#include "platform/font.h"
#include "story/world_rest.h"
#include "tests/story/body_fixture.h"
#include "tests/story/help_entry.h"
#include "ui/resources.h"

namespace {

class MagicPointsWords : public body_fixture::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        static const bool ready = [] {
            std::string error;
            if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
            CreateDrawingResources();
            LoadScreenTexts();
            return true;
        }();
        (void)ready;
        // Two members, tired and fed, each with 2 of 10 magic points left.
        game.PartySize = 2;
        for (int s = 1; s <= 2; ++s) {
            game.CombatantMaxMP[s] = 10;
            game.CombatantMP[s] = 2;
            game.CombatantHunger[s] = 1000;
            game.CombatantFatigue[s] = 800;
        }
    }
    static int MagicPoints() { return game.CombatantMP[1] + game.CombatantMP[2]; }
};

TEST_F(MagicPointsWords, TheHelpSaysTheInnFillsThemAndARestOrASleepDoesNot) {
    const std::string entry = HelpEntry(2, "魔力：");
    ASSERT_FALSE(entry.empty());
    SCOPED_TRACE("the how-to-play: 「" + entry + "」");

    // The rest screen: two hours' rest, then a night's sleep, hour by hour.
    game.RestTicks = 12;
    RestParty();
    RestParty();
    screen.tit = 27;
    for (int hour = 0; hour < 10; ++hour) RunSleep(dc);
    EXPECT_EQ(MagicPoints(), 4);
    for (const char* word : {"休憩", "睡眠", "戻りません"})
        EXPECT_NE(entry.find(word), std::string::npos) << "not told: " << word;

    // The night at the inn.
    Run(363);
    EXPECT_EQ(MagicPoints(), 20);
    EXPECT_NE(entry.find("宿"), std::string::npos) << "the inn is not named";
}

}  // namespace
