/*
 * Changes the party's state during rest and sleep, and gathers its gold into one bag. RestParty
 * and RunSleep both pass time in ten-minute steps through one helper, which also recomputes the
 * party's figures after each step. RestParty finishes its whole count in one call, while RunSleep
 * covers at most one hour per paint and stops early on waking or an ambush. RestTicks is a number
 * of steps to the first and of hours slept to the second.
 */
#include "story/world_rest.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/items.h"
#include "party/record.h"
#include "party/upkeep.h"
#include "story/paragraph_battle_hooks.h"
#include "story/world_status_line.h"
#include "story/world_time_step.h"
#include "ui/screen_ids.h"

namespace {

constexpr int kStepsPerHour = 6;
constexpr int kDangerWild = 2;
// The sleep line grows by one "Ｚ" an hour, 7 pixels further left; it stops
// growing at the longest line the 200-byte line buffer holds (two bytes an
// hour and ten more).
constexpr int kMostSleepMarks = 94;

void TenMinutes() {
    AdvanceTenMinutes();
    RecalcPartyStats();
    RecomputeLoadAndAgility();
}

void WhiteText(platform::Surface& dc, int x, int y, const std::string& text) {
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    dc.TextOut(x, y, text);
}

// The weapon and the helmet come off, cursed or broken or not (the
// sleepers were surprised without them): every row worn in those slots.
void TakeOffWeaponsAndHelmets() {
    for (int m = 1; m <= std::clamp<int>(game.PartySize, 1, 5); ++m) {
        for (int r = 0; r < kBagRows; ++r) {
            const int worn = game.Inventory[kInvWornSlot][r][m];
            if (worn == 1 || worn == 2) game.Inventory[kInvWornSlot][r][m] = 0;
        }
        // The worn mark in the bag and the equipped row describe the same item, so both are
        // cleared together; changing only one would leave them in disagreement.
        game.EquipRow[kEquipWeapon][m] = kEmptyRow;
        game.EquipRow[kEquipHelmet][m] = kEmptyRow;
    }
}

bool InTheWild() {
    const int record = content.gopr[game.pr];
    return content.ParaAttr[kAttrKind][record] == kDangerWild;
}

}  // namespace

void RestParty() {
    for (int step = 0; step < game.RestTicks; ++step) {
        // The four slots are fixed, whatever PartySize is. With RestTicks 6, each loses 72 here.
        for (int m = 1; m <= 4; ++m) game.CombatantFatigue[m] = Wrap16(game.CombatantFatigue[m] - 12);
        TenMinutes();
    }
    game.RestScreenNotice = 2;
}

void RunSleep(platform::Surface& dc) {
    if (screen.DebugMode == 1) {
        DrawStatusLine(dc);
        WhiteText(dc, 480, 260, std::to_string(game.CombatantFatigue[1]));
    }
    game.RestTicks = Wrap16(game.RestTicks + 1);
    const int marks = std::clamp<int>(game.RestTicks, 1, kMostSleepMarks);
    game.LineBuffer.clear();
    for (int i = 0; i < marks + 2; ++i) game.LineBuffer += SJIS("Ｚ");
    game.LineBuffer += SJIS("・・・");
    WhiteText(dc, 480 - 7 * marks, 300 + 2 * marks, game.LineBuffer);

    const int size = std::clamp<int>(game.PartySize, 1, 5);
    for (int step = 0; step < kStepsPerHour; ++step) {
        for (int m = 1; m <= size; ++m) {
            game.CombatantHP[m] = Wrap16(game.CombatantHP[m] + 1);
            game.CombatantFatigue[m] = Wrap16(game.CombatantFatigue[m] - 20);
        }
        TenMinutes();

        long long fatigue = 0;
        for (int m = 1; m <= size; ++m) fatigue += game.CombatantFatigue[m];
        // The party wakes when its mean fatigue is below 10: four members wake at a sum of 39 but
        // not at 40.
        const bool woke = fatigue < 10LL * size;
        if (woke) {
            WhiteText(dc, 480 - 7 * marks, 340 + 2 * marks, SJIS("おはよう！！"));
            screen.ScreenStep = kStepMessagePause;
            screen.tit = kMessagePause;
        }

        // Every step rolls, in safe places too and right after waking.
        game.EncounterType = StoreReal(GenerateRandomFraction() * 37 + 1);
        // An ambush right after waking replaces the message pause step set above with the battle
        // step. The gear comes off before the hook runs, so the battle is set up without it.
        if (game.EncounterType < 3 && InTheWild() && StartRandomEncounterHook) {
            TakeOffWeaponsAndHelmets();
            StartRandomEncounterHook(dc);
            game.WorkArg = 1;
            screen.ScreenStep = kStepBattlePending;
            game.boss = 0;
            return;
        }
        if (woke) return;
    }
}

void PoolPartyGold() {
    struct GoldRow {
        int member, row;
        std::array<std::int16_t, 7> fields;
    };
    std::vector<GoldRow> rows;
    long long total = 0;
    for (int m = 1; m <= std::clamp<int>(game.PartySize, 1, 5); ++m)
        for (int r = 0; r < kBagRows; ++r) {
            if (game.Inventory[kInvItem][r][m] != kGoldCoins) continue;
            GoldRow g{m, r, {}};
            // Fields 1 to 6 are kept so that a refused transfer can be undone; index 0 stays
            // unused. A negative count adds nothing to the total.
            for (int f = 1; f <= 6; ++f) g.fields[static_cast<std::size_t>(f)] = game.Inventory[f][r][m];
            total += std::max<int>(0, g.fields[kInvCount]);
            rows.push_back(g);
        }
    // Set before the early return, so the paragraph screen comes back even when there is no gold
    // to pool.
    screen.tit = kParagraph;
    if (total == 0) return;

    // The rows are emptied first, so the space the coins held is free by the time ObtainItem runs.
    for (const GoldRow& g : rows) ClearInventoryRow(g.member, g.row);
    const long long given = std::min<long long>(total, 32767);
    game.WorkValue = kGoldCoins;
    game.WorkValue2 = static_cast<std::int16_t>(given);
    game.ItemQuiet = 0;
    game.ObtainUnidentified = 0;
    ObtainItem();

    if (game.WorkValue != kItemDone) {
        // The receiver could take nothing: every coin stays where it was.
        for (const GoldRow& g : rows)
            for (int f = 1; f <= 6; ++f) game.Inventory[f][g.row][g.member] = g.fields[static_cast<std::size_t>(f)];
        return;
    }
    // What one row cannot hold goes back into the emptied rows.
    long long rest = total - given;
    // With 40000 coins, 32767 are given and the other 7233 go into the last emptied row. A row
    // that ObtainItem has filled again is skipped, so the receiver's coins are not overwritten.
    for (auto g = rows.rbegin(); g != rows.rend() && rest > 0; ++g) {
        if (game.Inventory[kInvItem][g->row][g->member] != 0) continue;
        const long long put = std::min<long long>(rest, 32767);
        game.Inventory[kInvItem][g->row][g->member] = kGoldCoins;
        game.Inventory[kInvCount][g->row][g->member] = static_cast<std::int16_t>(put);
        rest -= put;
    }
}
