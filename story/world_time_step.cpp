#include "story/world_time_step.h"

#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "story/world_clock.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"

namespace {

// Starvation, natural healing and the hunger and fatigue rates of one member;
// returns the member's fame and adventure points.
int StepMember(int m) {
    auto& hp = game.CombatantHP[m];
    auto& fatigue = game.CombatantFatigue[m];
    auto& satiety = game.CombatantHunger[m];
    if (satiety <= 0) {
        hp = Wrap16(hp - 1);
        fatigue = Wrap16(fatigue + 1);
    }
    if (screen.tit != kBattleTurnEnd) {
        const int minute = game.GameClock[kClockMinute];
        if (fatigue < 500) {
            hp = Wrap16(hp + 1);
        } else if (fatigue < 800 && (minute == 10 || minute == 30 || minute == 50)) {
            hp = Wrap16(hp + 1);
        }
    }
    satiety = Wrap16(satiety - game.MemberSheet[kSheetHungerRate][m]);
    fatigue = Wrap16(fatigue + game.MemberSheet[kSheetFatigueRate][m]);
    return game.MemberSheet[kSheetFame][m] + game.MemberSheet[kSheetAdventurePoints][m];
}

// True for the slot of a monster of the current (or last) battle.
bool IsBattleMonsterSlot(int s) { return s > game.PartySize && s <= game.PartySize + game.MonsterCount; }

// Poison and the count-down of the conditions of one slot that is still up.
void StepSlotConditions(int s) {
    const int p = game.CombatantCond[kCondPoison][s];
    if (p > 0) {
        game.CheckValue = Wrap16(2 * p);
        game.CombatantFatigue[s] = Wrap16(game.CombatantFatigue[s] + p);
        game.CombatantHP[s] = Wrap16(game.CombatantHP[s] - game.CheckValue);
        game.LineBuffer =
            game.CombatantName[s] + SJIS("は毒により") + FormatNumber(game.CheckValue) + SJIS("のダメージ！");
        if (game.CombatantHP[s] <= 0) {
            game.LineBuffer += game.CombatantName[s] + SJIS("は息絶えた！");
            // Only a monster of the battle counts as a kill: a stale slot or
            // the parking slot dying of poison must not make a later battle
            // look won.
            if (IsBattleMonsterSlot(s)) {
                game.KillCount = Wrap16(game.KillCount + 1);
                game.MonsterAlive[s] = 0;
            }
        }
        // Tag 10 is the formula tag (kept only in debug mode): the parking
        // slot speaks as the system.
        screen.NextLogTag = static_cast<std::int16_t>(s == 10 ? kLogTagSystem : s);
        AppendLogLine();
    }
    for (int c = 1; c <= 10; ++c) {
        if (c == kCondStone) continue;
        auto& counter = game.CombatantCond[c][s];
        if (counter > 0) counter = Wrap16(counter - 1);
    }
}

void DriftWeather() {
    const double r = GenerateRandomFraction();
    if (r < 0.25 && game.WeatherDrifts == 1) {
        const double r2 = GenerateRandomFraction();
        if (r2 < 0.5) {
            if (game.WeatherNow > 1) game.WeatherNow = Wrap16(game.WeatherNow - 1);
        } else {
            if (game.WeatherNow < 6) game.WeatherNow = Wrap16(game.WeatherNow + 1);
        }
    }
}

}  // namespace

void AdvanceTenMinutes() {
    game.GameClock[kClockMinute] = Wrap16(game.GameClock[kClockMinute] + 10);
    NormalizeClock();

    std::int16_t renown = 0;
    for (int m = 1; m <= game.PartySize; ++m) renown = Wrap16(renown + StepMember(m));
    if (renown >= 80) game.StoryFlag[kFameFlag] = 1;

    for (int s = 1; s <= 10; ++s) {
        if (game.CombatantHP[s] > 0) StepSlotConditions(s);
    }

    DriftWeather();
}
