// Items in battle: the item command's sub-commands, the use of an item with
// its shots and throws, a cursed missile's return, a monster's possession,
// the item popup's rows and the bag rows of the command menu.
#include "battle/battle_items.h"

#include "battle/action_step.h"
#include "battle/battle_screens.h"
#include "battle/command_menu.h"
#include "battle_fixture.h"
#include "party/items.h"
#include "party/upkeep.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

using battle::kActChosenItem;
using battle::kActCommand;
using battle::kActHandedRow;
using battle::kActItemUse;
using battle::kActReceiver;
using battle::kActRow;

constexpr int kPotion = 9;
constexpr int kSilverKey = 7;  // one a row, no use in battle; handed over only
constexpr int kWoodenArrows = 18;
constexpr int kDynamite = 22;       // missile power, but no use in battle
constexpr int kHeronNecklace = 23;  // a keepsake
constexpr int kLongbow = 38;
constexpr int kRedPotion = 39;  // recovery, but no use in battle
constexpr int kClub = 101;      // a weapon of power 2

class BattleItemsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        game.PartySize = 2;
        Member(1, "ユウ");
        Member(2, "リナ");
        MonsterDef d;
        d.hp = 200;
        d.agility = 0;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle({kTestType});
        game.WeaponTarget = 3;
        ActAs(1);
        screen.tit = kBattleAction;
        screen.ResultRow = 18;
    }
    // The turn's entry 1 is slot s.
    static void ActAs(int s) {
        game.TurnTable[1][1] = static_cast<std::int16_t>(s);
        game.CurrentTurn = 1;
    }
    static void Put(int s, int row, int item, int count, int cursed = 0) {
        game.Inventory[kInvItem][row][s] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][row][s] = static_cast<std::int16_t>(count);
        game.Inventory[kInvDurability][row][s] = static_cast<std::int16_t>(item == 0 ? 0 : 7);
        game.Inventory[kInvUnidentified][row][s] = 0;
        game.Inventory[kInvCursed][row][s] = static_cast<std::int16_t>(cursed);
        game.Inventory[kInvWornSlot][row][s] = 0;
    }
    static bool RowEmpty(int s, int row) {
        for (int f = kInvItem; f <= kInvWornSlot; ++f)
            if (game.Inventory[f][row][s] != 0) return false;
        return true;
    }
    // Member m's command 8 on bag row `row`, chosen while it held its item.
    static void Choose(int m, int row, int use, int receiver = 0) {
        game.ActionRecord[kActCommand][m] = battle::kCmdItem;
        game.ActionRecord[kActRow][m] = static_cast<std::int16_t>(row);
        game.ActionRecord[kActItemUse][m] = static_cast<std::int16_t>(use);
        game.ActionRecord[kActReceiver][m] = static_cast<std::int16_t>(receiver);
        game.ActionRecord[kActHandedRow][m] = static_cast<std::int16_t>(row);
        game.ActionRecord[kActChosenItem][m] = game.Inventory[kInvItem][row][m];
    }
    void Run(int a) {
        ClearMessageLog();
        battle::RunItemCommand(dc_, a);
    }
    void Use(int a, int row) {
        ClearMessageLog();
        game.LineBuffer2.clear();
        game.BattleActor = static_cast<std::int16_t>(a);
        game.ActorRow = static_cast<std::int16_t>(row);
        battle::UseItemInBattle(dc_);
    }
};

