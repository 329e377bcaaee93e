// The panels beside the first paragraph of a new game, from the real content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/new_game.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/panels.h"
#include "party/upkeep.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "ui/resources.h"

namespace {

std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }

class NewGamePanelsTest : public ::testing::Test {
protected:
    // Fonts, drawing resources and the game content are loaded once for the suite, because the
    // tests themselves only read them. The game state, by contrast, is rebuilt before each test.
    static void SetUpTestSuite() {
        std::string error;
        if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
        CreateDrawingResources();
        LoadGameContent();
    }
    void SetUp() override {
        ResetGameState();
        InitNewGameState();
        screen.tit = 0;
        // The load and limit checked below are derived from the new game's bag and stats, so these
        // calls must follow InitNewGameState.
        RecalcPartyStats();
        RecomputeLoadAndAgility();
        dc.SetRecording(&rec);
        dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc.SetTextColor(platform::Rgb(255, 255, 255));
        dc.SelectFont(FontBody);
    }
    // Returns the text drawn last at exactly this point, or an empty string if there was none. A
    // shadow copy sits one pixel to the right and below, so it is not picked up here.
    std::string TextAt(int x, int y) const {
        std::string last;
        for (const auto& t : rec.texts)
            if (t.x == x && t.y == y) last = U(t.bytes);
        return last;
    }
    platform::Surface dc{1024, 768};
    platform::Recording rec;
};

TEST_F(NewGamePanelsTest, TheHeroStartsWithHisBagWornAndWithinHisLoad) {
    EXPECT_EQ(game.MemberLoad[1], 31);
    EXPECT_EQ(game.MemberLoadLimit[1], 82);
    EXPECT_EQ(game.CombatantAgi[1], 5);
    // Bag row 2 fills slot 1. Bag lines are 20 pixels apart from y 386, so its marker is expected
    // at 386 + 20 x 2 = 426, and those of rows 3 and 4 at 446 and 466.
    EXPECT_EQ(game.EquipRow[1][1], 2);
    EXPECT_EQ(game.EquipRow[4][1], 3);
    EXPECT_EQ(game.EquipRow[5][1], 4);
    EXPECT_EQ(screen.tit, 0);  // the hero is not down

    screen.InfoTab = 0;
    DrawInfoPanel(dc);
    EXPECT_EQ(TextAt(10, 386), "vize");
    EXPECT_EQ(TextAt(570, 386), "地図");
    EXPECT_EQ(TextAt(570, 406), "金貨× 20");
    EXPECT_EQ(TextAt(542, 426), "Ｗ");
    EXPECT_EQ(TextAt(570, 426), "檜の棒");
    EXPECT_EQ(TextAt(905, 426), "99/99");
    EXPECT_EQ(TextAt(542, 446), "Ａ");
    EXPECT_EQ(TextAt(542, 466), "Ｆ");
    // 31 of 82 is 37.8 per cent, cut to 37.
    EXPECT_EQ(TextAt(930, 746), "31 （37％）");
    EXPECT_EQ(TextAt(70, 406), "18");
    EXPECT_EQ(TextAt(432, 406), "7");  // strength 6 + the stick's power 1
}

TEST_F(NewGamePanelsTest, EveryTabDrawsForTheHero) {
    screen.InfoTab = 2;
    DrawInfoPanel(dc);
    EXPECT_EQ(TextAt(600, 386), "1");
    EXPECT_EQ(TextAt(530, 466), ">24");
    EXPECT_EQ(TextAt(720, 386), "8");  // 7 + 1 x 170 / 100
    EXPECT_EQ(TextAt(850, 446), "6 ⇒ 6");

    rec.Clear();
    screen.InfoTab = 3;
    DrawInfoPanel(dc);
    EXPECT_EQ(TextAt(542, 406), "地図");
    EXPECT_EQ(TextAt(542, 446), "檜の棒");

    rec.Clear();
    screen.InfoTab = 1;
    DrawInfoPanel(dc);
    for (const auto& t : rec.texts) {
        // The party panel on the left draws shadow copies at y 387 too, so only the right half
        // counts, where the first spell line would stand.
        if (t.x >= 530) {
            EXPECT_NE(t.y, 387) << "an empty spell book shows no row";
        }
    }
}

// Every helmet, shield, armour and pair of shoes of the catalogue shows its
// slot and power in the bag list, in the armour colour (the clothes and the
// sandals of power 1 as much as the rest); a piece of power 0 shows neither.
TEST_F(NewGamePanelsTest, EachArmourPieceShowsItsSlotAndPowerInTheBag) {
    constexpr platform::Color kArmourKind = platform::Rgb(255, 225, 155);
    constexpr int kRow = 6;
    const int y = screen.PanelOffsetY + kPanelTop + kInfoRowHeight * kRow;
    int pieces = 0;
    for (int item = 1; item <= decltype(content.ItemEquipSlot)::Bound(); ++item) {
        const int slot = content.ItemEquipSlot[item];
        if (slot < kEquipHelmet || slot > kEquipShoes) continue;
        SCOPED_TRACE(item);
        ++pieces;
        // Index 0 is filler so that f runs over the field numbers 1 to 6: one piece of the item,
        // with durability and the unidentified, cursed and worn fields all 0.
        const int fields[7] = {0, item, 1, 0, 0, 0, 0};
        for (int f = 1; f <= 6; ++f) game.Inventory[f][kRow][1] = static_cast<std::int16_t>(fields[f]);
        rec.Clear();
        DrawInventoryList(dc);
        std::vector<std::string> shown;
        for (const auto& t : rec.texts)
            if (t.y == y && t.color == kArmourKind) shown.push_back(U(t.bytes));
        const int power = content.ItemPower[item];
        std::vector<std::string> expected;
        // For a piece of power 0 the expected list stays empty, so a single text in the armour
        // colour on this line fails the comparison.
        if (power != 0) expected = {U(content.EquipSlotName[slot]) + "+", std::to_string(power)};
        EXPECT_EQ(shown, expected);
    }
    // Guards against a catalogue without armour, where the loop would skip each item and the test
    // would pass having checked nothing.
    EXPECT_GT(pieces, 0);
}

}  // namespace
