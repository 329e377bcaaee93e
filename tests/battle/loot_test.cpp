// The loot screen: its clicks in both steps, sharing a victory's loot out
// between two members, the bags with their weights, and leaving.
#include "battle/loot.h"

#include "battle/battle_screens.h"
#include "battle_fixture.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

constexpr int kPotion = 9;
constexpr int kArrows = 18;

class LootTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        game.PartySize = 2;
        Member(1, "ユウ");
        Member(2, "リナ");
        game.MonsterCount = 2;
        game.CombatantName[3] = U("鬼1");
        game.CombatantName[4] = U("鬼2");
        screen.tit = kLoot;
        // Monster 1: a sword and twelve arrows; monster 2: a potion.
        Entry(1, 1, kSword, 1);
        Entry(1, 2, kArrows, 12);
        Entry(2, 1, kPotion, 1);
        // The kinds an unidentified item shows.
        LoadVocabulary(kVocabularyData, "WeaponTypeName");
        LoadVocabulary(kVocabularyData, "EquipSlotName");
        // The test sword: a weapon of one piece a row, weight 7.
        content.ItemEquipSlot[kSword] = 1;
        content.ItemStat[kItemOnePerRow][kSword] = 1;
        content.ItemWeight[kSword] = 7;
    }
    void TearDown() override {
        content.ItemEquipSlot[kSword] = 0;
        content.ItemStat[kItemOnePerRow][kSword] = 0;
        content.ItemWeight[kSword] = 0;
        BattleTest::TearDown();
    }
    static void Entry(int monster, int drop, int item, int count, int unidentified = 0) {
        game.LootTable[1][drop][monster] = static_cast<std::int16_t>(item);
        game.LootTable[3][drop][monster] = static_cast<std::int16_t>(count);
        game.LootTable[4][drop][monster] = static_cast<std::int16_t>(unidentified);
    }
    static void ClearMarks() {
        for (int n = 1; n <= 4; ++n)
            for (int k = 1; k <= 6; ++k) game.LootTable[2][k][n] = 0;
    }
    static int Marked(int monster, int drop) { return game.LootTable[2][drop][monster]; }
    void Click(int x, int y) {
        screen.RepaintWanted = 0;
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        battle::HandleLootScreenClick();
    }
    void Paint() {
        recording_.Clear();
        battle::DrawLootScreen(dc_);
    }
    bool Drawn(const char* utf8, int x, int y) const {
        for (const auto& t : recording_.texts)
            if (t.x == x && t.y == y && Cp932ToUtf8(t.bytes) == utf8) return true;
        return false;
    }
    bool DrawnAnywhere(const char* utf8) const {
        for (const auto& t : recording_.texts)
            if (Cp932ToUtf8(t.bytes) == utf8) return true;
        return false;
    }
};

TEST_F(LootTest, GridCellsMarkTheirEntryByFloorDivision) {
    struct Case {
        int x, y;
        int monster, drop;  // the entry toggled; 0 none
    };
    const Case cases[] = {
        {10, 120, 1, 1},  {255, 239, 1, 6}, {256, 120, 2, 1},
        {300, 125, 2, 1}, {10, 119, 0, 0},  // the monster names: (y - 120) / 20 rounds down to -1
        {10, 101, 0, 0},  {10, 240, 0, 0},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 4; ++n)
            for (int k = 1; k <= 6; ++k) game.LootTable[1][k][n] = static_cast<std::int16_t>(kPotion);
        ClearMarks();
        Click(c.x, c.y);
        int marked = 0;
        for (int n = 1; n <= 4; ++n)
            for (int k = 1; k <= 6; ++k) marked += Marked(n, k);
        if (c.monster == 0) {
            EXPECT_EQ(marked, 0) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(marked, 1) << c.x << "," << c.y;
            EXPECT_EQ(Marked(c.monster, c.drop), 1) << c.x << "," << c.y;
            EXPECT_EQ(screen.RepaintWanted, 1);
        }
    }
}

