// The info panel beside every paragraph (tab strip, inventory, spells,
// character details, item details) and the party status panel.
//
// Every routine draws on the surface it is given and reads the state:
// SelectedMember, InfoTab, TextOriginX and PanelOffsetY (0 and 26 beside a
// paragraph), WorkValue where a routine says so. None of them changes the
// game; they leave WorkValue as noted.
#pragma once

#include "platform/surface.h"

// The layout of the lower panels, shared by their drawing and their clicks.
// The panels' top edge is PanelOffsetY + kPanelTop; the tab strip stands on
// it, the party panel (left) and the info panel (right) hang below it.
constexpr int kPanelTop = 360;
// Party panel: one row of kMemberRowHeight per slot; the first four answer
// clicks; the battle-row word sits in the first line of a row.
constexpr int kMemberRowHeight = 80;
constexpr int kPanelMemberRows = 4;
constexpr int kPartyPanelRight = 512;
constexpr int kBattleRowWordLeft = 120;
constexpr int kBattleRowWordRight = 175;
// Info panel: lines of kInfoRowHeight; kInfoPanelRows of them answer clicks.
constexpr int kInfoRowHeight = 20;
constexpr int kInfoPanelRows = 19;
// The spell list's level cells "１" to "４", kSpellLevelPitch wide each.
constexpr int kSpellLevelPitch = 15;
constexpr int SpellLevelCellLeft(int level) { return 845 + kSpellLevelPitch * level; }
// The tab strip: six tabs kTabPitch apart, kTabHeight high; each tab's top
// edge is 64 wide and its foot (on the panel's top edge) kTabFootWidth.
enum InfoTabId : int {
    kTabInventory = 0,
    kTabSpells = 1,
    kTabDetails = 2,
    kTabItemDetails = 3,
    kTabPicture = 4,
    kTabMap = 5
};
constexpr int kInfoTabs = 6;
constexpr int kTabPitch = 74;
constexpr int kTabHeight = 20;
constexpr int kTabFootWidth = 74;
constexpr int kTabTopWidth = 64;
constexpr int TabFootLeft(int tab) { return 545 + kTabPitch * tab; }
constexpr int TabTopLeft(int tab) { return 550 + kTabPitch * tab; }

// The clicks on the panels beside a paragraph (ClickX, ClickY): selects a
// member, toggles a battle row, opens the item or spell popup (when those
// screens are in the game), sets a spell's casting level, switches the tab.
// Sets RepaintWanted when anything changed.
void HandlePanelClick(int x, int y);

// 1 when the current paragraph record has a picture (its statm), else 0.
int CurrentParagraphHasPicture();

// The lower part of the paragraph screen: the party panel on the left and
// the tabbed panel on the right with the content of tabs 0 to 3 and the
// pointer at the selected member. Tabs 4 and 5 are filled by the paint.
void DrawInfoPanel(platform::Surface& dc);

// The party status panel: one row of 80 pixels for each of slots 1 to 5,
// shifted by TextOriginX, PanelOffsetY and PanelColA to PanelColD.
void DrawPartyStatusPanel(platform::Surface& dc);

// TextScratch at (ShadowTextX, ShadowTextY) over a dark copy one pixel right
// and down; leaves the text colour white.
void DrawShadowedText(platform::Surface& dc);

// Tab 0: the 18 bag rows of SelectedMember with the totals line (rows 20
// pixels lower and no totals while ScreenStep is 100). Leaves WorkValue at
// the row shift, 0 or 20.
void DrawInventoryList(platform::Surface& dc);

// Tab 1: the spell book of SelectedMember, every x less WorkValue.
void DrawSpellList(platform::Surface& dc);

// Tab 2: the character sheet of SelectedMember, every y plus WorkValue.
void DrawCharacterDetails(platform::Surface& dc);

// Tab 3: the bag of SelectedMember with weights and bonuses under a header
// line. Leaves WorkValue at 20.
void DrawItemDetailsList(platform::Surface& dc);

// The battle inventory view under the command menu: the spell book of
// SelectedMember on the left half and his bag on the right half (bag row k
// and spell entry k on line k, from y 406), with the backgrounds, the frame
// and both tab bars. Expects TextOriginX 0, PanelOffsetY 26 and ScreenStep
// 100; returns with TextOriginX 0, PanelOffsetY 26 and WorkValue 540.
void DrawBattleInventoryView(platform::Surface& dc);
