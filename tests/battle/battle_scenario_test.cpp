// Whole battles in the headless game, click by click: a random encounter
// won, a fixed battle won, flight, parley, defeat into the game-over screen
// and a party of five with the guest. Between clicks the window system
// re-presents the frame and the music reports the end of its track: neither
// may change the game or compose a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell.h"
#include "battle/battle_records.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "story/event_script.h"
#include "tests/support/headless_game.h"
#include "ui/screen_ids.h"

namespace {

using battle::kCmdNormalBlow;

// Click positions: anywhere on a screen that only repaints, and the command cells.
constexpr int kAnywhereX = 600, kAnywhereY = 600;
constexpr int kNormalBlowX = 250, kNormalBlowY = 350;
constexpr int kTalkX = 150, kTalkY = 370;
constexpr int kFleeX = 250, kFleeY = 370;
constexpr int kDefendX = 50, kDefendY = 370;
// The loot screen's lines, and the rows of the bag list under the command menu.
constexpr int kLeaveX = 10, kLeaveY = 290;
constexpr int kDoneX = 10, kDoneY = 270;
constexpr int kBagX = 600;
constexpr int BagRowY(int row) { return 416 + 20 * row; }
// The item popup's "∇使う", the spell list and the spell popup's "∇唱える".
constexpr int kUseX = 700, kUseY = 276;
constexpr int kSpellX = 100;
constexpr int kCastX = 700, kCastY = 276;

class BattleScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        RunMainLoop();  // the title page
        SetRandomSeed(20261214);
        // The story page of a dangerous paragraph without a scripted body.
        danger_ = FindDangerousParagraph();
        ASSERT_GT(danger_, 0);
        screen.tit = kParagraph;
        screen.ScreenStep = 0;
        game.pr = static_cast<std::int16_t>(danger_);
        game.prpage = 0;
        game.ParaEventsDone = 1;
        game.WeatherDrifts = 0;
        screen.AutoHelp = 1;
        InvalidateMainWindow();
        RunMainLoop();
    }

    static int FindDangerousParagraph() {
        const auto bodies = GameEventBodies();
        for (int p = 1; p <= 2700; ++p) {
            const int rec = content.gopr[p];
            if (rec <= 0 || content.ParaAttr[1][rec] != 2) continue;
            if (std::any_of(bodies.begin(), bodies.end(), [p](const EventBody& e) { return e.key == p; })) continue;
            return p;
        }
        return 0;
    }

    // A strong or weak party member in slot s.
    static void Member(int s, int hp, int strength, int agility) {
        game.CombatantName[s] = Utf8ToCp932(s == 5 ? "客人" : "仲間") + std::to_string(s);
        game.CombatantHP[s] = game.CombatantMaxHP[s] = static_cast<std::int16_t>(hp);
        game.CombatantBaseStr[s] = static_cast<std::int16_t>(strength);
        game.CombatantBaseAgi[s] = static_cast<std::int16_t>(agility);
        game.CombatantFatigue[s] = 0;
        game.CombatantHunger[s] = 1000;
        game.MemberLevel[s] = 1;
        game.MemberRow[s] = s >= 3 ? 1 : 0;
    }
    void Party(int size, int hp, int strength, int agility) {
        game.PartySize = static_cast<std::int16_t>(size);
        for (int s = 1; s <= size; ++s) Member(s, hp, strength, agility);
    }

    // Enters the dangerous paragraph again and again (fixed seeds) until its
    // roll starts a random encounter; at most 60 entries.
    bool WalkIntoEncounter() {
        for (int attempt = 0; attempt < 60; ++attempt) {
            game.EncounterCooldown = 0;
            game.boss = 0;
            play::EnterAsChoice(game.pr);
            Run();
            if (screen.tit != kParagraph) return true;
        }
        return false;
    }

    // What an expose must leave alone.
    struct Snapshot {
        std::vector<std::int16_t> values;
        std::vector<std::string> log;
        std::vector<std::uint32_t> pixels;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s;
        s.values = {screen.tit,        screen.ScreenStep,   game.CurrentTurn,  game.MarkedTurn,
                    game.KillCount,    game.WorkArg,        screen.SaveSlot,   game.GameClock[3],
                    game.GameClock[4], game.VictoryAwarded, game.MemberExp[1], game.boss};
        for (int slot = 1; slot <= 9; ++slot) s.values.push_back(game.CombatantHP[slot]);
        for (int i = 0; i <= 18; ++i) s.log.push_back(screen.LogTag[i] ? screen.LogLine[i] : std::string());
        const platform::Surface& image = window_->Image();
        s.pixels.assign(image.Pixels(), image.Pixels() + image.Width() * image.Height());
        return s;
    }
    // The window system shows the window again and the music reports its end.
    void ExposeChangesNothing() {
        const Snapshot before = Take();
        const int presents = window_->PresentCount();
        window_->Present();
        window_->PostMusicDone();
        RunMainLoop();
        EXPECT_FALSE(PaintPending());
        EXPECT_EQ(window_->PresentCount(), presents + 1);
        EXPECT_TRUE(Take() == before) << "an expose changed the battle on screen " << screen.tit;
    }
    void Step(int x, int y) {
        ClickAndReveal(x, y);
        ExposeChangesNothing();
        ++clicks_;
    }

    // Plays the battle: every member enters the command at (x, y) (the hero
    // `first_x`, `first_y` on the first turn), other screens take a click
    // anywhere; stops when the battle has handed back to the story or the
    // game is over. Returns the screens seen, in order, without repeats.
    std::vector<int> Fight(int x, int y, int first_x = 0, int first_y = 0) {
        std::vector<int> seen;
        bool first_turn = true;
        for (int guard = 0; guard < 600; ++guard) {
            const int tit = screen.tit;
            if (seen.empty() || seen.back() != tit) seen.push_back(tit);
            if (tit == kParagraph || QuitPosted()) break;
            if (tit == kGameOver && screen.GameOverLatch == 1) break;
            if (tit == kBattleCommandMenu) {
                if (first_turn && first_x != 0) Step(first_x, first_y);
                else Step(x, y);
                if (screen.tit == kBattleAction) first_turn = false;
            } else if (tit == kLoot && stop_at_loot_) {
                break;
            } else if (tit == kLoot) {
                Step(kLeaveX, kLeaveY);
            } else {
                Step(kAnywhereX, kAnywhereY);
            }
        }
        return seen;
    }

    static bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
    static bool LogHas(const char* utf8) {
        const std::string text = Utf8ToCp932(utf8);
        for (int i = 0; i <= 18; ++i)
            if (screen.LogTag[i] != 0 && screen.LogLine[i].find(text) != std::string::npos) return true;
        return false;
    }

    // Arms a fixed battle on the current page, as a body does, and turns the
    // page until its last one starts it.
    void StartFixedBattle(int type, int count) {
        game.EncounterType = static_cast<std::int16_t>(type);
        game.MonsterCount = static_cast<std::int16_t>(count);
        game.boss = 1;
        game.WorkArg = 1;
        screen.ScreenStep = 100;
        game.ParaEventsDone = 1;
        for (int page = 0; page < 20 && screen.tit == kParagraph; ++page) {
            InvalidateMainWindow();
            RunMainLoop();
            if (screen.tit == kParagraph) ClickAndReveal(kAnywhereX, kAnywhereY);
        }
    }

    // Arms the entry of paragraph p as a choice click does and turns its
    // pages until its last one starts the armed battle (or the page ends).
    void EnterAndRead(int p) {
        play::EnterAsChoice(p);
        Run();
        for (int page = 0; page < 20 && screen.tit == kParagraph && game.boss == 1; ++page)
            ClickAndReveal(kAnywhereX, kAnywhereY);
    }

    int danger_ = 0;
    int clicks_ = 0;
    bool stop_at_loot_ = false;
};