TEST_F(LootTest, MarksToggleAndAnEmptyEntryOrColumnIsNeverMarked) {
    Click(10, 130);
    EXPECT_EQ(Marked(1, 1), 1);
    Click(10, 130);
    EXPECT_EQ(Marked(1, 1), 0);
    // An absent entry, and the column of a monster the battle did not have.
    Click(10, 230);
    EXPECT_EQ(Marked(1, 6), 0);
    EXPECT_EQ(screen.RepaintWanted, 1);
    game.LootTable[1][1][3] = kPotion;  // left behind: no third monster fought
    Click(600, 130);
    EXPECT_EQ(Marked(3, 1), 0);
}

TEST_F(LootTest, ShareOutBetweenTwoMembersThenLeaveWithAnEntryLeft) {
    game.MemberSheet[kSheetKnowledge][1] = 0;
    // The sword and the arrows to Rina.
    Click(10, 130);
    Click(10, 150);
    Paint();
    EXPECT_EQ(game.LootChosen, 1);
    EXPECT_TRUE(Drawn("▼選択終了", 0, 260));
    Click(10, 270);
    EXPECT_EQ(game.LootStep, 1);
    Paint();
    EXPECT_TRUE(Drawn("取得するメンバーを選択してください", 0, 240));
    EXPECT_TRUE(Drawn("▼ユウ", 0, 260));
    EXPECT_TRUE(Drawn("▼リナ", 0, 280));
    Click(10, 290);  // Rina
    EXPECT_EQ(game.LootStep, 0);
    EXPECT_EQ(screen.SelectedMember, 2);
    EXPECT_EQ(game.Inventory[kInvItem][0][2], kSword);
    EXPECT_EQ(game.Inventory[kInvItem][1][2], kArrows);
    EXPECT_EQ(game.Inventory[kInvCount][1][2], 12);
    EXPECT_EQ(game.LootTable[1][1][1], 0);
    EXPECT_EQ(game.LootTable[1][2][1], 0);
    // The potion is left; leaving returns to the paragraph, whose entry runs again.
    Paint();
    EXPECT_TRUE(Drawn("アイテムを選択してください（複数選択可）", 0, 240));
    EXPECT_FALSE(DrawnAnywhere("▼選択終了"));
    Click(10, 270);  // nothing marked: "▼選択終了" does nothing
    EXPECT_EQ(game.LootStep, 0);
    EXPECT_EQ(screen.RepaintWanted, 0);
    Click(10, 290);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.ReenterParagraph, 1);
    EXPECT_EQ(game.LootTable[1][1][2], kPotion);
    EXPECT_EQ(game.Inventory[kInvItem][0][1], 0);
}

TEST_F(LootTest, TheMemberStepActsOnlyOnMembersOfTheParty) {
    struct Case {
        int party_size, y;
        int receiver;  // 0: nothing happens
    };
    const Case cases[] = {
        {2, 270, 1}, {2, 290, 2}, {2, 310, 0}, {2, 330, 0}, {4, 330, 4}, {5, 350, 0}, {2, 260, 0}, {2, 200, 0},
    };
    for (const Case& c : cases) {
        game.PartySize = static_cast<std::int16_t>(c.party_size);
        for (int m = 1; m <= 5; ++m) {
            for (int r = 0; r < kBagRows; ++r) game.Inventory[kInvItem][r][m] = 0;
        }
        Entry(2, 1, kPotion, 1);
        game.LootTable[2][1][2] = 1;
        game.LootStep = 1;
        screen.SelectedMember = 0;
        Click(10, c.y);
        if (c.receiver == 0) {
            EXPECT_EQ(game.LootStep, 1) << c.party_size << " " << c.y;
            EXPECT_EQ(screen.RepaintWanted, 0);
            EXPECT_EQ(Marked(2, 1), 1);
        } else {
            EXPECT_EQ(game.LootStep, 0) << c.y;
            EXPECT_EQ(screen.SelectedMember, c.receiver);
            EXPECT_EQ(game.Inventory[kInvItem][0][c.receiver], kPotion);
        }
    }
}

