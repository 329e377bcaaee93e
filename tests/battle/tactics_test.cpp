// Battle orders: the companion's choice of action, the attack-spell and
// support-spell searches.
#include "battle/tactics.h"

#include "battle/action_step.h"
#include "battle_fixture.h"
#include "content/paragraphs.h"

namespace battle_test {
namespace {

using battle::kActCommand;
using battle::kActItemUse;
using battle::kActRow;

// The bag cases tell three kinds of item apart: the salve is drunk, either kind of arrows is shot,
// and item 10 is neither, so a bag in which nothing else suits the moment falls back to light
// jabs.
constexpr int kSalve = battle::kHealingPotion, kWoodenArrows = battle::kWoodenArrows,
              kSilverArrow = battle::kSilverArrows, kSomeOtherItem = 10;

// The fixture puts member 2 on turn in a small battle and reads the decision back from his column
// of the action record. The helpers write straight into the global game and content tables, all in
// member 2's column except for the place and the monsters' agility, so a test that wants another
// actor cannot use them as they stand.
class TacticsTest : public BattleTest {
protected:
    void SetUp() override {
        // The tables are saved before Reset runs, because Reset overwrites the range table and the
        // paragraph's attributes. Saved afterwards, the altered values would be what TearDown puts
        // back.
        saved_range_ = content.RangeModPct;
        saved_attr_ = content.ParaAttr;
        saved_tactic_ = game.MemberTactic;
        Reset();
    }
    // The content tables are global and outlive the test, so the 100 per cent ranges and the
    // changed place would otherwise reach whatever runs next in the same process.
    void TearDown() override {
        content.RangeModPct = saved_range_;
        content.ParaAttr = saved_attr_;
        game.MemberTactic = saved_tactic_;
        BattleTest::TearDown();
    }
    // A fresh battle of three members against two monsters, member 2 to act
    // by his order; the next entry of the turn is his too.
    void Reset() {
        // The base class is named on purpose. A plain SetUp() would dispatch to this fixture's own
        // override, which would save the altered tables over the kept ones and call Reset again
        // without end.
        BattleTest::SetUp();
        // Every distance and class at 100 per cent: the attack estimate is
        // the target's size (6) + the actor's agility.
        content.RangeModPct.Fill(100);
        // Enclosure 0 is the open air, so a fire rune suits the place unless a case moves the
        // battle elsewhere.
        SetPlace(0, 0);
        game.PartySize = 3;
        Member(1, "ユウ");
        Member(2, "リナ");
        Member(3, "ゴウ");
        // The party is complete before the battle starts, and the monsters follow it: with three
        // members they stand in slots 4 and 5, the numbers the tests use directly.
        StartBattle({kTestType, kTestType});
        game.TurnTable[1][1] = 2;
        game.CurrentTurn = 1;
        game.TurnTable[1][2] = 2;
        game.ActionRecord[kActCommand][2] = battle::kCmdByOrder;
    }
    // The attributes are kept per record, and gopr turns the current paragraph into its record.
    // Only that record changes, and it has to be set again after each Reset, which returns it to
    // 0, 0.
    static void SetPlace(int enclosure, int ground) {
        const int rec = content.gopr[game.pr];
        content.ParaAttr[kAttrEnclosure][rec] = static_cast<std::int16_t>(enclosure);
        content.ParaAttr[kAttrGround][rec] = static_cast<std::int16_t>(ground);
    }
    // Attack points ap and defence points dp for member 2 against either monster.
    static void Odds(int ap, int dp) {
        // The estimate adds the size of 6, so that much is taken off first: Odds(20, 10) gives
        // member 2 agility 14, and 6 + 14 = 20. The defence estimate is the target's agility
        // itself, hence 10 for both monsters, whichever is drawn. This holds only while the range
        // table stands at 100 per cent.
        game.CombatantAgi[2] = static_cast<std::int16_t>(ap - 6);
        for (int s = 4; s <= 5; ++s) game.CombatantAgi[s] = static_cast<std::int16_t>(dp);
    }
    // The entry is the row of the spell book and is what the searches report in kActRow. Mode and
    // level are both 1, so cases differ only in the rune and its place in the book.
    static void Learn(int entry, int rune) {
        game.SpellBook[kSpellMode][entry][2] = 1;
        game.SpellBook[kSpellRune][entry][2] = static_cast<std::int16_t>(rune);
        game.SpellBook[kSpellLevel][entry][2] = 1;
    }
    // One piece is put in the row, so a single use empties it.
    static void Hold(int row, int item) {
        game.Inventory[kInvItem][row][2] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][row][2] = 1;
    }
    static void Order(int order) { game.MemberTactic[2] = static_cast<std::int16_t>(order); }
    static int Field(int f) { return game.ActionRecord[f][2]; }

