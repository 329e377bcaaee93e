#include "party/spells.h"

#include <gtest/gtest.h>

#include <string>

#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/counts.h"
#include "item_fixture.h"
#include "party/record.h"
#include "party/spell_casting.h"
#include "ui/message_log.h"

namespace item_test {
namespace {

class SpellTest : public ItemTest {
protected:
    // Puts a spell straight into an entry of a member's book.
    static void Book(int member, int entry, int mode, int rune, int level, const char* name = "呪文") {
        game.SpellBook[kSpellMode][entry][member] = static_cast<std::int16_t>(mode);
        game.SpellBook[kSpellRune][entry][member] = static_cast<std::int16_t>(rune);
        game.SpellBook[kSpellLevel][entry][member] = static_cast<std::int16_t>(level);
        game.SpellName[member * 20 + entry] = Utf8ToCp932(name);
    }
    static void Compose(const char* name, int mode, int rune) {
        game.ComposedSpellName = Utf8ToCp932(name);
        game.ShopPick = static_cast<std::int16_t>(mode);
        game.ComposeRune = static_cast<std::int16_t>(rune);
    }
};

// --- Learning ---------------------------------------------------------------

TEST_F(SpellTest, LearningFillsTheFirstFreeEntryAndLogsIt) {
    Book(1, 0, 1, 1, 3);
    Book(1, 1, 0, 9, 4, "忘れた呪文");  // forgotten: free again
    screen.LogTag[5] = kLogTagSystem;
    screen.InfoTab = 0;
    Compose("ＬＩＦＥＳ", 1, 4);
    LearnSpell();
    EXPECT_EQ(game.SpellBook[kSpellMode][1][1], 1);
    EXPECT_EQ(game.SpellBook[kSpellRune][1][1], 4);
    EXPECT_EQ(game.SpellBook[kSpellLevel][1][1], 1);
    EXPECT_EQ(U(game.SpellName[1 * 20 + 1]), "ＬＩＦＥＳ");
    EXPECT_EQ(LogLine(0), "vizeは ＬＩＦＥＳ の魔法を習得した！");
    EXPECT_EQ(screen.LogTag[0], kLogTagSystem);
    EXPECT_EQ(screen.LogTag[5], 0);  // the log was emptied first
    EXPECT_EQ(screen.InfoTab, 1);
    EXPECT_EQ(game.WorkValue, 100);

    // The same spell again takes the next entry.
    LearnSpell();
    EXPECT_EQ(game.SpellBook[kSpellRune][2][1], 4);
}

TEST_F(SpellTest, AFullBookRefusesAndAQuietLearnLeavesTheLog) {
    for (int e = 0; e < 18; ++e) Book(1, e, 2, 5, 1);
    Compose("新しい呪文", 1, 4);
    LearnSpell();
    EXPECT_EQ(LogLine(0), "これ以上魔法を覚えることができない！");
    for (int e = 0; e < 18; ++e) EXPECT_EQ(game.SpellBook[kSpellRune][e][1], 5);
    EXPECT_EQ(screen.InfoTab, 1);

    ResetGameState();
    screen.SelectedMember = 1;
    game.CombatantName[1] = SJIS("vize");
    screen.LogTag[3] = kLogTagSystem;
    game.ItemQuiet = 1;
    Compose("静かな呪文", 2, 11);
    LearnSpell();
    EXPECT_EQ(game.SpellBook[kSpellMode][0][1], 2);
    EXPECT_EQ(screen.LogTag[0], 0);
    EXPECT_EQ(screen.LogTag[3], kLogTagSystem);
    EXPECT_EQ(U(game.LineBuffer), "vizeは 静かな呪文 の魔法を習得した！");
}

TEST_F(SpellTest, ANameIsKeptTo39BytesAndNoFormOrRuneLearnsNothing) {
    // 19 full-width characters and a half: the cut falls between characters.
    Compose("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔ", 1, 4);
    LearnSpell();
    EXPECT_EQ(game.SpellName[1 * 20 + 0].size(), 38u);
    EXPECT_EQ(U(game.SpellName[1 * 20 + 0]), "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓ");

    for (auto [mode, rune] : {std::pair{0, 4}, std::pair{3, 4}, std::pair{1, 0}, std::pair{1, kLastRune + 1}}) {
        Compose("壊れた呪文", mode, rune);
        LearnSpell();
        EXPECT_EQ(game.SpellBook[kSpellMode][1][1], 0) << mode << " " << rune;
        EXPECT_EQ(LogLine(0), "その魔法を覚えることはできなかった。");
    }
    // A composition that never got its rune code has no name to learn.
    Compose("", 1, 4);
    LearnSpell();
    EXPECT_EQ(game.SpellBook[kSpellMode][1][1], 0);
    EXPECT_EQ(LogLine(0), "その魔法を覚えることはできなかった。");
}

// --- Effects by rune and mode ------------------------------------------------

struct EffectCase {
    int rune, mode, level;
    const char* line;  // "" = LineBuffer left as it was
    int cost;
};

class SpellEffectTest : public SpellTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SpellEffectTest, LineAndChargeOfEveryRuneInEveryMode) {
    const EffectCase& c = GetParam();
    PartyOf(3);
    Book(3, 0, c.mode, c.rune, c.level);
    game.CombatantMP[3] = game.CombatantMaxMP[3] = 200;
    game.LineBuffer = SJIS("前のまま");
    ApplySpellOutsideBattle(3, 0, 1);
    EXPECT_EQ(U(game.LineBuffer), *c.line ? c.line : "前のまま");
    EXPECT_EQ(game.CombatantMP[3], 200 - c.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Runes, SpellEffectTest,
    ::testing::Values(
        EffectCase{1, 1, 1, "シモンの指先から火炎がほとばしる！", 2},
        EffectCase{1, 2, 2, "シモンの指先から火炎がほとばしる！", 16},
        EffectCase{2, 1, 1, "大地が裂け、大きなうねりとなって荒れ狂う！", 3},
        EffectCase{3, 2, 4, "目に見えぬ死の恐怖が辺りを包む！", 128},
        EffectCase{4, 1, 3, "vizeの体力が18回復した。", 6}, EffectCase{4, 2, 4, "パーティ全員の体力が24回復した。", 32},
        EffectCase{5, 1, 1, "vizeの防御力が3上昇した。", 2},
        EffectCase{5, 2, 2, "パーティ全員の防御力が6上昇した。", 16},
        EffectCase{6, 1, 4, "vizeの腕力が12上昇した。", 8}, EffectCase{6, 2, 1, "パーティ全員の腕力が3上昇した。", 8},
        EffectCase{7, 1, 2, "vizeの敏捷が6上昇した。", 4}, EffectCase{7, 2, 3, "パーティ全員の敏捷が9上昇した。", 24},
        EffectCase{8, 1, 1, "聖なる息吹が、彷徨う魂を優しく包み浄化させる！", 3},
        EffectCase{9, 2, 1, "周囲の光が引き寄せられるように凝縮した瞬間、目も眩むばかりの眩い閃光が煌いた！", 4},
        EffectCase{10, 1, 1, "劈くばかりの轟音と共に大風が吹き荒れる！", 2},
        EffectCase{11, 1, 1, "vizeは正常状態に回復した。", 2},
        EffectCase{11, 2, 1, "パーティ全員が、正常状態に回復した。", 8},
        EffectCase{12, 1, 2, "vizeは眠りから覚めた。", 2}, EffectCase{12, 2, 1, "パーティ全員が、眠りから覚めた。", 4},
        EffectCase{13, 2, 4, "激しい閃光と共に稲妻がほとばしった！", 64},
        EffectCase{14, 1, 1, "鋼鉄をも溶かす灼熱の熱気が、食らうべき獲物を求めほとばしる！", 1},
        EffectCase{15, 1, 1, "静寂を好む精霊達が魔法を封じ込めようとする！", 2},
        EffectCase{16, 2, 1, "眠りの精が、意識を闇へ引きずり込もうとする！", 8}, EffectCase{17, 1, 4, "", 0},
        EffectCase{21, 2, 4, "", 0}, EffectCase{4, 0, 1, "", 0}));

TEST_F(SpellTest, AHealIsCappedAndShowsTheNominalAmount) {
    PartyOf(3);
    game.CombatantMaxHP[1] = 20;
    game.CombatantHP[1] = 15;
    Book(3, 0, 1, 4, 3);
    game.CombatantMP[3] = 10;
    ApplySpellOutsideBattle(3, 0, 1);
    EXPECT_EQ(game.CombatantHP[1], 20);
    EXPECT_EQ(game.WorkArg, 18);
    game.CombatantHP[1] = 0;
    Book(3, 0, 1, 4, 1);
    ApplySpellOutsideBattle(3, 0, 1);
    EXPECT_EQ(game.CombatantHP[1], 6);
}

// Outside battle the whole-party heal and bonuses reach the four member slots
// whatever the party's size (never the guest in slot 5); the cure and the wake
// reach exactly the party, the guest included.
TEST_F(SpellTest, WholePartySpellsReachTheirOwnSlots) {
    for (int size : {1, 2, 5}) {
        SetUp();
        PartyOf(size);
        for (int s = 1; s <= 5; ++s) {
            game.CombatantMaxHP[s] = 50;
            game.CombatantHP[s] = 10;
            game.CombatantCond[2][s] = 3;
            game.CombatantCond[4][s] = 3;
            for (int f : {kModStrength, kModAgility, kModDefence}) game.BattleMod[f][s] = 0;
        }
        game.CombatantMP[1] = 100;
        const struct { int rune, level; } casts[] = {{4, 1}, {5, 2}, {6, 1}, {7, 1}, {11, 1}, {12, 1}};
        for (int e = 0; e < static_cast<int>(std::size(casts)); ++e) {
            Book(1, e, 2, casts[e].rune, casts[e].level);
            ApplySpellOutsideBattle(1, e, 0);
        }
        for (int s = 1; s <= 5; ++s) {
            const bool member = s <= 4;
            const bool in = s <= size;
            EXPECT_EQ(game.CombatantHP[s], member ? 16 : 10) << size << " " << s;
            EXPECT_EQ(game.BattleMod[kModDefence][s], member ? 6 : 0) << size << " " << s;
            EXPECT_EQ(game.BattleMod[kModStrength][s], member ? 3 : 0) << size << " " << s;
            EXPECT_EQ(game.BattleMod[kModAgility][s], member ? 3 : 0) << size << " " << s;
            EXPECT_EQ(game.CombatantCond[4][s], in ? 0 : 3) << size << " " << s;
            EXPECT_EQ(game.CombatantCond[2][s], in ? 0 : 3) << size << " " << s;
        }
    }
}

TEST_F(SpellTest, ACureClearsSilenceStoneAndPoisonOnlyAndTheWakeSleepOnly) {
    PartyOf(2);
    for (int c = 1; c <= 5; ++c) game.CombatantCond[c][2] = 4;
    Book(1, 0, 1, 11, 1);
    game.CombatantMP[1] = 10;
    ApplySpellOutsideBattle(1, 0, 2);
    EXPECT_EQ(game.CombatantCond[1][2], 0);
    EXPECT_EQ(game.CombatantCond[2][2], 4);
    EXPECT_EQ(game.CombatantCond[3][2], 0);
    EXPECT_EQ(game.CombatantCond[4][2], 0);
    EXPECT_EQ(game.CombatantCond[5][2], 4);
    Book(1, 0, 1, 12, 1);
    ApplySpellOutsideBattle(1, 0, 2);
    EXPECT_EQ(game.CombatantCond[2][2], 0);
    EXPECT_EQ(game.CombatantCond[5][2], 4);
}

// --- The spell popup's clicks ---------------------------------------------------

class SpellPopupTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        PartyOf(3);
        screen.SelectedMember = 1;
        screen.PanelOffsetY = 26;
        Book(1, 2, 1, 4, 1, "ＬＩＦＥＳ");      // a heal aimed at one member
        Book(1, 17, 2, 13, 2, "ＴＨＲＡＬＬ");  // lightning on every foe
        game.WorkValue2 = 2;
        game.CastTarget = 0;
    }
    static void Click(int x, int y) {
        screen.tit = kSpellPopup;
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        HandleSpellPopupClick();
    }
    static std::vector<std::string> Entry(int e) {
        return {std::to_string(game.SpellBook[kSpellMode][e][1]), std::to_string(game.SpellBook[kSpellRune][e][1]),
                std::to_string(game.SpellBook[kSpellLevel][e][1]), U(game.SpellName[20 + e])};
    }
};

