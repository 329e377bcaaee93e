#include "battle/battle_items.h"

#include <array>

#include "battle/battle_records.h"
#include "battle/blows.h"
#include "battle/command_entry.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/item_commands.h"
#include "party/item_effects.h"
#include "party/items.h"
#include "party/record.h"
#include "ui/drawing.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace battle {

namespace {

// A thrown weapon strikes with 1.7 times its power.
constexpr double kThrowFactor = 1.7;

// The popup's rows: row k's text top at P + 240 + 20 (k - 1); the left
// column from x 680 (its labels' edge) up to x 835, the right column to
// x 980, the close column beyond. A click left of the popup chooses nothing.
constexpr int kPopupLeftX = 680;
constexpr int kPopupLeftColumnEnd = 835;
constexpr int kPopupCloseX = 980;

// The row's values as the tables may read them.
bool IsBagRow(int row) { return row >= 0 && row < kBagRows; }
// The bag row an item command acts with: member bag rows 0..17, and row 5,
// a monster's possession.
bool UsableRow(int slot, int row) { return IsSlot(slot) && slot >= 1 && IsBagRow(row); }

void UseUp(int a, int r) {
    const int item = game.Inventory[kInvItem][r][a];
    // A row already empty has nothing left to use up.
    if (item == 0) return;
    const int i = ItemOfRow(a, r);
    if (content.ItemStat[kItemMissilePower][i] > 0 || content.ItemStat[kItemHealing][i] > 0 ||
        content.ItemStat[kItemOnePerRow][i] == 0) {
        std::int16_t& count = game.Inventory[kInvCount][r][a];
        if (count > 0) --count;
        // The last piece gone: nothing of it stays in the row.
        if (count <= 0) ClearInventoryRow(a, r);
    }
}

void Shoot(platform::Surface& dc, int a, int t, int i) {
    const char* piece = i == kWoodenArrows ? "は木の矢をつがえ"
                        : i == kLongbow    ? "はロングボウを構え"
                                           : "は銀の矢をつがえ";
    game.WorkArg = content.ItemStat[kItemMissilePower][i];
    game.LineBuffer = game.CombatantName[a] + Utf8ToCp932(piece) + game.CombatantName[t] +
                      SJIS("目掛けて引き絞り、そして撃ち放った！");
    AppendTagged(a);
    ThrowMissile(dc);
}

void Throw(platform::Surface& dc, int a, int r, int t, int i) {
    game.WorkArg = StoreReal(static_cast<double>(content.ItemPower[i]) * kThrowFactor);
    game.LineBuffer = game.CombatantName[a] + SJIS("は") + game.CombatantName[t] + SJIS("目掛けて") + ItemName(i) +
                      SJIS("を投げつけた！");
    AppendTagged(a);
    ThrowMissile(dc);
    // The weapon is gone with the throw, hit, miss or return, worn or not:
    // the row keeps nothing of it (the upkeep then finds the slot empty).
    ClearInventoryRow(a, r);
}

void StoreAndGoOn(int m, ItemUse use) {
    game.ActionRecord[kActItemUse][m] = use;
    NextCommandMember();
}

// The equip row: put on at once, unless the piece worn in the slot is cursed
// (sub-command 5, nothing changes) or the weapon has no durability left
// (nothing stored). The battle popup puts on; it never takes off.
void EquipFromPopup(int m, int r) {
    const int item = ItemOfRow(m, r);
    const int s = content.ItemEquipSlot[item];
    if (s < 1 || s > 6) return;
    if (game.Inventory[kInvCursed][WornRow(m, s)][m] == 1) {
        StoreAndGoOn(m, kPutOnCursed);
        return;
    }
    if (s == kEquipWeapon && game.Inventory[kInvDurability][r][m] == 0) return;
    WearBagRow(m, r, s);
    StoreAndGoOn(m, kPutOnItem);
}

void HandOver(int a, int row, int receiver) {
    const int item = game.Inventory[kInvItem][row][a];
    game.LineBuffer = game.CombatantName[a] + SJIS("は、") + game.CombatantName[receiver] + SJIS("に") +
                      ItemName(ItemOfRow(a, row)) + SJIS("を渡した。");
    AppendTagged(a);
    // ObtainItem empties the log; the hand-over gives the lines back.
    std::array<std::int16_t, 19> tags{};
    for (int k = 0; k <= 18; ++k) tags[k] = screen.LogTag[k];
    game.WorkValue = static_cast<std::int16_t>(item);
    game.WorkValue2 = game.Inventory[kInvCount][row][a];
    screen.SelectedMember = static_cast<std::int16_t>(receiver);
    game.ItemQuiet = 1;
    game.ObtainUnidentified = 0;
    ObtainItem();
    for (int k = 0; k <= 18; ++k) screen.LogTag[k] = tags[k];
    if (game.WorkValue != kItemDone) {
        game.LineBuffer = SJIS("だが、") + game.CombatantName[receiver] + SJIS("はこれ以上持つことが出来ない！");
        AppendTagged(a);
        return;
    }
    if (IsSingleItem(item)) {
        const int placed = game.ObtainedRow;
        for (int f : {kInvDurability, kInvUnidentified, kInvCursed})
            game.Inventory[f][placed][receiver] = game.Inventory[f][row][a];
    }
    ClearInventoryRow(a, row);
}

}  // namespace