TEST_F(BattleItemsTest, EachSubCommandWithItsLinesAndOneFatiguePoint) {
    struct Case {
        const char* what;
        int item, count, use;
        std::vector<std::string> lines;
        bool row_left;
    };
    const Case cases[] = {
        // The potion: 9 + 5 x 0.5 = 11 hit points; the row of one is empty.
        {"use", kPotion, 1, 1, {"ユウは、傷薬を使った。", "ユウの体力が11回復した。"}, false},
        {"discard", kSilverKey, 1, 2, {"ユウは、銀の鍵を捨てた。"}, false},
        {"put on", kSword, 1, 3, {"ユウは、試しの剣を装備した。"}, true},
        {"cursed",
         kSword,
         1,
         5,
         {"ユウは試しの剣を装備しようとしたが、身に付けている物が呪われているためできなかった！"},
         true},
        {"no such sub-command", kPotion, 1, 6, {}, true},
    };
    for (const Case& c : cases) {
        game.CombatantHP[1] = 10;
        game.CombatantFatigue[1] = 40;
        Put(1, 0, c.item, c.count);
        Choose(1, 0, c.use);
        if (c.use == 1) QueueRandomFractions({0.5});
        Run(1);
        EXPECT_EQ(LogLines(), c.lines) << c.what;
        for (int tag : LogTags()) EXPECT_EQ(tag, 1) << c.what;
        EXPECT_EQ(game.CombatantFatigue[1], 41) << c.what;
        EXPECT_EQ(!RowEmpty(1, 0), c.row_left) << c.what;
    }
}

TEST_F(BattleItemsTest, DiscardingAWornItemLeavesItsSlotEmptyAndTheRowClear) {
    Wear(1, 2, kSword, 1);
    game.Inventory[kInvCursed][2][1] = 1;  // a curse stops only putting another item on
    Choose(1, 2, 2);
    Run(1);
    EXPECT_TRUE(RowEmpty(1, 2));
    RecalcPartyStats();
    EXPECT_EQ(game.EquipRow[1][1], kEmptyRow);
    // An item obtained into the row later is not worn.
    Put(1, 2, kPotion, 1);
    RecalcPartyStats();
    EXPECT_EQ(game.EquipRow[1][1], kEmptyRow);
}

TEST_F(BattleItemsTest, HandingOverAStackJoinsTheReceiversRowAndKeepsTheLog) {
    Put(1, 3, kWoodenArrows, 12);
    Put(2, 0, kWoodenArrows, 2);
    Choose(1, 3, 4, 2);
    ClearMessageLog();
    game.LineBuffer = U("前の行");
    battle::AppendTagged(11);
    battle::RunItemCommand(dc_, 1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"前の行", "ユウは、リナに木の矢を渡した。"}));
    EXPECT_EQ(game.Inventory[kInvCount][0][2], 14);
    EXPECT_TRUE(RowEmpty(1, 3));
    EXPECT_EQ(screen.SelectedMember, 2);
    EXPECT_EQ(game.ItemQuiet, 1);
    // A single item keeps its durability and marks, unworn.
    content.ItemStat[kItemOnePerRow][kSword] = 1;
    Wear(1, 4, kSword, 1, 33);
    game.Inventory[kInvCursed][4][1] = 1;
    Choose(1, 4, 4, 2);
    Run(1);
    const int placed = game.ObtainedRow;
    EXPECT_EQ(game.Inventory[kInvItem][placed][2], kSword);
    EXPECT_EQ(game.Inventory[kInvDurability][placed][2], 33);
    EXPECT_EQ(game.Inventory[kInvCursed][placed][2], 1);
    EXPECT_EQ(game.Inventory[kInvWornSlot][placed][2], 0);
    EXPECT_TRUE(RowEmpty(1, 4));
    content.ItemStat[kItemOnePerRow][kSword] = 0;
}

TEST_F(BattleItemsTest, AHandOverWithNoRoomAnywhereFailsAndTheGiverKeepsTheRow) {
    for (int r = 0; r < kBagRows; ++r) {
        Put(1, r, kSilverKey, 1);
        Wear(2, r, kHelmet, 2);
    }
    Choose(1, 0, 4, 2);
    Run(1);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"ユウは、リナに銀の鍵を渡した。", "だが、リナはこれ以上持つことが出来ない！"}));
    EXPECT_EQ(game.Inventory[kInvItem][0][1], kSilverKey);
    EXPECT_EQ(game.CombatantFatigue[1], 1);
}