// A click on a line of the spell list exchanges the popup's entry with that
// line's, name and all, through the scratch entry 18; the list has no 19th
// line.
TEST_F(SpellPopupTest, AListLineExchangesTheEntriesThroughTheScratchEntry) {
    // Every other member's names, to be left alone.
    const auto othersNames = [] {
        std::vector<std::string> names;
        for (int i = 0; decltype(game.SpellName)::InRange(0, i); ++i)
            if (i / 20 != 1) names.push_back(game.SpellName[i]);
        return names;
    };
    for (int i = 0; decltype(game.SpellName)::InRange(0, i); ++i)
        if (i / 20 != 1) game.SpellName[i] = "n" + std::to_string(i);
    const auto others = othersNames();
    const auto lifes = Entry(2);
    const auto thrall = Entry(17);
    Click(600, 26 + 360 + 20 * 17 + 10);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(Entry(2), thrall);
    EXPECT_EQ(Entry(17), lifes);
    EXPECT_EQ(othersNames(), others);

    // With an empty line: the spell moves there and its old place is empty.
    game.WorkValue2 = 17;
    Click(600, 26 + 360 + 20 * 0 + 10);
    EXPECT_EQ(Entry(0), lifes);
    EXPECT_EQ(Entry(17), (std::vector<std::string>{"0", "0", "0", ""}));

    // Below line 17 nothing is exchanged.
    game.WorkValue2 = 0;
    Click(600, 26 + 360 + 20 * 18 + 10);
    EXPECT_EQ(Entry(0), lifes);
    EXPECT_EQ(screen.tit, kParagraph);
}

