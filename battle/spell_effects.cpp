#include "battle/spell_effects.h"

#include <string>

#include "battle/battle_records.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/counts.h"
#include "content/readers.h"
#include "party/record.h"
#include "party/spell_casting.h"
#include "party/spells.h"
#include "ui/message_log.h"

namespace battle {

namespace {

// Appends LineBuffer under the caster's tag.
void Say(const std::string& line) {
    game.LineBuffer = line;
    AppendTagged(CurrentActor());
}

// The rune's announcement in battle: the caster's name, or the name of the
// slot the command step aimed it at.
void Announce(int rune) {
    const std::string& target = IsSlot(game.SpellTarget) ? Name(game.SpellTarget) : Name(0);
    Say(RuneAnnouncement(rune, CastingPlace::kBattle, Name(game.BattleActor), target));
}

void AnnounceAndStrike(platform::Surface& dc, int rune, int power) {
    Announce(rune);
    game.WorkArg = static_cast<std::int16_t>(power);
    CastAttackSpell(dc);
}

const std::string& NoEffectHere() {
    static const std::string kLine = SJIS("しかし、この場所では効果が無かった！！");
    return kLine;
}

// The contested loop (death, silence, sleep) and the holy light: SpellTarget
// alone, or every living slot of the opposing side in turn.
void OnEachLivingFoe(platform::Surface& dc, void (*routine)(platform::Surface&)) {
    if (game.SpellTargetMode == 1) {
        routine(dc);
    } else if (game.SpellTargetMode == 2) {
        for (int s = game.SideFirst; s <= game.SideLast; ++s) {
            if (!Alive(s)) continue;
            game.SpellTarget = static_cast<std::int16_t>(s);
            routine(dc);
        }
    }
}

// The support spells on the own side: MemberTarget, or every slot of the own
// side whatever its hit points, except that a monster already killed or
// fled is never healed back into the battle (its kill stays counted once).
void Support(int rune) {
    const bool amounts = rune != kRuneCure && rune != kRuneWake;
    int first = game.MemberTarget;
    int last = game.MemberTarget;
    if (game.SpellTargetMode == 2) {
        first = game.OwnSideFirst;
        last = game.OwnSideLast;
    } else if (game.SpellTargetMode != 1) {
        return;
    }
    if (amounts) game.WorkArg = Wrap16((rune == kRuneLife ? 6 : 3) * game.SpellLevel);
    for (int t = first; t <= last; ++t) {
        if (rune == kRuneLife && t > game.PartySize && !Alive(t)) continue;
        Say(SupportRuneLine(rune, CastingPlace::kBattle, Name(t), game.WorkArg));
        ApplySupportRune(rune, t, game.WorkArg);
        if (amounts) RaiseCasterGrowth(kSheetGrowthIntelligence, game.WorkArg);
    }
}

void Flash() {
    Announce(kRuneFlash);
    int first = game.SpellTarget;
    int last = game.SpellTarget;
    if (game.SpellTargetMode == 2) {
        first = game.SideFirst;
        last = game.SideLast;
    } else if (game.SpellTargetMode != 1) {
        return;
    }
    game.WorkArg = Wrap16(3 * game.SpellLevel);
    for (int t = first; t <= last; ++t) {
        if (content.MonsterStat[kMonEyes][game.CombatantMonsterType[t]] == 0) {
            Say(SJIS("しかし、") + Name(t) + SJIS("には効果が無かった！！"));
            continue;
        }
        Say(Name(t) + SJIS("は目が見えなくなり、腕力と敏捷が") + FormatNumber(game.WorkArg) + SJIS("減少した。"));
        game.BattleMod[kModStrength][t] = Wrap16(game.BattleMod[kModStrength][t] - game.WorkArg);
        game.BattleMod[kModAgility][t] = Wrap16(game.BattleMod[kModAgility][t] - game.WorkArg);
        RaiseCasterGrowth(kSheetGrowthIntelligence, game.WorkArg);
    }
}

// Fire in an enclosed place first blasts every living slot of the caster's
// own side, the caster included; each line carries the burnt slot's tag.
void Fire(platform::Surface& dc) {
    Announce(kRuneFire);
    game.WorkArg = 8;
    const int enclosure = CurrentParaAttr(kAttrEnclosure);
    if (enclosure >= 1) {
        for (int s = game.OwnSideFirst; s <= game.OwnSideLast; ++s) {
            if (!Alive(s)) continue;
            const int blast = RollSpellDamage(game.WorkArg, game.SpellLevel);
            const std::int16_t d = StoreReal(static_cast<double>(blast * enclosure) * 0.5);
            game.DamageTaken[s] = d;
            game.LineBuffer = SJIS("炎は閉ざされた空間で吹き荒れ、") + Name(s) + SJIS("は") + FormatNumber(d) +
                              SJIS("のダメージを受けた！");
            game.CombatantHP[s] = Wrap16(game.CombatantHP[s] - d);
            if (Alive(s)) {
                game.LineBuffer += SJIS("残り体力") + FormatNumber(game.CombatantHP[s]);
            } else {
                game.LineBuffer += Name(s) + SJIS("は息絶えた！");
                CountDeath(s);
            }
            AppendTagged(s);
        }
    }
    CastAttackSpell(dc);
}

void Melt() {
    const bool whole = game.SpellTargetMode == 2;
    Announce(kRuneMelt);
    if (game.SpellTargetMode != 1 && !whole) return;
    const int first = whole ? game.SideFirst : game.SpellTarget;
    const int last = whole ? game.SideLast : game.SpellTarget;
    for (int t = first; t <= last; ++t) {
        if (whole && !Alive(t)) continue;
        const int row = WornRow(t, kEquipWeapon);
        if (row == kEmptyRow) {
            Say(whole ? SJIS("しかし") + Name(t) +
                            SJIS("に向かった灼熱の熱気は、獲物を捕らえることが出来ず彷徨い遂には消え去った・・")
                      : SJIS("しかし灼熱の熱気は、獲物を捕らえることが出来ず彷徨い遂には消え去った・・"));
            continue;
        }
        const int item = ItemOfRow(t, row);
        if (content.ItemStat[kItemMetal][item] == 1) {
            Say(Name(t) + SJIS("の手にする") + ItemName(item) + SJIS("はどろどろに溶解し始め、跡形もなく崩れ去った！"));
            // The weapon is gone: its row empties, and the next upkeep finds
            // nothing worn in the weapon slot.
            ClearInventoryRow(t, row);
        } else {
            Say(Name(t) + SJIS("の手にする") + ItemName(item) + SJIS("には効果が無かったようだ！"));
        }
    }
}

// Poison resistance against the spit: the target resists unless its
// resistance + 5 R falls below the level + 5 R.
bool Poisoned(int t, int level) {
    const double x = game.MemberSheet[kSheetPoisonResist][t] + 5 * GenerateRandomFraction();
    const double y = level + 5 * GenerateRandomFraction();
    return x < y;
}

void PoisonSpit() {
    const int a = CurrentActor();
    const int level = game.SpellLevel;
    Say(Name(a) + SJIS("は毒液（レベル") + FormatNumber(level) + SJIS("）を吹きかけた！"));
    Say(SJIS("渦巻く毒霧が襲う！"));
    if (game.SpellTargetMode == 1) {
        const int t = game.WeaponTarget;
        if (Poisoned(t, level)) {
            Say(Name(t) + SJIS("は毒に犯された！"));
            game.CombatantCond[kCondPoison][t] = static_cast<std::int16_t>(level);
        } else {
            Say(Name(t) + SJIS("には効果が無かった"));
        }
        return;
    }
    for (int s = game.SideFirst; s <= game.SideLast; ++s) {
        if (!Poisoned(s, level)) continue;
        Say(Name(s) + SJIS("は毒に犯された！"));
        game.CombatantCond[kCondPoison][s] = 1;
        game.CombatantCond[kCondPoisonGroup][s] = static_cast<std::int16_t>(level);
    }
}

// Theft: as many tries as the level, each a random bag row of the victim;
// the last try that finds a loose item decides.
void Theft() {
    const int a = CurrentActor();
    const int v = game.WeaponTarget;
    Say(Name(a) + SJIS("は") + Name(v) + SJIS("の持ち物を舐めるように見ている。"));
    int chosen = -1;
    for (int attempt = 0; attempt < game.SpellLevel; ++attempt) {
        const int r = StoreReal(18 * GenerateRandomFraction());
        if (game.Inventory[kInvItem][r][v] >= 1 && game.Inventory[kInvWornSlot][r][v] == 0) chosen = r;
    }
    if (chosen < 0) {
        Say(SJIS("しかし、何も起こらなかった。"));
        return;
    }
    const int item = ItemOfRow(v, chosen);
    game.LineBuffer = Name(v) + SJIS("は") + ItemName(item) + SJIS("を奪われた！");
    game.Inventory[kInvItem][chosen][a] = game.Inventory[kInvItem][chosen][v];
    game.Inventory[kInvCount][chosen][a] = game.Inventory[kInvCount][chosen][v];
    ClearInventoryRow(v, chosen);
    AppendTagged(a);
}

void Flight() {
    const int a = CurrentActor();
    Say(Name(a) + SJIS("は逃げ出そうとした！"));
    long long sum = 0;
    for (int m = 1; m <= game.PartySize; ++m) sum += game.CombatantAgi[m] + game.BattleMod[kModAgility][m];
    const std::int16_t average =
        game.PartySize > 0 ? StoreReal(ToSingle(static_cast<double>(sum) / game.PartySize)) : std::int16_t{0};
    const int own = game.CombatantAgi[a] + game.BattleMod[kModAgility][a];
    game.LineBuffer = SJIS("敵の敏捷：") + FormatNumber(game.CombatantAgi[a]) + SJIS("修正") +
                      FormatNumber(game.BattleMod[kModAgility][a]) + SJIS("＜＞味方敏捷平均：") + FormatNumber(average);
    AppendTagged(kLogTagFormula);
    if (own > average) {
        Say(Name(a) + SJIS("は、その場から逃げ去った！"));
        // Gone, not killed: it counts towards the battle's end but, still
        // marked alive, earns the party nothing.
        game.CombatantHP[a] = 0;
        if (a > game.PartySize) game.KillCount = Wrap16(game.KillCount + 1);
    } else {
        Say(SJIS("しかし、逃走は失敗した。"));
    }
}

}  // namespace

std::int16_t CastCost() {
    const long long cost =
        static_cast<long long>(RuneInfoAt(game.SpellTargetMode, 1)) * RuneInfoAt(game.SpellId, 2) * game.SpellLevel;
    return Wrap16(cost);
}

void RaiseCasterGrowth(int column, long long amount) {
    const int a = CurrentActor();
    if (!IsMember(a)) return;
    // A counter stops at its greatest value, as the melee counters do.
    game.MemberSheet[column][a] = Clamp16(game.MemberSheet[column][a] + amount);
}

// Every rune is named in enum Rune and has its case below: the switch has no
// default, so a rune named without a case is a compile error (-Werror=switch)
// that names it.
static_assert(kRunesEnd == kLastRune + 1,
              "battle/battle_records.h: name the new rune in enum Rune and give it its case in ApplyBattleSpell "
              "(battle/spell_effects.cpp)");

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void ApplyBattleSpell(platform::Surface& dc) {
    const int rune = game.SpellId;
    // A number outside the runes casts nothing; the cost below is still paid.
    const Rune known = rune >= 1 && rune <= kLastRune ? static_cast<Rune>(rune) : kRunesEnd;
    switch (known) {
        case kRuneFire: Fire(dc); break;
        case kRuneEarth: {
            const int ground = CurrentParaAttr(kAttrGround);
            if (ground != 0 && ground != 2) AnnounceAndStrike(dc, kRuneEarth, 8);
            else Say(NoEffectHere());
            break;
        }
        case kRuneDeath:
            Announce(kRuneDeath);
            OnEachLivingFoe(dc, CastDeathSpell);
            break;
        case kRuneLife:
        case kRuneWard:
        case kRuneMight:
        case kRuneHaste:
        case kRuneCure:
        case kRuneWake: Support(rune); break;
        case kRunePurify:
            Announce(kRunePurify);
            game.WorkArg = 8;
            OnEachLivingFoe(dc, CastPurifySpell);
            break;
        case kRuneFlash: Flash(); break;
        case kRuneStorm:
            if (CurrentParaAttr(kAttrEnclosure) == 0) AnnounceAndStrike(dc, kRuneStorm, 6);
            else Say(NoEffectHere());
            break;
        case kRuneThunder: AnnounceAndStrike(dc, kRuneThunder, 12); break;
        case kRuneMelt: Melt(); break;
        case kRuneSilence:
            Announce(kRuneSilence);
            game.LineBuffer2 = SJIS("魔力を封じられ、魔法を唱えることができなくなった！");
            OnEachLivingFoe(dc, CastSilenceSpell);
            break;
        case kRuneSleep:
            Announce(kRuneSleep);
            game.LineBuffer2 = SJIS("深い眠りに落ちた！");
            OnEachLivingFoe(dc, CastSleepSpell);
            break;
        case kRunePoisonSpit: PoisonSpit(); break;
        case kRuneTheft: Theft(); break;
        case kRuneFlight: Flight(); break;
        case kRuneFlame: AnnounceAndStrike(dc, kRuneFlame, 12); break;
        case kRuneForget:  // nothing in battle
        case kRunesEnd: break;
    }
    const int payer = game.BattleActor;
    game.CombatantMP[payer] = Wrap16(game.CombatantMP[payer] - CastCost());
}
#pragma GCC diagnostic pop

}  // namespace battle