TEST_F(BattleItemsTest, ARowThatNoLongerHoldsTheChosenItemIsNeverActedOn) {
    for (int use = 1; use <= 5; ++use) {
        Put(1, 0, kPotion, 1);
        Choose(1, 0, use, 2);
        // Since the choice the row was emptied, or took another item.
        for (int now : {0, kSilverKey}) {
            Put(1, 0, now, now == 0 ? 0 : 1);
            Put(2, 0, 0, 0);
            const int hp = game.CombatantHP[1];
            Run(1);
            EXPECT_EQ(LogLines(), (std::vector<std::string>{"しかし、何も起こらなかった。"})) << use << " " << now;
            EXPECT_EQ(game.Inventory[kInvItem][0][1], now);
            EXPECT_EQ(game.Inventory[kInvCount][0][1], now == 0 ? 0 : 1);
            EXPECT_EQ(game.Inventory[kInvItem][0][2], 0);
            EXPECT_EQ(game.CombatantHP[1], hp);
        }
    }
}

TEST_F(BattleItemsTest, ItemsWithoutABattleUseDoNothingAndAreUsedUpByTheirValues) {
    struct Case {
        int item, count;
        int count_after;  // 0: the row is empty
    };
    const Case cases[] = {
        {kRedPotion, 1, 0},
        {kDynamite, 1, 0},
        {kGoldCoins, 5, 4},
        {kSilverKey, 1, 1},
    };
    for (const Case& c : cases) {
        Put(1, 0, c.item, c.count);
        Use(1, 0);
        ASSERT_EQ(LogLines().size(), 2u) << c.item;
        EXPECT_EQ(LogLines()[1], "しかし、何も起こらなかった。");
        EXPECT_EQ(game.Inventory[kInvCount][0][1], c.count_after) << c.item;
        EXPECT_EQ(RowEmpty(1, 0), c.count_after == 0) << c.item;
    }
    // An empty row: announced with no name, and nothing used up below 0.
    Put(1, 0, 0, 0);
    Use(1, 0);
    EXPECT_EQ(LogLines()[0], "ユウは、を使った。");
    EXPECT_TRUE(RowEmpty(1, 0));
}

TEST_F(BattleItemsTest, ArrowsAreShotOneByOneAndTheLastLeavesTheRowEmpty) {
    Put(1, 0, kWoodenArrows, 8);
    for (int shot = 1; shot <= 8; ++shot) {
        Use(1, 0);
        EXPECT_EQ(LogLines()[1], "ユウは木の矢をつがえテスト鬼1目掛けて引き絞り、そして撃ち放った！");
        EXPECT_EQ(game.WorkArg, 6);
        EXPECT_GE(game.WorkFloat, 1.2f);
        EXPECT_LT(game.WorkFloat, 1.5f);
    }
    EXPECT_TRUE(RowEmpty(1, 0));
    // The longbow is one a row: its first shot uses it up.
    Put(1, 1, kLongbow, 1);
    Use(1, 1);
    EXPECT_EQ(game.WorkArg, 15);
    EXPECT_TRUE(RowEmpty(1, 1));
}