// "∇消去" empties the entry; beside it nothing happens.
TEST_F(SpellPopupTest, EraseEmptiesTheEntry) {
    Click(900, 26 + 270);
    EXPECT_EQ(game.SpellBook[kSpellMode][2][1], 1);
    Click(900, 26 + 250);
    EXPECT_EQ(game.SpellBook[kSpellMode][2][1], 0);
    EXPECT_EQ(screen.tit, kParagraph);
}

// A spell aimed at one member lists the party: member m's row casts on m,
// up to the party's size; any other spell has the one row "∇唱える".
TEST_F(SpellPopupTest, TheTargetRowsNameTheMembersOfTheParty) {
    for (int m = 1; m <= 4; ++m) {
        SCOPED_TRACE(m);
        game.CastTarget = 0;
        Click(700, 26 + 240 + 20 * (m - 1) + 10);
        EXPECT_EQ(screen.tit, m <= 3 ? kSpellCast : kParagraph);
        EXPECT_EQ(game.CastTarget, m <= 3 ? m : 0);
    }
    Click(849, 26 + 270);
    EXPECT_EQ(game.CastTarget, 2);
    Click(850, 26 + 270);  // on the column's bound: nothing
    EXPECT_EQ(screen.tit, kParagraph);

    game.WorkValue2 = 17;
    game.CastTarget = 0;
    Click(700, 26 + 250);
    EXPECT_EQ(screen.tit, kSpellCast);
    EXPECT_EQ(game.CastTarget, 0);  // a spell on the foes names no member
    Click(700, 26 + 270);
    EXPECT_EQ(screen.tit, kParagraph);

    // The popup draws the rows it takes clicks on.
    rec.Clear();
    game.WorkValue2 = 2;
    screen.TextOriginX = 0;
    DrawCastTargetPopup(dc);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(TextsAt(680, 26 + 240 + 20 * (m - 1)),
                  std::vector<std::string>{"∇" + U(game.CombatantName[m]) + "に唱える"});
    EXPECT_TRUE(TextsAt(680, 26 + 300).empty());
}