    Int16Table<3, 4, 2> saved_range_{"RangeModPct"};
    Int16Table<8, 2000> saved_attr_{"ParaAttr"};
    Int16Table<19> saved_tactic_{"MemberTactic"};
};

TEST(HealthPercent, SinglePrecisionStepsAndAZeroMaximum) {
    // The division and the multiplication both round to single precision before the fraction is
    // cut off. 53 / 100 becomes a little under 0.53 and the product stays under 53, giving 52; 45
    // / 100 is also a little low, but its product rounds back up to 45. Computing in double
    // precision would change such results. Points below zero give a negative percentage, and a
    // maximum of 0 gives 0 instead of a division by zero.
    struct Case {
        int hp, max, pct;
    };
    const Case cases[] = {{53, 100, 52}, {50, 100, 50}, {49, 100, 49}, {45, 100, 45}, {65, 100, 65}, {40, 40, 100},
                          {0, 40, 0},    {-3, 10, -30}, {5, 0, 0},     {0, 0, 0},     {-4, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(battle::HealthPercent(c.hp, c.max), c.pct) << c.hp << "/" << c.max;
}

TEST_F(TacticsTest, EachOrderDecidesByItsTable) {
    struct Case {
        const char* what;
        int order;
        double die;  // order 1's die: below 0.5 shows 1
        int ap, dp;
        bool one_monster_left, attack_spell, support_spell;
        int command;
    };
    // Order 1 looks at the die first: 0.2 shows 1 and casts a known attack spell, while 0.7 shows
    // 2 and passes it over. With two monsters left, better odds then bring the frenzy; with one
    // left, the thrust needs a lead of at least 4, so 14 against 10 thrusts and 13 against 10
    // strikes normally. Orders 0 and 7 leave the command as Reset set it, though the attack and
    // defence estimates are still made.
    const Case cases[] = {
        {"bold, die 1, spell", 1, 0.2, 20, 10, false, true, false, battle::kCmdSpell},
        {"bold, die 2, spell, two left, better odds", 1, 0.7, 20, 10, false, true, false, battle::kCmdFrenzy},
        {"bold, die 1, no spell, two left", 1, 0.2, 11, 10, false, false, false, battle::kCmdFrenzy},
        {"bold, even odds", 1, 0.7, 10, 10, false, false, false, battle::kCmdNormalBlow},
        {"bold, one left, odds by 4", 1, 0.7, 14, 10, true, false, false, battle::kCmdThrust},
        {"bold, one left, odds by 3", 1, 0.7, 13, 10, true, false, false, battle::kCmdNormalBlow},
        {"melee, odds by 1", 2, 0, 11, 10, false, true, true, battle::kCmdNormalBlow},
        {"melee, even odds", 2, 0, 10, 10, false, true, true, battle::kCmdLightJabs},
        {"attack magic, spell", 3, 0, 10, 10, false, true, false, battle::kCmdSpell},
        {"attack magic, none", 3, 0, 30, 10, false, false, true, battle::kCmdLightJabs},
        {"support magic, spell", 4, 0, 10, 10, false, false, true, battle::kCmdSpell},
        {"support magic, none", 4, 0, 10, 10, false, true, false, battle::kCmdLightJabs},
        {"careful, spell", 5, 0, 10, 10, false, false, true, battle::kCmdSpell},
        {"careful, none", 5, 0, 10, 10, false, true, false, battle::kCmdLightJabs},
        {"items, nothing held", 6, 0, 30, 10, false, true, true, battle::kCmdLightJabs},
        {"no such order", 7, 0, 30, 10, false, true, true, battle::kCmdByOrder},
        {"no order at all", 0, 0, 30, 10, false, true, true, battle::kCmdByOrder},
    };
    for (const Case& c : cases) {
        Reset();
        Order(c.order);
        Odds(c.ap, c.dp);
        // Slot 5 is the one that falls, so the first queued fraction, 0.0, still lands on a living
        // monster in slot 4 and no second target draw shifts the die.
        if (c.one_monster_left) {
            game.CombatantHP[5] = 0;
            game.KillCount = 1;
        }
        // The two runes sit in different rows, so the row checked below shows which of the two
        // searches supplied the spell.
        if (c.attack_spell) Learn(3, battle::kRuneThunder);
        if (c.support_spell) Learn(4, battle::kRuneWard);
        QueueRandomFractions({0.0, c.die, 0.5});  // the target, then the die or a support target
        battle::RunBattleOrder(2);
        EXPECT_EQ(Field(kActCommand), c.command) << c.what;
        EXPECT_EQ(game.AttackPoints, c.ap) << c.what;
        EXPECT_EQ(game.DefencePoints, c.dp) << c.what;
        if (c.command == battle::kCmdSpell) {
            EXPECT_EQ(Field(kActRow), c.attack_spell ? 3 : 4) << c.what;
        }
    }
}

TEST_F(TacticsTest, TheTargetIsADrawnLivingMonsterWhateverTheMenuChose) {
    Order(2);
    game.ChosenTarget[2] = 11;
    game.CombatantHP[4] = 0;        // monster 1 fell
    // With two monsters a fraction f draws trunc(f x 2 + 1): 0.1 and 0.3 give 1, the fallen one,
    // so the draw repeats until 0.9 gives 2. Monster 2 after three members is slot 5.
    QueueExactly({0.1, 0.3, 0.9});  // monster 1, monster 1 again, then monster 2
    battle::RunBattleOrder(2);
    EXPECT_EQ(game.WeaponTarget, 5);
    EXPECT_TRUE(DrewExactlyTheQueue());
    EXPECT_EQ(game.ChosenTarget[2], 11);
    // The distance of the estimate is the one between the two positions.
    EXPECT_EQ(game.AttackDistance, std::abs(game.BattleMod[kModPosition][2] - game.BattleMod[kModPosition][5]));
}

TEST_F(TacticsTest, TheWeakestMemberIsTheLowestSlotWithTheFewestHitPoints) {
    struct Case {
        int hp1, hp2, hp3, weakest, pct;
    };
    // The percentage is cut, not rounded: 21 of 40 is 52.5 and is kept as 52. There is no Reset
    // between the cases, so each one overwrites the plan of the case before.
    const Case cases[] = {
        {40, 12, 12, 2, 30},  // equal lowest: the lower slot
        {40, 30, 0, 3, 0},    // a fallen member counts, with 0 per cent
        {21, 40, 40, 1, 52},
    };
    for (const Case& c : cases) {
        game.CombatantHP[1] = static_cast<std::int16_t>(c.hp1);
        game.CombatantHP[2] = static_cast<std::int16_t>(c.hp2);
        game.CombatantHP[3] = static_cast<std::int16_t>(c.hp3);
        Order(2);
        battle::RunBattleOrder(2);
        EXPECT_EQ(game.TacticPlan[battle::kPlanWeakest], c.weakest);
        EXPECT_EQ(game.TacticPlan[battle::kPlanWeakestPct], c.pct);
    }
    // Nobody below 1000 points: the plan keeps what it held.
    for (int s = 1; s <= 3; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s] = 1200;
    // The 1 and 52 expected here are left over from the last case of the table, so reordering the
    // cases or adding one at the end changes these two numbers.
    battle::RunBattleOrder(2);
    EXPECT_EQ(game.TacticPlan[battle::kPlanWeakest], 1);
    EXPECT_EQ(game.TacticPlan[battle::kPlanWeakestPct], 52);
}

TEST_F(TacticsTest, AttackSpellsSuitThePlaceAndTheLastSuitingEntryIsCast) {
    struct Case {
        const char* what;
        int enclosure, ground;
        std::vector<std::pair<int, int>> book;  // entry, rune
        int entry;                              // -1: none suits
    };
    // Fire needs enclosure 0 and earth is accepted on ground 1 but not on ground 2. In the last
    // case fire in row 6 is refused indoors, and the search must still report row 2 instead of
    // losing the earlier find.
    const Case cases[] = {
        {"only entry 0", 1, 0, {{0, battle::kRuneDeath}}, 0},
        {"the later of two", 0, 0, {{2, battle::kRuneStorm}, {5, battle::kRuneThunder}}, 5},
        {"fire in the open", 0, 0, {{1, battle::kRuneFire}}, 1},
        {"fire indoors", 1, 0, {{1, battle::kRuneFire}}, -1},
        {"earth on its ground", 1, 1, {{4, battle::kRuneEarth}}, 4},
        {"earth elsewhere", 0, 2, {{4, battle::kRuneEarth}}, -1},
        {"a heal is no attack", 0, 0, {{0, battle::kRuneLife}}, -1},
        {"a suiting entry before one that does not", 1, 0, {{2, battle::kRuneThunder}, {6, battle::kRuneFire}}, 2},
    };
    for (const Case& c : cases) {
        Reset();
        SetPlace(c.enclosure, c.ground);
        for (auto [e, rune] : c.book) Learn(e, rune);
        game.ActionRecord[kActRow][2] = 11;  // left from an earlier turn
        // The search is first called alone and then again through order 3. On failure it returns
        // false and leaves the row untouched, so the old 11 survives; callers must go by the
        // result, since the row by itself may be stale.
        EXPECT_EQ(battle::PickUsableAttackSpell(), c.entry >= 0) << c.what;
        EXPECT_EQ(Field(kActRow), c.entry >= 0 ? c.entry : 11) << c.what;
        Order(3);
        battle::RunBattleOrder(2);
        EXPECT_EQ(Field(kActCommand), c.entry >= 0 ? battle::kCmdSpell : battle::kCmdLightJabs) << c.what;
    }
}

TEST_F(TacticsTest, SupportChoiceHealsTheWeakestBelowTheThresholdElseARandomMember) {
    struct Case {
        int order, weakest_hp;  // member 3 of 100 points is the weakest
        int target;
    };
    // The random member: the fraction 0.1 draws member 1.
    const Case cases[] = {{4, 44, 3}, {4, 45, 1}, {5, 64, 3}, {5, 65, 1}, {4, 0, 3}};
    for (const Case& c : cases) {
        Reset();
        for (int s = 1; s <= 3; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s] = 100;
        game.CombatantHP[3] = static_cast<std::int16_t>(c.weakest_hp);
        Learn(0, battle::kRuneLife);
        Order(c.order);
        QueueRandomFractions({0.0, 0.1});
        battle::RunBattleOrder(2);
        EXPECT_EQ(Field(kActCommand), battle::kCmdSpell) << c.order << " " << c.weakest_hp;
        EXPECT_EQ(Field(kActRow), 0);
        EXPECT_EQ(Field(kActItemUse), c.target) << c.order << " " << c.weakest_hp;
        // The target monster takes the 0.0. A heal for the weakest draws nothing more, so the 0.1
        // is still queued; a random member uses it up.
        EXPECT_EQ(QueuedRandomFractions(), c.target == 3 ? 1 : 0);
        SetRandomSeed(1);
    }
}

TEST_F(TacticsTest, SupportChoiceKeepsTheLastSupportEntryAndDrawsForEachOnTheWay) {
    game.CombatantMaxHP[3] = 100;
    game.CombatantHP[3] = 10;  // badly wounded
    Learn(1, battle::kRuneLife);
    Learn(4, battle::kRuneWard);
    Learn(7, battle::kRuneThunder);  // no support rune: passed over
    // RunBattleOrder normally fills the plan. The search is called directly here, so the weakest
    // member, his percentage and the threshold are set by hand.
    game.TacticPlan[battle::kPlanWeakest] = 3;
    game.TacticPlan[battle::kPlanWeakestPct] = 10;
    game.TacticPlan[battle::kPlanHealBelow] = 65;
    // One fraction is enough for two support entries: the heal in row 1 goes to the weakest
    // without a draw, then the ward in row 4 draws and replaces both the row and the target.
    // Member 3, though badly wounded, is not the final target.
    QueueExactly({0.5});
    EXPECT_TRUE(battle::PresetSupportSpell());
    EXPECT_EQ(Field(kActRow), 4);
    EXPECT_EQ(Field(kActItemUse), 2);  // trunc(0.5 x 3 + 1)
    EXPECT_TRUE(DrewExactlyTheQueue());

    // Three entries of one support rune: three draws, the last one's target kept.
    Reset();
    for (int e : {0, 2, 3}) Learn(e, battle::kRuneMight);
    // The draws give members 1, 3 and 2 in turn (0.4 x 3 + 1 = 2.2, cut to 2), and row 3 keeps the
    // last. The fourth fraction must remain queued.
    QueueRandomFractions({0.0, 0.9, 0.4, 0.99});
    EXPECT_TRUE(battle::PresetSupportSpell());
    EXPECT_EQ(Field(kActRow), 3);
    EXPECT_EQ(Field(kActItemUse), 2);
    EXPECT_EQ(QueuedRandomFractions(), 1);
    SetRandomSeed(1);

    // No support rune: neither field changes, and no draw.
    Reset();
    Learn(0, battle::kRuneFire);
    // Values that a failed search must not touch; the fire rune is in the book, but it is no
    // support rune.
    game.ActionRecord[kActRow][2] = 6;
    game.ActionRecord[kActItemUse][2] = 2;
    const std::uint32_t seed = RandomSeed();
    EXPECT_FALSE(battle::PresetSupportSpell());
    EXPECT_EQ(Field(kActRow), 6);
    EXPECT_EQ(Field(kActItemUse), 2);
    EXPECT_EQ(RandomSeed(), seed);
}

// The salve heals whoever drinks it, so the order looks at the drinker's
// own hit points: a wounded companion never makes him drink it for nothing.
TEST_F(TacticsTest, ItemOrderDrinksWhenTheActorIsBelowHalfElseShoots) {
    struct Case {
        const char* what;
        int own_hp, other_hp;                  // of 100 points each
        std::vector<std::pair<int, int>> bag;  // row, item
        // A row of -1 means that no item is used, and the item fields are then not checked.
        int command, row;
    };
    // Like the spell searches, the bag search keeps the last match by row, not by the order of
    // filling: salves in rows 1 and 7 give 7 though the arrows of row 3 are added after them. Half
    // is strict, so 49 of 100 drinks and 50 shoots.
    const Case cases[] = {
        {"at 49 per cent, the last salve",
         49,
         100,
         {{1, kSalve}, {7, kSalve}, {3, kWoodenArrows}},
         battle::kCmdItem,
         7},
        {"at 50 per cent, the last missile",
         50,
         100,
         {{1, kSalve}, {3, kWoodenArrows}, {9, kSilverArrow}},
         battle::kCmdItem,
         9},
        {"a wounded companion does not make him drink", 80, 10, {{1, kSalve}, {3, kWoodenArrows}}, battle::kCmdItem, 3},
        {"below half though not the weakest", 49, 10, {{1, kSalve}, {3, kWoodenArrows}}, battle::kCmdItem, 1},
        {"a salve but not wounded", 80, 10, {{1, kSalve}, {2, kSomeOtherItem}}, battle::kCmdLightJabs, -1},
        {"wounded without a salve", 10, 100, {{4, kSomeOtherItem}}, battle::kCmdLightJabs, -1},
    };
    for (const Case& c : cases) {
        Reset();
        game.CombatantMaxHP[2] = game.CombatantMaxHP[3] = 100;
        game.CombatantHP[2] = static_cast<std::int16_t>(c.own_hp);
        game.CombatantHP[3] = static_cast<std::int16_t>(c.other_hp);
        for (auto [row, item] : c.bag) Hold(row, item);
        Order(6);
        battle::RunBattleOrder(2);
        EXPECT_EQ(Field(kActCommand), c.command) << c.what;
        if (c.row >= 0) {
            EXPECT_EQ(Field(kActRow), c.row) << c.what;
            EXPECT_EQ(Field(kActItemUse), 1) << c.what;
            // The record holds both the bag row and the item number found there, and the two must
            // agree.
            EXPECT_EQ(Field(battle::kActChosenItem), game.Inventory[kInvItem][c.row][2]) << c.what;
        }
    }
}

// Through the action step: the companion's turn carries out the command his
// order chose, with its usual lines.
TEST_F(TacticsTest, TheActionStepCarriesOutTheChosenCommand) {
    // 30 of 100 points is below half, so the item order drinks the salve.
    game.CombatantMaxHP[2] = 100;
    game.CombatantHP[2] = 30;
    Hold(0, kSalve);
    Order(6);
    battle::RunNextBattleAction(dc_);
    // Only a rise is checked, so the test does not depend on how much the salve heals.
    EXPECT_GT(game.CombatantHP[2], 30);
    EXPECT_EQ(game.Inventory[kInvItem][0][2], 0);  // the salve is used up
    bool healed = false;
    for (const std::string& line : LogLines()) healed = healed || line.find("リナの体力が") != std::string::npos;
    EXPECT_TRUE(healed);

    // Melee order: the blow falls on a living monster though the menu chose a fallen one.
    Reset();
    Order(2);
    // 30 against 1 is a clear lead, so the melee order gives the normal blow and not light jabs.
    Odds(30, 1);
    game.ChosenTarget[2] = 11;
    game.CombatantHP[4] = 0;
    battle::RunNextBattleAction(dc_);
    EXPECT_EQ(Field(kActCommand), battle::kCmdNormalBlow);
    EXPECT_EQ(game.WeaponTarget, 5);
    bool struck = false;
    // The number in the name counts monsters, not slots: slot 5 is the second monster and appears
    // in the log as 2. The whole log is searched, so other lines around the blow do not matter.
    for (const std::string& line : LogLines())
        struck = struck || line.find("リナはテスト鬼2に殴りかかった。") != std::string::npos;
    EXPECT_TRUE(struck);
}

}  // namespace
}  // namespace battle_test