// Each shot item has its own line, its own power, and a shot that hits
// hard enough kills through the item: the death line follows and the
// monster is counted.
TEST_F(BattleItemsTest, EachShotItemHasItsLineAndAShotCanKill) {
    struct Case {
        int item, power;
        const char* line;
    };
    const Case cases[] = {
        {kWoodenArrows, 6, "ユウは木の矢をつがえテスト鬼1目掛けて引き絞り、そして撃ち放った！"},
        {kLongbow, 15, "ユウはロングボウを構えテスト鬼1目掛けて引き絞り、そして撃ち放った！"},
        {48, 10, "ユウは銀の矢をつがえテスト鬼1目掛けて引き絞り、そして撃ち放った！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SetUp();
        game.CombatantHP[3] = 1;
        game.CombatantAgi[1] = 40;
        game.HitLocChoice[1] = 3;
        game.BattleMod[kModPosition][1] = 2;
        game.BattleMod[kModPosition][3] = 1;
        Put(1, 2, c.item, 2);
        // The shot's strength, the attack and the defence dice.
        QueueExactly({0.0, 0.99, 0.0});
        Use(1, 2);
        EXPECT_TRUE(DrewExactlyTheQueue());
        const auto lines = LogLines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "ユウは、" + Cp932ToUtf8(content.ItemText[2 * c.item]) + "を使った。");
        EXPECT_EQ(lines[1], c.line);
        EXPECT_EQ(game.WorkArg, c.power);
        EXPECT_EQ(lines.back(), "テスト鬼1は息絶えた！");
        bool located = false;  // the hit names the body part aimed at
        for (const std::string& line : lines) located = located || line.rfind("テスト鬼1の胴に命中し", 0) == 0;
        EXPECT_TRUE(located);
        EXPECT_LE(game.CombatantHP[3], 0);
        EXPECT_EQ(game.KillCount, 1);
        EXPECT_EQ(game.MonsterAlive[3], 0);
    }
}

TEST_F(BattleItemsTest, AThrownWeaponStrikesWithItsPowerTimesOnePointSevenAndIsGone) {
    struct Case {
        int power, thrown;
    };
    for (const Case& c : {Case{1, 1}, Case{5, 8}, Case{10, 17}, Case{26, 44}}) {
        content.ItemPower[kSword] = static_cast<std::int16_t>(c.power);
        content.ItemEquipSlot[kSword] = 1;
        Wear(1, 0, kSword, 1);
        // A miss: the attack die 1 against a defence die of 12.
        game.CombatantAgi[3] = 100;
        Use(1, 0);
        EXPECT_EQ(game.WorkArg, c.thrown) << c.power;
        EXPECT_EQ(LogLines()[1], "ユウはテスト鬼1目掛けて試しの剣を投げつけた！");
        EXPECT_EQ(LogLines().back(), "しかし、放った武器は外れてしまった！");
        EXPECT_TRUE(RowEmpty(1, 0));
        RecalcPartyStats();
        EXPECT_EQ(game.EquipRow[1][1], kEmptyRow);
    }
    content.ItemPower[kSword] = 5;
    content.ItemEquipSlot[kSword] = 0;
}

TEST_F(BattleItemsTest, ACursedWeaponTurnsOnItsThrowerWithoutAHitRoll) {
    content.ItemEquipSlot[kClub] = 1;
    Put(1, 0, kClub, 1, 1);
    game.CombatantHP[1] = 40;
    screen.DebugMode = 1;
    QueueExactly({0.5});  // the throw's strength; no hit roll follows
    Use(1, 0);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_FLOAT_EQ(game.WorkFloat, 1.35f);
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "ユウはテスト鬼1目掛けてこん棒を投げつけた！");
    EXPECT_EQ(lines[2], "しかし、呪われていたこん棒は向きを変えユウ目がけて飛んできた！！");
    for (const std::string& line : lines) EXPECT_EQ(line.find("攻撃ポイント"), std::string::npos);
    EXPECT_EQ(game.CursedReturnFlag, 1);
    EXPECT_EQ(game.WeaponTarget, 1);
    EXPECT_GT(game.DamagePoints, 0);
    EXPECT_EQ(game.CombatantHP[1], 40 - game.DamagePoints);
    EXPECT_TRUE(RowEmpty(1, 0));
}