// The battle's spell popup takes its target from CastRowAt alone: a click
// beside the target column, at the height of a target row, names nobody (the
// popup closes and no spell is committed), for a spell aimed at a member and
// for any other.
TEST_F(SpellPopupTest, AClickBesideTheTargetColumnNamesNoTarget) {
    for (int entry : {2, 17}) {
        for (int x : {100, 680, 850, 900}) {
            SCOPED_TRACE("entry " + std::to_string(entry) + ", x " + std::to_string(x));
            EXPECT_EQ(CastRowAt(1, entry, x, 26 + 250), 0);
        }
        EXPECT_EQ(CastRowAt(1, entry, 700, 26 + 250), 1) << entry;
    }
}

// --- The cast ----------------------------------------------------------------

class CastTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        PartyOf(4);
        screen.SelectedMember = 3;
        game.WorkValue2 = 0;
        game.CastMessageName = SJIS("ＬＩＦＥＳ");
        game.CastTarget = 1;
        game.CombatantInt[3] = 5;
        game.CombatantMP[3] = 20;
        game.CombatantMaxMP[3] = 20;
        game.CombatantMaxHP[1] = 30;
        game.CombatantHP[1] = 10;
    }
};

TEST_F(CastTest, ShortOfMagicPointsNothingIsRolledOrCharged) {
    Book(3, 0, 2, 3, 4);  // cost 128
    const std::uint32_t seed = RandomSeed();
    CastSpellOutsideBattle(dc);
    EXPECT_EQ(ResultLine(1), std::vector<std::string>{"シモンは ＬＩＦＥＳ の魔法を唱えた。"});
    EXPECT_EQ(ResultLine(2), std::vector<std::string>{"魔力が足りない！"});
    EXPECT_EQ(RandomSeed(), seed);
    EXPECT_EQ(game.CombatantMP[3], 20);
    EXPECT_EQ(game.CheckValue, 128);
}

