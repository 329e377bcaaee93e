// Items and spells outside battle in the headless game: clicks through the
// info panel, the popups and the result screens, each with a repaint that
// the window system asks for in the middle, which must change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/items.h"
#include "party/members.h"
#include "party/record.h"
#include "party/spells.h"
#include "tests/support/headless_game.h"
#include "ui/screen_ids.h"

namespace {

class ItemScenario : public HeadlessGameTest {
protected:
    // The hero of a new game on the back lane behind the inn (paragraph 2),
    // its page shown, no entry pending.
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        Run();
        ShowParagraph(2);
        ASSERT_EQ(game.PageState, -1);
    }
    // Time passes without natural healing or hunger, so each figure shows the
    // item's or the spell's own effect.
    static void StillFigures(int m) {
        game.CombatantFatigue[m] = 900;
        game.MemberSheet[17][m] = 0;
        game.MemberSheet[18][m] = 0;
    }
    static void PutRow(int slot, int row, int item, int count = 1, int durability = 0, int cursed = 0) {
        const int fields[7] = {0, item, count, durability, 0, cursed, 0};
        for (int f = 1; f <= 6; ++f) game.Inventory[f][row][slot] = static_cast<std::int16_t>(fields[f]);
    }
    // Panel rows, popup entries and bar, at the panel offset 26.
    void ClickBagRow(int row) { ClickAndReveal(600, 26 + 370 + 20 * row); }
    void ClickMember(int m) { ClickAndReveal(100, 26 + 400 + 80 * (m - 1)); }
    void ClickTab(int tab) { ClickAndReveal(582 + 74 * tab, 26 + 350); }
    void ClickEntry(int dy) { ClickAndReveal(700, 26 + dy + 10); }  // use 240, equip 260, examine 280, discard 300
    void ClickHandTo(int k) { ClickAndReveal(900, 26 + 230 + 20 * k); }

    int Minutes() const {
        return game.GameClock[kClockDay] * 1440 + game.GameClock[kClockHour] * 60 + game.GameClock[kClockMinute];
    }

    // The window system shows the window again: the game's state and the
    // window's image stay exactly as they were.
    void ExposeChangesNothing() {
        const GameState before = game;
        const std::int16_t tit = screen.tit;
        const std::vector<std::uint32_t> image = Pixels();
        const std::uint32_t seed = RandomSeed();
        window_->PushExpose();
        Run();
        EXPECT_EQ(screen.tit, tit);
        EXPECT_EQ(RandomSeed(), seed);
        EXPECT_EQ(Minutes(), before.GameClock[kClockDay] * 1440 + before.GameClock[kClockHour] * 60 +
                                 before.GameClock[kClockMinute]);
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(game.CombatantHP[s], before.CombatantHP[s]);
            EXPECT_EQ(game.CombatantMP[s], before.CombatantMP[s]);
            EXPECT_EQ(game.CombatantHunger[s], before.CombatantHunger[s]);
            for (int r = 0; r <= 18; ++r)
                for (int f = 1; f <= 6; ++f) EXPECT_EQ(game.Inventory[f][r][s], before.Inventory[f][r][s]);
        }
        EXPECT_EQ(game.pr, before.pr);
        EXPECT_EQ(Pixels(), image);
    }
    std::vector<std::uint32_t> Pixels() const {
        const platform::Surface& image = window_->Image();
        const std::uint32_t* p = image.Pixels();
        return std::vector<std::uint32_t>(p, p + static_cast<std::size_t>(image.Width()) * image.Height());
    }
};

TEST_F(ItemScenario, APotionAndBreadWithSeededDice) {
    PutRow(1, 5, 9, 2);
    PutRow(1, 6, 30, 1);
    StillFigures(1);
    game.CombatantHP[1] = 5;
    game.CombatantHunger[1] = 300;
    ClickBagRow(5);
    ASSERT_EQ(screen.tit, kItemPopup);
    EXPECT_EQ(game.ItemRow, 5);
    const int start = Minutes();
    SetRandomSeed(777);
    ClickEntry(240);
    EXPECT_EQ(screen.tit, kItemUse);
    const int healed = game.CombatantHP[1] - 5;
    EXPECT_GE(healed, 9);
    EXPECT_LE(healed, 13);
    EXPECT_EQ(game.CombatantHunger[1], 400);
    EXPECT_EQ(game.Inventory[kInvCount][5][1], 1);
    EXPECT_EQ(Minutes(), start + 10);
    ExposeChangesNothing();

    // The same seed gives the same healing.
    const int first = game.CombatantHP[1];
    ClickAndReveal(600, 100);
    EXPECT_EQ(screen.tit, kParagraph);
    game.CombatantHP[1] = 5;
    ClickBagRow(5);
    SetRandomSeed(777);
    ClickEntry(240);
    EXPECT_EQ(game.CombatantHP[1], first);
    EXPECT_EQ(game.Inventory[kInvItem][5][1], 0);  // the last potion: the row is empty
    ClickAndReveal(600, 100);

    ClickBagRow(6);
    ClickEntry(240);
    EXPECT_EQ(game.CombatantHunger[1], 800);  // two potions and the bread
    EXPECT_EQ(game.Inventory[kInvItem][6][1], 0);
}

