// Battle state: monsters of the running battle, turn order, loot, work values.
#pragma once

#include <cstdint>

#include "common/table.h"

// The two outlines of the battle view, (x, y) in drawing order, fixed for the
// whole run: the burst under a damage number and the star of a spell effect.
struct BurstPoint {
    std::int32_t x;
    std::int32_t y;
};
inline constexpr BurstPoint BurstShapeLarge[26] = {
    {140, -10}, {145, 10},  {100, 20},  {135, 40}, {105, 60},  {160, 70}, {140, 100}, {180, 75}, {190, 105},
    {215, 75},  {245, 105}, {260, 75},  {295, 95}, {290, 75},  {340, 80}, {300, 60},  {355, 50}, {300, 34},
    {345, 8},   {295, 15},  {310, -25}, {260, 5},  {240, -30}, {220, 0},  {190, -25}, {170, 0},
};
inline constexpr BurstPoint BurstShapeSmall[16] = {
    {220, -10}, {215, 25}, {180, 0},  {205, 35}, {170, 40}, {205, 45}, {180, 80}, {215, 55},
    {220, 90},  {225, 55}, {260, 80}, {235, 45}, {270, 40}, {235, 35}, {260, 0},  {225, 25},
};

// The work values of the battle action being resolved. Each action sets the
// values it uses; the paint that follows reads the results (the strike
// marker, the battle view).
struct BattleWork {
    std::int16_t BattleActor = 0;     // the slot that uses an item or casts
    std::int16_t ActorRow = 0;        // its bag row or spell-book entry
    std::int16_t WeaponTarget = 0;    // the slot a blow or missile strikes; 0 none
    std::int16_t AttackDistance = 0;  // 0..3, the difference of the two positions
    std::int16_t AttackPoints = 0;
    std::int16_t DefencePoints = 0;
    std::int16_t AttackDie = 0;       // the attacker's d12
    std::int16_t DefenceDie = 0;      // the defender's d12 (the monsters' die of a flight)
    std::int16_t DiceRoll = 0;        // the party's die of a flight
    std::int16_t FatiguePct = 0;      // the attacker's fatigue percentage 70..100
    std::int16_t VigourPct = 0;       // the attacker's vigour percentage, at most 100
    float WorkFloat = 0.0f;           // the damage multiplier of the current blow or missile
    float MethodDamageFactor = 0.0f;  // 1.0, 1.4 or 0.6 by the attack method
    float MethodHitFactor = 0.0f;     // the attack factor in tenths, then the defender's posture
    std::int16_t DamagePoints = 0;    // the damage of the last blow; the marker shows 1 or more
    std::int16_t SkillBonusGeneral = 0;
    std::int16_t SkillBonusClass = 0;
    std::int16_t FirstBlowTarget = 0;  // the frenzy's first blow, when it did damage
    std::int16_t FirstBlowDamage = 0;
    Int16Table<10> DamageTaken{"DamageTaken"};  // [slot]: damage the current spell did
    std::int16_t CursedReturnFlag = 0;          // 1 while a cursed missile flies back
    std::int16_t MonsterActionRoll = 0;         // the acting monster's d10
    // The spell being cast, whoever casts it (BattleActor, ActorRow above).
    std::int16_t SpellId = 0;          // the rune or ability 1..21
    std::int16_t SpellTargetMode = 0;  // 1 one target, 2 a whole side
    std::int16_t SpellLevel = 0;       // 1..4 (an ability takes its monster's level, 0 included)
    std::int16_t SpellTarget = 0;      // the slot a one-target spell of the opposing side strikes
    std::int16_t MemberTarget = 0;     // the slot a one-target spell of the own side acts on
    std::int16_t OwnSideFirst = 0;     // the caster's own side, OwnSideFirst..OwnSideLast
    std::int16_t OwnSideLast = 0;
    std::int16_t SideFirst = 0;  // the opposing side, SideFirst..SideLast
    std::int16_t SideLast = 0;
    std::int16_t SpellMod1 = 0;  // a member caster's general magic modifier
    std::int16_t SpellMod2 = 0;  // and the one of the spell's kind

