// Casting in battle: a member's spell command and the casting check, a
// monster's spell branch, and the spell target popup of the command menu.
#include "battle/casting.h"

#include "battle/action_step.h"
#include "battle/battle_screens.h"
#include "battle/command_menu.h"
#include "spell_test_fixture.h"
#include "ui/screen_ids.h"

namespace battle_test {
namespace {

using battle::kActCommand;
using battle::kActItemUse;
using battle::kActRow;

// Fixture for spells cast in battle. Its helpers write the caster's state straight into the battle
// tables, so a test can call the casting code without going through the menu. Party and
// StartBattle come first: MemberTurn works out the monster's slot from PartySize, and the tests
// that override CombatantInt or CombatantMP do so after StartBattle.
class CastingTest : public SpellTest {
protected:
    // Entry e of member m's book.
    static void Learn(int m, int e, int mode, int rune, int level) {
        // The book is indexed by field, entry and member, in that order. Swapping e and m still
        // compiles but fills another combatant's book.
        game.SpellBook[kSpellMode][e][m] = static_cast<std::int16_t>(mode);
        game.SpellBook[kSpellRune][e][m] = static_cast<std::int16_t>(rune);
        game.SpellBook[kSpellLevel][e][m] = static_cast<std::int16_t>(level);
    }
    // Member a's turn with command 9 on entry e, aimed at the first monster.
    static void MemberTurn(int a, int e) {
        // Turn slot 1 is given to the member and made current, because RunSpellCommand is called
        // directly in these tests, with no turn step before it.
        game.CurrentTurn = 1;
        game.TurnTable[1][1] = static_cast<std::int16_t>(a);
        game.ActionRecord[kActCommand][a] = battle::kCmdSpell;
        game.ActionRecord[kActRow][a] = static_cast<std::int16_t>(e);
        // The spell popup leaves the caster's own number here for a spell that is not aimed at one
        // member, such as lightning; for an aimed heal it is the chosen member's number.
        game.ActionRecord[kActItemUse][a] = static_cast<std::int16_t>(a);
        // Monsters are numbered after the party, so with a party of 1 the first monster is
        // combatant 2, and with a party of 2 it is 3.
        game.WeaponTarget = static_cast<std::int16_t>(game.PartySize + 1);
    }
    // A monster type that always casts its first and second spell.
    static void Caster(int type, int rune, int mode, int level) {
        content.MonsterStat[kMonCasting][type] = 10;
        // Both spell slots get the same spell, so it does not matter which of them the monster
        // picks. The rune, mode and level of a slot sit in three columns in a row, hence c, c + 1
        // and c + 2.
        for (int c : {kMonFirstSpell, kMonSecondSpell}) {
            content.MonsterStat[c][type] = static_cast<std::int16_t>(rune);
            content.MonsterStat[c + 1][type] = static_cast<std::int16_t>(mode);
            content.MonsterStat[c + 2][type] = static_cast<std::int16_t>(level);
        }
    }
};

// The casting value is intelligence / cost x 10 plus both modifiers, and it must be strictly
// greater than a die of 0 to 11. The worked example gives 10 / 4 x 10 + 1 + 2 = 28 against 5. An
// ability has cost 0 and gets the value 0 whatever its modifiers, so even the die 0 defeats it.
TEST_F(CastingTest, TheCastingValueDecidesAgainstTheDie) {
    struct Case {
        const char* what;
        int mode, rune, level, intelligence, mod1, mod2, mp;
        double die;
        std::vector<std::string> lines;  // the announcement, the formula, the outcome's first line
        bool cast;
    };
    // The division keeps its fraction and the sum is truncated only at the end. 12 / 96 x 10 is
    // 1.25, shown as 1, and with modifiers -1 and -2 it is -1.75, shown as -1; truncating before
    // adding would give -2. A die is written as n / 12 plus a little, so that rounding cannot drop
    // it to n - 1.
    const Case cases[] = {
        {"worked example",
         1,
         1,
         2,
         10,
         1,
         2,
         10,
         5.0 / 12 + 0.001,
         {"ユウは、ＦＩＲＥＳの魔法レベル2を唱えた！",
          "　知性：10／消費魔力：4×１０＋魔法修正（１）：1＋（２）：2＝28＞5（ダイス）",
          "ユウの指先から火炎がほとばしる！"},
         true},
        {"only the die 0",
         2,
         3,
         3,
         12,
         0,
         0,
         96,
         0.0,
         {"ユウは、ＤＴＨＡＬＬの魔法レベル3を唱えた！",
          "　知性：12／消費魔力：96×１０＋魔法修正（１）：0＋（２）：0＝1＞0（ダイス）",
          "目に見えぬ死の恐怖が襲い掛かる！"},
         true},
        {"a die equal to the value fails",
         2,
         3,
         3,
         12,
         0,
         0,
         96,
         1.0 / 12 + 0.001,
         {"ユウは、ＤＴＨＡＬＬの魔法レベル3を唱えた！",
          "　知性：12／消費魔力：96×１０＋魔法修正（１）：0＋（２）：0＝1＜1（ダイス）", "魔法をうまく唱えられない！"},
         false},
        {"a negative value",
         2,
         3,
         3,
         12,
         -1,
         -2,
         96,
         0.0,
         {"ユウは、ＤＴＨＡＬＬの魔法レベル3を唱えた！",
          "　知性：12／消費魔力：96×１０＋魔法修正（１）：-1＋（２）：-2＝-1＜0（ダイス）",
          "魔法をうまく唱えられない！"},
         false},
        {"an ability costs 0 and never succeeds",
         1,
         17,
         1,
         10,
         5,
         3,
         0,
         0.0,
         {"ユウは、ＥＳの魔法レベル1を唱えた！",
          "　知性：10／消費魔力：0×１０＋魔法修正（１）：5＋（２）：3＝0＜0（ダイス）", "魔法をうまく唱えられない！"},
         false},
        {"exactly the cost is enough",
         1,
         13,
         1,
         100,
         0,
         0,
         4,
         0.99,
         {"ユウは、ＴＨＲＥＳの魔法レベル1を唱えた！",
          "　知性：100／消費魔力：4×１０＋魔法修正（１）：0＋（２）：0＝250＞11（ダイス）",
          "激しい閃光と共に稲妻がほとばしった！"},
         true},
        {"one point short",
         1,
         13,
         1,
         100,
         0,
         0,
         3,
         0.0,
         {"ユウは、ＴＨＲＥＳの魔法レベル1を唱えた！", "魔力が足りない！"},
         false},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so the fixture is set up again by hand to keep the log,
        // fatigue and growth of one case out of the next.
        SetUp();
        Party(1);
        MonsterDef d;
        d.hp = 500;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle({kTestType});
        screen.DebugMode = 1;
        Learn(1, 3, c.mode, c.rune, c.level);
        game.CombatantInt[1] = static_cast<std::int16_t>(c.intelligence);
        game.CombatantMP[1] = static_cast<std::int16_t>(c.mp);
        game.MemberSheet[kSheetMagicSkill][1] = static_cast<std::int16_t>(c.mod1);
        // All three kinds of magic get the same second modifier, so a case needs no knowledge of
        // which column its rune reads. TheSecondModifierFollowsTheRunesKind checks that choice.
        for (int column : {kSheetAttackMagic, kSheetHealingMagic, kSheetOtherMagic})
            game.MemberSheet[column][1] = static_cast<std::int16_t>(c.mod2);
        game.CombatantFatigue[1] = 0;
        MemberTurn(1, 3);
        // The first fraction is the casting die; the other two are there for the effect of a spell
        // that goes off.
        QueueRandomFractions({c.die, 0.5, 0.5});
        battle::RunSpellCommand(dc_, 1);
        auto lines = LogLines();
        // The effect may log more lines than a case lists, so the surplus is cut off. A log that
        // is too short is left as it is and fails the comparison.
        if (lines.size() > c.lines.size()) lines.resize(c.lines.size());
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(LogTags().front(), 1) << c.what;
        // Only a case that got as far as the die has a formula line, and that line carries the
        // debug tag 10 instead of the caster's number.
        if (c.lines.size() > 2) {
            EXPECT_EQ(LogTags()[1], 10) << c.what;
        }
        // The cost: the target factor x the base cost x the level.
        const int cost = (c.mode == 2 ? 4 : 1) * (c.rune == 1 ? 2 : c.rune == 3 ? 8 : c.rune == 13 ? 4 : 0) * c.level;
        EXPECT_EQ(game.CombatantFatigue[1], c.level) << c.what;  // whatever the outcome
        EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1] >= 1, c.cast) << c.what;
        // The cost is paid, and credited as growth, only when the spell goes off. The worked
        // example costs 1 x 2 x 2 = 4, leaving 6 of 10 points; rune 3 at level 3 in mode 2 costs 4
        // x 8 x 3 = 96, the caster's whole store. A failed die costs no magic points.
        EXPECT_EQ(game.MemberSheet[kSheetGrowthMagic][1], c.cast ? cost : 0) << c.what;
        EXPECT_EQ(game.CombatantMP[1], c.cast ? c.mp - cost : c.mp) << c.what;
        EXPECT_EQ(QueuedRandomFractions() < 3, c.lines.size() > 2) << c.what;  // no die when short
    }
}

