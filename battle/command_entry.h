// The battle command menu's entry, one member at a time: the member being
// entered, the rows of the bag and spell lists under a click, the popups of
// the lower area and the end of the entry.
#pragma once

#include "battle/battle_records.h"

namespace battle {

// The lower area's spell list lies left of this x, the bag list right of it.
constexpr int kListDivider = 512;

// The member whose command is being entered (WorkArg 1..5), 0 for none.
int CommandEntryMember();
// The row 0..17 of the command menu's bag and spell lists under y (list row
// r spans 406 + 20 r to 426 + 20 r, bounds excluded), -1 for none.
int ListRowAt(int y);
// Opens the popup screen `popup` of the command menu for `member`'s list
// row: command and row stored in his ActionRecord, repaint. The entry does
// not advance: the popup's click does.
void OpenCommandPopup(int member, Command command, int row, int popup);
// The start of every click on a popup of the command menu: the popup closes
// (the menu again, repaint). Returns the member being entered, 0 for none.
int ClosePopupForClick();
// The member's command is complete: the entry goes on to the next member
// (WorkArg + 1, repaint).
void NextCommandMember();

// The end of the command entry, after a click that changed something: when
// WorkArg has passed the last member who gives commands (PartySize + 1, or
// 5 with the guest), the turn's actions begin (tit 2, ScreenStep 5).
void EndCommandEntryWhenComplete();

}  // namespace battle