TEST_F(BattleScenario, RandomEncounterWonWithGrowthAndBackToTheParagraph) {
    Party(1, 200, 40, 30);
    game.MemberExp[1] = 0;
    ASSERT_TRUE(WalkIntoEncounter());
    EXPECT_EQ(screen.tit, kBattleHelp);  // the help comes first
    EXPECT_EQ(screen.ScreenStep, 100);
    EXPECT_GE(game.MonsterCount, 1);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kBattleCommandMenu));
    EXPECT_TRUE(Contains(seen, kBattleTurnEnd));
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.pr, danger_);
    EXPECT_EQ(game.KillCount, game.MonsterCount);
    EXPECT_GT(game.MemberExp[1], 0);
    EXPECT_EQ(game.VictoryAwarded, 1);
}

TEST_F(BattleScenario, FixedBattleWonFromTheLastPage) {
    Party(2, 200, 40, 30);
    screen.AutoHelp = 0;
    StartFixedBattle(2, 2);
    ASSERT_EQ(screen.tit, kTitle);
    EXPECT_EQ(Cp932ToUtf8(screen.LogLine[0]).find("との戦いが始まった！") != std::string::npos, true);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/boss.mp3");
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.boss, 0);
    EXPECT_EQ(game.KillCount, 2);
}