// The growth counters stop at 32767, as the melee counters do: a long
// career of casting never turns them negative.
TEST_F(CastingTest, GrowthCountersStopAtTheirGreatestValue) {
    Party(1);
    MonsterDef d;
    d.hp = 500;
    DefineMonster(kTestType, "テスト鬼", d);
    StartBattle({kTestType});
    Learn(1, 3, 1, 13, 1);  // lightning, cost 4
    game.CombatantInt[1] = 100;
    game.CombatantMP[1] = 50;
    game.MemberSheet[kSheetGrowthIntelligence][1] = 32767;
    // Adding the cost of 4 would give 32769, beyond the greatest 16-bit value, so the counter has
    // to stop at 32767. The intelligence counter above already starts at that limit.
    game.MemberSheet[kSheetGrowthMagic][1] = 32765;
    MemberTurn(1, 3);
    QueueRandomFractions({0.0, 0.5, 0.5});
    battle::RunSpellCommand(dc_, 1);
    EXPECT_EQ(game.CombatantMP[1], 46);  // the spell went off
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][1], 32767);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthMagic][1], 32767);
}

// One action that wipes the party and kills the last monster ends in the
// game over: the wipe is tested before the victory.
TEST_F(CastingTest, AWipeInTheActionThatWinsIsAGameOver) {
    Party(1);
    Monsters(1, 1);
    Place(2, 1);  // indoors: the fire blasts the caster too
    Learn(1, 0, 2, 1, 1);
    // With a single hit point the caster cannot outlive his own blast.
    game.CombatantHP[1] = 1;
    game.CombatantInt[1] = 100;
    game.CombatantMP[1] = 50;
    game.ActionRecord[kActCommand][1] = battle::kCmdSpell;
    game.ActionRecord[kActRow][1] = 0;
    game.ActionRecord[kActItemUse][1] = 1;
    game.ChosenTarget[1] = 11;
    // Slot 1 is marked as the current turn and belongs to the monster, so RunNextBattleAction
    // moves on to slot 2, the member.
    game.TurnTable[1][1] = 2;  // the monster has acted
    game.TurnTable[1][2] = 1;
    game.CurrentTurn = 1;
    screen.tit = kBattleAction;
    // The casting die, the blast on the caster, the fire on the monster.
    QueueRandomFractions({0.0, 0.5, 0.5});
    battle::RunNextBattleAction(dc_);
    EXPECT_LE(game.CombatantHP[1], 0);
    // The victory condition holds as well, so the game over screen below can only come from
    // testing the wipe first.
    EXPECT_EQ(game.KillCount, game.MonsterCount);
    EXPECT_EQ(screen.tit, kGameOver);
}

