/*
 * Restores hit points or satiety to one party slot from an item's stats. Both routines work out
 * the amount and leave it in WorkArg, stop there for an invalid slot, and otherwise show the line
 * before changing the record.
 */
#include "party/item_effects.h"

#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/record.h"
#include "party/result_line.h"

namespace {

// The patient as the tables may read it: a slot outside the record heals
// nobody (an item outside the item tables reads as item 0).
bool ValidPatient(int patient) { return patient >= 1 && IsSlot(patient); }

}  // namespace

void ApplyHealingItem(platform::Surface& dc, int patient, int item) {
    // Drawn before the slot check, so a call for an invalid patient still uses up one random
    // number.
    const double fraction = GenerateRandomFraction();
    const std::int16_t amount = StoreReal(ItemStatOf(kItemHealing, item) + 5.0 * fraction);
    game.WorkArg = amount;
    if (!ValidPatient(patient)) return;
    game.LineBuffer = game.CombatantName[patient] + SJIS("の体力が") + FormatNumber(amount) + SJIS("回復した。");
    DrawResultLine(dc, game.LineBuffer);
    game.CombatantHP[patient] = Wrap16(static_cast<long long>(game.CombatantHP[patient]) + amount);
}

void ApplyFoodItem(platform::Surface& dc, int patient, int item) {
    const std::int16_t food = ItemStatOf(kItemFood, item);
    game.WorkArg = food;
    if (!ValidPatient(patient)) return;
    game.LineBuffer = game.CombatantName[patient] + SJIS("の空腹が") + FormatNumber(food) + SJIS("回復した。");
    DrawResultLine(dc, game.LineBuffer);
    // The record moves ten times the number shown: a food value of 3 prints 3 and adds 30.
    game.CombatantHunger[patient] = Wrap16(static_cast<long long>(game.CombatantHunger[patient]) + 10LL * food);
}
