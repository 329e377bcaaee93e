// The story's own bodies played on the headless game with the real content:
// a gate, a companion joining, a door on the map, the tournament's
// appointment and a fare, each entered by clicking the choice that leads
// there.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/shell.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/items.h"
#include "party/members.h"
#include "party/record.h"
#include "platform/surface.h"
#include "tests/story/story_page_scenario.h"
#include "ui/screen_ids.h"

namespace {

class StoryBodiesScenario : public StoryPageScenario {
protected:
    void TearDown() override {
        if (BackBufferDC != nullptr) BackBufferDC->SetRecording(nullptr);
        StoryPageScenario::TearDown();
    }
    // The hero and Rastin, the hero's gold all in bag row 10, the hero selected.
    void PartyOfTwoWithGold(int coins) {
        game.PartySize = 2;
        SetUpSecondMember();
        FullHealth(2);
        screen.SelectedMember = 1;
        for (int row = 0; row < kBagRows; ++row)
            if (game.Inventory[kInvItem][row][1] == kGoldCoins) game.Inventory[kInvItem][row][1] = 0;
        game.Inventory[kInvItem][10][1] = kGoldCoins;
        game.Inventory[kInvCount][10][1] = static_cast<std::int16_t>(coins);
    }
    // Takes each choice in turn (choice target, paragraph it lands on: a body
    // may send the party on) and checks where the party stands after it.
    void Walk(std::initializer_list<std::pair<int, int>> steps) {
        for (const auto& [target, lands] : steps) {
            ReadToTheLastPage();
            TakeChoiceTo(target);
            ASSERT_EQ(game.pr, lands) << "the choice to " << target;
        }
    }
    // A story message under the page: the next click brings the choices.
    void EndMessagePause() {
        ASSERT_EQ(screen.tit, 1);
        ASSERT_EQ(screen.ScreenStep, 6);
        ClickAndReveal(700, 200);
        ASSERT_EQ(screen.tit, kParagraph);
        ReadToTheLastPage();
    }
    static void FullHealth(int size) {
        for (int s = 1; s <= size; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s];
    }
    bool Drew(const std::string& utf8) const {
        for (const platform::RecordedText& t : recording_.texts)
            if (t.bytes == Utf8ToCp932(utf8)) return true;
        return false;
    }
    std::string Log(int line) const { return Cp932ToUtf8(screen.LogLine[line]); }

    platform::Recording recording_;
};

TEST_F(StoryBodiesScenario, ANewGameMeetsRastinInTheGraveyardAndHeJoins) {
    ClickAndReveal(500, 510);  // ∇最初から始める
    for (int page = 0; page < 10 && screen.tit == 30; ++page) ClickAndReveal(10, 10);
    ASSERT_EQ(screen.tit, kParagraph);
    ASSERT_EQ(game.PartySize, 1);

    // The widow has thanked the party; it is nearly evening at the cemetery road.
    game.StoryFlag[8] = 1;
    game.GameClock[kClockHour] = 17;
    game.GameClock[kClockMinute] = 50;
    ShowPage(20);
    TakeChoiceTo(22);  // the evening's ten minutes: 18:00 at the gate
    EXPECT_EQ(game.pr, 49);
    ReadToTheLastPage();

    BackBufferDC->SetRecording(&recording_);
    TakeChoiceTo(63);  // 駆け寄って男の背を守る
    EXPECT_EQ(game.pr, 63);
    EXPECT_EQ(game.PartySize, 2);
    EXPECT_EQ(game.StoryFlag[9], 1);
    EXPECT_EQ(Cp932ToUtf8(game.CombatantName[2]), "ラスティン");
    EXPECT_TRUE(Drew("ラスティン")) << "the party panel shows him";
}

TEST_F(StoryBodiesScenario, TheGearRoomOfTheClockTowerLetsAPartyOfThreeThroughToTheFallingCeiling) {
    game.PartySize = 3;
    SetUpSecondMember();
    SetUpThirdMember();
    FullHealth(3);
    ShowPage(810);
    TakeChoiceTo(811);
    EXPECT_EQ(game.pr, 824);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(game.CombatantHP[s], game.CombatantMaxHP[s] - 2) << s;

    // A party of two stays in the gear room.
    game.PartySize = 2;
    FullHealth(2);
    ShowPage(810);
    TakeChoiceTo(811);
    EXPECT_EQ(game.pr, 811);
    EXPECT_EQ(game.CombatantHP[1], game.CombatantMaxHP[1]);
}

TEST_F(StoryBodiesScenario, AfterTheRoyalAudienceThePalaceGateLetsThePartyLeave) {
    // The audience given, the proof not yet found: every arrival at the gate
    // shows the king's thanks, and its way out must lead somewhere that does
    // not send the party straight back to the gate.
    game.StoryFlag[179] = 1;
    ShowPage(733);
    Walk({{739, 795}, {733, 733}});
    EXPECT_EQ(game.StoryFlag[184], 0);

    // From the old gate the hill town leads out past the gate again: the
    // warehouses, the closed tavern, the chapel and the castle's postern.
    Walk({{732, 732}, {730, 730}, {729, 729}, {725, 725}});
}

TEST_F(StoryBodiesScenario, TheEmptiedMinersHutLetsThePartyBackNorth) {
    // The fourth fruit given, the hut sends every visit on to its empty page;
    // from the tracks east of it (whose only other way is a dead-end shaft)
    // the party must still find the way back to the fork in the north.
    game.StoryFlag[59] = 4;
    ShowPage(433);
    Walk({{432, 508}, {431, 431}});
}

TEST_F(StoryBodiesScenario, TheDressingRoomDoorStepsEastOnTheMap) {
    game.StoryFlag[102] = 1;  // the basements are open at any hour
    ShowPage(907);
    const int x = game.MapPosX;
    const int y = game.MapPosY;
    TakeChoiceTo(909);
    EXPECT_EQ(game.pr, 909);
    EXPECT_EQ(game.MapPrevX, x);
    EXPECT_EQ(game.MapPosX, x + 1);
    EXPECT_EQ(game.MapPosY, y);
    ReadToTheLastPage();
    TakeChoiceTo(907);  // out through the door, one cell west
    EXPECT_EQ(game.MapPosX, x);
    EXPECT_EQ(game.MapPosY, y);

    // On the evening of the odd-day play the door leads elsewhere.
    game.StoryFlag[82] = 2;
    ShowPage(907);
    TakeChoiceTo(909);
    EXPECT_EQ(game.pr, 996);
    EXPECT_EQ(game.MapPosX, x);
}

TEST_F(StoryBodiesScenario, TheTournamentNoticeAndTheDayOfTheTournament) {
    game.StoryFlag[17] = 1;
    game.GameClock[kClockMonth] = 6;
    game.GameClock[kClockDay] = 29;
    game.GameClock[kClockHour] = 9;
    ShowPage(6);
    TakeChoiceTo(17);
    EXPECT_EQ(game.pr, 68);
    EXPECT_EQ(game.StoryFlag[18], 1);
    EXPECT_EQ(game.Deadline[kClockMonth], 7);
    EXPECT_EQ(game.Deadline[kClockDay], 1);

    game.StoryFlag[24] = 1;  // registered
    game.GameClock[kClockMonth] = 7;
    game.GameClock[kClockDay] = 1;
    game.GameClock[kClockHour] = 11;
    game.GameClock[kClockMinute] = 50;
    ReadToTheLastPage();
    TakeChoiceTo(34);
    EXPECT_EQ(game.pr, 69) << "noon on the day";

    // A party that comes the day after has missed it.
    game.GameClock[kClockDay] = 2;
    ShowPage(7);
    TakeChoiceTo(34);
    EXPECT_EQ(game.pr, 256);
    EXPECT_EQ(game.StoryFlag[18], 0);
    EXPECT_EQ(game.StoryFlag[24], 0);
}

TEST_F(StoryBodiesScenario, TheCoachFareIsPaidPerHeadOrRefused) {
    PartyOfTwoWithGold(25);
    ShowPage(621);
    TakeChoiceTo(622);
    EXPECT_EQ(game.pr, 622);
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 5);
    EXPECT_NE(Log(0).find("金貨"), std::string::npos) << Log(0);
    EndMessagePause();
    EXPECT_EQ(game.pr, 622);
    EXPECT_GE(game.ChoiceMenu[ChoiceCount], 1);