TEST_F(CastingTest, TheFormulaLineReachesTheLogOnlyInDebugMode) {
    Party(1);
    StartBattle({kTestType});
    screen.DebugMode = 0;
    Learn(1, 0, 1, 5, 1);
    game.CombatantInt[1] = 50;
    // No die is queued here. The spell can cost at most these 10 points, so its value before
    // modifiers is at least 50 / 10 x 10 = 50, above the highest die of 11.
    game.CombatantMP[1] = 10;
    MemberTurn(1, 0);
    battle::RunSpellCommand(dc_, 1);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"ユウは、ＤＥＦＥＳの魔法レベル1を唱えた！", "ユウの防御力が3上昇した。"}));
}

TEST_F(CastingTest, TheSecondModifierFollowsTheRunesKind) {
    const struct {
        int rune, column;
    } cases[] = {{2, kSheetAttackMagic}, {13, kSheetAttackMagic}, {4, kSheetHealingMagic},
                 {12, kSheetOtherMagic}, {14, kSheetOtherMagic},  {9, kSheetOtherMagic}};
    for (const auto& c : cases) {
        SetUp();
        Party(1);
        StartBattle({kTestType});
        // The check below compares SpellMod2 with the column constant itself, not with a stored
        // value, so the numbers put in these three columns have to stay equal to their constants.
        game.MemberSheet[kSheetAttackMagic][1] = 7;
        game.MemberSheet[kSheetHealingMagic][1] = 8;
        game.MemberSheet[kSheetOtherMagic][1] = 9;
        game.MemberSheet[kSheetMagicSkill][1] = 11;
        Learn(1, 0, 1, c.rune, 1);
        MemberTurn(1, 0);
        battle::RunSpellCommand(dc_, 1);  // no magic points: the check stops short
        // The modifiers, the rune and the bounds of the two sides are all set before the magic
        // points are tested, so they can be read even though this cast stops short. With a party
        // of one, the caster's side ends at 1 and the other begins at 2.
        EXPECT_EQ(game.SpellMod1, 11) << c.rune;
        EXPECT_EQ(game.SpellMod2, c.column) << c.rune;
        EXPECT_EQ(game.SpellId, c.rune);
        EXPECT_EQ(game.OwnSideLast, 1);
        EXPECT_EQ(game.SideFirst, 2);
    }
}