TEST_F(BattleItemsTest, AMonsterDrinksItsPotionWithoutBecomingTheSelectedMember) {
    Put(3, 5, kPotion, 1);
    game.CombatantHP[3] = 50;
    screen.SelectedMember = 2;  // the member it was aiming at
    game.WeaponTarget = 2;
    ActAs(3);
    QueueRandomFractions({0.0});
    Use(3, 5);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"テスト鬼1は、傷薬を使った。", "テスト鬼1の体力が9回復した。"}));
    for (int tag : LogTags()) EXPECT_EQ(tag, 3);
    EXPECT_EQ(game.CombatantHP[3], 59);
    EXPECT_EQ(screen.SelectedMember, 2);
    EXPECT_TRUE(RowEmpty(3, 5));
}

TEST_F(BattleItemsTest, AThiefShootsItsArrowsUntilNoneAreLeft) {
    content.MonsterStat[kMonPossessionUse][kTestType] = 10;
    Put(3, 5, kWoodenArrows, 2);
    game.ActionRecord[kActCommand][1] = battle::kCmdDefend;
    game.ActionRecord[kActCommand][2] = battle::kCmdDefend;
    int shots = 0;
    for (int turn = 0; turn < 4; ++turn) {
        game.CurrentTurn = 0;
        game.CombatantHP[1] = game.CombatantHP[2] = 500;
        for (int step = 0; step < 3; ++step) {
            ClearMessageLog();
            screen.tit = kBattleAction;
            battle::RunNextBattleAction(dc_);
            for (const std::string& line : LogLines())
                if (line.find("は木の矢をつがえ") != std::string::npos) ++shots;
            if (screen.tit != kBattleAction) break;
        }
    }
    EXPECT_EQ(shots, 2);
    EXPECT_TRUE(RowEmpty(3, 5));
    content.MonsterStat[kMonPossessionUse][kTestType] = 0;
}

// A monster's shot aims at a hit location drawn like a blow's, whichever
// slot the monster stands in: after a party of four (slot 5) and after a
// lone hero (slot 2), where the members' menu aim (head) must not leak in.
TEST_F(BattleItemsTest, AMonstersShotAimsAtADrawnHitLocation) {
    const struct {
        int party;
        double aim;
        int location;
    } cases[] = {{4, 0.0, 1}, {4, 0.99, 4}, {4, 0.5, 3}, {1, 0.99, 4}, {1, 0.3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.party) + " aim " + std::to_string(c.aim));
        ResetGameState();
        game.PartySize = static_cast<std::int16_t>(c.party);
        const char* const names[] = {"", "ユウ", "リナ", "カイ", "ミオ"};
        for (int m = 1; m <= c.party; ++m) Member(m, names[m]);
        content.MonsterStat[kMonPossessionUse][kTestType] = 10;
        StartBattle({kTestType});
        const int shooter = c.party + 1;
        Put(shooter, 5, kWoodenArrows, 3);
        game.CombatantAgi[shooter] = 40;
        // A distance at which a shot both reaches and hurts.
        int d = 0;
        while (d < 3 && (content.RangeModPct[d][battle::kMissileClass][battle::kRangeDamage] < 50 ||
                         content.RangeModPct[d][battle::kMissileClass][battle::kRangeAttack] < 50))
            ++d;
        game.BattleMod[kModPosition][1] = 0;
        game.BattleMod[kModPosition][shooter] = static_cast<std::int16_t>(d);
        game.TurnTable[1][1] = 1;
        game.TurnTable[1][2] = static_cast<std::int16_t>(shooter);
        game.CurrentTurn = 1;
        screen.tit = kBattleAction;
        ClearMessageLog();
        // Target member 1, the item die, the aim, the shot's factor, the
        // attack and defence dice.
        QueueExactly({0.0, 0.0, c.aim, 0.0, 0.99, 0.0});
        battle::RunNextBattleAction(dc_);
        EXPECT_EQ(game.HitLocChoice[shooter], c.location);
        const std::string part = Cp932ToUtf8(content.HitLocName[game.CombatantMonsterType[1] * 5 + c.location]);
        bool hit = false;
        for (const std::string& line : LogLines())
            hit = hit || line.find("ユウの" + part + "に命中し") != std::string::npos;
        EXPECT_TRUE(hit);
        EXPECT_LT(game.CombatantHP[1], 40);
        EXPECT_TRUE(DrewExactlyTheQueue());
        SetRandomSeed(1);
    }
}