// The roll: value = trunc(int / cost x 10) + modifiers; a die below it succeeds.
TEST_F(CastTest, TheFormulaLineTheGrowthAndTheEffect) {
    Book(3, 0, 1, 4, 1);  // cost 2: 5 / 2 x 10 = 25, every die succeeds
    game.MemberSheet[11][3] = 1;
    game.MemberSheet[8][3] = -30;  // the healing skill: value -4, every die fails
    CastSpellOutsideBattle(dc);
    ASSERT_EQ(ResultLine(2).size(), 1u);
    EXPECT_EQ(ResultLine(2)[0].rfind("知性5／消費魔力2×１０＋魔法修正（１）1＋（２）-30＝-4＜", 0), 0u)
        << ResultLine(2)[0];
    EXPECT_EQ(ResultLine(3), std::vector<std::string>{"魔法をうまく唱えられない！"});
    EXPECT_EQ(game.CombatantMP[3], 20);
    EXPECT_EQ(game.MemberSheet[22][3], 0);

    rec.Clear();
    game.MemberSheet[8][3] = 0;  // value 26
    CastSpellOutsideBattle(dc);
    EXPECT_EQ(ResultLine(2)[0].rfind("知性5／消費魔力2×１０＋魔法修正（１）1＋（２）0＝26＞", 0), 0u)
        << ResultLine(2)[0];
    EXPECT_EQ(ResultLine(3), std::vector<std::string>{"vizeの体力が6回復した。"});
    EXPECT_EQ(game.CombatantHP[1], 16);
    EXPECT_EQ(game.CombatantMP[3], 18);
    EXPECT_EQ(game.MemberSheet[22][3], 1);
    EXPECT_EQ(game.MemberSheet[23][3], 2);
}