TEST_F(CastingTest, AMonsterCastsAtThePartyAndPaysItsOwnMagicOnly) {
    Party(2);
    MonsterDef d;
    // The high agility puts the monster first in the turn order, which the assertion on TurnTable
    // relies on.
    d.agility = 200;
    d.magic = 10;
    DefineMonster(kTestType, "テスト鬼", d);
    Caster(kTestType, 13, 1, 1);
    StartBattle({kTestType});
    screen.DebugMode = 1;
    game.CombatantInt[3] = 100;
    game.ActionRecord[kActCommand][1] = battle::kCmdDefend;
    game.ActionRecord[kActCommand][2] = battle::kCmdDefend;
    // Spell books and counters left in the monster's slot by earlier use.
    Learn(3, 0, 1, 13, 4);
    // The stale book would make the cast a level 4 lightning costing 16, more than the monster's
    // 10 points. The counter starts at 5 so that growth credited to this slot would show.
    game.MemberSheet[kSheetGrowthIntelligence][3] = 5;
    screen.tit = kBattleAction;
    battle::RunNextBattleAction(dc_);
    ASSERT_EQ(game.MarkedTurn, 1);
    ASSERT_EQ(game.TurnTable[1][1], 3);
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("ダイス", 0), 0u);  // the debug line of the spell die
    EXPECT_EQ(lines[1], "テスト鬼1は、ＴＨＲＥＳの魔法レベル1を唱えた！");
    EXPECT_EQ(lines[2].rfind("　知性：100／消費魔力：4×１０＝250＞", 0), 0u);  // no modifiers
    EXPECT_EQ(lines[3], "激しい閃光と共に稲妻がほとばしった！");
    // The monster picks its own target, so the test accepts either member and follows that one
    // through the damage, the hit points and the selected member.
    const int target = game.SpellTarget;
    ASSERT_TRUE(target == 1 || target == 2);
    EXPECT_GE(game.DamageTaken[target], 6);
    EXPECT_EQ(game.CombatantHP[target], 60 - game.DamageTaken[target]);
    EXPECT_EQ(screen.SelectedMember, target);
    // The cost of its cast, not of the book in its slot; no growth anywhere.
    EXPECT_EQ(game.CombatantMP[3], 10 - 4);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][3], 5);
    EXPECT_EQ(game.MemberSheet[kSheetGrowthMagic][3], 0);
    for (int m = 1; m <= 2; ++m) EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][m], 0);
}

TEST_F(CastingTest, AMonsterPaysForEachCastUntilItsMagicRunsShort) {
    Party(1);
    MonsterDef d;
    // Each cast costs 8 x 2 = 16, so 65 points pay for four and leave 1, which is too little for
    // the fifth.
    d.magic = 65;
    DefineMonster(kTestType, "テスト鬼", d);
    Caster(kTestType, 3, 1, 2);
    StartBattle({kTestType});
    // The value is 200 / 16 x 10 = 125, above every die, so a cast here can fail only for lack of
    // magic points.
    game.CombatantInt[2] = 200;
    game.CombatantInt[1] = 200;  // resists every death
    for (int cast = 1; cast <= 5; ++cast) {
        ClearLog();
        game.CurrentTurn = 1;
        game.TurnTable[1][1] = 2;
        game.WeaponTarget = 1;
        battle::RunMonsterSpell(dc_, 2);
        const auto lines = LogLines();
        ASSERT_GE(lines.size(), 2u);
        if (cast <= 4) {
            EXPECT_EQ(lines[1], "目に見えぬ死の恐怖が襲い掛かる！") << cast;
            EXPECT_EQ(game.CombatantMP[2], 65 - 16 * cast);
        } else {
            EXPECT_EQ(lines,
                      (std::vector<std::string>{"テスト鬼1は、ＤＴＨＥＳの魔法レベル2を唱えた！", "魔力が足りない！"}));
            EXPECT_EQ(game.CombatantMP[2], 1);
        }
    }
}

