// Spells and monster abilities in battle, once cast: the spell step that
// carries one out and charges it, and the per-target routines it hands the
// damage, the contests and the holy light to. They take the drawing surface
// only to pass it on to the log; none draws. Each reads the spell's work
// values (SpellId, SpellTargetMode, SpellLevel, BattleActor, SpellTarget,
// MemberTarget, the two sides) and writes its lines under the caster's tag,
// the acting slot of TurnTable entry CurrentTurn.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace battle {

// The cost of the spell being cast: the target factor of SpellTargetMode x
// the base cost of SpellId x SpellLevel. For a member it is the cost of the
// spell-book entry he casts; every ability costs 0.
std::int16_t CastCost();

// The caster's growth counter (MemberSheet column) rises by `amount` when
// the caster is a party member; a monster's cast raises no counter.
void RaiseCasterGrowth(int column, long long amount);

// The rolled damage of a spell of `power` at `level`:
// trunc((0.7 R + 0.5) x (power x level)), one draw.
std::int16_t RollSpellDamage(int power, int level);

// Carries out SpellId at SpellLevel: its announcement, its effect on its
// targets with their lines, the DamageTaken marks of the fire's blast, and
// last the charge of CastCost to BattleActor's magic points, whether or not
// the spell took effect.
void ApplyBattleSpell(platform::Surface& dc);

// The attack spells (fire, earth, storm, lightning, flame), power in WorkArg:
// SpellTarget alone (mode 1) or every living slot SideFirst..SideLast (mode
// 2), each through ApplySpellDamage. Leaves LineBuffer2 empty.
void CastAttackSpell(platform::Surface& dc);
// One target of an attack spell: the body test, earth's floating test, the
// damage roll, fire weakened by rain in the open, the line, the hit points,
// death, DamageTaken and the caster's growth.
void ApplySpellDamage(platform::Surface& dc);

// The contests of silence, sleep and death against SpellTarget: the magic
// attack value (WorkArg) against a d12 plus the target's intelligence
// (DiceRoll, CheckValue), two figure lines and the result line. Silence and
// sleep put LineBuffer2 after the target's name on effect.
void CastSilenceSpell(platform::Surface& dc);
void CastSleepSpell(platform::Surface& dc);
void CastDeathSpell(platform::Surface& dc);

// The holy light on SpellTarget, power in WorkArg: only a target without a
// body is harmed.
void CastPurifySpell(platform::Surface& dc);

}  // namespace battle