TEST_F(BattleScenario, FlightReturnsToTheParagraphWithoutItsEventsOrAnyAward) {
    Party(2, 200, 5, 500);
    ASSERT_TRUE(WalkIntoEncounter());
    const auto clock = game.GameClock[4];
    const auto seen = Fight(kNormalBlowX, kNormalBlowY, kFleeX, kFleeY);
    EXPECT_FALSE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.MemberExp[1], 0);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][2], battle::kCmdFlee);
    EXPECT_EQ(game.ParaEventsDone, 1);
    EXPECT_EQ(game.GameClock[4], clock);  // no turn end: no ten minutes
}

TEST_F(BattleScenario, ParleyTalksToTheMonsterThenFightsOn) {
    Party(1, 200, 40, 30);
    screen.DebugMode = 0;
    ASSERT_TRUE(WalkIntoEncounter());
    // First turn: talk.
    Step(kAnywhereX, kAnywhereY);  // help over the menu
    Step(kAnywhereX, kAnywhereY);  // the menu
    ASSERT_EQ(screen.tit, kBattleCommandMenu);
    Step(kTalkX, kTalkY);
    ASSERT_EQ(screen.tit, kBattleAction);
    for (int i = 0; i < 12 && screen.tit == kBattleAction; ++i) {
        if (LogHas("に話しかけた。")) break;
        Step(kAnywhereX, kAnywhereY);
    }
    EXPECT_TRUE(LogHas("に話しかけた。"));
    EXPECT_TRUE(LogHas("「"));
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][1], battle::kCmdTalk);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(BattleScenario, DefeatLeadsIntoTheGameOverScreenAndItsSecondClickCloses) {
    Party(1, 3, 1, 1);
    ASSERT_TRUE(WalkIntoEncounter());
    // Make sure the monsters win: they strike hard.
    for (int s = 2; s <= 1 + game.MonsterCount; ++s) {
        game.CombatantBaseStr[s] = game.CombatantStr[s] = 200;
        game.CombatantAgi[s] = game.CombatantBaseAgi[s] = 200;
    }
    const auto seen = Fight(kDefendX, kDefendY);
    EXPECT_TRUE(Contains(seen, kGameOver));
    EXPECT_EQ(game.CombatantHP[1], 0);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/gameover.mp3");
    ClickAndReveal(kAnywhereX, kAnywhereY);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(BattleScenario, PartyOfFiveWithTheGuestWhoIsNeverAsked) {
    Party(5, 200, 40, 30);
    ASSERT_TRUE(WalkIntoEncounter());
    EXPECT_EQ(game.CombatantMonsterType[6] != 0 || game.MonsterCount >= 1, true);
    Step(kAnywhereX, kAnywhereY);  // help
    Step(kAnywhereX, kAnywhereY);  // the menu of member 1
    for (int member = 1; member <= 4; ++member) {
        ASSERT_EQ(screen.tit, kBattleCommandMenu) << member;
        EXPECT_EQ(game.WorkArg, member);
        Step(kNormalBlowX, kNormalBlowY);
    }
    // The guest gives no command: the menu ended after member 4 and the
    // paint of that click resolved the first action.
    EXPECT_TRUE(screen.tit == kBattleAction || screen.tit == kBattleTurnEnd);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][5], 0);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_GT(game.MemberExp[5], 0);  // the guest shares the experience
}

