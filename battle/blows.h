// The blows of a battle: the melee blow and the missile's hit and damage.
// Each takes the drawing surface only to hand it to the log; none draws.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace battle {

// One melee blow of the acting slot (TurnTable entry CurrentTurn) on
// WeaponTarget, with the method factors, CheckValue (weapon class) and, for a
// member, the skill bonuses set by the caller: proficiency gain, the
// pass-through of a body-less target, attack against defence, damage at the
// aimed location, the critical, the effects of the location, death, growth
// counters and weapon wear. Appends every line it builds.
void ResolveMeleeAttack(platform::Surface& dc);

// The missile's hit roll of BattleActor on WeaponTarget (power in WorkArg,
// multiplier in WorkFloat): two formula lines, then the miss line left in
// LineBuffer, or ApplyMissileDamage.
void RollMissileHit(platform::Surface& dc);
// The missile's damage at the aimed location: sets DamagePoints, lowers the
// target's hit points, applies the location's effects; leaves the last line
// in LineBuffer and a death line in LineBuffer2 for the caller to append.
void ApplyMissileDamage(platform::Surface& dc);

// The attacker's fatigue percentage (70..100) and vigour percentage (at most
// 100; 0 for a slot without maximum hit points).
std::int16_t FatiguePercent(int fatigue);
std::int16_t VigourPercent(int hp, int max_hp);

}  // namespace battle
