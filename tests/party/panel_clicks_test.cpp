// The clicks on the panels beside a paragraph, by the panels' own layout:
// which member a party-panel row selects, which battle row it toggles, and
// which bag row, spell entry or item-details line an info-panel click opens.
#include <gtest/gtest.h>

#include <string>

#include "app/dispatch.h"
#include "party/panels.h"
#include "party_fixture.h"
#include "ui/screen_ids.h"

namespace party_test {
namespace {

class PanelClickTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        InitScreenTable();
        screen.tit = kParagraph;
        game.PartySize = 4;
        for (int m = 1; m <= 4; ++m) game.CombatantName[m] = Utf8ToCp932("仲間") + std::to_string(m);
    }
    static int Top() { return screen.PanelOffsetY + kPanelTop; }
    // The first line of member m's row, and line `line` of the info panel.
    static int MemberRowTop(int m) { return Top() + kMemberRowHeight * (m - 1); }
    static int InfoLineTop(int line) { return Top() + kInfoRowHeight * line; }
    static void Click(int x, int y) {
        screen.RepaintWanted = 0;
        HandlePanelClick(x, y);
    }
};

TEST_F(PanelClickTest, EachRowOfThePartyPanelSelectsItsMember) {
    for (int m = 1; m <= kPanelMemberRows; ++m) {
        SCOPED_TRACE(m);
        // The row's first and last lines inside it.
        for (int y : {MemberRowTop(m) + 1, MemberRowTop(m) + kMemberRowHeight - 1}) {
            screen.SelectedMember = m == 1 ? 2 : 1;
            Click(300, y);
            EXPECT_EQ(screen.SelectedMember, m) << y;
            EXPECT_EQ(screen.RepaintWanted, 1);
        }
    }
    // A row past the party's members selects nobody.
    game.PartySize = 2;
    screen.SelectedMember = 1;
    Click(300, MemberRowTop(3) + 10);
    EXPECT_EQ(screen.SelectedMember, 1);
    EXPECT_EQ(screen.RepaintWanted, 0);
}

TEST_F(PanelClickTest, TheBattleRowWordTogglesItsOwnMembersRow) {
    for (int size : {4, 3}) {
        game.PartySize = static_cast<std::int16_t>(size);
        for (int m = 1; m <= kPanelMemberRows; ++m) {
            SCOPED_TRACE(std::to_string(size) + " members, row " + std::to_string(m));
            for (int k = 1; k <= 4; ++k) game.MemberRow[k] = 0;
            Click(kBattleRowWordLeft + 1, MemberRowTop(m) + kInfoRowHeight / 2);
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(game.MemberRow[k], k == m && m <= size ? 1 : 0) << k;
        }
    }
}

TEST_F(PanelClickTest, InfoPanelLinesOpenTheirOwnRowOfMember) {
    screen.SelectedMember = 3;
    for (int r = 0; r < kBagRows; ++r) game.Inventory[kInvItem][r][3] = static_cast<std::int16_t>(100 + r);
    for (int r = 0; r < kSpellEntries; ++r) {
        game.SpellBook[kSpellMode][r][3] = 1;
        game.SpellName[3 * 20 + r] = Utf8ToCp932("呪文") + std::to_string(r);
    }
    struct Case {
        int tab, line;
        int screenAfter, row;  // row: the ItemRow or the spell entry opened
    };
    const Case cases[] = {
        {kTabInventory, 0, kItemPopup, 0},
        {kTabInventory, kBagRows - 1, kItemPopup, kBagRows - 1},
        {kTabSpells, 0, kSpellPopup, 0},
        {kTabSpells, kSpellEntries - 1, kSpellPopup, kSpellEntries - 1},
        {kTabItemDetails, 0, kParagraph, -1},  // the heading
        {kTabItemDetails, 1, kItemPopup, 0},
        {kTabItemDetails, kBagRows, kItemPopup, kBagRows - 1},
        {kTabItemDetails, kInfoPanelRows, kParagraph, -1},  // below the last line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + " line " + std::to_string(c.line));
        screen.tit = kParagraph;
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        game.ItemRow = -1;
        game.WorkValue2 = -1;
        Click(600, InfoLineTop(c.line) + kInfoRowHeight / 2);
        EXPECT_EQ(screen.tit, c.screenAfter);
        if (c.screenAfter == kItemPopup) {
            EXPECT_EQ(game.ItemRow, c.row);
            EXPECT_EQ(game.ItemInUse, 100 + c.row);
        }
        if (c.screenAfter == kSpellPopup) {
            EXPECT_EQ(game.WorkValue2, c.row);
            EXPECT_EQ(Cp932ToUtf8(game.CastMessageName), "呪文" + std::to_string(c.row));
        }
    }
}

// Only a line that holds something opens a popup: an empty bag row or spell
// entry opens none, and a row holding item 1 (the map) opens like any other.
TEST_F(PanelClickTest, EmptyLinesOpenNothing) {
    screen.SelectedMember = 3;
    game.Inventory[kInvItem][0][3] = 1;
    game.Inventory[kInvItem][2][3] = 100;
    game.SpellBook[kSpellMode][0][3] = 1;
    struct Case {
        int tab, line;
        int screenAfter;
    };
    const Case cases[] = {
        {kTabInventory, 0, kItemPopup},   {kTabInventory, 1, kParagraph},
        {kTabInventory, 2, kItemPopup},   {kTabInventory, kBagRows - 1, kParagraph},
        {kTabItemDetails, 1, kItemPopup}, {kTabItemDetails, 2, kParagraph},
        {kTabSpells, 0, kSpellPopup},     {kTabSpells, 1, kParagraph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + " line " + std::to_string(c.line));
        screen.tit = kParagraph;
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        Click(600, InfoLineTop(c.line) + kInfoRowHeight / 2);
        EXPECT_EQ(screen.tit, c.screenAfter);
    }
}

}  // namespace
}  // namespace party_test
