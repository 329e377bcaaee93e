// The scripted battles: the fixed fights that a paragraph arms, and the pages
// after them.
//
// Most fights are fought once: the body arms the battle and sets its flag on
// the first entry; the page starts the battle after its last page, and the
// entry that follows the victory finds the flag at 1 and leads on to the
// paragraph after the fight. Two night fights (1302, 1303) come back on every
// visit, and one (1815) follows the stages of its flag.
#include <cstdint>

#include "common/state.h"
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

// Row constants of the once-only fights.
enum OnceArg : int {
    kOnceFlag = 0,     // the fight's story flag
    kOnceMonster = 1,  // the monster type
    kOnceCount = 2,    // how many of them
    kOnceAfter = 3,    // the paragraph after the victory
    kOnceReturn = 4,   // the arena's next match (0: none)
};

// Arm once, then lead on: a flag that holds 1 means the fight was won (a
// fixed battle ends only in victory or in the game's end), so the entry goes
// on to the paragraph after it; any other value arms the fight.
void RunOnceOnlyBattle(const EventBody& row, platform::Surface&) {
    const int flag = row.args[kOnceFlag];
    if (FlagIs(flag, 1)) {
        RedirectTo(row.args[kOnceAfter]);
        if (row.args[kOnceReturn] != 0) game.ReturnParagraph = row.args[kOnceReturn];
        return;
    }
    ArmScriptedBattle(row.args[kOnceMonster], row.args[kOnceCount]);
    SetFlag(flag, 1);
}

// The night fights of 1302 and 1303 share flag 108: 1 from the arming to the
// entry after the victory, which clears it and goes back to the street.
enum NightArg : int {
    kNightMonster = 0,
    kNightBack = 1,  // the paragraph the victory returns to
};
constexpr int kNightFlag = 108;

void RunNightBattle(const EventBody& row, platform::Surface&) {
    if (FlagIs(kNightFlag, 1)) {
        SetFlag(kNightFlag, 0);
        RedirectTo(row.args[kNightBack]);
        return;
    }
    ArmScriptedBattle(row.args[kNightMonster], DrawMonsterCount());
    SetFlag(kNightFlag, 1);
}

// Paragraph 1815 and flag 181: 0 before the story comes here, 1 once the
// guest has joined, 2 while the fight is armed, 3 once it is behind the party.
// Both tests read the flag as the entry found it.
constexpr int kAmbushFlag = 181;
constexpr int kAmbushMonster = 67;
constexpr int kAmbushCount = 3;
constexpr int kNightMostMonsters = 3;  // DrawMonsterCount: one to three

void RunAmbushBattle(const EventBody&, platform::Surface&) {
    const bool behind = FlagIs(kAmbushFlag, 3);
    const bool joined = FlagIs(kAmbushFlag, 1);
    if (behind) RedirectTo(1875);
    if (joined) {
        RedirectTo(1855);
        SetFlag(kAmbushFlag, 2);
        ArmScriptedBattle(kAmbushMonster, kAmbushCount);
    }
}

// A once-only fight's row: the paragraph after the victory is both a
// constant of the body and its one redirect, written once here.
struct OnceOnlyFight {
    int flag, type, count, after, nextMatch = 0;
};
constexpr EventBody OnceOnly(int key, OnceOnlyFight f) {
    EventBody row{};
    row.key = static_cast<std::int16_t>(key);
    row.run = RunOnceOnlyBattle;
    row.args[kOnceFlag] = static_cast<std::int16_t>(f.flag);
    row.args[kOnceMonster] = static_cast<std::int16_t>(f.type);
    row.args[kOnceCount] = static_cast<std::int16_t>(f.count);
    row.args[kOnceAfter] = static_cast<std::int16_t>(f.after);
    row.args[kOnceReturn] = static_cast<std::int16_t>(f.nextMatch);
    row.redirects[0] = static_cast<std::int16_t>(f.after);
    return row;
}

// A night fight's row: the street after the victory, likewise.
struct NightFight {
    int type, back;
};
constexpr EventBody Night(int key, NightFight f) {
    EventBody row{};
    row.key = static_cast<std::int16_t>(key);
    row.run = RunNightBattle;
    row.args[kNightMonster] = static_cast<std::int16_t>(f.type);
    row.args[kNightBack] = static_cast<std::int16_t>(f.back);
    row.redirects[0] = static_cast<std::int16_t>(f.back);
    return row;
}

constexpr EventBody kBattleBodies[] = {
    OnceOnly(135, {.flag = 19, .type = 10, .count = 1, .after = 140, .nextMatch = 136}),
    OnceOnly(136, {.flag = 20, .type = 11, .count = 1, .after = 140, .nextMatch = 137}),
    OnceOnly(137, {.flag = 21, .type = 12, .count = 1, .after = 140, .nextMatch = 138}),
    OnceOnly(138, {.flag = 22, .type = 13, .count = 1, .after = 140, .nextMatch = 139}),
    OnceOnly(139, {.flag = 23, .type = 14, .count = 1, .after = 142}),
    OnceOnly(183, {.flag = 14, .type = 6, .count = 2, .after = 181}),
    OnceOnly(240, {.flag = 30, .type = 15, .count = 4, .after = 241}),
    OnceOnly(274, {.flag = 15, .type = 7, .count = 1, .after = 275}),
    OnceOnly(448, {.flag = 44, .type = 36, .count = 4, .after = 520}),
    OnceOnly(493, {.flag = 45, .type = 16, .count = 1, .after = 494}),
    OnceOnly(849, {.flag = 65, .type = 39, .count = 1, .after = 850}),
    OnceOnly(919, {.flag = 87, .type = 69, .count = 1, .after = 953}),
    OnceOnly(920, {.flag = 88, .type = 59, .count = 1, .after = 954}),
    OnceOnly(921, {.flag = 89, .type = 59, .count = 1, .after = 955}),
    OnceOnly(922, {.flag = 90, .type = 59, .count = 1, .after = 956}),
    OnceOnly(923, {.flag = 91, .type = 59, .count = 1, .after = 957}),
    OnceOnly(937, {.flag = 79, .type = 55, .count = 1, .after = 972}),
    OnceOnly(946, {.flag = 83, .type = 57, .count = 1, .after = 947}),
    OnceOnly(990, {.flag = 81, .type = 56, .count = 1, .after = 993}),
    OnceOnly(998, {.flag = 103, .type = 61, .count = 1, .after = 938}),
    OnceOnly(1126, {.flag = 86, .type = 58, .count = 1, .after = 1137}),
    OnceOnly(1151, {.flag = 97, .type = 60, .count = 1, .after = 1152}),
    Night(1302, {.type = 40, .back = 614}),
    Night(1303, {.type = 65, .back = 613}),
    {1815, RunAmbushBattle, {}, {1855, 1875}},
    OnceOnly(1961, {.flag = 182, .type = 66, .count = 1, .after = 1962}),
};

}  // namespace

std::span<const EventBody> BattleBodies() { return kBattleBodies; }

std::vector<ScriptedFight> ScriptedFights() {
    std::vector<ScriptedFight> fights;
    for (const EventBody& row : kBattleBodies) {
        if (row.run == RunOnceOnlyBattle)
            fights.push_back({row.key, row.args[kOnceMonster], row.args[kOnceCount], true});
        if (row.run == RunNightBattle) fights.push_back({row.key, row.args[kNightMonster], kNightMostMonsters, true});
        if (row.run == RunAmbushBattle) fights.push_back({row.key, kAmbushMonster, kAmbushCount, false});
    }
    return fights;
}