TEST_F(LootTest, AnEntryThatFindsNoRoomStaysMarkedForAnotherMember) {
    for (int m = 1; m <= 2; ++m)
        for (int r = 0; r < kBagRows; ++r) Wear(m, r, kHelmet, 2);  // worn: nothing can be passed on
    for (int r = 0; r < kBagRows; ++r) game.Inventory[kInvItem][r][2] = 0;
    game.LootTable[2][1][2] = 1;
    game.LootStep = 1;
    Click(10, 270);  // Yu's bag is full
    EXPECT_EQ(game.LootStep, 0);
    EXPECT_EQ(Marked(2, 1), 1);
    EXPECT_EQ(game.LootTable[1][1][2], kPotion);
    Paint();
    EXPECT_TRUE(Drawn("▼選択終了", 0, 260));
    Click(10, 270);
    Click(10, 290);  // Rina takes it
    EXPECT_EQ(game.Inventory[kInvItem][0][2], kPotion);
    EXPECT_EQ(game.LootTable[1][1][2], 0);
}

TEST_F(LootTest, ItOpensChoosingEntriesWhateverTheDebugListLeft) {
    game.ListOption[1] = 2;  // the debug item list's weapon filter
    game.LootStep = 1;       // and a step left over from anything else
    screen.tit = kVictory;
    screen.SaveSlot = 100;
    screen.ClickX = 10;
    screen.ClickY = 10;
    battle::HandleBattleVictoryClick();
    ASSERT_EQ(screen.tit, kLoot);
    EXPECT_EQ(game.LootStep, 0);
    Click(10, 130);
    EXPECT_EQ(Marked(1, 1), 1);
    EXPECT_EQ(game.ListOption[1], 2);  // the filter is left alone
}

TEST_F(LootTest, TheFirstPaintRecordsTheItemTrackAndTheGridShowsKindsAndCounts) {
    Entry(1, 3, kSword, 1, 1);  // unidentified: its kind, never its name
    screen.SaveSlot = 100;
    screen.MusicOpenParams.TrackName = "./music/win.mp3";
    Paint();
    EXPECT_EQ(screen.SaveSlot, 0);
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "./music/itemget.mp3");
    EXPECT_TRUE(Drawn("取得アイテム", 0, 60));
    EXPECT_TRUE(Drawn("鬼1", 0, 100));
    EXPECT_TRUE(Drawn("試しの剣", 2, 120));
    EXPECT_TRUE(Drawn("木の矢", 2, 140));
    EXPECT_TRUE(Drawn("×", 210, 140));
    EXPECT_TRUE(Drawn("12", 230, 140));
    EXPECT_TRUE(Drawn("？剣", 2, 160));
    EXPECT_TRUE(Drawn("傷薬", 258, 120));
    EXPECT_FALSE(Drawn("×", 466, 120));  // a drop of one shows no count
    EXPECT_TRUE(Drawn("▼この場を立ち去る", 0, 280));
    // Later paints leave the music alone.
    screen.MusicOpenParams.TrackName = "x";
    Paint();
    EXPECT_EQ(screen.MusicOpenParams.TrackName, "x");
    // A monster that dropped nothing.
    for (int n = 1; n <= 2; ++n)
        for (int k = 1; k <= 6; ++k) game.LootTable[1][k][n] = 0;
    Paint();
    EXPECT_TRUE(Drawn("Ｎｏｎ", 110, 170));
    EXPECT_TRUE(Drawn("全てのアイテムを取得しました", 0, 260));
}

TEST_F(LootTest, TheBagHeaderSwitchesTheWeightsOfEveryRow) {
    content.ItemWeight[kArrows] = 2;
    game.Inventory[kInvItem][0][1] = kArrows;
    game.Inventory[kInvCount][0][1] = 3;
    Wear(1, 1, kSword, 1);
    game.ListView = 2;  // left by a debug list: names only
    Paint();
    EXPECT_FALSE(DrawnAnywhere("重 2"));
    EXPECT_TRUE(Drawn("13", 200, 740));  // 2 x 3 + 7
    Click(10, 350);
    EXPECT_EQ(game.ListView, 0);
    Click(10, 350);
    EXPECT_EQ(game.ListView, 1);
    Paint();
    EXPECT_TRUE(Drawn("重 2", 180, 380));
    EXPECT_TRUE(Drawn("×3", 210, 380));
    EXPECT_TRUE(Drawn("重 7", 180, 400));
    EXPECT_FALSE(Drawn("×1", 210, 400));
}

}  // namespace
}  // namespace battle_test