    bool operator==(const BattleWork&) const = default;
};

struct BattleState : BattleWork {
    std::int16_t MonsterCount = 0;
    std::int16_t EncounterType = 0;               // the encounter roll 1..7 (10 sealed), then the monster type
    std::int16_t KillCount = 0;                   // monsters killed in the current battle
    Int16Table<10> MonsterAlive{"MonsterAlive"};  // [slot]: 1 while the monster in the slot lives
    // [slot]: the monster type of the combatant; 0 for a party member (the human body).
    Int16Table<10> CombatantMonsterType{"CombatantMonsterType"};
    // [slot]: the hit location 1..4 that the combatant aims at.
    Int16Table<10> HitLocChoice{"HitLocChoice"};
    // [member]: the monster the member attacks, 10 + its number (11..14); 0 none.
    Int16Table<10> ChosenTarget{"ChosenTarget"};
    // The command of each member for the turn, ActionRecord[field][member 0..5]
    // (fields in battle/battle_records.h).
    Int16Table<6, 5> ActionRecord{"ActionRecord"};
    // The turn order, TurnTable[field][entry 0..10]: field 1 the slot, 2 the
    // initiative; entries 1 .. PartySize + MonsterCount are the current turn.
    Int16Table<2, 10> TurnTable{"TurnTable"};
    std::int16_t CurrentTurn = 0;  // the entry being resolved; 0 = the next action starts a turn
    std::int16_t MarkedTurn = 0;   // the entry whose action was resolved last
    // The battle orders' scratch table (battle/tactics.h), not saved:
    // [0] the weakest member, [1] his hit points in per cent, [2] the heal
    // threshold in per cent, [3] the actor's potion row, [4] his missile row.
    Int16Table<10> TacticPlan{"TacticPlan"};
    // 1 once the victory of the current battle has been awarded (cleared by
    // the set-up): a second paint of the victory screen awards nothing.
    std::int16_t VictoryAwarded = 0;
    // Debug toggles read by the battle set-up and the monster turn.
    std::int16_t DebugStatusAilment = 0;                   // 1: the set-up puts every condition of slots 1..8 at 3
    Int16Table<2> DebugMonsterSpell{"DebugMonsterSpell"};  // [1] a rune every monster casts, [2] its target mode
    // The loot of the last won battle, LootTable[field][drop 1..6][monster 1..4]:
    // field 1 item (0 = no entry), 2 chosen (1 = marked on the loot screen),
    // 3 count, 4 unidentified (1 = the party cannot identify the item).
    Int16Table<4, 10, 4> LootTable{"LootTable"};
    // View state of the debug lists: element 1 is the item table's weapon
    // filter, element 2 its order.
    Int16Table<3> ListOption{"ListOption"};
    // The view switch of the debug lists, which the loot screen shares as its
    // weight view (1 shows the weights in the party's bags). Not reset when
    // either opens.
    std::int16_t ListView = 0;
    // The loot screen's step, a register of its own (the debug item list's
    // filter can never leave the screen stuck): 0 choose the entries, 1
    // choose the member who takes them. Opening the screen sets 0.
    std::int16_t LootStep = 0;
    // 1 when the loot screen's last paint found an entry marked.
    std::int16_t LootChosen = 0;
    // The hit effects the party has seen, HitEffectSeen[effect 1..6][hit
    // location 1..4][monster type 1..150]: 1 once seen (marks on the battle
    // screen): 1 vital spot, 2 attack lowered, 3 agility lowered, 4 dazed,
    // 5 weapon dropped. Saved.
    Int16Table<6, 4, 150> HitEffectSeen{"HitEffectSeen"};

    bool operator==(const BattleState&) const = default;
};