// The growth counters stop at their greatest value; they never wrap.
TEST_F(CastTest, GrowthCountersStopAtTheirGreatestValue) {
    Book(3, 0, 1, 4, 3);           // cost 6, level 3: 5 / 6 x 10 = 8
    game.MemberSheet[11][3] = 20;  // every die succeeds
    game.MemberSheet[22][3] = 32766;
    game.MemberSheet[23][3] = 32763;
    CastSpellOutsideBattle(dc);
    EXPECT_EQ(game.CombatantMP[3], 14);
    EXPECT_EQ(game.MemberSheet[22][3], 32767);
    EXPECT_EQ(game.MemberSheet[23][3], 32767);
}

TEST_F(CastTest, TheModifierOfEachRune) {
    game.MemberSheet[7][3] = 1;
    game.MemberSheet[8][3] = 2;
    game.MemberSheet[9][3] = 3;
    for (auto [rune, modifier] :
         {std::pair{1, 1}, std::pair{3, 1}, std::pair{13, 1}, std::pair{4, 2}, std::pair{5, 3}, std::pair{16, 3}}) {
        rec.Clear();
        Book(3, 0, 1, rune, 1);
        game.CombatantMP[3] = 20;
        CastSpellOutsideBattle(dc);
        ASSERT_FALSE(ResultLine(2).empty());
        EXPECT_NE(ResultLine(2)[0].find("＋（２）" + std::to_string(modifier) + "＝"), std::string::npos)
            << rune << ": " << ResultLine(2)[0];
    }
}

// A spell of cost 0 has no quotient: the modifiers alone make its value.
// It grows the counters as any success does: the level, and the cost of 0.
TEST_F(CastTest, ASpellOfCostZeroNeverDividesAndRollsOnTheModifiers) {
    Book(3, 0, 1, 19, 4);          // cost 0
    game.MemberSheet[11][3] = 20;  // the modifiers alone: 20, every die succeeds
    CastSpellOutsideBattle(dc);
    EXPECT_EQ(ResultLine(2)[0].rfind("知性5／消費魔力0×１０＋魔法修正（１）20＋（２）0＝20＞", 0), 0u)
        << ResultLine(2)[0];
    EXPECT_EQ(game.MemberSheet[22][3], 4);
    EXPECT_EQ(game.MemberSheet[23][3], 0);
    EXPECT_EQ(game.CombatantMP[3], 20);
}

// --- The one casting roll ------------------------------------------------------

