// The two effects of a consumable item on the one who uses it: hit points
// and satiety come back. The caller names the patient (a slot 1..10) and the
// item; outside battle the item-use screen calls both for the potion and the
// food routine for food, in battle the item command calls the healing.
//
// Each builds its line in LineBuffer, draws it once as the result line of
// ResultRow (in the colour the caller selected), leaves the amount in WorkArg
// and only then adds it, without a cap: the next RecalcPartyStats clamps.
// The line shows the nominal amount.
#pragma once

#include "platform/surface.h"

// name + "の体力が" + N + "回復した。", N = ItemStat column 2 + 0 to 4 (one
// random fraction): CombatantHP += N.
void ApplyHealingItem(platform::Surface& dc, int patient, int item);

// name + "の空腹が" + F + "回復した。", F = ItemStat column 9:
// CombatantHunger += 10 x F.
void ApplyFoodItem(platform::Surface& dc, int patient, int item);