TEST_F(ItemScenario, EquipAndUnequipWithACurse) {
    PutRow(1, 5, 301, 1, 0, 1);  // a cursed leather cap
    PutRow(1, 6, 300);           // a cloth cap
    ClickBagRow(5);
    ClickEntry(260);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.Inventory[kInvWornSlot][5][1], 2);
    EXPECT_EQ(game.EquipRow[2][1], 5);
    const int start = Minutes();
    ClickBagRow(6);
    ClickEntry(260);  // the cloth cap cannot replace it
    EXPECT_EQ(screen.tit, kCursedItem);
    EXPECT_EQ(game.Inventory[kInvWornSlot][6][1], 0);
    ExposeChangesNothing();
    ClickAndReveal(600, 100);
    EXPECT_EQ(screen.tit, kParagraph);
    ClickBagRow(5);
    ClickEntry(260);  // nor can it be taken off
    EXPECT_EQ(screen.tit, kCursedItem);
    EXPECT_EQ(game.EquipRow[2][1], 5);
    EXPECT_EQ(Minutes(), start);  // the popup and the notice take no time
}

TEST_F(ItemScenario, AStackThroughTheBarAndACancel) {
    SetUpSecondMember();
    game.PartySize = 2;
    const int start = Minutes();
    ClickBagRow(1);  // twenty gold coins
    ClickHandTo(2);
    ASSERT_EQ(screen.tit, kQuantitySelector);
    ClickAndReveal(600, 100);  // off the bar: cancelled
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.Inventory[kInvCount][1][1], 20);
    EXPECT_EQ(Minutes(), start);

    const int coins2 = game.Inventory[kInvCount][0][2] * (game.Inventory[kInvItem][0][2] == kGoldCoins);
    ClickBagRow(1);
    ClickHandTo(2);
    ClickAndReveal(840, 26 + 290);  // 1 + 20 x 160 / 320 = 11 coins
    EXPECT_EQ(screen.tit, kHandOverMessage);
    EXPECT_EQ(game.Inventory[kInvCount][1][1], 9);
    int held = 0;
    for (int r = 0; r < 18; ++r)
        if (game.Inventory[kInvItem][r][2] == kGoldCoins) held += game.Inventory[kInvCount][r][2];
    EXPECT_EQ(held, coins2 + 11);
    EXPECT_EQ(Minutes(), start + 10);
    ExposeChangesNothing();
    ClickAndReveal(600, 100);
    EXPECT_EQ(screen.tit, kParagraph);
}

TEST_F(ItemScenario, DiscardAndPickUp) {
    const int rec = content.gopr[2];
    ClickBagRow(3);  // the worn clothes
    ClickEntry(300);
    EXPECT_EQ(screen.tit, kDiscard);
    EXPECT_EQ(game.Inventory[kInvItem][3][1], 0);
    EXPECT_EQ(game.FloorItem[1][rec], 200);
    ExposeChangesNothing();
    ClickAndReveal(600, 100);
    ASSERT_EQ(screen.tit, kParagraph);
    const int slot = game.ChoiceMenu[PickUpChoice];
    ASSERT_GE(slot, 1);
    ASSERT_LE(slot, 5);
    ClickAndReveal(100, 290 + 20 * (slot - 1));
    EXPECT_EQ(screen.tit, kTitle);
    EXPECT_EQ(screen.ScreenStep, kStepMessagePause);
    EXPECT_EQ(game.FloorItem[1][rec], 0);
    EXPECT_EQ(game.Inventory[kInvItem][3][1], 200);
    ExposeChangesNothing();
    ClickAndReveal(600, 100);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.ChoiceMenu[PickUpChoice], 100);
}

TEST_F(ItemScenario, TheBrassKeyOpensTheSluiceGate) {
    ShowParagraph(105);
    ASSERT_EQ(game.PageState, -1);
    PutRow(1, 5, 8);
    ClickBagRow(5);
    ClickEntry(240);
    EXPECT_EQ(game.pr, 116);
    EXPECT_EQ(game.StoryFlag[3], 3);
    EXPECT_EQ(game.Inventory[kInvItem][5][1], 8);  // a key is not used up
    ExposeChangesNothing();
    ClickAndReveal(600, 100);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.pr, 116);
}

TEST_F(ItemScenario, LearnASpellAndCastItOnTheHero) {
    SetUpSecondMember();
    SetUpThirdMember();
    game.PartySize = 3;
    screen.SelectedMember = 3;
    game.ComposedSpellName = SJIS("ＬＩＦＥＳ");
    game.ShopPick = 1;
    game.ComposeRune = 4;
    LearnSpell();
    EXPECT_EQ(screen.InfoTab, 1);
    game.CombatantInt[3] = game.CombatantBaseInt[3] = 30;  // every die succeeds
    StillFigures(1);
    game.CombatantHP[1] = 2;
    InvalidateMainWindow();
    Run();

    ClickAndReveal(600, 26 + 370);  // the spell's name
    ASSERT_EQ(screen.tit, kSpellPopup);
    ClickEntry(240);  // "∇vizeに唱える"
    EXPECT_EQ(screen.tit, kSpellCast);
    EXPECT_EQ(game.CastTarget, 1);
    EXPECT_EQ(game.CombatantHP[1], 8);
    EXPECT_EQ(game.CombatantMP[3], game.CombatantMaxMP[3] - 2);
    ExposeChangesNothing();
    ClickAndReveal(600, 100);
    EXPECT_EQ(screen.tit, kParagraph);
}

}  // namespace
