/*
 * Runs items from the hero's bag through UseItemOutsideBattle and checks what is drawn, what is
 * consumed and where the story goes. A test sets up a bag row, the item in use and the paragraph,
 * makes the call on a recorded surface, then compares the texts by result row and reads the shared
 * game and screen state. The same item can end in different ways: at a counter scene it is only
 * placed, in a hook's paragraph it leads on, and elsewhere it has its own effect. Loops over
 * several cases call SetUp again, because that state would otherwise carry over.
 */
#include "party/item_use.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/state.h"
#include "item_fixture.h"
#include "party/counter.h"
#include "party/item_effects.h"
#include "party/item_hooks.h"
#include "party/items.h"
#include "party/record.h"
#include "ui/screen_ids.h"

namespace item_test {
namespace {

using Lines = std::vector<std::string>;

// Slot 1, row 6 is the row that Use fills and that the tests read back as Row(1, 6) or
// Inventory[...][6][1].
class ItemUseTest : public ItemTest {
protected:
    // The hero uses the item in bag row 6.
    void Use(int item, int count = 1, int pr = 1) {
        // All six fields are written, so a second Use in one test starts from a fresh row whatever
        // the first one consumed.
        PutRow(1, 6, item, count);
        game.ItemRow = 6;
        game.ItemInUse = static_cast<std::int16_t>(item);
        game.pr = static_cast<std::int16_t>(pr);
        // ResultLine returns every text recorded at its row, so texts left from an earlier use
        // would break comparisons with a single line.
        rec.Clear();
        UseItemOutsideBattle(dc);
    }
};

// --- Healing and food ---------------------------------------------------------

TEST_F(ItemUseTest, HealingAndFoodForAnExplicitPatientAndItem) {
    PartyOf(2);
    game.CombatantHP[2] = 1;
    game.CombatantHunger[2] = 5;
    // The healing line goes to the row in ResultRow: 18 puts it at y = 20 * 18 = 360, where
    // ResultLine(18) looks.
    screen.ResultRow = 18;
    ApplyHealingItem(dc, 2, 9);
    EXPECT_GE(game.WorkArg, 9);
    EXPECT_LE(game.WorkArg, 13);
    EXPECT_EQ(game.CombatantHP[2], 1 + game.WorkArg);
    EXPECT_EQ(ResultLine(18), Lines{"ラスティンの体力が" + std::to_string(game.WorkArg) + "回復した。"});
    // Hunger is stored at ten times the figure shown: 5 + 1000 = 1005, while the line says 100.
    ApplyFoodItem(dc, 2, 32);
    EXPECT_EQ(game.CombatantHunger[2], 1005);  // no cap until the upkeep
    EXPECT_EQ(U(game.LineBuffer), "ラスティンの空腹が100回復した。");
    // The patient is passed as an argument, so treating member 2 must not change the selection.
    EXPECT_EQ(screen.SelectedMember, 1);
}

TEST_F(ItemUseTest, TheHealingDiceCoverColumnTwoToFourMore) {
    std::vector<bool> seen(5, false);
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        SetRandomSeed(seed);
        ApplyHealingItem(dc, 1, 9);
        // ASSERT rather than EXPECT, because the roll becomes an index: a 14 would write seen[5],
        // past the five entries.
        ASSERT_GE(game.WorkArg, 9);
        ASSERT_LE(game.WorkArg, 13);
        seen[game.WorkArg - 9] = true;
    }
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(seen[k]) << 9 + k;
}

TEST_F(ItemUseTest, ThePotionDrawsThreeLinesAndIsUsedUp) {
    game.CombatantMaxHP[1] = 18;
    // The smallest roll, 9, already gives 14 + 9 = 23, so the clamp to 18 is reached with any
    // dice.
    game.CombatantHP[1] = 14;
    game.CombatantHunger[1] = 950;
    Use(9, 2);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは 傷薬 を飲んだ。"});
    ASSERT_EQ(ResultLine(2).size(), 1u);
    // Only the start of the line is compared, since the amount healed depends on the dice.
    EXPECT_EQ(ResultLine(2)[0].rfind("vizeの体力が", 0), 0u);
    EXPECT_EQ(ResultLine(3), Lines{"vizeの空腹が10回復した。"});
    EXPECT_EQ(game.CombatantHP[1], 18);        // clamped in the same paint
    EXPECT_EQ(game.CombatantHunger[1], 1000);  // +100, clamped
    EXPECT_EQ(Row(1, 6), (std::vector<int>{9, 1, 0, 0, 0, 0}));
}

TEST_F(ItemUseTest, UsingTheLastPieceClearsTheWholeRow) {
    // Durability, both marks and the worn slot are filled directly, because Use would write them
    // as zero and a partial clearing would go unnoticed.
    PutRow(1, 6, 30, 1, 7, 1, 1, 6);
    game.ItemRow = 6;
    game.ItemInUse = 30;
    game.CombatantHunger[1] = 100;
    UseItemOutsideBattle(dc);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは 小さなパン を食べた。"});
    EXPECT_EQ(ResultLine(2), Lines{"vizeの空腹が30回復した。"});
    EXPECT_EQ(game.CombatantHunger[1], 400);
    EXPECT_EQ(Row(1, 6), (std::vector<int>(6, 0)));
}

// The plain, map and practice lines, and what is used up.
struct UseCase {
    int item;
    const char* line;
    bool used_up;
};

class ItemVerbTest : public ItemUseTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ItemVerbTest, LineAndConsumption) {
    const UseCase& c = GetParam();
    // Three pieces tell the outcomes apart without emptying the row: 2 are left if one was used
    // up, 3 if not.
    Use(c.item, 3);
    EXPECT_EQ(ResultLine(1), Lines{c.line});
    EXPECT_EQ(game.Inventory[kInvCount][6][1], c.used_up ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemVerbTest,
    ::testing::Values(
        UseCase{2, "vizeは コンパス を使った。", false}, UseCase{kGoldCoins, "vizeは 金貨 を使った。", false},
        UseCase{41, "vizeは 精霊の鏡 をかざした。", false}, UseCase{51, "vizeは ダレスの通行証 を使った。", true},
        UseCase{56, "vizeは 鉄製の大鍋 を床に向かって放り投げた。鍋は床に落ち、ものすごい音をたてる。", true},
        UseCase{103, "vizeは ロングソード を手にして素振りを行い、剣の習熟度が上昇した。", false},
        UseCase{100, "vizeは 檜の棒 を手にして素振りを行い、槍の習熟度が上昇した。", false}));

// Gold's missile power marks it as used up, but a coin "used" from the bag
// outside a counter scene does nothing: it is kept, and a second line says
// why, also for the last coin and in a paragraph with item hooks.
TEST_F(ItemUseTest, GoldUsedFromTheBagIsKeptAndSaysNothingHappens) {
    for (const int count : {40, 1}) {
        for (const int pr : {1, 225}) {
            // The framework runs SetUp once per test, so each combination of count and paragraph
            // has to ask for its own new game.
            SetUp();
            Use(kGoldCoins, count, pr);
            EXPECT_EQ(ResultLine(1), Lines{"vizeは 金貨 を使った。"});
            EXPECT_EQ(ResultLine(2), Lines{"金貨は支払いに使うもので、ここでは何も起こらなかった。"});
            EXPECT_EQ(Row(1, 6)[0], kGoldCoins) << count << " at " << pr;
            EXPECT_EQ(Row(1, 6)[1], count) << count << " at " << pr;
            EXPECT_EQ(game.pr, pr);
        }
    }
}

TEST_F(ItemUseTest, TheMapOpensTheRouteMapAndPracticeRaisesTheClass) {
    Use(1);
    EXPECT_EQ(screen.tit, kMapReading);
    EXPECT_EQ(game.Inventory[kInvCount][6][1], 1);
    screen.tit = kItemUse;
    Use(103);
    Use(103);
    EXPECT_EQ(game.MemberSheet[3][1], 2);
}

// --- Story hooks ----------------------------------------------------------------

TEST_F(ItemUseTest, EveryHookRowLeadsOnSetsItsFlagAndMoves) {
    for (const ItemStoryHook& hook : kItemStoryHooks) {
        SetUp();
        // A 7 put in beforehand shows that the hook really writes its flag, even where the value
        // it sets is 0.
        game.StoryFlag[hook.flag] = 7;
        game.MapPosX = 25;
        game.MapPosY = 20;
        Use(hook.item, 1, hook.at);
        EXPECT_EQ(game.pr, hook.to) << hook.item << " at " << hook.at;
        // Flag 0 means that the hook sets none, so there is nothing to compare.
        if (hook.flag != 0) {
            EXPECT_EQ(game.StoryFlag[hook.flag], hook.flag_value) << hook.item << " at " << hook.at;
        }
        EXPECT_EQ(game.MapPosX, hook.moves ? 25 + hook.dx : 25);
        EXPECT_EQ(game.MapPosY, hook.moves ? 20 + hook.dy : 20);
        if (hook.moves) {
            EXPECT_EQ(game.MapPrevX, 25);
        }
        EXPECT_EQ(game.ParaEventsDone, 0);
        EXPECT_EQ(game.ClickedChoice, 0);
    }
}

TEST_F(ItemUseTest, AHookOutsideItsParagraphOnlyShowsTheLine) {
    Use(19, 1, 239);  // the jail keys at the dragon door
    EXPECT_EQ(game.pr, 239);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは 牢の鍵 を使った。"});
    // Item and paragraph must both match: at 239 item 19 stays where it is, while item 20 leads to
    // 232.
    Use(20, 1, 239);
    EXPECT_EQ(game.pr, 232);
    Use(42, 1, 928);
    EXPECT_EQ(game.pr, 962);
    EXPECT_EQ(game.StoryFlag[111], 0);
}

// --- Counter scenes -------------------------------------------------------------

TEST_F(ItemUseTest, AtACounterTheItemIsPlacedAndTheOfferFollows) {
    for (const CounterScene& scene : kCounterScenes) {
        SetUp();
        // With 5 HP a potion that was really drunk would show at once, as it heals at least 9.
        game.CombatantHP[1] = 5;
        Use(9, 2, scene.at);
        EXPECT_EQ(ResultLine(1),
                  Lines{scene.points ? "vizeは 傷薬 を指差した。" : "vizeは 傷薬 をカウンターに置いた。"});
        EXPECT_TRUE(ResultLine(2).empty());
        EXPECT_EQ(game.pr, scene.to);
        EXPECT_EQ(game.ClickedChoice, 100);
        EXPECT_EQ(game.ParaEventsDone, 0);
        EXPECT_EQ(game.Inventory[kInvCount][6][1], 2);
        EXPECT_EQ(game.CombatantHP[1], 5);
        EXPECT_TRUE(CounterItemInPlace());
        EXPECT_EQ(game.CounterMember, 1);
        EXPECT_EQ(game.CounterRow, 6);
    }
}

TEST_F(ItemUseTest, TheCounterKnowsWhenItsRowNoLongerHoldsTheItem) {
    Use(103, 1, 270);
    ASSERT_TRUE(CounterItemInPlace());
    screen.SelectedMember = 2;  // another member selected: the counter still names the hero's row
    EXPECT_TRUE(CounterItemInPlace());
    PutRow(1, 6, 0, 0);  // the row emptied (or exchanged away)
    EXPECT_FALSE(CounterItemInPlace());
    // The sword is put back so that the last check fails only because of ClearCounter, not because
    // of an empty row.
    PutRow(1, 6, 103);
    ClearCounter();
    EXPECT_FALSE(CounterItemInPlace());
}

TEST_F(ItemUseTest, ARowThatNoLongerHoldsTheItemIsNotUsed) {
    PutRow(1, 6, 9, 1);
    game.ItemRow = 6;
    // The row holds a potion but bread is asked for. Either one would raise the hunger figure
    // above 100, so an unchanged 100 shows that neither was used.
    game.ItemInUse = 30;
    game.CombatantHunger[1] = 100;
    UseItemOutsideBattle(dc);
    EXPECT_TRUE(ResultLine(1).empty());
    EXPECT_EQ(game.CombatantHunger[1], 100);
    EXPECT_EQ(Row(1, 6), (std::vector<int>{9, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace item_test
