/*
 * Settles a won battle in one pass over shared game state. The monster slots behind the party are
 * sorted into killed and fled, and the killed ones' table values are summed. Those sums then drive
 * the experience, the gold and the growth of each member. Loot is rolled last, because its flag
 * needs the party's best knowledge. Text is built in LineBuffer and drawn row by row, so each line
 * must be drawn before the next one overwrites it.
 */
#include "battle/victory.h"

#include <cmath>
#include <string>

#include "battle/battle_records.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/text.h"
#include "party/items.h"
#include "ui/music_record.h"
#include "ui/screen_ids.h"

namespace battle {

namespace {

// Sums over killed monsters. exp and gold are paid out, while hp and magic only serve as ceilings
// for member growth.
struct Totals {
    long long hp = 0, exp = 0, gold = 0, magic = 0;
};

bool Killed(int s) { return game.MonsterAlive[s] == 0; }

// Out of the battle without being killed: a monster that fled is still marked
// alive with no hit points left, and earns the party nothing.
bool Fled(int s) { return game.MonsterAlive[s] != 0 && game.CombatantHP[s] <= 0; }

// The victory's first line: a battle the monsters left by fleeing is not told
// as a kill, and one where some of them fled says that those give nothing.
std::string Headline(int killed, int fled) {
    // The order matters: past this test a fled monster implies at least one kill, so the mixed
    // headline below is true.
    if (fled > 0 && killed == 0)
        return game.MonsterCount == 1 ? SJIS("魔物は逃げ去った。") : SJIS("魔物の群れは逃げ去った。");
    if (fled > 0) return SJIS("魔物の群れを退けた！！（逃げ去った魔物からは、何も得られない）");
    return game.MonsterCount == 1 ? SJIS("魔物を倒した！！") : SJIS("魔物の群れを倒した！！");
}

// Cap(k): 7 + level x growth rate k / 100, an exact real.
double GrowthCap(int m, int k) { return 7 + game.MemberLevel[m] * static_cast<double>(game.GrowthRate[k][m]) / 100; }

long long Squared(int v) { return static_cast<long long>(v) * v; }

// Levels and growth of member m; the texts appended to LineBuffer.
bool GrowMember(int m, const Totals& totals) {
    // One level at most per victory, since the threshold is tested once. With an exponent of 3, a
    // level 2 member needs more than 5 cubed, 125 points. The level rises first, so the caps below
    // already use the new one.
    bool grew = false;
    const double next =
        std::pow(static_cast<double>(game.MemberLevel[m] + 3), static_cast<double>(game.NextLevelExponent));
    if (game.MemberExp[m] > next) {
        game.MemberLevel[m] = Wrap16(game.MemberLevel[m] + 1);
        game.LineBuffer += SJIS("レベルが上がった。");
        grew = true;
    }
    std::int16_t& max_hp = game.CombatantMaxHP[m];
    // At level 5 and rate 80 the cap is 7 + 4 = 11: a maximum of 10 still grows to 11, then stops.
    if (max_hp < totals.hp && max_hp < GrowthCap(m, kGrowHP)) {
        ++max_hp;
        game.LineBuffer += SJIS("原体力ポイントが１上がった。");
        grew = true;
    }
    std::int16_t& max_mp = game.CombatantMaxMP[m];
    // The growth counter must exceed the square of the present maximum. It is not spent here,
    // unlike the counters of the three statistics below.
    if (game.MemberSheet[kSheetGrowthMagic][m] > Squared(max_mp) && max_mp < totals.magic &&
        max_mp < GrowthCap(m, kGrowMP)) {
        ++max_mp;
        game.LineBuffer += SJIS("原魔力ポイントが１上がった。");
        grew = true;
    }
    struct Stat {
        std::int16_t* value;
        int counter;
        int rate;
        const char* text;
    };
    const Stat stats[3] = {
        {&game.CombatantBaseStr[m], kSheetGrowthStrength, kGrowStrength, "腕力が１上がった。"},
        {&game.CombatantBaseAgi[m], kSheetGrowthAgility, kGrowAgility, "敏捷が１上がった。"},
        {&game.CombatantBaseInt[m], kSheetGrowthIntelligence, kGrowIntelligence, "知性が１上がった。"},
    };
    for (const Stat& s : stats) {
        // A strength of 9 needs a counter of at least 82. The counter restarts from 0 after a
        // rise, so surplus is not carried over.
        if (game.MemberSheet[s.counter][m] > Squared(*s.value) && *s.value < GrowthCap(m, s.rate)) {
            ++*s.value;
            game.MemberSheet[s.counter][m] = 0;
            game.LineBuffer += Utf8ToCp932(s.text);
            grew = true;
        }
    }
    return grew;
}

}  // namespace

void ResolveVictory(platform::Surface& dc) {
    // The flag is set before any award, so a repeated call neither pays, rolls nor draws again.
    if (game.VictoryAwarded == 1) return;
    game.VictoryAwarded = 1;
    game.boss = 0;
    game.prpage = 0;
    game.ParaEventsDone = 0;
    RecordTrack(Track::kWin);

    const int p = game.PartySize;
    Totals totals;
    int killed = 0;
    int fled = 0;
    for (int s = p + 1; s <= LastMonsterSlot(); ++s) {
        if (Fled(s)) ++fled;
        if (!Killed(s)) continue;
        ++killed;
        const int t = game.CombatantMonsterType[s];
        totals.hp += content.MonsterHP[t];
        totals.exp += content.MonsterExp[t];
        totals.gold += content.MonsterGold[t];
        totals.magic += content.MonsterMagic[t];
    }
    // Summed in 64 bits and clamped only here, so a large total saturates instead of wrapping
    // negative.
    const std::int16_t exp = Clamp16(totals.exp);
    const std::int16_t gold = Clamp16(totals.gold);

    dc.SetTextColor(platform::Rgb(255, 255, 255));
    game.LineBuffer = Headline(killed, fled);
    dc.TextOut(0, 20, game.LineBuffer);
    if (p == 1) game.LineBuffer = game.CombatantName[1] + SJIS("は") + FormatNumber(exp) + SJIS("の経験値を得た。");
    else game.LineBuffer = SJIS("パーティのメンバーは、それぞれ") + FormatNumber(exp) + SJIS("の経験値を得た。");
    dc.TextOut(0, 40, game.LineBuffer);

    if (gold >= 1) {
        game.LineBuffer =
            game.CombatantName[screen.SelectedMember] + SJIS("は") + FormatNumber(gold) + SJIS("枚の金貨を得た。");
        dc.TextOut(0, 60, game.LineBuffer);
        // WorkValue carries the item into ObtainItem and the outcome back; anything but kItemDone
        // afterwards means the coins were not taken.
        game.WorkValue = kGoldCoins;
        game.WorkValue2 = gold;
        game.ItemQuiet = 1;
        ObtainItem();
        // Gold that no bag could hold is not lost without a word.
        if (game.WorkValue != kItemDone) {
            game.LineBuffer = SJIS("しかし、誰の袋にも空きがなく、金貨は持ち帰れなかった。");
            dc.TextOut(0, 80, game.LineBuffer);
        }
    }

    for (int m = 1; m <= p; ++m) {
        game.MemberExp[m] = Clamp16(game.MemberExp[m] + static_cast<long long>(exp));
        game.CombatantCond[kCondSleep][m] = 0;
        // GrowMember appends to this name, so the line is drawn only if something grew. Member 1
        // starts at row 100, below the gold message at 80.
        game.LineBuffer = game.CombatantName[m] + SJIS("は");
        if (GrowMember(m, totals)) dc.TextOut(0, 80 + 20 * m, game.LineBuffer);
    }

    int best_knowledge = 0;
    for (int m = 1; m <= p; ++m)
        if (game.MemberSheet[kSheetKnowledge][m] > best_knowledge)
            best_knowledge = game.MemberSheet[kSheetKnowledge][m];
    if (screen.DebugMode == 1) {
        game.TextScratch = SJIS("最高知識：") + FormatNumber(best_knowledge);
        dc.TextOut(0, 360, game.TextScratch);
    }

    bool any_loot = false;
    for (int s = p + 1; s <= LastMonsterSlot(); ++s) {
        if (!Killed(s)) continue;
        const int t = game.CombatantMonsterType[s];
        int d = 0;
        for (int row = 0; row <= 5; ++row) {
            // Drawn even for an empty row, so each killed monster uses six draws. A drop value of
            // 3 yields the item when r is below 0.3.
            const double r = GenerateRandomFraction();
            const int item = game.Inventory[kInvItem][row][s];
            if (item > 0 && content.MonsterStat[kMonDropValue][t] > 10 * r) {
                // Raised before storing, so a monster's loot fills entries from 1 without gaps,
                // whichever rows dropped.
                ++d;
                const int n = s - p;
                game.LootTable[1][d][n] = static_cast<std::int16_t>(item);
                game.LootTable[3][d][n] = game.Inventory[kInvCount][row][s];
                // Marks an item whose power exceeds the best knowledge: with knowledge 12, power
                // 12 gives 0 and 13 gives 1.
                game.LootTable[4][d][n] = content.ItemPower[item] > best_knowledge ? 1 : 0;
                any_loot = true;
            }
        }
    }
    if (!any_loot) {
        game.ReenterParagraph = 1;
        screen.tit = kMessagePause;
        screen.ScreenStep = kStepFinished;
    }
}

}  // namespace battle