// The casting roll under the rules of a battle and of the world: the same
// magic-point test and die; the value rounded as each place rounds it (the
// two differ only below 1, where every die fails), and a spell of cost 0,
// which the world rolls on the modifiers and a battle always fails.
TEST_F(SpellTest, TheCastingRollInBattleAndInTheWorld) {
    struct Place {
        std::int16_t value, shown;
        bool success;
    };
    struct Case {
        const char* what;
        int intelligence, cost, mod1, mod2;
        double fraction;  // of the die
        Place battle, world;
    };
    const Case cases[] = {
        {"ten over four, two modifiers", 10, 4, 1, 2, 5.0 / 12 + 0.001, {28, 28, true}, {28, 28, true}},
        {"a quarter over one", 12, 96, 0, 0, 0.0, {1, 1, true}, {1, 1, true}},
        {"a die equal to the value fails", 12, 96, 0, 0, 1.0 / 12 + 0.001, {1, 1, false}, {1, 1, false}},
        {"a sum below 0", 12, 96, -1, -2, 0.0, {-1, -1, false}, {-2, -2, false}},
        {"a sum just above 0", 12, 96, 0, -1, 0.0, {0, 0, false}, {0, 0, false}},
        {"no intelligence", 0, 8, 2, 0, 0.0, {2, 2, true}, {2, 2, true}},
        {"negative intelligence", -3, 8, 0, 0, 0.0, {-3, -3, false}, {-3, -4, false}},
        {"a spell of cost 0", 10, 0, 5, 3, 7.0 / 12 + 0.001, {0, 0, false}, {8, 8, true}},
        {"a value of 12 and more", 100, 4, 0, 0, 0.99999, {250, 250, true}, {250, 250, true}},
    };
    for (const Case& c : cases) {
        for (const bool battle : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (battle ? ", in battle" : ", in the world"));
            const Place& want = battle ? c.battle : c.world;
            game.CombatantInt[2] = static_cast<std::int16_t>(c.intelligence);
            game.CombatantMP[2] = static_cast<std::int16_t>(c.cost);  // exactly enough
            QueueRandomFractions({c.fraction});
            const CastingRoll roll = RollCasting(battle ? kBattleCasting : kWorldCasting, 2,
                                                 static_cast<std::int16_t>(c.cost), c.mod1, c.mod2);
            EXPECT_EQ(QueuedRandomFractions(), 0);
            EXPECT_TRUE(roll.enoughMagic);
            EXPECT_EQ(roll.die, static_cast<int>(c.fraction * 12));
            EXPECT_EQ(roll.value, want.value);
            EXPECT_EQ(roll.shown, want.shown);
            EXPECT_EQ(roll.success, want.success);
            EXPECT_EQ(game.CombatantMP[2], c.cost);  // the roll charges nothing
        }
    }

    // One point short: no die in either place.
    for (const CastingRules& rules : {kBattleCasting, kWorldCasting}) {
        game.CombatantMP[2] = 3;
        const std::uint32_t seed = RandomSeed();
        const CastingRoll roll = RollCasting(rules, 2, 4, 0, 0);
        EXPECT_FALSE(roll.enoughMagic);
        EXPECT_FALSE(roll.success);
        EXPECT_EQ(RandomSeed(), seed);
    }
}

TEST_F(SpellTest, ASuccessGrowsTheCountersByEachPlacesRule) {
    struct Case {
        const CastingRules* rules;
        int level, cost;
        int intelligence, magic;  // the counters from 10 and 32760
    };
    const Case cases[] = {
        {&kBattleCasting, 4, 16, 11, 32767},  // by 1, the magic counter stopping at its greatest value
        {&kWorldCasting, 4, 16, 14, 32767},   // by the level
        {&kWorldCasting, 2, 0, 12, 32760},
    };
    for (const Case& c : cases) {
        game.MemberSheet[kSheetGrowthIntelligence][2] = 10;
        game.MemberSheet[kSheetGrowthMagic][2] = 32760;
        RaiseCastingGrowth(*c.rules, 2, c.level, static_cast<std::int16_t>(c.cost));
        EXPECT_EQ(game.MemberSheet[kSheetGrowthIntelligence][2], c.intelligence) << c.level << " " << c.cost;
        EXPECT_EQ(game.MemberSheet[kSheetGrowthMagic][2], c.magic) << c.level << " " << c.cost;
    }
}

TEST_F(CastTest, TheMeltingSpellMovesTheStoryForTheThirdAndFourthMemberOnly) {
    for (auto [caster, to] : {std::pair{1, 873}, std::pair{2, 873}, std::pair{3, 877}, std::pair{4, 890}}) {
        game.pr = 873;
        screen.SelectedMember = static_cast<std::int16_t>(caster);
        Book(caster, 0, 1, 14, 1);
        game.CombatantInt[caster] = 20;
        game.CombatantMP[caster] = 5;
        game.MemberSheet[11][caster] = 20;
        CastSpellOutsideBattle(dc);
        EXPECT_EQ(game.pr, to) << caster;
    }
    // The formula line leaves a spell being composed alone.
    game.ComposedSpellName = SJIS("ＬＩＦ");
    CastSpellOutsideBattle(dc);
    EXPECT_EQ(U(game.ComposedSpellName), "ＬＩＦ");
}

}  // namespace
}  // namespace item_test
