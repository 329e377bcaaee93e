/*
 * Moves the command entry from member to member through WorkArg, screen.tit and RepaintWanted;
 * opening or closing a popup leaves WorkArg as it is.
 */
#include "battle/command_entry.h"

#include "common/int16.h"
#include "common/state.h"
#include "party/record.h"
#include "ui/screen_ids.h"

namespace battle {

int CommandEntryMember() {
    const int w = game.WorkArg;
    return w >= 1 && w <= 5 ? w : 0;
}

// Both bounds are strict: y = 426 lies between rows 0 and 1 and gives -1.
int ListRowAt(int y) {
    for (int r = 0; r < kBagRows; ++r)
        if (406 + 20 * r < y && y < 426 + 20 * r) return r;
    return -1;
}

void OpenCommandPopup(int member, Command command, int row, int popup) {
    game.ActionRecord[kActCommand][member] = command;
    game.ActionRecord[kActRow][member] = static_cast<std::int16_t>(row);
    screen.tit = static_cast<std::int16_t>(popup);
    screen.RepaintWanted = 1;
}

int ClosePopupForClick() {
    screen.tit = kBattleCommandMenu;
    screen.RepaintWanted = 1;
    return CommandEntryMember();
}

void NextCommandMember() {
    game.WorkArg = Wrap16(game.WorkArg + 1);
    screen.RepaintWanted = 1;
}

// A party of 3 ends at WorkArg 4, a party of 5 already at 5, so slot 5 enters no command.
void EndCommandEntryWhenComplete() {
    if (screen.RepaintWanted == 1 &&
        (game.WorkArg >= game.PartySize + 1 || (game.PartySize == 5 && game.WorkArg >= 5))) {
        screen.tit = kBattleAction;
        screen.ScreenStep = kStepFinished;
    }
}

}  // namespace battle