TEST_F(CastingTest, TheMonstersSpellBranch) {
    struct Case {
        const char* what;
        int rune, silenced, debug_rune;
        const char* first_line;  // after the debug die line, when there is one
    };
    const Case cases[] = {
        {"an ability goes straight to its effect", 21, 0, 0, "テスト鬼1は燃えるような炎を吐いた！！"},
        {"a silenced monster attacks", 21, 1, 0, "テスト鬼1は牙で噛みついた！"},
        {"the debug menu's rune", 13, 0, 19, "テスト鬼1は逃げ出そうとした！"},
    };
    for (const Case& c : cases) {
        SetUp();
        Party(1);
        MonsterDef d;
        d.agility = 200;
        d.magic = 50;
        DefineMonster(kTestType, "テスト鬼", d);
        Caster(kTestType, c.rune, 2, 1);
        StartBattle({kTestType});
        game.CombatantCond[kCondSilence][2] = static_cast<std::int16_t>(c.silenced);
        game.DebugMonsterSpell[1] = static_cast<std::int16_t>(c.debug_rune);
        game.DebugMonsterSpell[2] = 1;
        game.ActionRecord[kActCommand][1] = battle::kCmdDefend;
        screen.DebugMode = 1;
        screen.tit = kBattleAction;
        battle::RunNextBattleAction(dc_);
        const auto lines = LogLines();
        ASSERT_GE(lines.size(), 2u) << c.what;
        const bool cast = c.silenced == 0;
        // A silenced monster never reaches the spell die, so its log starts with the attack line
        // instead of the debug die line.
        EXPECT_EQ(lines[cast ? 1 : 0], c.first_line) << c.what;
        if (cast) {
            EXPECT_EQ(lines[0].rfind(c.debug_rune ? "ダイス0種類" : "ダイス", 0), 0u) << c.what;
        }
        if (c.debug_rune != 0) {
            EXPECT_EQ(game.SpellLevel, 1);
        }
        // This also shows that the debug rune replaces the monster's own spell before payment:
        // rune 13 in mode 2 at level 1 would have cost 4 x 4 x 1 = 16.
        EXPECT_EQ(game.CombatantMP[2], 50) << c.what;  // abilities cost nothing
    }
}

// Drives the command menu and the spell popup by clicks. WorkArg holds the member who is choosing
// and WorkValue2 the chosen book entry. A stored target moves WorkArg on to the next member, or
// starts the action after the last one.
class SpellPopupTest : public CastingTest {
protected:
    void SetUp() override {
        CastingTest::SetUp();
        Party(3);
        StartBattle({kTestType});
        screen.PanelOffsetY = 26;
        Learn(2, 0, 1, 4, 1);   // a heal aimed at a member
        Learn(2, 1, 1, 13, 2);  // lightning
        Learn(2, 2, 2, 4, 1);   // a heal on the whole party
    }
    // Member m's menu, a click on his spell list's row `entry`.
    void Open(int m, int entry) {
        game.WorkArg = static_cast<std::int16_t>(m);
        screen.tit = kBattleCommandMenu;
        Click(100, 416 + 20 * entry);
    }
    void Click(int x, int y) {
        // Cleared before each click, so a repaint request seen afterwards comes from that click.
        screen.RepaintWanted = 0;
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        // The click goes to the handler of the screen now showing, so a test can click in the menu
        // and then in the popup it opened.
        if (screen.tit == kBattleCommandMenu) battle::HandleBattleCommandClick();
        else battle::HandlePopupScreenClick();
    }
};