TEST_F(BattleScenario, CompanionsLeftToTheirOrdersFightTheBattleOut) {
    Party(3, 200, 40, 30);
    game.MemberTactic[2] = 2;  // blows by the odds
    game.MemberTactic[3] = 1;  // bold: no spell in his book, so a blow
    screen.AutoHelp = 0;
    StartFixedBattle(2, 3);
    ASSERT_EQ(screen.tit, kTitle);
    for (int s = 4; s <= 6; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s] = 150;  // none falls at once
    // Turn by turn the hero defends and the companions act by their orders,
    // until each has acted: his order then holds the blow it chose.
    bool second_acted = false, third_acted = false;
    for (int turn = 0; turn < 10 && !(second_acted && third_acted); ++turn) {
        if (screen.tit == kTitle) Step(kAnywhereX, kAnywhereY);  // the pending battle opens the menu
        if (screen.tit != kBattleCommandMenu) break;
        Step(kDefendX, kDefendY);
        for (int member = 2; member <= 3; ++member) {
            ASSERT_EQ(screen.tit, kBattleCommandMenu);
            Step(kFleeX, kFleeY);  // the companion's cell: act by his order
            EXPECT_TRUE(member == 3 || game.ActionRecord[battle::kActCommand][member] == battle::kCmdByOrder);
        }
        for (int i = 0; i < 12 && screen.tit == kBattleAction; ++i) Step(kAnywhereX, kAnywhereY);
        const int second = game.ActionRecord[battle::kActCommand][2];
        const int third = game.ActionRecord[battle::kActCommand][3];
        EXPECT_TRUE(second == battle::kCmdByOrder || second == battle::kCmdNormalBlow ||
                    second == battle::kCmdLightJabs)
            << second;
        EXPECT_TRUE(third == battle::kCmdByOrder || (third >= battle::kCmdFrenzy && third <= battle::kCmdNormalBlow))
            << third;
        second_acted = second_acted || second != battle::kCmdByOrder;
        third_acted = third_acted || third != battle::kCmdByOrder;
        if (screen.tit == kBattleTurnEnd) Step(kAnywhereX, kAnywhereY);
    }
    EXPECT_TRUE(second_acted && third_acted);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(BattleScenario, AWonFightsLootIsSharedOutBetweenTwoMembers) {
    Party(2, 200, 40, 30);
    for (int s = 1; s <= 2; ++s)
        for (int r = 0; r < kBagRows; ++r) game.Inventory[kInvItem][r][s] = 0;
    // Two goblins with a weapon, armour and a possession each.
    StartFixedBattle(1, 2);
    stop_at_loot_ = true;
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    ASSERT_TRUE(Contains(seen, kVictory));
    ASSERT_EQ(screen.tit, kLoot);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/itemget.mp3");
    EXPECT_EQ(game.LootStep, 0);
    // Every entry of the first monster to Yu, of the second to the companion.
    for (int monster = 1; monster <= 2; ++monster) {
        int marked = 0;
        for (int drop = 1; drop <= 6; ++drop) {
            if (game.LootTable[1][drop][monster] == 0) continue;
            Step(256 * (monster - 1) + 20, 120 + 20 * (drop - 1) + 10);
            ++marked;
        }
        if (marked == 0) continue;
        EXPECT_EQ(game.LootChosen, 1);
        Step(kDoneX, kDoneY);
        ASSERT_EQ(game.LootStep, 1);
        Step(kDoneX, 250 + 20 * monster);  // "▼" and the member's name
        EXPECT_EQ(game.LootStep, 0);
        for (int drop = 1; drop <= 6; ++drop) EXPECT_EQ(game.LootTable[1][drop][monster], 0);
        int filled = 0;
        for (int r = 0; r < kBagRows; ++r) filled += game.Inventory[kInvItem][r][monster] != 0 ? 1 : 0;
        EXPECT_GE(filled, 1) << "member " << monster;
    }
    Step(kLeaveX, kLeaveY);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.ParaEventsDone, 1);  // the entry ran again
}