void UseItemInBattle(platform::Surface& dc) {
    const int a = game.BattleActor;
    const int r = game.ActorRow;
    const int t = game.WeaponTarget;
    if (!UsableRow(a, r)) return;
    const int i = ItemOfRow(a, r);

    game.LineBuffer = game.CombatantName[a] + SJIS("は、") + ItemName(i) + SJIS("を使った。");
    AppendTagged(a);
    game.LineBuffer = SJIS("しかし、何も起こらなかった。");
    if (i == kHealingPotion) {
        // The user heals himself; a monster's potion leaves the selected
        // member (the one it was aiming at) as it was.
        if (IsMember(a)) {
            screen.SelectedMember = static_cast<std::int16_t>(a);
            game.ItemInUse = static_cast<std::int16_t>(i);
        }
        ApplyHealingItem(dc, a, i);
    } else if (IsShotItem(i)) {
        Shoot(dc, a, t, i);
    }
    if (content.ItemEquipSlot[i] == kEquipWeapon) Throw(dc, a, r, t, i);

    AppendTagged(CurrentActor());
    if (!game.LineBuffer2.empty()) {
        game.LineBuffer = game.LineBuffer2;
        AppendTagged(CurrentActor());
    }
    UseUp(a, r);
}

void ThrowMissile(platform::Surface& dc) {
    const double r = GenerateRandomFraction();
    game.WorkFloat = ToSingle(static_cast<double>(1.2f) + static_cast<double>(0.3f) * r);
    const int a = game.BattleActor;
    const int row = game.ActorRow;
    if (UsableRow(a, row) && game.Inventory[kInvCursed][row][a] != 0) ReturnCursedMissile(dc);
    else RollMissileHit(dc);
}

void ReturnCursedMissile(platform::Surface& dc) {
    const int a = game.BattleActor;
    const int row = game.ActorRow;
    game.CursedReturnFlag = 1;
    game.WeaponTarget = static_cast<std::int16_t>(a);
    const int item = UsableRow(a, row) ? ItemOfRow(a, row) : 0;
    game.LineBuffer = SJIS("しかし、呪われていた") + ItemName(item) + SJIS("は向きを変え") + game.CombatantName[a] +
                      SJIS("目がけて飛んできた！！");
    AppendTagged(a);
    ApplyMissileDamage(dc);
}

