#include "party/upkeep.h"

#include "common/int16.h"
#include "common/state.h"
#include "content/content.h"
#include "party/record.h"
#include "ui/screen_ids.h"

namespace {

void ClampRange(std::int16_t& value, int low, int high) {
    if (value < low) value = static_cast<std::int16_t>(low);
    if (value > high) value = static_cast<std::int16_t>(high);
}

// Rebuilds EquipRow of one slot from field 6 of its bag rows. A row that
// holds no item, and a weapon worn out to durability 0, claim nothing, so a
// broken weapon never hides a sound one worn before it; an equipment slot
// that no row claims keeps its entry, checked below.
void RebuildWornEquipment(int s) {
    for (int r = 0; r < kBagRows; ++r) {
        const int e = game.Inventory[kInvWornSlot][r][s];
        if (e < 1 || e > 6) continue;
        if (game.Inventory[kInvItem][r][s] == 0) continue;
        if (e == 1 && game.Inventory[kInvDurability][r][s] == 0) continue;
        game.EquipRow[e][s] = static_cast<std::int16_t>(r);
    }
    for (int e = 1; e <= 6; ++e) {
        const int row = WornRow(s, e);
        if (game.Inventory[kInvItem][row][s] == 0) game.EquipRow[e][s] = kEmptyRow;
        else game.EquipRow[e][s] = static_cast<std::int16_t>(row);
    }
    if (game.Inventory[kInvDurability][WornRow(s, kEquipWeapon)][s] == 0) game.EquipRow[kEquipWeapon][s] = kEmptyRow;
}

void RecalcSlot(int s) {
    if (game.CombatantHP[s] < 0) game.CombatantHP[s] = 0;
    if (game.CombatantHP[s] > game.CombatantMaxHP[s]) game.CombatantHP[s] = game.CombatantMaxHP[s];
    if (game.CombatantMP[s] < 0) game.CombatantMP[s] = 0;
    if (game.CombatantMP[s] > game.CombatantMaxMP[s]) game.CombatantMP[s] = game.CombatantMaxMP[s];
    ClampRange(game.CombatantFatigue[s], 0, 1000);
    ClampRange(game.CombatantHunger[s], 0, 1000);

    // The load limit from the strength as it stands before this pass's
    // accessory bonus: the whole-number product, then 0.3 x and + 50.
    const long long product = static_cast<long long>(game.CombatantStr[s]) * game.CombatantMaxHP[s];
    game.MemberLoadLimit[s] = StoreReal(static_cast<double>(product) * 0.3 + 50.0);

    RebuildWornEquipment(s);

    long long poison = 0;
    long long fire = 0;
    for (int e = 1; e <= 6; ++e) {
        const int item = WornItem(s, e);
        poison += content.ItemStat[kItemPoisonResist][item];
        fire += content.ItemStat[kItemFireResist][item];
    }
    game.MemberSheet[kSheetPoisonResist][s] = Wrap16(poison);
    game.MemberSheet[kSheetFireResist][s] = Wrap16(fire);

    const int accessory = WornItem(s, kEquipAccessory);
    game.CombatantStr[s] =
        Wrap16(static_cast<long long>(game.CombatantBaseStr[s]) + content.ItemStat[kItemStrength][accessory]);
    game.CombatantInt[s] =
        Wrap16(static_cast<long long>(game.CombatantBaseInt[s]) + content.ItemStat[kItemIntelligence][accessory]);
    game.MemberCharm[s] =
        Wrap16(static_cast<long long>(game.MemberBaseCharm[s]) + content.ItemStat[kItemCharm][accessory]);
}

bool AllDown(int first, int last) {
    for (int m = first; m <= last; ++m)
        if (game.CombatantHP[m] > 0) return false;
    return true;
}

}  // namespace

void RecalcPartyStats() {
    for (int s = 1; s <= kLastSlot; ++s) RecalcSlot(s);

    const int size = game.PartySize;
    if (size < 1 || size > 5) return;

    // The panel shows members 1 to PartySize: any other selection becomes the hero.
    if (screen.SelectedMember < 1 || screen.SelectedMember > size) screen.SelectedMember = 1;

    // The party is wiped out when every member counted for its size is down;
    // the guest of a party of five is not counted, as in battle.
    if (AllDown(1, size == 5 ? 4 : size)) screen.tit = kGameOver;

    if (size == 3) {
        const int sum = game.MemberRow[1] + game.MemberRow[2] + game.MemberRow[3];
        if (sum == 0 || sum == 3) {
            game.MemberRow[1] = 0;
            game.MemberRow[2] = 0;
            game.MemberRow[3] = 1;
        }
    } else if (size == 4) {
        const int sum = game.MemberRow[1] + game.MemberRow[2] + game.MemberRow[3] + game.MemberRow[4];
        if (sum == 0 || sum == 4) {
            game.MemberRow[1] = 0;
            game.MemberRow[2] = 0;
            game.MemberRow[3] = 1;
            game.MemberRow[4] = 1;
        }
    }
}

void RecomputeLoadAndAgility() {
    for (int s = 1; s <= kLastSlot; ++s) {
        // Summed wide: a heavy bag never wraps into a negative load.
        long long load = 0;
        for (int r = 0; r < kBagRows; ++r) {
            const int item = ItemOfRow(s, r);
            load += static_cast<long long>(content.ItemWeight[item]) * game.Inventory[kInvCount][r][s];
            if (content.ItemPower[item] <= game.MemberSheet[kSheetKnowledge][s])
                game.Inventory[kInvUnidentified][r][s] = 0;
        }
        game.MemberLoad[s] = Clamp16(load);

        const int base = game.CombatantBaseAgi[s];
        const int limit = game.MemberLoadLimit[s];
        if (limit > 0) {
            // Single precision, every step rounded before the next.
            const float q = static_cast<float>(game.MemberLoad[s]) / static_cast<float>(limit);
            const float d = q - 1.0f;
            const float p = static_cast<float>(base) * d;
            const float v = static_cast<float>(base) - p;
            game.CombatantAgi[s] = StoreReal(v);
        } else {
            // No load is allowed at all: anything carried takes all agility.
            game.CombatantAgi[s] = static_cast<std::int16_t>(game.MemberLoad[s] > 0 ? 0 : base);
        }
        if (game.CombatantAgi[s] > game.CombatantBaseAgi[s]) game.CombatantAgi[s] = game.CombatantBaseAgi[s];
    }
}