TEST_F(BattleScenario, APotionIsDrunkAndAWeaponThrownInBattle) {
    Party(2, 200, 40, 30);
    game.CombatantHP[1] = 100;
    for (int s = 1; s <= 2; ++s)
        for (int r = 0; r < kBagRows; ++r) game.Inventory[kInvItem][r][s] = 0;
    game.Inventory[kInvItem][0][1] = 9;  // a potion
    game.Inventory[kInvCount][0][1] = 1;
    game.Inventory[kInvItem][2][2] = 101;  // a club
    game.Inventory[kInvCount][2][2] = 1;
    game.Inventory[kInvDurability][2][2] = 30;
    ASSERT_TRUE(WalkIntoEncounter());
    Step(kAnywhereX, kAnywhereY);  // the help over the menu
    Step(kAnywhereX, kAnywhereY);  // the menu of the hero
    ASSERT_EQ(screen.tit, kBattleCommandMenu);
    Step(kBagX, BagRowY(0));
    ASSERT_EQ(screen.tit, kBattleItemPopup);
    Step(kUseX, kUseY);
    ASSERT_EQ(screen.tit, kBattleCommandMenu);
    EXPECT_EQ(game.WorkArg, 2);
    Step(kBagX, BagRowY(2));
    ASSERT_EQ(screen.tit, kBattleItemPopup);
    Step(kUseX, kUseY);
    EXPECT_TRUE(screen.tit == kBattleAction || screen.tit == kBattleTurnEnd);
    bool drunk = false, thrown = false;
    for (int i = 0; i < 12; ++i) {
        drunk = drunk || LogHas("は、傷薬を使った。");
        thrown = thrown || LogHas("目掛けてこん棒を投げつけた！");
        if (screen.tit != kBattleAction) break;
        Step(kAnywhereX, kAnywhereY);
    }
    EXPECT_TRUE(drunk);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(game.Inventory[kInvItem][0][1], 0);
    EXPECT_EQ(game.Inventory[kInvItem][2][2], 0);
    EXPECT_EQ(game.CombatantFatigue[2] >= 1, true);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(BattleScenario, AMemberCastsALearntLightningThroughTheSpellPopup) {
    Party(1, 200, 40, 30);
    screen.AutoHelp = 0;
    game.SpellBook[kSpellMode][0][1] = 1;   // one target
    game.SpellBook[kSpellRune][0][1] = 13;  // lightning
    game.SpellBook[kSpellLevel][0][1] = 4;
    game.CombatantMP[1] = game.CombatantMaxMP[1] = 60;
    game.CombatantBaseInt[1] = game.CombatantInt[1] = 100;  // a casting value far above every die
    StartFixedBattle(2, 1);
    ASSERT_EQ(screen.tit, kTitle);
    Step(kAnywhereX, kAnywhereY);
    ASSERT_EQ(screen.tit, kBattleCommandMenu);
    Step(kSpellX, BagRowY(0));
    ASSERT_EQ(screen.tit, kBattleSpellPopup);
    Step(kCastX, kCastY);
    EXPECT_EQ(game.ActionRecord[battle::kActCommand][1], battle::kCmdSpell);
    EXPECT_EQ(game.ActionRecord[battle::kActItemUse][1], 1);
    for (int i = 0; i < 6 && !LogHas("激しい閃光と共に稲妻がほとばしった！"); ++i) Step(kAnywhereX, kAnywhereY);
    ASSERT_TRUE(LogHas("仲間1は、ＴＨＲＥＳの魔法レベル4を唱えた！"));
    ASSERT_TRUE(LogHas("激しい閃光と共に稲妻がほとばしった！"));
    // Lightning at level 4 deals 24 to 57: the monster of 9 hit points dies,
    // and its row carries the damage for the effect drawn over it.
    EXPECT_GE(game.DamageTaken[2], 24);
    EXPECT_TRUE(LogHas("のダメージを与えた！"));
    EXPECT_TRUE(LogHas("は息絶えた！"));
    EXPECT_EQ(game.SpellId, 13);
    EXPECT_EQ(game.CombatantMP[1], 60 - 16);
    EXPECT_EQ(game.KillCount, 1);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    EXPECT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(BattleScenario, AMonsterCastsFireAtTheWholeParty) {
    Party(2, 200, 1, 1);
    screen.AutoHelp = 0;
    game.WeatherNow = 1;
    StartFixedBattle(3, 1);
    ASSERT_EQ(screen.tit, kTitle);
    // The debug menu's monster spell: fire on the whole party; a monster
    // with the magic and the mind to cast it.
    game.DebugMonsterSpell[1] = 1;
    game.DebugMonsterSpell[2] = 2;
    game.CombatantMP[3] = game.CombatantMaxMP[3] = 40;
    game.CombatantBaseInt[3] = game.CombatantInt[3] = 100;
    bool cast = false;
    for (int i = 0; i < 12 && !cast; ++i) {
        if (screen.tit == kBattleCommandMenu) Step(kDefendX, kDefendY);
        else Step(kAnywhereX, kAnywhereY);
        cast = LogHas("の指先から火炎がほとばしる！");
    }
    ASSERT_TRUE(cast);
    EXPECT_TRUE(LogHas("は、ＦＩＲＡＬＬの魔法レベル1を唱えた！"));
    EXPECT_TRUE(LogHas("仲間1に"));
    EXPECT_TRUE(LogHas("仲間2に"));
    EXPECT_EQ(game.SpellId, 1);
    EXPECT_GE(game.DamageTaken[1] + game.DamageTaken[2], 2);
    EXPECT_LT(game.CombatantHP[1] + game.CombatantHP[2], 400);
    EXPECT_EQ(game.CombatantMP[3], 40 - 8);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 0);
}

TEST_F(BattleScenario, TheArenaArmsItsMatchAndTheVictoryLeadsToTheRestingPlace) {
    Party(2, 200, 40, 30);
    EnterAndRead(135);
    ASSERT_NE(screen.tit, kParagraph);
    EXPECT_EQ(game.StoryFlag[19], 1);
    EXPECT_EQ(game.EncounterType, 10);
    EXPECT_EQ(game.MonsterCount, 1);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    ASSERT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.pr, 140);
    EXPECT_EQ(game.ReturnParagraph, 136);
    EXPECT_EQ(game.boss, 0);
    // Another entry of the match's paragraph never arms it again.
    EnterAndRead(135);
    EXPECT_EQ(game.pr, 140);
    EXPECT_EQ(game.boss, 0);
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(BattleScenario, TheFifthMatchIsWonAndTheStoryGoesOnPastTheArena) {
    Party(2, 200, 40, 30);
    for (int flag = 19; flag <= 22; ++flag) game.StoryFlag[flag] = 1;
    EnterAndRead(139);
    ASSERT_NE(screen.tit, kParagraph);
    EXPECT_EQ(game.EncounterType, 14);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/boss.mp3");
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    ASSERT_TRUE(Contains(seen, kVictory));
    EXPECT_EQ(game.pr, 142);
    EXPECT_EQ(game.StoryFlag[23], 1);
}

TEST_F(BattleScenario, TheJestersDefeatLeadsToThePageWhoseBodyGivesTheKeys) {
    Party(2, 200, 40, 30);
    screen.SelectedMember = 1;
    game.StoryFlag[102] = 1;  // the theatre's back rooms are open
    EnterAndRead(946);
    ASSERT_NE(screen.tit, kParagraph) << "pr " << game.pr;
    EXPECT_EQ(game.StoryFlag[83], 1);
    const auto seen = Fight(kNormalBlowX, kNormalBlowY);
    ASSERT_TRUE(Contains(seen, kVictory));
    // The entry after the victory: 946 leads on to 947, whose body gives the
    // keys with a message pause; the pause's click returns to the page.
    EXPECT_TRUE(Contains(seen, kTitle));
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.pr, 947);
    EXPECT_EQ(game.StoryFlag[85], 1);
    bool has_keys = false;
    for (int s = 1; s <= 2; ++s)
        for (int r = 0; r < kBagRows; ++r) has_keys = has_keys || game.Inventory[kInvItem][r][s] == 42;
    EXPECT_TRUE(has_keys);
}

}  // namespace
