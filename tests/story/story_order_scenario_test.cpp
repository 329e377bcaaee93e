// The story read in the orders a player can take: a page that presumes a
// state is reached only through the body that checks it. Played on the
// headless game with the real content, each case a state and the page the
// party comes to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/members.h"
#include "tests/story/story_page_scenario.h"
#include "ui/screen_ids.h"

namespace {

constexpr int kGrainStreet = 61;
constexpr int kGraveyard = 22;
constexpr int kFightAtDusk = 49;
constexpr int kRastinJoins = 63;

class StoryOrderScenario : public StoryPageScenario {};

// Rastin's joining page (63) tells of a lone hero helping him against the
// dead at dusk; only the cemetery's body knows when that holds, so every way
// into it goes through the fight it shows (49), and the grain street below
// the cemetery leads up to the cemetery itself.
TEST_F(StoryOrderScenario, RastinsJoiningPageIsReachedOnlyFromTheFightAtDusk) {
    std::vector<int> waysIn;
    for (int rec = 1; rec <= content.ParaRecordCount; ++rec)
        for (int c = 1; c <= 8; ++c)
            if (content.ChoiceTarget[c][rec] == kRastinJoins) waysIn.push_back(rec);
    ASSERT_EQ(waysIn.size(), 1u);
    EXPECT_EQ(waysIn[0], content.gopr[kFightAtDusk]);
}

struct GraveyardCase {
    const char* what;
    int partySize;  // 1 the hero, 2 with Rastin, 3 with Rastin and Simon
    int widowThanked, rastinMet, daggerTaken, rastinGone;
    int hour;  // the hour the party leaves the grain street (ten minutes before the arrival)
    int lands;
};

const GraveyardCase kGraveyardCases[] = {
    {"a lone hero who never met Rastin, at dusk after the widow's thanks", 1, 1, 0, 0, 0, 17, kFightAtDusk},
    {"a lone hero who never met Rastin, at noon", 1, 1, 0, 0, 0, 11, kGraveyard},
    {"a lone hero before the widow's thanks, at dusk", 1, 0, 0, 0, 0, 17, kGraveyard},
    {"Rastin in the party, at night", 2, 1, 1, 0, 0, 20, 296},
    {"the hero alone after Rastin left for good, at night", 1, 1, 1, 0, 1, 20, kGraveyard},
    {"Rastin and Simon in the party, the mine's act", 3, 1, 1, 1, 0, 11, kGraveyard},
};

TEST_F(StoryOrderScenario, TheGrainStreetLeadsUpToTheCemeteryWhoseBodyDecidesWhetherRastinIsMet) {
    for (const GraveyardCase& c : kGraveyardCases) {
        SCOPED_TRACE(c.what);
        game.PartySize = static_cast<std::int16_t>(c.partySize);
        if (c.partySize >= 2) SetUpSecondMember();
        if (c.partySize >= 3) SetUpThirdMember();
        game.StoryFlag[8] = static_cast<std::int16_t>(c.widowThanked);
        game.StoryFlag[9] = static_cast<std::int16_t>(c.rastinMet);
        game.StoryFlag[17] = static_cast<std::int16_t>(c.daggerTaken);
        game.StoryFlag[116] = static_cast<std::int16_t>(c.rastinGone);
        game.StoryFlag[46] = 0;
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.GameClock[kClockMinute] = 50;
        ShowPage(kGrainStreet);
        TakeChoiceTo(kGraveyard);
        EXPECT_EQ(game.pr, c.lands);
        EXPECT_EQ(game.PartySize, c.partySize) << "nobody joins on the way up";
        if (c.lands != kFightAtDusk) continue;
        ReadToTheLastPage();
        TakeChoiceTo(kRastinJoins);
        EXPECT_EQ(game.PartySize, 2);
        EXPECT_EQ(Cp932ToUtf8(game.CombatantName[2]), "ラスティン");
    }
}

// Reme's gate stamps the capital's permit once and sends the party on to the
// ferry quarter (673); the old town's south gate beyond it asks five coins.
// A party that spent its purse in Reme walks on past the warehouse lane (where
// the rope is found) back to the avenue, the town gate and out onto the plain
// for nothing.
TEST_F(StoryOrderScenario, APennilessPartyWalksFromRemesFerryQuarterOutOfTheTownGate) {
    game.PartySize = 2;
    SetUpSecondMember();
    for (int flag : {57, 60, 67}) game.StoryFlag[flag] = 1;
    for (int slot = 1; slot <= 2; ++slot)
        for (int row = 0; row < kBagRows; ++row) game.Inventory[kInvItem][row][slot] = 0;
    ShowPage(673);
    for (int next : {671, 672, 674, 677, 600, 601, 576}) {
        TakeChoiceTo(next);
        if (HasFatalFailure()) return;
        EXPECT_EQ(game.pr, next);
        ReadToTheLastPage();
        // The warehouse lane's rope is handed over under the page.
        for (int i = 0; i < 3 && screen.ScreenStep == kStepMessagePause; ++i) ClickAndReveal(700, 200);
    }
}

}  // namespace
