// The scripted battles: the fixed fights that a paragraph arms, and the pages
// after them.
//
// Most fights are fought once: the body arms the battle and sets its flag on
// the first entry; the page starts the battle after its last page, and the
// entry that follows the victory finds the flag at 1 and leads on to the
// paragraph after the fight. Two night fights (1302, 1303) come back on every
// visit, and one (1815) follows the stages of its flag.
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

void RunAmbushBattle(const EventBody&, platform::Surface&) {
    const bool behind = FlagIs(kAmbushFlag, 3);
    const bool joined = FlagIs(kAmbushFlag, 1);
    if (behind) RedirectTo(1875);
    if (joined) {
        RedirectTo(1855);
        SetFlag(kAmbushFlag, 2);
        ArmScriptedBattle(67, 3);
    }
}

// {key, run, {flag, monster type, count, after, next match}, {redirects}}
constexpr EventBody kBattleBodies[] = {
    {135, RunOnceOnlyBattle, {19, 10, 1, 140, 136}, {140}},
    {136, RunOnceOnlyBattle, {20, 11, 1, 140, 137}, {140}},
    {137, RunOnceOnlyBattle, {21, 12, 1, 140, 138}, {140}},
    {138, RunOnceOnlyBattle, {22, 13, 1, 140, 139}, {140}},
    {139, RunOnceOnlyBattle, {23, 14, 1, 142}, {142}},
    {183, RunOnceOnlyBattle, {14, 6, 2, 181}, {181}},
    {240, RunOnceOnlyBattle, {30, 15, 4, 241}, {241}},
    {274, RunOnceOnlyBattle, {15, 7, 1, 275}, {275}},
    {448, RunOnceOnlyBattle, {44, 36, 4, 520}, {520}},
    {493, RunOnceOnlyBattle, {45, 16, 1, 494}, {494}},
    {849, RunOnceOnlyBattle, {65, 39, 1, 850}, {850}},
    {919, RunOnceOnlyBattle, {87, 69, 1, 953}, {953}},
    {920, RunOnceOnlyBattle, {88, 59, 1, 954}, {954}},
    {921, RunOnceOnlyBattle, {89, 59, 1, 955}, {955}},
    {922, RunOnceOnlyBattle, {90, 59, 1, 956}, {956}},
    {923, RunOnceOnlyBattle, {91, 59, 1, 957}, {957}},
    {937, RunOnceOnlyBattle, {79, 55, 1, 972}, {972}},
    {946, RunOnceOnlyBattle, {83, 57, 1, 947}, {947}},
    {990, RunOnceOnlyBattle, {81, 56, 1, 993}, {993}},
    {998, RunOnceOnlyBattle, {103, 61, 1, 938}, {938}},
    {1126, RunOnceOnlyBattle, {86, 58, 1, 1137}, {1137}},
    {1151, RunOnceOnlyBattle, {97, 60, 1, 1152}, {1152}},
    // {key, run, {monster type, the street after the victory}, {redirects}}
    {1302, RunNightBattle, {40, 614}, {614}},
    {1303, RunNightBattle, {65, 613}, {613}},
    {1815, RunAmbushBattle, {}, {1855, 1875}},
    {1961, RunOnceOnlyBattle, {182, 66, 1, 1962}, {1962}},
};

}  // namespace

std::span<const EventBody> BattleBodies() { return kBattleBodies; }