void RunItemCommand(platform::Surface& dc, int a) {
    game.CombatantFatigue[a] = Wrap16(game.CombatantFatigue[a] + 1);
    game.LineBuffer2.clear();
    const int use = game.ActionRecord[kActItemUse][a];
    if (use < kUseItem || use > kPutOnCursed) return;
    const int row = game.ActionRecord[kActRow][a];
    // The row must still hold the item chosen for it in the menu: anything
    // else (taken, handed over or used up since) is never acted on.
    if (!IsBagRow(row) || game.Inventory[kInvItem][row][a] == 0 ||
        game.Inventory[kInvItem][row][a] != game.ActionRecord[kActChosenItem][a]) {
        game.LineBuffer = SJIS("しかし、何も起こらなかった。");
        AppendTagged(a);
        return;
    }
    const std::string& name = game.CombatantName[a];
    const std::string& item = ItemName(ItemOfRow(a, row));
    switch (use) {
        case kUseItem:
            game.BattleActor = static_cast<std::int16_t>(a);
            game.ActorRow = static_cast<std::int16_t>(row);
            UseItemInBattle(dc);
            break;
        case kDiscardItem:
            game.LineBuffer = name + SJIS("は、") + item + SJIS("を捨てた。");
            AppendTagged(a);
            ClearInventoryRow(a, row);
            break;
        case kPutOnItem:
            game.LineBuffer = name + SJIS("は、") + item + SJIS("を装備した。");
            AppendTagged(a);
            break;
        case kHandOverItem: {
            const int receiver = game.ActionRecord[kActReceiver][a];
            const int handed = game.ActionRecord[kActHandedRow][a];
            if (IsPartyMember(receiver) && receiver != a && handed == row) HandOver(a, row, receiver);
            break;
        }
        case kPutOnCursed:
            game.LineBuffer = name + SJIS("は") + item +
                              SJIS("を装備しようとしたが、身に付けている物が呪われているためできなかった！");
            AppendTagged(a);
            break;
        default: break;
    }
}

bool ChooseBagRow(int member, int x, int y) {
    const int r = ListRowAt(y);
    if (x <= kListDivider || r < 0 || member < 1 || member > 5) return false;
    const int item = game.Inventory[kInvItem][r][member];
    if (item == 0) return false;
    OpenCommandPopup(member, kCmdItem, r, kBattleItemPopup);
    game.ActionRecord[kActChosenItem][member] = static_cast<std::int16_t>(item);
    game.ItemRow = static_cast<std::int16_t>(r);
    return true;
}

void DrawBattleItemPopup(platform::Surface& dc) {
    const int m = CommandEntryMember();
    DrawPopupFrame(dc);
    const int row = game.ActionRecord[kActRow][m];
    game.ItemRow = static_cast<std::int16_t>(row);
    game.ItemInUse = IsBagRow(row) ? game.Inventory[kInvItem][row][m] : std::int16_t{0};
    DrawItemCommandMenu(dc);
}

void HandleBattleItemPopupClick() {
    const int m = ClosePopupForClick();
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    const int p = screen.PanelOffsetY;
    if (m == 0 || x > kPopupCloseX || x < kPopupLeftX) return;
    const int row = game.ActionRecord[kActRow][m];
    game.ItemRow = static_cast<std::int16_t>(row);
    if (!IsBagRow(row)) return;
    const int item = ItemOfRow(m, row);
    if (x <= kPopupLeftColumnEnd) {
        if (Inside(y, p + 240, p + 260)) StoreAndGoOn(m, kUseItem);
        // The equip row acts for every item with an equipment slot, as its
        // label is drawn for each (an accessory included).
        if (Inside(y, p + 260, p + 280)) EquipFromPopup(m, row);
        // What may not be thrown away outside battle is kept in battle too.
        if (Inside(y, p + 300, p + 320) && MayBeDiscarded(item)) StoreAndGoOn(m, kDiscardItem);
    } else if (!IsKeepsake(item)) {
        for (int k = 1; k <= 4; ++k) {
            if (!Inside(y, p + 220 + 20 * k, p + 240 + 20 * k)) continue;
            if (k == m || (k >= 2 && game.PartySize < k)) continue;
            game.ActionRecord[kActReceiver][m] = static_cast<std::int16_t>(k);
            game.ActionRecord[kActHandedRow][m] = static_cast<std::int16_t>(row);
            StoreAndGoOn(m, kHandOverItem);
        }
    }
}

}  // namespace battle
