// Names of the battle records' fields and of the table columns the battle
// reads, and the small lookups every battle routine shares. The command
// menu's entry lives in battle/command_entry.h.
#pragma once

#include <cstdint>
#include <string>

#include "common/state.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/items.h"
#include "party/record.h"

namespace battle {

// ActionRecord[field][member].
enum ActionField : int {
    kActCommand = 1,      // the command below
    kActRow = 2,          // bag row (item) or spell-book entry (spell)
    kActItemUse = 3,      // the item sub-command (command 8)
    kActSpellTarget = 3,  // the same field for a spell (command 9): the member it is cast on
    kActReceiver = 4,     // the member an item is handed to
    kActHandedRow = 5,    // the bag row handed over
    kActChosenItem = 6,   // the item the bag row held when it was chosen
};

// Commands (ActionRecord field 1).
enum Command : std::int16_t {
    kCmdNone = 0,
    kCmdFrenzy = 1,
    kCmdThrust = 2,
    kCmdNormalBlow = 3,
    kCmdLightJabs = 4,
    kCmdDefend = 5,
    kCmdFlee = 6,
    kCmdTalk = 7,
    kCmdItem = 8,
    kCmdSpell = 9,
    kCmdByOrder = 10,
};

// Item sub-commands (ActionRecord field 3 of command 8).
enum ItemUse : std::int16_t {
    kUseItem = 1,
    kDiscardItem = 2,
    kPutOnItem = 3,
    kHandOverItem = 4,
    kPutOnCursed = 5,
};

// Runes of the spell book (SpellBook field 2) and of SpellId, by what they do
// in battle.
enum Rune : int {
    kRuneFire = 1,      // fireballs; open air only for the battle orders
    kRuneEarth = 2,     // the mound and its spikes
    kRuneDeath = 3,     // the dark orb
    kRuneLife = 4,      // heals
    kRuneWard = 5,      // raises defence
    kRuneMight = 6,     // raises strength
    kRuneHaste = 7,     // raises agility
    kRunePurify = 8,    // the holy star
    kRuneFlash = 9,     // blinds monsters
    kRuneStorm = 10,    // wind
    kRuneCure = 11,     // cures silence, the stone mark and poison
    kRuneWake = 12,     // wakes
    kRuneThunder = 13,  // lightning
    kRuneMelt = 14,     // melts a metal weapon
    kRuneSilence = 15,  // seals magic (contested)
    kRuneSleep = 16,    // puts to sleep (contested)
    // The monster abilities, of base cost 0.
    kRunePoisonSpit = 17,
    kRuneTheft = 18,
    kRuneFlight = 19,
    kRuneForget = 20,  // nothing in battle
    kRuneFlame = 21,   // tongues of flame
    kRunesEnd,         // one past the last rune: a new rune is named above it
};

// Hit effects (HitEffectSeen[effect]).
enum HitEffect : int {
    kEffectVitalSpot = 1,
    kEffectAttackLowered = 2,
    kEffectAgilityLowered = 3,
    kEffectDazed = 4,
    kEffectWeaponDropped = 5,
};

// GrowthRate rows.
constexpr int kGrowHP = 1;
constexpr int kGrowMP = 2;
constexpr int kGrowStrength = 3;
constexpr int kGrowIntelligence = 4;
constexpr int kGrowAgility = 5;

// RangeModPct kinds and the missile class.
constexpr int kRangeDamage = 1;
constexpr int kRangeAttack = 2;
constexpr int kMissileClass = 4;

// MonsterText entries (type * 10 + k).
constexpr int kMonTextName = 0;
constexpr int kMonTextDescription = 1;
constexpr int kMonTextCounter = 2;
constexpr int kMonTextAttackPhrase = 5;
constexpr int kMonTextTalk = 6;

// Item numbers.
constexpr int kHealingPotion = 9;  // the healing salve
constexpr int kWoodenArrows = 18;
constexpr int kLongbow = 38;  // shot like an arrow
constexpr int kSilverArrows = 48;

// The items that are shot at a monster when used.
inline bool IsShotItem(int item) { return item == kWoodenArrows || item == kLongbow || item == kSilverArrows; }

// A monster's possession lies in its bag row 5.
constexpr int kPossessionRow = 5;

// The most monsters of one battle.
constexpr int kMostMonsters = 4;

inline int PartySize() { return game.PartySize; }
// The combatant whose action is performed now (TurnTable row 1 at CurrentTurn).
inline int CurrentActor() { return game.TurnTable[1][game.CurrentTurn]; }
// A combatant's name.
inline const std::string& Name(int slot) { return game.CombatantName[slot]; }
inline int FirstMonsterSlot() { return game.PartySize + 1; }
// The last monster slot of this battle (PartySize + MonsterCount).
inline int LastMonsterSlot() { return game.PartySize + game.MonsterCount; }
inline bool Alive(int slot) { return game.CombatantHP[slot] > 0; }
inline bool IsMember(int slot) { return slot >= 1 && slot <= game.PartySize; }
// The weapon class of the blow in hand (CheckValue); 0, bare hands, for a
// class that no melee blow has (outside 0..3).
inline int MeleeClass() { return game.CheckValue >= 0 && game.CheckValue <= 3 ? game.CheckValue : 0; }

// The lowest living monster slot of this battle from `from` upward, 0 when none.
int FirstLivingMonster(int from = 0);
// True while some monster of this battle stands.
bool AnyMonsterStands();
// True when the party is wiped out: slots 1..PartySize down, the guest in
// slot 5 not counting.
bool PartyWipedOut();

// The monster type's text k (MonsterText entry type * 10 + k).
const std::string& MonsterTextOf(int type, int k);
// The current paragraph's attribute column.
int CurrentParaAttr(int column);

// Appends LineBuffer to the message log under the tag.
void AppendTagged(int tag);
// The battle's die of n faces: trunc(n * R + 1).
std::int16_t Die(int faces);

// A combatant's death counted: a monster of this battle adds one to
// KillCount and is marked dead; a member's death changes no counter.
void CountDeath(int slot);

}  // namespace battle
