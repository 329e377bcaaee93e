// The command menu: what it shows, its clicks, the help page.
#include "battle/command_menu.h"

#include "battle_fixture.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

using battle::HandleBattleCommandClick;

// Each test starts from the same battle: three members against two monsters, with the menu asking
// member 1. The tests then draw into the recording or send clicks, and read the result from the
// global game and screen state. In ChosenTarget, monsters 1 and 2 appear as 11 and 12.
class CommandMenuTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        game.PartySize = 3;
        Member(1, "ユウ");
        Member(2, "リナ");
        Member(3, "ゴロウ");
        StartBattle({kTestType, kTestType});
        // WorkArg holds the member being asked; a valid choice moves it on, so setting it starts
        // the menu at that member.
        game.WorkArg = 1;
        screen.tit = kBattleCommandMenu;
        game.GameClock[kClockHour] = 14;
        game.GameClock[kClockMinute] = 0;
        game.WeatherNow = 1;
    }
    // Clears RepaintWanted first, so a 1 seen afterwards comes from this click and not an earlier
    // one.
    void Click(int x, int y) {
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleBattleCommandClick();
    }
    // Matches a whole recorded text byte for byte; a phrase inside a longer line does not count.
    bool Drew(const char* utf8) const {
        const std::string text = U(utf8);
        for (const auto& t : recording_.texts)
            if (t.bytes == text) return true;
        return false;
    }
    // The rectangles drawn with the purple bands' pen and brush.
    std::vector<std::pair<int, bool>> Bands() const {
        std::vector<std::pair<int, bool>> out;
        // A band is picked out by its top of 1 and bottom of 319, and the result keeps drawing
        // order.
        for (const auto& s : recording_.shapes)
            if (s.kind == platform::RecordedShape::kRectangle && s.t == 1 && s.b == 319) out.emplace_back(s.l, false);
        return out;
    }
};

TEST_F(CommandMenuTest, HeroSeesFlightWhereACompanionSeesHisBattleOrder) {
    battle::DrawBattleCommandMenu(dc_);
    EXPECT_TRUE(Drew("∇暴れ回る"));
    EXPECT_TRUE(Drew("∇話しかける"));
    EXPECT_TRUE(Drew("∇逃げ出す"));
    EXPECT_FALSE(Drew("∇お前に任せる！"));
    EXPECT_TRUE(Drew("ユウの行動を決定"));
    // No click has happened yet: drawing the menu is what fills in this default target.
    EXPECT_EQ(game.ChosenTarget[1], 11);  // the first living monster
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_EQ(screen.ScreenStep, 100);

    // Without this, the hero's flight line from the first paint would still be found below.
    recording_.Clear();
    game.WorkArg = 2;
    battle::DrawBattleCommandMenu(dc_);
    EXPECT_FALSE(Drew("∇逃げ出す"));
    EXPECT_TRUE(Drew("∇お前に任せる！"));
}

