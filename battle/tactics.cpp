#include "battle/tactics.h"

#include <cstdlib>

#include "battle/battle_records.h"
#include "common/int16.h"
#include "common/random.h"

namespace battle {

namespace {

constexpr int kBookEntries = 18;  // spell-book entries and bag rows 0..17

void SetPlan(int entry, int value) { game.TacticPlan[entry] = static_cast<std::int16_t>(value); }

void SetRecord(int a, int field, int value) { game.ActionRecord[field][a] = static_cast<std::int16_t>(value); }

// Uses the item in bag row `row` (command 8, sub-command 1).
void UseRow(int a, int row) {
    SetRecord(a, kActCommand, kCmdItem);
    SetRecord(a, kActRow, row);
    SetRecord(a, kActItemUse, kUseItem);
    SetRecord(a, kActChosenItem, game.Inventory[kInvItem][row][a]);
}

// The weakest member, the lowest slot among equals; a fallen member counts
// with 0 per cent. Left as it was when nobody has fewer than 1000 points.
void FindWeakestMember() {
    int best = 1000;
    for (int m = 1; m <= game.PartySize; ++m)
        if (game.CombatantHP[m] < best) {
            best = game.CombatantHP[m];
            SetPlan(kPlanWeakest, m);
            SetPlan(kPlanWeakestPct, HealthPercent(game.CombatantHP[m], game.CombatantMaxHP[m]));
        }
}

// The odds of a blow of a on t, without dice: AttackPoints from the target's
// size, a's agility and the range table, DefencePoints from t's agility.
void EstimateBlow(int a, int t) {
    game.AttackDistance = Wrap16(std::abs(game.BattleMod[kModPosition][a] - game.BattleMod[kModPosition][t]));
    const std::int16_t s = Wrap16(content.MonsterStat[kMonSize][game.CombatantMonsterType[t]] + game.CombatantAgi[a] +
                                  game.BattleMod[kModAgility][a]);
    const int pct = content.RangeModPct[game.AttackDistance & 3][MeleeClass()][kRangeAttack];
    game.AttackPoints = StoreReal(static_cast<double>(static_cast<long long>(s) * pct) * 0.01);
    game.DefencePoints = Wrap16(game.CombatantAgi[t] + game.BattleMod[kModAgility][t]);
}

// Order 6: a healing salve when the actor himself is below half his hit
// points (the salve heals whoever drinks it), else a missile item, else light
// jabs. The last row of each kind counts.
void UseItemsOrder(int a) {
    SetPlan(kPlanPotionRow, kNoPlanRow);
    SetPlan(kPlanMissileRow, kNoPlanRow);
    for (int row = 0; row < kBookEntries; ++row) {
        const int item = game.Inventory[kInvItem][row][a];
        if (item == kHealingPotion) SetPlan(kPlanPotionRow, row);
        if (IsShotItem(item)) SetPlan(kPlanMissileRow, row);
    }
    if (HealthPercent(game.CombatantHP[a], game.CombatantMaxHP[a]) < 50 &&
        game.TacticPlan[kPlanPotionRow] != kNoPlanRow)
        UseRow(a, game.TacticPlan[kPlanPotionRow]);
    else if (game.TacticPlan[kPlanMissileRow] != kNoPlanRow) UseRow(a, game.TacticPlan[kPlanMissileRow]);
    else SetRecord(a, kActCommand, kCmdLightJabs);
}

}  // namespace

int HealthPercent(int hp, int max_hp) {
    if (max_hp == 0) return 0;
    const float quotient = ToSingle(static_cast<double>(hp) / max_hp);
    return StoreReal(ToSingle(static_cast<double>(quotient) * 100.0));
}

void RunBattleOrder(int a) {
    if (!AnyMonsterStands()) return;
    int t = 0;
    do {
        t = Die(game.MonsterCount) + game.PartySize;
    } while (!Alive(t));
    game.WeaponTarget = static_cast<std::int16_t>(t);
    FindWeakestMember();
    EstimateBlow(a, t);
    const int ap = game.AttackPoints, dp = game.DefencePoints;

    switch (game.MemberTactic[a]) {
        case kOrderBold: {
            const int die = Die(2);
            const bool found = PickUsableAttackSpell();
            if (die == 1 && found) SetRecord(a, kActCommand, kCmdSpell);
            else if (game.MonsterCount - game.KillCount > 1 && ap > dp) SetRecord(a, kActCommand, kCmdFrenzy);
            else if (ap > dp + 3) SetRecord(a, kActCommand, kCmdThrust);
            else SetRecord(a, kActCommand, kCmdNormalBlow);
            break;
        }
        case kOrderMelee: SetRecord(a, kActCommand, ap > dp ? kCmdNormalBlow : kCmdLightJabs); break;
        case kOrderAttackMagic: SetRecord(a, kActCommand, PickUsableAttackSpell() ? kCmdSpell : kCmdLightJabs); break;
        case kOrderSupportMagic:
        case kOrderCareful:
            SetPlan(kPlanHealBelow, game.MemberTactic[a] == kOrderSupportMagic ? 45 : 65);
            SetRecord(a, kActCommand, PresetSupportSpell() ? kCmdSpell : kCmdLightJabs);
            break;
        case kOrderItems: UseItemsOrder(a); break;
        default: break;  // no such order: he idles
    }
}

bool PickUsableAttackSpell() {
    const int a = CurrentActor();
    const bool open_air = CurrentParaAttr(kAttrEnclosure) == 0;
    const bool earthen = CurrentParaAttr(kAttrGround) == 1;
    bool found = false;
    for (int e = 0; e < kBookEntries; ++e) {
        const int rune = game.SpellBook[kSpellRune][e][a];
        const bool suits = (rune == kRuneFire && open_air) || (rune == kRuneEarth && earthen) || rune == kRuneDeath ||
                           rune == kRuneStorm || rune == kRuneThunder;
        if (!suits) continue;
        SetRecord(a, kActRow, e);
        found = true;
    }
    return found;
}

bool PresetSupportSpell() {
    const int a = CurrentActor();
    bool found = false;
    for (int e = 0; e < kBookEntries; ++e) {
        const int rune = game.SpellBook[kSpellRune][e][a];
        if (rune != kRuneLife && rune != kRuneWard && rune != kRuneMight && rune != kRuneHaste && rune != kRuneFlash)
            continue;
        SetRecord(a, kActRow, e);
        found = true;
        if (rune == kRuneLife && game.TacticPlan[kPlanWeakestPct] < game.TacticPlan[kPlanHealBelow])
            SetRecord(a, kActSpellTarget, game.TacticPlan[kPlanWeakest]);
        else SetRecord(a, kActSpellTarget, Die(game.PartySize));
    }
    return found;
}

}  // namespace battle
