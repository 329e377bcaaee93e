#include "party/items.h"

#include <string>

#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/record.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"

namespace {

void LogLine() {
    if (game.ItemQuiet == 1) return;
    screen.NextLogTag = kLogTagSystem;
    AppendLogLine();
}

// Places the item in the receiver's bag. A row that is filled gets all six
// of its fields, so nothing of what lay there before carries over.
bool PlaceItem(int who, int item, int count) {
    if (IsSingleItem(item)) {
        for (int r = 0; r < kBagRows; ++r) {
            if (game.Inventory[kInvItem][r][who] != 0) continue;
            game.ObtainedRow = static_cast<std::int16_t>(r);
            game.Inventory[kInvItem][r][who] = static_cast<std::int16_t>(item);
            game.Inventory[kInvCount][r][who] = static_cast<std::int16_t>(count);
            game.Inventory[kInvDurability][r][who] = content.ItemStat[kItemNewDurability][item];
            // One draw for every single item placed, whatever the screen.
            const double fraction = GenerateRandomFraction();
            const bool cursed = screen.tit == kLoot && 10.0 * fraction + 1.0 > 6.0 && content.ItemPower[item] > 8;
            game.Inventory[kInvUnidentified][r][who] = game.ObtainUnidentified == 1 ? 1 : 0;
            game.Inventory[kInvCursed][r][who] = cursed ? 1 : 0;
            game.Inventory[kInvWornSlot][r][who] = 0;
            return true;
        }
        return false;
    }
    for (int r = 0; r < kBagRows; ++r) {
        if (game.Inventory[kInvItem][r][who] != item) continue;
        // A stack holds at most 32767 pieces; it never wraps into a negative count.
        game.Inventory[kInvCount][r][who] = Clamp16(static_cast<long long>(game.Inventory[kInvCount][r][who]) + count);
        return true;
    }
    // None of a counted item (a sale for 0 gold coins) is received without
    // taking a row: a bag never holds a stack of 0.
    if (count == 0) return true;
    for (int r = 0; r < kBagRows; ++r) {
        if (game.Inventory[kInvItem][r][who] != 0) continue;
        ClearInventoryRow(who, r);
        game.Inventory[kInvItem][r][who] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][r][who] = static_cast<std::int16_t>(count);
        return true;
    }
    return false;
}

}  // namespace

void ObtainItem() {
    ClearMessageLog();
    const int item = game.WorkValue;
    const int who = screen.SelectedMember;
    if (item < 1 || !IsItemNumber(item) || who < 1 || !IsSlot(who)) {
        // Not an item, or nobody to receive it: nothing changes.
        game.LineBuffer.clear();
        screen.InfoTab = 0;
        return;
    }
    const int count = game.WorkValue2;

    bool placed = PlaceItem(who, item, count);
    if (!placed) {
        // The last member with an empty row, and that member's last empty row.
        int other = 0;
        int free_row = 0;
        const int size = game.PartySize < 5 ? game.PartySize : 5;
        for (int m = 1; m <= size; ++m)
            for (int r = 0; r < kBagRows; ++r)
                if (game.Inventory[kInvItem][r][m] == 0) {
                    other = m;
                    free_row = r;
                }
        // The receiver's last row that is not worn and not a keepsake.
        int pass = -1;
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvWornSlot][r][who] == 0 && !IsKeepsake(ItemOfRow(who, r))) pass = r;

        if (other == 0 || other == who || pass < 0) {
            game.LineBuffer = game.CombatantName[who] + SJIS("は袋が一杯で、これ以上入れることができない。");
            LogLine();
            screen.InfoTab = 0;
            return;
        }
        game.LineBuffer = game.CombatantName[who] + SJIS("はこれ以上持てなかったため、 ") +
                          ItemName(ItemOfRow(who, pass)) + SJIS(" を") + game.CombatantName[other] +
                          SJIS(" に手渡した。");
        LogLine();
        for (int f = kInvItem; f <= kInvWornSlot; ++f)
            game.Inventory[f][free_row][other] = game.Inventory[f][pass][who];
        ClearInventoryRow(who, pass);
        placed = PlaceItem(who, item, count);
    }

    if (placed) {
        game.LineBuffer = game.CombatantName[who] + SJIS("は ") + ItemName(item) + SJIS(" を手に入れた。");
        game.WorkValue = kItemDone;
    } else {
        game.LineBuffer = game.CombatantName[who] + SJIS("は袋が一杯で、これ以上入れることができない。");
    }
    LogLine();
    screen.InfoTab = 0;
}

void RemoveInventoryItem() {
    const int item = game.WorkValue;
    const int who = screen.SelectedMember;
    const int count = game.WorkValue2;
    game.LineBuffer.clear();
    if (count == 0) {
        // Nothing to take (an undamaged item's repair costs 0): paid, and no loss told.
        game.WorkValue = kItemDone;
    } else if (count > 0 && IsSlot(who) && who >= 1) {
        // A negative count is no take at all: it fails and gives nothing.
        for (int r = 0; r < kBagRows; ++r) {
            if (game.Inventory[kInvItem][r][who] != item || game.Inventory[kInvCount][r][who] < count) continue;
            game.Inventory[kInvCount][r][who] =
                Wrap16(static_cast<long long>(game.Inventory[kInvCount][r][who]) - count);
            // An emptied row keeps nothing of the item that left it.
            if (game.Inventory[kInvCount][r][who] == 0) ClearInventoryRow(who, r);
            game.LineBuffer = game.CombatantName[who] + SJIS("は ") + ItemName(item) + SJIS(" を失った！");
            game.WorkValue = kItemDone;
            break;
        }
    }
    if (game.ItemQuiet != 1) {
        ClearMessageLog();
        screen.NextLogTag = kLogTagSystem;
        AppendLogLine();
    }
    screen.InfoTab = 0;
}

void TakeSelectedLoot() {
    const int monsters = game.MonsterCount < 4 ? game.MonsterCount : 4;
    for (int m = 1; m <= monsters; ++m) {
        for (int e = 1; e <= 6; ++e) {
            if (game.LootTable[2][e][m] != 1) continue;
            if (game.LootTable[4][e][m] == 1) game.ObtainUnidentified = 1;
            game.WorkValue = game.LootTable[1][e][m];
            game.WorkValue2 = game.LootTable[3][e][m];
            game.ItemQuiet = 0;
            ObtainItem();
            game.ObtainUnidentified = 0;
            if (game.WorkValue == kItemDone) {
                game.LootTable[1][e][m] = 0;
                game.LootTable[2][e][m] = 0;
            }
        }
    }
    game.LootStep = 0;
}
