/*
 * Resolves one weapon blow or one missile: attack points against defence points, then damage,
 * hit-location effects, death and log lines. The results stay in shared fields, DamagePoints among
 * them, which the battle view reads for its burst. LineBuffer holds the line being built and
 * LineBuffer2 the death line, so the order of appends decides the order of the log. A melee blow
 * appends its own closing lines, while the missile functions leave theirs to the caller.
 * Percentages are truncated step by step, so regrouping a formula can change a result by a point.
 */
#include "battle/blows.h"

#include <cmath>

#include "battle/battle_records.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/text.h"
#include "ui/message_log.h"

namespace battle {

namespace {

std::int16_t Trunc(double v) { return StoreReal(v); }

// Returns the cell itself, so a caller can raise a value in place.
std::int16_t& Sheet(int column, int slot) { return game.MemberSheet[column][slot]; }

// The hit-location effects of location L of the target's type, in their
// order. Each first appends the line standing in LineBuffer under the
// attacker's tag, then builds its own. A missile's attack and agility lines
// name the weapon stuck in the target.
void ApplyLocationEffects(int attacker, int target, int location, int type, bool missile) {
    const std::string& name = game.CombatantName[target];
    // Appending before replacing keeps the log in order: the hit line must stand in LineBuffer on
    // entry, and the last effect's line is still unappended on return.
    auto effect = [&](int k, const std::string& line) {
        AppendTagged(attacker);
        game.LineBuffer = line;
        game.HitEffectSeen[k][location][type] = 1;
    };
    // The location modifier counts in tenths, so 10 is 100 percent and anything above it is a
    // vital spot.
    if (content.HitLocDamageMod[location][type] > 10)
        effect(kEffectVitalSpot, SJIS("急所を貫かれた") + name + SJIS("は悶え苦しんでいる！！"));
    const int shock = content.HitLocShock[location][type];
    if (shock == 1) {
        effect(kEffectDazed, name + SJIS("は激しい衝撃に呆然としている！！"));
        // Assigned, not added: a second shock sets the silence back to 3 and does not lengthen it
        // further.
        game.CombatantCond[kCondSilence][target] = 3;
    }
    // Only a weapon in the hand can be dropped: one dropped by an earlier
    // blow lies unworn in its row, and the log says nothing of it again.
    if (shock == 2 && game.EquipRow[kEquipWeapon][target] != kEmptyRow) {
        effect(kEffectWeaponDropped, name + SJIS("は手にしていた武器を取り落とした！！"));
        // The bag row is looked up before EquipRow is emptied. Both records must change together,
        // or the bag would still show a weapon as worn that the hand no longer holds.
        game.Inventory[kInvWornSlot][WornRow(target, kEquipWeapon)][target] = 0;
        game.EquipRow[kEquipWeapon][target] = kEmptyRow;
    }
    const int attack_loss = content.HitLocAttackLoss[location][type];
    if (attack_loss > 0) {
        effect(kEffectAttackLowered, name + (missile ? SJIS("は刺さった武器によって攻撃力が") : SJIS("は攻撃力が")) +
                                         FormatNumber(attack_loss) + SJIS("低下した！！"));
        // The loss goes to the battle modifier and leaves the base value alone; repeated hits on
        // the location add up.
        game.BattleMod[kModStrength][target] = Wrap16(game.BattleMod[kModStrength][target] - attack_loss);
    }
    const int agility_loss = content.HitLocAgilityLoss[location][type];
    if (agility_loss > 0) {
        effect(kEffectAgilityLowered, name + (missile ? SJIS("は刺さった武器によって敏捷が") : SJIS("は敏捷が")) +
                                          FormatNumber(agility_loss) + SJIS("低下した！！"));
        game.BattleMod[kModAgility][target] = Wrap16(game.BattleMod[kModAgility][target] - agility_loss);
    }
}

// The target's death: the line in LineBuffer2, and a monster leaves the battle.
void HandleDeath(int target) {
    if (game.CombatantHP[target] > 0) return;
    // LineBuffer still holds the hit line or the last effect, so the death line waits in
    // LineBuffer2 and can be logged last.
    game.LineBuffer2 = game.CombatantName[target] + SJIS("は息絶えた！");
    CountDeath(target);
}

// The hit location aimed at, within the tables (an unset aim reads location 0).
int AimedLocation(int attacker) {
    const int l = game.HitLocChoice[attacker];
    return l >= 0 && l <= 4 ? l : 0;
}

}  // namespace

// Gives the full 100 up to a fatigue of 881, then loses about a point for every 4 more. Fatigue
// 941: 60 / 400 = 0.15, plus 0.7 is 0.85, so 85 percent.
std::int16_t FatiguePercent(int fatigue) {
    const float q = ToSingle((1001 - fatigue) / 400.0);
    const std::int16_t pct = Trunc(100 * (static_cast<double>(q) + 0.7));
    return pct > 100 ? std::int16_t{100} : pct;
}

// Half the maximum is added to the hit points before dividing, so a combatant at half health or
// better strikes at 100 percent and one near death at about 50. With 20 of 80 points: (20 + 40) /
// 80 = 75 percent. A maximum of 0 returns 0 and avoids the division.
std::int16_t VigourPercent(int hp, int max_hp) {
    if (max_hp == 0) return 0;
    const float half = ToSingle(max_hp / 2.0);
    // Each intermediate is rounded to single precision on purpose of the arithmetic: merging the
    // steps could move the quotient across a whole percent before it is truncated.
    const float sum = ToSingle(hp + static_cast<double>(half));
    const float quotient = ToSingle(static_cast<double>(sum) / max_hp);
    const float product = ToSingle(100 * static_cast<double>(quotient));
    const std::int16_t pct = Trunc(product);
    return pct > 100 ? std::int16_t{100} : pct;
}

// Plays the blow of the current actor on WeaponTarget. MethodHitFactor, MethodDamageFactor,
// CheckValue and the two skill bonuses must be set beforehand. The path is proficiency, the spirit
// test, the hit roll, damage and wear; whichever way it ends, the line left in LineBuffer is
// appended at the bottom.
void ResolveMeleeAttack(platform::Surface&) {
    const int a = CurrentActor();
    const int t = game.WeaponTarget;
    const int type = game.CombatantMonsterType[t];
    const int l = AimedLocation(a);
    const int c = MeleeClass();
    const int w = WornItem(a, kEquipWeapon);
    const int h = WornItem(t, l + 1);
    const bool member = a <= game.PartySize;
    const std::string& attacker_name = game.CombatantName[a];
    const std::string& target_name = game.CombatantName[t];

    // A death line left from an earlier blow would otherwise be logged again at the end.
    game.LineBuffer2.clear();
    // Proficiency gain; a monster draws the die too but keeps no sheet.
    const double proficiency_draw = GenerateRandomFraction();
    if (member) {
        // Above 0.5 the draw raises the proficiency of the weapon class, otherwise the general
        // skill, each up to 50. This comes before the hit roll, so a miss teaches as much as a
        // hit.
        std::int16_t& skill =
            proficiency_draw > 0.5 ? Sheet(kSheetFirstProficiency + c, a) : Sheet(kSheetWeaponSkill, a);
        if (skill < 50) ++skill;
    }

    // A target with body value 0 can be hurt only by a weapon with the anti-spirit property.
    // Without it no hit dice are rolled and the weapon does not wear.
    if (content.MonsterStat[kMonBody][type] == 0 && content.ItemStat[kItemAntiSpirit][w] == 0) {
        game.LineBuffer = attacker_name + SJIS("は、") + target_name + SJIS("を攻撃した。しかし、攻撃は") +
                          target_name + SJIS("の身体を突き抜けてしまいダメージを与えられない！");
    } else {
        // Scatters the damage between 80 and just under 100 percent, times the attack method's
        // factor.
        game.WorkFloat = ToSingle((GenerateRandomFraction() * static_cast<double>(0.2f) + static_cast<double>(0.8f)) *
                                  static_cast<double>(game.MethodDamageFactor));
        game.AttackDie = Die(12);
        game.DefenceDie = Die(12);
        // The mask keeps the distance within 0 to 3, the range used to index RangeModPct.
        game.AttackDistance =
            static_cast<std::int16_t>(std::abs(game.BattleMod[kModPosition][a] - game.BattleMod[kModPosition][t]) & 3);
        const int d = game.AttackDistance;
        game.FatiguePct = FatiguePercent(game.CombatantFatigue[a]);
        game.VigourPct = VigourPercent(game.CombatantHP[a], game.CombatantMaxHP[a]);

        const int size = content.MonsterStat[kMonSize][type];
        const int agility = game.CombatantAgi[a] + game.BattleMod[kModAgility][a];
        long long n = size + agility + game.AttackDie;
        const float m = game.MethodHitFactor;
        if (member) {
            // Skill, method and fatigue count for members only; a monster goes straight to the
            // range modifier. Size 3, agility 20, die 7 and bonuses 5 + 5 make 40. Method factor
            // 12 gives 48, fatigue 85 percent gives 40.8, truncated to 40, and a range modifier of
            // 90 percent leaves 36 attack points.
            n += game.SkillBonusGeneral + game.SkillBonusClass;
            const float nm = ToSingle(static_cast<double>(n) * static_cast<double>(m));
            n = Trunc(((static_cast<double>(nm) * 0.1) * game.FatiguePct) * 0.01);
        }
        const int q2 = content.RangeModPct[d][c][kRangeAttack];
        game.AttackPoints = Trunc(0.01 * static_cast<double>(n * q2));
        game.LineBuffer = SJIS("　攻撃ポイント：") + FormatNumber(game.AttackPoints) + SJIS("　【（目標の大きさ") +
                          FormatNumber(size) + SJIS("＋敏捷") + FormatNumber(agility);
        if (member)
            game.LineBuffer += SJIS("＋武器習熟（") + FormatNumber(game.SkillBonusGeneral) + SJIS("＋") +
                               FormatNumber(game.SkillBonusClass) + SJIS("）");
        game.LineBuffer += SJIS("＋ダイス") + FormatNumber(game.AttackDie) + SJIS("）×距離") + FormatNumber(q2);
        if (member)
            game.LineBuffer += SJIS("％×攻撃法") + FormatNumber(FloorToInt(10 * static_cast<double>(m))) +
                               SJIS("％×疲労") + FormatNumber(game.FatiguePct) + SJIS("％】");
        else game.LineBuffer += SJIS("％】");
        AppendTagged(kLogTagFormula);

        // Only party slots up to 5 are looked up in ActionRecord; a monster always takes the
        // normal posture. With agility 20 and die 6, defending gives 26 * 14 / 10 = 36 points
        // where the normal posture gives 26.
        const bool defending = t <= game.PartySize && t <= 5 && game.ActionRecord[kActCommand][t] == kCmdDefend;
        const int posture = defending ? 14 : 10;
        // Overwrites the attacker's method factor, which was copied to `m` above. It has to be set
        // anew before the next blow.
        game.MethodHitFactor = static_cast<float>(posture);
        const int defence_agility = game.CombatantAgi[t] + game.BattleMod[kModAgility][t];
        const float dp = ToSingle(static_cast<double>(defence_agility + game.DefenceDie) * posture);
        game.DefencePoints = Trunc(static_cast<double>(dp) * 0.1);
        game.LineBuffer = SJIS("　防御ポイント：") + FormatNumber(game.DefencePoints) + SJIS("　【（敏捷") +
                          FormatNumber(defence_agility) + SJIS("＋ダイス") + FormatNumber(game.DefenceDie) +
                          SJIS("）×防御姿勢") + FormatNumber(10 * posture) + SJIS("％】");
        AppendTagged(kLogTagFormula);

        // A tie hits: 36 attack points against 36 defence points connect.
        if (game.AttackPoints < game.DefencePoints) {
            game.LineBuffer = target_name + SJIS("への攻撃は空を切った。");
        } else {
            const int strength = game.CombatantStr[a] + game.BattleMod[kModStrength][a];
            // Can be negative against strong armour; the product then falls to 0 or below and ends
            // in the no-damage line.
            const int base = strength + content.ItemPower[w] - content.ItemPower[h] - game.BattleMod[kModDefence][t];
            const int q1 = content.RangeModPct[d][c][kRangeDamage];
            const int k = content.HitLocDamageMod[l][type];
            const float f1 = ToSingle(static_cast<double>(game.WorkFloat) * base);
            const float f2 = ToSingle(q1 * static_cast<double>(f1));
            // With strength 30, weapon 12, armour 8 and defence 4 the base is 30. At WorkFloat 1
            // and range 100 percent, a location modifier of 15 makes 45, and vigour 75 percent
            // gives 33.75, truncated to 33.
            game.DamagePoints = Trunc(((((0.01 * f2) * k) * 0.1) * game.VigourPct) * 0.01);
            game.LineBuffer = SJIS("　ダメージポイント：") + FormatNumber(game.DamagePoints) + SJIS("　【（攻撃力") +
                              FormatNumber(strength) + SJIS("＋使用武器") + FormatNumber(content.ItemPower[w]) +
                              SJIS("－敵の防具") + FormatNumber(content.ItemPower[h]) + SJIS("－防御力") +
                              FormatNumber(game.BattleMod[kModDefence][t]) + SJIS("）×距離") + FormatNumber(q1) +
                              SJIS("％×箇所修正") + FormatNumber(10 * k) + SJIS("％×体力") +
                              FormatNumber(game.VigourPct) + SJIS("％×") +
                              FormatNumber(FloorToInt(100 * static_cast<double>(game.WorkFloat))) + SJIS("％】");
            AppendTagged(kLogTagFormula);

            if (game.DamagePoints <= 0) {
                game.DamagePoints = 0;
                game.LineBuffer = target_name + SJIS("へダメージを与えることができない！");
            } else {
                // Luck is the chance out of 255, so 51 doubles the damage one time in five. The
                // formula line is already logged and shows the undoubled figure.
                if (255 * GenerateRandomFraction() < Sheet(kSheetLuck, a)) {
                    game.DamagePoints = Wrap16(2 * game.DamagePoints);
                    game.LineBuffer = target_name + SJIS("に致命的な一撃を与えた！！");
                    AppendTagged(a);
                }
                game.CombatantHP[t] = Wrap16(game.CombatantHP[t] - game.DamagePoints);
                // Names the armour that was struck, or the body part when nothing is worn there.
                const std::string& part =
                    game.EquipRow[l + 1][t] != kEmptyRow ? ItemName(h) : content.HitLocName[type * 5 + l];
                game.LineBuffer = target_name + SJIS("の") + part + SJIS("にヒットして") +
                                  FormatNumber(game.DamagePoints) + SJIS("のダメージ。");
                ApplyLocationEffects(a, t, l, type, false);
                HandleDeath(t);
                if (member) {
                    // Strength grows by the damage dealt, after any doubling. Agility grows by
                    // three times the target's lead in base agility, so a lead of 5 gives 15, and
                    // by 2 when there is no lead. Both sums go through Clamp16, not Wrap16, so
                    // that a long career cannot turn them negative.
                    Sheet(kSheetGrowthStrength, a) = Clamp16(Sheet(kSheetGrowthStrength, a) + game.DamagePoints);
                    const int gap = game.CombatantBaseAgi[t] - game.CombatantBaseAgi[a];
                    Sheet(kSheetGrowthAgility, a) = Clamp16(Sheet(kSheetGrowthAgility, a) + (gap > 0 ? 3 * gap : 2));
                }
            }
            // Wear of the weapon that connected.
            const int row = WornRow(a, kEquipWeapon);
            // Reached by a blow that connected even if it did no damage. A durability already at 0
            // is left alone, so the breaking message appears only on the step from 1 to 0, joined
            // to the line still waiting in LineBuffer.
            if (row != kEmptyRow && game.Inventory[kInvDurability][row][a] > 0) {
                --game.Inventory[kInvDurability][row][a];
                if (game.Inventory[kInvDurability][row][a] == 0)
                    game.LineBuffer += ItemName(w) + SJIS("は、壊れて使い物にならなくなった！");
            }
        }
    }
    // Closes whichever branch ran; the death line follows, so it comes after the hit and its
    // effects.
    AppendTagged(a);
    if (!game.LineBuffer2.empty()) {
        game.LineBuffer = game.LineBuffer2;
        AppendTagged(a);
    }
}

// Works for BattleActor, not for the actor of the turn table. WorkFloat and WorkArg must be ready,
// since a hit goes straight on to ApplyMissileDamage. Unlike a melee blow, the roll ignores attack
// method, fatigue and a defending posture.
void RollMissileHit(platform::Surface& dc) {
    const int a = game.BattleActor;
    const int t = game.WeaponTarget;
    const int type = game.CombatantMonsterType[t];
    game.AttackDie = Die(12);
    game.DefenceDie = Die(12);
    game.AttackDistance =
        static_cast<std::int16_t>(std::abs(game.BattleMod[kModPosition][a] - game.BattleMod[kModPosition][t]) & 3);
    const bool member = a <= game.PartySize;
    // A party thrower adds its general skill and its bow proficiency; the
    // line shows the bow proficiency undivided.
    const int k1 = member ? game.SkillBonusGeneral : 0;
    const int bow = member ? game.MemberSheet[kSheetFirstProficiency + kMissileClass][a] : 0;
    // Twenty points of bow proficiency are worth one attack point and the rest is dropped: 50 adds
    // 2.
    const int k2 = member ? Trunc(ToSingle(bow / 20.0)) : 0;
    const int size = content.MonsterStat[kMonSize][type];
    const int agility = game.CombatantAgi[a] + game.BattleMod[kModAgility][a];
    const long long n = size + agility + k1 + k2 + game.AttackDie;
    const int p = content.RangeModPct[game.AttackDistance][kMissileClass][kRangeAttack];
    game.AttackPoints = Trunc(0.01 * static_cast<double>(n * p));
    const int defence_agility = game.CombatantAgi[t] + game.BattleMod[kModAgility][t];
    game.DefencePoints = Wrap16(defence_agility + game.DefenceDie);

    game.LineBuffer = SJIS("　攻撃ポイント：") + FormatNumber(game.AttackPoints) + SJIS("　【（目標の大きさ") +
                      FormatNumber(size) + SJIS("＋自分敏捷") + FormatNumber(agility) + SJIS("＋（武器習熟度") +
                      FormatNumber(k1) + SJIS("＋弓習熟度") + FormatNumber(bow) + SJIS("）＋ダイス") +
                      FormatNumber(game.AttackDie) + SJIS("）×距離修正") + FormatNumber(p) + SJIS("％】");
    AppendTagged(kLogTagFormula);
    game.LineBuffer = SJIS("　防御ポイント：") + FormatNumber(game.DefencePoints) + SJIS("　【敵敏捷") +
                      FormatNumber(defence_agility) + SJIS("＋ダイス") + FormatNumber(game.DefenceDie) + SJIS("】");
    AppendTagged(kLogTagFormula);

    // As in melee a tie hits. The miss line is left in LineBuffer for the caller to append.
    if (game.AttackPoints < game.DefencePoints) {
        game.LineBuffer = SJIS("しかし、放った武器は外れてしまった！");
        return;
    }
    ApplyMissileDamage(dc);
}

// Turns the missile's power in WorkArg into damage, without vigour or a lucky doubling. It makes
// no hit test of its own, so a caller can use it for a strike that cannot miss.
void ApplyMissileDamage(platform::Surface&) {
    const int a = game.BattleActor;
    const int t = game.WeaponTarget;
    const int type = game.CombatantMonsterType[t];
    const int l = AimedLocation(a);
    const int armour = content.ItemPower[WornItem(t, l + 1)];
    const int base = game.WorkArg - armour - game.BattleMod[kModDefence][t];
    // Masked again here, so the index stays in range even when RollMissileHit has not just set the
    // distance.
    const int q = content.RangeModPct[game.AttackDistance & 3][kMissileClass][kRangeDamage];
    const int m = content.HitLocDamageMod[l][type];
    const float f1 = ToSingle(static_cast<double>(game.WorkFloat) * base);
    const float f2 = ToSingle(q * static_cast<double>(f1));
    // Power 20 less armour 6 and defence 2 leaves 12. WorkFloat 1.25 makes 15, range 80 percent
    // makes 12, and a location modifier of 15 gives 18 points.
    game.DamagePoints = Trunc(((0.01 * f2) * m) * 0.1);
    const std::string& target_name = game.CombatantName[t];
    // Returns before the formula line, the location effects and the death test, so only this one
    // line remains to be logged.
    if (game.DamagePoints <= 0) {
        game.DamagePoints = 0;
        game.LineBuffer = target_name + SJIS("へダメージを与えることができない！");
        return;
    }
    game.LineBuffer = SJIS("　ダメージポイント：") + FormatNumber(game.DamagePoints) + SJIS("　【（武器攻撃力") +
                      FormatNumber(game.WorkArg) + SJIS("－敵の防具") + FormatNumber(armour) + SJIS("－防御力") +
                      FormatNumber(game.BattleMod[kModDefence][t]) + SJIS("）×距離修正") + FormatNumber(q) +
                      SJIS("％×攻撃箇所修正") + FormatNumber(10 * m) + SJIS("％×") +
                      FormatNumber(FloorToInt(100 * static_cast<double>(game.WorkFloat))) + SJIS("％】");
    AppendTagged(kLogTagFormula);
    game.CombatantHP[t] = Wrap16(game.CombatantHP[t] - game.DamagePoints);
    game.LineBuffer = target_name + SJIS("の") + content.HitLocName[type * 5 + l] + SJIS("に命中し、") +
                      FormatNumber(game.DamagePoints) + SJIS("のダメージを与えた！");
    // Must follow the hit line above, which it logs before each effect. The last line then stays
    // in LineBuffer, and a death line in LineBuffer2; neither is appended here.
    ApplyLocationEffects(a, t, l, type, true);
    HandleDeath(t);
}

}  // namespace battle