    ShowPage(621);
    TakeChoiceTo(622);
    EXPECT_EQ(game.pr, 625) << "five coins do not pay for two";
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 5);
    EndMessagePause();
    EXPECT_EQ(game.pr, 625);
}

// The theatre's basement: the door into Freya's rooms (974 -> 975) closes
// behind the party, the basement has no other way up, and the only way on is
// the stall's candy. A purse the old woman turns away is shown the ladder up
// to the landing above the red door, where the basement once held such a
// party for ever.
TEST_F(StoryBodiesScenario, AtTheTheatreBasementsStallAPurseShortOfTheCandyIsLetBackOut) {
    PartyOfTwoWithGold(30);
    game.GameClock[kClockHour] = 20;  // the basement is open in the evening
    ShowPage(978);
    TakeChoiceTo(980);
    EXPECT_EQ(game.pr, 982);
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 30);
    EndMessagePause();
    constexpr int kLanding = 910;
    TakeChoiceTo(kLanding);
    EXPECT_EQ(game.pr, kLanding);
}

TEST_F(StoryBodiesScenario, TheCoachRunsToRemeAndBackAndAPartyWithoutGoldWalksHome) {
    PartyOfTwoWithGold(45);

    // Without the permit the station's coach sends the party to the ticket hut.
    ShowPage(5);
    TakeChoiceTo(623);
    EXPECT_EQ(game.pr, 42);
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 45);

    // With it, the fare is taken and the coach arrives in Reme.
    game.StoryFlag[57] = 1;
    ShowPage(5);
    TakeChoiceTo(623);
    EXPECT_EQ(game.pr, 623);
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 25);
    EndMessagePause();

    // The paid way back ends at the capital's station.
    ShowPage(621);
    TakeChoiceTo(622);
    EndMessagePause();
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 5);
    TakeChoiceTo(5);
    EXPECT_EQ(game.pr, 5);

    // A coin short: the main street, and from it, free, the gate and the pass.
    ShowPage(621);
    TakeChoiceTo(622);
    EXPECT_EQ(game.pr, 625);
    EndMessagePause();
    TakeChoiceTo(624);
    ReadToTheLastPage();
    TakeChoiceTo(621);
    ReadToTheLastPage();
    TakeChoiceTo(620);
    ReadToTheLastPage();
    TakeChoiceTo(600);
    ReadToTheLastPage();
    TakeChoiceTo(601);
    ReadToTheLastPage();
    EXPECT_EQ(game.pr, 673) << "the permit stamped at the first passing";
    TakeChoiceTo(671);
    ShowPage(601);
    TakeChoiceTo(576);
    EXPECT_EQ(game.pr, 576);
    EXPECT_EQ(game.Inventory[kInvCount][10][1], 5);
}

}  // namespace
