/*
 * Fills the battle records from an encounter. A starter, random or fixed, chooses monster types
 * and numbers, writes type and name into the slots straight after the party, then calls
 * InitBattle, which reads those types to load values, equipment and possessions from the content
 * tables. The slots and MonsterCount in the shared game state are the only link between the two
 * stages, so placing must come first. The battle track is recorded last. The paragraph screen
 * reaches both starters through hooks set at the end.
 */
#include "battle/setup.h"

#include <array>

#include "battle/battle_records.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/text.h"
#include "story/paragraph_battle_hooks.h"
#include "ui/drawing.h"
#include "ui/message_log.h"
#include "ui/music_record.h"
#include "ui/screen_ids.h"

namespace battle {

namespace {

constexpr platform::Color kEncounterShadow = platform::Rgb(165, 55, 100);

void DrawShadowedLine(platform::Surface& dc, int x, int y, const std::string& text) {
    DrawShadowedString(dc, x, y, text, kEncounterShadow);
}

// Writes only the type and the name; SetUpMonsterSlot derives the rest from the type. The number
// counts within one group, so a second group starts again at 1.
void PlaceMonster(int slot, int type, int number) {
    game.CombatantMonsterType[slot] = static_cast<std::int16_t>(type);
    game.CombatantName[slot] = MonsterTextOf(type, kMonTextName) + FormatNumber(number);
}

// The slot must already hold its type. Current values and their maximum or base twins start equal,
// and the modifiers start at 0.
void SetUpMonsterSlot(int s) {
    const int t = game.CombatantMonsterType[s];
    game.MonsterAlive[s] = 1;
    game.CombatantHP[s] = content.MonsterHP[t];
    game.CombatantMaxHP[s] = content.MonsterHP[t];
    game.CombatantMP[s] = content.MonsterMagic[t];
    game.CombatantMaxMP[s] = content.MonsterMagic[t];
    game.CombatantInt[s] = content.MonsterStat[kMonIntelligence][t];
    game.CombatantBaseInt[s] = content.MonsterStat[kMonIntelligence][t];
    game.CombatantStr[s] = content.MonsterStrength[t];
    game.CombatantBaseStr[s] = content.MonsterStrength[t];
    game.CombatantAgi[s] = content.MonsterAgility[t];
    game.CombatantBaseAgi[s] = content.MonsterAgility[t];
    game.CombatantHunger[s] = 1000;
    game.BattleMod[kModStrength][s] = 0;
    game.BattleMod[kModAgility][s] = 0;
    game.BattleMod[kModDefence][s] = 0;
    game.BattleMod[kModMonsterValue5][s] = content.MonsterStat[kMonDropValue][t];
    game.BattleMod[kModMonsterValue6][s] = content.MonsterStat[kMonValue10][t];
    // Truncation gives position 0 or 1 for a monster; InitBattle places members at their row + 2.
    game.BattleMod[kModPosition][s] = StoreReal(2 * GenerateRandomFraction());
    // A monster fights with its own sheet: nothing of a member who once held
    // the slot (luck, proficiencies, growth counters) carries into it.
    for (int c = 0; c <= kSheetLastColumn; ++c) game.MemberSheet[c][s] = 0;
    // Every bag row is cleared before the six possessions go in, so rows past 5 hold nothing from
    // the slot's last user and the worn marks start at 0.
    for (int row = 0; row <= kEmptyRow; ++row)
        for (int f = kInvItem; f <= kInvWornSlot; ++f) game.Inventory[f][row][s] = 0;
    // Possession r lies in bag row r and is worn in equipment slot r + 1: the third one (r = 2) is
    // in row 2, slot 3. The two records point at each other and must agree. Item 0 means nothing
    // there, and its slot gets kEmptyRow.
    for (int r = 0; r <= 5; ++r) {
        const int item = content.MonsterStat[kMonFirstItem + r][t];
        game.Inventory[kInvItem][r][s] = static_cast<std::int16_t>(item);
        // Only row 5 takes its count from the monster's table. The other rows get 1 even when
        // empty, so the item number, not the count, shows whether a row is filled.
        game.Inventory[kInvCount][r][s] = r == 5 ? content.MonsterStat[kMonPossessionCount][t] : std::int16_t{1};
        game.Inventory[kInvDurability][r][s] = content.ItemStat[kItemNewDurability][item];
        if (item >= 1) {
            game.EquipRow[r + 1][s] = static_cast<std::int16_t>(r);
            game.Inventory[kInvWornSlot][r][s] = static_cast<std::int16_t>(r + 1);
        } else {
            game.EquipRow[r + 1][s] = kEmptyRow;
        }
    }
    for (int c = 0; c <= 5; ++c) game.CombatantCond[c][s] = 0;
}

// True when column 1..5 of the area offers a type no earlier group took.
bool AnyTypeLeft(int area, const std::array<int, kMostMonsters>& taken) {
    for (int c = 1; c <= 5; ++c) {
        const int type = content.AreaEncounter[c][area];
        // The unfilled entries of taken are 0, so a 0 in the area's list counts as used and is
        // never offered as a type.
        bool used = false;
        for (int g : taken) used = used || g == type;
        if (!used) return true;
    }
    return false;
}

}  // namespace

void InitBattle(platform::Surface&) {
    const int p = game.PartySize;
    screen.SaveSlot = 0;
    game.ReenterParagraph = 0;
    game.CurrentTurn = 0;
    game.KillCount = 0;
    game.EncounterCooldown = 2;
    game.VictoryAwarded = 0;
    for (int s = 1; s <= 4; ++s) game.ChosenTarget[s] = 0;
    // Zeroes every slot after the party first; the loop over the monsters below then fills those
    // in use, and the rest stay at 0 hit points.
    for (int s = p + 1; s <= kParkingSlot - 1; ++s) game.CombatantHP[s] = 0;
    for (int m = 1; m <= p; ++m) {
        // Spell code looks up monster columns by this type without asking whether the slot is a
        // member, so members must hold a valid index.
        game.CombatantMonsterType[m] = 0;
        game.BattleMod[kModPosition][m] = static_cast<std::int16_t>(game.MemberRow[m] + 2);
    }
    for (int s = p + 1; s <= LastMonsterSlot(); ++s) SetUpMonsterSlot(s);
    for (int s = 1; s <= 4; ++s) game.ActionRecord[kActRow][s] = 0;
    // Has to follow SetUpMonsterSlot, which resets conditions 0 to 5 of the monsters.
    if (game.DebugStatusAilment == 1)
        for (int s = 1; s <= 8; ++s)
            for (int c = 0; c <= 10; ++c) game.CombatantCond[c][s] = 3;
    for (int s = 1; s <= 4; ++s) game.HitLocChoice[s] = 1;
    for (int n = 1; n <= kMostMonsters; ++n)
        for (int d = 1; d <= 6; ++d) {
            game.LootTable[1][d][n] = 0;
            game.LootTable[2][d][n] = 0;
        }
    if (game.boss == 0) screen.tit = screen.AutoHelp == 1 ? kBattleHelp : kTitle;
}

void StartRandomEncounter(platform::Surface& dc) {
    // tit is read here before InitBattle replaces it at the end of the set-up. The ambush has its
    // own text origin, which the last lines reset.
    if (screen.tit == kParagraph) {
        game.LineBuffer = SJIS("気配を感じて立ち止まった。何者かが、忍び寄ってくる・・・・");
    } else {
        game.LineBuffer = SJIS("忍び寄る気配を感じて、飛び起きた。寝ている間に、取り囲まれてしまったようだ・・");
        screen.TextOriginX = 200;
        screen.TextOriginY = 80;
    }
    const int x0 = screen.TextOriginX;
    const int y0 = screen.TextOriginY;
    DrawShadowedLine(dc, x0, y0 + 280, game.LineBuffer);

    const int area = CurrentParaAttr(kAttrArea);
    const int p = game.PartySize;
    game.MonsterCount = 0;
    // With a list maximum of 3, a fraction of 0.5 gives 2.5, cut to 2; the range is 1 to 3 before
    // the cap.
    int total = StoreReal(GenerateRandomFraction() * content.AreaEncounter[kAreaMostMonsters][area] + 1);
    if (total > kMostMonsters) total = kMostMonsters;
    std::array<int, kMostMonsters> taken{};
    for (int g = 0; g < kMostMonsters && game.MonsterCount < total; ++g) {
        // Every group has a type of its own; when the list has none left the
        // encounter keeps the groups it has.
        if (!AnyTypeLeft(area, taken)) break;
        int type = 0;
        // Draws columns 1 to 5 until a type is new. AnyTypeLeft has just found one, so the loop
        // has something to end on.
        for (;;) {
            type = content.AreaEncounter[StoreReal(5 * GenerateRandomFraction() + 1)][area];
            bool used = false;
            for (int t : taken) used = used || t == type;
            if (!used) break;
        }
        // Each group overwrites this, so after the loop it holds the type of the last group.
        game.EncounterType = static_cast<std::int16_t>(type);
        taken[g] = type;
        int n = StoreReal(GenerateRandomFraction() * content.MonsterGroupMax[type] + 1);
        // The last group is cut to fit: with a total of 3 and 2 placed, a roll of 2 becomes 1.
        if (game.MonsterCount + n > total) n = total - game.MonsterCount;

        game.TextScratch = MonsterTextOf(type, kMonTextName) + SJIS("が") + FormatNumber(n) +
                           MonsterTextOf(type, kMonTextCounter) + SJIS("現れた！");
        DrawShadowedLine(dc, x0, y0 + 300 + 20 * g, game.TextScratch);
        // MonsterCount still excludes this group here. With a party of 4 and 2 monsters placed,
        // the group begins at slot 7.
        for (int k = 1; k <= n; ++k) PlaceMonster(p + game.MonsterCount + k, type, k);
        game.MonsterCount = static_cast<std::int16_t>(game.MonsterCount + n);
    }
    InitBattle(dc);
    RecordTrack(Track::kBattle);
    screen.TextOriginX = 0;
    screen.TextOriginY = 0;
}

void StartBossBattle(platform::Surface& dc) {
    const int t = game.EncounterType;
    // The story arms one to four monsters; any other count is kept within
    // that range so that the monsters fit their slots.
    if (game.MonsterCount < 1) game.MonsterCount = 1;
    if (game.MonsterCount > kMostMonsters) game.MonsterCount = kMostMonsters;
    game.LineBuffer = MonsterTextOf(t, kMonTextName) + FormatNumber(game.MonsterCount) +
                      MonsterTextOf(t, kMonTextCounter) + SJIS("との戦いが始まった！");
    // The log is emptied before the announcement is appended, which leaves it as the only line.
    ClearMessageLog();
    AppendTagged(kLogTagSystem);
    for (int k = 1; k <= game.MonsterCount; ++k) PlaceMonster(game.PartySize + k, t, k);
    InitBattle(dc);
    RecordTrack(Track::kBoss);
}

}  // namespace battle

void InstallBattleHooks() {
    StartRandomEncounterHook = &battle::StartRandomEncounter;
    StartBossBattleHook = &battle::StartBossBattle;
}
