// The per-target routines of the spell step: attack damage, the three
// contested spells and the holy light.
#include <string>

#include "battle/battle_records.h"
#include "battle/spell_effects.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "ui/message_log.h"

namespace battle {

namespace {

// The first weather of rain (小雨); 5 大雨, 6 雷雨.
constexpr int kFirstRain = 4;

// Indexes by the slot's monster type; a member's type is 0, so a member reads entry 0 of the
// column.
int TypeColumn(int column, int slot) { return content.MonsterStat[column][game.CombatantMonsterType[slot]]; }

// The damage dealt to T: DamageTaken, the line's damage text, the hit
// points, the caster's growth, and death at 0 or less, all in LineBuffer.
void Harm(int t, std::int16_t damage) {
    game.DamageTaken[t] = damage;
    // Appends to LineBuffer, so the caller must clear it or put its lead-in there first, as the
    // rain text does.
    game.LineBuffer += Name(t) + SJIS("に") + FormatNumber(damage) + SJIS("のダメージを与えた！");
    game.CombatantHP[t] = Wrap16(game.CombatantHP[t] - damage);
    // Growth takes the full damage, even where it exceeds the hit points the target had left.
    RaiseCasterGrowth(kSheetGrowthIntelligence, damage);
    if (!Alive(t)) {
        game.LineBuffer += Name(t) + SJIS("は息絶えた！");
        CountDeath(t);
    }
}

// Selects what a lost contest does to the target. Silence and sleep also need their message in
// LineBuffer2, set by ApplyBattleSpell before the cast, since LineBuffer is overwritten by the two
// formula lines.
enum class Ending { kSilence, kSleep, kDeath };

// One contest of the caster's magic against the target's resistance; a tie
// resists.
void Contest(Ending ending) {
    const int a = CurrentActor();
    const int t = game.SpellTarget;
    const int level = game.SpellLevel;
    // Level 3 with intelligence 10 attacks with 16. A target of intelligence 8 then resists on a
    // die of 8 or more, as 8 + 8 ties.
    game.WorkArg = Wrap16(2 * level + game.CombatantInt[a]);
    game.DiceRoll = Die(12);
    game.CheckValue = Wrap16(game.DiceRoll + game.CombatantInt[t]);
    game.LineBuffer = SJIS("魔法攻撃力：") + FormatNumber(game.WorkArg) + SJIS("【２×レベル：") + FormatNumber(level) +
                      SJIS("＋知性：") + FormatNumber(game.CombatantInt[a]) + SJIS("】");
    AppendTagged(a);
    game.LineBuffer = SJIS("魔法抵抗力：") + FormatNumber(game.CheckValue) + SJIS("【ダイス：") +
                      FormatNumber(game.DiceRoll) + SJIS("＋知性：") + FormatNumber(game.CombatantInt[t]) + SJIS("】");
    AppendTagged(a);
    if (game.CheckValue >= game.WorkArg) {
        game.LineBuffer = SJIS("しかし、") + Name(t) + SJIS("には効かなかった。");
        AppendTagged(a);
        // A resisted spell leaves before the growth below, so the caster learns only from a
        // success.
        return;
    }
    // The half is cut off: level 1 gives 3, level 4 gives 4 (from 4.5).
    const std::int16_t count = StoreReal((level + 5) / 2.0);
    switch (ending) {
        case Ending::kSilence:
            game.LineBuffer = Name(t) + game.LineBuffer2;
            game.CombatantCond[kCondSilence][t] = count;
            break;
        case Ending::kSleep:
            game.LineBuffer = Name(t) + game.LineBuffer2;
            game.CombatantCond[kCondSleep][t] = count;
            break;
        case Ending::kDeath:
            game.LineBuffer = Name(t) + SJIS("は悶え苦しみ、息絶えた！");
            // DrawSpellEffect skips slots with damage below 1, so a positive value is needed for
            // the death picture to appear; the number itself is not drawn for this spell.
            game.DamageTaken[t] = 10;
            game.CombatantHP[t] = 0;
            CountDeath(t);
            break;
    }
    RaiseCasterGrowth(kSheetGrowthIntelligence, game.CombatantBaseInt[t]);
    AppendTagged(a);
}

}  // namespace

// The factor runs from 0.5 to just under 1.2. Power 8 at level 3 makes 24, so the result is 12 to
// 28.
std::int16_t RollSpellDamage(int power, int level) {
    const double factor = 0.7 * GenerateRandomFraction() + 0.5;
    return StoreReal(factor * static_cast<double>(power * level));
}

// Expects the power in WorkArg. Mode 1 strikes SpellTarget; mode 2 walks the opposing side and
// leaves SpellTarget on the last living slot it struck; another mode does nothing.
void CastAttackSpell(platform::Surface& dc) {
    game.LineBuffer.clear();
    game.LineBuffer2.clear();
    if (game.SpellTargetMode == 1) {
        ApplySpellDamage(dc);
    } else if (game.SpellTargetMode == 2) {
        for (int s = game.SideFirst; s <= game.SideLast; ++s) {
            game.LineBuffer.clear();
            // A slot already dead is passed over, or Harm would count its death again.
            if (!Alive(s)) continue;
            game.SpellTarget = static_cast<std::int16_t>(s);
            ApplySpellDamage(dc);
        }
    }
}

void ApplySpellDamage(platform::Surface&) {
    const int t = game.SpellTarget;
    game.LineBuffer.clear();
    // A type with body 0 is untouched by attack spells, whereas CastPurifySpell spares those with
    // body 1.
    if (TypeColumn(kMonBody, t) == 0) {
        game.LineBuffer = SJIS("しかし、") + Name(t) + SJIS("には効果が無かった！！");
    } else if (game.SpellId == kRuneEarth && TypeColumn(kMonFloats, t) == 1) {
        game.LineBuffer = Name(t) + SJIS("は浮遊しているため、効果が無かった！！");
    } else {
        std::int16_t damage = RollSpellDamage(game.WorkArg, game.SpellLevel);
        const int weather = game.WeatherNow;
        // Rain weakens fire only where the enclosure is 0. Weather 4, 5 and 6 leave 60, 40 and 20
        // percent, so 20 damage in weather 4 becomes 12. The text is assigned before Harm so that
        // the damage follows it on the same line.
        if (game.SpellId == kRuneFire && weather >= kFirstRain && CurrentParaAttr(kAttrEnclosure) == 0) {
            const int tenths = 14 - 2 * weather;
            game.LineBuffer =
                SJIS("雨により火炎の威力が") + FormatNumber(StoreReal(tenths * 0.1 * 100)) + SJIS("％になり、");
            damage = StoreReal(static_cast<double>(damage * tenths) * 0.1);
        }
        Harm(t, damage);
    }
    AppendTagged(CurrentActor());
}

// These share the signature OnEachLivingFoe takes as its routine, hence the surface they do not
// use.
void CastSilenceSpell(platform::Surface&) { Contest(Ending::kSilence); }
void CastSleepSpell(platform::Surface&) { Contest(Ending::kSleep); }
void CastDeathSpell(platform::Surface&) { Contest(Ending::kDeath); }

// Takes its power from WorkArg and its target from SpellTarget. A spared target keeps its
// DamageTaken as it was, since only Harm writes it here.
void CastPurifySpell(platform::Surface&) {
    const int t = game.SpellTarget;
    if (TypeColumn(kMonBody, t) == 1) {
        game.LineBuffer = SJIS("しかし、") + Name(t) + SJIS("には効果が無かった！！");
    } else {
        game.LineBuffer.clear();
        Harm(t, RollSpellDamage(game.WorkArg, game.SpellLevel));
    }
    AppendTagged(CurrentActor());
}

}  // namespace battle