TEST_F(SpellPopupTest, ALearntSpellOpensThePopupAndAnEmptyEntryNothing) {
    Open(2, 1);
    EXPECT_EQ(screen.tit, kBattleSpellPopup);
    EXPECT_EQ(game.ActionRecord[kActCommand][2], battle::kCmdSpell);
    EXPECT_EQ(game.ActionRecord[kActRow][2], 1);
    EXPECT_EQ(game.WorkValue2, 1);
    EXPECT_EQ(game.WorkArg, 2);
    for (int y : {416 + 20 * 5, 426}) {  // an empty entry; the line between two rows
        // Open has left the spell command and the popup in place; both are put back so that a
        // click which does nothing can be told apart.
        game.ActionRecord[kActCommand][2] = 0;
        screen.tit = kBattleCommandMenu;
        Click(100, y);
        EXPECT_EQ(screen.tit, kBattleCommandMenu) << y;
        EXPECT_EQ(game.ActionRecord[kActCommand][2], 0) << y;
    }
    // The height is that of entry 0, a learnt spell, so only the horizontal position rules this
    // click out.
    Click(512, 416);  // the divider
    EXPECT_EQ(screen.tit, kBattleCommandMenu);
}

TEST_F(SpellPopupTest, CastRowsStoreTheTargetAndOtherClicksReturnToTheSameMember) {
    struct Case {
        const char* what;
        int entry, x, y;
        int stored;  // 0: nothing stored
    };
    // Rows are 20 apart from y 276. An aimed heal has one row for each of the three members, so y
    // 336 hits nothing. Lightning and the whole-party heal have a single row, which stores the
    // caster's number 2. The left bound x 680 is itself outside the rows.
    const Case cases[] = {
        {"aimed heal, row 1", 0, 700, 276, 1},
        {"aimed heal, row 3", 0, 849, 316, 3},
        {"no member 4", 0, 700, 336, 0},
        {"the left bound", 0, 680, 276, 0},
        {"between rows", 0, 700, 286, 0},
        {"lightning, row 1", 1, 700, 276, 2},
        {"lightning, row 2", 1, 700, 296, 0},
        {"whole-party heal, row 1", 2, 700, 276, 2},
        {"whole-party heal, row 2", 2, 700, 296, 0},
        {"the close box", 0, 990, 250, 0},
        {"far right", 1, 1000, 600, 0},
    };
    for (const Case& c : cases) {
        // Members count from 1, so 0 can stand for nothing stored; without this reset the value
        // from the case before would remain.
        game.ActionRecord[kActItemUse][2] = 0;
        Open(2, c.entry);
        ASSERT_EQ(screen.tit, kBattleSpellPopup) << c.what;
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, kBattleCommandMenu) << c.what;
        EXPECT_EQ(screen.RepaintWanted, 1) << c.what;
        EXPECT_EQ(game.ActionRecord[kActItemUse][2], c.stored) << c.what;
        // A stored target hands the menu to member 3, while any other click gives it back to
        // member 2. The spell command itself stays recorded either way.
        EXPECT_EQ(game.WorkArg, c.stored == 0 ? 2 : 3) << c.what;
        EXPECT_EQ(game.ActionRecord[kActCommand][2], battle::kCmdSpell) << c.what;
    }
}

// Member 3 is the last of the party, so after his target is stored there is no menu to return to
// and the battle action screen follows.
TEST_F(SpellPopupTest, TheLastMembersChoiceEndsTheEntry) {
    Learn(3, 0, 1, 1, 1);
    Open(3, 0);
    Click(700, 276);
    EXPECT_EQ(game.ActionRecord[kActItemUse][3], 3);
    EXPECT_EQ(screen.tit, kBattleAction);
    EXPECT_EQ(screen.ScreenStep, 5);
}

TEST_F(SpellPopupTest, ThePopupShowsItsCastRowsOverTheMenu) {
    // Sets by hand the state that a click on entry 0 of member 2's list leaves behind, then paints
    // directly.
    game.WorkArg = 2;
    game.WorkValue2 = 0;
    screen.tit = kBattleSpellPopup;
    recording_.Clear();
    battle::PaintBattleCommandMenu(dc_);
    std::vector<std::string> rows;
    // The menu under the popup is painted in the same call, so the popup's rows are picked out by
    // their left edge and height.
    for (const auto& t : recording_.texts)
        if (t.x == 680 && t.y >= 266) rows.push_back(Cp932ToUtf8(t.bytes));
    EXPECT_EQ(rows, (std::vector<std::string>{"∇ユウに唱える", "∇リナに唱える", "∇ゴロウに唱える"}));
}

}  // namespace
}  // namespace battle_test