class BattleItemPopupTest : public BattleItemsTest {
protected:
    void SetUp() override {
        BattleItemsTest::SetUp();
        screen.PanelOffsetY = 26;
        game.PartySize = 3;
        Member(3, "カイ");
        game.WorkArg = 2;
        screen.SelectedMember = 2;
    }
    // Opens member m's popup on bag row `row` through the command menu.
    void Open(int m, int row) {
        game.WorkArg = static_cast<std::int16_t>(m);
        screen.tit = kBattleCommandMenu;
        screen.RepaintWanted = 0;
        ASSERT_TRUE(battle::ChooseBagRow(m, 600, 406 + 20 * row + 10));
        ASSERT_EQ(screen.tit, kBattleItemPopup);
    }
    void Click(int x, int y) {
        screen.RepaintWanted = 0;
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        battle::HandlePopupScreenClick();
    }
};

TEST_F(BattleItemPopupTest, RowsStoreTheCommandOrReturnToTheSameMember) {
    struct Case {
        int x, y;
        int use;  // 0: nothing stored
        int receiver;
    };
    const Case cases[] = {
        {700, 276, 1, 0}, {835, 276, 1, 0}, {680, 276, 1, 0},
        {679, 276, 0, 0}, {100, 276, 0, 0}, {600, 336, 0, 0},  // left of the popup: nothing chosen
        {836, 276, 4, 1}, {900, 296, 0, 0},                    // member 2 never hands to himself
        {900, 316, 4, 3}, {900, 336, 0, 0},                    // no member 4 in a party of three
        {700, 336, 2, 0}, {700, 316, 0, 0},                    // row 3: examining is not offered in battle
        {700, 286, 0, 0}, {981, 276, 0, 0}, {990, 500, 0, 0},
    };
    for (const Case& c : cases) {
        Put(2, 4, kPotion, 1);
        game.ActionRecord[kActItemUse][2] = 0;
        Open(2, 4);
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, kBattleCommandMenu) << c.x << "," << c.y;
        EXPECT_EQ(screen.RepaintWanted, 1);
        EXPECT_EQ(game.ActionRecord[kActItemUse][2], c.use) << c.x << "," << c.y;
        EXPECT_EQ(game.WorkArg, c.use == 0 ? 2 : 3) << c.x << "," << c.y;
        if (c.use == 4) {
            EXPECT_EQ(game.ActionRecord[kActReceiver][2], c.receiver);
            EXPECT_EQ(game.ActionRecord[kActHandedRow][2], 4);
        }
        EXPECT_EQ(game.ActionRecord[kActCommand][2], battle::kCmdItem);
        EXPECT_EQ(game.ActionRecord[kActChosenItem][2], kPotion);
    }
}

TEST_F(BattleItemPopupTest, KeepsakesAreNeitherDiscardedNorHandedOver) {
    Put(2, 0, kHeronNecklace, 1);
    for (auto [x, y] : {std::pair{700, 336}, std::pair{900, 276}, std::pair{900, 316}}) {
        Open(2, 0);
        game.ActionRecord[kActItemUse][2] = 0;
        Click(x, y);
        EXPECT_EQ(game.ActionRecord[kActItemUse][2], 0) << x << "," << y;
        EXPECT_EQ(game.WorkArg, 2);
    }
    // Handed over only: it may go to another member, never be thrown away.
    Put(2, 1, kSilverKey, 1);
    Open(2, 1);
    Click(700, 336);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 0);
    Open(2, 1);
    Click(900, 276);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 4);
}

