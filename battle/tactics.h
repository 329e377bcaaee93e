// Battle orders: a companion told to act on his own ("お前に任せる") picks
// his action by the order set on the rest screen (MemberTactic).
#pragma once

namespace battle {

// Battle orders (MemberTactic).
enum BattleOrder : int {
    kOrderBold = 1,   // a spell now and then, else a blow by the odds
    kOrderMelee = 2,  // a normal blow when the odds favour him, else light jabs
    kOrderAttackMagic = 3,
    kOrderSupportMagic = 4,
    kOrderCareful = 5,  // support magic, healing sooner
    kOrderItems = 6,    // a potion for himself, else a missile
};

// TacticPlan entries.
enum TacticPlanEntry : int {
    kPlanWeakest = 0,     // the party slot with the fewest hit points
    kPlanWeakestPct = 1,  // his hit points in per cent of his maximum
    kPlanHealBelow = 2,   // a heal goes to him below this per cent
    kPlanPotionRow = 3,   // the actor's bag row with a healing salve, kNoPlanRow none
    kPlanMissileRow = 4,  // the actor's bag row with a missile item, kNoPlanRow none
};
constexpr int kNoPlanRow = 100;

// Hit points in per cent of the maximum: the quotient and the product by 100
// each rounded to single precision, then truncated (53 of 100 give 52). A
// maximum of 0 gives 0.
int HealthPercent(int hp, int max_hp);

// The battle-order step for the acting member a (command 10): draws a living
// monster into WeaponTarget, finds the weakest member (TacticPlan 0 and 1),
// estimates the odds of a blow (AttackDistance, AttackPoints, DefencePoints)
// and rewrites ActionRecord fields 1..3 of a by his order with command 1, 2,
// 3, 4, 8 or 9. An order outside 1..6 leaves command 10 (he idles). Needs a
// living monster; does nothing without one.
void RunBattleOrder(int a);

// The attack spell of the acting member (TurnTable entry CurrentTurn) that
// suits the place: the last spell-book entry of rune 1 (open air only), 2
// (where the ground theme is 1), 3, 10 or 13 goes to ActionRecord field 2.
// False, field 2 untouched, when none suits.
bool PickUsableAttackSpell();

// The support spell of the acting member: the last spell-book entry of rune
// 4, 5, 6, 7 or 9 goes to ActionRecord field 2, and field 3 gets its target:
// the weakest member (TacticPlan 0) for a heal while his per cent is below
// TacticPlan 2, else a random member 1..PartySize (a fresh draw for each
// such entry). False, both fields untouched, when none suits.
bool PresetSupportSpell();

}  // namespace battle