TEST_F(CommandMenuTest, TimeLineShowsTheHourAndZeroMinutes) {
    battle::DrawBattleCommandMenu(dc_);
    bool found = false;
    for (const auto& t : recording_.texts) {
        const std::string s = Cp932ToUtf8(t.bytes);
        // rfind from position 0 is a prefix test, so whatever follows the time on the line is
        // ignored.
        if (s.rfind("14：00 ", 0) == 0 && t.x == 200) found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(CommandMenuTest, RangeBandsFollowTheWeaponAndThePosition) {
    struct Case {
        const char* what;
        int weapon, position;
        std::vector<int> lefts;
    };
    // The left edges are compared in drawing order: the spear's extra band at 441 must come
    // between 501 and 471.
    const Case cases[] = {
        {"bare hands in front", 0, 2, {471, 441}},
        {"sword at the back", kSword, 3, {501, 471}},
        {"spear at the back", kSpear, 3, {501, 441, 471}},
    };
    for (const Case& c : cases) {
        recording_.Clear();
        if (c.weapon != 0) Wear(1, 0, c.weapon, 1);
        else game.EquipRow[1][1] = kEmptyRow;
        game.BattleMod[kModPosition][1] = static_cast<std::int16_t>(c.position);
        battle::DrawBattleCommandMenu(dc_);
        std::vector<int> lefts;
        for (const auto& b : Bands()) lefts.push_back(b.first);
        EXPECT_EQ(lefts, c.lefts) << c.what;
    }
}

// One continuous round: each click relies on the member and target left by the one before.
TEST_F(CommandMenuTest, ClicksChooseLocationTargetAndCommandMemberByMember) {
    Click(200, 70);  // location 2 of band 0, inside monster 1's band
    EXPECT_EQ(game.HitLocChoice[1], 2);
    EXPECT_EQ(game.ChosenTarget[1], 11);
    EXPECT_EQ(screen.RepaintWanted, 1);
    Click(500, 100);  // monster 2's band
    EXPECT_EQ(game.ChosenTarget[1], 12);
    Click(110, 350);  // on a bound: nothing
    EXPECT_EQ(screen.RepaintWanted, 0);
    EXPECT_EQ(game.WorkArg, 1);
    Click(250, 350);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][1], battle::kCmdNormalBlow);
    EXPECT_EQ(game.WorkArg, 2);
    Click(50, 370);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][2], battle::kCmdDefend);
    Click(600, 450);  // the bag list takes no click yet
    EXPECT_EQ(screen.RepaintWanted, 0);
    EXPECT_EQ(screen.tit, kBattleCommandMenu);
    // Member 3 is the last of the party, so his choice also ends the menu.
    Click(250, 370);  // the hero's flight cell gives a companion his battle order
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][3], battle::kCmdByOrder);
    // Unlike the hero's flight, this click must leave the commands already given alone.
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][1], battle::kCmdNormalBlow);
    EXPECT_EQ(screen.tit, kBattleAction);
    EXPECT_EQ(screen.ScreenStep, 5);
}

TEST_F(CommandMenuTest, LocationClickInAnEmptyBandAimsWithoutARepaint) {
    Click(200, 300);  // band 3: no monster there
    EXPECT_EQ(game.HitLocChoice[1], 2);
    EXPECT_EQ(screen.RepaintWanted, 0);
}

TEST_F(CommandMenuTest, HerosFlightGivesMembersOneToFourTheFlightAndEndsTheMenu) {
    Click(250, 370);
    // The party has only three members, yet slot 4 gets the flight too.
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(game.ActionRecord[battle::kActCommand][m], battle::kCmdFlee) << m;
    EXPECT_EQ(screen.tit, kBattleAction);
}

TEST_F(CommandMenuTest, MemberWhoCannotActPassesWithHisOldCommandCleared) {
    // A command left in the record, which must not survive when the sleeper is passed over.
    game.ActionRecord[battle::kActCommand][1] = battle::kCmdDefend;
    game.CombatantCond[kCondSleep][1] = 2;
    battle::DrawBattleCommandMenu(dc_);
    EXPECT_TRUE(Drew("ユウは深い眠りに落ちている・・・"));
    EXPECT_FALSE(Drew("∇暴れ回る"));
    Click(900, 700);
    EXPECT_EQ(game.WorkArg, 2);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][1], battle::kCmdNone);
}

TEST_F(CommandMenuTest, GuestIsNeverAsked) {
    // Drops the party of three from SetUp, so the battle, screen and member asked must all be set
    // again.
    ResetGameState();
    game.PartySize = 5;
    for (int s = 1; s <= 5; ++s) Member(s, "仲間");
    StartBattle({kTestType});
    screen.tit = kBattleCommandMenu;
    // Member 4's choice must end the menu instead of moving on to member 5.
    game.WorkArg = 4;
    Click(250, 350);
    EXPECT_EQ(screen.tit, kBattleAction);
}

TEST_F(CommandMenuTest, HelpPageDrawsItsLinesOverTheMenu) {
    battle::DrawBattleCommandMenu(dc_);
    battle::DrawBattleHelp(dc_);
    EXPECT_TRUE(Drew("戦闘ヘルプ"));
    EXPECT_TRUE(Drew("∇力を込めて突き刺す"));
    // The recording is not cleared between the two draws, so its last text is the help page's
    // closing line.
    const auto& last = recording_.texts.back();
    EXPECT_EQ(last.y, 660);
    EXPECT_EQ(Cp932ToUtf8(game.LineBuffer),
              "※ヘルプが不要な場合は、休憩中の設定でヘルプ表示を【ＯＦＦ】にしてください。");
}

}  // namespace
}  // namespace battle_test
