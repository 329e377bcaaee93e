// The clicks of the lower panels, beside their drawing: the party panel's
// member rows and battle-row words, the info panel's rows and its tab strip.
#include "common/state.h"
#include "content/content.h"
#include "party/panels.h"
#include "party/record.h"
#include "ui/screen_table.h"

namespace {

void Change() { screen.RepaintWanted = 1; }

// Both loops run on one click, so a hit on the battle-row word also selects that member. Row 1 can
// be selected whatever PartySize says.
void HandlePartyPanelClick(int x, int y, int top) {
    if (x > kPartyPanelRight) return;
    for (int m = 1; m <= kPanelMemberRows; ++m) {
        const int row_top = top + kMemberRowHeight * (m - 1);
        if (Inside(y, row_top, row_top + kMemberRowHeight) && (m == 1 || game.PartySize >= m)) {
            screen.SelectedMember = static_cast<std::int16_t>(m);
            Change();
        }
    }
    // The battle-row toggles act on members of the party only.
    for (int m = 1; m <= kPanelMemberRows; ++m) {
        const int row_top = top + kMemberRowHeight * (m - 1);
        // No Change() on a hit: the word lies inside the member's row, so the loop above has
        // already asked for the repaint.
        if (Inside(x, kBattleRowWordLeft, kBattleRowWordRight) && Inside(y, row_top, row_top + kInfoRowHeight) &&
            m <= game.PartySize)
            game.MemberRow[m] = game.MemberRow[m] == 0 ? 1 : 0;
    }
}

void OpenItemPopup(int row) {
    // Nothing is recorded unless the popup opens, so ItemRow and ItemInUse keep their values on
    // failure.
    if (!OpenScreen(kItemPopup)) return;
    game.ItemRow = static_cast<std::int16_t>(row);
    game.ItemInUse = game.Inventory[kInvItem][row][screen.SelectedMember];
}

void HandleInfoPanelClick(int x, int y, int top) {
    int r = -1;
    // Nineteen lines are checked because the item details tab has a heading above its 18 bag rows;
    // the inventory and spell tabs test r against their own row count.
    for (int row = 0; row <= kInfoPanelRows - 1; ++row)
        if (Inside(y, top + kInfoRowHeight * row, top + kInfoRowHeight * (row + 1))) r = row;
    if (r < 0) return;
    const int member = screen.SelectedMember;
    switch (screen.InfoTab) {
        case kTabInventory:
            if (r < kBagRows && Inside(x, 560, 895) && game.Inventory[kInvItem][r][member] != 0) OpenItemPopup(r);
            break;
        case kTabSpells:
            if (r < kSpellEntries) {
                for (int level = 1; level <= 4; ++level) {
                    const int left = SpellLevelCellLeft(level);
                    // Level 1 covers x from 860 to 875 and level 4 from 905 to 920, clear of the
                    // name area that ends at 850.
                    if (Inside(x, left, left + kSpellLevelPitch)) {
                        game.SpellBook[kSpellLevel][r][member] = static_cast<std::int16_t>(level);
                        Change();
                    }
                }
                if (Inside(x, 560, 850) && game.SpellBook[kSpellMode][r][member] != 0 && OpenScreen(kSpellPopup)) {
                    game.CastMessageName = game.SpellName[member * 20 + r];
                    // WorkValue2 carries the entry number within the member's book, while the name
                    // lookup above uses the flat index.
                    game.WorkValue2 = static_cast<std::int16_t>(r);
                    Change();
                }
            }
            break;
        case kTabItemDetails:
            // The first line is the heading: the bag rows start one line down.
            if (r >= 1 && Inside(x, 512, 895) && game.Inventory[kInvItem][r - 1][member] != 0) OpenItemPopup(r - 1);
            break;
        default: break;
    }
}

// The foot of the strip is at top, so it answers in the 20 pixels above the panels.
void HandleTabStripClick(int x, int y, int top) {
    if (!Inside(y, top - kTabHeight, top)) return;
    for (int tab = 0; tab < kInfoTabs; ++tab) {
        const int left = TabFootLeft(tab);
        if (!Inside(x, left, left + kTabFootWidth)) continue;
        // Without a picture the click is dropped and the current tab stays.
        if (tab == kTabPicture && CurrentParagraphHasPicture() != 1) return;
        screen.InfoTab = static_cast<std::int16_t>(tab);
        Change();
    }
}

}  // namespace

void HandlePanelClick(int x, int y) {
    // Has to match the offset used in drawing: with PanelOffsetY 26 the panels start at y 386 and
    // member 2's row at 466.
    const int top = screen.PanelOffsetY + kPanelTop;
    HandlePartyPanelClick(x, y, top);
    HandleInfoPanelClick(x, y, top);
    HandleTabStripClick(x, y, top);
}