TEST_F(BattleItemPopupTest, TheEquipRowPutsOnAtOnceUnlessACurseOrABrokenWeaponStopsIt) {
    content.ItemEquipSlot[kSword] = 1;
    content.ItemEquipSlot[kSpear] = 1;
    content.ItemEquipSlot[kHelmet] = 2;
    // Another weapon while the worn one is cursed: sub-command 5, nothing changes.
    Wear(2, 0, kSword, 1);
    game.Inventory[kInvCursed][0][2] = 1;
    Put(2, 1, kSpear, 1);
    Open(2, 1);
    Click(700, 296);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 5);
    EXPECT_EQ(game.EquipRow[1][2], 0);
    // The cursed worn row itself: sub-command 5 too.
    Open(2, 0);
    Click(700, 296);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 5);
    // Without the curse, a weapon with no durability left stores nothing.
    game.Inventory[kInvCursed][0][2] = 0;
    game.Inventory[kInvDurability][1][2] = 0;
    game.ActionRecord[kActItemUse][2] = 0;
    Open(2, 1);
    Click(700, 296);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 0);
    EXPECT_EQ(game.WorkArg, 2);
    // A sound one is put on at once and identified; the old one comes off.
    game.Inventory[kInvDurability][1][2] = 9;
    game.Inventory[kInvUnidentified][1][2] = 1;
    Open(2, 1);
    Click(700, 296);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 3);
    EXPECT_EQ(game.EquipRow[1][2], 1);
    EXPECT_EQ(game.Inventory[kInvWornSlot][1][2], 1);
    EXPECT_EQ(game.Inventory[kInvWornSlot][0][2], 0);
    EXPECT_EQ(game.Inventory[kInvUnidentified][1][2], 0);
    // The armour already worn stays worn: the battle popup never takes off.
    Wear(2, 2, kHelmet, 2);
    Open(2, 2);
    Click(700, 296);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 3);
    EXPECT_EQ(game.EquipRow[2][2], 2);
    // A consumable has no equip row.
    Put(2, 3, kPotion, 1);
    game.ActionRecord[kActItemUse][2] = 0;
    Open(2, 3);
    Click(700, 296);
    EXPECT_EQ(game.ActionRecord[kActItemUse][2], 0);
    content.ItemEquipSlot[kSword] = content.ItemEquipSlot[kSpear] = content.ItemEquipSlot[kHelmet] = 0;
}

TEST_F(BattleItemPopupTest, TheLastMembersChoiceEndsTheEntry) {
    Put(3, 0, kPotion, 1);
    Open(3, 0);
    Click(700, 276);
    EXPECT_EQ(game.WorkArg, 4);
    EXPECT_EQ(screen.tit, kBattleAction);
    EXPECT_EQ(screen.ScreenStep, 5);
}

TEST_F(BattleItemPopupTest, OnlyAFilledBagRowRightOfTheDividerOpensThePopup) {
    Put(2, 1, kPotion, 1);
    screen.tit = kBattleCommandMenu;
    EXPECT_FALSE(battle::ChooseBagRow(2, 512, 436));  // the divider
    EXPECT_FALSE(battle::ChooseBagRow(2, 600, 446));  // a row border
    EXPECT_FALSE(battle::ChooseBagRow(2, 600, 416));  // row 0 is empty
    EXPECT_FALSE(battle::ChooseBagRow(2, 100, 436));  // the spell half
    EXPECT_EQ(screen.tit, kBattleCommandMenu);
    EXPECT_TRUE(battle::ChooseBagRow(2, 600, 436));
    EXPECT_EQ(game.ItemRow, 1);
    EXPECT_EQ(game.ActionRecord[kActRow][2], 1);
    EXPECT_EQ(game.WorkArg, 2);  // the popup moves the entry on, not the choice
}

}  // namespace
}  // namespace battle_test
