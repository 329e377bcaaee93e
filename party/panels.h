// The info panel beside every paragraph (tab strip, inventory, spells,
// character details, item details) and the party status panel.
//
// Every routine draws on the surface it is given and reads the state:
// SelectedMember, InfoTab, TextOriginX and PanelOffsetY (0 and 26 beside a
// paragraph), WorkValue where a routine says so. None of them changes the
// game; they leave WorkValue as noted.
#pragma once

#include "platform/surface.h"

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
