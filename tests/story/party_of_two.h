// A party of two for the tests of what one member's spell, salve or rest does
// to the other: the caster and `second`, both at their full `maxHp`.
#pragma once

#include "common/state.h"
#include "common/state_party.h"
#include "common/text.h"

inline void PartyOfTwo(const char* second, int maxHp) {
    ResetGameState();
    game.PartySize = 2;
    for (int s = 1; s <= 2; ++s) {
        game.CombatantName[s] = Utf8ToCp932(s == 1 ? "術者" : second);
        game.CombatantMaxHP[s] = maxHp;
        game.CombatantHP[s] = maxHp;
        game.CombatantInt[s] = 20;
    }
}
